#pragma once
// Writing statistics to disk: CSV lines as a text file and page images, each through a save file so
// that a failed write leaves no partial file; and the file names of the image exports.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QImage;

enum class CsvWrite {
    Written,
    CannotOpen,  // the file cannot be created or opened for writing
    CannotWrite, // it was opened, but the lines could not all be written
};

// The lines, each ended by the platform's line end, as UTF-8 without a byte-order mark.
CsvWrite write_csv_file(const QString& path, const QStringList& lines);

// Writes the image in format ("PNG", "JPEG") at the format's default quality. False when it could
// not be written; a file of that name then stays as it was.
bool save_page_image(const QImage& image, const QString& path, const QByteArray& format);

struct PageImageTarget {
    QString path;
    QByteArray format;
};
// Where the one-page export writes a chosen name: as it is when its suffix is png, jpg or jpeg (any
// case) in that format, else with ".png" appended, as PNG.
PageImageTarget page_image_target(const QString& chosen);
// The name the all-pages export numbers: the chosen name less a png, jpg or jpeg suffix.
QString all_pages_base(const QString& chosen);
// Page index (from 0) of count pages: base, "_", index + 1, "_", count, ".png".
QString all_pages_file(const QString& base, int index, int count);
