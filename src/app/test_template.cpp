/*
 * Draws a test's blank sheet as an image and, when a painter is given, a second time on a PDF page
 * from the same values. The exam and survey paths each turn the record's texts into numbers and
 * flags, then call their own image and PDF functions. The logo reaches the two outputs
 * differently: the PDF functions get its path, while the image has it painted in at the end.
 * Writing a file runs this same drawing inside the PDF writer's callback, so one pass gives both
 * page and image.
 */
#include "app/test_template.h"

#include "model/conversions.h"
#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/survey_sheet.h"

#include <QPainter>

namespace {

int number(const QString& text) {
    return text.trimmed().toInt(nullptr, 10);
}

// The statement would be printed where the ID block goes: a sheet with the ID block prints a blank.
QString statement_for(const QString& use_id, const QString& statement) {
    return number(use_id) == 1 ? QStringLiteral(" ") : statement;
}

QImage draw_exam(const exam_parameters& exam, const QString& logo_path, QPainter* pdf_page) {
    ExamSheetTexts texts = exam_sheet_texts(exam);
    // Set after the texts are built from the exam, as it replaces the statement they were given.
    texts.statement = statement_for(exam.QS_use_id, exam.QS_test_enunciado);
    // Latin-1 gives one byte per character, so an accented letter such as "é" stays a single byte.
    const QByteArray code = exam.QS_code_in.toLatin1();
    const QByteArray name = exam.QS_name.toLatin1();
    const int questions = number(exam.QS_num_quest);
    const int answers = number(exam.QS_num_answers);
    const bool use_id = number(exam.QS_use_id) != 0;
    const bool use_code = number(exam.QS_use_code) != 0;
    const bool use_group = number(exam.QS_use_group) != 0;
    const bool double_file = number(exam.QS_correct_file) != 0;
    const int big_letters = number(exam.QS_big_letters);

    QImage image = make_sheet_image();
    create_exam_template_image(code, name, questions, answers, use_id, use_code, use_group, texts,
                               double_file, big_letters, true, image);
    if (pdf_page)
        create_exam_template_pdf(*pdf_page, code, name, questions, answers, use_id, use_code, use_group,
                                 texts, double_file, big_letters, true, logo_path);
    return image;
}

QImage draw_survey(const encuesta_parameters& survey, const survey_texts& survey_texts,
                   const QString& logo_path, QPainter* pdf_page) {
    // Filled by position, and every value is a QString: a change in the order here would swap
    // captions on the sheet without a compile error.
    const ExamSheetTexts texts{survey.QS_id_title,
                               survey.QS_code_title,
                               survey.QS_group_title,
                               survey.QS_test_title,
                               statement_for(survey.QS_use_id, survey.QS_test_enunciado),
                               survey.QS_field_name,
                               survey.QS_field_surname,
                               survey.QS_field_date};
    const QByteArray code = survey.QS_code_in.toLatin1();
    const QByteArray name = survey.QS_name.toLatin1();
    // Questions, subjects and boxes are passed on as neighbouring ints, so their order in both
    // calls below has to stay the same.
    const int questions = number(survey.QS_num_quest);
    const int subjects = number(survey.QS_num_ans);
    const int boxes = number(survey.QS_num_casillas_answers);
    const bool use_id = number(survey.QS_use_id) != 0;
    const bool use_code = number(survey.QS_use_code) != 0;
    const bool use_group = number(survey.QS_use_group) != 0;
    const int big_letters = number(survey.QS_big_letters);

    QImage image = make_sheet_image();
    create_survey_template_image(code, name, questions, subjects, boxes, use_id, use_code, use_group, texts,
                                 true, big_letters, survey_texts, image);
    if (pdf_page)
        create_survey_template_pdf(*pdf_page, code, name, questions, subjects, boxes, use_id, use_code,
                                   use_group, texts, big_letters, logo_path, survey_texts);
    return image;
}

} // namespace

QImage draw_test_template(const ParsedTestRecord& test, QPainter* pdf_page) {
    const QString logo = test.is_survey() ? test.survey.QS_logo : test.exam.QS_logo;
    const QString logo_path = kLogoFolder + logo;
    QImage image = test.is_survey() ? draw_survey(test.survey, test.texts, logo_path, pdf_page)
                                    : draw_exam(test.exam, logo_path, pdf_page);
    // Works on the image alone and comes after the template is drawn, so that the logo lies on top
    // of it.
    paint_logo_into_sheet(logo_path, &image);
    return image;
}

// The image is set whether or not the file could be written, so a caller can show the sheet even
// when this returns false.
bool write_test_template_pdf(const QString& path, const ParsedTestRecord& test, QImage& image) {
    bool drawn = false;
    // The lambda holds references to locals and to the caller's image, so it relies on being run
    // before write_sheet_pdf returns.
    const bool written = write_sheet_pdf(path, [&](QPainter& painter) {
        image = draw_test_template(test, &painter);
        drawn = true;
    });
    // When the writer gave up before calling back, no image exists yet and it is drawn here
    // without a PDF page. When it failed later, the image from the callback is kept.
    if (!drawn)
        image = draw_test_template(test);
    return written;
}
