#pragma once
// A paint device that draws nothing and logs what is painted on it (rectangles, ellipses, lines,
// paths, polygons, images and texts) in device units, so that a test can check what a painter puts
// on a page without parsing a PDF file or an image. Its default size is an A4 page at 120 dpi.

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

namespace scorvo_test {

struct RecordedItem {
    enum Kind { Rect, Ellipse, Line, Path, Polygon, Image, Text };
    Kind kind = Rect;
    // Rect, Ellipse, Image: the target rectangle. Path, Polygon: the bounding rectangle.
    // Text: the bounding box of the drawn line from its baseline (x, y - ascent, width, ascent + descent).
    QRectF rect;
    QLineF line;       // Line only
    QPainterPath path; // Path only: the path as drawn (pies and rounded rectangles arrive as paths)
    QPolygonF polygon; // Polygon only: its points as drawn
    QPointF baseline;  // Text only: where the text's baseline starts
    QString text;      // Text only
    QSizeF image_size; // Image only: the size of the source image
    // Polygon only: how it is filled.
    Qt::FillRule fill_rule = Qt::OddEvenFill;
    QFont font;
    QPen pen;
    QBrush brush;
};

class RecordingPaintEngine;

class RecordingPaintDevice : public QPaintDevice {
public:
    explicit RecordingPaintDevice(int width = 992, int height = 1403, int dpi = 120);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    const QVector<RecordedItem>& items() const { return items_; }
    QVector<RecordedItem> items_of(RecordedItem::Kind kind) const;
    // The rectangles drawn, in order.
    QVector<QRectF> rects() const;
    // Every text item whose text equals text.
    QVector<RecordedItem> texts(const QString& text) const;
    // All drawn text, in drawing order, joined by one blank.
    QString all_text() const;
    void clear() { items_.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingPaintEngine;
    int width_;
    int height_;
    int dpi_;
    QVector<RecordedItem> items_;
    std::unique_ptr<RecordingPaintEngine> engine_;
};

} // namespace scorvo_test
