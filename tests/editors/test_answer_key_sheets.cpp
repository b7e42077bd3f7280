// The sheet of a version: marked on the preview image and on the PDF page exactly where the reading
// engine looks, so that a printed key reads back as the row it came from.

#include "answer_key_fixtures.h"
#include "editor_fixtures.h"
#include "editors/sheet_marks.h"
#include "model/sheet_page.h"
#include "model/test_record_parser.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "omr/scanned_sheet.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace editor_test;

namespace {

// A4 in inches.
constexpr double kPaperWidth = 8.27;
constexpr double kPaperHeight = 11.69;

// Samples one pixel in the middle of the box, so its outline does not count, and asks for pure
// black. The box must be in the image's own pixels: edges 10 and 21 give column 15.
bool box_is_marked(const QImage& image, const box_rect& box) {
    return image.pixel((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2) == qRgb(0, 0, 0);
}

// The number of boxes of this geometry's list that are black in the middle.
int marked_boxes(const QImage& image, const box_rows& rows) {
    int count = 0;
    for (const box_row& row : rows)
        for (const box_rect& box : row)
            count += box_is_marked(image, box) ? 1 : 0;
    return count;
}

// Selects a row as a user does, with a click that makes the editor mark that row on the preview.
// The window has to be on screen first so that the cells are laid out and have a place to click.
// Item rectangles are in viewport coordinates, hence the click on the viewport and not on the
// table.
void press_row(set_permutations& editor, int row) {
    QTableWidget* table = editor.table_answers;
    if (!editor.isVisible()) {
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, 0)).center());
}

// A scan of a printed page as a flat-bed scanner gives it at 200 dpi.
cv::Mat scan_of(const QImage& page, double page_dpi) {
    scorvo_test::ScanParams params;
    // Brings the page from its own resolution to 200 dpi: a 300 dpi page shrinks to two thirds.
    params.scale = 200.0 / page_dpi;
    // A tenth of an inch in page pixels, 30 at 300 dpi, so the margin is the same on paper for
    // both kinds of page.
    params.paper_margin = int(std::lround(page_dpi / 10));
    params.bed_margin = 10;
    // The slight tilt, blur and noise make the reader find the sheet and judge its marks as on a
    // real scan, rather than meet pixel-perfect boxes.
    params.rotation_deg = 0.5;
    params.blur_sigma = 0.6;
    params.noise_sigma = 3.0;
    return scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
}

// The editor's PDF page of its current sheet_data painted at 300 dpi, as a printer puts it on paper.
QImage pdf_page_at_300_dpi(set_permutations& editor) {
    constexpr double kDpi = 300.0;
    constexpr double kInchesPerMetre = 39.37007874;
    // A4 at 300 dpi comes to 2481 by 3507 pixels.
    QImage page(int(std::lround(kPaperWidth * kDpi)), int(std::lround(kPaperHeight * kDpi)),
                QImage::Format_RGB32);
    // The image claims the PDF's resolution, not 300 dpi, so that text sized in points gets the
    // size it has in the PDF. The painter's scale then enlarges drawing and text together;
    // claiming 300 dpi as well would enlarge such text twice.
    const int dots_per_metre = int(std::lround(kPdfResolution * kInchesPerMetre));
    page.setDotsPerMeterX(dots_per_metre);
    page.setDotsPerMeterY(dots_per_metre);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(kDpi / kPdfResolution, kDpi / kPdfResolution);
    // Drawing the sheet returns where its boxes landed. The marks below must use this geometry, as
    // the preview's is in other units.
    const SheetGeometryF geometry = draw_editor_sheet_pdf(painter, editor.sheet_test);
    // The flags come from the editor, so the marks follow the same blocks and layout as the sheet
    // just drawn.
    PermutationMarks marks;
    marks.survey = editor.sheet_test.survey;
    marks.double_file = editor.sheet_test.double_file;
    marks.use_code = editor.use_code;
    marks.use_group = editor.use_group;
    marks.table = editor.image_sheet.table;
    draw_permutation_marks(painter, marks, geometry, editor.sheet_data);
    return page;
}

