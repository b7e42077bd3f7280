#pragma once
// Keeps a second server off a database file that a running server uses: each would refuse the other's
// writes. The lock is a file beside the database, held for the server's life; a lock left by a server
// that has died is stale, and taken over. The lock file is its owner's alone, whatever the umask.

#include <QLockFile>
#include <QString>
#include <memory>

class DatabaseLock {
public:
    // False, with the reason in error(), when another server holds the database, or when a stale lock
    // cannot be taken over. A database in memory is no one else's.
    bool lock(const QString& database);
    void unlock();
    QString error() const { return error_; }
    // Whether the lock was taken over from a server that had ended; stale_note() says which.
    bool took_over_stale() const { return !stale_note_.isEmpty(); }
    QString stale_note() const { return stale_note_; }

private:
    bool take_over_stale(QLockFile& file, const QString& database, qint64 pid);
    void hold(std::unique_ptr<QLockFile> file, const QString& lock_path);

    std::unique_ptr<QLockFile> file_;
    QString error_;
    QString stale_note_;
};
