#include "backup_copy.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The absolute path of `copy` as it stands, without reading it through Qt's resource names (":...").
QString absolute(const QString& copy) {
    return copy.startsWith(QLatin1Char('/')) ? copy : QDir::currentPath() + QLatin1Char('/') + copy;
}

QString folder_of(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Why another account could rename or replace an entry of `folder`: it is theirs, or others may write
// in it and the sticky bit does not keep them to their own entries. Empty when none can.
QString others_may_change(const QString& folder, const struct stat& status) {
    const uid_t self = ::geteuid();
    if (status.st_uid != self && status.st_uid != 0)
        return QStringLiteral("the folder %1 belongs to another account (user %2)")
            .arg(folder)
            .arg(status.st_uid);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !(status.st_mode & S_ISVTX))
        return QStringLiteral("other accounts may write in the folder %1 (mode %2, without the sticky bit)")
            .arg(folder)
            .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0'));
    return {};
}

// The folder as the system finds it, links resolved, in `real`; or why it cannot be found.
QString resolve(const QString& folder, QString* real) {
    char found[PATH_MAX];
    if (!::realpath(QFile::encodeName(folder).constData(), found))
        return QStringLiteral("the folder %1 cannot be used (%2)")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    *real = QFile::decodeName(found);
    return {};
}

// Why another account could change the folder or one that holds it; empty when none can.
QString unsafe_folder(QString step) {
    for (;;) {
        struct stat status {};
        if (::lstat(QFile::encodeName(step).constData(), &status) != 0)
            return QStringLiteral("the folder %1 cannot be looked at").arg(step);
        const QString why = others_may_change(step, status);
        if (!why.isEmpty())
            return why;
        if (step == QLatin1String("/"))
            return {};
        step = folder_of(step);
    }
}

QString name_problem(const QString& copy) {
    if (copy.isEmpty())
        return QStringLiteral("the copy's name is empty");
    if (copy == QLatin1String(":memory:"))
        return QStringLiteral("SQLite keeps a database named \":memory:\" in memory, not in a file: name "
                              "the file the copy goes into (./:memory: for a file named so)");
    if (copy.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QStringLiteral("SQLite reads a name that begins with \"file:\" as a URI, not as a file name: "
                              "name the file the copy goes into (./%1 for a file named so)")
            .arg(copy);
    return {};
}

} // namespace

// The copy is made, and handed to SQLite, at the folder's own path, without a link on the way that
// another account could turn elsewhere once the folders have been looked at.
bool BackupCopy::make(const QString& copy) {
    error_ = name_problem(copy);
    if (!error_.isEmpty())
        return false;
    const QString path = absolute(copy);
    QString folder;
    error_ = resolve(folder_of(path), &folder);
    if (!error_.isEmpty())
        return false;
    error_ = unsafe_folder(folder);
    if (!error_.isEmpty()) {
        error_ += QStringLiteral(": another account could swap the copy for a file of its own; back up into "
                                 "a folder only this account can change");
        return false;
    }
    path_ =
        (folder == QLatin1String("/") ? QString() : folder) + path.mid(path.lastIndexOf(QLatin1Char('/')));
    const QByteArray name = QFile::encodeName(path_);
    const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
        error_ = errno == EEXIST ? QStringLiteral("the file is there already; a backup goes into a new file")
                                 : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Whatever the umask took away, the copy is its owner's to write and read, and no one else's.
    struct stat status {};
    const bool kept = ::fchmod(made, 0600) == 0 && ::fstat(made, &status) == 0;
    ::close(made);
    if (!kept) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(path_);
        return false;
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
    return true;
}

bool BackupCopy::still_ours() const {
    struct stat status {};
    return ::lstat(QFile::encodeName(path_).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_dev == device_ && status.st_ino == inode_ && status.st_uid == ::geteuid() &&
           (status.st_mode & 07777) == 0600;
}
