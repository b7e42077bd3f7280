#pragma once
// Other programs keeping every core of the machine busy, as on a server shared with other work: each
// a shell loop that ends by itself after a while, and is stopped when the test ends.

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <memory>
#include <vector>

class BusyPrograms {
public:
    // `per_core` loops for each core, each ending by itself after `seconds` at most.
    explicit BusyPrograms(int per_core, int seconds = 240) {
        const int count = per_core * qMax(1, QThread::idealThreadCount());
        for (int i = 0; i < count; ++i) {
            auto loop = std::make_unique<QProcess>();
            loop->setProgram(QStringLiteral("timeout"));
            loop->setArguments({QString::number(seconds), QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral("while :; do :; done")});
            loop->start();
            if (loop->waitForStarted(5000))
                loops_.push_back(std::move(loop));
        }
    }
    BusyPrograms(const BusyPrograms&) = delete;
    BusyPrograms& operator=(const BusyPrograms&) = delete;
    // Each loop is stopped (the time limit passes the stop on to its shell), then killed if it lingers.
    ~BusyPrograms() {
        for (const auto& loop : loops_)
            loop->terminate();
        for (const auto& loop : loops_) {
            if (!loop->waitForFinished(3000)) {
                loop->kill();
                loop->waitForFinished(3000);
            }
        }
    }
    int running() const { return int(loops_.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};
