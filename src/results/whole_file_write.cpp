#include "results/whole_file_write.h"

#include "model/save_file.h"
#include "results/combine_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Qt reports a write refused for want of room as a resource error (ENOSPC, EDQUOT).
WriteOutcome failure_of(const QSaveFile& file) {
    return file.error() == QFileDevice::ResourceError ? WriteOutcome::DiskFull : WriteOutcome::Failed;
}

// Writes all of bytes and flushes them; false when they are not all in the file.
bool write_all(QSaveFile& file, const QByteArray& bytes) {
    // A write may stop short of the end without an error; the next one then says why.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    return written == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

WriteOutcome write_and_commit(QSaveFile& file, const QByteArray& bytes) {
    if (!write_all(file, bytes)) {
        const WriteOutcome outcome = failure_of(file);
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit())
        return failure_of(file);
    return WriteOutcome::Written;
}

WriteOutcome save_whole(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    // Told before the writing is cancelled, which takes the save file's own error away.
    WriteOutcome failure = WriteOutcome::Failed;
    const SaveOutcome saved = save_file_through(path, mode, [&](QSaveFile& file) {
        if (write_all(file, bytes))
            return true;
        failure = failure_of(file);
        return false;
    });
    switch (saved) {
    case SaveOutcome::kSaved:
        return WriteOutcome::Written;
    case SaveOutcome::kNotAFile:
        return WriteOutcome::NotAFile;
    case SaveOutcome::kFailed:
        break;
    }
    return failure;
}

bool files_alike(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return first.exists() == second.exists();
    if (is_same_file(a, b))
        return true;
    // A pipe or a device would be read without end.
    if (!first.isFile() || !second.isFile() || first.size() != second.size())
        return false;
    QFile one(a);
    QFile other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!one.atEnd()) {
        if (one.read(kChunk) != other.read(kChunk))
            return false;
    }
    return other.atEnd();
}

bool file_holds(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes && file.error() == QFileDevice::NoError;
}

CopyOutcome copy_whole(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) {
        if (!QFileInfo::exists(source))
            return CopyOutcome::SourceMissing;
        return files_alike(source, target) ? CopyOutcome::AlreadyThere : CopyOutcome::TargetTaken;
    }
    QFile input(source);
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly))
        return CopyOutcome::SourceMissing;
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return CopyOutcome::SourceMissing;
    return place_whole(bytes, target);
}

CopyOutcome place_whole(const QByteArray& bytes, const QString& target) {
    if (QFileInfo::exists(target))
        return file_holds(target, bytes) ? CopyOutcome::AlreadyThere : CopyOutcome::TargetTaken;
    switch (save_whole(target, bytes)) {
    case WriteOutcome::Written:
        return CopyOutcome::Copied;
    case WriteOutcome::DiskFull:
        return CopyOutcome::DiskFull;
    case WriteOutcome::NotAFile:
        // A link to nowhere, which the check above does not see.
        return CopyOutcome::TargetTaken;
    case WriteOutcome::Failed:
        break;
    }
    return CopyOutcome::Failed;
}
