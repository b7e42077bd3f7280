// Every PDF the program writes for printing, printed by a printer that leaves its outer millimetres
// blank, scanned and corrected by the run core: every sheet reads exactly.

#include "app/test_template.h"
#include "editors/editor_sheet.h"
#include "editors/permutation_sheet.h"
#include "editors/person_sheet_drawing.h"
#include "editors/sheet_pdf_files.h"
#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/survey_sheet.h"
#include "model/test_record_parser.h"
#include "omr/correction_run.h"
#include "printed_pages.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>

namespace {

// Code 301, 20 questions of 5 options, ID, code and group.
const QString kExamRecord =
    QStringLiteral("301;;;20;;;5;;;1;;;1;;;1;;;0;;;Physics;;;1;;;Student ID;;;Code;;;Group;;;Final exam;;;"
                   " ;;; ;;;Name;;;Surname;;;Date;;;0");
// Code 302, 3 questions, 4 subjects, ID, 4 boxes.
const QString kSurveyRecord = QStringLiteral(
    "302;;;3;;;4;;;1;;;0;;;0;;;0;;;Opinion;;;2;;;4;;;Student ID;;;Code;;;Group;;;Course survey;;;"
    " ;;; ;;;Name;;;Surname;;;Date;;;0;;;How clear?;;;How useful?;;;How hard?;;;"
    "Maths;;;Physics;;;Art;;;Music");

// Eight digits, one for each ID column that gets filled.
const QString kPupilId = QStringLiteral("48213759");
// One letter for each of the 20 questions of the exam record.
const QString kVersionAnswers = QStringLiteral("ABCDEEDCBAACEBDDBECA");

// The ways in which a sheet gets into a PDF. The numeric value also goes into the name of a test
// row's folder.
enum class PrintedKind {
    kTemplateExam,
    kTemplateSurvey,
    kVersionSheet,
    kPersonalSheet,
    kSheetDump,
    kFullPage
};

ParsedTestRecord parsed(const QString& record) {
    // The parser expects a field in front of the record's own fields; "user" fills that place.
    return parse_test_record(QStringList{QStringLiteral("user")} + split_test_record(record));
}

bool is_survey(PrintedKind kind) {
    return kind == PrintedKind::kTemplateSurvey;
}

// Draws the sheet only to learn where its boxes lie; image and mask are thrown away. Question and
// option counts and the code come from the record, so the boxes match those in the PDF. The
// positions are in design pixels and need the raster's transform before anything is painted.
SheetGeometry exam_geometry(const ParsedTestRecord& test) {
    ExamSheetInput input;
    input.questions = test.exam.QS_num_quest.toUInt();
    input.answers = test.exam.QS_num_answers.toUInt();
    input.use_id = input.use_code = input.use_group = 1;
    input.texts = exam_sheet_texts(test.exam);
    input.test_code = test.exam.QS_code_in.toInt();
    QImage image;
    cv::Mat mask = make_sheet_mask();
    unsigned columns = 0;
    SheetGeometry geometry;
    draw_exam_sheet_image(image, mask, input, columns, geometry);
    return geometry;
}

// The counterpart for the survey, with the ID switched on as in its record. The test takes only
// the ID rows from it, since no survey answers are filled in.
SheetGeometry survey_geometry(const ParsedTestRecord& test) {
    SurveySheetInput input;
    input.questions = test.survey.QS_num_quest.toUInt();
    input.subjects = test.survey.QS_num_ans.toInt();
    input.boxes = test.survey.QS_num_casillas_answers.toInt();
    input.use_id = 1;
    input.survey = test.texts;
    QImage image;
    cv::Mat mask = make_sheet_mask();
    SheetGeometry geometry;
    SurveySheetLayout layout;
    draw_survey_sheet_image(image, mask, input, false, true, 0, geometry, layout);
    return geometry;
}

// Fills a box on the raster as a pencil does.
void darken(QImage& raster, const QTransform& to_raster, const box_rect& box) {
    // Leaving out 12 % on each side fills 76 % of the width and of the height, about 58 % of the
    // area. The inset is taken in design units before the mapping, so the share is the same at 150
    // and 300 dpi.
    const double inset_x = (box.x2 - box.x1) * 0.12;
    const double inset_y = (box.y2 - box.y1) * 0.12;
    QPainter painter(&raster);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 35, 50));
    painter.drawRect(to_raster.mapRect(
        QRectF(QPointF(box.x1 + inset_x, box.y1 + inset_y), QPointF(box.x2 - inset_x, box.y2 - inset_y))));
}

