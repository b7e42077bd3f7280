/*
 * Checks the figures that tell whether a sheet's printed boxes lie where its template expects
 * them, and the refusal that follows when they don't. exam_geometry draws a real exam page and
 * gives its box positions, and squares_off paints a picture of squares shifted from those boxes by
 * a known amount. The first tests pass that picture to registration_evidence and compare the
 * measured offset and the verdict of registration_doubtful with the shift. The limits test fills
 * the evidence by hand. The last one runs the whole reader over a scanned page with one corner
 * mark moved.
 */
#include "model/exam_sheet_builders.h"
#include "omr/registration_check.h"
#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "test_registry.h"

#include <QPainter>
#include <QTest>
#include <opencv2/imgproc.hpp>

using namespace reading_test;

namespace {

// The picture of printed squares that sit `dx`, `dy` pixels off the given boxes (all of them, or
// only those of rows from `first_row` on), white on black as the undistortion paints them.
cv::Mat squares_off(const box_rows& rows, double dx, double dy, int first_row = 0) {
    cv::Mat squares(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(0));
    for (int r = 0; r < rows.size(); ++r)
        for (const box_rect& box : rows[r]) {
            // Rows before first_row stay in place, so a picture can be right at the top of the
            // sheet and wrong further down.
            const double shift_x = r >= first_row ? dx : 0.0;
            const double shift_y = r >= first_row ? dy : 0.0;
            const cv::Point2d centre((box.x1 + box.x2) / 2.0 + shift_x, (box.y1 + box.y2) / 2.0 + shift_y);
            const cv::Point2d half((box.x2 - box.x1) / 2.0, (box.y2 - box.y1) / 2.0);
            // The corners round to whole pixels and a Rect built from two points leaves out its
            // right and bottom edge, so a square may sit a fraction of a pixel off the shift asked
            // for. square_offsets allows half a pixel.
            cv::rectangle(squares, cv::Rect(cv::Point(centre - half), cv::Point(centre + half)),
                          cv::Scalar::all(255), cv::FILLED);
        }
    return squares;
}

// The 40 questions of 5 answers make the 200 boxes square_offsets counts. These numbers and the
// code 1234 are repeated in the exam_record of the last test, whose template must describe this
// same page.
SheetGeometry exam_geometry(QImage* page = nullptr) {
    ExamSheetInput input;
    input.questions = 40;
    input.answers = 5;
    input.use_id = 1;
    input.use_code = 1;
    input.use_group = 1;
    input.test_code = 1234;
    QImage image;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    SheetGeometry geometry;
    if (!draw_exam_sheet_image(image, mask, input, columns, geometry))
        qFatal("the exam sheet could not be drawn");
    if (page)
        *page = image;
    return geometry;
}

} // namespace

