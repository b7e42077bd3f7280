/*
 * Runs the pixel routines on tiny hand-made images and compares the resulting bytes exactly, with
 * values set right at the thresholds, where an off-by-one would show. A slot ending in _data fills
 * a table, and QTest then runs the slot of the same name once per row, reading the columns back by
 * their names. Images are built inside the slots, so no state passes from one test to the next.
 * The routines write into the images they are given, so a source pixel needed later is kept in its
 * own variable or checked afterwards. Corner searches use points as (x, y), while pixel access
 * takes (row, column).
 */
#include "omr/pixel_operations.h"
#include "test_registry.h"

#include <QTest>

namespace {

cv::Mat one_pixel(const cv::Vec3b& colour) {
    // The three bytes go in unchanged order, so index 0 of the colour is channel 0 of the image.
    return cv::Mat(1, 1, CV_8UC3, cv::Scalar(colour[0], colour[1], colour[2]));
}

} // namespace

// QTest keeps column values through Qt's meta-type system, so OpenCV types used in addColumn and
// QFETCH are declared to it here. The macro has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(cv::Vec3b)
Q_DECLARE_METATYPE(cv::Point)

class TestPixelOperations : public QObject {
    Q_OBJECT
private slots:
    void binarize_data() {
        // A pixel turns white only if all three bytes are above 180. In (181, 255, 180) the last
        // byte merely equals the limit, and that alone makes the whole pixel black.
        QTest::addColumn<cv::Vec3b>("pixel");
        QTest::addColumn<uint8_t>("level");
        QTest::newRow("all above") << cv::Vec3b(181, 181, 181) << uint8_t(255);
        QTest::newRow("one byte equal") << cv::Vec3b(181, 255, 180) << uint8_t(0);
        QTest::newRow("white stays") << cv::Vec3b(255, 255, 255) << uint8_t(255);
        QTest::newRow("dark") << cv::Vec3b(12, 200, 255) << uint8_t(0);
    }
    void binarize() {
        QFETCH(cv::Vec3b, pixel);
        QFETCH(uint8_t, level);
        cv::Mat image = one_pixel(pixel);
        binarize_rgb(image, 180);
        QCOMPARE(image.at<cv::Vec3b>(0, 0), cv::Vec3b(level, level, level));
    }

    void clear_dark_data() {
        // The rule runs opposite to that of binarize: a pixel is blackened only if all three bytes
        // are below 170. One byte at 170 is enough to keep (169, 169, 170) as it was, the two
        // darker bytes included.
        QTest::addColumn<cv::Vec3b>("pixel");
        QTest::addColumn<cv::Vec3b>("expected");
        QTest::newRow("all below") << cv::Vec3b(169, 169, 169) << cv::Vec3b(0, 0, 0);
        QTest::newRow("one byte equal") << cv::Vec3b(169, 169, 170) << cv::Vec3b(169, 169, 170);
        QTest::newRow("bright") << cv::Vec3b(250, 3, 3) << cv::Vec3b(250, 3, 3);
    }
    void clear_dark() {
        QFETCH(cv::Vec3b, pixel);
        QFETCH(cv::Vec3b, expected);
        cv::Mat image = one_pixel(pixel);
        clear_dark_pixels(image, 170);
        QCOMPARE(image.at<cv::Vec3b>(0, 0), expected);
    }

    void grey_filter_data() {
        // A pixel counts as grey while its largest and smallest bytes differ by no more than the
        // limit: 200 - 150 = 50 passes, 200 - 149 = 51 does not. Brightness plays no part, so the
        // nearly black (0, 0, 51) is coloured.
        QTest::addColumn<cv::Vec3b>("pixel");
        QTest::addColumn<bool>("grey");
        QTest::newRow("difference 50") << cv::Vec3b(200, 150, 200) << true;
        QTest::newRow("difference 51") << cv::Vec3b(200, 149, 200) << false;
        QTest::newRow("near grey") << cv::Vec3b(127, 128, 128) << true;
        QTest::newRow("red 51") << cv::Vec3b(0, 0, 51) << false;
    }
    void grey_filter() {
        QFETCH(cv::Vec3b, pixel);
        QFETCH(bool, grey);
        // A value found in neither the source rows nor the fill colours. It shows that a grey
        // pixel leaves both targets with their earlier content instead of being copied into them.
        const cv::Vec3b untouched(7, 8, 9);
        cv::Mat src = one_pixel(pixel);
        cv::Mat to_black = one_pixel(untouched);
        cv::Mat to_white = one_pixel(untouched);
        grey_filter_rgb(src, to_black, to_white, 50);
        QCOMPARE(to_black.at<cv::Vec3b>(0, 0), grey ? untouched : cv::Vec3b(0, 0, 0));
        QCOMPARE(to_white.at<cv::Vec3b>(0, 0), grey ? untouched : cv::Vec3b(255, 255, 255));
        QCOMPARE(src.at<cv::Vec3b>(0, 0), pixel);
    }

