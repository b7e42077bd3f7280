#pragma once
// Reading a result or box file as lines of UTF-8 text, whatever the platform's line ends.

#include "model/regular_file.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The most bytes of a result or box file read: a result file of tens of thousands of sheets of a long
// test fits. A larger file, above all one without a line end, would hold its reader for minutes.
constexpr qint64 kLargestTextFileBytes = qint64(32) << 20;
// Whether a result or box file may be opened: a regular file (after following a link) of at most
// kLargestTextFileBytes. A pipe or a device would hold its reader for ever. Looks at the path only:
// readers open with open_text_file, which checks the file it opened.
FileFit text_file_fit(const QString& path);
// Opens a result or box file as text when the file opened fits (see open_regular_file).
FileFit open_text_file(const QString& path, QFile& file);

// The lines of the file without their line ends. False when the file cannot be opened, or is not one
// to open (open_text_file).
bool read_text_lines(const QString& path, QStringList& lines);
