/*
 * Compares two ways of finding the printed squares round the boxes of an aligned sheet: a search
 * of the whole image, and one limited to a window round each expected place. A synthetic scan is
 * made and aligned by aligned_sheet, then either both searches run on it and their squares are
 * matched place by place through squares_at, or paint_printed_squares chooses between them. The
 * whole search serves as the reference throughout. The second test displaces the expected boxes to
 * force the fallback to it.
 */
#include "omr/scanned_sheet.h"
#include "omr/undistort_squares.h"
#include "squares/square_windows.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

#include <cstdlib>

using namespace omr_synth;

namespace {

using Settings = QMap<QString, double>;

// The template and the image belong to the same exam record, so the template's boxes are where the
// squares should lie. An empty image means that the alignment failed.
struct AlignedSheet {
    SheetTemplate sheet;
    cv::Mat aligned; // the working image the undistortion gets
};

// Sheet `index` of the hard profile on white paper with the given defects held fixed, scanned and
// aligned.
AlignedSheet aligned_sheet(const Settings& fixed, int index) {
    CorpusSettings settings;
    settings.seed = 40;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const Settings neutral{{"paper", 0},    {"falloff", 0.0}, {"keystone", 0.0}, {"crop", 0.0},
                           {"weight", 1.0}, {"turned", 0.0},  {"rotation", 0.0}};
    // The neutral values go in first and the caller's after them, so a caller can override one: a
    // row with "rotation" 3.0 replaces the 0.0 set here and keeps the other defects off.
    for (auto it = neutral.begin(); it != neutral.end(); ++it)
        settings.fixed[it.key()] = it.value();
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        settings.fixed[it.key()] = it.value();
    SynthTest test;
    SheetLayout layout;
    TruthRow truth;
    AlignedSheet result;
    if (!parse_synth_test(default_exam_record(), test, nullptr) || !sheet_layout(test, layout) ||
        build_exam_template(test.exam, result.sheet) != TemplateStatus::kReady)
        qFatal("sheet not drawable");
    cv::Mat scan = synthesize_scan(test, plan_sheet(settings, test, layout, index, truth));
    ReaderWorkspace workspace = make_reader_workspace();
    // A negative result leaves the image empty, which the tests check before using it. The clone
    // gives the result its own pixels, as a plain cv::Mat copy shares the workspace's buffer.
    if (align_scan(scan, workspace) >= 0)
        result.aligned = workspace.aligned.clone();
    return result;
}

std::vector<box_rect> flat(const box_rows& rows) {
    std::vector<box_rect> boxes;
    for (const box_row& row : rows)
        boxes.insert(boxes.end(), row.begin(), row.end());
    return boxes;
}

// The squares (four corners each) of the expected size within `margin` of the place.
std::vector<cv::Rect> squares_at(const std::vector<cv::Point>& corners, const cv::Rect& place, int margin) {
    // A side may differ by a quarter of its expected length but by at least 3 pixels: 5 for a side
    // of 20, and 3 for a side of 10, where a quarter would allow only 2.
    const auto near = [](int value, int expected) {
        return std::abs(value - expected) <= std::max(3, expected / 4);
    };
    std::vector<cv::Rect> found;
    // The corners form one flat list with four in a row per square; the bound i + 3 keeps an
    // incomplete last group from being read.
    for (size_t i = 0; i + 3 < corners.size(); i += 4) {
        const cv::Rect box = cv::boundingRect(std::vector<cv::Point>(&corners[i], &corners[i] + 4));
        const cv::Point centre = (box.tl() + box.br()) / 2;
        const cv::Point expected = (place.tl() + place.br()) / 2;
        if (near(box.width, place.width) && near(box.height, place.height) &&
            std::abs(centre.x - expected.x) <= margin && std::abs(centre.y - expected.y) <= margin)
            found.push_back(box);
    }
    return found;
}

// Compares opposite corners, not position and size, so the widths of two accepted squares can
// differ by up to 2.
bool within_a_pixel(const cv::Rect& a, const cv::Rect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.br().x - b.br().x) <= 1 &&
           std::abs(a.br().y - b.br().y) <= 1;
}

} // namespace

// The alias is needed here: written out, the comma in QMap<QString, double> would split the
// macro's argument in two.
Q_DECLARE_METATYPE(Settings)

