// The people table as a CSV file: the export, the import through the delimiter window, and an
// export that imports again into the same table.

#include "editor_fixtures.h"
#include "editors/csv_file.h"
#include "editors/ui/open_csv_delimiters.h"
#include "editors/ui/set_names.h"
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

// Opened without the Text flag, so line ends and encoding bytes reach the disk exactly as given.
// The file is closed on return, before the import opens it.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, so a missing export fails the caller's
// comparison.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the import of file on the editor and returns its window.
open_csv_delimiters* import_file(set_names& editor, ScriptedPrompter& prompter, const QString& file) {
    // The answer must be queued before the click, because the click asks the prompter for the file
    // while it is being handled. The result is null when the file could not be opened.
    prompter.file_answers << file;
    QTest::mouseClick(editor.button_load_file, Qt::LeftButton);
    return editor.import_window();
}

} // namespace

// Slots that open an editor hold it in a QPointer and delete it before the prompter and the
// temporary folder go out of scope.
class TestPeopleCsv : public QObject {
    Q_OBJECT
private slots:
    void export_writes_the_table() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        // The second person gathers the hard cases for the format: a delimiter inside a name,
        // quotes inside a surname, letters outside ASCII and a missing code.
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true),
                        {person("Ana", "Ruiz", "00000001", 1, 2, "May", "ana@x.org"),
                         person(QString::fromUtf8("Jos\u00e9; Mar\u00eda"), "Say \"hi\"", "00000002", -1000,
                                5, "1 May", "j@x.org")});
        const QString path = dir.filePath("people.csv");
        prompter.file_answers << path;
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        QCOMPARE(prompter.file_captions.last(), QString("Save File"));
        QCOMPARE(prompter.last_text(), QString("Table successfully exported!!!"));
        // A field holding the delimiter or a quote is wrapped in quotes, with inner quotes
        // doubled, so Say "hi" is written as "Say ""hi""". The missing code is written as its
        // single space, group 5 as 05, and lines end in a plain line feed.
        QCOMPARE(
            read_file(path),
            QString::fromUtf8("NAME;SURNAME;ID;CODE;GROUP;DATE;MAIL\n"
                              "Ana;Ruiz;00000001;1;02;May;ana@x.org\n"
                              "\"Jos\u00e9; Mar\u00eda\";\"Say \"\"hi\"\"\";00000002; ;05;1 May;j@x.org\n")
                .toUtf8());

        // Back into an empty editor: the same table.
        QPointer<set_names> second = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*second, prompter, path);
        QVERIFY(window != nullptr);
        QVERIFY(window->form.radioButton_puntocoma->isChecked());
        // The file has three lines, but the heading is not kept as a person.
        QCOMPARE(window->kept_rows.size(), 2);
        QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
        // Both tables are sorted by surname, so the rows can be compared in place. The match is
        // exact because no cell here is an empty string: the import would turn one into a space.
        QCOMPARE(table_contents(second->table_data), table_contents(editor->table_data));
        QVERIFY(second->button_personalized_tests->isEnabled() && second->table_data->isEnabled());
        // The window goes away through the event loop, so the check polls until the editor no
        // longer has one.
        QTRY_VERIFY(second->import_window() == nullptr);
        delete second;

        QPointer<set_names> empty = open_editor(exam_record(12, 20, 4, true, true, true), {});
        prompter.file_answers << dir.filePath("empty.csv");
        // Called directly because the export button is disabled while the table is empty. The
        // result is the heading line alone.
        empty->export_to_csv();
        QCOMPARE(read_file(dir.filePath("empty.csv")), QByteArray("NAME;SURNAME;ID;CODE;GROUP;DATE;MAIL\n"));
        delete empty;
        delete editor;
    }

    void export_failure_is_reported() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true), {person("Ana", "Ruiz", "00000001")});
        prompter.file_answers << dir.filePath("missing/people.csv");
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), QString("Error when opening the file. Please try again!!!"));
        // A cancelled dialog shows nothing.
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        delete editor;
    }

    void import_appends_checked_rows_to_a_sorted_table() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        const QString path = dir.filePath("class.csv");
        // Each line tries one rule: blanks inside an ID, an ID of ten digits with the later fields
        // left out, an ID with a dash, a line with too few fields, and an ID of eleven digits
        // followed by empty fields and one field too many.
        write_file(path, QString::fromUtf8("\xEF\xBB\xBFName;Surname;ID\n"
                                           "Zoe;Alba;12 345 678;3;4;June;z@x.org\n"
                                           "Eva;Paz;1234567890;1\n"
                                           "Bad;Row;12-3\n"
                                           "Two;Fields\n"
                                           "Ivo;Gil;98765432101;7;45;;;extra\n")
                             .toUtf8());
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true), {person("Mia", "Sol", "00000009", 1, 1)});
        open_csv_delimiters* window = import_file(*editor, prompter, path);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        // The import window is a window of its own yet still a child of the editor, so it cannot
        // outlive it.
        QVERIFY(window->isWindow() && window->parent() == editor);
        // Zoe, Eva and Ivo are kept. The heading and 12-3 fail as IDs, and the line with two
        // fields has no ID at all.
        QCOMPARE(window->kept_rows.size(), 3);
        QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
        // One notice for both long IDs.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(),
                 QString("There are ID numbers with more than 8 digits. They have been trimmed "
                         "to 8 digits. Please, verify the ID numbers in the table."));
        // The new rows are merged by surname: Alba, Gil, Paz, then Sol, who was there before.
        // Missing and empty fields become a space in imported rows, while Mia's empty date and
        // mail stay empty because existing rows are not rewritten. Blanks are removed from Zoe's
        // ID before it is measured, so it counts eight digits and is not trimmed.
        QCOMPARE(table_contents(editor->table_data),
                 (QList<QStringList>{{"Zoe", "Alba", "12345678", "3", "04", "June", "z@x.org"},
                                     {"Ivo", "Gil", "98765432", "7", "45", " ", " "},
                                     {"Eva", "Paz", "12345678", "1", " ", " ", " "},
                                     {"Mia", "Sol", "00000009", "1", "01", "", ""}}));
        delete editor;
    }

    // What spreadsheets write: "Unicode text" (UTF-16 with its byte-order mark), old Mac line ends.
    void imports_every_line_end_and_encoding_data() {
        QTest::addColumn<QByteArray>("file");
        // The accented letters make a wrong decoding visible; plain ASCII would read the same in
        // several encodings.
        const QString text = QString::fromUtf8("Zoe;Núñez;12345678;3;4\nEva;Paz;00000002;1;2\n");
        QByteArray utf16_le("\xFF\xFE");
        QByteArray utf16_be("\xFE\xFF");
        const QString windows_lines = QString(text).replace("\n", "\r\n");
        // The bytes are split by hand so that the result does not depend on the byte order of the
        // machine. For ú, U+00FA, the first array gets FA 00 and the second 00 FA.
        for (const QChar c : windows_lines) {
            utf16_le += char(c.unicode() & 0xFF);
            utf16_le += char(c.unicode() >> 8);
            utf16_be += char(c.unicode() >> 8);
            utf16_be += char(c.unicode() & 0xFF);
        }
        // With no line feed in the file, a reader that splits on line feeds alone would see a
        // single long line.
        QTest::newRow("carriage returns alone") << QString(text).replace("\n", "\r").toUtf8();
        QTest::newRow("UTF-16, little end first") << utf16_le;
        QTest::newRow("UTF-16, big end first") << utf16_be;
    }
    void imports_every_line_end_and_encoding() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        const QString path = dir.filePath("class.csv");
        write_file(path, file);
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*editor, prompter, path);
        QVERIFY(window != nullptr);
        // The semicolon has to be found in the decoded text, since in UTF-16 there is a zero byte
        // beside it.
        QVERIFY(window->form.radioButton_puntocoma->isChecked());
        QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
        QCOMPARE(table_contents(editor->table_data),
                 (QList<QStringList>{{"Zoe", QString::fromUtf8("Núñez"), "12345678", "3", "04", " ", " "},
                                     {"Eva", "Paz", "00000002", "1", "02", " ", " "}}));
        // A recognised encoding is read without a warning; the notice about odd characters belongs
        // to mixed files.
        QVERIFY(prompter.messages.isEmpty());
        delete editor;
    }

    // A list saved as UTF-8 by one program and touched by a Windows one: only the stray byte reads
    // as its Windows character, and the import says which line to check.
    void imports_a_stray_byte_as_one_character() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        const QString path = dir.filePath("class.csv");
        // The second line holds both a lone F1, which is not valid UTF-8 before an o, and a proper
        // C3 B1 pair. The literal is broken after B1 because the a that follows is a hexadecimal
        // digit and would be read as part of the escape.
        write_file(path, QByteArray("Jos\xC3\xA9;Ruiz;00000001;1;2\n"
                                    "Nu\xF1"
                                    "o;Pe\xC3\xB1"
                                    "a;00000002;1;2\n"));
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*editor, prompter, path);
        QVERIFY(window != nullptr);
        // The warning comes when the file is read, before the user accepts the rows.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(
            prompter.last_text(),
            QString("Some characters of this file are not UTF-8 (lines 2). Each of them has been read as "
                    "a Western European (Windows) character. Please, verify those rows in the table."));
        QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
        // Falling back for the whole file would spoil José and Peña, so their correct letters show
        // that the other bytes were still read as UTF-8. Peña sorts before Ruiz, so the second
        // line of the file is the first row.
        QCOMPARE(table_contents(editor->table_data),
                 (QList<QStringList>{
                     {QString::fromUtf8("Nuño"), QString::fromUtf8("Peña"), "00000002", "1", "02", " ", " "},
                     {QString::fromUtf8("José"), "Ruiz", "00000001", "1", "02", " ", " "}}));
        delete editor;
    }

    // The preview's columns are as wide as the fields they show: no name is cut to "...".
    void preview_shows_whole_fields() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        const QString path = dir.filePath("class.csv");
        write_file(path, QString::fromUtf8("Maximiliano Alejandro;Fernández de la Concepción;12345678;3;4;"
                                           "1 June 2026;maximiliano.fernandez@school.example.org\n"
                                           "Eva;Paz;00000002;1;2\n")
                             .toUtf8());
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*editor, prompter, path);
        QVERIFY(window != nullptr);
        QTableWidget* preview = window->form.table_data;
        const QAbstractItemView* view = preview; // the size hint is public in the base only
        QCOMPARE(preview->rowCount(), 2);
        // The size hint is the width the cells of a column ask for. The message gives both
        // numbers, so a failure shows how much is missing.
        for (int column = 0; column < preview->columnCount(); ++column)
            QVERIFY2(preview->columnWidth(column) >= view->sizeHintForColumn(column),
                     qPrintable(QString("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(preview->columnWidth(column))
                                    .arg(view->sizeHintForColumn(column))));
        delete editor;
    }

    void guessed_delimiter_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("checked");
        QTest::newRow("tabs") << QByteArray("Ana\tRuiz\t00000001\nBea\tSoto\t00000002\n") << "tab";
        // Two semicolons over two lines make a mean of one, too few for the three fields a person
        // needs.
        QTest::newRow("mean below two") << QByteArray("Ana;Ruiz;00000001\nBea Soto 00000002\n") << "none";
        // Here the mean of two is reached, yet no guess is made for lines of five characters.
        QTest::newRow("short lines") << QByteArray("A;B;1\nC;D;2\n") << "none";
        // With no lines there is nothing to average, and the window must still open.
        QTest::newRow("empty file") << QByteArray() << "none";
        QTest::newRow("Latin-1 file") << QByteArray("Jos\xe9;Ruiz;00000001\n") << "semicolon";
    }
    void guessed_delimiter() {
        QFETCH(QByteArray, file);
        QFETCH(QString, checked);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        write_file(dir.filePath("f.csv"), file);
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*editor, prompter, dir.filePath("f.csv"));
        QVERIFY(window != nullptr);
        // The state is turned into a word so that one comparison covers the buttons and a failure
        // names the wrong guess.
        const QString shown = window->form.radioButton_puntocoma->isChecked() ? "semicolon"
                              : window->form.radioButton_tab->isChecked()     ? "tab"
                              : window->form.radioButton_other->isChecked()   ? "other"
                                                                              : "none";
        QCOMPARE(shown, checked);
        // Without a delimiter no line can be split, so an empty list of kept rows goes with no
        // checked button.
        if (checked == "none")
            QVERIFY(window->kept_rows.isEmpty());
        else
            QVERIFY(!window->kept_rows.isEmpty());
        // Only the Latin-1 row contains this byte; it goes on to the table to prove that the
        // letter was decoded and not just the delimiter found.
        if (file.contains('\xe9')) {
            QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
            QCOMPARE(editor->table_data->item(0, 0)->text(), QString::fromUtf8("Jos\u00e9"));
        }
        delete editor;
    }

    void other_delimiter_and_cancel() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        write_file(dir.filePath("f.csv"), "Ana,Ruiz,00000001\nBea,Soto,00000002\n");
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        open_csv_delimiters* window = import_file(*editor, prompter, dir.filePath("f.csv"));
        QTest::mouseClick(window->form.radioButton_other, Qt::LeftButton);
        QTest::keyClicks(window->form.lineEdit_other_delimiter, ",");
        // The lines are split again on each change of the delimiter field, with no further button
        // to press.
        QCOMPARE(window->kept_rows.size(), 2);
        window->form.lineEdit_other_delimiter->clear();
        QVERIFY(window->kept_rows.isEmpty());
        // The delimiter is typed again so that there are rows ready to import at the moment of
        // cancelling. Without this, the empty table below would prove nothing.
        QTest::keyClicks(window->form.lineEdit_other_delimiter, ",");
        // Tracks the window itself, since the raw pointer would not tell when it has been deleted.
        QPointer<open_csv_delimiters> guard = window;
        QTest::mouseClick(window->form.pushButton_cancel, Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(editor->table_data->rowCount(), 0);
        QVERIFY(!editor->button_export_to_csv->isEnabled());
        delete editor;
    }

    void unreadable_file_is_reported() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        // The returned pointer is not used: the file does not exist, so the editor is asked below
        // whether it holds a window.
        import_file(*editor, prompter, dir.filePath("none.csv"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().title, QString("Error when opening the file"));
        QCOMPARE(prompter.last_text(), QString("Try again."));
        QVERIFY(editor->import_window() == nullptr);
        delete editor;
    }

    void quoted_fields_split_whole_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // Two delimiters in a row enclose an empty field, which must be kept so that later columns
        // do not shift.
        QTest::newRow("plain") << "a;b;;c" << QStringList{"a", "b", "", "c"};
        QTest::newRow("quoted delimiter") << "\"a;b\";c" << QStringList{"a;b", "c"};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\";x" << QStringList{"say \"hi\"", "x"};
        // A quote opens a quoted field only as its first character; further in, it is plain text.
        QTest::newRow("quote inside a field") << "a\"b;c" << QStringList{"a\"b", "c"};
        // An unclosed quote takes the rest of the line, delimiter included, and the quote itself
        // is dropped.
        QTest::newRow("unclosed") << "\"a;b" << QStringList{"a;b"};
        // A delimiter at the end announces one more field, which is empty.
        QTest::newRow("trailing delimiter") << "a;" << QStringList{"a", ""};
    }
    void quoted_fields_split_whole() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(split_quoted_csv_fields(line, ";"), fields);
        QStringList written;
        for (const QString& field : fields)
            written << quoted_csv_field(field, ";");
        // The fields are compared, not the text, because writing may not restore the line as it
        // was: the unclosed case comes back with its closing quote.
        QCOMPARE(split_quoted_csv_fields(written.join(';'), ";"), fields);
    }
};

SCORVO_TEST_CLASS(TestPeopleCsv)
#include "test_people_csv.moc"
