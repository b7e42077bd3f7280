/*
 * Draws one box fill at a time on white paper and measures the pixels it leaves. A part fill is
 * checked by the share of the box its ink covers and by the paper above and below it, a dash by
 * how far its ink runs past or short of the side outlines. Both tests render through the same
 * helper and read darkness relative to the ink's own grey, so pen and pencil share one scale.
 */
#include "synth_sheet.h"
#include "test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace omr_synth;

namespace {

// A digit box of the sheet (23 x 8 design units) drawn 8 pixels to the unit, with paper round it.
constexpr double kUnit = 8.0;
const QRectF kBox(40.0, 40.0, 23.0 * kUnit, 8.0 * kUnit);

QImage drawn_alone(const BoxFill& fill) {
    // The 304 x 144 image leaves 5 units of paper left of the box and 10 right of it; a dash under
    // test has to end within that room, since ink beyond the image can't be measured.
    QImage image(int(kBox.right()) + 80, int(kBox.bottom()) + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_box_fill(painter, kBox, fill, kUnit);
    return image;
}

// How dark a pixel is, from 0 (paper) to 1 (the fill's ink).
double darkness(const QImage& image, int x, int y, int ink) {
    // A soft edge pixel gives a value between 0 and 1, so a sum of darkness yields an area finer
    // than whole pixels. An ink of 255 would divide by zero.
    return double(255 - qGray(image.pixel(x, y))) / double(255 - ink);
}

} // namespace

class TestSynthMarks : public QObject {
    Q_OBJECT

private slots:
    void part_fill_covers_its_share_of_the_box_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("roundness");
        QTest::addColumn<bool>("pencil");
        QTest::addColumn<unsigned>("seed");
        const int oval = int(MarkStyle::kOval);
        const int blob = int(MarkStyle::kBlob);
        QTest::newRow("oval 40 %, an ellipse") << oval << 0.40 << 0.6 << 2.0 << false << 1u;
        QTest::newRow("oval 55 %, low") << oval << 0.55 << 0.6 << 3.0 << true << 1u;
        // An ellipse 0.8 of the box's height and no wider than the box covers at most pi / 4 *
        // 0.8, about 0.63, so a share of 0.75 forces this one past the sides.
        QTest::newRow("oval 75 %, wider than the box") << oval << 0.75 << 0.8 << 2.0 << false << 1u;
        QTest::newRow("oval 75 %, square corners") << oval << 0.75 << 0.85 << 4.0 << true << 1u;
        QTest::newRow("blob 40 %") << blob << 0.40 << 0.5 << 2.5 << false << 7u;
        QTest::newRow("blob 60 %") << blob << 0.60 << 0.7 << 3.0 << true << 123u;
        QTest::newRow("blob 75 %") << blob << 0.75 << 0.85 << 2.0 << false << 99u;
    }
    // The ink inside the box covers the asked share of it, and rows of paper lie above and below it.
    void part_fill_covers_its_share_of_the_box() {
        QFETCH(int, style);
        QFETCH(double, fraction);
        QFETCH(double, height);
        QFETCH(double, roundness);
        QFETCH(bool, pencil);
        QFETCH(unsigned, seed);
        BoxFill fill;
        fill.style = MarkStyle(style);
        fill.fraction = fraction;
        fill.height = height;
        fill.roundness = roundness;
        fill.pencil = pencil;
        fill.grey = 140;
        fill.shape_seed = seed;
        const QImage image = drawn_alone(fill);
        const int ink = pencil ? 140 : qGray(qRgb(22, 22, 38));
        double covered = 0.0;
        for (int y = int(kBox.top()); y < int(kBox.bottom()); ++y)
            for (int x = int(kBox.left()); x < int(kBox.right()); ++x)
                covered += darkness(image, x, y, ink);
        QVERIFY2(std::abs(covered / (kBox.width() * kBox.height()) - fraction) < 0.02,
                 qPrintable(QString::number(covered / (kBox.width() * kBox.height()))));
        // Paper from the box's top and bottom outlines to the fill, less a pixel of its soft edge.
        const int paper = int((1.0 - height) / 2.0 * kBox.height()) - 1;
        QVERIFY(paper > 0);
        for (int row = 0; row < paper; ++row)
            for (int x = 0; x < image.width(); ++x) {
                QCOMPARE(qGray(image.pixel(x, int(kBox.top()) + row)), 255);
                QCOMPARE(qGray(image.pixel(x, int(kBox.bottom()) - 1 - row)), 255);
            }
    }

    void dash_runs_as_far_as_asked_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("stroke");
        QTest::newRow("short, inside both outlines") << -3.0 << -5.5 << 2.0;
        QTest::newRow("past both outlines") << 1.0 << 3.0 << 3.5;
        QTest::newRow("past the left one only") << 2.5 << -1.0 << 1.5;
    }
    // The ink of a dash ends where asked past (or short of) each side outline, caps included.
    void dash_runs_as_far_as_asked() {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(double, stroke);
        BoxFill fill;
        fill.style = MarkStyle::kDash;
        fill.overflow = left;
        fill.overflow_right = right;
        fill.stroke = stroke;
        const QImage image = drawn_alone(fill);
        int first = image.width();
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (darkness(image, x, y, qGray(qRgb(22, 22, 38))) > 0.5) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        QVERIFY(last >= 0);
        // A dash asked to run 1 unit past the left outline starts near x = 32, and (40 - 32) / 8 =
        // 1; negative values lie inside the box. The tolerance of 0.25 units is 2 pixels.
        QVERIFY(std::abs((kBox.left() - first) / kUnit - left) <= 0.25);
        // One is added because last is the index of an inked column, while the box's right edge is
        // the coordinate after its final pixel.
        QVERIFY(std::abs((last + 1 - kBox.right()) / kUnit - right) <= 0.25);
    }
};

SCORVO_TEST_CLASS(TestSynthMarks)
#include "test_synth_marks.moc"