// The scan of a row's sheet: the preview image, or the PDF page printed at 300 dpi.
cv::Mat scan_of_row(set_permutations& editor, int row, bool pdf) {
    // Must come first: both branches paint from the sheet_data that this call fills for the row.
    editor.fill_struct_permutation_solutions(row);
    if (pdf)
        return scan_of(pdf_page_at_300_dpi(editor), 300.0);
    QString no_path;
    // Redraws marked_sheet_image from the new data; the next line would otherwise scan the sheet
    // of an earlier row or a blank one.
    editor.show_save_mask_image_label(false, no_path);
    // The preview covers the full paper width, so its pixel width over the inches gives its
    // resolution.
    return scan_of(editor.marked_sheet_image, kSheetWidth / kPaperWidth);
}

// One string per answer row. The length is passed because the vector has no closing zero. An
// unmarked row gives an empty string and two marks give two letters, so neither can equal an
// expected single letter.
QStringList letters_of(const DecidedAnswers& answers) {
    QStringList letters;
    for (const std::vector<char>& answer : answers)
        letters << QString::fromLatin1(answer.data(), int(answer.size()));
    return letters;
}

} // namespace

// Two kinds of check work together here. The first clicks a row and looks at single pixels of the
// preview, using the editor's own box geometry. The second turns the sheet into a simulated scan
// and gives it to the reading engine, with a template built from the test record instead of taken
// from the editor, so a marking error cannot hide behind geometry shared by both sides.
class TestAnswerKeySheets : public QObject {
    Q_OBJECT
private slots:
    // Having a key in the table marks nothing yet: the preview stays blank until a row is pressed.
    void opens_on_the_blank_sheet() {
        auto editor =
            make_key_editor(key_request(exam_record(42, 5, 4, false, true, true), {key(3, 5, "ABCDA")}));
        QCOMPARE(editor->marked_sheet_image.size(), QSize(kSheetWidth, kSheetHeight));
        QCOMPARE(editor->marked_sheet_image, editor->blank_sheet_image);
        QCOMPARE(marked_boxes(editor->marked_sheet_image, editor->image_sheet.geometry.answer_rows), 0);
        auto* label = qobject_cast<QLabel*>(editor->scrollArea_preview->widget());
        QVERIFY(label);
        QCOMPARE(label->pixmap().size(), QSize(kSheetWidth, kSheetHeight));
    }

    void code_zero_and_group_forty() {
        auto editor =
            make_key_editor(key_request(exam_record(42, 5, 4, false, true, true), {key(0, 40, "ABCDA")}));
        press_row(*editor, 0);
        const QImage& image = editor->marked_sheet_image;
        const SheetGeometry& geometry = editor->image_sheet.geometry;
        // The digit boxes run 1 to 9 and then 0, so 0 is at index 9 and a digit d above 0 at d -
        // 1.
        QVERIFY(box_is_marked(image, geometry.code_rows[9][0]));
        QCOMPARE(marked_boxes(image, geometry.code_rows), 1);
        // Group 40 has its tens in column 0 and its units in column 1: 4 is at index 3 and 0 at
        // index 9.
        QVERIFY(box_is_marked(image, geometry.group_rows[3][0]));
        QVERIFY(box_is_marked(image, geometry.group_rows[9][1]));
        QCOMPARE(marked_boxes(image, geometry.group_rows), 2);
        // The third answer, "C", is the third box of the third row.
        QVERIFY(box_is_marked(image, geometry.answer_rows[2][2]));
        QCOMPARE(marked_boxes(image, geometry.answer_rows), 5);
        // The code and group are written on their lines of the title box.
        const box_rect code_line = geometry.fields[kFieldCode];
        // Checks that something was written on the line, not what it says.
        QVERIFY(image.copy(code_line.x1, code_line.y1, code_line.x2 - code_line.x1,
                           code_line.y2 - code_line.y1) !=
                editor->blank_sheet_image.copy(code_line.x1, code_line.y1, code_line.x2 - code_line.x1,
                                               code_line.y2 - code_line.y1));

        // Marks never pile up: the next version starts again from the blank sheet.
        type_into_cell(editor->table_answers, 0, 0, "3");
        // A count of 1 shows that the mark for code 0 is gone; code 3 sits at index 2.
        QCOMPARE(marked_boxes(editor->marked_sheet_image, geometry.code_rows), 1);
        QVERIFY(box_is_marked(editor->marked_sheet_image, geometry.code_rows[2][0]));
    }

