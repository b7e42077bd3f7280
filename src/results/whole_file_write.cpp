#include "results/whole_file_write.h"

#include "model/save_file.h"
#include "results/combine_files.h"

#include <QFile>
#include <QFileInfo>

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
    switch (save_file_outcome(target, bytes)) {
    case SaveOutcome::kSaved:
        return CopyOutcome::Copied;
    case SaveOutcome::kDiskFull:
        return CopyOutcome::DiskFull;
    case SaveOutcome::kNotAFile:
        // A link to nowhere, which the check above does not see.
        return CopyOutcome::TargetTaken;
    case SaveOutcome::kFailed:
    case SaveOutcome::kCannotChange:
        break;
    }
    return CopyOutcome::Failed;
}
