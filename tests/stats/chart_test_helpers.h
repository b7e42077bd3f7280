#pragma once
// Small helpers of the chart tests: painting a chart on the recording device or on a white
// image, and reading a recorded pie back as the angles of its arc.

#include "recording_paint_device.h"
#include "stats/stat_chart.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace chart_test {

// The font of every chart test, set on the painter as the statistics pages do.
inline QFont chart_font() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    return font;
}

// Paints draw and then drawLegend on the device with the test font, as the page painter does.
inline void paint(stat_chart& chart, scorvo_test::RecordingPaintDevice& device) {
    QPainter painter(&device);
    painter.setFont(chart_font());
    chart.draw(&painter);
    chart.drawLegend(&painter);
}

inline QImage paint_on_image(stat_chart& chart, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(chart_font());
    chart.draw(&painter);
    chart.drawLegend(&painter);
    return image;
}

// The angle in degrees, from 0 up to 360, at which point p lies on the chart's own ellipse.
inline double angle_on_chart(const stat_chart& chart, const QPointF& p) {
    const double cx = chart.x + chart.width / 2;
    const double cy = chart.y + chart.height / 2;
    double degrees =
        std::atan2(-(p.y() - cy) / (chart.height / 2), (p.x() - cx) / (chart.width / 2)) * 180 / M_PI;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

// A pie arrives as a path: the centre, a line to the arc's start, the arc, then closed.
struct PieArc {
    QPointF centre;
    QPointF start;
    QPointF end;
};

inline PieArc pie_arc(const QPainterPath& path) {
    PieArc arc;
    arc.centre = path.elementAt(0);
    arc.start = path.elementAt(1);
    // The last element closes the subpath back to the centre; the one before ends the arc.
    int last = path.elementCount() - 1;
    if (last > 1 && QPointF(path.elementAt(last)) == arc.centre)
        --last;
    arc.end = path.elementAt(last);
    return arc;
}

inline bool near(const QPointF& a, const QPointF& b, double tolerance = 1.0) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// True when the two colours differ by at most tolerance in every channel.
inline bool close_colour(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

} // namespace chart_test
