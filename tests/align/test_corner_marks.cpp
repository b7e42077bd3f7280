/*
 * Checks the search for corner marks and the top-centre mark on hand-made pixel lists, so each
 * limit can be hit to the exact pixel without drawing or scanning a sheet. The small builders
 * produce components with known area and bounding box; Search and centre_search pass them to the
 * code under test and keep its output for the assertions. The order of components in a list
 * matters, because which candidate is retained and which outer corner is reported both depend on
 * it.
 */
#include "omr/corner_marks.h"
#include "test_registry.h"

#include <QTest>

using Component = std::vector<cv::Point>;
using Components = std::vector<Component>;

// QFETCH and addColumn carry the component through QVariant, which needs this declaration, and it
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Component)

namespace {

// n pixels filling a rectangle `columns` wide, row by row, from (x0, y0).
Component filled(int x0, int y0, int columns, int n) {
    Component c;
    // The last row may be partly filled, so the area can change while the box stays the same: 652
    // and 653 pixels at 26 columns both cover 26 x 26.
    for (int i = 0; i < n; ++i)
        c.emplace_back(x0 + i % columns, y0 + i / columns);
    return c;
}

// The outline of the box (x0, y0)-(x0 + width, y0 + height).
Component outline(int x0, int y0, int width, int height) {
    Component c;
    for (int x = x0; x <= x0 + width; ++x) {
        c.emplace_back(x, y0);
        c.emplace_back(x, y0 + height);
    }
    // Starts one row in and stops one row short, because the first loop already added the four
    // corners; repeating them would inflate the pixel count that serves as area.
    for (int y = y0 + 1; y < y0 + height; ++y) {
        c.emplace_back(x0, y);
        c.emplace_back(x0 + width, y);
    }
    return c;
}

// A solid (2r+1) x (2r+1) block centred on (x, y).
Component block(int x, int y, int r = 5) {
    return filled(x - r, y - r, 2 * r + 1, (2 * r + 1) * (2 * r + 1));
}

// Runs the corner search in its constructor and keeps every output in arrays indexed by zone, so
// tests can use kTopLeft and the other zone constants as subscripts.
struct Search {
    std::vector<std::vector<struct_CC>> zones{4};
    // Braces around 4, 0 would build a two-element vector holding 4 and 0; the parentheses give
    // four zeros.
    std::vector<unsigned int> widths = std::vector<unsigned int>(4, 0);
    std::vector<unsigned int> heights = std::vector<unsigned int>(4, 0);
    cv::Point centre[4];
    cv::Point corner[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    bool found[4] = {false, false, false, false};

    Search(cv::Size size, const Components& components) {
        // The pixels are never set, so no expectation may rest on them; only the image size
        // counts, as the limits scale with it.
        const cv::Mat image(size, CV_8UC3);
        find_corner_mark_candidates(image, components, zones, widths, heights, centre[0], centre[1],
                                    centre[2], centre[3], corner[0], corner[1], corner[2], corner[3],
                                    found[0], found[1], found[2], found[3]);
    }
};

std::vector<std::vector<struct_CC>> centre_search(cv::Size size, const Components& components) {
    // Both lists must exist before the call: index 0 takes marks near the top, index 1 those near
    // the bottom.
    std::vector<std::vector<struct_CC>> lists(2);
    find_top_centre_mark(cv::Mat(size, CV_8UC3), components, lists);
    return lists;
}

} // namespace

class TestCornerMarks : public QObject {
    Q_OBJECT
private slots:
    // Each component lies in the top-left zone; does it pass the mark tests?
    void mark_tests_data() {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<Component>("component");
        QTest::addColumn<bool>("passes");
        const cv::Size a4_300(2480, 3508);
        const cv::Size a4_150(1240, 1754);
        // Both rows of this pair have the same bounding box, so only the area can decide. At half
        // the resolution the limit falls to a quarter: 652 / 4 = 163.
        QTest::newRow("300 dpi: 652 pixels") << a4_300 << filled(100, 100, 26, 652) << false;
        QTest::newRow("300 dpi: 653 pixels") << a4_300 << filled(100, 100, 26, 653) << true;
        QTest::newRow("150 dpi: 163 pixels") << a4_150 << filled(50, 50, 13, 163) << false;
        QTest::newRow("150 dpi: 164 pixels") << a4_150 << filled(50, 50, 13, 164) << true;
        // Width is largest minus smallest x, so 248 means 249 columns. The limits are inclusive:
        // 2480 / 10 = 248 and 3508 / 20 = 175, fraction dropped.
        QTest::newRow("width W/10, height H/20") << a4_300 << outline(100, 100, 248, 175) << true;
        QTest::newRow("width above W/10") << a4_300 << outline(100, 100, 249, 175) << false;
        QTest::newRow("height above H/20") << a4_300 << outline(100, 100, 175, 176) << false;
        // 66 pixels in 11 columns make 6 rows: 5 / 10 = 0.5, which still passes. The next row has
        // 5 rows of 12, giving 4 / 11.
        QTest::newRow("squareness 0.5") << cv::Size(400, 400) << filled(10, 10, 11, 66) << true;
        QTest::newRow("squareness below 0.5") << cv::Size(400, 400) << filled(10, 10, 12, 60) << false;
        QTest::newRow("one pixel high") << cv::Size(400, 400) << filled(10, 10, 21, 21) << false;
        // A single pixel has no extent on either axis, so its squareness would be 0 / 0; it must
        // still be accepted.
        QTest::newRow("0 x 0 on a tiny image") << cv::Size(100, 100) << Component{{5, 5}} << true;
        // One component without points, unlike the empty component list in
        // no_components_find_nothing.
        QTest::newRow("empty") << cv::Size(100, 100) << Component{} << false;
    }
    void mark_tests() {
        QFETCH(cv::Size, size);
        QFETCH(Component, component);
        QFETCH(bool, passes);
        const Search s(size, {component});
        QCOMPARE(s.zones[kTopLeft].size(), size_t(passes ? 1 : 0));
        QCOMPARE(s.found[kTopLeft], passes);
    }

