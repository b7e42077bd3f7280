/*
 * Checks how the brightness of boxes on a sheet is measured, how a threshold is derived from those
 * values and how a sheet is stretched to the full range from black to white. Small synthetic
 * images make the expected numbers computable by hand. The uniform sheet test runs the whole chain
 * in order: stretch the image, measure the boxes into a table, take the threshold from the table,
 * then compare a box with it.
 */
#include "omr/box_luminance.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <limits>

// Qt Test keeps the cells of a data table as meta types, so the table type must be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(LuminanceTable)

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

box_rect box(int x1, int y1, int x2, int y2) {
    return box_rect{x1, y1, x2, y2};
}

} // namespace

class TestBoxLuminance : public QObject {
    Q_OBJECT
private slots:
    void threshold_data() {
        QTest::addColumn<LuminanceTable>("table");
        QTest::addColumn<double>("threshold");
        // The expected value is halfway between the darkest and the lightest entry: (20 + 200) / 2
        // = 110. The 30 between them has no effect.
        QTest::newRow("dark and light code boxes") << LuminanceTable{{20}, {30}, {200}} << 110.0;
        // The dark end is capped at 100, so the midpoint is (100 + 230) / 2 = 165 and not 190.
        QTest::newRow("dark reference stays at 100") << LuminanceTable{{150}, {230}} << 165.0;
        // With no entry to measure from, the result is the fixed value 50, for a table without
        // rows as for one whose rows are empty.
        QTest::newRow("empty table") << LuminanceTable{} << 50.0;
        QTest::newRow("empty rows") << LuminanceTable{{}, {}} << 50.0;
        QTest::newRow("all equal") << LuminanceTable{{60}, {60}, {60}} << 60.0;
        QTest::newRow("not a number left out") << LuminanceTable{{kNaN}, {20, 200}} << 110.0;
    }
    void threshold() {
        QFETCH(LuminanceTable, table);
        QFETCH(double, threshold);
        QCOMPARE(dummy_threshold(table), threshold);
    }

    void one_pixel_box_is_that_pixel() {
        cv::Mat image(4, 4, CV_8UC3, cv::Scalar(255, 255, 255));
        image.at<cv::Vec3b>(2, 1) = cv::Vec3b(10, 20, 30); // blue, green, red
        // The box from (1, 2) to (2, 3) covers just column 1 of row 2. The pixel is stored blue
        // first, so the red weight 0.299 goes with 30, and the sum is 21.85.
        QCOMPARE(box_luminance(image, 1, 2, 2, 3), 0.299 * 30 + 0.587 * 20 + 0.114 * 10);
        QCOMPARE(box_luminance(image, 0, 0, 1, 1), 0.299 * 255 + 0.587 * 255 + 0.114 * 255);
    }

    void mean_over_box_excludes_second_corner() {
        cv::Mat image(10, 10, CV_8UC3, cv::Scalar(255, 255, 255));
        image(cv::Rect(2, 2, 4, 3)).setTo(cv::Scalar(0, 0, 0));
        // Columns 2 to 5 and rows 2 to 4 are black, so a second corner of (6, 5) takes in no white
        // only if it is exclusive.
        QCOMPARE(box_luminance(image, 2, 2, 6, 5), 0.0);
        // One more column of white: a fifth of the pixels are white.
        QVERIFY(std::abs(box_luminance(image, 2, 2, 7, 5) - 255.0 / 5) < 1e-9);
    }

    void degenerate_and_outside_boxes() {
        cv::Mat image(10, 10, CV_8UC3, cv::Scalar(100, 100, 100));
        // Zero width leaves no pixel to average, which gives not a number, while the box with
        // swapped corners below gives 0.0.
        QVERIFY(std::isnan(box_luminance(image, 3, 3, 3, 8)));
        QCOMPARE(box_luminance(image, 5, 5, 2, 2), 0.0);
        // Partly off the sheet: the part on it.
        QVERIFY(std::abs(box_luminance(image, -5, 8, 3, 14) - 100.0) < 1e-9);
        QVERIFY(std::isnan(box_luminance(image, 20, 20, 25, 25)));
    }

