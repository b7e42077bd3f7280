/*
 * Takes the answer sheet from record to output: a list of strings is parsed into an
 * EditorSheetTest, that value is turned into an image plus the geometry of its boxes, marks are
 * painted by looking boxes up in that geometry, and the same parsed value is drawn into a PDF.
 * Parsing comes first in these chains, so a parser change can break the image and PDF slots as
 * well. The remaining slots cover the helpers around file output: the base name taken from a
 * chosen path and the loop that writes one file per table row. That loop runs against a
 * ScriptedPrompter, which stands in for the user and records the progress values.
 */
#include "editor_fixtures.h"
#include "editors/editor_sheet.h"
#include "editors/sheet_marks.h"
#include "editors/sheet_pdf_files.h"
#include "editors/ui/per_row_export.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using scorvo_test::ScriptedPrompter;

namespace {

// An exact match: qRgb gives full opacity, so a grey pixel from a softened edge does not count as
// black.
bool is_black(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

} // namespace

class TestEditorSheet : public QObject {
    Q_OBJECT
private slots:
    void reads_the_test_from_its_record() {
        const EditorSheetTest exam = editor_sheet_test(exam_record(42, 20, 4, false, true, true, true));
        QVERIFY(exam.valid);
        QVERIFY(!exam.survey);
        QCOMPARE(exam.code_text, QByteArray("42"));
        QCOMPARE(exam.questions, 20);
        QCOMPARE(exam.options, 4);
        QCOMPARE(exam.use_code, 1);
        QVERIFY(exam.double_file);
        QCOMPARE(exam.texts.statement, QString("Mark one box"));

        // With the ID block the statement is not printed.
        const EditorSheetTest with_id = editor_sheet_test(exam_record(42, 20, 4, true, false, false));
        // The unprinted statement is one space, not an empty string, so an isEmpty() check would
        // miss it.
        QCOMPARE(with_id.texts.statement, QString(" "));

        const EditorSheetTest survey =
            editor_sheet_test(survey_record(7, 3, {"Maths", "Art"}, 5, true, false, true));
        QVERIFY(survey.valid);
        QVERIFY(survey.survey);
        // The count comes from the list of names, two here, while the 3 passed beside it is the
        // number of questions.
        QCOMPARE(survey.subjects, 2);
        QCOMPARE(survey.options, 5);
        QCOMPARE(survey.texts.statement, QString(" "));
        QCOMPARE(survey.survey_captions.subjects, (QList<QByteArray>{"Maths", "Art"}));
        QCOMPARE(survey.survey_captions.questions.size(), 3);
    }

    void builds_the_blank_sheet_with_its_boxes() {
        const EditorSheetImage exam =
            build_editor_sheet_image(editor_sheet_test(exam_record(42, 20, 4, false, true, true)));
        QCOMPARE(exam.image.size(), QSize(kSheetWidth, kSheetHeight));
        QCOMPARE(exam.geometry.answer_rows.size(), 20);
        // Code and group blocks have one row for each digit from 0 to 9, whatever the number of
        // questions.
        QCOMPARE(exam.geometry.code_rows.size(), 10);
        QCOMPARE(exam.geometry.group_rows.size(), 10);
        QVERIFY(exam.geometry.id_rows.isEmpty());

        const EditorSheetImage survey = build_editor_sheet_image(
            editor_sheet_test(survey_record(7, 3, {"A", "B", "C", "D", "E"}, 4, false, true, false)));
        QCOMPARE(survey.table.size(), 3);
        // Answer rows are counted per question and subject: 3 questions times 5 subjects make 15,
        // while the table has one entry per question.
        QCOMPARE(survey.geometry.answer_rows.size(), 15);

        // A record that cannot be read gives a plain white page and no boxes.
        QStringList broken = exam_record(42, 20, 4, false, true, true);
        // A field that should be a number makes the whole record invalid. The image builder must
        // still accept it and return a page of full size.
        broken[2] = "many";
        const EditorSheetImage none = build_editor_sheet_image(editor_sheet_test(broken));
        QVERIFY(!editor_sheet_test(broken).valid);
        QCOMPARE(none.image.size(), QSize(kSheetWidth, kSheetHeight));
        QVERIFY(none.geometry.answer_rows.isEmpty());
        QCOMPARE(none.image.pixel(400, 500), qRgb(255, 255, 255));
    }

