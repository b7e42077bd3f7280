#include "model/regular_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileFit file_fit(const QString& path, qint64 largest_bytes) {
    QFileInfo info(path);
    info.setCaching(false);
    // QFileInfo follows links: a link stands for what it points to.
    if (path.isEmpty() || !info.exists())
        return FileFit::kMissing;
    if (!info.isFile())
        return FileFit::kNotAFile;
    return info.size() > largest_bytes ? FileFit::kTooLarge : FileFit::kFits;
}

FileFit open_regular_file(const QString& path, qint64 largest_bytes, QFile& file, QIODevice::OpenMode mode) {
    // What the path already shows unfit is never opened at all.
    const FileFit seen = file_fit(path, largest_bytes);
    if (seen != FileFit::kFits)
        return seen;
    // What is opened is checked again: the file looked at may have been swapped since. O_NONBLOCK: opening a
    // pipe without a writer, or a device, returns at once instead of waiting.
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FileFit::kMissing
                                                                     : FileFit::kUnreadable;
    struct stat opened {};
    FileFit fit = FileFit::kFits;
    if (::fstat(fd, &opened) != 0)
        fit = FileFit::kUnreadable;
    else if (!S_ISREG(opened.st_mode))
        fit = FileFit::kNotAFile;
    else if (opened.st_size > largest_bytes)
        fit = FileFit::kTooLarge;
    if (fit != FileFit::kFits || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fit == FileFit::kFits ? FileFit::kUnreadable : fit;
    }
    return FileFit::kFits;
}

FileBytes read_regular_file(const QString& path, qint64 largest_bytes) {
    FileBytes read;
    QFile file;
    read.fit = open_regular_file(path, largest_bytes, file);
    if (read.fit != FileFit::kFits)
        return read;
    // Read no further than the bound, should the file have grown since it was measured.
    read.bytes.reserve(qsizetype(file.size()));
    constexpr qint64 kChunk = qint64(1) << 20;
    QByteArray chunk;
    do {
        // One byte past the bound tells a grown file, without overflowing an unbounded one.
        const qint64 room = largest_bytes - read.bytes.size();
        chunk = file.read(room >= kChunk ? kChunk : room + 1);
        read.bytes += chunk;
    } while (!chunk.isEmpty() && read.bytes.size() <= largest_bytes);
    if (file.error() != QFileDevice::NoError) {
        read.fit = FileFit::kUnreadable;
        read.bytes.clear();
    } else if (read.bytes.size() > largest_bytes) {
        read.fit = FileFit::kTooLarge;
        read.bytes.clear();
    }
    return read;
}
