/*
 * Turns the text fields of a stored test into numbers, has a sheet builder draw the sheet from
 * them, and keeps the geometry and mask that come out; the drawn picture itself is dropped. Both
 * build functions first reset the SheetTemplate they are given, so nothing of an earlier build
 * survives, and then fill it in place. It is complete only when kReady comes back: any other
 * status leaves it partly filled.
 */
#include "omr/sheet_template.h"

#include "model/exam_sheet_builders.h"
#include "model/survey_sheet.h"
#include "omr/page_number_cells.h"

#include <QImage>

int record_number(const QString& text) {
    bool ok = false;
    // The whole text has to be a number: "012" gives 12, while "12a" and an empty text give 0.
    // Callers therefore cannot tell a stored 0 from an unreadable field.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

TemplateStatus build_exam_template(const exam_parameters& exam, SheetTemplate& sheet) {
    sheet = SheetTemplate();
    sheet.kind = SheetKind::kExam;
    sheet.test_code = record_number(exam.QS_code_in);
    sheet.question_count = record_number(exam.QS_num_quest);
    sheet.boxes_per_row = record_number(exam.QS_num_answers);
    sheet.use_id = record_number(exam.QS_use_id);
    sheet.use_code = record_number(exam.QS_use_code);
    sheet.use_group = record_number(exam.QS_use_group);
    sheet.double_file = record_number(exam.QS_correct_file) != 0;
    sheet.square_flags.assign(kSquareFlagCount, true);

    ExamSheetInput input;
    // Clamped before the cast, since -1 as unsigned would ask the builder for 4294967295
    // questions.
    input.questions = unsigned(qMax(0, sheet.question_count));
    input.answers = unsigned(qMax(0, sheet.boxes_per_row));
    input.use_id = sheet.use_id;
    input.use_code = sheet.use_code;
    input.use_group = sheet.use_group;
    input.correct_option = sheet.double_file;
    input.exam_mask = false;
    input.test_code = sheet.test_code;

    QImage image;
    sheet.mask.create(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    const bool drawn = draw_exam_sheet_image(image, sheet.mask, input, columns, sheet.geometry);
    sheet.answer_columns = int(columns);
    // Reading a sheet whose answer boxes were never laid out would score every sheet as blank.
    if (!drawn || sheet.geometry.answer_rows.isEmpty())
        return TemplateStatus::kNotDrawable;
    return TemplateStatus::kReady;
}

// The captions are checked before anything is drawn, so kMissingSubjectCaptions comes back with
// geometry, mask and table still empty. With 3 subjects, 2 captions are refused and 4 are
// accepted.
TemplateStatus build_survey_template(const encuesta_parameters& survey, const survey_texts& texts,
                                     SheetTemplate& sheet) {
    sheet = SheetTemplate();
    sheet.kind = SheetKind::kSurvey;
    sheet.test_code = record_number(survey.QS_code_in);
    sheet.question_count = record_number(survey.QS_num_quest);
    sheet.subject_count = record_number(survey.QS_num_ans);
    sheet.boxes_per_row = record_number(survey.QS_num_casillas_answers);
    sheet.use_id = record_number(survey.QS_use_id);
    sheet.use_code = record_number(survey.QS_use_code);
    sheet.use_group = record_number(survey.QS_use_group);
    sheet.double_file = record_number(survey.QS_correct_file) != 0;

    // The result file names one column per subject after its caption.
    if (sheet.subject_count > 0 && texts.subjects.size() < sheet.subject_count)
        return TemplateStatus::kMissingSubjectCaptions;

    SurveySheetInput input;
    input.questions = unsigned(qMax(0, sheet.question_count));
    input.subjects = sheet.subject_count;
    input.boxes = sheet.boxes_per_row;
    input.use_id = sheet.use_id;
    input.use_code = sheet.use_code;
    input.use_group = sheet.use_group;
    input.test_code = sheet.test_code;
    input.survey = texts;

    QImage image;
    SurveySheetLayout layout;
    sheet.mask.create(kSheetHeight, kSheetWidth, CV_8UC1);
    const bool drawn =
        draw_survey_sheet_image(image, sheet.mask, input, false, true, 0, sheet.geometry, layout);
    sheet.answer_columns = layout.blocks;
    sheet.page_marks = layout.page_marks;
    sheet.page_mark_caption_ink = page_cell_caption_ink(survey);
    sheet.square_flags.assign(layout.flags.begin(), layout.flags.end());
    // Brings the list to exactly kSquareFlagCount entries whatever length the layout gave: 96
    // flags would gain 32 clear ones, and entries past 128 would be cut.
    sheet.square_flags.resize(kSquareFlagCount, false);
    if (!drawn || sheet.geometry.answer_rows.isEmpty())
        return TemplateStatus::kNotDrawable;
    // Comes after the check above, so the table is built only from a grid that has rows, and with
    // the clamped question count.
    build_answer_box_table(sheet.geometry.answer_rows, input.questions, sheet.subject_count, sheet.table);
    return TemplateStatus::kReady;
}
