/*
 * Carries text, numbers and pictures between the forms that the program, Qt and OpenCV use, and
 * draws captions and logos on sheets. Sheet text travels as a carrier: a string in which each
 * character stands for one UTF-8 byte. The drawing functions turn the carrier back into readable
 * text as they paint. Logos are loaded by OpenCV, converted to a QImage, fitted and painted.
 */
#include "model/conversions.h"

#include "model/global_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>

// Each UTF-8 byte becomes one character, so "é" (bytes C3 A9) turns into the two characters "Ã©".
// The carrier thus survives toLatin1() unchanged, and from_utf8_qstring() reverses it.
QString to_utf8_qstring(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // The text ends at its first zero character, as it would for a reader of C strings such as
    // translated_sheet_text().
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(bytes);
}

QString from_utf8_qstring(const QString& carrier) {
    return QString::fromUtf8(carrier.toLatin1());
}

// The carrier's bytes are the key of the lookup. Without a translation, Qt gives the key back read
// as UTF-8, so a typed caption comes out as it was typed.
QString translated_sheet_text(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return QCoreApplication::translate("QObject", bytes.constData());
}

float round_to_decimals(float x, unsigned n) {
    // 10^9 is the largest power of ten of a 32-bit integer; more decimals than that would overflow.
    n = std::min(n, 9u);
    int32_t p = 1;
    for (unsigned i = 0; i < n; ++i)
        p *= 10;
    // Halves go up, not away from zero: with one decimal 1.25 gives floor(12.5 + 0.5) / 10 = 1.3,
    // and -1.25 gives floor(-12.5 + 0.5) / 10 = -1.2.
    return static_cast<float>(std::floor(static_cast<double>(x) * p + 0.5) / p);
}

namespace {

// Adds half a unit of the last decimal to the magnitude and cuts after that decimal, so that halves
// go away from zero for either sign; "-" only in front of a number that is not all zeros.
QString number_to_text(double v, int decimals) {
    // Fits two or three decimals only, the two values that the callers pass.
    const double half = decimals == 3 ? 0.0005 : 0.005;
    const bool negative = v < 0;
    const QString fixed = QString::number(std::fabs(v) + half, 'f', 6);
    const int point = fixed.indexOf(QLatin1Char('.'));
    if (point < 0)
        return fixed; // inf or nan
    // With two decimals, -1.125 becomes 1.130000 and is cut to "1.13", then gets its sign back;
    // -0.004 becomes 0.009000, is cut to "0.00" and stays without one.
    const QString cut = fixed.left(point + 1 + decimals);
    bool zero = true;
    for (const QChar c : cut) {
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    }
    return negative && !zero ? QLatin1Char('-') + cut : cut;
}

} // namespace

QString number_to_text_3_decimals(double v) {
    return number_to_text(v, 3);
}

QString number_to_text_2_decimals(double v) {
    return number_to_text(v, 2);
}

void replace_all(QString& text, const QString& before, const QString& after) {
    // An empty pattern is found in every text, so there would be nothing sensible to replace.
    if (before.isEmpty())
        return;
    // Only a shorter replacement makes every pass shrink the text; otherwise a second pass could
    // find the pattern again for ever.
    const bool repeat = after.size() < before.size();
    // Replacing "aa" by "a" takes "aaaa" to "aa", then to "a", where the pattern is gone and the
    // loop returns.
    do {
        if (!text.contains(before))
            return;
        text.replace(before, after);
    } while (repeat);
}

// Fills an image that the caller has already made in the right size. Every refusal comes before
// the first pixel is written, so a false result leaves the target as it was.
bool mat_to_qimage(const cv::Mat& source, QImage* target) {
    if (target == nullptr || source.depth() != CV_8U || source.dims > 2)
        return false;
    if (target->width() != source.cols || target->height() != source.rows)
        return false;
    // Has to come before the depth test: the matching target is then a null image, whose depth is
    // 0.
    if (source.empty())
        return true;
    // Palette images would take the colours as palette indices.
    if (target->depth() < 16)
        return false;
    const int channels = source.channels();
    for (int y = 0; y < source.rows; ++y) {
        const uchar* row = source.ptr<uchar>(y);
        for (int x = 0; x < source.cols; ++x) {
            const uchar* p = row + x * channels;
            // Opaque black remains for a channel count that is not handled below, such as two.
            // OpenCV keeps colours as blue, green, red, hence the indices 2, 1, 0.
            QRgb rgb = qRgba(0, 0, 0, 255);
            if (channels == 1)
                rgb = qRgba(p[0], p[0], p[0], 255);
            else if (channels == 3)
                rgb = qRgba(p[2], p[1], p[0], 255);
            else if (channels == 4)
                rgb = qRgba(p[2], p[1], p[0], p[3]);
            target->setPixel(x, y, rgb);
        }
    }
    return true;
}