    void grey_filter_into_its_source() {
        cv::Mat scan(2, 2, CV_8UC3, cv::Scalar(200, 200, 200));
        scan.at<cv::Vec3b>(0, 1) = cv::Vec3b(40, 40, 220);
        scan.at<cv::Vec3b>(1, 0) = cv::Vec3b(30, 30, 30);
        cv::Mat clone = scan.clone();
        // The source is also the black target. The pixel (40, 40, 220) has to be judged before it
        // is overwritten: once black, its spread would be 0, it would pass as grey, and the clone
        // would keep the colour instead of turning white.
        grey_filter_rgb(scan, scan, clone, 50);
        QCOMPARE(scan.at<cv::Vec3b>(0, 1), cv::Vec3b(0, 0, 0));
        QCOMPARE(clone.at<cv::Vec3b>(0, 1), cv::Vec3b(255, 255, 255));
        QCOMPARE(scan.at<cv::Vec3b>(1, 0), cv::Vec3b(30, 30, 30));
        QCOMPARE(scan.at<cv::Vec3b>(0, 0), cv::Vec3b(200, 200, 200));
    }

    void dark_corner_data() {
        QTest::addColumn<QVector<cv::Point>>("dark");
        QTest::addColumn<cv::Point>("corner");
        // The smallest x and the smallest y are taken independently, so the corner (775, 1110)
        // need not be a dark pixel itself. With nothing dark in the window the answer is the
        // window's end, (795, 1124), one past the last pixel on both axes.
        QTest::newRow("bounds of two")
            << QVector<cv::Point>{{780, 1110}, {775, 1115}} << cv::Point(775, 1110);
        QTest::newRow("last pixel") << QVector<cv::Point>{{794, 1123}} << cv::Point(794, 1123);
        QTest::newRow("none") << QVector<cv::Point>{} << cv::Point(795, 1124);
        // Each point misses the window by one: x 769 against a start of 770, y 1098 against a
        // start of 1099.
        QTest::newRow("outside window")
            << QVector<cv::Point>{{769, 1110}, {780, 1098}} << cv::Point(795, 1124);
    }
    void dark_corner() {
        QFETCH(QVector<cv::Point>, dark);
        QFETCH(cv::Point, corner);
        cv::Mat sheet(1124, 795, CV_8UC3, cv::Scalar(255, 255, 255));
        for (const cv::Point& p : dark)
            sheet.at<cv::Vec3b>(p) = cv::Vec3b(0, 0, 0);
        // Starting from a point no search here can return shows that the result was really
        // written, also in the rows that expect the window's end.
        cv::Point found(-1, -1);
        find_dark_bounds_corner(sheet, 770, 1099, 795, 1124, &found);
        QCOMPARE(found, corner);
        // The one-channel mask reads one byte per pixel.
        cv::Mat mask(1124, 795, CV_8UC1, cv::Scalar(255));
        for (const cv::Point& p : dark)
            mask.at<uint8_t>(p) = 0;
        found = cv::Point(-1, -1);
        find_dark_bounds_corner(mask, 770, 1099, 795, 1124, &found);
        QCOMPARE(found, corner);
    }

