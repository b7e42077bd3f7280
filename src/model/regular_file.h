#pragma once
// The one test of a file before the program opens it to read: a regular file, once links are followed,
// of at most the size such a file can have. A pipe or a device would hold the reading for ever, and a
// file far beyond its kind's size would hold it for minutes.

#include <QString>

enum class FileFit {
    kFits,
    kMissing,  // nothing there, or a link to nowhere
    kNotAFile, // a folder, a pipe, a device or a socket, or a link to one
    kTooLarge, // more bytes than largest_bytes
};

// Looks at the path's entry only; nothing is opened.
FileFit file_fit(const QString& path, qint64 largest_bytes);