class TestRegistrationCheck : public QObject {
    Q_OBJECT
private slots:
    void square_offsets_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("first_row");
        QTest::addColumn<double>("worst");
        QTest::newRow("on their places") << 0.0 << 0.0 << 0 << 0.0;
        QTest::newRow("2 pixels across") << 2.0 << 0.0 << 0 << 2.0;
        // Rows 0 to 19 are in place and the other twenty are 5 off: the sheet's figure is 5, not
        // the mean of 2.5.
        QTest::newRow("5 pixels down, the lower half") << 0.0 << 5.0 << 20 << 5.0;
        // Offsets count without their sign, and the larger of the two directions, 9, is the figure
        // expected.
        QTest::newRow("9 pixels up and 3 left") << -3.0 << -9.0 << 0 << 9.0;
    }
    // Each row's squares are measured against its boxes; the worst row gives the sheet's figure.
    void square_offsets() {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, first_row);
        QFETCH(double, worst);
        const box_rows rows = exam_geometry().answer_rows;
        // An empty report and no identity rows leave the answer rows as the one possible source of
        // doubt.
        const RegistrationEvidence evidence =
            registration_evidence(AlignmentReport{}, squares_off(rows, dx, dy, first_row), rows, box_rows());
        QCOMPARE(evidence.answers.boxes, 200);
        QCOMPARE(evidence.answers.found, 200);
        QVERIFY(std::abs(evidence.answers.worst_row_offset - worst) <= 0.5);
        QCOMPARE(evidence.identity.boxes, 0);
        QCOMPARE(registration_doubtful(evidence), worst > kAnswerOffsetLimit);
    }

    // A row whose squares are missing (hidden by marks) says nothing about its place; squares a
    // row and a half off are taken for the rows they came near, and are still far off those.
    void rows_without_squares_say_nothing() {
        const box_rows rows = exam_geometry().answer_rows;
        box_rows two_found = rows;
        // Only the painted copy loses squares; the measurement below still gets the full rows, so
        // three boxes of each row find nothing.
        for (box_row& row : two_found)
            row.resize(2);
        // An offset of 4.5 is doubtful in the limits test, yet here it must give 0.0: two squares
        // found of five (80 over 40 rows) are too few to place a row.
        RegistrationEvidence evidence =
            registration_evidence(AlignmentReport{}, squares_off(two_found, 0, 4.5), rows, box_rows());
        QCOMPARE(evidence.answers.found, 80);
        QCOMPARE(evidence.answers.worst_row_offset, 0.0);
        QVERIFY(!registration_doubtful(evidence));
        evidence = registration_evidence(AlignmentReport{}, squares_off(rows, 0, 40), rows, box_rows());
        QVERIFY(evidence.answers.worst_row_offset >= 12.0);
        QVERIFY(registration_doubtful(evidence));
    }

    void limits_data() {
        QTest::addColumn<double>("fourth");
        QTest::addColumn<double>("identity");
        QTest::addColumn<double>("answers");
        QTest::addColumn<bool>("doubtful");
        // Each later row pushes one figure past its limit and keeps the other two within theirs,
        // so one alone must be enough for doubt. Identity rows are held tighter than answer rows:
        // 3.5 is refused there, while 4.0 passes here.
        QTest::newRow("within every limit") << 16.0 << 3.0 << 4.0 << false;
        QTest::newRow("fourth corner mark far off") << 31.0 << 1.0 << 1.0 << true;
        QTest::newRow("identity rows off") << 2.0 << 3.5 << 1.0 << true;
        QTest::newRow("answer rows off") << 2.0 << 1.0 << 4.5 << true;
    }
    void limits() {
        QFETCH(double, fourth);
        QFETCH(double, identity);
        QFETCH(double, answers);
        QFETCH(bool, doubtful);
        RegistrationEvidence evidence;
        evidence.fourth_corner_offset = fourth;
        evidence.identity.worst_row_offset = identity;
        evidence.answers.worst_row_offset = answers;
        QCOMPARE(registration_doubtful(evidence), doubtful);
    }

    void sheet_with_a_misplaced_corner_mark_is_refused_data() {
        QTest::addColumn<int>("mark_shift");
        QTest::addColumn<int>("outcome");
        QTest::newRow("marks where printed") << 0 << int(SheetOutcome::kRead);
        QTest::newRow("bottom-left mark 12 units up") << -12 << int(SheetOutcome::kAlignmentDoubtful);
    }
    // A corner mark away from the sheet's corner (a mark merged with a smudge, or a blob taken for
    // it) misplaces every box near it: the printed squares show it and the sheet is not read.
    void sheet_with_a_misplaced_corner_mark_is_refused() {
        QFETCH(int, mark_shift);
        QFETCH(int, outcome);
        QImage page;
        const SheetGeometry geometry = exam_geometry(&page);
        for (int q = 0; q < 40; ++q)
            fill_box(page, geometry.answer_rows[q][q % 5], q % 2 ? Fill::kMostly : Fill::kSolid);
        // The digits run 0, 3, 6, 9, 2, 5, 8, 1, a different one in each column.
        for (int c = 0; c < 8; ++c)
            fill_digit(page, geometry.id_rows, c, (c * 3) % 10, Fill::kSolid);
        if (mark_shift != 0) {
            QPainter painter(&page);
            // The old mark is wiped before the new one is drawn: moved up by 12, the disc still
            // overlaps the wiped square and would lose its lower part in the other order. The
            // painter ends with this block, before the page is scanned.
            painter.fillRect(0, kSheetHeight - 21, 21, 21, Qt::white);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRect(0, kSheetHeight - 21 + mark_shift, 19, 19));
        }
        SheetTemplate sheet;
        QCOMPARE(build_exam_template(exam_record(1234, 40, 5, true, true, true, false), sheet),
                 TemplateStatus::kReady);
        cv::Mat scan = scan_page(page, 200, ordinary_scan(200));
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
        // Alignment succeeds in both cases, even with the moved mark, so the refusal rests on the
        // registration evidence alone.
        QCOMPARE(result.alignment_result, 0);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(registration_doubtful(result.registration), mark_shift != 0);
        // A refused sheet carries no answers at all, so none can be taken from misplaced boxes.
        QCOMPARE(result.reading.answers.empty(), mark_shift != 0);
    }
};

SCORVO_TEST_CLASS(TestRegistrationCheck)
#include "test_registration_check.moc"
