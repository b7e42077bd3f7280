#include "review/result_file_rights.h"

#include "model/save_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Asked with the rights this process uses to write, not those it was started with.
bool may_write(const QByteArray& native) {
    return ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
}

bool folder_cannot_change(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs disk {};
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return true;
    return ::statvfs(folder.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}
#endif

} // namespace

ResultFileRight result_file_right(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::stat(native.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return ResultFileRight::kCanChange;
    if (folder_cannot_change(path))
        return ResultFileRight::kFolderCannotChange;
    // A replacement would take the place of a file its owner made read-only: even a user whom no
    // permission stops leaves it as it is.
    if ((entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !may_write(native) || !is_removable(path))
        return ResultFileRight::kFileReadOnly;
    return ResultFileRight::kCanChange;
#else
    const QFileInfo file(path);
    if (!file.isFile())
        return ResultFileRight::kCanChange;
    if (!QFileInfo(file.absolutePath()).isWritable())
        return ResultFileRight::kFolderCannotChange;
    return file.isWritable() ? ResultFileRight::kCanChange : ResultFileRight::kFileReadOnly;
#endif
}