    void table_has_the_layout_shape() {
        cv::Mat image(20, 20, CV_8UC3, cv::Scalar(255, 255, 255));
        image(cv::Rect(0, 0, 5, 5)).setTo(cv::Scalar(0, 0, 0));
        const box_rows layout{{box(0, 0, 5, 5), box(10, 10, 12, 12)}, {}, {box(0, 0, 10, 5)}};
        const LuminanceTable table = luminance_vectors(layout, image);
        QCOMPARE(table.size(), size_t(3));
        QCOMPARE(table[0].size(), size_t(2));
        // A row without boxes stays in the table as an empty row, so row numbers of table and
        // layout keep matching.
        QVERIFY(table[1].empty());
        QCOMPARE(table[0][0], 0.0);
        QVERIFY(std::abs(table[0][1] - 255.0) < 1e-9);
        // The box is ten columns wide and the first five are black, so the mean is 255 / 2 =
        // 127.5.
        QVERIFY(std::abs(table[2][0] - 127.5) < 1e-9);
    }

    void stretch_spans_black_to_white() {
        cv::Mat image(3, 3, CV_8UC3, cv::Scalar(120, 120, 120));
        image.at<cv::Vec3b>(0, 0) = cv::Vec3b(100, 100, 100);
        image.at<cv::Vec3b>(2, 2) = cv::Vec3b(200, 200, 200);
        image.at<cv::Vec3b>(1, 2) = cv::Vec3b(150, 150, 150);
        image.at<cv::Vec3b>(2, 0) = cv::Vec3b(0, 0, 255); // red, luminance 76.245: the darkest
        stretch_luminance(image);
        QCOMPARE(image.at<cv::Vec3b>(2, 0), cv::Vec3b(0, 0, 0));
        const uint8_t top = image.at<cv::Vec3b>(2, 2)[0];
        // Scaled values are cut to whole numbers, so floating-point error just under 255 may leave
        // the lightest pixel at 254.
        QVERIFY(top == 255 || top == 254);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
                QVERIFY(p[0] == p[1] && p[1] == p[2]);
            }
        // 100 -> (100 - 76.245) * 255 / (200 - 76.245), cut.
        const int expected = static_cast<int>((100 - 76.245) * (255.0 / (200 - 76.245)));
        // The formula gives 23.755 * 2.0605 = 48.9, cut to 48; one grey level either way is
        // accepted.
        QVERIFY(std::abs(image.at<cv::Vec3b>(0, 0)[0] - expected) <= 1);
    }

    void uniform_sheet_marks_nothing() {
        cv::Mat image(30, 30, CV_8UC3, cv::Scalar(128, 128, 128));
        stretch_luminance(image);
        // An image of one brightness has no range to stretch and becomes black. cv::countNonZero
        // takes one channel, hence the reshape.
        QCOMPARE(cv::countNonZero(image.reshape(1)), 0);
        const box_rows code{{box(1, 1, 5, 5)}, {box(10, 10, 14, 14)}};
        const LuminanceTable table = luminance_vectors(code, image);
        const double t = dummy_threshold(table);
        QCOMPARE(t, 0.0);
        // Both boxes measure 0 and the threshold is also 0; the strict comparison is what keeps a
        // featureless sheet free of marks.
        QVERIFY(!(table[0][0] < t));
    }

    void full_page_stretch_is_fast() {
        cv::Mat image(1124, 795, CV_8UC3);
        // The upper bound of cv::randu is exclusive, so the channels run from 30 to 219 and the
        // stretch has work to do at both ends.
        cv::randu(image, 30, 220);
        QElapsedTimer timer;
        timer.start();
        stretch_luminance(image);
        QVERIFY(timer.elapsed() < 10000);
        double low = 0, high = 0;
        cv::minMaxLoc(image.reshape(1), &low, &high);
        QCOMPARE(low, 0.0);
        QVERIFY(high >= 254.0);
    }
};

SCORVO_TEST_CLASS(TestBoxLuminance)
#include "test_box_luminance.moc"
