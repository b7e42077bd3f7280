#pragma once
// The test code in machine-readable form: a series of small boxes, one per bit, filled black where
// the bit is 1. The topmost (or leftmost) mark is the least significant bit.

#include "model/sheet_geometry.h"

#include <QVector>
#include <cstdint>
#include <opencv2/core.hpp>

class QPainter;

// bits[k] is the bit worth 2^k of value, count entries (none when count <= 0); a value of
// 2^count - 1 or more gives count ones.
void int_to_bits(uint32_t value, int count, QVector<bool>& bits);

// A vertical series of marks on the image: mark k (from 0) at y = first_y + k (box_height + gap_down).
// Marks of 1 bits are filled black on the image; every mark is on the mask and gains one list in
// out_rows, which is appended to. A bit missing from bits counts as 0.
void draw_code_marks(QPainter& painter, cv::Mat& mask, int first_y, int first_x, unsigned marks,
                     unsigned boxes_per_mark, int box_width, int box_height, int gap_across, int gap_down,
                     const QVector<bool>& bits, box_rows& out_rows);
// The PDF twin: every mark gains one list, holding its boxes when its bit is 1 and nothing otherwise.
void draw_code_marks_pdf(QPainter& painter, int first_y, double first_x, unsigned marks,
                         unsigned boxes_per_mark, double box_width, double box_height, double gap_across,
                         double gap_down, const QVector<bool>& bits, box_rowsf& out_rows);
// A horizontal series on the image, one mark per bit; out_rows is emptied first and then holds one
// list of one box per mark.
void draw_page_marks(QPainter& painter, cv::Mat& mask, int y, int first_x, int box_width, int box_height,
                     int gap_across, const QVector<bool>& bits, box_rows& out_rows);