void fill_id(QImage& raster, const QTransform& to_raster, const box_rows& id_rows) {
    for (int column = 0; column < kPupilId.size(); ++column) {
        const int digit = kPupilId.at(column).digitValue();
        // Row 0 stands for the digit 1 and row 9 for 0, so the ID's first digit, 4, fills row 3 of
        // column 0.
        darken(raster, to_raster, id_rows.at(digit == 0 ? 9 : digit - 1).at(column));
    }
}

// The writer is prepared before the painter opens on it. An inactive painter means that the PDF
// could not be started; ending the painter explicitly completes the document and tells whether
// that worked.
bool write_pdf(const QString& path, const std::function<void(QPainter&)>& draw) {
    QPdfWriter writer(path);
    prepare_sheet_pdf_writer(writer);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    draw(painter);
    return painter.end();
}

// Writes the PDF of a kind as the program writes it for printing.
bool write_printed_pdf(PrintedKind kind, const QString& path) {
    const ParsedTestRecord exam = parsed(kExamRecord);
    switch (kind) {
    case PrintedKind::kTemplateExam: {
        QImage image;
        return write_test_template_pdf(path, exam, image);
    }
    case PrintedKind::kTemplateSurvey: {
        QImage image;
        return write_test_template_pdf(path, parsed(kSurveyRecord), image);
    }
    case PrintedKind::kVersionSheet: {
        const EditorSheetTest test = editor_sheet_test(QStringList{"user"} + split_test_record(kExamRecord));
        // Code, group, then one cell for each answer, in the order in which the cells are turned
        // into sheet data.
        QStringList cells{QStringLiteral("3"), QStringLiteral("12")};
        for (const QChar letter : kVersionAnswers)
            cells << QString(letter);
        const permutation_sheet_data data = permutation_sheet_from_cells(cells);
        PermutationMarks marks;
        marks.use_code = 1;
        marks.use_group = 1;
        // The inner call is an argument, so the sheet is drawn first; the marks then go on top of
        // it, at the positions that drawing returned.
        return write_sheet_pdf(path, [&](QPainter& painter) {
            draw_permutation_marks(painter, marks, draw_editor_sheet_pdf(painter, test), data);
        });
    }
    case PrintedKind::kPersonalSheet: {
        const EditorSheetTest test = editor_sheet_test(QStringList{"user"} + split_test_record(kExamRecord));
        // Name, surname and ID come first, then code 3 and group 12, which the read-back test
        // expects again.
        const student_sheet_data person =
            student_sheet_from_cells({QStringLiteral("Ana"), QStringLiteral("Ruiz"), kPupilId,
                                      QStringLiteral("3"), QStringLiteral("12")});
        PersonPrintOptions options;
        options.use_code = 1;
        options.use_group = 1;
        return write_personal_sheet_pdf(path, test, person, options);
    }
    case PrintedKind::kSheetDump: {
        // The tool writes into a folder beside the wanted file, from which its PDF is copied to
        // the path asked for.
        const QString out = QFileInfo(path).absolutePath() + QStringLiteral("/dump");
        QProcess process;
        process.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/sheet-dump"),
            {QStringLiteral("--record"), kExamRecord, QStringLiteral("--out"), out, QStringLiteral("--pdf")});
        // A tool that does not start, takes longer than 60 seconds or ends with an error code
        // makes the whole call fail.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return false;
        // QFile::copy does not overwrite, and the margin test uses one file name for all its rows,
        // so an older PDF has to go first.
        QFile::remove(path);
        return QFile::copy(out + QStringLiteral("/sheet.pdf"), path);
    }
    case PrintedKind::kFullPage:
        // As PDF files were written before the sheet was placed inside the printer's reach.
        return write_pdf(path, [&](QPainter& painter) {
            // The same layout as the exam record: 20 questions, 5 options, ID, code and group in
            // use, code 301. It is drawn straight at the design's scale.
            const ExamSheetInput input{20, 5, 1, 1, 1, exam_sheet_texts(exam.exam), false, true, 301, 0};
            SheetGeometryF geometry;
            draw_exam_sheet_pdf(painter, input, QString(), geometry);
        });
    }
    return false;
}