    void marks_cover_their_box_and_nothing_off_the_sheet() {
        const EditorSheetImage sheet =
            build_editor_sheet_image(editor_sheet_test(exam_record(42, 5, 4, false, true, true)));
        // QImage shares its pixels until one copy is written to, so painting on this copy leaves
        // sheet.image blank.
        QImage image = sheet.image;
        {
            // The inner block ends the painter before the pixels are read below.
            QPainter painter(&image);
            set_mark_pen(painter);
            // The last two arguments are the column and the digit. Column 1 and digit 12 fall
            // outside this block, and id_rows is empty because the record has no ID block, so
            // those calls must return false.
            QVERIFY(mark_digit(painter, sheet.geometry.code_rows, 0, 0));
            // Row 4 and option 3 are the last valid pair for 5 questions with 4 options; 5 and 4
            // are one past the end.
            QVERIFY(mark_option(painter, sheet.geometry.answer_rows, 4, 3));
            QVERIFY(!mark_digit(painter, sheet.geometry.code_rows, 1, 3));
            QVERIFY(!mark_digit(painter, sheet.geometry.code_rows, 0, 12));
            QVERIFY(!mark_digit(painter, sheet.geometry.id_rows, 0, 3));
            QVERIFY(!mark_option(painter, sheet.geometry.answer_rows, 5, 0));
            QVERIFY(!mark_option(painter, sheet.geometry.answer_rows, 0, 4));
        }
        // Digit 0 is the tenth row of its block; both corners of a box are covered.
        const box_rect zero = sheet.geometry.code_rows[9][0];
        QVERIFY(is_black(image, zero.x1, zero.y1));
        QVERIFY(is_black(image, zero.x2, zero.y2));
        // Limits the spill of the pen: two pixels beyond the corner the paper must still show.
        QVERIFY(!is_black(image, zero.x2 + 2, zero.y2 + 2));
        const box_rect d = sheet.geometry.answer_rows[4][3];
        QVERIFY(is_black(image, (d.x1 + d.x2) / 2, (d.y1 + d.y2) / 2));
        // Row 0 belongs to digit 1. It must stay unmarked, which proves that digit 0 was not taken
        // as a plain row index.
        const box_rect one = sheet.geometry.code_rows[0][0];
        QVERIFY(!is_black(image, (one.x1 + one.x2) / 2, (one.y1 + one.y2) / 2));
    }

    void pdf_base_names_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("base"); // empty: refused
        QTest::newRow("with the ending") << "/tmp/physics.pdf"
                                         << "/tmp/physics";
        QTest::newRow("without it") << "/tmp/physics"
                                    << "/tmp/physics";
        QTest::newRow("ending in capitals") << "/tmp/Physics.PDF"
                                            << "/tmp/Physics";
        QTest::newRow("short name") << "a.pdf"
                                    << "a";
        QTest::newRow("other ending") << "a.pd"
                                      << "a.pd";
        QTest::newRow("nothing before the ending") << ".pdf"
                                                   << "";
        // The folder does not count as a name: cutting the ending would leave "/tmp/", with no
        // file to write.
        QTest::newRow("a folder and the ending") << "/tmp/.pdf"
                                                 << "";
    }
    void pdf_base_names() {
        QFETCH(QString, chosen);
        QFETCH(QString, base);
        const std::optional<QString> result = pdf_base_name(chosen);
        // A refusal has no value, and value_or turns it into the empty string used in the data
        // rows.
        QCOMPARE(result.value_or(QString()), base);
    }

    void writes_a_pdf_page_or_reports_it() {
        QTemporaryDir dir;
        const EditorSheetTest test = editor_sheet_test(exam_record(42, 5, 4, false, true, true));
        const QString path = dir.filePath(QString::fromUtf8("físicas.pdf"));
        SheetGeometryF geometry;
        // The callback hands the box geometry out through the captured variable, so it is filled
        // once the page has been drawn.
        QVERIFY(write_sheet_pdf(path,
                                [&](QPainter& painter) { geometry = draw_editor_sheet_pdf(painter, test); }));
        QVERIFY(read_bytes(path).startsWith("%PDF"));
        QCOMPARE(geometry.answer_rows.size(), 5);
        // A missing folder is not created; the call reports failure.
        QVERIFY(!write_sheet_pdf(dir.filePath("missing/x.pdf"), [](QPainter&) {}));
    }

    void per_row_export_counts_stops_and_cancels() {
        ScriptedPrompter prompter;
        QStringList written;
        // The path is an output argument, filled before the result is known, so that a failure can
        // name its file. Row 2 is the one that fails.
        auto write = [&](int row, QString& path) {
            path = QStringLiteral("file %1").arg(row);
            written << path;
            return row != 2;
        };
        PerRowExportResult done = export_per_row(nullptr, "Export", "Cancel", 2, write);
        QCOMPARE(done.outcome, PerRowExportResult::kDone);
        QCOMPARE(done.written, 2);
        // Checked before the later exports add their own values to the same prompter. The last
        // value equals the row count, so the bar ends full.
        QCOMPARE(prompter.progress_values, (QList<int>{0, 0, 1, 2}));

        written.clear();
        PerRowExportResult failed = export_per_row(nullptr, "Export", "Cancel", 4, write);
        QCOMPARE(failed.outcome, PerRowExportResult::kFailed);
        QCOMPARE(failed.failed_path, QString("file 2"));
        QCOMPARE(failed.written, 2);
        // The callback ran for rows 0, 1 and 2, but the failed row is not counted in the result,
        // and row 3 is not tried.
        QCOMPARE(written.size(), 3);

        written.clear();
        prompter.cancel_progress_after = 0;
        PerRowExportResult cancelled = export_per_row(nullptr, "Export", "Cancel", 4, write);
        QCOMPARE(cancelled.outcome, PerRowExportResult::kCancelled);
        // Cancelling at progress 0 still leaves the first file written and counted; the stop comes
        // before row 1.
        QCOMPARE(cancelled.written, 1);
        QCOMPARE(written, QStringList{"file 0"});
    }
};

SCORVO_TEST_CLASS(TestEditorSheet)
#include "test_editor_sheet.moc"
