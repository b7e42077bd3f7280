#include "database_entries.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// What the entry is when it is not a plain file; empty when it is one or is not there. The entry itself
// is looked at, never what a link points to.
QString odd_kind(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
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

} // namespace

QString odd_database_entry(const QString& database, const QStringList& suffixes) {
    if (database == QLatin1String(":memory:"))
        return {};
    for (const QString& suffix : suffixes) {
        const QString entry = database + suffix;
        const QString kind = odd_kind(entry);
        if (!kind.isEmpty())
            return QStringLiteral(
                       "%1 is %2, where the server keeps a file of its own beside the database %3: "
                       "the database is not opened; move it away")
                .arg(entry, kind, database);
    }
    return {};
}
