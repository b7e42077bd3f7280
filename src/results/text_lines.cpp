#include "results/text_lines.h"

#include <QFile>
#include <QTextStream>

bool read_text_lines(const QString& path, QStringList& lines) {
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
