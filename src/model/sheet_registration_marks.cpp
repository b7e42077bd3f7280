#include "model/sheet_registration_marks.h"

#include <QPainter>
#include <opencv2/imgproc.hpp>

void draw_registration_marks(QPainter& painter, cv::Mat& mask, int width, int height) {
    painter.setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    // Each mark covers the 20 x 20 pixels from (x, y) to (x + 19, y + 19): drawn with the
    // one-pixel pen, a 19 x 19 rectangle covers its first and its last pixel.
    auto square = [](int x, int y) { return QRect(x, y, 19, 19); };
    painter.drawEllipse(square(0, 0));
    painter.drawEllipse(square(width - 21, 0));
    painter.drawEllipse(square(0, height - 21));
    painter.drawEllipse(square(width - 21, height - 21));
    const int centre = (width - 1) / 2;
    painter.drawRect(square(centre - 10, 0));

    // The mask holds only the outlines; what falls outside it is clipped.
    const cv::Scalar black(0);
    for (const cv::Point& point : {cv::Point(0, 0), cv::Point(width - 11, 0), cv::Point(0, height - 11),
                                   cv::Point(width - 11, height - 11)})
        cv::circle(mask, point, 10, black, 1, cv::LINE_8);
    cv::rectangle(mask, cv::Point(centre - 10, 0), cv::Point(centre + 10, 20), black, 1, cv::LINE_8);
}

void draw_registration_marks_pdf(QPainter& painter, double x_scale, double y_scale, double page_width,
                                 double page_height) {
    painter.setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    const double side_x = 20 * x_scale;
    const double side_y = 20 * y_scale;
    const double right = (page_width - 20) * x_scale;
    const double bottom = (page_height - 20) * y_scale;
    painter.drawEllipse(QRectF(0, 0, side_x, side_y));
    painter.drawEllipse(QRectF(right, 0, side_x, side_y));
    painter.drawEllipse(QRectF(0, bottom, side_x, side_y));
    painter.drawEllipse(QRectF(right, bottom, side_x, side_y));
    painter.drawRect(QRectF((page_width / 2 - 10) * x_scale, 0, side_x, side_y));
    painter.setBrush(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    painter.setPen(QPen(QColor(0, 0, 0, 255)));
}
