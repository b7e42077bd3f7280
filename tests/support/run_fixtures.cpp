/*
 * Builds the inputs of the run tests: records, captions, filled-in sheets and scans of them. A
 * record holds its numbers as text; the page functions turn it into renderer input, draw the
 * sheet, and use the geometry the renderer returns to darken the chosen boxes. Since marks are
 * placed by that geometry, they follow the layout without coordinates being repeated here. A
 * finished page can then be passed through the scan simulation and written to disk.
 */
#include "run_fixtures.h"

#include "model/exam_sheet_builders.h"
#include "model/survey_sheet.h"

#include <QFile>
#include <QPainter>
#include <opencv2/imgcodecs.hpp>

namespace runs_test {
namespace {

// Box corners are inclusive, hence the + 1: x1 = 10 and x2 = 19 fill ten pixels. Without a pen no
// outline spills over the edge. The painter ends on return, which leaves the page free for the
// next one.
void fill_box(QImage& page, const box_rect& box) {
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 40));
    painter.drawRect(box.x1, box.y1, box.x2 - box.x1 + 1, box.y2 - box.y1 + 1);
}

// A "?" marks the column's 1 and 2 both, a column the reading cannot tell.
void fill_digits(QImage& page, const box_rows& rows, const QString& digits) {
    // A sheet without this field has no rows, and its digits are skipped. Otherwise there must be
    // no more digits than columns, and each must be 0 to 9 or "?".
    for (int column = 0; column < digits.size() && !rows.isEmpty(); ++column) {
        if (digits[column] == QLatin1Char('?')) {
            fill_box(page, rows[0][column]);
            fill_box(page, rows[1][column]);
            continue;
        }
        const int digit = digits[column].digitValue();
        // The rows run 1 to 9 and then 0, so digit 7 is in row 6 and digit 0 in row 9.
        fill_box(page, rows[digit == 0 ? 9 : digit - 1][column]);
    }
}

// Takes capital letters that have a box in this row: A is box 0, C is box 2. Several letters fill
// several boxes, and an empty string leaves the row blank.
void fill_letters(QImage& page, const box_row& row, const QString& letters) {
    for (QChar c : letters)
        fill_box(page, row[c.unicode() - 'A']);
}

// Shared by the drawing and the row count, so both read a record in the same way. A field that is
// not a number becomes 0.
SurveySheetInput survey_input(const encuesta_parameters& survey, const survey_texts& texts,
                              int printed_code) {
    SurveySheetInput input;
    input.questions = unsigned(survey.QS_num_quest.toInt());
    input.subjects = survey.QS_num_ans.toInt();
    input.boxes = survey.QS_num_casillas_answers.toInt();
    input.use_id = survey.QS_use_id.toInt();
    input.use_code = survey.QS_use_code.toInt();
    input.use_group = survey.QS_use_group.toInt();
    input.test_code = printed_code;
    input.survey = texts;
    return input;
}

} // namespace

// Asks for the ID, code and group fields all at once, so each of them can be marked on the page.
exam_parameters exam_record(int code, int questions, int answers) {
    exam_parameters exam;
    exam.QS_code_in = QString::number(code);
    exam.QS_num_quest = QString::number(questions);
    exam.QS_num_answers = QString::number(answers);
    exam.QS_use_id = "1";
    exam.QS_use_code = "1";
    exam.QS_use_group = "1";
    exam.QS_correct_file = "0";
    exam.QS_name = "Runs";
    exam.QS_test_type = "1";
    exam.QS_big_letters = "0";
    return exam;
}

// Unlike the exam record, this one asks for the ID only; code and group are off.
encuesta_parameters survey_record(int code, int questions, int subjects, int boxes) {
    encuesta_parameters survey;
    survey.QS_code_in = QString::number(code);
    survey.QS_num_quest = QString::number(questions);
    survey.QS_num_ans = QString::number(subjects);
    survey.QS_use_id = "1";
    survey.QS_use_code = "0";
    survey.QS_use_group = "0";
    survey.QS_correct_file = "0";
    survey.QS_name = "Opinion";
    survey.QS_test_type = "2";
    survey.QS_num_casillas_answers = QString::number(boxes);
    survey.QS_big_letters = "0";
    return survey;
}

// Numbering starts at 1: two questions and one subject give "Question 1", "Question 2" and "S1".
survey_texts survey_captions(int questions, int subjects) {
    survey_texts texts;
    for (int q = 1; q <= questions; ++q)
        texts.questions << QByteArray("Question ") + QByteArray::number(q);
    for (int s = 1; s <= subjects; ++s)
        texts.subjects << QByteArray("S") + QByteArray::number(s);
    return texts;
}

