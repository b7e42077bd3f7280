/*
 * Opens result and box files under one size limit and splits them into lines decoded as UTF-8.
 */
#include "results/text_lines.h"

#include <QFile>
#include <QTextStream>

FileFit text_file_fit(const QString& path) {
    return file_fit(path, kLargestTextFileBytes);
}

FileFit open_text_file(const QString& path, QFile& file) {
    return open_regular_file(path, kLargestTextFileBytes, file, QIODevice::ReadOnly | QIODevice::Text);
}

bool read_text_lines(const QString& path, QStringList& lines) {
    QFile file;
    if (open_text_file(path, file) != FileFit::kFits)
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // Cleared only once the file is open, so a failed call leaves the caller's lines as they were.
    lines.clear();
    while (!in.atEnd())
        lines << in.readLine();
    return true;
}
