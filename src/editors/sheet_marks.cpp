/*
 * Blackens boxes on a painter, with one set of bounds checks for the integer and the
 * floating-point geometry. The public overloads hand over to templates, which look up the box and
 * pass it to the fill_mark overload for its type. The mark functions set no colours, so
 * set_mark_pen has to come first.
 */
#include "editors/sheet_marks.h"

#include <QPainter>

namespace {

// The row of a digit block that holds digit: 1..9 in rows 0..8, 0 in row 9.
int digit_row(int digit) {
    return digit == 0 ? 9 : digit - 1;
}

template <typename Rows> bool mark_box(QPainter& painter, const Rows& rows, int row, int column) {
    // The row is tested before rows[row] is read, and the column against that row's own length, so
    // rows may differ in length.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return false;
    fill_mark(painter, rows[row][column]);
    return true;
}

template <typename Rows> bool mark_digit_in(QPainter& painter, const Rows& block, int column, int digit) {
    // Without this test 10 would become row 9, which belongs to the digit 0.
    if (digit < 0 || digit > 9)
        return false;
    return mark_box(painter, block, digit_row(digit), column);
}

} // namespace

void set_mark_pen(QPainter& painter) {
    painter.setPen(QPen(QColor(0, 0, 0, 255)));
    painter.setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
}

void fill_mark(QPainter& painter, const box_rect& box) {
    // The one-pixel outline reaches one pixel past the width, so no + 1 is needed: x1 = 10 and x2
    // = 14 blacken columns 10 to 14.
    painter.drawRect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
}

void fill_mark(QPainter& painter, const box_rectf& box) {
    painter.drawRect(QRectF(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1));
}

bool mark_digit(QPainter& painter, const box_rows& block, int column, int digit) {
    return mark_digit_in(painter, block, column, digit);
}

bool mark_digit(QPainter& painter, const box_rowsf& block, int column, int digit) {
    return mark_digit_in(painter, block, column, digit);
}

bool mark_option(QPainter& painter, const box_rows& rows, int row, int option) {
    return mark_box(painter, rows, row, option);
}

bool mark_option(QPainter& painter, const box_rowsf& rows, int row, int option) {
    return mark_box(painter, rows, row, option);
}
