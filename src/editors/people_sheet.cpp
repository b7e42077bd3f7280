/*
 * Draws the test's sheet for the preview and for print, and writes one person's page to a PDF
 * file. A parsed record is first flattened into SheetArguments, so the image and the PDF builders
 * are fed from the same values. For a personal page the sheet is drawn first, which fills the
 * geometry, and the person is then placed by that geometry. The file goes through QSaveFile, so an
 * existing one stays as it was until the new page is complete.
 */
#include "editors/people_sheet.h"

#include "model/conversions.h"
#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/survey_sheet.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Text that is no whole decimal number reads as 0, so a damaged flag counts as switched off and a
// damaged count as none.
int number(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// What both builders take from a record, read as the sheets of the editor read it: every flag set
// when its number is not 0, and no statement on a sheet that carries the ID block.
struct SheetArguments {
    QByteArray code;
    QByteArray name;
    int questions = 0;
    int answers = 0; // options per question, or subjects of a survey
    int boxes = 0;   // survey: answer boxes per subject
    bool use_id = false;
    bool use_code = false;
    bool use_group = false;
    bool double_file = false;
    int big_letters = 0;
    ExamSheetTexts texts;
    QString logo_path;
};

// Fills what both record types name alike; answers and boxes stay 0 until exam_arguments or
// survey_arguments sets them from the fields of its own type.
template <typename Record> SheetArguments common_arguments(const Record& record) {
    SheetArguments args;
    args.code = record.QS_code_in.toLatin1();
    args.name = record.QS_name.toLatin1();
    args.questions = number(record.QS_num_quest);
    args.use_id = number(record.QS_use_id) != 0;
    args.use_code = number(record.QS_use_code) != 0;
    args.use_group = number(record.QS_use_group) != 0;
    args.double_file = number(record.QS_correct_file) != 0;
    args.big_letters = number(record.QS_big_letters);
    args.texts = ExamSheetTexts{record.QS_id_title,      record.QS_code_title,     record.QS_group_title,
                                record.QS_test_title,    record.QS_test_enunciado, record.QS_field_name,
                                record.QS_field_surname, record.QS_field_date};
    // A sheet that carries the ID block leaves its statement out.
    if (number(record.QS_use_id) == 1)
        args.texts.statement = QStringLiteral(" ");
    args.logo_path = kLogoFolder + record.QS_logo;
    return args;
}

SheetArguments exam_arguments(const exam_parameters& exam) {
    SheetArguments args = common_arguments(exam);
    args.answers = number(exam.QS_num_answers);
    return args;
}

SheetArguments survey_arguments(const encuesta_parameters& survey) {
    SheetArguments args = common_arguments(survey);
    args.answers = number(survey.QS_num_ans);
    args.boxes = number(survey.QS_num_casillas_answers);
    return args;
}

} // namespace

void draw_people_template_image(const ParsedTestRecord& test, QImage& image, SheetGeometry& geometry) {
    // Both outputs are reset before the record is checked, so boxes of an earlier test do not
    // survive and an unreadable record leaves the bare page.
    geometry = SheetGeometry();
    image = make_sheet_image();
    if (!test.ok)
        return;
    SheetArguments args;
    if (test.is_survey()) {
        args = survey_arguments(test.survey);
        create_survey_template_image_geometry(args.code, args.name, args.questions, args.answers, args.boxes,
                                              args.use_id, args.use_code, args.use_group, args.texts, true,
                                              args.big_letters, test.texts, image, geometry);
    } else {
        args = exam_arguments(test.exam);
        create_exam_template_image_geometry(args.code, args.name, args.questions, args.answers, args.use_id,
                                            args.use_code, args.use_group, args.texts, args.double_file,
                                            args.big_letters, true, image, geometry);
    }
    // Comes last because the image builders are not given logo_path, so the logo goes over the
    // sheet they have drawn.
    paint_logo_into_sheet(args.logo_path, &image);
}

void draw_people_template_pdf(QPainter& painter, const ParsedTestRecord& test, SheetGeometryF& geometry) {
    // Cleared even when nothing gets drawn, so a person drawn next is not placed by the boxes of
    // an earlier sheet.
    geometry = SheetGeometryF();
    if (!test.ok)
        return;
    if (test.is_survey()) {
        const SheetArguments args = survey_arguments(test.survey);
        create_survey_template_pdf_geometry(painter, args.code, args.name, args.questions, args.answers,
                                            args.boxes, args.use_id, args.use_code, args.use_group,
                                            args.texts, args.big_letters, args.logo_path, test.texts,
                                            geometry);
    } else {
        const SheetArguments args = exam_arguments(test.exam);
        create_exam_template_pdf_geometry(painter, args.code, args.name, args.questions, args.answers,
                                          args.use_id, args.use_code, args.use_group, args.texts,
                                          args.double_file, args.big_letters, true, args.logo_path, geometry);
    }
}

void paint_personal_sheet_pdf(QPainter& painter, const ParsedTestRecord& test,
                              const student_sheet_data& person, const PersonPrintOptions& options,
                              SheetGeometryF& geometry) {
    // The order matters: this call fills geometry, which the person is then drawn from, on top of
    // the sheet.
    draw_people_template_pdf(painter, test, geometry);
    draw_person_on_sheet_pdf(painter, geometry, person, options);
}

bool write_personal_sheet_pdf(const QString& path, const ParsedTestRecord& test,
                              const student_sheet_data& person, const PersonPrintOptions& options,
                              QString* error) {
    // QSaveFile collects the output in a temporary file and puts it in place of path only on
    // commit, so a return before that leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The enclosing block ends the writer's life before the file is flushed and checked below,
        // as the PDF is only complete once painting has ended. The painter is declared after the
        // writer so that it is destroyed first, also on the early return.
        QPdfWriter writer(&file);
        prepare_sheet_pdf_writer(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        SheetGeometryF geometry;
        paint_personal_sheet_pdf(painter, test, person, options, geometry);
        painter.end();
    }
    // Buffered data may fail to be written only at this point, for example on a full disk, so the
    // error state is read after the flush and before the commit.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
