/*
 * Checks how template answer boxes are moved onto the squares found on a scanned sheet. The
 * snapping tests paint white rectangles on a black sheet, snap a row of boxes to them and compare
 * the moved boxes and the missing flags, where 1 means that no square was accepted. Two tests feed
 * the second stage, which lends neighbours' offsets to missing boxes, with hand-made boxes and
 * flags. The last one runs the whole correction on a drawn sheet whose grid has been shifted.
 */
#include "model/exam_sheet_builders.h"
#include "omr/mark_decisions.h"
#include "omr/scanned_sheet.h"
#include "omr/undistort_squares.h"
#include "reading_fixtures.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

// Lets box_rect, and through Qt's container support std::vector<box_rect>, travel as a test data
// column.
Q_DECLARE_METATYPE(box_rect)

namespace {

// A squares image (black) with white rectangles given by their inclusive corners.
cv::Mat squares_image(const std::vector<box_rect>& white) {
    cv::Mat image(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(0));
    // Both corners are painted, so {105, 102, 108, 106} gives 4 x 5 = 20 white pixels, whereas the
    // boxes under test leave out x2 and y2.
    for (const box_rect& r : white)
        cv::rectangle(image, cv::Point(r.x1, r.y1), cv::Point(r.x2, r.y2), cv::Scalar::all(255), cv::FILLED);
    return image;
}

box_rows one_row(std::initializer_list<box_rect> boxes) {
    box_rows rows;
    rows << box_row(boxes);
    return rows;
}

} // namespace

class TestUndistortSquares : public QObject {
    Q_OBJECT
private slots:
    void no_square_keeps_the_template() {
        const box_rows template_boxes = one_row({{100, 100, 120, 110}, {130, 100, 150, 110}});
        box_rows boxes = template_boxes;
        const MissingSquares missing = snap_boxes_to_squares(squares_image({}), boxes);
        QCOMPARE(boxes, template_boxes);
        QCOMPARE(missing, (MissingSquares{{1, 1}}));

        cv::Mat mask;
        draw_box_mask(mask, boxes);
        QCOMPARE(mask.size(), cv::Size(kSheetWidth, kSheetHeight));
        QCOMPARE(int(mask.at<uchar>(100, 100)), 0);
        QCOMPARE(int(mask.at<uchar>(109, 119)), 0);
        QCOMPARE(int(mask.at<uchar>(110, 119)), 255); // x2 and y2 lie outside the box
        QCOMPARE(int(mask.at<uchar>(105, 120)), 255);
        QCOMPARE(cv::countNonZero(mask == 0), 2 * 20 * 10);
    }

    void box_moves_onto_its_square_data() {
        QTest::addColumn<box_rect>("box");
        QTest::addColumn<std::vector<box_rect>>("squares");
        QTest::addColumn<box_rect>("moved");
        // The threshold: 4 x 5 = 20 pixels inside the box are too few, while the next row's 3 x 7
        // = 21 are enough, and its centre (106, 105) less half of 20 x 10 gives the corner (96,
        // 100).
        QTest::newRow("20 pixels inside: stays")
            << box_rect{100, 100, 120, 110} << std::vector<box_rect>{{105, 102, 108, 106}}
            << box_rect{100, 100, 120, 110};
        QTest::newRow("21 pixels inside: centred")
            << box_rect{100, 100, 120, 110} << std::vector<box_rect>{{105, 102, 107, 108}}
            << box_rect{96, 100, 116, 110};
        // Both squares put 25 pixels in the box, so the count can't decide. The first, centred at
        // (207, 205), wins.
        QTest::newRow("equal counts: the earlier region")
            << box_rect{200, 200, 240, 220}
            << std::vector<box_rect>{{205, 203, 209, 207}, {225, 205, 229, 209}}
            << box_rect{187, 195, 227, 215};
        // Half of the width 15 is cut to 7 and laid off on both sides of the centre 100, giving 93
        // to 107.
        QTest::newRow("odd width loses a pixel")
            << box_rect{90, 300, 105, 310} << std::vector<box_rect>{{95, 302, 105, 308}}
            << box_rect{93, 300, 107, 310};
        // Joined, the two span x 500 to 519 with the centre 509.5 cut to 509, hence 499 to 519.
        // Taken apart, the left one would centre the box at 504.
        QTest::newRow("touching squares are one region")
            << box_rect{495, 498, 515, 508}
            << std::vector<box_rect>{{500, 500, 509, 509}, {510, 500, 519, 509}}
            << box_rect{499, 499, 519, 509};
        QTest::newRow("the larger share wins")
            << box_rect{300, 600, 320, 610}
            << std::vector<box_rect>{{296, 598, 303, 612}, {306, 598, 325, 612}}
            << box_rect{305, 600, 325, 610};
    }
    void box_moves_onto_its_square() {
        QFETCH(box_rect, box);
        QFETCH(std::vector<box_rect>, squares);
        QFETCH(box_rect, moved);
        box_rows boxes = one_row({box});
        const MissingSquares missing = snap_boxes_to_squares(squares_image(squares), boxes);
        QCOMPARE(boxes[0][0], moved);
        // The expected flag is derived from the move: an unchanged box counts as having no square.
        // A new row whose square should be found must therefore start off centre.
        QCOMPARE(missing[0][0], moved == box ? 1 : 0);
    }

