#pragma once
// The one writer of a database file served: the teachers' saves, and what the bounds of wrong passwords
// keep across a restart, are written on a thread and a connection of its own, one transaction after the
// other, so that the thread that reads and answers never waits on the database: another program holding
// the file (a backup, a report, an administrator's session) holds up the writes only. A save waits for
// the file within the store's busy wait; what the bounds keep and could not be stored stays owed, under
// what changed since, and is tried again a moment later.

#include "failed_logins.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

class ServerStore;

class StoreWriter {
public:
    // Opens its own connection to the database file, on its thread, and runs `first` over it before
    // any write (with nothing when the file cannot be opened).
    explicit StoreWriter(QString database, std::function<void(ServerStore*)> first = {});
    // Leaves the saves not begun yet unstored (leave_waiting_saves first), tries once more to write what
    // is still owed, then closes its connection.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Changes to write, newer than all handed over before; rows older than `trusted_since_ms` and
    // `failed_since_ms` go with them. Returns at once.
    void owe(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms);
    // Runs `save` on the writer's connection (with nothing when the file cannot be opened), after the
    // saves handed over before it and before what the bounds owe. Returns at once. `not_begun` runs
    // instead when the save is left before it began (leave_waiting_saves).
    void save(std::function<void(ServerStore*)> save, std::function<void()> not_begun = {});
    // Leaves the saves that have not begun yet: each one's not_begun runs on the calling thread, and the
    // log says how many. A save being written goes on. Returns how many were left.
    int leave_waiting_saves();
    // Waits until the saves handed over have run and all that is owed is written, trying again while
    // the file is held, for up to `wait_ms`; false when something is still owed then.
    bool flush(int wait_ms);

private:
    using PairKey = std::pair<QByteArray, QString>;
    // What is owed: the last word on each entry (nothing for an entry to delete), and the ages below
    // which rows go.
    struct Owed {
        QHash<PairKey, std::optional<TrustedAddress>> trusted;
        QHash<QString, std::optional<FailedAddress>> failed;
        qint64 trusted_since_ms = 0;
        qint64 failed_since_ms = 0;
        bool any = false;
        void add(const KeptLogins& changes, qint64 trusted_since, qint64 failed_since);
        // A write that failed goes back under what came meanwhile.
        void add_under(Owed older);
        KeptLogins changes() const;
        int size() const { return int(trusted.size() + failed.size()); }
    };

    struct WaitingSave {
        std::function<void(ServerStore*)> run;
        std::function<void()> not_begun;
    };

    void run();

    QString database_;
    std::function<void(ServerStore*)> first_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    Owed owed_;
    std::deque<WaitingSave> saves_;
    bool writing_ = false;
    bool stopping_ = false;
    bool hurry_ = false; // a flush waits: try again after a shorter pause
    std::chrono::steady_clock::time_point next_try_ = std::chrono::steady_clock::now();
    std::thread thread_;
};
