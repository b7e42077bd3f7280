/*
 * Workers draw indices from one shared counter while the caller collects the results in order
 * through take(). Both sides share one mutex and one condition variable: a worker sets a done flag
 * and waits for the window to move, and the caller waits for that flag and moves the window. With
 * no threads, take() runs the task itself.
 */
#include "omr/ordered_pool.h"

#include <algorithm>

OrderedPool::OrderedPool(int count, int workers, int window, Task task, OneWorker one_worker)
    : count_(count), window_(std::max(1, window)), task_(std::move(task)),
      done_(size_t(std::max(0, count)), 0) {
    if (workers <= 1 && one_worker == OneWorker::kCallersThread)
        return;
    workers = std::max(1, workers);
    threads_.reserve(size_t(workers));
    for (int worker = 0; worker < workers; ++worker)
        threads_.emplace_back([this, worker] { work(worker); });
}

OrderedPool::~OrderedPool() {
    stop();
}

void OrderedPool::take(int index) {
    if (threads_.empty()) {
        task_(index, 0);
        taken_ = index + 1;
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return done_[size_t(index)] != 0; });
    taken_ = index + 1;
    changed_.notify_all();
}

bool OrderedPool::take(int index, const std::function<bool()>& go_on, std::chrono::milliseconds every) {
    if (threads_.empty()) {
        take(index);
        return true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    while (!changed_.wait_for(lock, every, [&] { return done_[size_t(index)] != 0; })) {
        // Released while go_on runs, so that workers can still record finished tasks meanwhile.
        lock.unlock();
        const bool going_on = go_on();
        lock.lock();
        if (!going_on)
            return false;
    }
    taken_ = index + 1;
    changed_.notify_all();
    return true;
}

void OrderedPool::stop() {
    {
        // Set under the mutex, so that a worker about to wait cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

void OrderedPool::work(int worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // With a window of 2, indices 0 and 1 start at once; take(0) raises taken_ to 1, which
        // admits index 2.
        changed_.wait(lock, [&] { return stopping_ || next_ >= count_ || next_ < taken_ + window_; });
        if (stopping_ || next_ >= count_)
            return;
        const int index = next_++;
        lock.unlock();
        task_(index, worker);
        lock.lock();
        done_[size_t(index)] = 1;
        changed_.notify_all();
    }
}
