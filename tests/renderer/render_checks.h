#pragma once
// Small checks on rendered sheets shared by the renderer tests.

#include "model/sheet_geometry.h"

#include <QImage>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <QTest>
#include <opencv2/core.hpp>

// Number of mask pixels of value 0 in the inclusive area (x1, y1)-(x2, y2).
inline int mask_zeros(const cv::Mat& mask, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = std::max(0, y1); y <= std::min(mask.rows - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(mask.cols - 1, x2); ++x)
            count += mask.at<uchar>(y, x) == 0 ? 1 : 0;
    return count;
}

// True when the whole inclusive box is 0 on the mask and the one-pixel ring around it is not.
inline bool mask_has_exact_box(const cv::Mat& mask, const box_rect& box) {
    const int inside = (box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1);
    if (mask_zeros(mask, box.x1, box.y1, box.x2, box.y2) != inside)
        return false;
    return mask_zeros(mask, box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1) == inside;
}

inline bool is_black(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(0, 0, 0);
}

inline bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

inline bool near(const box_rectf& box, double x1, double y1, double x2, double y2, double tolerance = 1e-3) {
    return near(box.x1, x1, tolerance) && near(box.y1, y1, tolerance) && near(box.x2, x2, tolerance) &&
           near(box.y2, y2, tolerance);
}

inline QString describe(const box_rect& box) {
    return QStringLiteral("(%1,%2,%3,%4)").arg(box.x1).arg(box.y1).arg(box.x2).arg(box.y2);
}

inline QString describe(const box_rectf& box) {
    return QStringLiteral("(%1,%2,%3,%4)").arg(box.x1).arg(box.y1).arg(box.x2).arg(box.y2);
}

namespace QTest {
template <> inline char* toString(const box_rect& box) {
    return qstrdup(describe(box).toUtf8().constData());
}
} // namespace QTest

Q_DECLARE_METATYPE(box_rect)
