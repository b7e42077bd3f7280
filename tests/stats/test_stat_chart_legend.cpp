/*
 * Checks where the two kinds of chart legend are painted and what they say: type 0 is a list
 * beside the chart, type 1 a boxed label on a leader line around a pie. legend_items draws the
 * chart, forgets what that recorded and returns the items of drawLegend alone. Both kinds go from
 * the last piece to the first, so the indexes in the tests run backwards through the pieces. The
 * chart of chart_of spans x 10 to 310 and y 60 to 360, which puts the middle of a pie at (160,
 * 210).
 */
#include "chart_test_helpers.h"
#include "test_registry.h"

#include <QFontMetrics>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// What drawLegend alone paints after draw.
// pen_after receives the painter's pen once the legend is painted.
QVector<RecordedItem> legend_items(stat_chart& chart, QPen* pen_after = nullptr) {
    RecordingPaintDevice device;
    QPainter painter(&device);
    // The font is set on the painter, since the legend takes its font from there and not from the
    // chart.
    painter.setFont(chart_test::chart_font());
    chart.draw(&painter);
    // Drops what draw recorded, so that index 0 is the first item of the legend.
    device.clear();
    chart.drawLegend(&painter);
    // The pen is read while the painter is still active on the device.
    if (pen_after != nullptr)
        *pen_after = painter.pen();
    return device.items();
}

stat_chart chart_of(int type, int legend_type) {
    stat_chart chart;
    chart.setType(type);
    chart.setLegendType(legend_type);
    chart.setPosition(10, 60, 300, 300);
    return chart;
}

// Sizes are measured on the same kind of device that records the legend, as another resolution
// would give other pixel values.
int font_height() {
    RecordingPaintDevice device;
    return QFontMetrics(chart_test::chart_font(), &device).height();
}

int text_width(const QString& text) {
    RecordingPaintDevice device;
    return QFontMetrics(chart_test::chart_font(), &device).horizontalAdvance(text);
}

} // namespace

class TestStatChartLegend : public QObject {
    Q_OBJECT
private slots:
    void list_legend_has_one_row_per_piece_top_down() {
        stat_chart chart = chart_of(0, 0);
        chart.addPiece(QStringLiteral("Approved"), Qt::green, 62.5f);
        chart.addPiece(QStringLiteral("Fail"), Qt::red, 12.0f);
        const QVector<RecordedItem> items = legend_items(chart);
        const int h = font_height();

        QVector<RecordedItem> swatches, labels;
        // Anything that is not a rectangle goes to the labels, so a stray line or path would also
        // break the count of two below.
        for (const RecordedItem& item : items)
            (item.kind == RecordedItem::Rect ? swatches : labels) << item;
        QCOMPARE(swatches.size(), 2);
        QCOMPARE(labels.size(), 2);
        // Painted from the last piece up; row i stands at 65 + i (h + 10).
        QCOMPARE(swatches[1].rect, QRectF(335, 65, h, h));
        QCOMPARE(swatches[0].rect, QRectF(335, 65 + h + 10, h, h));
        QCOMPARE(swatches[1].brush, QBrush(Qt::green, Qt::SolidPattern));
        QCOMPARE(swatches[1].pen, QPen(Qt::black, 0));
        QCOMPARE(labels[1].text, QStringLiteral("Approved - 62.5%"));
        // The label starts 5 after the swatch, and its baseline is 5 below the middle of the
        // swatch. With a height of 16 that is x 356 and y 78.
        QCOMPARE(labels[1].baseline, QPointF(340 + h, 70 + h / 2));
        QCOMPARE(labels[0].text, QStringLiteral("Fail - 12%"));
        QCOMPARE(labels[0].baseline, QPointF(340 + h, 70 + h / 2 + h + 10));
    }

