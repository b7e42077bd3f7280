/*
 * Draws an exam sheet, fills in some boxes, simulates a scan and reads the code, the ID and the
 * answers back with the luminance and decision routines. The geometry returned by the drawing is
 * used twice, to place the marks and to measure the scan, so both must share one pixel grid. The
 * scan is stretched before anything is measured, and the threshold found on the printed code marks
 * then serves for the ID and the answers too.
 */
#include "model/exam_sheet_builders.h"
#include "omr/box_luminance.h"
#include "omr/mark_decisions.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

namespace {

// A pencil mark: the inside of the box filled with dark grey.
void fill_box(cv::Mat& sheet, const box_rect& box) {
    // Both corners belong to the filled rectangle. The two pixels left free on each side keep the
    // mark off the box's outline.
    cv::rectangle(sheet, cv::Point(box.x1 + 2, box.y1 + 2), cv::Point(box.x2 - 2, box.y2 - 2),
                  cv::Scalar(70, 70, 70), cv::FILLED);
}

} // namespace

// The building blocks together on a rendered exam sheet, scanned with a tint and noise but no
// displacement, so that the template boxes lie where the ink is.
class TestReadingASheet : public QObject {
    Q_OBJECT
private slots:
    void code_identity_and_answers_read_back() {
        ExamSheetInput input;
        input.questions = 12;
        input.answers = 5;
        input.use_id = 1;
        // The code is read back from 13 marks, which hold numbers up to 8191; 5417 needs the
        // highest of these bits, 4096.
        input.test_code = 5417;
        QImage page;
        cv::Mat mask;
        unsigned columns = 0;
        SheetGeometry geometry;
        QVERIFY(draw_exam_sheet_image(page, mask, input, columns, geometry));
        QCOMPARE(geometry.code_marks.size(), 13);
        QCOMPARE(geometry.id_rows.size(), 10);
        QVERIFY(geometry.answer_rows.size() >= 12);

        cv::Mat sheet = scorvo_test::mat_from_qimage(page);
        // ID 3 0 7 ...: digit d sits on row d - 1, the digit 0 on row 9.
        const int id_positions = geometry.id_rows[0].size();
        QVERIFY(id_positions >= 3);
        fill_box(sheet, geometry.id_rows[2][0]);
        fill_box(sheet, geometry.id_rows[9][1]);
        fill_box(sheet, geometry.id_rows[6][2]);
        if (id_positions > 3) {
            fill_box(sheet, geometry.id_rows[0][3]); // two marks in one column
            fill_box(sheet, geometry.id_rows[4][3]);
        }
        // Answers: question 1 -> B, question 2 -> A and D, question 3 blank, question 12 -> E.
        fill_box(sheet, geometry.answer_rows[0][1]);
        fill_box(sheet, geometry.answer_rows[1][0]);
        fill_box(sheet, geometry.answer_rows[1][3]);
        fill_box(sheet, geometry.answer_rows[11][4]);

        scorvo_test::ScanParams params;
        params.seed = 7;
        params.paper_tint = cv::Scalar(225, 235, 240);
        params.noise_sigma = 6.0;
        params.blur_sigma = 0.6;
        cv::Mat scan = scorvo_test::simulate_scan(sheet, params).image;
        // The boxes are measured at their template coordinates without any alignment, so a change
        // of size would shift them off the ink.
        QCOMPARE(scan.size(), sheet.size());

        // Cloned before the stretch, which changes the scan in place. The copy receives the answer
        // markers, so the measured image stays free of them.
        cv::Mat annotated = scan.clone();
        stretch_luminance(scan);
        const LuminanceTable code = luminance_vectors(geometry.code_marks, scan);
        const double threshold = dummy_threshold(code);
        int number = 0;
        bits_to_number(13, marks_from_threshold(code, threshold), &number);
        QCOMPARE(number, 5417);

        const LuminanceTable id = luminance_vectors(geometry.id_rows, scan);
        // Columns hold row indices, not digits: the digits 3, 0 and 7 give 2, 9 and 6. A column
        // without a mark and one with two marks both give -1.
        std::vector<int> expected_id(static_cast<size_t>(id_positions), -1);
        expected_id[0] = 2;
        expected_id[1] = 9;
        expected_id[2] = 6;
        QCOMPARE(read_digit_columns(id, threshold), expected_id);

        const LuminanceTable answers = luminance_vectors(geometry.answer_rows, scan);
        std::vector<std::vector<unsigned char>> indices;
        const auto letters =
            answers_and_option_indices(geometry.answer_rows, answers, annotated, threshold, indices);
        QCOMPARE(letters[0], std::vector<char>{'B'});
        QCOMPARE(letters[1], (std::vector<char>{'A', 'D'}));
        QVERIFY(letters[2].empty());
        QCOMPARE(letters[11], std::vector<char>{'E'});
        // Counting the marked rows also catches marks reported in rows not checked by name; only
        // questions 1, 2 and 12 were filled.
        int marked_rows = 0;
        for (const auto& row : letters)
            marked_rows += !row.empty();
        QCOMPARE(marked_rows, 3);
        const cv::Point centre = box_centre(geometry.answer_rows[11][4]);
        QCOMPARE(annotated.at<cv::Vec3b>(centre), kMarkerAnswer);
    }
};

SCORVO_TEST_CLASS(TestReadingASheet)
#include "test_reading_a_sheet.moc"
