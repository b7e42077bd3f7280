#pragma once
// Writing the files that matter through QSaveFile, so that a file is either whole or not replaced.

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QSaveFile;

// Commits a save file whose content has been written: its buffered bytes are flushed and checked
// first, since Qt 6.4's commit() puts an empty file in place and reports success when a small buffered
// write cannot be flushed (a full disk). On any failure the writing is cancelled and the file that
// stood at the path is left as it was.
bool commit_save_file(QSaveFile& file);

// Replaces the file at path with bytes; false, and the old file untouched, when it cannot be written.
bool save_file_bytes(const QString& path, const QByteArray& bytes,
                     QIODevice::OpenMode mode = QIODevice::WriteOnly);
