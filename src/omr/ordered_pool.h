#pragma once
// Runs one task per index of a list on a few threads and hands the finished tasks back strictly in
// index order, so that whatever the caller does with them (writing rows and files) happens in the
// list's order whatever the timing. Never more than `window` tasks run or wait ahead of the index
// the caller takes next, so the memory held stays bounded by the pool's size, not the list's.
//
// With one worker there is no thread at all: take() runs the task on the caller's thread, unless the
// caller keeps its thread free to answer while a task runs (OneWorker::kOwnThread).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class OrderedPool {
public:
    // task(index, worker) for index 0..count-1; worker 0..workers-1 names the thread running it, so
    // that each thread can work in its own buffers. A task must not throw.
    using Task = std::function<void(int index, int worker)>;
    enum class OneWorker { kCallersThread, kOwnThread };

    OrderedPool(int count, int workers, int window, Task task,
                OneWorker one_worker = OneWorker::kCallersThread);
    // Stops as stop() does.
    ~OrderedPool();
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Waits until the task of `index` has finished; indices must be taken one after the other from 0.
    // Taking it lets the pool start the task `window` places further on.
    void take(int index);
    // The same, asking `go_on` every `every` while the task runs: false when it said no, with the task
    // of `index` left unfinished (the caller then stops the pool).
    bool take(int index, const std::function<bool()>& go_on, std::chrono::milliseconds every);

    // No task starts any more; returns once the tasks running have finished.
    void stop();

private:
    void work(int worker);

    const int count_;
    const int window_;
    const Task task_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int next_ = 0;  // the next index a worker starts
    int taken_ = 0; // indices below this were taken by the caller
    bool stopping_ = false;
    std::vector<char> done_;
    std::vector<std::thread> threads_;
};
