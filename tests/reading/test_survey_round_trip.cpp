/*
 * Sends survey sheets through the full path: a page is drawn, filled in with known marks, turned
 * into a simulated scan and read back with a template built from the same record. The marks come
 * from cell_marks and are drawn by filled_survey, and the expected answers are derived from the
 * same list, so the test holds no second table of results. A second test prints a different code
 * from the one in the template and expects the sheet to be refused.
 */
#include "model/survey_sheet.h"
#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace reading_test;
using scorvo_test::ScanParams;

Q_DECLARE_METATYPE(ScanParams)

namespace {

const QString kId = "27182818";

// Per answer cell, the options marked: a spread of single marks, blanks and double marks.
QStringList cell_marks(int cells, int boxes) {
    QStringList marks;
    for (int r = 0; r < cells; ++r) {
        if (r % 5 == 4)
            marks << QString();
        else if (r % 7 == 2)
            marks << QString("%1%2").arg(QChar('A')).arg(QChar('A' + boxes - 1));
        else
            marks << QString(QChar('A' + (r * 2 + r / 3) % boxes));
    }
    return marks;
}

// Draws the survey page as printed, fills it in and returns it.
QImage filled_survey(const encuesta_parameters& survey, const survey_texts& texts, int printed_code,
                     int page_number, const QStringList& marks) {
    SurveySheetInput input;
    input.questions = unsigned(survey.QS_num_quest.toInt());
    input.subjects = survey.QS_num_ans.toInt();
    input.boxes = survey.QS_num_casillas_answers.toInt();
    input.use_id = survey.QS_use_id.toInt();
    input.use_code = survey.QS_use_code.toInt();
    input.use_group = survey.QS_use_group.toInt();
    // Passed separately from the record, so that a test can print a code the template does not
    // expect.
    input.test_code = printed_code;
    input.texts.title = "Course survey";
    input.survey = texts;
    QImage page;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    SheetGeometry geometry;
    SurveySheetLayout layout;
    if (!draw_survey_sheet_image(page, mask, input, true, true, page_number, geometry, layout))
        qFatal("the survey sheet could not be drawn");
    int filled = 0;
    // Stops at the shorter of the two lists. The counter runs on across cells, so solid and
    // partial fillings alternate over the whole page, and a double mark gets one of each.
    for (int r = 0; r < marks.size() && r < geometry.answer_rows.size(); ++r)
        for (QChar c : marks[r])
            fill_box(page, geometry.answer_rows[r][c.unicode() - 'A'],
                     filled++ % 2 ? Fill::kMostly : Fill::kSolid);
    // Without an ID field there are no digit boxes to fill, so the loop does not start.
    for (int i = 0; i < kId.size() && input.use_id; ++i)
        fill_digit(page, geometry.id_rows, i, kId[i].digitValue(), Fill::kMostly);
    return page;
}

} // namespace

class TestSurveyRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void survey_sheet_reads_back_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("page");
        QTest::addColumn<ScanParams>("scan");
        QTest::newRow("5 x 3 subjects, page 5, 200 dpi") << 5 << 3 << 4 << 5 << ordinary_scan(200);
        ScanParams coarse = ordinary_scan(150);
        coarse.rotation_deg = -0.5;
        coarse.shear = 0.003;
        // Page 4100 is 4096 + 4, so it needs the highest of the page marks, while page 5 in the
        // first case uses only low ones. The coarser scan is also turned and sheared.
        QTest::newRow("4 x 6 subjects, page 4100, 150 dpi") << 4 << 6 << 3 << 4100 << coarse;
    }
    // The page number printed on the sheet, the ID digits and every answer cell come back.
    void survey_sheet_reads_back() {
        QFETCH(int, questions);
        QFETCH(int, subjects);
        QFETCH(int, boxes);
        QFETCH(int, page);
        QFETCH(ScanParams, scan);

        const encuesta_parameters survey =
            survey_record(1234, questions, subjects, boxes, true, false, false);
        const survey_texts texts = survey_captions(questions, subjects);
        SheetTemplate sheet;
        QCOMPARE(build_survey_template(survey, texts, sheet), TemplateStatus::kReady);
        QCOMPARE(sheet.geometry.answer_rows.size(), questions * subjects);
        const QStringList marks = cell_marks(questions * subjects, boxes);
        QStringList expected;
        for (const QString& m : marks)
            expected << (m.size() > 1 ? QString("?") : m);

        cv::Mat image = scan_page(filled_survey(survey, texts, 1234, page, marks), 0, scan);
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, {});

        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        QCOMPARE(result.reading.code_read, 1234);
        QCOMPARE(result.reading.page_number, page);
        QCOMPARE(as_strings(result.reading.answers), expected);
        std::vector<int> id_rows;
        // The reader reports rows, not digits: digit 1 is row 0 and digit 0 would be row 9. For
        // this ID the list is 1, 6, 0, 7, 1, 7, 0, 7.
        for (QChar c : kId)
            id_rows.push_back(c.digitValue() == 0 ? 9 : c.digitValue() - 1);
        QCOMPARE(result.reading.id_indices, id_rows);
        QVERIFY(result.reading.code_indices.empty());
        QVERIFY(result.reading.group_indices.empty());
        QVERIFY(!result.score.has_key); // surveys are not scored
    }

    void survey_of_another_test() {
        const encuesta_parameters survey = survey_record(77, 3, 2, 5, false, false, false);
        const survey_texts texts = survey_captions(3, 2);
        SheetTemplate sheet;
        QCOMPARE(build_survey_template(survey, texts, sheet), TemplateStatus::kReady);
        // The page carries code 78 and the template 77. Its 6 cells, from 3 questions with 2
        // subjects, are filled in, so empty answers below cannot come from a blank sheet.
        cv::Mat image =
            scan_page(filled_survey(survey, texts, 78, 2, cell_marks(6, 5)), 0, ordinary_scan(150));
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kOtherTest));
        // The code found is still reported for a refused sheet, but the page number stays 0
        // although 2 is printed.
        QCOMPARE(result.reading.code_read, 78);
        QCOMPARE(result.reading.page_number, 0);
        QVERIFY(result.reading.answers.empty());
    }
};

SCORVO_TEST_CLASS(TestSurveyRoundTrip)
#include "test_survey_round_trip.moc"
