#pragma once
// Writing one file whole through a save file, telling a full disk from other failures, and the copy
// of a sheet's corrected image or box file into another folder without replacing a different file.

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QSaveFile;

enum class WriteOutcome {
    Written,
    DiskFull, // the disk (or the user's share of it) has no room left
    Failed,   // any other failure: the folder cannot be written, the source cannot be read
    NotAFile, // a link, a folder or a device stands at the path: it is left as it is
};

// Writes all of bytes into an open save file and commits it; on failure the writing is cancelled, so
// that nothing is left at the file's path that was not there before.
WriteOutcome write_and_commit(QSaveFile& file, const QByteArray& bytes);

// Writes bytes as the file at path through its unfinished copy (model/save_file.h): a regular file
// there is replaced whole, and whatever else stands there is neither replaced nor written through.
WriteOutcome save_whole(const QString& path, const QByteArray& bytes,
                        QIODevice::OpenMode mode = QIODevice::WriteOnly);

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