    void dark_means_nine_or_less() {
        cv::Mat image(3, 3, CV_8UC3, cv::Scalar(255, 255, 255));
        // One byte of 10 is enough to make the pixel not dark, so the first search finds nothing
        // and gives the window's end, (3, 3).
        image.at<cv::Vec3b>(1, 2) = cv::Vec3b(9, 9, 10);
        cv::Point found;
        find_dark_bounds_corner(image, 0, 0, 3, 3, &found);
        QCOMPARE(found, cv::Point(3, 3));
        image.at<cv::Vec3b>(1, 2) = cv::Vec3b(9, 9, 9);
        find_dark_bounds_corner(image, 0, 0, 3, 3, &found);
        QCOMPARE(found, cv::Point(2, 1));
    }

    void one_channel_reads_one_byte() {
        // A lone dark byte between bright ones is a dark pixel of a mask.
        cv::Mat mask(2, 3, CV_8UC1, cv::Scalar(255));
        // Row 0, column 1 here is the point (1, 0) in the result.
        mask.at<uint8_t>(0, 1) = 0;
        cv::Point found;
        find_dark_bounds_corner(mask, 0, 0, 3, 2, &found);
        QCOMPARE(found, cv::Point(1, 0));
    }

    void dark_corner_leftwards_and_empty() {
        cv::Mat image(10, 10, CV_8UC3, cv::Scalar(255, 255, 255));
        image.at<cv::Vec3b>(4, 3) = cv::Vec3b(0, 0, 0);
        image.at<cv::Vec3b>(6, 6) = cv::Vec3b(0, 0, 0);
        cv::Point found;
        // With x running from 9 down towards 0, the first dark column met is the largest one: 6
        // out of 3 and 6. Rows still run downwards, so y is the smaller of 4 and 6.
        find_dark_bounds_corner(image, 9, 0, 0, 10, &found);
        QCOMPARE(found, cv::Point(6, 4));
        // Start and end x are equal, so no pixel is visited and the end of the window comes back.
        find_dark_bounds_corner(image, 5, 5, 5, 9, &found);
        QCOMPARE(found, cv::Point(5, 9));
        // A window that runs off the image reads only the pixels inside it.
        find_dark_bounds_corner(image, 5, 5, 20, 20, &found);
        QCOMPARE(found, cv::Point(6, 6));
    }

    void mirror() {
        cv::Mat two(1, 2, CV_8UC3);
        two.at<cv::Vec3b>(0, 0) = cv::Vec3b(1, 2, 3);
        two.at<cv::Vec3b>(0, 1) = cv::Vec3b(4, 5, 6);
        cv::Mat turned(1, 2, CV_8UC3, cv::Scalar(0, 0, 0));
        // The result is a half turn, not just a left-right flip: rows are reversed as well, which
        // one row cannot show but the 5 x 4 sheet below does.
        mirror_rgb_rows(two, turned);
        QCOMPARE(turned.at<cv::Vec3b>(0, 0), cv::Vec3b(4, 5, 6));
        QCOMPARE(turned.at<cv::Vec3b>(0, 1), cv::Vec3b(1, 2, 3));

        cv::Mat sheet(5, 4, CV_8UC3);
        cv::randu(sheet, 0, 256);
        // The turned image lands in the top left corner of a larger target, placed by the source's
        // size: pixel (0, 0) goes to (4, 3). Cells beyond 5 rows or 4 columns keep their 9s.
        cv::Mat larger(7, 6, CV_8UC3, cv::Scalar(9, 9, 9));
        mirror_rgb_rows(sheet, larger);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(larger.at<cv::Vec3b>(4 - y, 3 - x), sheet.at<cv::Vec3b>(y, x));
        QCOMPARE(larger.at<cv::Vec3b>(6, 5), cv::Vec3b(9, 9, 9));
        QCOMPARE(larger.at<cv::Vec3b>(0, 4), cv::Vec3b(9, 9, 9));
    }

    void empty_image_is_left_alone() {
        // No rows but five columns: the routines must go by the rows too and touch no pixel data.
        // The mirror target has to keep its content.
        cv::Mat empty(0, 5, CV_8UC3);
        binarize_rgb(empty, 180);
        clear_dark_pixels(empty, 170);
        grey_filter_rgb(empty, empty, empty, 50);
        cv::Mat target(2, 2, CV_8UC3, cv::Scalar(1, 1, 1));
        mirror_rgb_rows(empty, target);
        QCOMPARE(target.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 1, 1));
    }
};

SCORVO_TEST_CLASS(TestPixelOperations)
#include "test_pixel_operations.moc"
