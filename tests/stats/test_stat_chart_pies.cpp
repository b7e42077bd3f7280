/*
 * Paints pies and checks what reaches the paint device. Most tests record the painted paths and
 * polygons with their pens and brushes, then work slice angles back out of the geometry; where
 * overlapping slices or uncovered areas matter, they paint on an image and read pixels. The shared
 * builder turns the legend off, so the recorded items belong to the pie alone. Tests index the
 * recorded paths by paint order: the shadow comes first, then the slices in the order of their
 * pieces. Painting also writes the chart's angle and depth, which several tests read afterwards.
 */
#include "chart_test_helpers.h"
#include "test_registry.h"

#include <QTest>
#include <limits>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// Pies on the ellipse (20, 60, 300, 200): centre (170, 160).
stat_chart pie_chart(int type, const QVector<float>& percents) {
    stat_chart chart;
    chart.setType(type);
    // A legend type of -1 paints no legend. A test that needs one must set the type again after
    // calling this builder.
    chart.setLegendType(-1);
    chart.setPosition(20, 60, 300, 200);
    const QColor colours[] = {Qt::green, Qt::blue, Qt::red};
    // Colours repeat after three pieces, so the fourth, P3, is green again; tests that tell slices
    // apart by colour use three pieces at most.
    for (int i = 0; i < percents.size(); ++i)
        chart.addPiece(QStringLiteral("P%1").arg(i), colours[i % 3], percents[i]);
    return chart;
}

// The chart is taken by non-const reference because painting updates its angle and depth, and
// callers check both after this returns.
QVector<RecordedItem> painted_paths(stat_chart& chart) {
    RecordingPaintDevice device;
    chart_test::paint(chart, device);
    return device.items_of(RecordedItem::Path);
}

// Slices are filled with gradients, so a solid dark gray brush marks the shadow even if a piece
// were dark gray itself.
bool is_shadow(const RecordedItem& item) {
    return item.brush.style() == Qt::SolidPattern && item.brush.color() == QColor(Qt::darkGray);
}

// The start and end angles of a recorded slice on the chart's ellipse.
QPair<double, double> slice_angles(const stat_chart& chart, const RecordedItem& slice) {
    // The ends come from the recorded path, where 0 and 360 are the same point. Compare the
    // results with near_angle, not directly.
    const chart_test::PieArc arc = chart_test::pie_arc(slice.path);
    return {chart_test::angle_on_chart(chart, arc.start), chart_test::angle_on_chart(chart, arc.end)};
}

// The second test accepts angles a whole turn apart: 0.1 found for 360 expected differs by 359.9,
// which is within 0.2 of 360.
bool near_angle(double found, double expected) {
    return std::abs(found - expected) < 0.2 || std::abs(std::abs(found - expected) - 360) < 0.2;
}

} // namespace

class TestStatChartPies : public QObject {
    Q_OBJECT
private slots:
    void flat_pie_lays_slices_counter_clockwise_from_three_o_clock() {
        stat_chart chart = pie_chart(1, {25.0f, 25.0f, 50.0f});
        RecordingPaintDevice device;
        // The painter is created here and not by the paint helper, because the pen that draw
        // leaves behind is checked at the end.
        QPainter painter(&device);
        chart.draw(&painter);
        const QVector<RecordedItem> paths = device.items_of(RecordedItem::Path);

        QCOMPARE(paths.size(), 4);
        QVERIFY(is_shadow(paths[0]));
        QCOMPARE(paths[0].pen.style(), Qt::NoPen);
        // One percent is 3.6 degrees, so 25, 25 and 50 percent end at 90, 180 and 360.
        const double bounds[][2] = {{0, 90}, {90, 180}, {180, 360}};
        for (int i = 0; i < 3; ++i) {
            // Index 0 is the shadow, so the slice of piece i is at i + 1.
            const RecordedItem& slice = paths[i + 1];
            const QPair<double, double> angles = slice_angles(chart, slice);
            QVERIFY2(
                near_angle(angles.first, bounds[i][0]) && near_angle(angles.second, bounds[i][1]),
                qPrintable(QStringLiteral("slice %1: %2 to %3").arg(i).arg(angles.first).arg(angles.second)));
            QCOMPARE(slice.brush.style(), Qt::LinearGradientPattern);
            QCOMPARE(slice.pen.width(), 2);
            QCOMPARE(slice.pen.color(), chart.pieces[i].colour);
        }
        // The angle adds up over the slices and is left at the end of the last one, not reduced to
        // 0.
        QCOMPARE(chart.angle, 360.0);
        QCOMPARE(chart.depth, 0.0);
        // draw does not restore the pen: the outline of the last slice, red and 2 wide, remains
        // set for whatever is painted next.
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        QCOMPARE(painter.pen().width(), 2);
    }

