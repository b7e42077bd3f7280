#pragma once
// Reading a result or box file as lines of UTF-8 text, whatever the platform's line ends.

#include <QString>
#include <QStringList>

// The lines of the file without their line ends. False when the file cannot be opened.
bool read_text_lines(const QString& path, QStringList& lines);
