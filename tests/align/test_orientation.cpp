/*
 * Checks the verdict is_rotated gives on made-up centre-mark candidates: 0 when a top candidate
 * passes, 1 when the bottom decides, -1 when it cannot tell. Each table row holds the two
 * right-hand corner marks, the candidate centroids of both bands and the expected verdict; the
 * test turns the centroids into components and makes the call. A separate test shows that the line
 * mask matters too.
 */
#include "omr/orientation.h"
#include "test_registry.h"

#include <QTest>

using Points = std::vector<cv::Point>;
Q_DECLARE_METATYPE(Points)

namespace {

// Sets just the two centroid fields and keeps the order, which the tie rows depend on. The casts
// are to unsigned, so a negative coordinate would wrap to a huge one.
std::vector<struct_CC> candidates(const Points& centroids) {
    std::vector<struct_CC> list;
    for (const cv::Point& p : centroids) {
        struct_CC cc;
        cc.ui32_centroid_x = uint32_t(p.x);
        cc.ui32_centroid_y = uint32_t(p.y);
        list.push_back(cc);
    }
    return list;
}

} // namespace

class TestOrientation : public QObject {
    Q_OBJECT
private slots:
    void decides_data() {
        QTest::addColumn<cv::Point>("pTD");
        QTest::addColumn<cv::Point>("pDD");
        QTest::addColumn<Points>("top");
        QTest::addColumn<Points>("bottom");
        QTest::addColumn<int>("result");
        // pTI = (100, 100) and pDI = (100, 3400) throughout.
        const cv::Point tr(2380, 100);
        const cv::Point br(2380, 3400);
        QTest::newRow("lone top candidate") << tr << br << Points{{1240, 110}} << Points{} << 0;
        QTest::newRow("nearer top candidate judged")
            << tr << br << Points{{1240, 110}, {1150, 100}} << Points{} << 0;
        // The candidate splits the 900 columns between the marks into 400 and 500; 500 / 400 =
        // 1.25 is already refused.
        QTest::newRow("top ratio exactly 1.25, no bottom")
            << cv::Point(1000, 100) << br << Points{{500, 100}} << Points{} << -1;
        QTest::newRow("top ratio exactly 1.25, bottom passes")
            << cv::Point(1000, 100) << br << Points{{500, 100}} << Points{{1240, 3400}} << 1;
        // Nearer is meant in rows here: (700, 100) lies on the marks' row but splits the width 600
        // to 1680, and the centred candidate 30 rows lower does not rescue it.
        QTest::newRow("nearer failing top hides a passing one")
            << tr << br << Points{{700, 100}, {1240, 130}} << Points{} << -1;
        QTest::newRow("nearer failing top, bottom decides")
            << tr << br << Points{{700, 100}, {1240, 130}} << Points{{1240, 3410}} << 1;
        QTest::newRow("both lists empty") << tr << br << Points{} << Points{} << -1;
        QTest::newRow("top wins over a passing bottom")
            << tr << br << Points{{1240, 100}} << Points{{1240, 3400}} << 0;
        QTest::newRow("upside down") << tr << br << Points{} << Points{{1240, 3400}} << 1;
        // Distances of 500 and 600 give 1.2, which the bottom refuses; 550 and 550 in the next
        // case pass.
        QTest::newRow("bottom ratio exactly 1.2")
            << tr << cv::Point(1200, 3400) << Points{} << Points{{600, 3400}} << -1;
        QTest::newRow("bottom centred")
            << tr << cv::Point(1200, 3400) << Points{} << Points{{650, 3400}} << 1;
        // Both lie 100 columns from x = 1140, so list order decides: 1240 is centred, 1040 splits
        // 940 to 1340, a ratio above 1.4.
        QTest::newRow("bottom tie: earlier passes")
            << tr << br << Points{} << Points{{1240, 3400}, {1040, 3400}} << 1;
        QTest::newRow("bottom tie: earlier fails")
            << tr << br << Points{} << Points{{1040, 3400}, {1240, 3400}} << -1;
        // On an upside-down scan a filled digit box comes before the mark; it lies nearer the line
        // x = half_bottom (1140) than the mark does, but 250 rows off the marks' line.
        QTest::newRow("bottom: filled box off the marks' line")
            << tr << br << Points{} << Points{{1060, 3150}, {1240, 3400}} << 1;
        QTest::newRow("bottom: nearer candidate on the marks' line judged")
            << tr << br << Points{} << Points{{1060, 3400}, {1240, 3400}} << -1;
        QTest::newRow("top candidate 1000 rows off") << tr << br << Points{{1240, 1100}} << Points{} << -1;
        // An upside-down sheet: heavy marks in the last answer rows come out in the top band, well
        // below the line of the corner marks; they are no centre mark.
        QTest::newRow("upside down: filled box below the top marks' line")
            << tr << br << Points{{1240, 300}} << Points{{1240, 3400}} << 1;
        QTest::newRow("upside down: filled box above the bottom marks' line")
            << tr << br << Points{} << Points{{1240, 3200}} << -1;
        // 57 rows off the marks' line still counts, 58 no longer does.
        QTest::newRow("top candidate just within the marks' line")
            << tr << br << Points{{1240, 157}} << Points{} << 0;
        QTest::newRow("top candidate just off the marks' line")
            << tr << br << Points{{1240, 158}} << Points{} << -1;
        // The distance to the left mark is 0, so a ratio over it has no finite value.
        QTest::newRow("top candidate on a corner mark's column")
            << tr << br << Points{{100, 100}} << Points{} << -1;
    }
    void decides() {
        QFETCH(cv::Point, pTD);
        QFETCH(cv::Point, pDD);
        QFETCH(Points, top);
        QFETCH(Points, bottom);
        QFETCH(int, result);
        // An all-zero mask gives -1 whatever the candidates are, so one pixel has to be lit.
        ImageMask lines(50, 50);
        lines(10, 10) = 255;
        const std::vector<std::vector<struct_CC>> lists{candidates(top), candidates(bottom)};
        // The corners go in as left then right, top pair before bottom pair; the top list must
        // come first in lists.
        QCOMPARE(is_rotated(lines, lists, cv::Point(100, 100), pTD, cv::Point(100, 3400), pDD), result);
    }

    void empty_line_mask_cannot_tell() {
        ImageMask lines(50, 50);
        const std::vector<std::vector<struct_CC>> lists{candidates({{1240, 100}}),
                                                        candidates({{1240, 3400}})};
        QCOMPARE(is_rotated(lines, lists, {100, 100}, {2380, 100}, {100, 3400}, {2380, 3400}), -1);
        lines(49, 49) = 255;
        QCOMPARE(is_rotated(lines, lists, {100, 100}, {2380, 100}, {100, 3400}, {2380, 3400}), 0);
    }
};

SCORVO_TEST_CLASS(TestOrientation)
#include "test_orientation.moc"
