#pragma once
// What a test can tell of a PDF file without rendering it: the size of each of its pages.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace scorvo_test {

// The sizes in points of the pages of a PDF file, in the order the file lists them.
inline QList<QSizeF> pdf_page_sizes(const QByteArray& pdf) {
    QList<QSizeF> sizes;
    const QRegularExpression media_box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto match = media_box.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const QRegularExpressionMatch box = match.next();
        sizes << QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    }
    return sizes;
}

} // namespace scorvo_test