    // A box filled in solid hides its own square; the next option's square reaching into it must not
    // pull it over, or the reader would measure the blank neighbour instead of the mark.
    void a_square_centred_outside_the_box_is_not_its_square() {
        box_rows boxes = one_row({{400, 400, 420, 410}, {425, 400, 445, 410}});
        // The square spans x 405 to 432 with its centre at 418. It covers 8 columns of the second
        // box, far more than 20 pixels, but its centre lies left of 425; for the first box, 400 to
        // 420, the centre is inside.
        const MissingSquares missing = snap_boxes_to_squares(squares_image({{405, 398, 432, 412}}), boxes);
        QCOMPARE(boxes[0][1], (box_rect{425, 400, 445, 410}));
        QCOMPARE(missing[0][1], 1);
        QCOMPARE(missing[0][0], 0);
        QVERIFY(boxes[0][0].x1 > 400 && boxes[0][0].x2 <= 430);
    }

    void a_square_between_two_boxes_moves_neither() {
        box_rows boxes = one_row({{400, 400, 420, 410}, {425, 400, 445, 410}});
        // Centred at 422, between the first box's end at 420 and the second's start at 425, the
        // square belongs to neither although it covers 10 columns of each.
        snap_boxes_to_squares(squares_image({{410, 398, 434, 412}}), boxes);
        QCOMPARE(boxes, one_row({{400, 400, 420, 410}, {425, 400, 445, 410}}));
    }

    // Dark paper cut off from the background by a painted line is no square.
    void dark_pocket_is_never_a_square() {
        const box_rows template_boxes = one_row({{500, 500, 520, 510}});
        box_rows boxes = template_boxes;
        // The line runs the full height of the sheet, so the black to its right, where the box
        // lies, is a region of its own.
        const MissingSquares missing = snap_boxes_to_squares(squares_image({{300, 0, 301, 1123}}), boxes);
        QCOMPARE(boxes, template_boxes);
        QCOMPARE(missing[0][0], 1);
    }

    // With every position excluded, as exam runs pass them, the second stage changes nothing.
    void excluded_positions_keep_the_snapped_boxes() {
        const box_rows template_boxes = one_row({{90, 300, 105, 310}, {120, 300, 135, 310}});
        box_rows boxes = one_row({{93, 300, 107, 310}, {120, 300, 135, 310}});
        const box_rows snapped = boxes;
        // The last arguments are boxes per row, rows per column, columns, and one flag per row,
        // true for excluded. The found box even keeps its width of 14 instead of the template's
        // 15.
        spread_square_offsets(boxes, template_boxes, {{0, 1}}, 2, 32, 1, std::vector<bool>(128, true));
        QCOMPARE(boxes, snapped);
    }

