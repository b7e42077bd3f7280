// sheet-dump --record TEXT --out DIR [--pdf]
//
// TEXT is a test definition as the server lists it, its fields joined by ";;;" (without the
// server's own leading field). Writes DIR/sheet.png, DIR/mask.png and DIR/geometry.json; with
// --pdf also DIR/sheet.pdf, the page as the program prints it (the sheet placed inside the printer's
// reach), and DIR/geometry_pdf.json, the boxes in the builders' page units before that placement. A
// refused record exits with status 2.
// For a survey, geometry.json also holds "row_flags" (the 128 grid slots), "blocks" and
// "answer_box_table" (per question, 4 blocks of 3 row indices, 1000 for none).

#include "model/conversions.h"
#include "model/exam_sheet_builders.h"
#include "model/save_file.h"
#include "model/sheet_page.h"
#include "model/survey_answer_box_table.h"
#include "model/survey_sheet.h"
#include "model/test_record_parser.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>
#include <functional>

namespace {

// Status 2 covers bad arguments, a record the parser rejects and a sheet whose grid does not fit;
// status 1 means the output folder or one of the files could not be written. A complete run
// returns 0.
constexpr int kExitRefused = 2;
constexpr int kExitWriteFailed = 1;

// An empty record or out_dir means the option was not given: read_options accepts the options only
// when both hold text.
struct Options {
    QString record;
    QString out_dir;
    bool pdf = false;
};

// One stream, built on first use and shared by every message, so that no static stream has to
// exist before main starts. Callers end a message with Qt::endl, which also flushes it.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// Returns the exit status so that a caller can report and leave in one statement, as in "return
// refuse(...)".
int refuse(const QString& message) {
    err() << "sheet-dump: " << message << Qt::endl;
    return kExitRefused;
}

// A box becomes a flat array in the order x1, y1, x2, y2. rows_to_json picks between the two
// overloads by its element type, so the image geometry and the PDF geometry share one JSON shape.
QJsonArray to_json(const box_rect& box) {
    return QJsonArray{box.x1, box.y1, box.x2, box.y2};
}

QJsonArray to_json(const box_rectf& box) {
    return QJsonArray{box.x1, box.y1, box.x2, box.y2};
}

// Keeps one list per row, including empty rows: rows of two, zero and one boxes give three lists,
// the second being []. Dropping the empty ones would shift the row indices that answer_box_table
// refers to.
template <typename Rows> QJsonArray rows_to_json(const Rows& rows) {
    QJsonArray lists;
    for (const auto& row : rows) {
        QJsonArray boxes;
        for (const auto& box : row)
            boxes.append(to_json(box));
        lists.append(boxes);
    }
    return lists;
}

// Works for both SheetGeometry and SheetGeometryF. Page marks come in separately because they are
// not taken from the geometry: the survey passes those of its layout, while the exam and both PDF
// dumps pass an empty set, which gives "page_marks": [].
template <typename Geometry, typename Rows>
QJsonObject geometry_to_json(const Geometry& geometry, const Rows& page_marks) {
    QJsonArray fields;
    for (const auto& field : geometry.fields.fields)
        fields.append(to_json(field));
    return QJsonObject{{QStringLiteral("answer_rows"), rows_to_json(geometry.answer_rows)},
                       {QStringLiteral("id_rows"), rows_to_json(geometry.id_rows)},
                       {QStringLiteral("code_rows"), rows_to_json(geometry.code_rows)},
                       {QStringLiteral("group_rows"), rows_to_json(geometry.group_rows)},
                       {QStringLiteral("code_marks"), rows_to_json(geometry.code_marks)},
                       {QStringLiteral("page_marks"), rows_to_json(page_marks)},
                       {QStringLiteral("margin_cells"), rows_to_json(geometry.margin_cells)},
                       {QStringLiteral("title_fields"), fields}};
}

// Writes one output file through QSaveFile; write() fills the device and says whether it worked.
bool save_file(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    // The order matters: commit runs only after a successful open and write. When either fails,
    // the QSaveFile is destroyed uncommitted and a file already at this path keeps its old
    // content.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !commit_save_file(file)) {
        err() << "sheet-dump: cannot write " << QDir::toNativeSeparators(path) << Qt::endl;
        return false;
    }
    return true;
}