    void record_holds_the_measures() {
        const Search s(cv::Size(2480, 3508), {filled(100, 200, 30, 900)});
        QCOMPARE(s.zones[kTopLeft].size(), size_t(1));
        const struct_CC& cc = s.zones[kTopLeft][0];
        QCOMPARE(cc.ui32_area, 900u);
        QCOMPARE(cc.ui32_centroid_x, 114u); // (100 + 129) / 2, fraction dropped
        QCOMPARE(cc.ui32_centroid_y, 214u);
        QCOMPARE(cc.ui32_width, 29u);
        QCOMPARE(cc.ui32_height, 29u);
        QCOMPARE(cc.i32_min_x, 100);
        QCOMPARE(cc.i32_max_y, 229);
        // The outer corner is the centroid moved by half the width and height, in whole numbers:
        // 29 / 2 = 14, so 114 - 14 = 100.
        QCOMPARE(cc.ui32_corner_x, 114u - 14u);
        QCOMPARE(cc.ui32_corner_y, 214u - 14u);
        QVERIFY(cc.b_selected);
        QCOMPARE(s.centre[kTopLeft], cv::Point(114, 214));
        QCOMPARE(s.widths[kTopLeft], 29u);
    }

    void zones_data() {
        QTest::addColumn<cv::Point>("centroid");
        QTest::addColumn<int>("zone");
        // 1000 x 1000: zones x < 200 or x > 800, y < 125 or y > 875.
        QTest::newRow("top-left") << cv::Point(100, 100) << int(kTopLeft);
        QTest::newRow("top-right") << cv::Point(900, 100) << int(kTopRight);
        QTest::newRow("bottom-left") << cv::Point(100, 900) << int(kBottomLeft);
        QTest::newRow("bottom-right") << cv::Point(900, 900) << int(kBottomRight);
        // The borders belong to no zone, and the centroid alone decides: this block covers x 195
        // to 205 yet is left out.
        QTest::newRow("x = W/5") << cv::Point(200, 100) << -1;
        QTest::newRow("x = W - W/5") << cv::Point(800, 100) << -1;
        QTest::newRow("y = H/8") << cv::Point(100, 125) << -1;
        QTest::newRow("y = H - H/8") << cv::Point(100, 875) << -1;
        QTest::newRow("middle") << cv::Point(500, 500) << -1;
    }
    void zones() {
        QFETCH(cv::Point, centroid);
        QFETCH(int, zone);
        const Search s(cv::Size(1000, 1000), {block(centroid.x, centroid.y)});
        for (int z = 0; z < 4; ++z) {
            QCOMPARE(s.zones[z].size(), size_t(z == zone ? 1 : 0));
            QCOMPARE(s.found[z], z == zone);
        }
        if (zone >= 0)
            QCOMPARE(s.centre[zone], centroid);
    }

