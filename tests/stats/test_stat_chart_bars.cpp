/*
 * Paints bar charts on a device that records each rectangle, line and text, and compares the
 * recorded geometry with values worked out from the chart's position. The chart of bar_chart has
 * its left edge at x 20, its top at 60 and its foot at 360, and the expected numbers start from
 * there. With shadows on, each piece records two rectangles, shadow before bar, and the tests
 * index them in that order. The last test paints on a real image instead, because a gradient can
 * be judged by its pixels alone.
 */
#include "chart_test_helpers.h"
#include "test_registry.h"

#include <QFontMetrics>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// Legend type -1 paints no legend, so the recorded rectangles and texts belong to the bars. The
// height of 300 makes one percent 3 pixels. Colours repeat after the third piece.
stat_chart bar_chart(double width, const QVector<float>& percents) {
    stat_chart chart;
    chart.setType(0);
    chart.setLegendType(-1);
    chart.setPosition(20, 60, width, 300);
    const QColor colours[] = {Qt::green, Qt::red, Qt::blue};
    for (int i = 0; i < percents.size(); ++i)
        chart.addPiece(QStringLiteral("P%1").arg(i), colours[i % 3], percents[i]);
    return chart;
}

// The solid dark grey brush is what tells a shadow from a bar, which is filled with a gradient.
bool is_shadow(const RecordedItem& item) {
    return item.brush.style() == Qt::SolidPattern && item.brush.color() == QColor(Qt::darkGray);
}

} // namespace

