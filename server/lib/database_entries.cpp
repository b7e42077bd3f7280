#include "database_entries.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the entry is when it is not a plain file; empty when it is one. The entry itself is looked at,
// never what a link points to.
QString odd_kind(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("a link");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

bool look_at(const QString& path, struct stat* status) {
    return ::lstat(QFile::encodeName(path).constData(), status) == 0;
}

// The accounts whose files the database's own may be: the server's, and, for root, the database
// file's owner.
struct Owners {
    uid_t self = ::geteuid();
    uid_t database = ::geteuid();
    bool accepts(uid_t owner) const { return owner == self || (self == 0 && owner == database); }
};

QString refusal(const QString& entry, const QString& what, const QString& database) {
    return QStringLiteral("%1 %2, where the server keeps a file of its own beside the database %3: the "
                          "database is not opened; move it away")
        .arg(entry, what, database);
}

// Why the entry is not the server's own file; empty when it is, or is not there.
QString odd_entry(const QString& entry, const QString& database, const Owners& owners) {
    struct stat status {};
    if (!look_at(entry, &status))
        return {};
    const QString kind = odd_kind(status);
    if (!kind.isEmpty())
        return refusal(entry, QStringLiteral("is ") + kind, database);
    if (!owners.accepts(status.st_uid))
        return refusal(entry, QStringLiteral("belongs to another account (user %1)").arg(status.st_uid),
                       database);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return refusal(entry,
                       QStringLiteral("may be written by other accounts (mode %1)")
                           .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0')),
                       database);
    return {};
}

} // namespace

QString odd_database_entry(const QString& database, const QStringList& suffixes) {
    if (database == QLatin1String(":memory:"))
        return {};
    Owners owners;
    struct stat status {};
    if (look_at(database, &status) && S_ISREG(status.st_mode)) {
        owners.database = status.st_uid;
        if (!owners.accepts(status.st_uid))
            return QStringLiteral("the database %1 belongs to another account (user %2), not to the one the "
                                  "server runs as (user %3): it is not opened")
                .arg(database)
                .arg(status.st_uid)
                .arg(owners.self);
    }
    for (const QString& suffix : suffixes) {
        const QString odd = odd_entry(database + suffix, database, owners);
        if (!odd.isEmpty())
            return odd;
    }
    return {};
}
