/*
 * Logs painter calls as a list of items instead of drawing them. A QPainter opened on the device
 * gets its engine, which remembers the pen, brush, font and transform last reported to it; each
 * draw call maps its geometry to device units and appends items carrying that state to the
 * device's list. The query methods filter this list in drawing order and hand out copies. Items
 * pile up from one painter to the next until the list is cleared.
 */
#include "recording_paint_device.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace scorvo_test {

// Claiming all features keeps QPainter from emulating what an engine lacks, so shapes arrive whole
// and in logical coordinates. That is why each draw method applies the transform itself.
class RecordingPaintEngine : public QPaintEngine {
public:
    explicit RecordingPaintEngine(RecordingPaintDevice* device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged dirty are read; the others keep their value from an earlier call.
    // Clipping and opacity are not recorded.
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyFont)
            font_ = state.font();
        if (flags & DirtyTransform)
            transform_ = state.transform();
    }

    // mapRect gives an upright bounding box, so a 10 x 20 rectangle turned by 90 degrees is logged
    // as 20 x 10. Integer rectangles get here too, through the base class.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            add(RecordedItem::Rect, transform_.mapRect(rects[i]));
    }
    void drawEllipse(const QRectF& rect) override { add(RecordedItem::Ellipse, transform_.mapRect(rect)); }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedItem& item = add(RecordedItem::Line, QRectF());
            item.line = transform_.map(lines[i]);
            // A line from (30, 5) to (10, 5) would give a width of -20; normalized makes it x =
            // 10, width 20. The line itself keeps its direction.
            item.rect = QRectF(item.line.p1(), item.line.p2()).normalized();
        }
    }
    void drawPath(const QPainterPath& path) override {
        const QPainterPath mapped = transform_.map(path);
        add(RecordedItem::Path, mapped.boundingRect()).path = mapped;
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        const QPolygonF mapped = transform_.map(polygon);
        RecordedItem& item = add(RecordedItem::Polygon, mapped.boundingRect());
        item.polygon = mapped;
        // Every mode but WindingMode is logged as odd-even, so an open polyline cannot be told
        // from a closed polygon afterwards.
        item.fill_rule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF&) override {
        // The size is that of the whole pixmap, even when only a part of it is drawn; the source
        // rectangle is ignored.
        add(RecordedItem::Image, transform_.mapRect(target)).image_size = pixmap.size();
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF&,
                   Qt::ImageConversionFlags) override {
        add(RecordedItem::Image, transform_.mapRect(target)).image_size = image.size();
    }
    void drawTextItem(const QPointF& point, const QTextItem& text_item) override {
        // Only the baseline goes through the transform. With a baseline at (100, 200), ascent 12,
        // descent 3 and width 40, the box starts at (100, 188) and measures 40 x 15.
        const QPointF baseline = transform_.map(point);
        RecordedItem& item =
            add(RecordedItem::Text, QRectF(baseline.x(), baseline.y() - text_item.ascent(), text_item.width(),
                                           text_item.ascent() + text_item.descent()));
        item.baseline = baseline;
        item.text = text_item.text();
        item.font = text_item.font();
    }

private:
    // The reference points into the device's vector and holds only until the next item is added,
    // so callers finish one item before adding another.
    RecordedItem& add(RecordedItem::Kind kind, const QRectF& rect) {
        RecordedItem item;
        item.kind = kind;
        item.rect = rect;
        item.font = font_;
        item.pen = pen_;
        item.brush = brush_;
        device_->items_.push_back(item);
        return device_->items_.back();
    }

    RecordingPaintDevice* device_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
};

RecordingPaintDevice::RecordingPaintDevice(int width, int height, int dpi)
    : width_(width), height_(height), dpi_(dpi), engine_(std::make_unique<RecordingPaintEngine>(this)) {}

// Defined here because the header only declares the engine class, and unique_ptr needs the full
// type to delete it.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return engine_.get();
}

QVector<RecordedItem> RecordingPaintDevice::items_of(RecordedItem::Kind kind) const {
    QVector<RecordedItem> found;
    for (const RecordedItem& item : items_)
        if (item.kind == kind)
            found << item;
    return found;
}

QVector<QRectF> RecordingPaintDevice::rects() const {
    QVector<QRectF> found;
    for (const RecordedItem& item : items_)
        if (item.kind == RecordedItem::Rect)
            found << item.rect;
    return found;
}

QVector<RecordedItem> RecordingPaintDevice::texts(const QString& text) const {
    QVector<RecordedItem> found;
    for (const RecordedItem& item : items_)
        if (item.kind == RecordedItem::Text && item.text == text)
            found << item;
    return found;
}

QString RecordingPaintDevice::all_text() const {
    QStringList parts;
    for (const RecordedItem& item : items_)
        if (item.kind == RecordedItem::Text)
            parts << item.text;
    return parts.join(QLatin1Char(' '));
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // The default page gives 992 * 25.4 / 120 = 209.97, rounded to 210 mm, and 297 mm for the
        // height.
        return qRound(width_ * 25.4 / dpi_);
    case PdmHeightMM:
        return qRound(height_ * 25.4 / dpi_);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this metric by the same scale, so the bare scale means a ratio of exactly 1.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace scorvo_test