bool save_json(const QString& path, const QJsonObject& object) {
    return save_file(path, [&](QIODevice& device) {
        const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
        // A short write counts as a failure, as does the -1 that QIODevice returns on error, so a
        // truncated JSON file is not committed.
        return device.write(bytes) == bytes.size();
    });
}

bool save_mask(const QString& path, const cv::Mat& mask) {
    // The QImage borrows the matrix's pixels without copying them, so the mask must outlive it.
    // The row stride is passed explicitly because QImage otherwise assumes rows padded to four
    // bytes. The format expects one 8-bit channel per pixel.
    const QImage image(mask.data, mask.cols, mask.rows, int(mask.step), QImage::Format_Grayscale8);
    return save_file(path, [&](QIODevice& device) { return image.save(&device, "PNG"); });
}

// Only "1", with or without surrounding spaces, switches a flag on; "", "0", "01" and "true" all
// read as off.
bool is_one(const QString& flag) {
    return flag.trimmed() == QLatin1String("1");
}

// Turns the record's text fields into the numbers the sheet builder takes. Text that is not a
// number becomes 0 here without a message; the only refusal after this point is the builder's own.
ExamSheetInput exam_sheet_input(const exam_parameters& exam) {
    ExamSheetInput input;
    input.questions = exam.QS_num_quest.trimmed().toUInt();
    input.answers = exam.QS_num_answers.trimmed().toUInt();
    input.use_id = is_one(exam.QS_use_id) ? 1 : 0;
    input.use_code = is_one(exam.QS_use_code) ? 1 : 0;
    input.use_group = is_one(exam.QS_use_group) ? 1 : 0;
    input.texts = exam_sheet_texts(exam);
    input.correct_option = is_one(exam.QS_correct_file);
    input.exam_mask = true;
    input.test_code = test_code_from_text(exam.QS_code_in.toLatin1());
    input.big_letters = exam.QS_big_letters.trimmed().toInt();
    return input;
}

// Draws first and writes afterwards, so a grid that does not fit is refused before any file is
// touched. The PNG, mask and JSON come from the same drawing call and therefore describe the same
// sheet.
int dump_exam_sheet(const exam_parameters& exam, const Options& options) {
    const ExamSheetInput input = exam_sheet_input(exam);
    const QString logo_path = kLogoFolder + exam.QS_logo.trimmed();
    const QDir out(options.out_dir);

    QImage image;
    cv::Mat mask = make_sheet_mask();
    unsigned columns = 0;
    SheetGeometry geometry;
    if (!draw_exam_sheet_image(image, mask, input, columns, geometry))
        return refuse(
            QStringLiteral("the answer grid of %1 questions with %2 answers does not fit on the sheet")
                .arg(input.questions)
                .arg(input.answers));
    // The logo goes onto the picture only; the mask is not passed, so mask.png does not show it.
    paint_logo_into_sheet(logo_path, &image);

    // The chain stops at the first file that fails: if mask.png cannot be written, geometry.json
    // is not attempted, but sheet.png stays in the folder. The PDF part is then skipped too.
    bool written =
        save_file(out.filePath(QStringLiteral("sheet.png")),
                  [&](QIODevice& device) { return image.save(&device, "PNG"); }) &&
        save_mask(out.filePath(QStringLiteral("mask.png")), mask) &&
        save_json(out.filePath(QStringLiteral("geometry.json")), geometry_to_json(geometry, box_rows()));
    if (written && options.pdf) {
        SheetGeometryF geometry_pdf;
        // The page is drawn anew from the input, not converted from the image. save_file calls
        // this lambda before it returns, so geometry_pdf is filled by the time the JSON below
        // reads it.
        written = save_file(out.filePath(QStringLiteral("sheet.pdf")), [&](QIODevice& device) {
            QPdfWriter writer(&device);
            // The writer is set up before the painter opens on it, since page settings changed
            // during painting do not reach the page already begun.
            prepare_sheet_pdf_writer(writer);
            QPainter painter(&writer);
            if (!painter.isActive())
                return false;
            place_sheet_on_printed_page(painter);
            draw_exam_sheet_pdf(painter, input, logo_path, geometry_pdf);
            // end() is called explicitly so that its result decides whether the file is committed;
            // leaving it to the destructor would lose a failure.
            return painter.end();
        });
        written = written && save_json(out.filePath(QStringLiteral("geometry_pdf.json")),
                                       geometry_to_json(geometry_pdf, box_rowsf()));
    }
    return written ? 0 : kExitWriteFailed;
}

