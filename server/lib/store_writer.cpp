/*
 * Runs database writes on one thread, fed by two queues under one mutex: saves, run in order, and
 * a merged set of owed address changes. Callers add work and signal wake_; run() takes one piece,
 * releases the mutex while it uses the store, then signals written_ for flush. Waiting saves go
 * before owed changes, and an owed batch that fails is merged back and tried again after a pause.
 * The store is used by the writer thread alone.
 */
#include "store_writer.h"

#include "server_session.h"
#include "server_store.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
// After a write that failed (the file held by another program), the next try comes this much later,
// or sooner while a flush waits for it.
constexpr auto kRetryPause = std::chrono::milliseconds(1000);
constexpr auto kHurriedPause = std::chrono::milliseconds(100);

} // namespace

// Merges by key, so a later word on an entry replaces the earlier one. Deletions are inserted
// last: an entry both trusted and untrusted in one change ends up deleted. The ages only move
// forward.
void StoreWriter::Owed::add(const KeptLogins& changes, qint64 trusted_since, qint64 failed_since) {
    for (const TrustedAddress& trust : changes.trusted)
        trusted.insert({trust.account, trust.address}, trust);
    for (const auto& gone : changes.untrusted)
        trusted.insert(gone, std::nullopt);
    for (auto it = changes.failed.cbegin(); it != changes.failed.cend(); ++it)
        failed.insert(it.key(), *it);
    for (const QString& gone : changes.forgotten)
        failed.insert(gone, std::nullopt);
    trusted_since_ms = std::max(trusted_since_ms, trusted_since);
    failed_since_ms = std::max(failed_since_ms, failed_since);
    any = true;
}

// Lays the current entries over the older batch, so the newer word wins: if the failed batch
// trusted an address that was untrusted meanwhile, the deletion stays.
void StoreWriter::Owed::add_under(Owed older) {
    for (auto it = trusted.cbegin(); it != trusted.cend(); ++it)
        older.trusted.insert(it.key(), it.value());
    for (auto it = failed.cbegin(); it != failed.cend(); ++it)
        older.failed.insert(it.key(), it.value());
    older.trusted_since_ms = std::max(older.trusted_since_ms, trusted_since_ms);
    older.failed_since_ms = std::max(older.failed_since_ms, failed_since_ms);
    older.any = older.any || any;
    *this = std::move(older);
}

KeptLogins StoreWriter::Owed::changes() const {
    KeptLogins out;
    for (auto it = trusted.cbegin(); it != trusted.cend(); ++it) {
        if (it.value())
            out.trusted.append(*it.value());
        else
            out.untrusted.append(it.key());
    }
    for (auto it = failed.cbegin(); it != failed.cend(); ++it) {
        if (it.value())
            out.failed.insert(it.key(), *it.value());
        else
            out.forgotten.append(it.key());
    }
    return out;
}

// thread_ is the last member declared, so all that run() uses is built before the thread starts.
StoreWriter::StoreWriter(QString database, std::function<void(ServerStore*)> first)
    : database_(std::move(database)), first_(std::move(first)), thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        // Set under the mutex, so that run() cannot miss it between its check of stopping_ and its
        // wait.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::owe(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        owed_.add(changes, trusted_since_ms, failed_since_ms);
    }
    wake_.notify_all();
}

void StoreWriter::save(std::function<void(ServerStore*)> save, std::function<void()> not_begun) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        saves_.push_back({std::move(save), std::move(not_begun)});
    }
    wake_.notify_all();
}

int StoreWriter::leave_waiting_saves() {
    // The queue is swapped out so that the callbacks run without the mutex; one that calls back
    // into the writer does not deadlock.
    std::deque<WaitingSave> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left.swap(saves_);
    }
    written_.notify_all();
    if (left.empty())
        return 0;
    qCWarning(lcServer) << "at the stop," << left.size()
                        << "saves were not stored: the database was not free in time";
    for (WaitingSave& save : left)
        if (save.not_begun)
            save.not_begun();
    return int(left.size());
}

bool StoreWriter::flush(int wait_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    hurry_ = true;
    // Ends the pause after a failed write, so that the next try comes at once.
    next_try_ = Clock::now();
    wake_.notify_all();
    // writing_ counts too: work being written has already left its queue, so empty queues alone do
    // not mean it is stored.
    const bool done = written_.wait_for(lock, std::chrono::milliseconds(wait_ms),
                                        [this] { return !owed_.any && saves_.empty() && !writing_; });
    hurry_ = false;
    return done;
}

void StoreWriter::run() {
    ServerStore store;
    bool open = store.open(database_);
    if (!open)
        qCWarning(lcServer) << store.error();
    // Runs before the mutex is taken, so callers can queue work meanwhile; none of it is written
    // until this returns.
    if (first_)
        first_(open ? &store : nullptr);
    bool failing = false;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The stop has had its time: a save not begun by now is left, rather than hold the stop a busy
        // wait more per save on a held file.
        if (stopping_ && !saves_.empty()) {
            qCWarning(lcServer) << "at the stop," << saves_.size()
                                << "saves were not stored: the database was not free in time";
            saves_.clear();
        }
        if (!saves_.empty()) {
            const std::function<void(ServerStore*)> save = std::move(saves_.front().run);
            saves_.pop_front();
            writing_ = true;
            lock.unlock();
            // An open that failed is tried again for each piece of work; once it succeeds the
            // connection is kept.
            open = open || store.open(database_);
            if (!open)
                qCWarning(lcServer) << "cannot open the database to save:" << store.error();
            save(open ? &store : nullptr);
            lock.lock();
            writing_ = false;
            written_.notify_all();
            continue;
        }
        // A stop ignores the pause, which gives what is owed one last try.
        if (owed_.any && (stopping_ || Clock::now() >= next_try_)) {
            Owed batch = std::move(owed_);
            // A move leaves the flag and the ages as they were, so without this reset owed_ would
            // still count as owing. Changes that arrive during the write gather in the fresh set.
            owed_ = Owed{};
            writing_ = true;
            lock.unlock();
            open = open || store.open(database_);
            const bool written =
                open && store.keep_logins(batch.changes(), batch.trusted_since_ms, batch.failed_since_ms);
            // One line when writes start failing and one when they work again, not one a second.
            if (!written && !failing)
                qCWarning(lcServer) << "cannot write the trusted and failed addresses yet, will try again:"
                                    << store.error();
            else if (written && failing)
                qCInfo(lcServer) << "the trusted and failed addresses are written again";
            failing = !written;
            lock.lock();
            writing_ = false;
            if (!written) {
                owed_.add_under(std::move(batch));
                // The pause is chosen at the time of failure: 100 ms while a flush waits, 1000 ms
                // otherwise.
                next_try_ = Clock::now() + (hurry_ ? kHurriedPause : kRetryPause);
                if (stopping_) {
                    qCWarning(lcServer) << "at the stop," << owed_.size()
                                        << "trusted and failed addresses could not be written";
                    break;
                }
            }
            written_.notify_all();
            continue;
        }
        if (stopping_)
            break;
        // Nobody signals the end of a pause, hence the timed wait. An early wake is harmless, as
        // the loop checks everything again.
        if (owed_.any)
            wake_.wait_until(lock, next_try_);
        else
            wake_.wait(lock);
    }
    written_.notify_all();
}
