/*
 * Checks the exam and survey sheet readers on images built in memory, with no simulated scan in
 * between. For exams, print_exam draws a page and keeps its geometry, and read_page rebuilds the
 * answer mask from that geometry and passes both to read_exam_sheet. Several tests skip the
 * drawing and call read_sheet, decide_answers or paint_annotated_base with boxes placed by hand,
 * so the expected pixels and letters follow from the coordinates. The slots share no state: each
 * one builds its own images and output variables.
 */
#include "model/exam_sheet_builders.h"
#include "model/survey_sheet.h"
#include "omr/exam_sheet_reader.h"
#include "omr/sheet_reader_core.h"
#include "omr/survey_sheet_reader.h"
#include "omr/undistort_squares.h"
#include "reading_fixtures.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QTest>
#include <iostream>
#include <sstream>

using namespace reading_test;

// Lets QTest::addColumn and QFETCH carry the lists of marked options used by decide_answers_data.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<std::vector<unsigned char>>)

namespace {

// A drawn page together with the box positions found while drawing it. The two belong together,
// because the reader looks for marks at exactly these coordinates.
struct PrintedExam {
    QImage page;
    SheetGeometry geometry;
};

// Draws an exam of 10 questions with 4 options each. The mask and the column count are outputs the
// drawing call demands and are dropped here. A failure ends the run through qFatal, because
// QVERIFY returns without a value and so cannot be used in a function that returns one.
PrintedExam print_exam(int code, bool id) {
    ExamSheetInput input;
    input.questions = 10;
    input.answers = 4;
    input.use_id = id ? 1 : 0;
    input.test_code = code;
    PrintedExam printed;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    if (!draw_exam_sheet_image(printed.page, mask, input, columns, printed.geometry))
        qFatal("the exam sheet could not be drawn");
    return printed;
}

// Reads a clean page (no scan) against its own geometry.
int read_page(const PrintedExam& printed, int test_code, int use_id, cv::Mat& annotated, std::vector<int>& id,
              DecidedAnswers& answers) {
    const cv::Mat sheet = scorvo_test::mat_from_qimage(printed.page);
    cv::Mat mask;
    // Built from the same answer rows that go to the reader below, so mask and boxes cannot
    // disagree.
    draw_box_mask(mask, printed.geometry.answer_rows);
    std::vector<int> group;
    std::vector<int> code;
    DecidedAnswers letters;
    const SheetGeometry& g = printed.geometry;
    // The callers see the status, 1 for a sheet that was read and 0 for one with another code, and
    // the annotated picture, the ID and the answers. Group, code and letters land in locals and
    // are dropped.
    return read_exam_sheet(sheet, mask, use_id, 0, 0, test_code, false, g.code_marks, g.id_rows, g.code_rows,
                           g.group_rows, g.answer_rows, annotated, id, group, code, letters, answers);
}

// Two rows of four boxes.
box_rows two_rows() {
    // Each box is 20 wide and 10 high, with a gap of 10 to the next one. The tint test relies on
    // these numbers: x = 110 lies inside the first box and x = 125 in the gap after it.
    return {{{100, 100, 120, 110}, {130, 100, 150, 110}, {160, 100, 180, 110}, {190, 100, 210, 110}},
            {{100, 130, 120, 140}, {130, 130, 150, 140}, {160, 130, 180, 140}, {190, 130, 210, 140}}};
}

} // namespace

// Qt Test runs each private slot as a test and, where a slot with the same name plus _data exists,
// repeats it for every row that slot adds.
class TestSheetReader : public QObject {
    Q_OBJECT
private slots:
    // The first code mark is worth 1, as the renderer prints it.
    void printed_code_is_read_data() {
        // The codes are sums of powers of two up to 4096. 1234 is 1024 + 128 + 64 + 16 + 2, so it
        // mixes marked and blank places; 4096 needs the highest mark alone, 8191 all thirteen and
        // 0 none.
        QTest::addColumn<int>("code");
        QTest::newRow("1") << 1;
        QTest::newRow("4096") << 4096;
        QTest::newRow("1234") << 1234;
        QTest::newRow("8191") << 8191;
        QTest::newRow("0") << 0;
    }
    void printed_code_is_read() {
        QFETCH(int, code);
        const PrintedExam printed = print_exam(code, false);
        cv::Mat annotated;
        std::vector<int> id;
        DecidedAnswers answers;
        QCOMPARE(read_page(printed, code, 0, annotated, id, answers), 1);
        QCOMPARE(int(answers.size()), 10);
        // The same page must be refused under a neighbouring code. The modulo keeps that code
        // within thirteen marks: 8191 is compared with 0, not with 8192.
        QCOMPARE(read_page(printed, (code + 1) % 8192, 0, annotated, id, answers), 0);
    }