// The fields of the one data row of a result file after the column header.
QStringList result_fields(const QString& path) {
    // Problems come back as a list of one text. The caller's check for more than six fields then
    // fails and prints that text as the reason.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no result file>")};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    int header = -1;
    // The search goes on to the end, so the last matching line counts as the header; the line
    // after it is the data row.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("PAGE ID,")))
            header = i;
    if (header < 0 || header + 1 >= lines.size())
        return {QStringLiteral("<no row>")};
    return lines[header + 1].split(',');
}

// The answer fields a row must hold: "1".."5" for "A".."E", "" for a blank.
QStringList answer_fields(const QString& letters, int questions) {
    QStringList fields;
    // Questions beyond the given letters become blanks: "C" with 3 questions gives "3", "", "". An
    // empty string therefore describes a sheet without answers.
    for (int q = 0; q < questions; ++q)
        fields << (q < letters.size() ? QString::number(letters.at(q).unicode() - 'A' + 1) : QString());
    return fields;
}

} // namespace

// Lets QTest carry the enum as a column value.
Q_DECLARE_METATYPE(PrintedKind)

class TestPrintedSheets : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Adds one row for each kind that is placed inside the print margin. The full-page kind is
    // left out because it is drawn without that placement and has no such margin to check.
    void add_kinds(const char* suffix) {
        const std::pair<const char*, PrintedKind> kinds[] = {
            {"template", PrintedKind::kTemplateExam},
            {"survey template", PrintedKind::kTemplateSurvey},
            {"version sheet", PrintedKind::kVersionSheet},
            {"personal sheet", PrintedKind::kPersonalSheet},
            {"sheet-dump", PrintedKind::kSheetDump}};
        for (const auto& [name, kind] : kinds)
            QTest::newRow(qPrintable(QString::fromLatin1(name) + suffix)) << kind;
    }