    void flat_pie_of_one_whole_piece_is_one_ellipse_over_its_shadow() {
        stat_chart chart = pie_chart(1, {100.0f});
        const QVector<RecordedItem> paths = painted_paths(chart);
        QCOMPARE(paths.size(), 2);
        const chart_test::PieArc arc = chart_test::pie_arc(paths[1].path);
        // A whole turn starts and ends at three o'clock: x is 20 + 300 = 320, and y is the
        // centre's 60 + 100 = 160.
        QVERIFY(chart_test::near(arc.start, QPointF(320, 160), 1e-6));
        QVERIFY(chart_test::near(arc.end, QPointF(320, 160), 1e-6));
        QVERIFY(chart_test::near(paths[1].rect.topLeft(), QPointF(20, 60), 0.5));
        QVERIFY(chart_test::near(paths[1].rect.bottomRight(), QPointF(320, 260), 0.5));
        // The shadow is the same pie 5 pixels lower.
        QVERIFY(is_shadow(paths[0]));
        QVERIFY(chart_test::near(paths[0].rect.topLeft(), QPointF(20, 65), 0.5));
        QVERIFY(chart_test::near(paths[0].rect.bottomRight(), QPointF(320, 265), 0.5));
    }

    // A zero piece is not skipped, so the paths still match the pieces one for one. Its slice has
    // no sweep, and its outline still has the piece's colour.
    void slice_of_zero_percent_is_still_drawn() {
        stat_chart chart = pie_chart(1, {0.0f, 100.0f});
        const QVector<RecordedItem> paths = painted_paths(chart);
        QCOMPARE(paths.size(), 3);
        const chart_test::PieArc arc = chart_test::pie_arc(paths[1].path);
        QCOMPARE(arc.start, arc.end);
        QCOMPARE(paths[1].pen.color(), QColor(Qt::green));
    }

    void flat_pie_without_pieces_paints_an_empty_shadow() {
        stat_chart chart = pie_chart(1, {});
        // Values left over from an earlier painting must not leak into the next one. Starting from
        // 99 shows that draw resets both fields even when there is no piece to add to them.
        chart.angle = 99;
        chart.depth = 99;
        const QVector<RecordedItem> paths = painted_paths(chart);
        QCOMPARE(paths.size(), 1); // the shadow, with a span of 0
        QVERIFY(is_shadow(paths[0]));
        QCOMPARE(chart.angle, 0.0);
        QCOMPARE(chart.depth, 0.0);
    }

    void pie_short_of_100_leaves_the_rest_white() {
        stat_chart chart = pie_chart(1, {50.0f, 25.0f});
        const QImage image = chart_test::paint_on_image(chart, 400, 300);
        const auto at = [&](double degrees) {
            // Sizes 150 by 100 are half of the chart's 300 by 200, which keeps the samples well
            // away from the outlines and the rim.
            const QPointF p = chart.pointAt(degrees, 150, 100); // half way out from the centre
            return image.pixel(int(p.x()), int(p.y()));
        };
        // The slices cover 0 to 180 and 180 to 270, so 315 lies in the gap. White there also shows
        // that the shadow spans only the slices' 270 degrees and not the whole ellipse.
        QCOMPARE(at(315), qRgb(255, 255, 255));
        const QRgb first = at(45);
        // Slices have a gradient, so the test checks which channel dominates and not an exact
        // colour.
        QVERIFY(qGreen(first) > 180 && qRed(first) < 40 && qBlue(first) < 40);
        const QRgb second = at(200);
        QVERIFY(qBlue(second) > 150 && qRed(second) < 40 && qGreen(second) < 40);
    }

