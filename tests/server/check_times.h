#pragma once
// Password checks that take the time a test gives them, for ServerOptions::check_password. Hashing
// takes as long as this machine allows while other work runs on it, and a queue sized or a turn taken
// on that time changes with the load; a check given its time, or held on its thread until the test
// lets it go, is the same on every machine.

#include "password_hash.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>
#include <functional>
#include <memory>

#ifdef Q_OS_LINUX
#include <ctime>
#endif

// The processor time this thread has had, in milliseconds: what a piece of work costs the thread,
// whatever share of the processors other programs leave it. Without a clock per thread, wall time.
inline double thread_cpu_ms() {
#ifdef Q_OS_LINUX
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
#else
    static QElapsedTimer wall;
    if (!wall.isValid())
        wall.start();
    return double(wall.nsecsElapsed()) / 1e6;
#endif
}

class CheckTimes {
public:
    CheckTimes() = default;
    CheckTimes(const CheckTimes&) = delete;
    CheckTimes& operator=(const CheckTimes&) = delete;
    // A test that ends early lets its held checks go, so that the server's threads can end.
    ~CheckTimes() {
        QMutexLocker lock(&state_->mutex);
        state_->held.clear();
        state_->changed.wakeAll();
    }

    // How long every check takes that has no time of its own: the timing of the checks, for one. Until a
    // time is given, a check takes what its hashing takes.
    void set_default_ms(int ms) {
        QMutexLocker lock(&state_->mutex);
        state_->default_ms = ms;
    }
    // How long each check of this password takes from now on.
    void set_ms(const QByteArray& password, int ms) {
        QMutexLocker lock(&state_->mutex);
        state_->ms.insert(password, ms);
    }
    // Each check of this password works the processor for this long of its thread's own time, as a
    // password hash does: on a machine whose cores other programs keep busy, it takes longer by the
    // share of the processors its thread gets. Without a clock per thread, it sleeps that long.
    void set_cpu_ms(const QByteArray& password, int ms) {
        QMutexLocker lock(&state_->mutex);
        state_->cpu_ms.insert(password, ms);
    }
    // The checks of this password, once on their thread, wait there until let_go().
    void hold(const QByteArray& password) {
        QMutexLocker lock(&state_->mutex);
        state_->held.insert(password);
    }
    void let_go(const QByteArray& password) {
        QMutexLocker lock(&state_->mutex);
        state_->held.remove(password);
        state_->changed.wakeAll();
    }
    // How many checks of this password have started on their thread.
    int started(const QByteArray& password) const {
        QMutexLocker lock(&state_->mutex);
        return state_->started.value(password);
    }

    // Waits as the test said, then tells whether the password gives the stored hash, as the server does.
    // A check given a time takes that time: the tests' accounts hash in a moment, and the hash that no
    // password gives, which the server checks against for the timing and for unknown users, is not
    // hashed at all.
    std::function<bool(const QByteArray&, const PasswordHash&)> check() const {
        return [state = state_](const QByteArray& password, const PasswordHash& stored) {
            int ms = -1;
            int cpu_ms = 0;
            {
                QMutexLocker lock(&state->mutex);
                ++state->started[password];
                while (state->held.contains(password))
                    state->changed.wait(&state->mutex);
                ms = state->ms.value(password, state->default_ms);
                cpu_ms = state->cpu_ms.value(password);
            }
            if (cpu_ms > 0) {
                work_for(cpu_ms);
                if (ms < 0)
                    ms = 0;
            }
            if (ms < 0)
                return verify_password(password, stored);
            QThread::msleep(ulong(ms));
            const PasswordHash unmatched = unmatched_hash();
            return !(stored.salt == unmatched.salt && stored.hash == unmatched.hash) &&
                   verify_password(password, stored);
        };
    }

private:
    static void work_for(int cpu_ms) {
#ifdef Q_OS_LINUX
        const double until = thread_cpu_ms() + cpu_ms;
        volatile unsigned spin = 0;
        while (thread_cpu_ms() < until)
            for (int i = 0; i < 10000; ++i)
                spin = spin * 31u + unsigned(i);
#else
        QThread::msleep(ulong(cpu_ms));
#endif
    }

    // Shared with the checks still running on the server's threads.
    struct State {
        mutable QMutex mutex;
        QWaitCondition changed;
        int default_ms = -1; // none given
        QHash<QByteArray, int> ms;
        QHash<QByteArray, int> cpu_ms;
        QSet<QByteArray> held;
        QHash<QByteArray, int> started;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