    void sheet_of_another_test_leaves_the_outputs() {
        const PrintedExam printed = print_exam(300, true);
        cv::Mat annotated;
        // The outputs start with values this sheet could not give, so a reader that cleared or
        // filled them before comparing the code would be noticed.
        std::vector<int> id{5, 5};
        DecidedAnswers answers{{'X'}};
        QCOMPARE(read_page(printed, 301, 1, annotated, id, answers), 0);
        QCOMPARE(id, (std::vector<int>{5, 5}));
        QCOMPARE(as_strings(answers), QStringList{"X"});
        QCOMPARE(annotated.size(), cv::Size(kSheetWidth, kSheetHeight)); // the picture is drawn anyway
    }

    void digit_columns() {
        PrintedExam printed = print_exam(300, true);
        fill_digit(printed.page, printed.geometry.id_rows, 0, 1, Fill::kSolid);
        fill_digit(printed.page, printed.geometry.id_rows, 0, 2, Fill::kSolid); // two marks
        fill_digit(printed.page, printed.geometry.id_rows, 2, 1, Fill::kMostly);
        fill_digit(printed.page, printed.geometry.id_rows, 3, 4, Fill::kSolid);
        fill_digit(printed.page, printed.geometry.id_rows, 7, 0, Fill::kSolid);
        cv::Mat annotated;
        std::vector<int> id;
        DecidedAnswers answers;
        QCOMPARE(read_page(printed, 300, 1, annotated, id, answers), 1);
        // The list has one entry per column and holds the row of the mark, not the digit. Row 0
        // stands for digit 1 and row 9 for digit 0, so the 4 in column 3 gives 3 and the 0 in
        // column 7 gives 9. Both a blank column and one with two marks, such as column 0, give -1.
        QCOMPARE(id, (std::vector<int>{-1, -1, 0, 3, -1, -1, -1, 9}));

        // Without the ID field the list is not touched.
        std::vector<int> untouched{42};
        QCOMPARE(read_page(printed, 300, 0, annotated, untouched, answers), 1);
        QCOMPARE(untouched, std::vector<int>{42});
    }

    void decide_answers_data() {
        using Options = std::vector<std::vector<unsigned char>>;
        // Each inner list holds the marked option numbers of one row, 0 being A. With double_file
        // the rows go in pairs that give one answer: the second row takes back marks of the first.
        // {0, 1} with {1} leaves option 0, so A; {0, 1, 2} with {0} leaves two options, so "?".
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<Options>("marked");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("no mark") << false << Options{{}, {}} << QStringList{"", ""} << false;
        QTest::newRow("one mark") << false << Options{{2}, {}} << QStringList{"C", ""} << true;
        QTest::newRow("two marks") << false << Options{{0, 3}, {1}} << QStringList{"?", "B"} << true;
        QTest::newRow("taken back") << true << Options{{1}, {1}} << QStringList{""} << false;
        QTest::newRow("one of two taken back") << true << Options{{0, 1}, {1}} << QStringList{"A"} << true;
        QTest::newRow("two kept") << true << Options{{0, 1}, {}} << QStringList{"?"} << true;
        QTest::newRow("correction row only") << true << Options{{}, {2}} << QStringList{""} << false;
        QTest::newRow("three marks, one back") << true << Options{{0, 1, 2}, {0}} << QStringList{"?"} << true;
        QTest::newRow("unpaired last row") << true << Options{{3}} << QStringList{"D"} << true;
    }
    void decide_answers() {
        QFETCH(bool, double_file);
        QFETCH(std::vector<std::vector<unsigned char>>, marked);
        QFETCH(QStringList, answers);
        QFETCH(bool, drawn);
        cv::Mat annotated(300, 400, CV_8UC3, cv::Scalar::all(255));
        box_rows rows = two_rows();
        // Boxes and marks have to agree in number; the unpaired case needs a single row of boxes.
        rows.resize(int(marked.size()));
        // The leading :: picks the free function, since the slot of the same name hides it inside
        // this class.
        QCOMPARE(as_strings(::decide_answers(rows, marked, double_file, annotated)), answers);
        // countNonZero takes one channel only, so the picture is first reshaped to three times as
        // many columns of single values. The picture starts white, so one value other than 255
        // proves that something was drawn.
        QCOMPARE(cv::countNonZero(annotated.reshape(1) != 255) > 0, drawn);
    }

    void annotated_base_tints_the_answer_boxes() {
        const cv::Mat working(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(200));
        cv::Mat mask;
        draw_box_mask(mask, two_rows());
        cv::Mat annotated;
        paint_annotated_base(working, mask, annotated);
        // Pixels are addressed as row, then column: y = 105, x = 110. Only the third channel drops
        // inside a box, from 200 to 150, and the gap keeps the colour of the working image.
        QCOMPARE(annotated.at<cv::Vec3b>(105, 110), cv::Vec3b(200, 200, 150));
        QCOMPARE(annotated.at<cv::Vec3b>(105, 125), cv::Vec3b(200, 200, 200));
    }

