#pragma once
// Named pipes for the tests of what the program must never open, made in the test's own folder and
// watched from a thread of their own. Whatever opens one to read waits for a writer; the watch then
// opens it to write and closes it at once, which lets the reader go on (it reads an end of file), and
// remembers that it had to: a test that waited on a pipe fails instead of hanging.

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace scorvo_test {

// Makes a named pipe at path; false when it cannot be made.
inline bool make_named_pipe(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes a symbolic link at path to target; false when it cannot be made.
inline bool make_link(const QString& target, const QString& path) {
    return QFile::link(target, path);
}

class PipeWatch {
public:
    explicit PipeWatch(const QStringList& pipes) : pipes_(pipes), thread_([this] { watch(); }) {}
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // The pipes something opened to read while the watch ran, each once.
    QStringList opened() const {
        QMutexLocker lock(&mutex_);
        return opened_;
    }

private:
    void watch() {
        while (!stop_) {
            for (const QString& pipe : pipes_) {
                // Opening to write without waiting succeeds only while a reader has the pipe open.
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                    continue;
                ::close(fd);
                QMutexLocker lock(&mutex_);
                if (!opened_.contains(pipe))
                    opened_ << pipe;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QStringList pipes_;
    mutable QMutex mutex_;
    QStringList opened_;
    std::atomic<bool> stop_{false};
    std::thread thread_; // last: it starts once the members above stand
};

} // namespace scorvo_test
