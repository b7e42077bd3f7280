#include "omr/image_listing.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

bool ends_with_one_of(const QString& file_name, std::initializer_list<const char*> suffixes) {
    for (const char* suffix : suffixes) {
        if (file_name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

#ifdef Q_OS_UNIX
// Whether the folder can be listed (QDir lists an unreadable folder as an empty one), and the visible
// files whose names are not valid in the file-name encoding: QDir passes over them, since nothing can be
// opened under the name they decode to. They come back decoded with replacement characters.
bool list_raw(const QString& folder, QStringList& undecodable) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        const QString name = QFile::decodeName(bytes);
        struct stat info {};
        if (bytes.startsWith('.') || QFile::encodeName(name) == bytes ||
            ::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        undecodable << name;
    }
    ::closedir(dir);
    return true;
}
#else
bool list_raw(const QString& folder, QStringList&) {
    return QDir(folder).isReadable();
}
#endif

void sort_as_they_stand(QStringList& names) {
    // Plain code-unit order; QDir's own sorting may be locale-aware.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

} // namespace

bool is_scanned_image_name(const QString& file_name) {
    return ends_with_one_of(file_name, {".png", ".bmp", ".jpg", ".jpeg"});
}

FileFit scan_file_fit(const QString& path) {
    return file_fit(path, kLargestScanBytes);
}

bool is_unread_scan_name(const QString& file_name) {
    return ends_with_one_of(file_name, {".tif", ".tiff", ".pdf"});
}

ScanFolder list_scan_folder(const QString& folder) {
    ScanFolder found;
    const QDir dir(folder);
    found.exists = !folder.isEmpty() && dir.exists();
    if (!found.exists) {
        qWarning("Cannot find the input directory");
        return found;
    }
    QStringList undecodable;
    found.listable = list_raw(folder, undecodable);
    // Without QDir::Hidden, hidden files (".name" on Unix) are left out. QDir::System brings the pipes
    // and devices named like scans, and links to them, for the run to name; links to nowhere stay out.
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
        if (scan_file_fit(dir.filePath(name)) != FileFit::kMissing)
            names << name;
    for (const QString& name : std::as_const(names) + undecodable) {
        if (is_scanned_image_name(name))
            found.images << name;
        else if (is_unread_scan_name(name))
            found.unread << name;
    }
    sort_as_they_stand(found.images);
    sort_as_they_stand(found.unread);
    return found;
}

QStringList list_scanned_images(const QString& folder) {
    return list_scan_folder(folder).images;
}

int count_scanned_images(const QString& folder) {
    return int(list_scanned_images(folder).size());
}
