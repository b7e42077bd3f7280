/*
 * Checks the parts of stat_chart that need no painter: its starting values, its setters and its
 * angle arithmetic. The tests build their own charts, so no state passes from one to the next, and
 * they read public fields or returned values directly. For the angle tests, Qt Test runs a slot
 * once per row of the table filled by the slot of the same name ending in _data. Angles are in
 * degrees, start at three o'clock and grow counter-clockwise, so 90 points to the top of the
 * ellipse.
 */
#include "chart_test_helpers.h"
#include "test_registry.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestStatChartModel : public QObject {
    Q_OBJECT
private slots:
    void new_chart_has_its_defaults() {
        const stat_chart chart;
        QCOMPARE(chart.x, 0.0);
        QCOMPARE(chart.y, 0.0);
        QCOMPARE(chart.width, 100.0);
        QCOMPARE(chart.height, 100.0);
        // The default agrees with what setPosition computes: x 0 + width 100 + a gap of 20.
        QCOMPARE(chart.legend_x, 120.0);
        QCOMPARE(chart.legend_y, 0.0);
        QCOMPARE(chart.type, 2);
        QCOMPARE(chart.legend_type, 0);
        QVERIFY(chart.shadows);
        QVERIFY(chart.pieces.isEmpty());
        QCOMPARE(chart.angle, 0.0);
        QCOMPARE(chart.depth, 0.0);
        QCOMPARE(chart.font.family(), QStringLiteral("verdana"));
        QCOMPARE(chart.font.pixelSize(), 15);
    }

    // setPosition puts the legend 20 pixels right of the chart at the same y, for example 10 + 300
    // + 20 = 330. It does so on every call, so setLegendPosition only lasts when it is called
    // afterwards.
    void legend_follows_the_position_until_set_on_its_own() {
        stat_chart chart;
        QCOMPARE(chart.setPosition(10, 60, 300, 300), 0);
        QCOMPARE(QPointF(chart.legend_x, chart.legend_y), QPointF(330, 60));

        stat_chart moved;
        QCOMPARE(moved.setLegendPosition(500, 20), 0);
        // This discards the legend place of 500, 20 set just before: the legend goes to 0 + 50 +
        // 20 = 70.
        moved.setPosition(0, 0, 50, 50);
        QCOMPARE(QPointF(moved.legend_x, moved.legend_y), QPointF(70, 0));

        stat_chart kept;
        kept.setPosition(0, 0, 50, 50);
        kept.setLegendPosition(500, 20);
        QCOMPARE(QPointF(kept.legend_x, kept.legend_y), QPointF(500, 20));
        QCOMPARE(QRectF(kept.x, kept.y, kept.width, kept.height), QRectF(0, 0, 50, 50));
    }

    // A result of 0 does not mean that the value is a known type: 7 and -1 are stored like any
    // other. The painting tests depend on this, using -1 to get a pie without a legend.
    void setters_store_values_unchecked() {
        stat_chart chart;
        QCOMPARE(chart.setType(7), 0);
        QCOMPARE(chart.setLegendType(-1), 0);
        QCOMPARE(chart.setShadows(false), 0);
        QFont font(QStringLiteral("Arial"));
        QCOMPARE(chart.setFont(font), 0);
        QCOMPARE(chart.type, 7);
        QCOMPARE(chart.legend_type, -1);
        QVERIFY(!chart.shadows);
        QCOMPARE(chart.font, font);
    }

    // Percentages are neither clamped to 0..100 nor scaled to a sum, and a repeated name makes a
    // new piece instead of replacing the first.
    void pieces_are_kept_as_given_in_order() {
        stat_chart chart;
        QCOMPARE(chart.addPiece(QStringLiteral("A"), Qt::red, 150.0f), 0);
        QCOMPARE(chart.addPiece(QString(), QColor(10, 20, 30), -5.0f), 0);
        chart.addPiece(QStringLiteral("A"), Qt::red, 150.0f);
        QCOMPARE(chart.pieces.size(), 3);
        QCOMPARE(chart.pieces[0].name, QStringLiteral("A"));
        QCOMPARE(chart.pieces[0].colour, QColor(Qt::red));
        QCOMPARE(chart.pieces[0].percent, 150.0f);
        QVERIFY(chart.pieces[1].name.isEmpty());
        QCOMPARE(chart.pieces[1].colour, QColor(10, 20, 30));
        QCOMPARE(chart.pieces[1].percent, -5.0f);
        QCOMPARE(chart.pieces[2].name, QStringLiteral("A"));
    }

    void piece_setters_assign_their_field() {
        stat_chart_piece piece;
        QVERIFY(piece.name.isNull());
        // A default QColor is invalid, which is how a piece without a colour can be told from a
        // black one.
        QVERIFY(!piece.colour.isValid());
        piece.setName(QStringLiteral("NC"));
        piece.setColour(Qt::black);
        piece.setPercent(12.5f);
        QCOMPARE(piece.name, QStringLiteral("NC"));
        QCOMPARE(piece.colour, QColor(Qt::black));
        QCOMPARE(piece.percent, 12.5f);
        piece.setColour(QColor(1, 2, 3));
        QCOMPARE(piece.colour, QColor(1, 2, 3));
    }

    void reduce_angle_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("reduced");
        QTest::newRow("370.5") << 370.5 << 10.5;
        QTest::newRow("720") << 720.0 << 0.0;
        QTest::newRow("359.9") << 359.9 << 359.9;
        // Whole turns are dropped towards zero and the sign stays: -400 loses one turn and becomes
        // -40, not 320. Callers must therefore expect results between -360 and 360.
        QTest::newRow("-400") << -400.0 << -40.0;
        QTest::newRow("-30.5") << -30.5 << -30.5;
    }
    void reduce_angle() {
        QFETCH(double, angle);
        QFETCH(double, reduced);
        QCOMPARE(stat_chart().reduceAngle(angle), reduced);
    }

    // The number of turns here is above 2147483647, the largest 32-bit int, so the count must not
    // pass through an int on the way to the remainder.
    void reduce_angle_beyond_int_range_stays_a_finite_angle() {
        const double reduced = stat_chart().reduceAngle(1e12);
        QVERIFY(std::isfinite(reduced));
        QVERIFY(reduced > -360 && reduced < 360);
        QCOMPARE(reduced, 280.0); // 1e12 = 2777777777 turns and 280 degrees
    }

    void quadrant_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("quadrant");
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("89.9") << 89.9 << 1;
        // A boundary belongs to the quadrant that starts there, so 90 is already in the second and
        // 360 is back in the first.
        QTest::newRow("90") << 90.0 << 2;
        QTest::newRow("180") << 180.0 << 3;
        QTest::newRow("270") << 270.0 << 4;
        QTest::newRow("359.99") << 359.99 << 4;
        QTest::newRow("360") << 360.0 << 1;
        QTest::newRow("450") << 450.0 << 2;
        // Unlike reduceAngle, the quadrant takes negative angles round the circle: -30 is the same
        // direction as 330.
        QTest::newRow("-30 points into the fourth") << -30.0 << 4;
        // NaN compares false with any bound, so it needs a result of its own, 0, outside the range
        // 1 to 4.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void quadrant() {
        QFETCH(double, angle);
        QFETCH(int, quadrant);
        QCOMPARE(stat_chart().quadrant(angle), quadrant);
    }

    void point_at_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("ellipse_width");
        QTest::addColumn<double>("ellipse_height");
        QTest::addColumn<QPointF>("point");
        // Chart (10, 60, 300, 200): centre (160, 160).
        QTest::newRow("0 on its own ellipse") << 0.0 << 0.0 << 0.0 << QPointF(310, 160);
        // y grows downwards on the device, so the top of the ellipse is 160 - 100 = 60.
        QTest::newRow("90") << 90.0 << 0.0 << 0.0 << QPointF(160, 60);
        QTest::newRow("270") << 270.0 << 0.0 << 0.0 << QPointF(160, 260);
        // The sizes are full widths and heights around the chart's centre: half of 400 is 200, and
        // 160 - 200 = -40.
        QTest::newRow("180, 100 larger") << 180.0 << 400.0 << 300.0 << QPointF(-40, 160);
        // Only two zeros together select the chart's own ellipse. With width 0 and height 50 the
        // horizontal radius is 0, so the point stays at the centre's x of 160.
        QTest::newRow("one size 0 is used as it is") << 0.0 << 0.0 << 50.0 << QPointF(160, 160);
    }
    void point_at() {
        QFETCH(double, angle);
        QFETCH(double, ellipse_width);
        QFETCH(double, ellipse_height);
        QFETCH(QPointF, point);
        stat_chart chart;
        chart.setPosition(10, 60, 300, 200);
        const QPointF found = chart.pointAt(angle, ellipse_width, ellipse_height);
        // Sine and cosine of right angles are not exact in floating point, hence a tolerance
        // instead of an exact comparison.
        QVERIFY2(chart_test::near(found, point, 1e-9),
                 qPrintable(QStringLiteral("(%1, %2)").arg(found.x()).arg(found.y())));
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so its moc output has to be included
// here, after the full declaration.
SCORVO_TEST_CLASS(TestStatChartModel)
#include "test_stat_chart_model.moc"