    // Percentages are not scaled to fit: 75 percent ends at 270, and another 50 percent adds 180
    // to reach 450. On the ellipse that end reads as 90, while chart.angle keeps the full 450.
    void pie_beyond_100_goes_on_past_a_whole_turn() {
        stat_chart chart = pie_chart(1, {75.0f, 50.0f});
        const QVector<RecordedItem> paths = painted_paths(chart);
        QCOMPARE(paths.size(), 3);
        const QPair<double, double> second = slice_angles(chart, paths[2]);
        QVERIFY(near_angle(second.first, 270));
        QVERIFY(near_angle(second.second, 90));
        QCOMPARE(chart.angle, 450.0);
    }

    void three_d_pie_of_one_whole_piece_shows_its_start_face_only() {
        stat_chart chart = pie_chart(2, {100.0f});
        RecordingPaintDevice device;
        QPainter painter(&device);
        chart.draw(&painter);

        const QVector<RecordedItem> faces = device.items_of(RecordedItem::Polygon);
        QCOMPARE(faces.size(), 1);
        // The face is the cut at three o'clock: from the rim at (320, 160) down the depth of 50,
        // across to the lowered centre and up to the centre. The comparison below also fixes the
        // order of the corners.
        const QPolygonF start_face{QPointF(320, 160), QPointF(320, 210), QPointF(170, 210),
                                   QPointF(170, 160)};
        QCOMPARE(faces[0].polygon, start_face);
        QCOMPARE(faces[0].fill_rule, Qt::OddEvenFill);
        QCOMPARE(faces[0].brush.style(), Qt::LinearGradientPattern);
        // Shadow 55 pixels lower and the top; the slice gets no wall.
        const QVector<RecordedItem> paths = device.items_of(RecordedItem::Path);
        QCOMPARE(paths.size(), 2);
        QVERIFY(is_shadow(paths[0]));
        // The shadow's top is 60 + depth 50 + the 5 pixels a flat pie uses too, which makes 115.
        QVERIFY(chart_test::near(paths[0].rect.topLeft(), QPointF(20, 115), 0.5));
        QCOMPARE(chart.angle, 360.0);
        QCOMPARE(chart.depth, 50.0);
        QCOMPARE(painter.pen().style(), Qt::NoPen);
        // Pies with depth have no outlines, unlike flat ones, so not one item may carry a pen.
        for (const RecordedItem& item : device.items())
            QCOMPARE(item.pen.style(), Qt::NoPen);
    }

    // The front is the lower half of the ellipse, 180 to 360. The first slice covers 0 to 180 at
    // the back, so the second gets all of the visible wall.
    void three_d_halves_give_the_second_the_whole_front_wall() {
        stat_chart chart = pie_chart(2, {50.0f, 50.0f});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        QCOMPARE(device.items_of(RecordedItem::Polygon).size(), 1);
        const QVector<RecordedItem> paths = device.items_of(RecordedItem::Path);
        // Shadow, then each slice's top followed by its wall.
        QCOMPARE(paths.size(), 5);
        // The wall is recorded even when it is empty, so each slice takes two paths; the indices
        // here depend on that.
        QCOMPARE(paths[2].rect.width(), 0.0); // the first slice's wall ends where it starts
        const QRectF front = paths[4].rect;
        QVERIFY(chart_test::near(front.topLeft(), QPointF(20, 160), 0.5));
        // The wall reaches the bottom of the ellipse, 60 + 200 = 260, plus the depth of 50.
        QVERIFY(chart_test::near(front.bottomRight(), QPointF(320, 310), 0.5));
        QCOMPARE(paths[4].brush.style(), Qt::LinearGradientPattern);
    }

    void three_d_pie_ending_on_the_left_shows_its_end_face() {
        stat_chart chart = pie_chart(2, {30.0f});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        const QVector<RecordedItem> faces = device.items_of(RecordedItem::Polygon);
        QCOMPARE(faces.size(), 2);
        // 30 percent is 108 degrees, just left of the top. Sizes 0, 0 make pointAt use the chart's
        // own ellipse.
        const QPointF end = chart.pointAt(108, 0, 0);
        // The end face is painted before the start face. Reading corners with value() gives a
        // default point for a missing corner, so a short polygon fails the comparison instead of
        // reading out of range.
        QVERIFY(chart_test::near(faces[0].polygon.value(0), end, 1e-9));
        QVERIFY(chart_test::near(faces[0].polygon.value(2), QPointF(170, 210), 1e-9));
        QVERIFY(chart_test::near(faces[1].polygon.value(0), QPointF(320, 160), 1e-9));
    }

