/*
 * Turns the text fields of a stored test record into typed sheet settings and draws the blank
 * sheet from them, as an image or on a PDF page. editor_sheet_test parses the record and reads its
 * exam or survey half; the two drawing functions then rely on the valid and survey flags to choose
 * the matching builder. No state is kept between calls, so a changed record needs a new
 * EditorSheetTest before the sheet is drawn again. The box positions come back together with the
 * drawing, in pixels or in page units.
 */
#include "editors/editor_sheet.h"

#include "model/conversions.h"
#include "model/survey_sheet.h"
#include "model/test_record_parser.h"

#include <QPainter>

namespace {

// The eight texts of a sheet, with the statement left out when the ID block is printed.
template <typename Record> ExamSheetTexts sheet_texts(const Record& record, int use_id) {
    // The initialisers are matched by position, so their order has to follow ExamSheetTexts; two
    // swapped texts would still compile and end up in each other's place.
    ExamSheetTexts texts{record.QS_id_title,      record.QS_code_title,     record.QS_group_title,
                         record.QS_test_title,    record.QS_test_enunciado, record.QS_field_name,
                         record.QS_field_surname, record.QS_field_date};
    if (use_id == 1)
        texts.statement = QStringLiteral(" ");
    return texts;
}

// A template because exam and survey records are separate types that share these field names; the
// counts that differ between them are left to editor_sheet_test.
template <typename Record> void take_common(const Record& record, EditorSheetTest& test) {
    test.code_text = record.QS_code_in.toLatin1();
    test.name = record.QS_name.toLatin1();
    test.questions = field_number(record.QS_num_quest);
    test.use_id = field_number(record.QS_use_id);
    test.use_code = field_number(record.QS_use_code);
    test.use_group = field_number(record.QS_use_group);
    test.double_file = field_number(record.QS_correct_file) != 0;
    // Reads test.use_id, so it has to stay below the line that sets it.
    test.texts = sheet_texts(record, test.use_id);
    test.big_letters = field_number(record.QS_big_letters);
    test.logo = record.QS_logo;
}

} // namespace

int field_number(const QString& text) {
    bool ok = false;
    // Text that is no whole number, or one too large for an int, clears ok and reads as 0: " 12 "
    // gives 12, while "3.5" and an empty field give 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

EditorSheetTest editor_sheet_test(const QStringList& test_record) {
    EditorSheetTest test;
    const ParsedTestRecord parsed = parse_test_record(test_record);
    if (!parsed.ok)
        return test;
    test.valid = true;
    test.survey = parsed.is_survey();
    if (test.survey) {
        take_common(parsed.survey, test);
        test.subjects = field_number(parsed.survey.QS_num_ans);
        test.options = field_number(parsed.survey.QS_num_casillas_answers);
        test.survey_captions = parsed.texts;
    } else {
        take_common(parsed.exam, test);
        test.options = field_number(parsed.exam.QS_num_answers);
    }
    return test;
}

EditorSheetImage build_editor_sheet_image(const EditorSheetTest& test) {
    EditorSheetImage sheet;
    if (!test.valid) {
        sheet.image = QImage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
        sheet.image.fill(Qt::white);
        return sheet;
    }
    if (test.survey) {
        create_survey_template_image_geometry(test.code_text, test.name, test.questions, test.subjects,
                                              test.options, test.use_id != 0, test.use_code != 0,
                                              test.use_group != 0, test.texts, true, test.big_letters,
                                              test.survey_captions, sheet.image, sheet.geometry);
        // The clamp has to come before the cast: a count of -1 would otherwise turn into
        // 4294967295 questions.
        build_answer_box_table(sheet.geometry.answer_rows, unsigned(qMax(0, test.questions)), test.subjects,
                               sheet.table);
    } else {
        create_exam_template_image_geometry(test.code_text, test.name, test.questions, test.options,
                                            test.use_id != 0, test.use_code != 0, test.use_group != 0,
                                            test.texts, test.double_file, test.big_letters, true, sheet.image,
                                            sheet.geometry);
    }
    // The image builders take no logo, unlike the PDF builders, so it is painted onto the finished
    // image here.
    paint_logo_into_sheet(kLogoFolder + test.logo, &sheet.image);
    return sheet;
}

SheetGeometryF draw_editor_sheet_pdf(QPainter& painter, const EditorSheetTest& test) {
    SheetGeometryF geometry;
    if (!test.valid)
        return geometry;
    const QString logo_path = kLogoFolder + test.logo;
    if (test.survey) {
        create_survey_template_pdf_geometry(painter, test.code_text, test.name, test.questions, test.subjects,
                                            test.options, test.use_id != 0, test.use_code != 0,
                                            test.use_group != 0, test.texts, test.big_letters, logo_path,
                                            test.survey_captions, geometry);
    } else {
        create_exam_template_pdf_geometry(painter, test.code_text, test.name, test.questions, test.options,
                                          test.use_id != 0, test.use_code != 0, test.use_group != 0,
                                          test.texts, test.double_file, test.big_letters, true, logo_path,
                                          geometry);
    }
    return geometry;
}
