#pragma once
// The small text painters of the answer sheets: option letters in boxes, the statement and the
// centred texts of the page header.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// "A" to "M" for option index 0 to 12; empty for any other index.
QString option_letter(int option);

// Sets font and draws the option's letter with its baseline starting at (x, y). Sets no pen and
// uses no translator; an index outside 0..12 draws nothing but still sets the font.
void draw_option_letter(QPainter& painter, const QFont& font, int x, int y, int option);
// The PDF twin: the letter centred (with word wrap) in rect.
void draw_option_letter_pdf(QPainter& painter, const QFont& font, const QRectF& rect, int option);

// A sheet text left- and top-aligned, word-wrapped and cut off at the edges of the rectangle of
// corner (x, y), width and height; "Arial" at base_size + font_size_offset (+1 on a big-letters
// sheet), in colour. The painter keeps the pen it held before.
void draw_statement_text(QPainter& painter, const QString& text, int x, int y, int width, int height,
                         int base_size, const QColor& colour);

// A sheet text centred and word-wrapped in the rectangle from (x1, y1) to (x2, y2): "Arial" at
// base_size + font_size_offset, bold or normal, with a pen of colour, which stays set.
void draw_header_text(QPainter& painter, const QString& text, int x1, int y1, int x2, int y2, int base_size,
                      const QColor& colour, bool bold);
void draw_header_text_pdf(QPainter& painter, const QString& text, double x1, double y1, double x2, double y2,
                          int base_size, const QColor& colour, bool bold);
