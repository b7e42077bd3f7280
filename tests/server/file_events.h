#pragma once
// What happens to files while another program works on them (Linux's inotify): the events in the order
// they came, or an action run on a thread of its own at the very moment of one, as another account
// watching the same files could.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

class FileEvents {
public:
    struct Event {
        int watch = -1;
        quint32 mask = 0;
        QByteArray name; // the entry's name, for an event in a watched folder
    };

    FileEvents() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FileEvents() {
        stop();
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    // The watch's number, or -1 when the path cannot be watched.
    int watch(const QString& path, quint32 mask) {
        return ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), mask);
    }

    // The events that have come and have not been taken yet, oldest first.
    QList<Event> take() {
        QList<Event> events;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t size = ::read(fd_, buffer, sizeof buffer);
            if (size <= 0)
                return events;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                events.append({event->wd, event->mask, QByteArray(event->len ? event->name : "")});
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    // From now on, runs `act` on a thread of its own at each event as it comes, until it returns true or
    // stop() is called.
    void act_on(std::function<bool(const Event&)> act) {
        thread_ = std::thread([this, act] {
            while (!stopping_) {
                pollfd ready{fd_, POLLIN, 0};
                if (::poll(&ready, 1, 50) <= 0)
                    continue;
                for (const Event& event : take())
                    if (act(event))
                        return;
            }
        });
    }
    void stop() {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }

private:
    int fd_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
