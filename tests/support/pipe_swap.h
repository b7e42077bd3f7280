#pragma once
// A file that keeps changing between a regular file and a named pipe while a reader reads it: the
// swap a check by name cannot see. Both stay reachable under names of their own beside it, so a reader
// caught waiting on the pipe can be let go (see PipeWatch in named_pipes.h).

#include "named_pipes.h"

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

namespace scorvo_test {

class PipeSwap {
public:
    // path is swapped between `bytes` as a regular file and a named pipe, both made in its folder.
    PipeSwap(const QString& path, const QByteArray& bytes)
        : path_(path), plain_(path + QStringLiteral(".plain")), pipe_(path + QStringLiteral(".pipe")),
          spare_(path + QStringLiteral(".spare")) {
        QFile file(plain_);
        made_ = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        file.close();
        made_ = made_ && make_named_pipe(pipe_) && put(plain_);
        if (made_)
            thread_ = std::thread([this] { swap(); });
    }
    ~PipeSwap() { stop(); }
    PipeSwap(const PipeSwap&) = delete;
    PipeSwap& operator=(const PipeSwap&) = delete;

    bool made() const { return made_; }
    QString pipe() const { return pipe_; }
    // How many times the path changed.
    long swaps() const { return swaps_; }
    void stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

private:
    // Puts a hard link to `source` at the path in one rename.
    bool put(const QString& source) {
        ::unlink(QFile::encodeName(spare_).constData());
        return ::link(QFile::encodeName(source).constData(), QFile::encodeName(spare_).constData()) == 0 &&
               std::rename(QFile::encodeName(spare_).constData(), QFile::encodeName(path_).constData()) == 0;
    }
    void swap() {
        bool plain = true;
        while (!stop_) {
            plain = !plain;
            if (put(plain ? plain_ : pipe_))
                ++swaps_;
        }
        put(plain_);
    }

    const QString path_, plain_, pipe_, spare_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

// Calls read again and again for `duration` while `path` is swapped between `bytes` and a pipe.
// `read` says whether what it got is the file's content (1), a refusal (0) or anything else (-1: a
// value from the pipe). A reader held by the pipe is let go by a watch and counted as such.
struct SwapReads {
    int content = 0;
    int refused = 0;
    int other = 0;
    bool made = false;
};
inline SwapReads read_while_swapped(const QString& path, const QByteArray& bytes,
                                    const std::function<int()>& read,
                                    std::chrono::milliseconds duration = std::chrono::milliseconds(1500)) {
    SwapReads reads;
    PipeSwap swap(path, bytes);
    reads.made = swap.made();
    if (!reads.made)
        return reads;
    const PipeWatch watch({swap.pipe()});
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        const int got = read();
        (got == 1 ? reads.content : got == 0 ? reads.refused : reads.other)++;
    }
    swap.stop();
    return reads;
}

} // namespace scorvo_test
