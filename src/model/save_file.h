#pragma once
// Writing the files that matter: the content goes through QSaveFile into an unfinished copy beside the
// file, and the whole copy then takes the file's place. The copy's name is one no one types, so that a
// copy a killed program left is known for this program's own; and the copy takes the place of a regular
// file only, never of a link, a folder or a device, and never writes through one.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

class QSaveFile;

enum class SaveOutcome {
    kSaved,
    kFailed,   // not written (no room, no right to write): what stood at the path is as it was
    kNotAFile, // a link, a folder, a device or a pipe stands at the path: it is left as it is
};

// Commits a save file whose content has been written: its buffered bytes are flushed and checked
// first, since Qt 6.4's commit() puts an empty file in place and reports success when a small buffered
// write cannot be flushed (a full disk). On any failure the writing is cancelled and the file that
// stood at the path is left as it was.
bool commit_save_file(QSaveFile& file);

// The unfinished copy of the file at path: hidden, in the same folder, marked as this program's.
QString unfinished_copy_path(const QString& path);
// Whether a file name is that of an unfinished copy (or of the save file's own temporary file of one).
bool is_unfinished_copy_name(const QString& file_name);

// Whether nothing stands at path, or a regular file, looked at without following a link.
bool is_replaceable_place(const QString& path);

// Puts the whole copy in the place of path when is_replaceable_place(path) holds right before; the
// copy is removed when it is not put in place.
SaveOutcome put_in_place(const QString& copy, const QString& path);

// Writes the file at path through `fill` into its unfinished copy, then puts the copy in place. The
// copy starts with the permissions of the file it replaces; `fill` may set others. False from `fill`
// leaves everything as it stood.
SaveOutcome save_file_through(const QString& path, QIODevice::OpenMode mode,
                              const std::function<bool(QSaveFile& file)>& fill);
SaveOutcome save_file_outcome(const QString& path, const QByteArray& bytes,
                              QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Replaces the file at path with bytes; false, and the old file untouched, when it cannot be written.
bool save_file_bytes(const QString& path, const QByteArray& bytes,
                     QIODevice::OpenMode mode = QIODevice::WriteOnly);
