/*
 * Lays out rows of equal boxes and records each one by its corners, so that a later pass can
 * repaint the same places from the lists alone. The painter and the mask functions step from box
 * to box alike, so equal arguments give equal entries on both, save that the answer row is shifted
 * right. The push functions add to the caller's row; the fill functions only read the lists.
 */
#include "model/sheet_box_rows.h"

#include <QPainter>
#include <opencv2/imgproc.hpp>

namespace {

const QColor kBlack(0, 0, 0, 255);
const QColor kWhite(255, 255, 255, 255);
// The answer row keeps this many units at its left for the question number.
constexpr int kNumberWidth = 25;

// OpenCV fills up to and including both corners: a box from x1 = 10 to x2 = 30 covers 21 pixels
// across, not 20.
void fill_mask_box(cv::Mat& mask, const box_rect& box, int value) {
    cv::rectangle(mask, cv::Point(box.x1, box.y1), cv::Point(box.x2, box.y2), cv::Scalar(value), cv::FILLED,
                  cv::LINE_8, 0);
}

void push_mask_boxes(cv::Mat& mask, unsigned n, int w, int h, int gap, int x, int y, box_row& row) {
    for (unsigned i = 0; i < n; ++i) {
        // With x = 10, w = 20 and gap = 5 the boxes start at 10, 35 and 60.
        const int x1 = x + int(i) * (w + gap);
        const box_rect box{x1, y, x1 + w, y + h};
        fill_mask_box(mask, box, 0);
        row.push_back(box);
    }
}

} // namespace

void push_box_row(QPainter& painter, unsigned n, int w, int h, int gap, int x, int y, box_row& row) {
    // Only the brush is set here; the outline is drawn with whatever pen the caller left on the
    // painter.
    painter.setBrush(QBrush(kBlack, Qt::SolidPattern));
    for (unsigned i = 0; i < n; ++i) {
        const int x1 = x + int(i) * (w + gap);
        painter.drawRect(QRect(x1, y, w, h));
        // The far corner is kept as x1 + w, one more than QRect::right() would give, so that x2 -
        // x1 is the width again in fill_boxes.
        row.push_back(box_rect{x1, y, x1 + w, y + h});
    }
    painter.setBrush(QBrush(kWhite, Qt::SolidPattern));
}

void push_box_row_f(QPainter& painter, unsigned n, double w, double h, double gap, double x, double y,
                    box_rowf& row) {
    painter.setBrush(QBrush(kBlack, Qt::SolidPattern));
    for (unsigned i = 0; i < n; ++i) {
        const double x1 = x + i * (w + gap);
        painter.drawRect(QRectF(x1, y, w, h));
        row.push_back(box_rectf{x1, y, x1 + w, y + h});
    }
    painter.setBrush(QBrush(kWhite, Qt::SolidPattern));
}

void push_mask_box_row(cv::Mat& mask, unsigned n, int w, int h, int gap, int x, int y, box_row& row) {
    push_mask_boxes(mask, n, w, h, gap, x, y, row);
}

void push_mask_answer_row(cv::Mat& mask, unsigned n, int w, int h, int gap, int x, int y, box_row& row) {
    // Emptied first, so the row ends with exactly n boxes however often it is reused.
    row.clear();
    push_mask_boxes(mask, n, w, h, gap, x + kNumberWidth, y, row);
}

void fill_boxes(const box_rows& rows, QPainter& painter, int grey) {
    const QColor colour(grey, grey, grey, 255);
    // The pen takes the grey too, or the outlines would keep the colour of an earlier drawing.
    painter.setPen(QPen(colour));
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    for (const box_row& row : rows)
        for (const box_rect& box : row)
            painter.drawRect(QRect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1));
}

void fill_boxes_f(const box_rowsf& rows, QPainter& painter, int grey) {
    const QColor colour(grey, grey, grey, 255);
    painter.setPen(QPen(colour));
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    for (const box_rowf& row : rows)
        for (const box_rectf& box : row)
            painter.drawRect(QRectF(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1));
}

void draw_mask_boxes(const box_rows& rows, cv::Mat& mask, int value) {
    for (const box_row& row : rows)
        for (const box_rect& box : row)
            fill_mask_box(mask, box, value);
}