class TestSquareWindows : public QObject {
    Q_OBJECT
private slots:
    void windows_find_the_squares_of_the_whole_search_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        QTest::newRow("upright, 300 dpi") << Settings{{"dpi", 300}} << 1;
        QTest::newRow("turned 3 degrees, 300 dpi") << Settings{{"dpi", 300}, {"rotation", 3.0}} << 2;
        QTest::newRow("150 dpi") << Settings{{"dpi", 150}, {"rotation", 0.5}} << 3;
        QTest::newRow("600 dpi") << Settings{{"dpi", 600}, {"rotation", -0.5}} << 4;
        QTest::newRow("keystone 2 %, 300 dpi") << Settings{{"dpi", 300}, {"keystone", 2.0}} << 5;
        QTest::newRow("printed twice as heavy, 150 dpi") << Settings{{"dpi", 150}, {"weight", 2.0}} << 6;
    }
    // Round every answer and identity box the windows find a square wherever the whole search finds
    // one, and every square they find there is one of the whole search's, within a pixel.
    void windows_find_the_squares_of_the_whole_search() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        const AlignedSheet drawn = aligned_sheet(fixed, index);
        QVERIFY(!drawn.aligned.empty());
        const std::vector<cv::Point> whole =
            find_squares(drawn.aligned, make_squares_workspace(drawn.aligned));
        const std::vector<cv::Rect> places =
            square_places(flat(boxes_with_squares(drawn.sheet)), drawn.aligned.size());
        const int margin = square_window_margin(drawn.aligned.size());
        // The windowed search gets a workspace of its own, so nothing is left in it from the whole
        // search above.
        squares_workspace workspace = make_squares_workspace(drawn.aligned);
        const WindowedSquares windowed = find_squares_in_windows(drawn.aligned, places, margin, workspace);
        QCOMPARE(windowed.windows, int(places.size()));

        int found_by_whole = 0;
        for (size_t i = 0; i < places.size(); ++i) {
            const std::vector<cv::Rect> by_whole = squares_at(whole, places[i], margin);
            const std::vector<cv::Rect> by_window = squares_at(windowed.squares, places[i], margin);
            found_by_whole += !by_whole.empty();
            // Tested in both directions: a window must agree where the whole search has a square
            // and must not claim one where it has none.
            QCOMPARE(windowed.agreed[i], !by_whole.empty());
            for (const cv::Rect& square : by_window) {
                const bool in_whole = std::any_of(by_whole.begin(), by_whole.end(), [&](const cv::Rect& r) {
                    return within_a_pixel(r, square);
                });
                QVERIFY2(in_whole, qPrintable(QStringLiteral("box %1").arg(i)));
            }
        }
        QCOMPARE(windowed.found, found_by_whole);
        // At least nine tenths of the places need a square, for instance 90 of 100. Without this,
        // two searches that both found nothing would pass every comparison above.
        QVERIFY(windowed.found * 10 >= windowed.windows * 9);
    }

    // Windows that miss their squares (here: a template off by more than the margin) leave the
    // sheet to the whole search, whose painting it then gets.
    void windows_that_miss_fall_back_to_the_whole_search() {
        const AlignedSheet drawn = aligned_sheet(Settings{{"dpi", 200}}, 7);
        QVERIFY(!drawn.aligned.empty());
        box_rows shifted = boxes_with_squares(drawn.sheet);
        // Both y values move by the same 13 pixels, so the boxes keep their size and only their
        // place is wrong.
        for (box_row& row : shifted)
            for (box_rect& box : row)
                box = box_rect{box.x1, box.y1 + 13, box.x2, box.y2 + 13};
        // The painting changes the image it is given, so each run below starts from a fresh clone
        // of the aligned sheet.
        cv::Mat by_windows = drawn.aligned.clone();
        const SquareSearch search = paint_printed_squares(by_windows, nullptr, shifted);
        QVERIFY(search.whole_sheet);
        cv::Mat by_whole = drawn.aligned.clone();
        paint_printed_squares(by_whole, nullptr);
        // The infinity norm is the largest difference of any pixel value, so 0 means that the two
        // pictures are identical.
        QCOMPARE(cv::norm(by_windows, by_whole, cv::NORM_INF), 0.0);

        // One row of the answers off: the rest would be found, but that row must be seen where it is.
        box_rows one_row_off = boxes_with_squares(drawn.sheet);
        for (box_rect& box : one_row_off[5])
            box = box_rect{box.x1, box.y1 + 13, box.x2, box.y2 + 13};
        cv::Mat row_off = drawn.aligned.clone();
        const SquareSearch row_search = paint_printed_squares(row_off, nullptr, one_row_off);
        QVERIFY(row_search.whole_sheet);
        // More than nine tenths of the windows still find their square, so the fallback comes from
        // the one displaced row and not from a poor overall share.
        QVERIFY(row_search.found > row_search.windows * 9 / 10);

        // The counterpart to the two cases above: with the boxes in place the windows suffice. A
        // search that fell back every time would fail here.
        cv::Mat in_place = drawn.aligned.clone();
        const SquareSearch found = paint_printed_squares(in_place, nullptr, boxes_with_squares(drawn.sheet));
        QVERIFY(!found.whole_sheet);
    }
};

SCORVO_TEST_CLASS(TestSquareWindows)
#include "test_square_windows.moc"
