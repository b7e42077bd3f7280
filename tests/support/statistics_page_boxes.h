#pragma once
// Where the items of a statistics page paint, recorded rather than read from pixels: each item's box
// (a text's line, or a chart's caption, chart and legend together) and the rows of a chart's list
// legend. For the tests of the areas that link the statistics.

#include "recording_paint_device.h"
#include "stats/draw_record.h"
#include "stats/statistics_painter.h"

#include <QPainter>
#include <QRectF>
#include <QVector>

namespace scorvo_test {

// The resolution of a page image: 3780 dots per metre.
constexpr int kStatisticsPageDpi = 96;

inline QRectF painted_rect(const RecordedItem& item) {
    return item.kind == RecordedItem::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
}

// What one item of a page paints, alone, on a page of that size.
inline QVector<RecordedItem> painted_items(const draw_record& item, int width, int height) {
    RecordingPaintDevice device(width, height, kStatisticsPageDpi);
    QPainter painter(&device);
    paint_statistics_items(painter, {item});
    painter.end();
    return device.items();
}

inline QRectF painted_box(const draw_record& item, int width, int height) {
    QRectF box;
    for (const RecordedItem& recorded : painted_items(item, width, height))
        box = box.united(painted_rect(recorded));
    return box;
}

// The swatches and labels of a chart's list legend: what it paints right of its legend's origin.
inline QVector<QRectF> legend_rows(const draw_record& chart, int width, int height) {
    QVector<QRectF> rows;
    const double legend_x = chart.x + chart.width + 20;
    for (const RecordedItem& recorded : painted_items(chart, width, height)) {
        const QRectF rect = painted_rect(recorded);
        if (rect.left() >= legend_x)
            rows << rect;
    }
    return rows;
}

// A legend row of one chart inside another item's box, or off the page: its description, or empty.
inline QString stray_legend_row(const StatisticsPage& page, int width, int height) {
    const QRectF sheet(0, 0, width, height);
    QVector<QRectF> boxes;
    for (const draw_record& item : page)
        boxes << painted_box(item, width, height);
    for (int c = 0; c < int(page.size()); ++c) {
        const draw_record& chart = page[size_t(c)];
        if (!chart.is_chart)
            continue;
        const QString where = QStringLiteral("%1 at %2,%3").arg(chart.title).arg(chart.x).arg(chart.y);
        for (const QRectF& row : legend_rows(chart, width, height)) {
            if (!sheet.contains(row))
                return where + QStringLiteral(" has a legend row off the page");
            for (int o = 0; o < boxes.size(); ++o) {
                if (o != c && row.intersects(boxes[o]))
                    return where + QStringLiteral(" has a legend row inside ") + page[size_t(o)].title;
            }
        }
    }
    return QString();
}

} // namespace scorvo_test