// Takes the whole parsed record because the survey's own texts sit beside the parameters, not
// inside them. As with the exam, a field that is not a number becomes 0.
SurveySheetInput survey_sheet_input(const ParsedTestRecord& parsed) {
    const encuesta_parameters& survey = parsed.survey;
    SurveySheetInput input;
    input.questions = survey.QS_num_quest.trimmed().toUInt();
    input.subjects = survey.QS_num_ans.trimmed().toInt();
    input.boxes = survey.QS_num_casillas_answers.trimmed().toInt();
    input.use_id = is_one(survey.QS_use_id) ? 1 : 0;
    input.use_code = is_one(survey.QS_use_code) ? 1 : 0;
    input.use_group = is_one(survey.QS_use_group) ? 1 : 0;
    // The texts are matched by position and all are strings, so swapping two of them would still
    // compile and print them in the wrong places. Keep this order in step with ExamSheetTexts.
    input.texts = ExamSheetTexts{survey.QS_id_title,      survey.QS_code_title,     survey.QS_group_title,
                                 survey.QS_test_title,    survey.QS_test_enunciado, survey.QS_field_name,
                                 survey.QS_field_surname, survey.QS_field_date};
    input.test_code = test_code_from_text(survey.QS_code_in.toLatin1());
    input.big_letters = survey.QS_big_letters.trimmed().toInt();
    input.survey = parsed.texts;
    return input;
}

// Nests the table as question, then block, then three row indices, so table[2][0] in the JSON
// holds the places of the third question in the first block.
QJsonArray answer_box_table_to_json(const answer_box_table& table) {
    QJsonArray questions;
    for (const auto& entry : table) {
        QJsonArray blocks;
        for (const auto& places : entry)
            blocks.append(QJsonArray{places[0], places[1], places[2]});
        questions.append(blocks);
    }
    return questions;
}

