#pragma once
// The one way the program reads a file a teacher or a scanner left: opened without waiting, the opened
// file checked (a regular file of at most the size such a file can have), then read from what was
// opened. A pipe or a device would hold the reading for ever, and a file far beyond its kind's size
// would hold it for minutes. Checking the path and then opening it again by name is not enough: the
// file checked may be swapped for a pipe before it is opened.

#include <QByteArray>
#include <QFile>
#include <QString>

enum class FileFit {
    kFits,
    kMissing,    // nothing there, or a link to nowhere
    kNotAFile,   // a folder, a pipe, a device or a socket, or a link to one
    kTooLarge,   // more bytes than largest_bytes
    kUnreadable, // there, but it cannot be opened or read (no right to read it)
};

// Looks at the path's entry only; nothing is opened. For listing what is there, never for reading.
FileFit file_fit(const QString& path, qint64 largest_bytes);

// Opens the path (links followed) read-only without waiting on a pipe or a device, and checks the file
// opened. On kFits `file` is open on it in `mode` (read-only, perhaps as text), at its start; otherwise
// `file` stays closed.
FileFit open_regular_file(const QString& path, qint64 largest_bytes, QFile& file,
                          QIODevice::OpenMode mode = QIODevice::ReadOnly);

struct FileBytes {
    FileFit fit = FileFit::kMissing;
    QByteArray bytes; // the whole file when fit is kFits, else empty
};
// The whole file, read from the descriptor that was checked. A file that grew past largest_bytes while
// read is kTooLarge.
FileBytes read_regular_file(const QString& path, qint64 largest_bytes);
