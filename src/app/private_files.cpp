/*
 * Collects the missing levels of a path from the bottom up, then makes them from the top down with
 * owner-only permissions.
 */
#include "app/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool make_private_folder(const QString& path) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString level = target; !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        // A root is its own parent: without this stop, a root that does not exist would keep the
        // loop going for ever.
        if (parent == level)
            break;
        level = parent;
    }
    // QDir::mkpath would make every level with the default mode (0755 under the usual umask).
    for (const QString& folder : std::as_const(missing))
        if (!QDir().mkdir(folder, kPrivateFolderPermissions) && !QFileInfo(folder).isDir())
            return false;
    return QFileInfo(target).isDir();
}