QImage filled_exam_page(const exam_parameters& exam, const ExamMarks& marks) {
    ExamSheetInput input;
    input.questions = unsigned(exam.QS_num_quest.toInt());
    input.answers = unsigned(exam.QS_num_answers.toInt());
    input.use_id = exam.QS_use_id.toInt();
    input.use_code = exam.QS_use_code.toInt();
    input.use_group = exam.QS_use_group.toInt();
    // The printed code comes from the marks, not from the exam record, so a test can print one
    // code, mark another and keep a third in the record.
    input.test_code = marks.printed_code;
    input.texts.title = "Chemistry";
    QImage page;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    SheetGeometry geometry;
    // Stops the whole test program, so no test goes on with a page that was never drawn.
    if (!draw_exam_sheet_image(page, mask, input, columns, geometry))
        qFatal("the exam sheet could not be drawn");
    fill_digits(page, geometry.id_rows, marks.id);
    fill_digits(page, geometry.code_rows, marks.code);
    fill_digits(page, geometry.group_rows, marks.group);
    // There is no check against the sheet here: the answers must not outnumber its answer rows.
    for (int q = 0; q < marks.answers.size(); ++q)
        fill_letters(page, geometry.answer_rows[q], marks.answers[q]);
    return page;
}

QImage filled_survey_page(const encuesta_parameters& survey, const survey_texts& texts, int printed_code,
                          const QStringList& rows, answer_box_table* table, int page_number,
                          const QString& id) {
    const SurveySheetInput input = survey_input(survey, texts, printed_code);
    QImage page;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    SheetGeometry geometry;
    SurveySheetLayout layout;
    if (!draw_survey_sheet_image(page, mask, input, true, true, page_number, geometry, layout))
        qFatal("the survey sheet could not be drawn");
    // Stops at the shorter of the two lists: rows without an entry stay blank, and entries beyond
    // the last row are dropped.
    for (int r = 0; r < rows.size() && r < geometry.answer_rows.size(); ++r)
        fill_letters(page, geometry.answer_rows[r], rows[r]);
    fill_digits(page, geometry.id_rows, id);
    // Built from the geometry of the page just drawn, so the table's row numbers match the rows
    // marked above.
    if (table != nullptr)
        build_answer_box_table(geometry.answer_rows, input.questions, input.subjects, *table);
    return page;
}

// Draws a sheet just to count the answer rows in its geometry; the image is thrown away.
int survey_answer_rows(const encuesta_parameters& survey, const survey_texts& texts) {
    QImage page;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    SheetGeometry geometry;
    SurveySheetLayout layout;
    draw_survey_sheet_image(page, mask, survey_input(survey, texts, 0), false, true, 0, geometry, layout);
    return int(geometry.answer_rows.size());
}

// The seed changes the noise alone, so scans made with different seeds share the same size, tilt
// and blur.
scorvo_test::ScanParams ordinary_scan(unsigned seed) {
    scorvo_test::ScanParams params;
    params.scale = scorvo_test::scale_for_dpi(150, kSheetWidth);
    params.paper_margin = 12;
    params.bed_margin = 10;
    params.rotation_deg = 0.4;
    params.blur_sigma = 0.5;
    params.noise_sigma = 3.0;
    params.seed = seed;
    return params;
}

bool write_scan(const QImage& page, const QString& path, const scorvo_test::ScanParams& params) {
    // Only the image is kept; the page-to-scan matrix is dropped, so a caller that needs box
    // positions has to run the simulation itself.
    const cv::Mat scan = scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
    return cv::imwrite(QFile::encodeName(path).toStdString(), scan);
}

// Takes the same string that fill_letters marks, so a test can derive the expected field from its
// own input. One letter counts from A = 1.
QString answer_field_of(const QString& answer) {
    if (answer.size() > 1)
        return QStringLiteral("?");
    if (answer.isEmpty())
        return QString();
    return QString::number(answer[0].unicode() - 'A' + 1);
}

QImage desk_photo() {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient light(0, 0, 1600, 1200);
    light.setColorAt(0, QColor(120, 90, 60));
    light.setColorAt(1, QColor(220, 200, 170));
    // Painted first and over the full area, because a new QImage has undefined pixels.
    painter.fillRect(image.rect(), light);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(200, 300, 400, 250);
    painter.setBrush(QColor(240, 240, 235));
    painter.drawRect(800, 200, 500, 700);
    return image;
}

answer_box_table one_question_table() {
    answer_box_table table(1);
    // Row 0 is a valid entry, so unused slots must hold kNoAnswer before the single row is set.
    for (auto& block : table[0])
        block.fill(kNoAnswer);
    table[0][0][0] = 0;
    return table;
}

} // namespace runs_test
