#pragma once
// The identity digit grids (ID, code and group) in which the evaluated person blackens one box
// per digit, and the columns of digit labels beside them. Row i of a grid is the digit
// (i + 1) mod 10: digits 1 to 9, then 0; each row holds one box per digit position, leftmost first.

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

class QPainter;

// Image path: the grid on the sheet and on the mask; one box list per row appended to out_rows
// (nothing when rows is 0).
void draw_identity_grid(QPainter& painter, cv::Mat& mask, int first_row_y, int first_box_x, unsigned rows,
                        unsigned columns, int box_width, int box_height, int gap_across, int gap_down,
                        box_rows& out_rows);
// One row of outlined boxes, each with its digit (10 prints "0") small in the working grey.
void draw_digit_box_row(QPainter& painter, unsigned columns, int box_width, int box_height, int gap_across,
                        int first_box_x, int y, int digit);
// A column of the labels "1" to "9" and "0", the first baseline at y + 7, every 14 pixels.
void draw_digit_labels(QPainter& painter, int x, int y);

// PDF path, in page units.
void draw_identity_grid_pdf(QPainter& painter, double first_row_y, double first_box_x, unsigned rows,
                            unsigned columns, double box_width, double box_height, double gap_across,
                            double gap_down, box_rowsf& out_rows);
void draw_digit_box_row_pdf(QPainter& painter, unsigned columns, double box_width, double box_height,
                            double gap_across, double first_box_x, double y, int digit, box_rowf& out_row);
// One label beside each row of a drawn grid; rows without a box get no label.
void draw_digit_labels_pdf(QPainter& painter, double x, const box_rowsf& grid_rows);
