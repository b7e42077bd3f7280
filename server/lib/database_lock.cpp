#include "database_lock.h"

bool DatabaseLock::lock(const QString& database) {
    unlock();
    error_.clear();
    if (database == QLatin1String(":memory:"))
        return true;
    auto file = std::make_unique<QLockFile>(database + QStringLiteral(".lock"));
    // A running server's lock never grows stale with age; a dead server's is taken over at once.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        file_ = std::move(file);
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    if (file->error() == QLockFile::LockFailedError && file->getLockInfo(&pid, &host, &program)) {
        error_ =
            QStringLiteral("another server is using %1 (process %2 on %3)").arg(database).arg(pid).arg(host);
    } else {
        error_ = QStringLiteral("cannot lock %1: the lock file %2 cannot be written")
                     .arg(database, database + QStringLiteral(".lock"));
    }
    return false;
}

void DatabaseLock::unlock() {
    file_.reset();
}