// A null image stands for a source that could not be converted, and also for an empty one.
QImage mat_to_qimage(const cv::Mat& source) {
    QImage image(source.cols, source.rows, QImage::Format_ARGB32);
    if (!mat_to_qimage(source, &image))
        return QImage();
    return image;
}

cv::Mat qimage_to_mat(const QImage& source) {
    // Converting first makes every source format (RGB32, RGB888, grey, indexed) read as BGRA words.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    cv::Mat mat(image.height(), image.width(), CV_8UC4);
    for (int y = 0; y < image.height(); ++y) {
        // Both sides are addressed row by row, because either may pad its rows.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = mat.ptr<uchar>(y);
        for (int x = 0; x < image.width(); ++x) {
            out[4 * x + 0] = static_cast<uchar>(qBlue(line[x]));
            out[4 * x + 1] = static_cast<uchar>(qGreen(line[x]));
            out[4 * x + 2] = static_cast<uchar>(qRed(line[x]));
            out[4 * x + 3] = static_cast<uchar>(qAlpha(line[x]));
        }
    }
    return mat;
}

namespace {

constexpr int kCentredWrapped = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

void set_text_font_and_pen(QPainter* painter, int point_size, const QColor& colour, bool bold) {
    // Qt replaces a size of zero or less by its default, so a very small caption would suddenly be
    // drawn large; 1 keeps it small.
    QFont font(QStringLiteral("Arial"), point_size > 0 ? point_size : 1, bold ? QFont::Bold : QFont::Normal,
               false);
    painter->setFont(font);
    painter->setPen(QPen(colour));
}

} // namespace

void draw_text_in_rect(QPainter* painter, const QString& text, double left, double top, double right,
                       double bottom, int size, const QColor& colour, bool bold) {
    if (painter == nullptr)
        return;
    // Four points smaller than draw_text_in_rect_int() for the same size: 12 gives 8 plus the
    // offset here, and 12 plus the offset there. The font and pen stay set on the painter
    // afterwards.
    set_text_font_and_pen(painter, size + font_size_offset - 4, colour, bold);
    painter->drawText(QRectF(left, top, right - left, bottom - top), kCentredWrapped,
                      translated_sheet_text(text));
}

void draw_text_in_rect_int(QPainter* painter, const QString& text, int left, int top, int right, int bottom,
                           int size, const QColor& colour, bool bold) {
    if (painter == nullptr)
        return;
    set_text_font_and_pen(painter, size + font_size_offset, colour, bold);
    painter->drawText(QRect(left, top, right - left, bottom - top), kCentredWrapped,
                      translated_sheet_text(text));
}

namespace {

// Logo names come from server records: only a plain file name directly inside the logo store.
bool is_logo_store_path(const QString& path) {
    if (!path.startsWith(kLogoFolder))
        return false;
    const QString name = path.mid(kLogoFolder.size());
    if (name.trimmed().isEmpty())
        return false;
    // Refuses ".." anywhere, so "a..b.png" fails too. A zero character would end the path early in
    // C file calls, so the file opened would not be the one named.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

} // namespace

// Returns false, with the sheet unchanged, when the logo cannot be used; a caller may ignore that
// and go on with a sheet without a logo.
bool paint_logo_into_sheet(const QString& path, QImage* sheet) {
    if (sheet == nullptr || sheet->isNull() || !is_logo_store_path(path))
        return false;
    const cv::Mat loaded = cv::imread(QFile::encodeName(path).toStdString(), cv::IMREAD_COLOR);
    if (loaded.empty())
        return false;
    const QImage logo = mat_to_qimage(loaded);
    if (logo.isNull())
        return false;

    const int w = logo.width();
    const int h = logo.height();
    // The logo is fitted to a height of 50, or to a width of 300 if it would be wider: 200 x 100
    // becomes 100 x 50, while 1000 x 100 would be 500 wide and becomes 300 x 30.
    int fitted_w = 50 * w / h;
    int fitted_h = 50;
    if (fitted_w > 300) {
        fitted_w = 300;
        fitted_h = 300 * h / w;
    }
    // Whole-number division can reach 0 for very narrow or very flat logos: 2 x 200 gives a width
    // of 100 / 200 = 0.
    if (fitted_w < 1 || fitted_h < 1)
        return false;
    const QImage scaled =
        (fitted_w == w && fitted_h == h)
            ? logo
            : logo.scaled(fitted_w, fitted_h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Centred on x = 155 but never left of 25: a width of 100 starts at 105, and widths from 260
    // up start at 25 and grow to the right.
    const int x0 = std::max(25, 155 - fitted_w / 2);
    const int y0 = 20;

    QPainter painter(sheet);
    if (!painter.isActive())
        return false;
    // The logo replaces the pixels under it instead of being blended with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x0, y0, scaled);
    return true;
}
