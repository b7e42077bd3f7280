/*
 * Writes CSV text and page images to disk and works out the names and formats of exported images.
 * Both writers go through QSaveFile, which gathers the data in a temporary file and replaces the
 * target only on commit, in the order open, write, flush, check, commit. The name functions look
 * at the suffix alone and touch no file.
 */
#include "stats/statistics_files.h"

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

namespace {

// The image format of a file name's suffix; empty when it is none of png, jpg, jpeg.
QByteArray image_format_of(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return QByteArrayLiteral("PNG");
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QByteArrayLiteral("JPEG");
    return QByteArray();
}

} // namespace

CsvWrite write_csv_file(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return CsvWrite::CannotOpen;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out.setGenerateByteOrderMark(false);
    for (const QString& line : lines)
        out << line << '\n';
    // Text still held in the stream's buffer has not met a write error yet, so it is pushed into
    // the file before the stream status and the file error are judged.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return CsvWrite::CannotWrite;
    }
    return file.commit() ? CsvWrite::Written : CsvWrite::CannotWrite;
}

bool save_page_image(const QImage& image, const QString& path, const QByteArray& format) {
    QSaveFile file(path);
    if (image.isNull() || path.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    // The encoder can succeed while bytes are still buffered, hence the flush and the error check
    // before the commit.
    if (!image.save(&file, format.constData()) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PageImageTarget page_image_target(const QString& chosen) {
    const QByteArray format = image_format_of(chosen);
    if (format.isEmpty())
        return {chosen + QStringLiteral(".png"), QByteArrayLiteral("PNG")};
    return {chosen, format};
}

QString all_pages_base(const QString& chosen) {
    if (image_format_of(chosen).isEmpty())
        return chosen;
    // Takes off the suffix as typed and its dot: "scan.v2.JPG" has 11 characters, less 3 and 1
    // leaves "scan.v2", whose first page of 12 all_pages_file then names "scan.v2_1_12.png".
    return chosen.left(chosen.size() - QFileInfo(chosen).suffix().size() - 1);
}

QString all_pages_file(const QString& base, int index, int count) {
    return base + QLatin1Char('_') + QString::number(index + 1) + QLatin1Char('_') + QString::number(count) +
           QStringLiteral(".png");
}
