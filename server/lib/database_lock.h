#pragma once
// Keeps a second server off a database file that a running server uses: each would refuse the other's
// writes. The lock is a file beside the database, held for the server's life; a lock left by a server
// that has died is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

class DatabaseLock {
public:
    // False, with the reason in error(), when another server holds the database. A database in
    // memory is no one else's.
    bool lock(const QString& database);
    void unlock();
    QString error() const { return error_; }

private:
    std::unique_ptr<QLockFile> file_;
    QString error_;
};
