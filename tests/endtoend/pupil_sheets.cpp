/*
 * Finds where the boxes of an exam or survey sheet lie and marks chosen ones on a printed page.
 * The two geometry functions run the sheet builders and keep what the tests need of their output,
 * in design coordinates. The two fill functions turn digits and letters into boxes of that
 * geometry and darken them on a rendered page, and write_pupil_scan then turns such a page into a
 * simulated scan on disk. An empty text marks nothing, so a blank answer needs no case of its own.
 */
#include "pupil_sheets.h"

#include "model/exam_sheet_builders.h"
#include "model/survey_sheet.h"
#include "scan_sim.h"

#include <QFile>
#include <QPainter>
#include <opencv2/imgcodecs.hpp>

namespace endtoend {
namespace {

// A pencil mark leaves a little of the box's edge white.
constexpr double kPencilInset = 0.12;

// Works in the sheet's design grid and maps the mark to pixels by the page's size, so one geometry
// serves pages of different resolution. A box from x 100 to 120 loses 0.12 of its 20 at each side
// and is darkened from 102.4 to 117.6.
void darken(QImage& page, const box_rect& box) {
    const double inset_x = (box.x2 - box.x1) * kPencilInset;
    const double inset_y = (box.y2 - box.y1) * kPencilInset;
    const QRectF mark = scorvo_test::printed_design_to_raster(page.size())
                            .mapRect(QRectF(QPointF(box.x1 + inset_x, box.y1 + inset_y),
                                            QPointF(box.x2 - inset_x, box.y2 - inset_y)));
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 35, 50));
    painter.drawRect(mark);
}

// A digit d is marked in row d - 1, and 0 in the tenth row, column by column.
void fill_digits(QImage& page, const box_rows& rows, const QString& digits) {
    // With fewer than ten rows there is no full digit field to mark. Otherwise 70 marks row index
    // 6 in column 0 and row index 9 in column 1. The text must hold decimal digits only, since
    // digitValue() gives -1 for other characters.
    if (rows.size() < 10)
        return;
    for (int column = 0; column < digits.size(); ++column) {
        const int digit = digits.at(column).digitValue();
        const box_row& row = rows.at(digit == 0 ? 9 : digit - 1);
        if (column < row.size())
            darken(page, row.at(column));
    }
}

void fill_letter(QImage& page, const box_row& row, const QString& letter) {
    if (letter.size() != 1)
        return;
    // C gives 2, the third box; an E on a row of four boxes gives 4 and marks nothing.
    const int option = letter.at(0).unicode() - 'A';
    if (option >= 0 && option < row.size())
        darken(page, row.at(option));
}

SurveySheetInput survey_input(const encuesta_parameters& survey, const survey_texts& texts) {
    SurveySheetInput input;
    input.questions = unsigned(survey.QS_num_quest.toInt());
    input.subjects = survey.QS_num_ans.toInt();
    input.boxes = survey.QS_num_casillas_answers.toInt();
    input.use_id = survey.QS_use_id.toInt();
    input.use_code = survey.QS_use_code.toInt();
    input.use_group = survey.QS_use_group.toInt();
    input.survey = texts;
    return input;
}

} // namespace

SheetGeometry exam_sheet_geometry(const exam_parameters& exam) {
    ExamSheetInput input;
    input.questions = unsigned(exam.QS_num_quest.toInt());
    input.answers = unsigned(exam.QS_num_answers.toInt());
    input.use_id = exam.QS_use_id.toInt();
    input.use_code = exam.QS_use_code.toInt();
    input.use_group = exam.QS_use_group.toInt();
    input.texts = exam_sheet_texts(exam);
    input.correct_option = exam.QS_correct_file == QLatin1String("1");
    input.test_code = exam.QS_code_in.toInt();
    QImage image;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    SheetGeometry geometry;
    // The builder draws the whole sheet; image, mask and columns are there for the call and are
    // dropped afterwards.
    draw_exam_sheet_image(image, mask, input, columns, geometry);
    return geometry;
}

SheetGeometry survey_sheet_geometry(const encuesta_parameters& survey, const survey_texts& texts,
                                    answer_box_table* table) {
    const SurveySheetInput input = survey_input(survey, texts);
    QImage image;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    SheetGeometry geometry;
    SurveySheetLayout layout;
    draw_survey_sheet_image(image, mask, input, true, true, 0, geometry, layout);
    if (table)
        build_answer_box_table(geometry.answer_rows, input.questions, input.subjects, *table);
    return geometry;
}

void fill_exam_sheet(QImage& page, const SheetGeometry& geometry, const ExamFilling& filling) {
    fill_digits(page, geometry.id_rows, filling.id);
    fill_digits(page, geometry.code_rows, filling.code);
    fill_digits(page, geometry.group_rows, filling.group);
    for (int q = 0; q < filling.answers.size() && q < geometry.answer_rows.size(); ++q)
        fill_letter(page, geometry.answer_rows.at(q), filling.answers.at(q));
}

void fill_survey_sheet(QImage& page, const SheetGeometry& geometry, const answer_box_table& table,
                       const QList<QStringList>& answers) {
    for (int q = 0; q < answers.size() && q < table.size(); ++q) {
        // Holds, subject by subject, the index of the row in geometry.answer_rows; an index
        // outside that list is skipped below.
        const QVector<int> rows = answer_box_reading_order(table, q);
        for (int s = 0; s < answers.at(q).size() && s < rows.size(); ++s)
            if (rows.at(s) >= 0 && rows.at(s) < geometry.answer_rows.size())
                fill_letter(page, geometry.answer_rows.at(rows.at(s)), answers.at(q).at(s));
    }
}

bool write_pupil_scan(const QImage& page, const QString& path, unsigned seed) {
    scorvo_test::ScanParams params;
    params.seed = seed;
    // Odd seeds turn the page one way and even ones the other, so consecutive seeds give scans
    // tilted both ways.
    params.rotation_deg = seed % 2 ? 0.7 : -0.5;
    params.bed_margin = 12;
    params.blur_sigma = 0.8;
    params.noise_sigma = 4.0;
    const cv::Mat scan = scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
    // Scanners deliver JPEG: the file's ending says so.
    return cv::imwrite(QFile::encodeName(path).toStdString(), scan, {cv::IMWRITE_JPEG_QUALITY, 88});
}

} // namespace endtoend