// The survey sheet as printed (texts drawn) with the page-number marks of page 0 on the mask, as
// the reading engine rebuilds it; geometry.json also holds the grid row flags, the block count and
// the answer-box index table.
int dump_survey_sheet(const ParsedTestRecord& parsed, const Options& options) {
    const SurveySheetInput input = survey_sheet_input(parsed);
    const QString logo_path = kLogoFolder + parsed.survey.QS_logo.trimmed();
    const QDir out(options.out_dir);

    QImage image;
    cv::Mat mask = make_sheet_mask();
    SheetGeometry geometry;
    SurveySheetLayout layout;
    // Drawing must come first: it fills the geometry and the layout that the JSON, the page marks
    // and the answer-box table below are built from.
    if (!draw_survey_sheet_image(image, mask, input, true, true, 0, geometry, layout))
        return refuse(
            QStringLiteral("the survey of %1 questions, %2 subjects and %3 boxes does not fit on the sheet")
                .arg(input.questions)
                .arg(input.subjects)
                .arg(input.boxes));
    paint_logo_into_sheet(logo_path, &image);

    QJsonObject geometry_json = geometry_to_json(geometry, layout.page_marks);
    QJsonArray flags;
    for (bool flag : layout.flags)
        flags.append(flag);
    answer_box_table table;
    // The indices refer to geometry.answer_rows, the same rows written as "answer_rows", so a
    // reader can look them up there directly.
    build_answer_box_table(geometry.answer_rows, input.questions, input.subjects, table);
    geometry_json.insert(QStringLiteral("row_flags"), flags);
    geometry_json.insert(QStringLiteral("blocks"), layout.blocks);
    geometry_json.insert(QStringLiteral("answer_box_table"), answer_box_table_to_json(table));

    bool written = save_file(out.filePath(QStringLiteral("sheet.png")),
                             [&](QIODevice& device) { return image.save(&device, "PNG"); }) &&
                   save_mask(out.filePath(QStringLiteral("mask.png")), mask) &&
                   save_json(out.filePath(QStringLiteral("geometry.json")), geometry_json);
    if (written && options.pdf) {
        SheetGeometryF geometry_pdf;
        // The PDF drawing gets flags of its own, apart from layout.flags. They are not written
        // out: geometry_pdf.json holds only the boxes and title fields.
        grid_row_flags flags_pdf = make_grid_row_flags();
        written = save_file(out.filePath(QStringLiteral("sheet.pdf")), [&](QIODevice& device) {
            QPdfWriter writer(&device);
            prepare_sheet_pdf_writer(writer);
            QPainter painter(&writer);
            if (!painter.isActive())
                return false;
            place_sheet_on_printed_page(painter);
            draw_survey_sheet_pdf(painter, input, logo_path, flags_pdf, geometry_pdf);
            return painter.end();
        });
        written = written && save_json(out.filePath(QStringLiteral("geometry_pdf.json")),
                                       geometry_to_json(geometry_pdf, box_rowsf()));
    }
    return written ? 0 : kExitWriteFailed;
}

// An option's value is the next argument, whatever it looks like: "--out --pdf" sets the folder to
// "--pdf" and leaves the PDF off. A repeated option keeps its last value. An unknown argument, or
// a value option at the end of the line, fails the whole parse.
bool read_options(const QStringList& arguments, Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--pdf")) {
            options.pdf = true;
        } else if (argument == QLatin1String("--record") && i + 1 < arguments.size()) {
            // The server's line is Latin-1 text carrying UTF-8 bytes; take the argument's bytes as they are.
            options.record = QString::fromLatin1(arguments[++i].toLocal8Bit());
        } else if (argument == QLatin1String("--out") && i + 1 < arguments.size()) {
            options.out_dir = arguments[++i];
        } else {
            return false;
        }
    }
    return !options.record.isEmpty() && !options.out_dir.isEmpty();
}

} // namespace

// Checks the arguments, makes the folder, parses the record and hands it to the exam or survey
// dump, whose result becomes the exit status.
int main(int argc, char** argv) {
    // Fonts are all it needs of a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is built, so the variable above has to be
    // set before it. Fonts need the object to exist before a sheet is drawn.
    QGuiApplication app(argc, argv);

    Options options;
    if (!read_options(app.arguments(), options))
        return refuse(QStringLiteral("usage: sheet-dump --record TEXT --out DIR [--pdf]"));
    // The folder is made before the record is parsed, so a refused record can leave an empty
    // folder behind. mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(options.out_dir)) {
        err() << "sheet-dump: cannot create " << QDir::toNativeSeparators(options.out_dir) << Qt::endl;
        return kExitWriteFailed;
    }

    // The record's first field is the server's own; the definition follows it.
    const ParsedTestRecord parsed =
        parse_test_record(QStringList{QString()} + split_test_record(options.record));
    if (!parsed.ok)
        return refuse(parsed.error);
    if (parsed.is_survey())
        return dump_survey_sheet(parsed, options);
    return dump_exam_sheet(parsed.exam, options);
}
