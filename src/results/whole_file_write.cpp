/*
 * Compares files by content and puts bytes under a new name without replacing anything different.
 * copy_whole reads the source into memory and hands the bytes to place_whole, which leaves the
 * writing to save_file_outcome and turns its result into a CopyOutcome. Both look at the target
 * first and only compare it when it exists, so repeating a finished copy ends as AlreadyThere.
 */
#include "results/whole_file_write.h"

#include "model/regular_file.h"
#include "model/save_file.h"
#include "results/combine_files.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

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
    QFile one;
    QFile other;
    if (open_regular_file(a, first.size(), one) != FileFit::kFits ||
        open_regular_file(b, second.size(), other) != FileFit::kFits)
        return false;
    constexpr qint64 kChunk = 1 << 16;
    // Steps of 65536 bytes keep large files out of memory. A read that comes up short on one side
    // gives unequal arrays and ends the comparison.
    while (!one.atEnd()) {
        if (one.read(kChunk) != other.read(kChunk))
            return false;
    }
    // The loop stops at the end of the first file, so bytes still left in the second make the two
    // differ.
    return other.atEnd();
}

bool file_holds(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // The size is compared first, so a file of another length is never read.
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    const FileBytes file = read_regular_file(path, bytes.size());
    return file.fit == FileFit::kFits && file.bytes == bytes;
}

CopyOutcome copy_whole(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) {
        // Asked before the comparison: files_alike gives false when just one file is missing, and
        // a lost source would be reported as TargetTaken.
        if (!QFileInfo::exists(source))
            return CopyOutcome::SourceMissing;
        return files_alike(source, target) ? CopyOutcome::AlreadyThere : CopyOutcome::TargetTaken;
    }
    const FileBytes input = read_regular_file(source, std::numeric_limits<qint64>::max());
    if (input.fit != FileFit::kFits)
        return CopyOutcome::SourceMissing;
    return place_whole(input.bytes, target);
}

CopyOutcome place_whole(const QByteArray& bytes, const QString& target) {
    if (QFileInfo::exists(target))
        return file_holds(target, bytes) ? CopyOutcome::AlreadyThere : CopyOutcome::TargetTaken;
    switch (save_file_outcome(target, bytes, QIODevice::WriteOnly, CopyName::kOwn)) {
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
