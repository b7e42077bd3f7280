#pragma once
// The copy of a sheet's corrected image or box file into another folder, whole and without replacing
// a different file, and the comparisons it needs.

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Whether two files hold the same: both missing, the same file, or both regular files of equal bytes.
bool files_alike(const QString& a, const QString& b);
// Whether path is a regular file that holds exactly bytes.
bool file_holds(const QString& path, const QByteArray& bytes);

enum class CopyOutcome {
    Copied,
    AlreadyThere,  // the target already holds the same bytes
    SourceMissing, // the source is missing or cannot be read
    TargetTaken,   // another file of that name is already there; it is left as it is
    DiskFull,
    Failed, // the target cannot be written
};

// Copies source to target, whole or not at all; a different file at target is never replaced, nor is a
// link written through, and a source that is no regular file (a pipe, a device) counts as missing.
CopyOutcome copy_whole(const QString& source, const QString& target);
// Writes bytes as a new file at target in the same way: whole or not at all, never over another file.
CopyOutcome place_whole(const QByteArray& bytes, const QString& target);