class TestStatChartBars : public QObject {
    Q_OBJECT
private slots:
    void bars_share_the_width_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bar_width");
        QTest::addColumn<int>("step");
        // Each bar gets an equal step of the width and leaves 15 of it free: 300/2 is 150, less 15
        // is 135. The gap comes first, so the bars start at 35 and 185 and the second ends at 320,
        // the right edge of the chart.
        QTest::newRow("two in 300") << 300.0 << 2 << 135 << 150;
        QTest::newRow("ten in 600") << 600.0 << 10 << 45 << 60;
    }
    void bars_share_the_width() {
        QFETCH(double, width);
        QFETCH(int, count);
        QFETCH(int, bar_width);
        QFETCH(int, step);
        stat_chart chart = bar_chart(width, QVector<float>(count, 50.0f));
        RecordingPaintDevice device;
        chart_test::paint(chart, device);

        const QVector<RecordedItem> rects = device.items_of(RecordedItem::Rect);
        QCOMPARE(rects.size(), 2 * count);
        for (int i = 0; i < count; ++i) {
            const RecordedItem& shadow = rects[2 * i];
            const RecordedItem& bar = rects[2 * i + 1];
            QVERIFY(is_shadow(shadow));
            QCOMPARE(bar.brush.style(), Qt::LinearGradientPattern);
            const int left = 20 + 15 + step * i;
            // The bar rises from the bottom edge (360) by half the height plus 5.
            QCOMPARE(bar.rect.normalized(), QRectF(left, 360 - 155, bar_width, 155));
            QCOMPARE(bar.pen.width(), 3);
            QCOMPARE(bar.pen.color(), chart.pieces[i].colour);
            // Its shadow is 7.5 to the left (truncated), from one pixel above the bottom, 7.5 shorter.
            QCOMPARE(shadow.rect.normalized(), QRectF(left - 8, 359 - 147, bar_width, 147));
            QCOMPARE(shadow.pen.style(), Qt::NoPen);
        }
        QCOMPARE(chart.angle, 0.0);
        QCOMPARE(chart.depth, 0.0);
    }

    void each_bar_depends_on_its_own_value() {
        stat_chart chart = bar_chart(300, {0.0f, 100.0f});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        const QVector<RecordedItem> rects = device.items_of(RecordedItem::Rect);
        QCOMPARE(rects.size(), 4);
        // 0 percent: a 5-pixel stub, its shadow 2 high from one pixel above the bottom.
        QCOMPARE(rects[1].rect.normalized(), QRectF(35, 355, 135, 5));
        // The stub of 5 less 7.5 gives -2.5, cut to -2, so this shadow reaches from 359 down to
        // 361 instead of rising. normalized() makes it comparable with the upright ones.
        QCOMPARE(rects[0].rect.normalized(), QRectF(27, 359, 135, 2));
        // 100 percent reaches 5 pixels above the top edge.
        QCOMPARE(rects[3].rect.normalized(), QRectF(185, 55, 135, 305));
    }

    void value_texts_are_centred_over_the_bars_data() {
        QTest::addColumn<float>("percent");
        QTest::addColumn<QString>("text");
        // Values appear without needless decimals: 12 and not 12.0. The rows avoid 50, the value
        // of the first bar, so that the searched text occurs once.
        QTest::newRow("62.5") << 62.5f << "62.5%";
        QTest::newRow("12") << 12.0f << "12%";
        QTest::newRow("33.3 as a float") << 33.3f << "33.3%";
        QTest::newRow("0") << 0.0f << "0%";
        QTest::newRow("100") << 100.0f << "100%";
    }
    void value_texts_are_centred_over_the_bars() {
        QFETCH(float, percent);
        QFETCH(QString, text);
        stat_chart chart = bar_chart(300, {50.0f, percent});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);

        const QVector<RecordedItem> found = device.texts(text);
        QCOMPARE(found.size(), 1);
        // Measured on the recording device itself, because the pixel size of a font depends on the
        // resolution of the device.
        const QFontMetrics metrics(chart_test::chart_font(), &device);
        // The text is placed by the value and not by the bar, which stands 5 higher. For 62.5
        // percent this is 360 - 187.5 = 172.5.
        const double top_of_value = 360 - 300 * double(percent) / 100;
        const QPointF expected(int(185 + 67.5 - metrics.horizontalAdvance(text) / 2),
                               int(top_of_value - metrics.height() / 2));
        QCOMPARE(found[0].baseline, expected);
        QCOMPARE(found[0].pen.color(), QColor(Qt::black));
        QCOMPARE(found[0].font.family(), chart_test::chart_font().family());
    }

    void axes_stand_also_without_pieces() {
        stat_chart chart = bar_chart(300, {});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);

        QVERIFY(device.items_of(RecordedItem::Rect).isEmpty());
        QVERIFY(device.items_of(RecordedItem::Text).isEmpty());
        const QVector<RecordedItem> lines = device.items_of(RecordedItem::Line);
        // Nine ticks, the vertical axis, two strokes of its arrowhead and the base line make 13.
        // The ticks stand every 30 pixels, a tenth of the height, and reach 3 to each side of the
        // axis at x 20.
        QCOMPARE(lines.size(), 13);
        for (int j = 1; j <= 9; ++j)
            QCOMPARE(lines[j - 1].line, QLineF(17, 60 + 30 * j, 23, 60 + 30 * j));
        QCOMPARE(lines[9].line, QLineF(20, 360, 20, 60));
        QCOMPARE(lines[10].line, QLineF(20, 60, 24, 70));
        QCOMPARE(lines[11].line, QLineF(20, 60, 16, 70));
        QCOMPARE(lines[12].line, QLineF(20, 360, 320, 360));
        for (const RecordedItem& line : lines) {
            QCOMPARE(line.pen.color(), QColor(Qt::black));
            // Width 0 is Qt's cosmetic pen, which stays one pixel wide at any scale.
            QCOMPARE(line.pen.widthF(), 0.0);
        }
    }

    void shadows_can_be_switched_off() {
        stat_chart chart = bar_chart(300, {40.0f, 60.0f});
        chart.setShadows(false);
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        const QVector<RecordedItem> rects = device.items_of(RecordedItem::Rect);
        // Without shadows the bars move up to indexes 0 and 1.
        QCOMPARE(rects.size(), 2);
        QVERIFY(!is_shadow(rects[0]) && !is_shadow(rects[1]));
    }

    void painter_is_left_antialiased_with_the_hairline_pen() {
        stat_chart chart = bar_chart(300, {40.0f});
        RecordingPaintDevice device;
        // The painter is made here because its state has to be read after draw while it is still
        // active. It is declared after the device, so it is destroyed first.
        QPainter painter(&device);
        chart.draw(&painter);
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
        QCOMPARE(painter.pen(), QPen(Qt::black, 0));
    }

    void bars_show_their_colour_at_the_foot() {
        stat_chart chart = bar_chart(300, {80.0f, 30.0f});
        // The 80 percent bar has its top at 360 - 245 = 115 and the 30 percent bar at 265. So y
        // 120 lies inside the first bar, just under its outline, and y 150 lies well above the
        // second.
        const QImage image = chart_test::paint_on_image(chart, 400, 420);
        // Bars at x 35 and 185, 135 wide, standing on y 360; a pixel just above the foot.
        QVERIFY(chart_test::close_colour(image.pixel(35 + 67, 355), Qt::green, 20));
        QVERIFY(chart_test::close_colour(image.pixel(185 + 67, 355), Qt::red, 20));
        // Above the shorter bar the chart stays white.
        QCOMPARE(image.pixel(185 + 67, 150), qRgb(255, 255, 255));
        // The first bar darkens toward black at the top of the chart.
        const QRgb high = image.pixel(35 + 67, 120);
        QVERIFY(qGreen(high) < 128 && qRed(high) < 20 && qBlue(high) < 20);
    }
};

SCORVO_TEST_CLASS(TestStatChartBars)
#include "test_stat_chart_bars.moc"
