/*
 * Checks the step that turns a stored exam or survey record into a SheetTemplate, the geometry,
 * mask and flags a reader works from. Records come from the exam_record and survey_record helpers,
 * and each test compares the returned TemplateStatus first and the template's fields only when the
 * status is kReady. Refusals are covered too, with separate statuses for a layout that cannot be
 * drawn and for missing captions.
 */
#include "omr/sheet_template.h"
#include "reading_fixtures.h"
#include "test_registry.h"

#include <QTest>
#include <algorithm>

using namespace reading_test;

class TestSheetTemplate : public QObject {
    Q_OBJECT
private slots:
    // Leading zeros are dropped, and text that is not wholly a number gives 0, not the digits
    // before the first letter: "12a" is 0, not 12.
    void record_numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("007") << "007" << 7;
        QTest::newRow("1234") << "1234" << 1234;
        QTest::newRow("not a number") << "12a" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void record_numbers() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(record_number(text), number);
    }

    void exam_template_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // Both cases end in 40 answer rows: a double file has an answer row and a correction row
        // per question, so 20 questions take as many rows as 40 ordinary ones.
        QTest::newRow("40 questions") << 40 << false << 40 << 2;
        QTest::newRow("double file, 20 questions") << 20 << true << 40 << 2;
    }
    void exam_template() {
        QFETCH(int, questions);
        QFETCH(bool, double_file);
        QFETCH(int, rows);
        QFETCH(int, columns);
        SheetTemplate sheet;
        // The flags turn on the ID and group fields and leave the code field off, which the sizes
        // below confirm: 10 rows each for ID and group, one per digit, and none for the code.
        QCOMPARE(build_exam_template(exam_record(77, questions, 5, true, false, true, double_file), sheet),
                 TemplateStatus::kReady);
        QCOMPARE(sheet.test_code, 77);
        QCOMPARE(sheet.boxes_per_row, 5);
        QCOMPARE(sheet.double_file, double_file);
        QCOMPARE(sheet.geometry.code_marks.size(), 13);
        QCOMPARE(sheet.geometry.id_rows.size(), 10);
        QVERIFY(sheet.geometry.code_rows.isEmpty());
        QCOMPARE(sheet.geometry.group_rows.size(), 10);
        QCOMPARE(sheet.geometry.answer_rows.size(), rows);
        QCOMPARE(sheet.answer_columns, columns);
        // An exam has every square flag set, whatever its number of questions, unlike a survey.
        QCOMPARE(sheet.square_flags, std::vector<bool>(kSquareFlagCount, true));
        QCOMPARE(sheet.mask.size(), cv::Size(kSheetWidth, kSheetHeight));
    }

    void exam_that_cannot_be_drawn_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("answers");
        QTest::newRow("no questions") << 0 << 4;
        QTest::newRow("too many questions") << 200 << 4;
        QTest::newRow("too many answers") << 100 << 13;
    }
    void exam_that_cannot_be_drawn() {
        QFETCH(int, questions);
        QFETCH(int, answers);
        SheetTemplate sheet;
        // An impossible layout has to come back as a status the caller can test.
        QCOMPARE(build_exam_template(exam_record(1, questions, answers, false, false, false, false), sheet),
                 TemplateStatus::kNotDrawable);
    }

    void survey_template() {
        SheetTemplate sheet;
        QCOMPARE(build_survey_template(survey_record(9, 4, 5, 3, false, true, false), survey_captions(4, 5),
                                       sheet),
                 TemplateStatus::kReady);
        QCOMPARE(sheet.kind, SheetKind::kSurvey);
        QCOMPARE(sheet.page_marks.size(), 13);
        // One row of boxes per pair of question and subject, so 4 questions with 5 subjects give
        // 20 rows.
        QCOMPARE(sheet.geometry.answer_rows.size(), 4 * 5);
        QCOMPARE(sheet.table.size(), 4);
        QCOMPARE(sheet.answer_columns, 4);
        QCOMPARE(int(sheet.square_flags.size()), kSquareFlagCount);
        // Only the positions the survey keeps have their flag set.
        QCOMPARE(int(std::count(sheet.square_flags.begin(), sheet.square_flags.end(), true)), 4 * 5);
    }

    void survey_without_enough_captions() {
        SheetTemplate sheet;
        // The record asks for 5 subjects and the captions cover 4.
        QCOMPARE(build_survey_template(survey_record(9, 4, 5, 3, false, false, false), survey_captions(4, 4),
                                       sheet),
                 TemplateStatus::kMissingSubjectCaptions);
    }

    void survey_that_cannot_be_drawn() {
        SheetTemplate sheet;
        // The captions match the 13 subjects here, so the refusal comes from the layout and not
        // from a missing caption.
        QCOMPARE(build_survey_template(survey_record(9, 4, 13, 3, false, false, false),
                                       survey_captions(4, 13), sheet),
                 TemplateStatus::kNotDrawable);
    }
};

SCORVO_TEST_CLASS(TestSheetTemplate)
#include "test_sheet_template.moc"
