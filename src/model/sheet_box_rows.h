#pragma once
// Rows of equal boxes side by side, drawn on the sheet image, on a PDF page or on the mask, each
// box appended to a box list; and fills that paint every box of a list in one grey level.

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

class QPainter;

// n boxes filled black from x on, every w + gap; appended to row. Leaves a solid white brush.
void push_box_row(QPainter& painter, unsigned n, int w, int h, int gap, int x, int y, box_row& row);
// The same on a PDF page, in page units.
void push_box_row_f(QPainter& painter, unsigned n, double w, double h, double gap, double x, double y,
                    box_rowf& row);
// The same boxes filled with 0 on the mask (both corners included); appended to row.
void push_mask_box_row(cv::Mat& mask, unsigned n, int w, int h, int gap, int x, int y, box_row& row);
// The mask half of one answer row: empties row, then boxes from x + 25 on (the first 25 pixels
// hold the question number).
void push_mask_answer_row(cv::Mat& mask, unsigned n, int w, int h, int gap, int x, int y, box_row& row);

// Every box of rows painted in grey (0..255) with pen and brush of that grey, which stay set.
void fill_boxes(const box_rows& rows, QPainter& painter, int grey);
void fill_boxes_f(const box_rowsf& rows, QPainter& painter, int grey);
// Every box of rows filled on the mask with value, both corners included.
void draw_mask_boxes(const box_rows& rows, cv::Mat& mask, int value);