    void three_d_pie_without_pieces_paints_its_shadow_only() {
        stat_chart chart = pie_chart(2, {});
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        QVERIFY(device.items_of(RecordedItem::Polygon).isEmpty());
        const QVector<RecordedItem> paths = device.items_of(RecordedItem::Path);
        QCOMPARE(paths.size(), 1); // the shadow, with a span of 0
        QVERIFY(is_shadow(paths[0]));
        // The depth is set for this type even when there is nothing to raise, and no start face
        // appears without a piece.
        QCOMPARE(chart.depth, 50.0);
    }

    void three_d_slice_past_a_whole_turn_leaves_the_front_of_the_others_alone() {
        // The second slice runs from 288 past 360 round to 252: its walls are the two ends of
        // the front, and the front from 252 to 288 stays the first slice's top and side.
        stat_chart chart = pie_chart(2, {80.0f, 90.0f});
        // A shadow would lie under the walls and could be mistaken for them at the sampled pixels.
        chart.setShadows(false);
        const QImage image = chart_test::paint_on_image(chart, 400, 360);
        // At the centre line the top gradient gives the slice's own colour.
        QVERIFY(chart_test::close_colour(image.pixel(170, 250), Qt::green, 10));
        QVERIFY(chart_test::close_colour(image.pixel(170, 257), Qt::green, 10));
        // The sides run from black at x 20 to the colour at x 320.
        QVERIFY(chart_test::close_colour(image.pixel(200, 285), QColor(0, 153, 0), 10));
        const QRgb left_side = image.pixel(60, 270);
        QVERIFY(qBlue(left_side) > 20 && qGreen(left_side) < 10);
        // x 300 is 280 of 300 pixels along, and 255 * 280 / 300 = 238. The left sample at x 60
        // would be about 34, hence the loose bound of 20 above.
        QVERIFY(chart_test::close_colour(image.pixel(300, 250), QColor(0, 0, 238), 10));
    }

    void odd_values_are_painted_without_fault_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("legend_type");
        for (int type = 0; type <= 2; ++type)
            for (int legend_type = 0; legend_type <= 1; ++legend_type)
                QTest::addRow("type %d, legend %d", type, legend_type) << type << legend_type;
    }
    void odd_values_are_painted_without_fault() {
        QFETCH(int, type);
        QFETCH(int, legend_type);
        // One chart mixes a negative, a huge, a NaN, an infinite, an oversized and a zero
        // percentage, so each value also has to leave the angle usable for the pieces after it.
        stat_chart chart = pie_chart(type, {-40.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                                            std::numeric_limits<float>::infinity(), 150.0f, 0.0f});
        // The builder turned the legend off; it is needed here because percentages are also
        // written out as text there.
        chart.setLegendType(legend_type);
        chart.pieces[0].colour = QColor(); // a piece built without a colour
        const QImage image = chart_test::paint_on_image(chart, 600, 400);
        QVERIFY(!image.isNull());
        RecordingPaintDevice device;
        chart_test::paint(chart, device);
        // P4 comes after the NaN and infinite pieces. Finding its text once shows that the legend
        // went on past them and printed 150 unclamped.
        QCOMPARE(device.texts(QStringLiteral("P4 - 150%")).size(), 1);
    }

    void other_types_paint_nothing_yet_set_the_painter() {
        stat_chart chart = pie_chart(7, {50.0f, 50.0f});
        chart.setLegendType(-1);
        RecordingPaintDevice device;
        QPainter painter(&device);
        // A pen unlike any that draw or drawLegend sets, so that their changes to the painter
        // show.
        painter.setPen(QPen(Qt::red, 4));
        QCOMPARE(chart.draw(&painter), 0);
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
        QCOMPARE(painter.pen().style(), Qt::NoPen);
        // With legend type -1 this paints nothing either, yet it replaces the pen with a black one
        // of width 0.
        chart.drawLegend(&painter);
        QCOMPARE(painter.pen(), QPen(Qt::black, 0));
        QVERIFY(device.items().isEmpty());
        QCOMPARE(chart.angle, 0.0);
    }
};

SCORVO_TEST_CLASS(TestStatChartPies)
#include "test_stat_chart_pies.moc"
