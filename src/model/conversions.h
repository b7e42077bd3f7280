#pragma once
// Conversions that the windows and the sheet painters share: UTF-8 carrier text, mark texts with
// two or three decimals, repeated replacement, pixels between OpenCV and Qt, boxed texts and the
// test's logo on a sheet image.

#include <QColor>
#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

class QPainter;

// UTF-8 carrier text: a QString whose characters are the bytes of a UTF-8 encoding, one per
// character. The UTF-8 bytes of text before its first zero byte, carried one per character.
QString to_utf8_qstring(const QString& text);
// Decodes UTF-8 carrier text back to ordinary text (characters above 255 count as "?").
QString from_utf8_qstring(const QString& carrier);
// What a sheet painter draws for text: its bytes (Latin-1 mapping) taken as UTF-8 source text and
// translated in the context "QObject"; the decoded text itself when there is no translation.
QString translated_sheet_text(const QString& text);

// floor(x * 10^n + 0.5) / 10^n; more than 9 decimals count as 9.
float round_to_decimals(float x, unsigned n);
// v with exactly three (two) decimals and "." as the point, halves rounded away from zero;
// a negative number keeps its sign unless it rounds to zero.
QString number_to_text_3_decimals(double v);
QString number_to_text_2_decimals(double v);

// Replaces before by after in text, searching again until before is gone. An empty before changes
// nothing; when after is not shorter than before a single pass is made, so the call always ends.
void replace_all(QString& text, const QString& before, const QString& after);

// Writes an 8-bit image of 1, 3 (BGR) or 4 (BGRA) channels into target, which must already have
// the source's size; other channel counts give opaque black. False (nothing written) when the sizes
// differ, target is null or a palette image, or the source is not 8-bit.
bool mat_to_qimage(const cv::Mat& source, QImage* target);
// The same into a new 32-bit image with alpha of the source's size (null for an unsupported source).
QImage mat_to_qimage(const cv::Mat& source);
// A new 8-bit four-channel matrix: channels blue, green, red and alpha of any source format.
cv::Mat qimage_to_mat(const QImage& source);

// Draws text centred and word-wrapped in a rectangle of a PDF page: "Arial" at
// size + font_size_offset - 4 points. Leaves the font and pen set on the painter.
void draw_text_in_rect(QPainter* painter, const QString& text, double left, double top, double right,
                       double bottom, int size, const QColor& colour, bool bold);
// The same on a sheet image, at size + font_size_offset points, in whole pixels.
void draw_text_in_rect_int(QPainter* painter, const QString& text, int left, int top, int right, int bottom,
                           int size, const QColor& colour, bool bold);

// The folder of the logo store, relative to the working directory.
inline const QString kLogoFolder = QStringLiteral("user/logos/");
// Paints the logo at path (kLogoFolder followed by a plain file name) into the sheet's top-left area,
// fitted to 300 x 50. Any other path, or a file that cannot be loaded, leaves the sheet unchanged
// and gives false.
bool paint_logo_into_sheet(const QString& path, QImage* sheet);