    void labels_show_the_value_as_stored_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("percent");
        QTest::addColumn<QString>("label");
        QTest::newRow("decimal") << "correct" << 45.5f << "correct - 45.5%";
        QTest::newRow("whole") << "A" << 100.0f << "A - 100%";
        // The label prints six significant digits of the value and does not round it to one
        // decimal, so a caller who wants 33.3 has to store 33.3.
        QTest::newRow("a third") << "B" << 100.0f / 3 << "B - 33.3333%";
        QTest::newRow("nothing") << "NC" << 0.0f << "NC - 0%";
        // The dash stays even when there is no name before it.
        QTest::newRow("empty name") << "" << 7.0f << " - 7%";
    }
    void labels_show_the_value_as_stored() {
        QFETCH(QString, name);
        QFETCH(float, percent);
        QFETCH(QString, label);
        stat_chart chart = chart_of(1, 0);
        chart.addPiece(name, Qt::blue, percent);
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        QCOMPARE(device.texts(label).size(), 1);
    }

    void round_label_of_a_whole_pie_sits_left_of_it() {
        stat_chart chart = chart_of(1, 1);
        chart.addPiece(QStringLiteral("A"), Qt::blue, 100.0f);
        const QVector<RecordedItem> items = legend_items(chart);
        // Each piece paints three items in fixed order: leader, box and text.
        QCOMPARE(items.size(), 3);

        // The leader runs from the pie's left end 50 to the left.
        QCOMPARE(items[0].kind, RecordedItem::Line);
        // The middle of a single full piece is at 180 degrees, the left end of the pie: x 10,
        // halfway down at 60 + 150 = 210. The leader ends at 10 - 50 = -40, outside the chart's
        // own area.
        QVERIFY(chart_test::near(items[0].line.p1(), QPointF(10, 210)));
        QVERIFY(chart_test::near(items[0].line.p2(), QPointF(-40, 210)));
        // The rounded box ends at the leader's end, centred on it.
        QCOMPARE(items[1].kind, RecordedItem::Path);
        const QRectF box = items[1].rect;
        const int width = text_width(QStringLiteral("A - 100%")) + 10;
        const int height = font_height() + 10;
        // Positions may differ by one pixel, while the size has to match closely: the text plus 10
        // in each direction, which leaves 5 on each side.
        QVERIFY(std::abs(box.right() - -40) <= 1);
        QVERIFY(std::abs(box.center().y() - 210) <= 1);
        QVERIFY(std::abs(box.width() - width) <= 0.01);
        QVERIFY(std::abs(box.height() - height) <= 0.01);
        QCOMPARE(items[1].brush, QBrush(Qt::white, Qt::SolidPattern));
        // The label starts 5 inside the box, its baseline 5 below the box's middle.
        QCOMPARE(items[2].text, QStringLiteral("A - 100%"));
        QVERIFY(std::abs(items[2].baseline.x() - (box.left() + 5)) <= 1);
        QVERIFY(std::abs(items[2].baseline.y() - (box.center().y() + 5)) <= 1);
    }

    void round_labels_of_the_3d_front_move_down_by_half_its_depth() {
        // The same two halves are painted flat (type 1) and in 3D (type 2), so that the flat
        // legend can serve as the measure for the other.
        stat_chart flat = chart_of(1, 1);
        stat_chart raised = chart_of(2, 1);
        for (stat_chart* chart : {&flat, &raised}) {
            chart->addPiece(QStringLiteral("top"), Qt::blue, 50.0f);
            chart->addPiece(QStringLiteral("front"), Qt::red, 50.0f);
        }
        const QVector<RecordedItem> flat_items = legend_items(flat);
        const QVector<RecordedItem> raised_items = legend_items(raised);
        // Equal counts come first, since the items are then compared index by index: 0 to 2 belong
        // to the last piece and 3 to 5 to the first.
        QCOMPARE(raised_items.size(), flat_items.size());
        // The last piece (middle at 270) is painted first, then the first (middle at 90).
        const QLineF flat_front = flat_items[0].line, raised_front = raised_items[0].line;
        QVERIFY(chart_test::near(flat_front.p1(), QPointF(160, 360)));
        QVERIFY(chart_test::near(flat_front.p2(), QPointF(160, 410)));
        // Moving the 3D label back up by 25 must give the flat one exactly. The leader and the box
        // have to move together or the label would come loose from its line.
        QCOMPARE(raised_front.translated(0, -25), flat_front);
        QCOMPARE(raised_items[1].rect.translated(0, -25), flat_items[1].rect);
        const QLineF flat_top = flat_items[3].line, raised_top = raised_items[3].line;
        QVERIFY(chart_test::near(flat_top.p1(), QPointF(160, 60)));
        QVERIFY(chart_test::near(flat_top.p2(), QPointF(160, 10)));
        // The upper half keeps its place, because the depth of the pie shows at the front and not
        // at the back.
        QCOMPARE(raised_top, flat_top);
        // At 90 the box hangs below the leader's end, between it and the pie.
        QVERIFY(std::abs(flat_items[4].rect.top() - 10) <= 1);
        QVERIFY(std::abs(flat_items[4].rect.center().x() - 160) <= 1);
    }

    void nothing_is_painted_without_pieces_or_of_other_types_data() {
        QTest::addColumn<int>("legend_type");
        QTest::addColumn<int>("pieces");
        QTest::newRow("list, no pieces") << 0 << 0;
        QTest::newRow("round, no pieces") << 1 << 0;
        // These rows do have pieces, so it is the legend type alone that keeps the chart without a
        // legend. Types other than 0 and 1 are ignored, not treated as an error.
        QTest::newRow("type 2") << 2 << 2;
        QTest::newRow("type -1") << -1 << 2;
    }
    void nothing_is_painted_without_pieces_or_of_other_types() {
        QFETCH(int, legend_type);
        QFETCH(int, pieces);
        stat_chart chart = chart_of(1, legend_type);
        for (int i = 0; i < pieces; ++i)
            chart.addPiece(QStringLiteral("P"), Qt::green, 50.0f);
        QPen pen_after;
        QVERIFY(legend_items(chart, &pen_after).isEmpty());
        // The pen is still the black hairline, so a legend that paints nothing also leaves the
        // painter with the pen it had after draw.
        QCOMPARE(pen_after, QPen(Qt::black, 0));
    }

    void legend_is_drawn_in_the_painters_font_not_the_charts() {
        stat_chart chart = chart_of(0, 0);
        // A size far from the painter's makes a mix-up visible in both the text and the swatch.
        chart.setFont(QFont(QStringLiteral("Courier"), 40));
        chart.addPiece(QStringLiteral("A"), Qt::green, 50.0f);
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        const QVector<RecordedItem> labels = device.texts(QStringLiteral("A - 50%"));
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].font.pointSize(), chart_test::chart_font().pointSize());
        // The bar and its shadow are rectangles too. The legend is painted after them, so the last
        // rectangle is the swatch, and its height must follow the painter's font.
        QCOMPARE(device.items_of(RecordedItem::Rect).last().rect.height(), font_height());
    }
};

SCORVO_TEST_CLASS(TestStatChartLegend)
#include "test_stat_chart_legend.moc"
