// The personalised sheets: the preview and the PDF page of a person, read back by the reading engine
// as that person's ID, code and group.

#include "editor_fixtures.h"
#include "editors/editor_sheet.h"
#include "editors/person_sheet_drawing.h"
#include "editors/ui/set_names.h"
#include "model/test_record_parser.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using namespace people_test;
using scorvo_test::ScriptedPrompter;

namespace {

// Draws a person's data on an answer sheet, gives the picture to the reader and compares the ID,
// code and group it finds with those put in. Expected holds these three as the reader's text,
// where "?" is a digit with no mark. Preview tests open an editor and select the row with
// change_current_row before they take the image; PDF tests need no editor and build the person
// from table cells. Other tests cover the print boxes, blocks the exam does not use, the written
// file and survey sheets.
struct Expected {
    QString id;
    QString code;
    QString group;
};

} // namespace

// Needed to carry the struct in a test data column. It specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Expected)

class TestPersonSheets : public QObject {
    Q_OBJECT
private slots:
    void preview_reads_back_as_the_person_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<Expected>("expected");
        // A digit that cannot be marked reads as no mark; a code of 12 or group tens of 12 mark nothing.
        QTest::newRow("12345678, code 7, group 7") << "12345678" << 7 << 7 << Expected{"12345678", "7", "07"};
        // A short ID is padded on the left to eight digits. Zero is a real digit here: code 0 and
        // group 0 are marked and must not read as missing.
        QTest::newRow("1234, code 0, group 0") << "1234" << 0 << 0 << Expected{"00001234", "0", "00"};
        // Group 123 splits into tens 12 and units 3; only the units can be marked, which gives
        // "?3".
        QTest::newRow("code 12, group 123") << "87654321" << 12 << 123 << Expected{"87654321", "?", "?3"};
    }
    void preview_reads_back_as_the_person() {
        QFETCH(QString, id);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(Expected, expected);
        ScriptedPrompter prompter;
        const QStringList record = exam_record(77, 30, 4, true, true, true);
        QPointer<set_names> editor = open_editor(record, {person("Ana", "Ruiz", id, code, group, "May")});
        // The editor opens with the ID as the server sent it; the sheet prints it as the table keeps it.
        editor->change_current_row(0, 0);
        // The record keeps the code as given, even 12; it is only on the sheet that such a code
        // ends up without a mark.
        QCOMPARE(editor->print_record().student_code, code);
        const ReadIdentity read = read_exam_sheet(editor->preview_image(), record);
        // Checked first, since the three fields mean something only if the sheet could be read at
        // all.
        QVERIFY(read.read);
        QCOMPARE(read.id, expected.id);
        QCOMPARE(read.code, expected.code);
        QCOMPARE(read.group, expected.group);
        delete editor;
    }

    void print_boxes_off_leave_the_blank_sheet() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(77, 30, 4, true, true, true),
                                                 {person("Ana", "Ruiz", "12345678", 3, 45, "May")});
        editor->checkBox_name_surname->setChecked(false);
        editor->checkBox_ID->setChecked(false);
        editor->checkBox_code_group->setChecked(false);
        editor->checkBox_date->setChecked(false);
        // Selects the row again after the boxes change, so that the preview compared below is
        // drawn with the new settings.
        editor->change_current_row(0, 0);
        // Image equality compares pixels, so a single stray mark or letter would fail here.
        QCOMPARE(editor->preview_image(), editor->template_image());

        editor->checkBox_code_group->setChecked(true);
        editor->change_current_row(0, 0);
        QVERIFY(editor->preview_image() != editor->template_image());
        const ReadIdentity read =
            read_exam_sheet(editor->preview_image(), exam_record(77, 30, 4, true, true, true));
        // One "?" for each of the eight ID digits: turning on code and group must not bring the ID
        // back.
        QCOMPARE(read.id, QString("????????"));
        QCOMPARE(read.code, QString("3"));
        QCOMPARE(read.group, QString("45"));
        delete editor;
    }

    // The person still has code 3 and group 45, but this exam has no place for them. The ID must
    // read correctly all the same.
    void unused_blocks_print_nothing() {
        ScriptedPrompter prompter;
        const QStringList record = exam_record(77, 30, 4, true, false, false);
        QPointer<set_names> editor = open_editor(record, {person("Ana", "Ruiz", "12345678", 3, 45, "May")});
        editor->change_current_row(0, 0);
        QVERIFY(editor->sheet_geometry().code_rows.isEmpty());
        const ReadIdentity read = read_exam_sheet(editor->preview_image(), record);
        QCOMPARE(read.id, QString("12345678"));
        delete editor;
    }

    void pdf_page_reads_back_as_the_person_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<Expected>("expected");
        QTest::newRow("12345678, code 7, group 7") << "12345678" << 7 << 7 << Expected{"12345678", "7", "07"};
        // Joins both edge cases in one row: an ID that needs padding, and a code and group tens
        // that cannot be marked.
        QTest::newRow("1234, code 12, group 123") << "1234" << 12 << 123 << Expected{"00001234", "?", "?3"};
    }
    void pdf_page_reads_back_as_the_person() {
        QFETCH(QString, id);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(Expected, expected);
        const QStringList record = exam_record(77, 30, 4, true, true, true);
        // The cells follow the column order of the people table: name, surname, ID, code, group,
        // date, mail. Numbers go in as text, as they would from the table.
        const student_sheet_data person = student_sheet_from_cells(
            {"Ana", "Ruiz", id, QString::number(code), QString::number(group), "May", ""});
        PersonPrintOptions options;
        // Set by hand because there is no editor here to fill in the options from the exam.
        options.use_code = 1;
        options.use_group = 1;
        const ReadIdentity read = read_exam_scan(paint_pdf_page(record, person, options, 300), record);
        QVERIFY(read.read);
        QCOMPARE(read.id, expected.id);
        QCOMPARE(read.code, expected.code);
        QCOMPARE(read.group, expected.group);
    }

    void pdf_file_is_one_a4_page() {
        QTemporaryDir dir;
        // The accented file name also checks that the writer copes with a path outside ASCII.
        const QString path = dir.filePath(QString::fromUtf8("Jos\u00e9.pdf"));
        const student_sheet_data person =
            student_sheet_from_cells({QString::fromUtf8("Jos\u00e9"), "Ruiz", "1234", "7", "7", "May", ""});
        const EditorSheetTest test = editor_sheet_test(exam_record(77, 30, 4, true, true, true));
        QVERIFY(write_personal_sheet_pdf(path, test, person, PersonPrintOptions{}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The page count of the document's page tree, found by a plain search of the file's bytes.
        QVERIFY(pdf.contains("/Count 1"));
        // A4 is 210 mm wide, or 210 / 25.4 x 72 = 595.3 points. The text stops at 595, so it
        // matches with or without decimals.
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));

        // The folder "missing" does not exist, so the writer has to report failure by returning
        // false.
        QVERIFY(!write_personal_sheet_pdf(dir.filePath("missing/x.pdf"), test, person, PersonPrintOptions{}));
    }

    // The marks are not read back here: the test checks that the survey layout has ID and answer
    // rows and that selecting a person changes the picture.
    void survey_sheet_carries_the_person() {
        ScriptedPrompter prompter;
        const QStringList record = survey_record(91, 4, {"Maths", "Art", "Music"}, 5, true, true, true);
        QPointer<set_names> editor = open_editor(record, {person("Ana", "Ruiz", "12345678", 3, 45, "May")});
        QCOMPARE(editor->sheet_geometry().id_rows.size(), 10);
        QVERIFY(!editor->sheet_geometry().answer_rows.isEmpty());
        editor->change_current_row(0, 0);
        QVERIFY(editor->preview_image() != editor->template_image());
        delete editor;
    }
};

SCORVO_TEST_CLASS(TestPersonSheets)
#include "test_person_sheets.moc"
