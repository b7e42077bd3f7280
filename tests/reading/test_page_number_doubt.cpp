// A survey page number is read only from cells that are plainly blank or plainly printed: a page mark
// printed light is neither, and the sheet is set aside instead of being filed under another page.

#include "model/survey_sheet.h"
#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace reading_test;

namespace {

constexpr int kSurveyCode = 1300;

// The survey page with page number `page`, its printed page marks lightened to `grey` (0: as
// printed), every answer cell marked once.
QImage printed_page(const encuesta_parameters& survey, const survey_texts& texts, int page, int grey) {
    SurveySheetInput input;
    input.questions = unsigned(survey.QS_num_quest.toInt());
    input.subjects = survey.QS_num_ans.toInt();
    input.boxes = survey.QS_num_casillas_answers.toInt();
    input.test_code = kSurveyCode;
    input.texts.title = "Course survey";
    input.survey = texts;
    QImage image;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    SheetGeometry geometry;
    SurveySheetLayout layout;
    if (!draw_survey_sheet_image(image, mask, input, true, true, page, geometry, layout))
        qFatal("the survey sheet could not be drawn");
    for (int r = 0; r < geometry.answer_rows.size(); ++r)
        fill_box(image, geometry.answer_rows[r][r % input.boxes], Fill::kSolid);
    if (grey > 0) {
        image = image.convertToFormat(QImage::Format_RGB32);
        for (int bit = 0; bit < layout.page_marks.size(); ++bit) {
            if (!(page & (1 << bit)))
                continue;
            const box_rect& cell = layout.page_marks[bit][0];
            for (int y = cell.y1 - 1; y <= cell.y2 + 1; ++y)
                for (int x = cell.x1 - 1; x <= cell.x2 + 1; ++x)
                    if (image.valid(x, y) && qGray(image.pixel(x, y)) < grey)
                        image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return image;
}

} // namespace

class TestPageNumberDoubt : public QObject {
    Q_OBJECT
private slots:
    void light_page_marks_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("grey"); // of the printed page marks; 0 as printed
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("read");
        for (int dpi : {150, 300}) {
            QTest::addRow("page 5 as printed, %d dpi", dpi) << 5 << 0 << dpi << true;
            QTest::addRow("page 300 as printed, %d dpi", dpi) << 300 << 0 << dpi << true;
            // The alignment's cleaning paints grey darker than 170 black: a page mark printed lighter
            // than that stays light grey, lighter than the threshold but far darker than the paper.
            for (int grey : {175, 195})
                QTest::addRow("page 5 printed at grey %d, %d dpi", grey, dpi) << 5 << grey << dpi << false;
            QTest::addRow("page 300 printed at grey 180, %d dpi", dpi) << 300 << 180 << dpi << false;
        }
    }
    // A page mark as printed reads its page; one printed light is not taken for blank paper (which
    // filed the sheet under page 0, or under the page of its other marks), but doubted.
    void light_page_marks() {
        QFETCH(int, page);
        QFETCH(int, grey);
        QFETCH(int, dpi);
        QFETCH(bool, read);
        const encuesta_parameters survey = survey_record(kSurveyCode, 4, 3, 4, false, false, false);
        const survey_texts texts = survey_captions(4, 3);
        SheetTemplate sheet;
        QCOMPARE(build_survey_template(survey, texts, sheet), TemplateStatus::kReady);
        cv::Mat image = scan_page(printed_page(survey, texts, page, grey), 0, ordinary_scan(dpi));
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, {});
        if (read) {
            QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
            QCOMPARE(result.reading.page_number, page);
        } else {
            QCOMPARE(int(result.outcome), int(SheetOutcome::kPageNumberDoubtful));
        }
    }
};

SCORVO_TEST_CLASS(TestPageNumberDoubt)
#include "test_page_number_doubt.moc"
