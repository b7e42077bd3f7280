#include "database_entries.h"

#include "private_folders.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

QString folder_of(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The absolute `path` with every link and ".." resolved as far as it is there, the rest joined to it
// (folders not made yet hold no link); empty when it cannot be, with the reason in `error`.
QString resolve(const QString& path, const QString& given, QString* error) {
    char found[PATH_MAX];
    const QByteArray name = QFile::encodeName(path);
    if (::realpath(name.constData(), found))
        return QFile::decodeName(found);
    const int why = errno;
    struct stat status {};
    const bool there = ::lstat(name.constData(), &status) == 0;
    if (why == ENOENT && !there) {
        const QString folder = resolve(folder_of(path), given, error);
        return folder.isEmpty() ? QString()
                                : QDir::cleanPath(folder + QLatin1Char('/') +
                                                  path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    if (why == ENOENT)
        *error = QStringLiteral("the database %1 is reached through a link to nowhere (%2): it is not "
                                "opened; point the link at the database, or name the database itself")
                     .arg(given, path);
    else
        *error = QStringLiteral("the database %1 cannot be looked at by this account (%2)")
                     .arg(given, QString::fromLocal8Bit(std::strerror(why)));
    return {};
}

// Why another account could make entries beside the database, or swap its folder; empty when none can.
// A folder not made yet will be the server's: the first one there holds it.
QString open_folder(const QString& database, uid_t also_owner) {
    QString folder = folder_of(database);
    bool made = true;
    struct stat status {};
    while (folder != QLatin1String("/") && !look_at(folder, &status)) {
        folder = folder_of(folder);
        made = false;
    }
    const QString why = folder_open_to_others(folder, also_owner, !made);
    if (why.isEmpty())
        return {};
    return QStringLiteral("%1: another account could put a file of its own beside the database %2, or swap "
                          "its folder (a rollback journal there is played back into the database as SQLite "
                          "opens it): the database is not opened; keep it in a folder only this account can "
                          "change")
        .arg(why, database);
}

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

QString resolved_database_path(const QString& database, QString* error) {
    if (database == QLatin1String(":memory:"))
        return database;
    const QString absolute =
        database.startsWith(QLatin1Char('/')) ? database : QDir::currentPath() + QLatin1Char('/') + database;
    return resolve(absolute, database, error);
}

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
        // Another account may have put an account of its own in it, or a test that is not the school's.
        if (status.st_mode & (S_IWGRP | S_IWOTH))
            return QStringLiteral("the database %1 may be written by other accounts (mode %2): it is not "
                                  "opened; once you know it holds the school's data alone, make it this "
                                  "account's alone: chmod 600 %1")
                .arg(database)
                .arg(status.st_mode & 0777, 4, 8, QLatin1Char('0'));
    }
    const QString folder = open_folder(database, owners.self == 0 ? owners.database : owners.self);
    if (!folder.isEmpty())
        return folder;
    for (const QString& suffix : suffixes) {
        const QString odd = odd_entry(database + suffix, database, owners);
        if (!odd.isEmpty())
            return odd;
    }
    return {};
}