private slots:
    void marks_stay_clear_of_the_paper_edge_data() {
        QTest::addColumn<PrintedKind>("kind");
        add_kinds("");
    }
    void marks_stay_clear_of_the_paper_edge() {
        QFETCH(PrintedKind, kind);
        const QString pdf = dir.filePath(QStringLiteral("edge.pdf"));
        QVERIFY(write_printed_pdf(kind, pdf));
        // At 150 dpi a pixel is about 0.17 mm, fine enough to measure the margin.
        const QImage raster = scorvo_test::render_pdf_page(pdf, 0, 150);
        QVERIFY(!raster.isNull());
        const double distance = scorvo_test::ink_distance_from_edge_mm(raster);
        QVERIFY2(distance >= kPrintedMarginMm, qPrintable(QString::number(distance)));
        // The upper bound keeps the sheet from being shrunk more than needed: the outermost ink
        // has to lie within 1 mm of the required margin.
        QVERIFY2(distance <= kPrintedMarginMm + 1.0, qPrintable(QString::number(distance)));
    }

    void placement_keeps_the_whole_sheet_inside_the_margin() {
        const QSizeF a4(210.0, 297.0);
        const QTransform placement = printed_sheet_placement(a4);
        const QRectF sheet =
            placement.mapRect(QRectF(0, 0, kSheetWidth * kPdfScaleX, kSheetHeight * kPdfScaleY));
        // Millimetres become units of the PDF resolution by way of 25.4 mm to the inch. The
        // allowance for strokes is added to the margin before the conversion.
        const double margin = (kPrintedMarginMm + kPrintedStrokeAllowanceMm) * kPdfResolution / 25.4;
        // On A4 the width limits the scale: left and right edges meet the margin exactly, while
        // height is left over, shared equally above and below.
        QVERIFY(qAbs(sheet.left() - margin) < 1e-6);
        QVERIFY(qAbs(sheet.right() - (a4.width() * kPdfResolution / 25.4 - margin)) < 1e-6);
        QVERIFY(sheet.top() > margin);
        QVERIFY(qAbs(sheet.center().y() - a4.height() * kPdfResolution / 25.4 / 2) < 1e-6);
        // The same shape: one scale on both axes, about 94 % on A4.
        QCOMPARE(placement.m11(), placement.m22());
        QVERIFY2(placement.m11() > 0.93 && placement.m11() < 0.945,
                 qPrintable(QString::number(placement.m11())));
    }

    void printed_sheets_read_back_data() {
        QTest::addColumn<PrintedKind>("kind");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("border_mm");
        const std::pair<const char*, PrintedKind> kinds[] = {
            {"template", PrintedKind::kTemplateExam},
            {"survey template", PrintedKind::kTemplateSurvey},
            {"version sheet", PrintedKind::kVersionSheet},
            {"personal sheet", PrintedKind::kPersonalSheet},
            {"sheet-dump", PrintedKind::kSheetDump}};
        for (const auto& [name, kind] : kinds) {
            // The blanked border varies along with the resolution, so the sheets are read both
            // from a printer that reaches close to the edge and from one that does not.
            QTest::newRow(qPrintable(QString::fromLatin1(name) + " 150 dpi 3 mm")) << kind << 150 << 3.0;
            QTest::newRow(qPrintable(QString::fromLatin1(name) + " 150 dpi 5 mm")) << kind << 150 << 5.0;
            QTest::newRow(qPrintable(QString::fromLatin1(name) + " 300 dpi 5 mm")) << kind << 300 << 5.0;
        }
        // Sheets without the placement are read with no border blanked.
        QTest::newRow("older full-page sheet 150 dpi") << PrintedKind::kFullPage << 150 << 0.0;
        QTest::newRow("older full-page sheet 300 dpi") << PrintedKind::kFullPage << 300 << 0.0;
    }
    // Printed with the printer's border blank, filled in, scanned and corrected.
    void printed_sheets_read_back() {
        QFETCH(PrintedKind, kind);
        QFETCH(int, dpi);
        QFETCH(double, border_mm);
        // Kind, resolution and border make the folder name, such as 0_150_3, so a row finds only
        // its own scan. The run is later expected to report exactly one sheet.
        const QString folder =
            dir.filePath(QStringLiteral("%1_%2_%3").arg(int(kind)).arg(dpi).arg(border_mm));
        QVERIFY(QDir().mkpath(folder + "/scans") && QDir().mkpath(folder + "/results"));
        const QString pdf = folder + "/printed.pdf";
        QVERIFY(write_printed_pdf(kind, pdf));
        QImage raster = scorvo_test::render_pdf_page(pdf, 0, dpi);
        QVERIFY(!raster.isNull());
        // The border is blanked before the pencil marks are added, because the printer's limit
        // affects the print and not what is written on the paper.
        if (border_mm > 0)
            scorvo_test::blank_paper_border(raster, border_mm);

        // What the pupil marks: the ID on the blank sheets, the answers on the exam template.
        const QTransform to_raster = kind == PrintedKind::kFullPage
                                         ? scorvo_test::full_page_design_to_raster(raster.size())
                                         : scorvo_test::printed_design_to_raster(raster.size());
        const ParsedTestRecord exam = parsed(kExamRecord);
        const ParsedTestRecord survey = parsed(kSurveyRecord);
        QString answers;
        // One question mark for each ID digit is what an unmarked ID reads as. It stays the
        // expectation for the version sheet, where nobody fills in the ID.
        QString id = QStringLiteral("????????");
        QString code;
        QString group;
        if (kind == PrintedKind::kVersionSheet) {
            // Answers, code and group are already printed on this sheet, so nothing is added by
            // pencil.
            answers = kVersionAnswers;
            code = QStringLiteral("3");
            group = QStringLiteral("12");
        } else if (kind == PrintedKind::kPersonalSheet) {
            // Here ID, code and group are printed and the answers stay open: the empty string
            // later stands for 20 blanks.
            id = kPupilId;
            code = QStringLiteral("3");
            group = QStringLiteral("12");
        } else if (is_survey(kind)) {
            fill_id(raster, to_raster, survey_geometry(survey).id_rows);
            id = kPupilId;
        } else {
            // Reached by the template, the dumped sheet and the full-page sheet, which share the
            // exam record's layout. Code and group are left unmarked on all three.
            const SheetGeometry geometry = exam_geometry(exam);
            fill_id(raster, to_raster, geometry.id_rows);
            id = kPupilId;
            answers = QStringLiteral("EDCBAABCDEEDCBAABCDE");
            // The letter gives the column: A is 0 and E is 4, so question 1 with "E" fills the
            // last box of its row.
            for (int q = 0; q < answers.size(); ++q)
                darken(raster, to_raster, geometry.answer_rows.at(q).at(answers.at(q).unicode() - 'A'));
        }

        scorvo_test::ScanParams scan;
        // The seed follows from the row, for example 153 for 150 dpi and 3 mm, so a failure can be
        // repeated with the same noise.
        scan.seed = unsigned(dpi + border_mm);
        // The scan is turned slightly and gets a strip of scanner bed around it, so the run has to
        // find and straighten the sheet before the boxes can be read.
        scan.rotation_deg = 0.6;
        scan.bed_margin = 12;
        scan.blur_sigma = 0.7;
        scan.noise_sigma = 3.0;
        const cv::Mat image = scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(raster), scan).image;
        // PNG loses nothing, so the run sees exactly the simulated pixels.
        QVERIFY(cv::imwrite(QFile::encodeName(folder + "/scans/sheet.png").toStdString(), image));

        CorrectionOutcome outcome;
        if (is_survey(kind)) {
            outcome = run_survey_correction(
                {folder + "/scans/", folder + "/results/", survey.survey, survey.texts, 1});
        } else {
            outcome =
                run_exam_correction({folder + "/scans/", folder + "/results/", exam.exam, {}, false, 1});
        }
        // Compared as integers so that a mismatch prints the values. The end of the run is checked
        // first, since the sheet list and the result file are only meaningful after a finished
        // run.
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.sheets.size(), size_t(1));
        QCOMPARE(sheet_report_text(outcome.sheets.front()), QStringLiteral("corrected"));

        const QStringList fields = result_fields(outcome.result_path);
        // The fields up to index 5 are read one by one below and the answers start at index 6, so
        // a shorter row has to stop here.
        QVERIFY2(fields.size() > 6, qPrintable(fields.join(',')));
        QCOMPARE(fields.at(0), QStringLiteral("0"));
        QCOMPARE(fields.at(1), id);
        if (is_survey(kind)) {
            // Only the ID was filled in on the survey, so all its answer fields must be empty.
            for (const QString& field : fields.mid(6))
                QCOMPARE(field, QString());
        } else {
            // An unmarked code reads as one question mark and an unmarked group as two, one for
            // each digit.
            QCOMPARE(fields.at(4), code.isEmpty() ? QStringLiteral("?") : code);
            QCOMPARE(fields.at(5), group.isEmpty() ? QStringLiteral("??") : group);
            // The lists are compared whole, so a missing or extra field fails as well as a wrong
            // answer.
            QCOMPARE(fields.mid(6), answer_fields(answers, 20));
        }
    }
};

SCORVO_TEST_CLASS(TestPrintedSheets)
#include "test_printed_sheets.moc"