    // Four questions take eight rows, and question q, counted from 0, is marked in row 2q. For
    // "BCDA" the "C" is in row 2 and the "A" in row 6.
    void double_file_marks_the_first_row_of_each_pair() {
        auto editor = make_key_editor(
            key_request(exam_record(42, 4, 4, false, false, false, true), {key(0, 0, "BCDA")}));
        press_row(*editor, 0);
        const box_rows& rows = editor->image_sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), 8);
        QVERIFY(box_is_marked(editor->marked_sheet_image, rows[2][2]));
        QVERIFY(box_is_marked(editor->marked_sheet_image, rows[6][0]));
        // Four marks in eight rows: the second row of each pair stays empty.
        QCOMPARE(marked_boxes(editor->marked_sheet_image, rows), 4);
        // With the code block off, code 0 must not be marked, unlike in the test above where 0 is
        // a real code.
        QCOMPARE(marked_boxes(editor->marked_sheet_image, editor->image_sheet.geometry.code_rows), 0);
    }

    // Both sizes are run because the table does not simply keep the subjects in order: with five,
    // the fifth shares a block with the first.
    void survey_answers_follow_the_subjects_on_the_sheet_data() {
        QTest::addColumn<int>("subjects");
        QTest::newRow("5 subjects") << 5;
        QTest::newRow("6 subjects") << 6;
    }
    void survey_answers_follow_the_subjects_on_the_sheet() {
        QFETCH(int, subjects);
        QStringList names;
        for (int s = 1; s <= subjects; ++s)
            names << QStringLiteral("S%1").arg(s);
        QByteArray answers;
        // Neighbouring answers always differ, so a mark that slips to the next subject is noticed.
        // Answer 2 gives 4 % 4, an "A", and answer 3 gives 7 % 4, a "D".
        for (int i = 0; i < 3 * subjects; ++i)
            answers.append(char('A' + (i * 2 + i / 3) % 4));
        auto editor = make_key_editor(
            key_request(survey_record(9, 3, names, 4, false, true, false), {key(4, 0, answers)}));
        press_row(*editor, 0);
        const box_rows& rows = editor->image_sheet.geometry.answer_rows;
        QCOMPARE(marked_boxes(editor->marked_sheet_image, rows), 3 * subjects);
        for (int q = 0; q < 3; ++q) {
            // Gives, for each subject in turn, the sheet row that holds its answer. The key is a
            // flat list, question by question: with 5 subjects, question 1 and subject 2 are at
            // index 7.
            const QVector<int> order = answer_box_reading_order(editor->image_sheet.table, q);
            QCOMPARE(order.size(), subjects);
            for (int s = 0; s < subjects; ++s)
                QVERIFY(box_is_marked(editor->marked_sheet_image,
                                      rows[order[s]][answers[q * subjects + s] - 'A']));
        }
        // With five subjects the fifth of each question is in the second place of the first block.
        if (subjects == 5)
            QCOMPARE(editor->image_sheet.table[0][0][1],
                     answer_box_reading_order(editor->image_sheet.table, 0)[4]);
    }

    void marked_exam_reads_back_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("preview image") << false;
        QTest::newRow("PDF page") << true;
    }
    // The marked sheet, scanned, is read by the correction run core as the row it came from.
    void marked_exam_reads_back() {
        QFETCH(bool, pdf);
        const QStringList record = exam_record(1234, 20, 5, true, true, true);
        // Twenty answers using all five letters, in an order that does not repeat every five, so
        // rows shifted by a whole block would not match.
        const QByteArray answers = "ABCDEEDCBAACEBDDBECA";
        auto editor = make_key_editor(key_request(record, {key(7, 40, answers)}));
        cv::Mat scan = scan_of_row(*editor, 0, pdf);

        SheetTemplate sheet;
        // The template comes from the record alone, as it would for sheets scanned without an
        // editor.
        QCOMPARE(build_exam_template(parse_test_record(record).exam, sheet), TemplateStatus::kReady);
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        // This is the code of the test, 1234, and not the permutation's code, which is 7 and is
        // read from its own block on the next line.
        QCOMPARE(result.reading.code_read, 1234);
        QCOMPARE(result.code_digits, (std::vector<int>{7}));
        QCOMPARE(result.group_digits, (std::vector<int>{4, 0}));
        QStringList expected;
        for (char letter : answers)
            expected << QString(QLatin1Char(letter));
        QCOMPARE(letters_of(result.reading.answers), expected);
    }

    void marked_survey_reads_back_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("preview image") << false;
        QTest::newRow("PDF page") << true;
    }
    void marked_survey_reads_back() {
        QFETCH(bool, pdf);
        const QStringList record =
            survey_record(321, 4, {"Maths", "Art", "Music", "Latin", "Greek"}, 3, false, true, false);
        QByteArray answers;
        // Four questions for five subjects make 20 answers from the letters A to C. Answer 4, for
        // example, gives 29 % 3 = 2, a "C".
        for (int i = 0; i < 20; ++i)
            answers.append(char('A' + (i * 7 + i / 4) % 3));
        auto editor = make_key_editor(key_request(record, {key(5, 0, answers)}));
        cv::Mat scan = scan_of_row(*editor, 0, pdf);

        const ParsedTestRecord parsed = parse_test_record(record);
        SheetTemplate sheet;
        QCOMPARE(build_survey_template(parsed.survey, parsed.texts, sheet), TemplateStatus::kReady);
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        QCOMPARE(result.reading.code_indices, (std::vector<int>{4})); // digit 5
        const QStringList read = letters_of(result.reading.answers);
        for (int q = 0; q < 4; ++q) {
            // The reader returns answers in sheet order while the key is in question and subject
            // order, so each is looked up through the template's own table. A reading that is too
            // short gives an empty string from value() and fails the comparison.
            const QVector<int> order = answer_box_reading_order(sheet.table, q);
            for (int s = 0; s < 5; ++s)
                QCOMPARE(read.value(order[s]), QString(QLatin1Char(answers[q * 5 + s])));
        }
    }

    // Keys kept on the server are shown as they are, even when no box of the sheet stands for them.
    void marks_the_sheet_lacks_are_left_out() {
        // Code 12 does not fit the single digit of the code block and "M" lies beyond the four
        // answer boxes, so neither is marked, while the table still shows the row in full.
        auto editor =
            make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {key(12, 123, "MAZ")}));
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"12", "123", "M", "A", "Z"}}));
        press_row(*editor, 0);
        const QImage& image = editor->marked_sheet_image;
        QCOMPARE(marked_boxes(image, editor->image_sheet.geometry.code_rows), 0);
        QCOMPARE(marked_boxes(image, editor->image_sheet.geometry.group_rows), 1);  // tens 12: none; units 3
        QCOMPARE(marked_boxes(image, editor->image_sheet.geometry.answer_rows), 2); // "A" and "Z" as "A"
    }

    void a_click_on_the_sheet_opens_the_viewer() {
        auto editor =
            make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {key(2, 3, "ABC")}));
        press_row(*editor, 0);
        QWidget* label = editor->scrollArea_preview->widget();
        // The new picture fills the area once the area has laid it out.
        QTRY_VERIFY(
            editor->scrollArea->geometry().contains(label->mapTo(editor.get(), label->rect().center())));
        QTest::mouseClick(label, Qt::RightButton);
        // The right button must leave the viewer closed, so the left click that follows is what
        // opens it.
        QVERIFY(editor->image_viewer.isNull());
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!editor->image_viewer.isNull());
        QVERIFY(editor->image_viewer->isVisible());
        QCOMPARE(editor->image_viewer->parentWidget(), editor.get());
        QCOMPARE(editor->image_viewer->windowModality(), Qt::ApplicationModal);
        // Both sides are brought to one format, since a trip through a pixmap can change it and
        // QImage's comparison also looks at the format.
        QCOMPARE(
            editor->image_viewer->image_label()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            editor->marked_sheet_image.convertToFormat(QImage::Format_RGB32));
        editor->image_viewer->close();
        // The viewer is deleted some time after it closes, and the next check needs the pointer to
        // be null first.
        QTRY_VERIFY(editor->image_viewer.isNull());

        // The edges of the sheet area count; a press beside it does not.
        const QRect area = editor->scrollArea->geometry();
        // QRect::bottomRight() is the last pixel inside the area, so one step further is already
        // outside and still counts, while two steps do not. For an area 100 pixels wide starting
        // at 0, column 100 opens the viewer and 101 does not. These clicks go to the editor
        // itself, which has to judge them by position.
        QTest::mouseClick(editor.get(), Qt::LeftButton, {}, area.bottomRight() + QPoint(1, 1));
        QVERIFY(!editor->image_viewer.isNull());
        editor->image_viewer->close();
        QTRY_VERIFY(editor->image_viewer.isNull());
        QTest::mouseClick(editor.get(), Qt::LeftButton, {}, area.bottomRight() + QPoint(2, 2));
        QVERIFY(editor->image_viewer.isNull());
    }
};

SCORVO_TEST_CLASS(TestAnswerKeySheets)
#include "test_answer_key_sheets.moc"