    void open_positions_take_offsets_from_neighbours() {
        std::vector<bool> flags(128, true);
        flags[0] = false;
        flags[1] = false;
        // A grid of two rows. Row 0: found (moved by +3), missing, found (+2, +1). Row 1: all missing.
        const box_rows template_boxes = {{{90, 300, 105, 310}, {120, 300, 140, 310}, {150, 300, 170, 310}},
                                         {{90, 330, 105, 340}, {120, 330, 140, 340}, {150, 330, 170, 340}}};
        box_rows boxes = {{{93, 300, 107, 310}, {120, 300, 140, 310}, {152, 301, 172, 311}},
                          {{90, 330, 105, 340}, {120, 330, 140, 340}, {150, 330, 170, 340}}};
        const MissingSquares missing = {{0, 1, 0}, {1, 1, 1}};
        spread_square_offsets(boxes, template_boxes, missing, 3, 2, 1, flags);
        QCOMPARE(boxes[0][0], (box_rect{93, 300, 108, 310}));  // template width again
        QCOMPARE(boxes[0][1], (box_rect{122, 300, 142, 310})); // mean of -3 and -2, truncated
        QCOMPARE(boxes[0][2], (box_rect{152, 301, 172, 311}));
        // Row 1 takes the offsets of the found boxes above; box 1 has no found neighbour.
        QCOMPARE(boxes[1][0], (box_rect{93, 330, 108, 340}));
        // The box above was itself missing, and the offset lent to it in this run isn't passed on;
        // the found boxes diagonally above don't count either.
        QCOMPARE(boxes[1][1], template_boxes[1][1]);
        QCOMPARE(boxes[1][2], (box_rect{152, 331, 172, 341}));
    }

    void mask_is_clipped_to_the_sheet() {
        cv::Mat mask;
        draw_box_mask(mask, one_row({{785, 1118, 805, 1128}, {-10, -5, 5, 3}}));
        // The sheet ends at x 794 and y 1123, leaving 10 x 6 pixels of the first box; the second
        // keeps x 0 to 4 and y 0 to 2.
        QCOMPARE(cv::countNonZero(mask == 0), 10 * 6 + 5 * 3);
    }

    // A print whose answer grid lies 3 pixels right and 4 down of the template: every answer box
    // finds its printed outline again.
    void shifted_grid_is_found() {
        const exam_parameters exam = reading_test::exam_record(99, 24, 4, false, false, false, false);
        SheetTemplate sheet;
        QCOMPARE(build_exam_template(exam, sheet), TemplateStatus::kReady);
        ExamSheetInput input;
        input.questions = 24;
        input.answers = 4;
        input.test_code = 99;
        QImage page;
        cv::Mat page_mask(kSheetHeight, kSheetWidth, CV_8UC1);
        unsigned columns = 0;
        SheetGeometry geometry;
        QVERIFY(draw_exam_sheet_image(page, page_mask, input, columns, geometry));
        cv::Mat printed = scorvo_test::mat_from_qimage(page);
        const cv::Rect grid(40, 230, 700, 850);
        cv::Mat shifted(printed.size(), printed.type(), cv::Scalar::all(255));
        printed.copyTo(shifted);
        // Clears the old grid first; otherwise strips of the unshifted print could stay along the
        // left and top of the moved copy.
        shifted(grid).setTo(cv::Scalar::all(255));
        printed(grid).copyTo(shifted(grid + cv::Point(3, 4)));

        cv::Mat aligned;
        cv::resize(shifted, aligned, cv::Size(kAlignedWidth, kAlignedHeight), 0, 0, cv::INTER_CUBIC);
        ReaderWorkspace workspace = make_reader_workspace();
        cv::Mat mask;
        box_rows boxes = sheet.geometry.answer_rows;
        const MissingSquares missing =
            correct_distortion_squares(aligned, mask, boxes, sheet.geometry.answer_rows, &workspace.squares,
                                       4, kSquareRowsPerColumn, sheet.answer_columns, sheet.square_flags);
        for (int r = 0; r < boxes.size(); ++r)
            for (int k = 0; k < boxes[r].size(); ++k) {
                QCOMPARE(missing[size_t(r)][size_t(k)], 0);
                const box_rect& t = sheet.geometry.answer_rows[r][k];
                QVERIFY2(std::abs(boxes[r][k].x1 - (t.x1 + 3)) <= 1 &&
                             std::abs(boxes[r][k].y1 - (t.y1 + 4)) <= 1,
                         qPrintable(QString("row %1 box %2 at %3, %4")
                                        .arg(r)
                                        .arg(k)
                                        .arg(boxes[r][k].x1)
                                        .arg(boxes[r][k].y1)));
                QCOMPARE(int(mask.at<uchar>(box_centre(boxes[r][k]))), 0);
            }
        // The squares were painted green on the aligned sheet.
        cv::Mat green;
        cv::inRange(aligned, cv::Scalar(0, 255, 0), cv::Scalar(0, 255, 0), green);
        QVERIFY(cv::countNonZero(green) > 24 * 4 * 200);
    }
};

SCORVO_TEST_CLASS(TestUndistortSquares)
#include "test_undistort_squares.moc"
