#include "results/text_lines.h"

#include <QFile>
#include <QTextStream>

FileFit text_file_fit(const QString& path) {
    return file_fit(path, kLargestTextFileBytes);
}

bool read_text_lines(const QString& path, QStringList& lines) {
    if (text_file_fit(path) != FileFit::kFits)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    lines.clear();
    while (!in.atEnd())
        lines << in.readLine();
    return true;
}