    // A sheet of one grey level has no dark code mark: it reads as code 0 with nothing marked.
    void uniform_sheet_reads_as_code_zero() {
        // Only the geometry of this page is used; the reader is given the grey image.
        const PrintedExam printed = print_exam(0, false);
        const cv::Mat grey(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(128));
        cv::Mat mask;
        draw_box_mask(mask, printed.geometry.answer_rows);
        SheetReaderInput input;
        input.code_marks = printed.geometry.code_marks;
        input.answer_rows = printed.geometry.answer_rows;
        cv::Mat annotated;
        SheetReading reading;
        QCOMPARE(int(read_sheet(grey, mask, input, annotated, reading)), int(kSheetRead));
        QCOMPARE(reading.threshold, 0.0);
        QCOMPARE(as_strings(reading.answers), QStringList(10, QString()));
    }

    // The survey reader reads the page number printed on the sheet, and writes nothing for a sheet
    // of another survey.
    void survey_page_number() {
        SurveySheetInput input;
        input.questions = 2;
        input.subjects = 2;
        input.boxes = 4;
        input.test_code = 640;
        input.survey = survey_captions(2, 2);
        QImage page;
        cv::Mat page_mask(kSheetHeight, kSheetWidth, CV_8UC1);
        SheetGeometry g;
        SurveySheetLayout layout;
        QVERIFY(draw_survey_sheet_image(page, page_mask, input, true, true, 5, g, layout));
        fill_box(page, g.answer_rows[1][2], Fill::kSolid);
        const cv::Mat sheet = scorvo_test::mat_from_qimage(page);
        cv::Mat mask;
        draw_box_mask(mask, g.answer_rows);
        cv::Mat annotated;
        int page_number = -1;
        std::vector<int> id, group, code;
        DecidedAnswers cells;
        // The call with the wrong code comes first, while the outputs still hold their starting
        // values. After a successful read, page_number and cells would be filled and the check for
        // untouched outputs would mean nothing.
        QCOMPARE(read_survey_sheet(sheet, mask, 0, 0, 0, 641, false, g.code_marks, g.id_rows, g.code_rows,
                                   g.group_rows, g.answer_rows, layout.page_marks, annotated, page_number, id,
                                   group, code, cells),
                 0);
        QCOMPARE(page_number, -1);
        QVERIFY(cells.empty());
        QCOMPARE(read_survey_sheet(sheet, mask, 0, 0, 0, 640, false, g.code_marks, g.id_rows, g.code_rows,
                                   g.group_rows, g.answer_rows, layout.page_marks, annotated, page_number, id,
                                   group, code, cells),
                 1);
        QCOMPARE(page_number, 5);
        // Two questions with two subjects make four cells, and box 2 of cell 1 was filled, hence C
        // in second place.
        QCOMPARE(as_strings(cells), (QStringList{"", "C", "", ""}));
    }

    // Reading a sheet writes nothing to the error stream, whatever lies in its bottom-right corner:
    // a check of a small square there, whose verdict nothing used, printed a garbled line for every
    // sheet where the mask shows no square.
    void reading_is_silent() {
        cv::Mat sheet(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(255));
        sheet(cv::Rect(kSheetWidth - 25, kSheetHeight - 25, 10, 10)).setTo(cv::Scalar::all(0));
        const cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(255));
        SheetReaderInput input;
        input.code_marks = {{{300, 300, 320, 310}}};
        input.answer_rows = two_rows();
        cv::Mat annotated;
        SheetReading reading;
        std::ostringstream captured;
        // Everything sent to std::cerr goes to the string stream from here on.
        std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
        read_sheet(sheet, mask, input, annotated, reading);
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and std::cerr would keep pointing to a destroyed buffer.
        std::cerr.rdbuf(saved);
        QCOMPARE(QString::fromStdString(captured.str()), QString());
    }

    // Boxes moved partly past the edge of the sheet are measured on their pixels inside it.
    void boxes_past_the_edge() {
        cv::Mat sheet(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(255));
        // Blackens the whole visible part of the first box, 6 by 6 pixels. That is 36 of the box's
        // 200, or 18 percent, so a share taken over the full box would look almost blank.
        sheet(cv::Rect(0, 0, 6, 6)).setTo(cv::Scalar::all(0));
        sheet(cv::Rect(785, 1118, 10, 6)).setTo(cv::Scalar::all(0));
        const box_rows code{{{300, 300, 320, 310}}};
        const box_rows answers{{{-14, -4, 6, 6}, {785, 1118, 805, 1128}, {30, 30, 50, 40}},
                               {{-40, -40, -20, -30}, {800, 1130, 820, 1140}, {60, 30, 80, 40}}};
        cv::Mat mask;
        draw_box_mask(mask, answers);
        SheetReaderInput input;
        input.code_marks = code;
        input.answer_rows = answers;
        cv::Mat annotated;
        SheetReading reading;
        QCOMPARE(int(read_sheet(sheet, mask, input, annotated, reading)), int(kSheetRead));
        // The first row has two boxes whose visible parts are black, so it reads as a double mark.
        // In the second row the box lying wholly off the sheet must not count as marked, so the
        // answer stays blank.
        QCOMPARE(as_strings(reading.answers), (QStringList{"?", ""}));
    }
};

SCORVO_TEST_CLASS(TestSheetReader)
#include "test_sheet_reader.moc"
