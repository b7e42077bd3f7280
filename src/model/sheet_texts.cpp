/*
 * Paints short texts with a QPainter: a single option letter, a word-wrapped statement or a
 * centred header text. The painters set their own font and leave it set, so a caller that draws
 * more text must choose its font again. Statement and header texts go through sheet_text and take
 * a size shifted by font_size_offset, while option letters use the font handed in as it is.
 */
#include "model/sheet_texts.h"

#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"

#include <QPainter>

namespace {

constexpr int kCentredWrapped = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

QString option_letter(int option) {
    if (option < 0 || option > 12)
        return QString();
    // The sum is an int and is narrowed back to one UTF-16 unit; option 3 gives 'D'.
    return QString(QChar(char16_t(u'A' + option)));
}

void draw_option_letter(QPainter& painter, const QFont& font, int x, int y, int option) {
    painter.setFont(font);
    const QString letter = option_letter(option);
    if (!letter.isEmpty())
        painter.drawText(QPoint(x, y), letter);
}

void draw_option_letter_pdf(QPainter& painter, const QFont& font, const QRectF& rect, int option) {
    painter.setFont(font);
    const QString letter = option_letter(option);
    if (!letter.isEmpty())
        painter.drawText(rect, kCentredWrapped, letter);
}

void draw_statement_text(QPainter& painter, const QString& text, int x, int y, int width, int height,
                         int base_size, const QColor& colour) {
    const int extra = sheet_drawing_state().big_letters_mode ? 1 : 0;
    painter.setFont(sheet_font(base_size + font_size_offset + extra));
    // A copy of the pen, so that it can be put back after the drawing; the font is not put back.
    const QPen kept = painter.pen();
    painter.setPen(QPen(colour));
    // Text that does not fit is clipped at the rectangle's edges.
    painter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     sheet_text(text));
    painter.setPen(kept);
}

void draw_header_text(QPainter& painter, const QString& text, int x1, int y1, int x2, int y2, int base_size,
                      const QColor& colour, bool bold) {
    painter.setFont(sheet_font(base_size + font_size_offset, bold));
    painter.setPen(QPen(colour));
    // The width x2 - x1 leaves column x2 out: from 10 to 50 the rectangle covers pixels 10 to 49.
    painter.drawText(QRect(x1, y1, x2 - x1, y2 - y1), kCentredWrapped, sheet_text(text));
}

void draw_header_text_pdf(QPainter& painter, const QString& text, double x1, double y1, double x2, double y2,
                          int base_size, const QColor& colour, bool bold) {
    painter.setFont(sheet_font(base_size + font_size_offset, bold));
    painter.setPen(QPen(colour));
    painter.drawText(QRectF(x1, y1, x2 - x1, y2 - y1), kCentredWrapped, sheet_text(text));
}
