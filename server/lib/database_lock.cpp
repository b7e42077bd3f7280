#include "database_lock.h"

#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

// Whether the process that wrote a lock may still run: one of another machine is taken to.
bool may_still_run(qint64 pid, const QString& host) {
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
#ifdef Q_OS_UNIX
    return pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

} // namespace

bool DatabaseLock::lock(const QString& database) {
    unlock();
    error_.clear();
    stale_note_.clear();
    if (database == QLatin1String(":memory:"))
        return true;
    const QString lock_path = database + QStringLiteral(".lock");
    auto file = std::make_unique<QLockFile>(lock_path);
    // A running server's lock never grows stale with age; a dead server's is taken over at once.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        hold(std::move(file), lock_path);
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    if (file->error() == QLockFile::LockFailedError && file->getLockInfo(&pid, &host, &program)) {
        // The lock's own check may fail to take over a stale lock (it needs room for a file of its
        // own): a lock whose process has ended is never another server's.
        if (!may_still_run(pid, host)) {
            if (!take_over_stale(*file, database, pid))
                return false;
            hold(std::move(file), lock_path);
            return true;
        }
        error_ =
            QStringLiteral("another server is using %1 (process %2 on %3)").arg(database).arg(pid).arg(host);
    } else {
        error_ = QStringLiteral("cannot lock %1: the lock file %2 cannot be read or written; if no server "
                                "runs over %1, remove it")
                     .arg(database, lock_path);
    }
    return false;
}

bool DatabaseLock::take_over_stale(QLockFile& file, const QString& database, qint64 pid) {
    const QString lock_path = database + QStringLiteral(".lock");
    if (file.removeStaleLockFile() && file.tryLock(0)) {
        stale_note_ = QStringLiteral("the lock file %1 was stale (process %2, which wrote it, has ended): "
                                     "taken over")
                          .arg(lock_path)
                          .arg(pid);
        return true;
    }
    error_ = QStringLiteral("the lock file %1 is stale (process %2, which wrote it, has ended) but cannot "
                            "be replaced; remove it")
                 .arg(lock_path)
                 .arg(pid);
    return false;
}

// The lock is made with the umask's mode; left by a server that was killed, one that others may write
// would stop the next start (it refuses the database's entries that are not its own alone).
void DatabaseLock::hold(std::unique_ptr<QLockFile> file, const QString& lock_path) {
    QFile::setPermissions(lock_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file_ = std::move(file);
}

void DatabaseLock::unlock() {
    file_.reset();
}
