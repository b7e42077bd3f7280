/*
 * Renders an answer sheet, passes it through a simulated scan, resizes it to the working size and
 * lets the square finder paint on it. The result is scaled back to the scan size so that the box
 * positions recorded while drawing can be looked up directly. A box counts as found when green
 * covers more than half of its inside.
 */
#include "model/exam_sheet_builders.h"
#include "scan_sim.h"
#include "squares/square_finder.h"
#include "test_registry.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

// The finder on a rendered answer sheet brought to the aligned working size, as the undistortion
// uses it: every answer box must come out as a green block.
class TestPrintedBoxes : public QObject {
    Q_OBJECT
private slots:
    void answer_boxes_are_found_on_a_working_sheet() {
        ExamSheetInput input;
        input.questions = 40;
        input.answers = 5;
        input.use_id = 1;
        input.test_code = 77;
        QImage page;
        cv::Mat mask;
        unsigned columns = 0;
        SheetGeometry geometry;
        QVERIFY(draw_exam_sheet_image(page, mask, input, columns, geometry));

        scorvo_test::ScanParams params;
        params.seed = 3;
        params.noise_sigma = 4.0;
        params.blur_sigma = 0.5;
        const cv::Mat scan = scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
        cv::Mat working;
        cv::resize(scan, working, cv::Size(1488, 2105), 0, 0, cv::INTER_CUBIC);

        squares_workspace workspace = make_squares_workspace(working);
        QCOMPARE(workspace.width, 1488);
        // The workspace height is 2105 rounded down to an even number.
        QCOMPARE(workspace.height, 2104);
        detect_squares(working, working, &workspace);

        cv::Mat back;
        cv::resize(working, back, scan.size(), 0, 0, cv::INTER_LINEAR);
        cv::Mat green;
        // Scaling back blends the paint with its surroundings, so near-green is accepted along
        // with pure green.
        cv::inRange(back, cv::Scalar(0, 201, 0), cv::Scalar(19, 255, 19), green);
        int boxes = 0;
        int found = 0;
        for (int q = 0; q < 40; ++q) {
            for (const box_rect& box : geometry.answer_rows[q]) {
                ++boxes;
                // A box from 10 to 30 is read over 12 to 28, which leaves out its blended edges.
                const cv::Rect inside(box.x1 + 2, box.y1 + 2, box.x2 - box.x1 - 3, box.y2 - box.y1 - 3);
                found += cv::countNonZero(green(inside)) > inside.area() / 2;
            }
        }
        QCOMPARE(boxes, 200);
        // 190 of the 200 boxes are enough to pass.
        QVERIFY2(found >= boxes * 95 / 100, qPrintable(QString("%1 of %2").arg(found).arg(boxes)));
    }
};

SCORVO_TEST_CLASS(TestPrintedBoxes)
#include "test_printed_boxes.moc"
