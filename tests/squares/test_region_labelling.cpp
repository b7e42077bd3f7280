/*
 * Checks the region labelling functions on masks drawn as text, on small colour images and on
 * generated pages. The mask fills first clear the one-pixel frame and then join neighbours of
 * equal non-zero value, while the colour fill labels the whole image, black and border included.
 * Regions are expected in the raster order of their first pixels, and labels count from 1 in that
 * same order. The fills are also held against each other: the clearing variant against the
 * labelling one, and the library-based labels against the colour fill.
 */
#include "squares/region_labelling.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

#include <opencv2/imgproc.hpp>

// Needed so that a cv::Mat can be a column of test data and be read back with QFETCH.
Q_DECLARE_METATYPE(cv::Mat)

namespace {

using Points = std::vector<cv::Point>;

// '#' is 255, 'o' is 100, anything else 0.
cv::Mat mask_from(const QStringList& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    cv::Mat mask(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x)
            mask.at<uint8_t>(y, x) = rows[y][x] == '#' ? 255 : rows[y][x] == 'o' ? 100 : 0;
    return mask;
}

// Compares two point lists without regard to order. The lists are taken by value because they are
// sorted here, and a repeated point still counts as a difference.
bool same_set(Points a, Points b) {
    const auto less = [](cv::Point p, cv::Point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

} // namespace

class TestRegionLabelling : public QObject {
    Q_OBJECT
private slots:
    void clearing_finds_the_same_regions_data() {
        QTest::addColumn<int>("connectivity");
        QTest::newRow("8") << 8;
        QTest::newRow("4") << 4;
    }
    // Both functions change the mask they are given, so the labelling one works on a clone. Its
    // result is the reference for the clearing one.
    void clearing_finds_the_same_regions() {
        QFETCH(int, connectivity);
        // Speckle of two values and solid blobs, touching the frame.
        cv::Mat mask(240, 320, CV_8UC1);
        // The fixed seed gives the same speckle on each run: about 40% of the pixels are 255, 20%
        // are 100 and the rest are 0.
        cv::RNG dice(11);
        for (int y = 0; y < mask.rows; ++y)
            for (int x = 0; x < mask.cols; ++x) {
                const int draw = dice.uniform(0, 10);
                mask.at<uint8_t>(y, x) = draw < 4 ? 255 : draw < 6 ? 100 : 0;
            }
        // Centred on column 0, so half of the disc is cut off by the image edge and the region
        // runs into the frame.
        cv::circle(mask, cv::Point(0, 100), 30, cv::Scalar(255), cv::FILLED);
        cv::rectangle(mask, cv::Rect(100, 50, 80, 60), cv::Scalar(100), cv::FILLED);
        cv::Mat labelled = mask.clone();
        std::vector<int32_t> labels;
        RegionList expected;
        detect_CCs(labelled, labels, expected, connectivity);
        RegionList regions;
        detect_CCs_clearing(mask, regions, connectivity);
        QVERIFY(expected.size() > 100);
        // This compares the order of the regions and of the points inside them, not only which
        // pixels belong together.
        QVERIFY(regions == expected);
        // The clearing variant keeps no labels and leaves the whole mask at zero, not just the
        // frame.
        QCOMPARE(cv::countNonZero(mask), 0);
    }

    void mask_regions_data() {
        QTest::addColumn<QStringList>("rows");
        // The expected pixel count of each region, in the order in which the regions are found.
        QTest::addColumn<QVector<int>>("sizes");
        QTest::newRow("all clear") << QStringList{".....", ".....", "....."} << QVector<int>{};
        QTest::newRow("only the frame set") << QStringList{"#####", "#...#", "#####"} << QVector<int>{};
        QTest::newRow("corner-touching pixels join")
            << QStringList{"......", ".#....", "..#...", "......"} << QVector<int>{2};
        QTest::newRow("rising diagonal")
            << QStringList{".....", "...#.", "..#..", ".#...", "....."} << QVector<int>{3};
        QTest::newRow("falling diagonal")
            << QStringList{"......", ".#....", "..#...", "...#..", "......"} << QVector<int>{3};
        // Touching pixels join only when their values are equal, so two non-zero values side by
        // side give two regions of one pixel.
        QTest::newRow("100 beside 255 stay apart")
            << QStringList{".....", ".#o..", "....."} << QVector<int>{1, 1};
        // The 2 x 2 blob is met first, at (1,1). The second starts at (5,1) and takes in (6,3)
        // through a diagonal step, which makes 3 pixels.
        QTest::newRow("two blobs in seed order")
            << QStringList{"........", ".##..#..", ".##..#..", "......#.", "........"} << QVector<int>{4, 3};
        // The bar covers rows 0 to 2 of column 2. Row 0 belongs to the frame and is cleared before
        // filling, so 2 pixels remain.
        QTest::newRow("region reaching the frame is cut")
            << QStringList{"..#..", "..#..", "..#..", "....."} << QVector<int>{2};
    }
    void mask_regions() {
        QFETCH(QStringList, rows);
        QFETCH(QVector<int>, sizes);
        cv::Mat mask = mask_from(rows);
        std::vector<int32_t> labels;
        RegionList regions;
        detect_CCs(mask, labels, regions, 8);
        // A wrong count ends the test here, which keeps the index into regions below within range.
        QCOMPARE(static_cast<int>(regions.size()), static_cast<int>(sizes.size()));
        for (int i = 0; i < sizes.size(); ++i)
            QCOMPARE(static_cast<int>(regions[i].size()), sizes[i]);
        // There is one label for each pixel of the mask, frame included, stored row by row.
        QCOMPARE(labels.size(), static_cast<size_t>(mask.total()));
        // The frame is cleared in the caller's mask.
        QCOMPARE(cv::countNonZero(mask.row(0)) + cv::countNonZero(mask.row(mask.rows - 1)) +
                     cv::countNonZero(mask.col(0)) + cv::countNonZero(mask.col(mask.cols - 1)),
                 0);
        // Each labelled pixel carries the number of the region that lists it.
        for (size_t k = 0; k < regions.size(); ++k)
            for (const cv::Point& p : regions[k])
                QCOMPARE(labels[static_cast<size_t>(p.y * mask.cols + p.x)], static_cast<int32_t>(k + 1));
    }

    void block_is_one_region_seeded_top_left() {
        cv::Mat mask(40, 30, CV_8UC1, cv::Scalar(0));
        mask(cv::Rect(7, 12, 10, 10)).setTo(255);
        std::vector<int32_t> labels;
        RegionList regions;
        detect_CCs(mask, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(1));
        QCOMPARE(regions[0].size(), size_t(100));
        // The first point of a region is its seed, the first of its pixels met when scanning row
        // by row.
        QCOMPARE(regions[0][0], cv::Point(7, 12));
        Points expected;
        for (int y = 12; y < 22; ++y)
            for (int x = 7; x < 17; ++x)
                expected.emplace_back(x, y);
        QVERIFY(same_set(regions[0], expected));
    }

    void points_follow_labelling_order() {
        // The seed (1,1) labels its neighbours in column order: (1,2), (2,1), (2,2); the last one
        // pushed, (2,2), is taken off the stack next and adds (3,2) and (3,3).
        cv::Mat mask = mask_from({".....", ".##..", ".###.", "...#.", "....."});
        std::vector<int32_t> labels;
        RegionList regions;
        detect_CCs(mask, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(1));
        const Points expected{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}, {3, 3}};
        // The lists are compared directly and not through same_set, because here the order itself
        // is what is tested.
        QCOMPARE(regions[0], expected);
    }

    // Starts from used containers: labels has the wrong size and old values, and regions already
    // holds two empty entries. The labels must be rebuilt from zero, while the regions must be
    // added behind the existing ones.
    void regions_are_appended_and_labels_restart() {
        cv::Mat mask = mask_from({".....", ".#.#.", "....."});
        std::vector<int32_t> labels(3, 7);
        RegionList regions(2);
        detect_CCs(mask, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(4));
        QCOMPARE(regions[2], Points{cv::Point(1, 1)});
        // Numbering starts again at 1 for each call, so label 1 belongs to regions[2] here and not
        // to regions[0].
        QCOMPARE(labels[1 * 5 + 1], 1);
        QCOMPARE(labels[1 * 5 + 3], 2);
        QCOMPARE(labels[0], 0);
    }

    // The same two pixels form a single region of 2 under 8-connectivity.
    void four_connectivity_keeps_diagonals_apart() {
        cv::Mat mask = mask_from({"......", ".#....", "..#...", "......"});
        std::vector<int32_t> labels;
        RegionList regions;
        detect_CCs(mask, labels, regions, 4);
        QCOMPARE(regions.size(), size_t(2));
    }

    void empty_and_wrong_type_masks() {
        std::vector<int32_t> labels;
        RegionList regions;
        cv::Mat empty;
        detect_CCs(empty, labels, regions, 8);
        // The inner pixels are non-zero, so an accepted mask would give a region. A 16-bit mask
        // has to leave the list as empty as a mask without pixels does.
        cv::Mat wide(3, 5, CV_16UC1, cv::Scalar(1000));
        detect_CCs(wide, labels, regions, 8);
        QVERIFY(regions.empty());
    }

    // The outline covers 3 to 8 in both directions, 20 pixels in all. It encloses 4 x 4 = 16 black
    // pixels and leaves 144 - 36 = 108 outside. Both black areas have the same colour, but the
    // closed ring keeps them apart even with diagonal steps.
    void colour_outline_gives_three_regions_in_order() {
        cv::Mat image(12, 12, CV_8UC3, cv::Scalar(0, 0, 0));
        cv::rectangle(image, cv::Rect(3, 3, 6, 6), cv::Scalar(255, 255, 255), 1);
        std::vector<int32_t> labels;
        RegionList regions;
        label_regions_b(image, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(3));
        QCOMPARE(regions[0][0], cv::Point(0, 0));
        QCOMPARE(regions[0].size(), size_t(144 - 36));
        QCOMPARE(regions[1][0], cv::Point(3, 3));
        QCOMPARE(regions[1].size(), size_t(20));
        QCOMPARE(regions[2][0], cv::Point(4, 4));
        QCOMPARE(regions[2].size(), size_t(16));
        // No pixel keeps label 0, since black is a colour like the others to this function.
        for (int32_t label : labels)
            QVERIFY(label >= 1 && label <= 3);
    }

    void colour_last_row_and_column_are_labelled() {
        cv::Mat image(6, 7, CV_8UC3, cv::Scalar(0, 0, 0));
        image.col(6).setTo(cv::Scalar(0, 255, 0));
        image.row(5).setTo(cv::Scalar(0, 0, 255));
        // Row 5 and column 6 cross at this pixel, so it is set last to give it a colour of its
        // own. That leaves 5 pixels to the column, 6 to the row and 5 x 6 = 30 to the black area.
        image.at<cv::Vec3b>(5, 6) = cv::Vec3b(1, 2, 3);
        std::vector<int32_t> labels;
        RegionList regions;
        label_regions_b(image, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(4));
        QCOMPARE(regions[0].size(), size_t(30));
        QCOMPARE(regions[1][0], cv::Point(6, 0));
        QCOMPARE(regions[1].size(), size_t(5));
        QCOMPARE(regions[2][0], cv::Point(0, 5));
        QCOMPARE(regions[2].size(), size_t(6));
        QCOMPARE(regions[3], Points{cv::Point(6, 5)});
    }

    void colours_differing_in_one_byte_are_apart() {
        cv::Mat image(3, 4, CV_8UC3, cv::Scalar(10, 20, 30));
        // Only the last channel differs, by one step, so the colours must be compared exactly and
        // with all three bytes.
        image(cv::Rect(2, 0, 2, 3)).setTo(cv::Scalar(10, 20, 31));
        std::vector<int32_t> labels;
        RegionList regions;
        label_regions_b(image, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(2));
        QCOMPARE(regions[1][0], cv::Point(2, 0));
    }

    // The library's labels, renumbered, are those of the fill: the same regions in the order of
    // their first pixels, with their pixel counts and mean positions.
    void raster_order_labels_match_the_fill_data() {
        QTest::addColumn<cv::Mat>("mask");
        QTest::newRow("diagonal neighbours") << mask_from({"#.....", ".#..#.", "..##..", "......", "#....#"});
        QTest::newRow("a U before a speck on its first row")
            << mask_from({"........#.", "#...#.....", "#...#..#..", "#####.....", ".........#"});
        // The centre pixel touches the inner ring from within, so this is two regions: the outer
        // ring, and the inner ring with its centre.
        QTest::newRow("nested rings") << mask_from(
            {"#########", "#.......#", "#.#####.#", "#.#.#.#.#", "#.#####.#", "#.......#", "#########"});
        // Each step begins further left than the one above it, and the separate left leg joins
        // only on the bottom row. Everything is one region whose first pixel is (6,0).
        QTest::newRow("stairs from the right")
            << mask_from({"......##", ".....##.", "....##..", "#..##...", "#.##....", "###....."});
        cv::Mat specks(150, 200, CV_8UC1, cv::Scalar(0));
        cv::RNG rng(40);
        for (int i = 0; i < 120; ++i)
            cv::rectangle(
                specks,
                cv::Rect(rng.uniform(0, 195), rng.uniform(0, 145), rng.uniform(1, 9), rng.uniform(1, 9)),
                cv::Scalar(255), cv::FILLED);
        QTest::newRow("random rectangles") << specks;
        cv::Mat squares(1124, 795, CV_8UC1, cv::Scalar(0));
        // 42 rows of 25 blocks give 1050 separate regions, with a sideways shift of 0 to 2 pixels
        // that changes from row to row.
        for (int y = 20; y < 1100; y += 26)
            for (int x = 30; x < 760; x += 30)
                cv::rectangle(squares, cv::Rect(x + (y / 26) % 3, y, 19 + x % 2, 9), cv::Scalar(255),
                              cv::FILLED);
        QTest::newRow("a sheet of squares") << squares;
    }
    void raster_order_labels_match_the_fill() {
        QFETCH(cv::Mat, mask);
        cv::Mat colour;
        cv::cvtColor(mask, colour, cv::COLOR_GRAY2BGR);
        std::vector<int32_t> fill_labels;
        RegionList fill_regions;
        label_regions_b(colour, fill_labels, fill_regions, 8);
        // The colour fill also returns the black areas. Looking up the first pixel in the mask
        // drops them, and the remaining regions keep their order, so white[i] must correspond to
        // label i + 1.
        RegionList white;
        for (const Points& region : fill_regions)
            if (mask.at<uint8_t>(region.front()) != 0)
                white.push_back(region);

        cv::Mat labels, stats, centroids;
        const int count = label_regions_in_raster_order(mask, labels, stats, centroids, 8);
        // The count includes the background as label 0. A mismatch returns from the test before
        // the labels are used as indexes into by_label.
        QCOMPARE(count, int(white.size()) + 1);
        std::vector<Points> by_label(white.size());
        for (int y = 0; y < labels.rows; ++y)
            for (int x = 0; x < labels.cols; ++x)
                if (const int label = labels.at<int32_t>(y, x))
                    by_label[size_t(label - 1)].push_back(cv::Point(x, y));
        for (size_t i = 0; i < white.size(); ++i) {
            // The points in by_label are in raster order and those of the fill in stack order, so
            // only the sets can be compared.
            QVERIFY(same_set(by_label[i], white[i]));
            const int label = int(i) + 1;
            QCOMPARE(stats.at<int>(label, cv::CC_STAT_AREA), int(white[i].size()));
            int64_t sx = 0;
            for (const cv::Point& p : white[i])
                sx += p.x;
            // Only whole pixels of the mean x are compared: a sum of 38 over 5 pixels gives 7 by
            // integer division, and the centroid 7.6 is cut to 7 as well.
            QCOMPARE(int(centroids.at<double>(label, 0)), int(sx / int64_t(white[i].size())));
        }
    }

    // A region as large as a 300 dpi page is filled without recursion; the time bound only guards
    // against a fill that has gone quadratic, not against a busy machine.
    void full_page_is_fast_and_complete() {
        // A 300 dpi page with scattered blobs and one region as large as most of the page.
        cv::Mat mask(3508, 2480, CV_8UC1, cv::Scalar(0));
        // The centres stay at least 50 pixels from the borders and the radius is 6, so clearing
        // the frame removes nothing from the blobs.
        for (int i = 0; i < 200; ++i)
            cv::circle(mask, cv::Point(50 + (i * 97) % 2380, 60 + (i * 131) % 3380), 6, cv::Scalar(255),
                       cv::FILLED);
        cv::Mat big(3508, 2480, CV_8UC1, cv::Scalar(255));
        std::vector<int32_t> labels;
        RegionList regions;
        QElapsedTimer timer;
        timer.start();
        detect_CCs(big, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(1));
        // The full page loses its frame, one pixel on each side: 3508 - 2 rows by 2480 - 2
        // columns.
        QCOMPARE(regions[0].size(), size_t(3506) * 2478);
        // The next call appends, so the region of the full page has to be removed or it would
        // enter the total.
        regions.clear();
        detect_CCs(mask, labels, regions, 8);
        int total = 0;
        for (const Points& region : regions)
            total += static_cast<int>(region.size());
        QCOMPARE(total, cv::countNonZero(mask));
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    }
};

SCORVO_TEST_CLASS(TestRegionLabelling)
#include "test_region_labelling.moc"
