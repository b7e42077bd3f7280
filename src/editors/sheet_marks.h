#pragma once
// Marks that the editors draw over a test's blank sheet: a box blackened as a person would fill it,
// a digit chosen in a digit block, an option chosen in an answer row. A mark that the sheet's
// geometry does not hold is skipped, so a row read from the server can never draw off the sheet.

#include "model/sheet_geometry.h"

class QPainter;

// Sets the black pen (one device pixel) and solid black brush of a mark.
void set_mark_pen(QPainter& painter);

// Fills a box from (x1, y1) to (x2, y2), both corners included, with the painter's pen and brush.
void fill_mark(QPainter& painter, const box_rect& box);
void fill_mark(QPainter& painter, const box_rectf& box);

// In a digit block (rows for the digits 1..9, then 0; one box per position), fills the box of
// digit at position column. False, and nothing drawn, when the block holds no such box.
bool mark_digit(QPainter& painter, const box_rows& block, int column, int digit);
bool mark_digit(QPainter& painter, const box_rowsf& block, int column, int digit);

// Fills box option of answer row row. False, and nothing drawn, when there is no such box.
bool mark_option(QPainter& painter, const box_rows& rows, int row, int option);
bool mark_option(QPainter& painter, const box_rowsf& rows, int row, int option);