    void retention_follows_list_order() {
        // The second block is nearer in x but further in y, so the first stays. The third is
        // nearer on both axes and takes over, which also clears the first one's flag.
        const Search s(cv::Size(1000, 1000), {block(100, 100), block(80, 120), block(90, 90)});
        const auto& list = s.zones[kTopLeft];
        QCOMPARE(list.size(), size_t(3));
        QVERIFY(!list[0].b_selected);
        QVERIFY(!list[1].b_selected);
        QVERIFY(list[2].b_selected);
        QCOMPARE(s.centre[kTopLeft], cv::Point(90, 90));
        QCOMPARE(s.corner[kTopLeft], cv::Point(85, 85));
    }

    void further_on_one_axis_does_not_displace() {
        const Search s(cv::Size(1000, 1000), {block(100, 100), block(120, 80)});
        QCOMPARE(s.centre[kTopLeft], cv::Point(100, 100));
        QVERIFY(s.zones[kTopLeft][0].b_selected);
        QVERIFY(!s.zones[kTopLeft][1].b_selected);
        // The zone's corner is that of the last candidate appended, retained or not.
        QCOMPARE(s.corner[kTopLeft], cv::Point(115, 75));
    }

    void outer_corners_face_the_sheet_corners() {
        const Search s(cv::Size(1000, 1000),
                       {block(100, 100, 6), block(900, 100, 6), block(100, 900, 6), block(900, 900, 6)});
        QCOMPARE(s.corner[kTopLeft], cv::Point(94, 94));
        QCOMPARE(s.corner[kTopRight], cv::Point(906, 94));
        QCOMPARE(s.corner[kBottomLeft], cv::Point(94, 906));
        QCOMPARE(s.corner[kBottomRight], cv::Point(906, 906));
    }

    void no_components_find_nothing() {
        const Search s(cv::Size(1000, 1000), {});
        for (int z = 0; z < 4; ++z) {
            QVERIFY(s.zones[z].empty());
            QVERIFY(!s.found[z]);
        }
        // Each start value is as far as possible from its own sheet corner, so a first candidate
        // is nearer on both axes and gets retained.
        QCOMPARE(s.centre[kTopLeft], cv::Point(9999999, 9999999));
        QCOMPARE(s.centre[kTopRight], cv::Point(0, 9999999));
        QCOMPARE(s.centre[kBottomLeft], cv::Point(9999999, 0));
        QCOMPARE(s.centre[kBottomRight], cv::Point(0, 0));
        // Still the value Search set before the call.
        QCOMPARE(s.corner[kTopLeft], cv::Point(-1, -1));
    }

    void centre_band_data() {
        QTest::addColumn<cv::Point>("centroid");
        QTest::addColumn<int>("list");
        // 1000 x 1000: band 400 < x < 600; top y < 125, bottom y > 875.
        QTest::newRow("top centre") << cv::Point(500, 50) << 0;
        QTest::newRow("bottom centre (upside down)") << cv::Point(500, 950) << 1;
        QTest::newRow("between") << cv::Point(500, 500) << -1;
        QTest::newRow("x = W/2 - W/10") << cv::Point(400, 50) << -1;
        QTest::newRow("x = W/2 + W/10") << cv::Point(600, 50) << -1;
        // The block reaches x = 604, past the band, but its centroid at 599 lies inside.
        QTest::newRow("just inside") << cv::Point(599, 950) << 1;
    }
    void centre_band() {
        QFETCH(cv::Point, centroid);
        QFETCH(int, list);
        const auto lists = centre_search(cv::Size(1000, 1000), {block(centroid.x, centroid.y)});
        QCOMPARE(lists[0].size(), size_t(list == 0 ? 1 : 0));
        QCOMPARE(lists[1].size(), size_t(list == 1 ? 1 : 0));
        if (list >= 0) {
            // Centre candidates get no outer corner and none is marked as retained; these lists
            // only collect them.
            QCOMPARE(lists[list][0].ui32_corner_x, 0u);
            QVERIFY(!lists[list][0].b_selected);
        }
    }
};

SCORVO_TEST_CLASS(TestCornerMarks)
#include "test_corner_marks.moc"
