// The answer-key table to a CSV file and back: the file as written, the import window's lines, and
// an exported table imported again.

#include "answer_key_fixtures.h"
#include "editor_fixtures.h"
#include "editors/answer_key_csv.h"
#include "editors/ui/open_csv_delimiters_permutations.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using scorvo_test::ScriptedPrompter;

namespace {

// Chooses the file in the editor's import and returns the window that opens on it.
open_csv_delimiters_permutations* import_window(set_permutations& editor, ScriptedPrompter& prompter,
                                                const QString& path) {
    // The path is queued before the click, since the editor asks for the file while handling it.
    // The window found afterwards is a child of the editor, which keeps ownership, and the result
    // is null when no window opened.
    prompter.file_answers << path;
    QTest::mouseClick(editor.button_load_file, Qt::LeftButton);
    return editor.findChild<open_csv_delimiters_permutations*>();
}

// The rows as the server would get them: an unused block's blank and empty cell are alike.
QList<QStringList> as_sent(QList<QStringList> rows) {
    // The list was passed by value, so trimming in place leaves the caller's rows alone. Only the
    // code and group cells are trimmed, and each row must have at least those two.
    for (QStringList& row : rows) {
        row[0] = row[0].trimmed();
        row[1] = row[1].trimmed();
    }
    return rows;
}

} // namespace

// Each test works in its own temporary directory with a scripted prompter that supplies file names
// and records the messages. Export and import are checked apart against exact bytes and rows, and
// then together as a round trip.
class TestAnswerKeyCsv : public QObject {
    Q_OBJECT
private slots:
    void exports_the_table() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(
            key_request(exam_record(42, 3, 4, false, true, true), {key(1, 3, "ABC"), key(2, 3, "CAB")}));
        prompter.file_answers << dir.filePath("keys.csv");
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        // The file has a title line, an empty line and a header before the keys. Fields are split
        // by semicolons, the group keeps its leading zero, and the last line ends with a newline
        // too.
        QCOMPARE(read_bytes(dir.filePath("keys.csv")),
                 QByteArray("Permutations for Test ID: 42\n\nCode;Group;Q1;Q2;Q3\n1;03;A;B;C\n2;03;C;A;B\n"));
        QCOMPARE(prompter.last_text(), QString("Table successfully exported!!!"));
        QCOMPARE(prompter.file_captions, QStringList{"Save File"});
        // Both the export's own path and the shared one take the chosen file name.
        QCOMPARE(editor->QS_path_export_csv, dir.filePath("keys.csv"));
        QCOMPARE(editor->QS_path_shared, dir.filePath("keys.csv"));
    }

    void a_cancelled_or_failed_export() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor =
            make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {key(1, 3, "ABC")}));
        // No file name has been queued for this click, and an export without one must end
        // silently, with no message of success or failure.
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        QVERIFY(prompter.messages.isEmpty());
        // Opening a file for writing does not create its directory, so a path inside one that does
        // not exist makes the export fail.
        prompter.file_answers << dir.filePath("missing/keys.csv");
        QTest::mouseClick(editor->button_export_to_csv, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QString("Error when opening the file. Please try again!!!"));
        QVERIFY(!QFile::exists(dir.filePath("missing/keys.csv")));
    }

    // The cases cover both blocks used, only one of them, and a survey. Keys use -1000 for a block
    // the test does not have.
    void an_exported_table_imports_again_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QList<permutations_answers>>("keys");
        // Five options make E a valid letter, and group 13 checks that two digits survive the trip
        // as well as padded ones.
        QTest::newRow("exam") << exam_record(42, 3, 5, false, true, true)
                              << QList<permutations_answers>{key(1, 3, "ABE"), key(2, 13, "EDC"),
                                                             key(0, 0, "AAB")};
        QTest::newRow("group only") << exam_record(42, 2, 4, false, false, true)
                                    << QList<permutations_answers>{key(-1000, 5, "BD"), key(-1000, 6, "DB")};
        QTest::newRow("code only") << exam_record(42, 2, 4, false, true, false)
                                   << QList<permutations_answers>{key(4, -1000, "CC")};
        // Two questions by two subjects need four answers in each key.
        QTest::newRow("survey") << survey_record(7, 2, {"Maths", "Art"}, 3, false, true, true)
                                << QList<permutations_answers>{key(1, 2, "ABCA"), key(2, 2, "CBAC")};
    }
    // Exported by one editor and imported by another of the same test, the versions come back, into a
    // table ordered by a column too.
    void an_exported_table_imports_again() {
        QFETCH(QStringList, record);
        QFETCH(QList<permutations_answers>, keys);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto exporter = make_key_editor(key_request(record, keys));
        prompter.file_answers << dir.filePath("keys.csv");
        QTest::mouseClick(exporter->button_export_to_csv, Qt::LeftButton);

        auto importer = make_key_editor(key_request(record, {}));
        // The importer is ordered by group before the rows arrive. A QTableWidget that sorts while
        // it is being filled can move a row after one of its cells is set, and the next cells
        // would then land in another row. This setting would bring such a mix-up to light.
        importer->table_answers->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        // This click finds its own file name, as the one queued for the export has already been
        // used.
        open_csv_delimiters_permutations* window =
            import_window(*importer, prompter, dir.filePath("keys.csv"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        // The window opens with the delimiter that suits the exported file, so the test can accept
        // at once without choosing one.
        QVERIFY(window->radioButton_puntocoma->isChecked());
        // The title, the empty line and the header must have been left out. For the exam case the
        // file has 6 lines and 3 of them are kept.
        QCOMPARE(window->kept_rows.size(), keys.size());
        QCOMPARE(window->table_data->columnCount(), exporter->table_answers->columnCount());
        QTest::mouseClick(window->pushButton_accept, Qt::LeftButton);

        // The rows are sorted because the importer orders them by group while the exporter keeps
        // the order of the keys. The unused blocks are trimmed because a blank and an empty cell
        // mean the same.
        QCOMPARE(sorted_rows(as_sent(shown_rows(*importer))), sorted_rows(as_sent(shown_rows(*exporter))));
        QVERIFY(importer->table_answers->isEnabled());
        QVERIFY(importer->pushButton_duplicate->isEnabled());
        QVERIFY(importer->preview_enabled);
        QCOMPARE(prompter.messages.size(), 1); // the export's own box only
        // The window is not deleted at once on accepting, so the check lets the event loop run
        // until it is gone.
        QTRY_VERIFY(!importer->findChild<open_csv_delimiters_permutations*>());
    }

    void corrections_are_announced_once() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {}));
        // Six lines go in and four come out. The first four are repaired and kept, while the last
        // two are dropped for lack of a code or group that this test uses.
        QVERIFY(write_bytes(dir.filePath("keys.csv"), "12;3;A;B;C\n"  // a code of two digits
                                                      "4;123;a;b;c\n" // a group of three
                                                      "5;05;A\n"      // answers missing
                                                      "6;06;A;Z;B\n"  // a letter the test does not use
                                                      " ;07;A;B;C\n"  // no code: not a version
                                                      "8;;A;B;C\n")); // no group: not a version
        open_csv_delimiters_permutations* window = import_window(*editor, prompter, dir.filePath("keys.csv"));
        QVERIFY(window);
        QTest::mouseClick(window->pushButton_accept, Qt::LeftButton);
        // Code 12 becomes 0 and group 123 becomes 00, as for typed cells. Lower-case letters are
        // accepted as their capitals, and missing or unknown answers become A.
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"0", "03", "A", "B", "C"},
                                                          {"4", "00", "A", "B", "C"},
                                                          {"5", "05", "A", "A", "A"},
                                                          {"6", "06", "A", "A", "B"}}));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(
            prompter.last_text(),
            QString(
                "There are code or group numbers that didn't match the specifications. They have been "
                "corrected to standard code and group. Please, verify the table.\n\n2 rows lacked answers "
                "or held letters that this test does not use. Those answers have been set to A. Please, "
                "verify the table."));
    }

    // A NUL or another control character in a cell never reaches the table, and so never the upload.
    void control_characters_are_dropped_from_the_cells() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {}));
        // The size of 27 bytes is given because the constructor would otherwise stop at the NUL.
        // The literal is split after \x1b because a hex escape takes in every hex digit that
        // follows, and the 4 would become part of it. Change the size together with the text.
        QVERIFY(write_bytes(dir.filePath("keys.csv"), QByteArray("1\0;03;A;B\x01;C\x7f\n"
                                                                 "2;0\x1b"
                                                                 "4;C;A;B\r\n",
                                                                 27)));
        open_csv_delimiters_permutations* window = import_window(*editor, prompter, dir.filePath("keys.csv"));
        QVERIFY(window);
        QTest::mouseClick(window->pushButton_accept, Qt::LeftButton);
        // The characters vanish and their neighbours close up, so the group 0, escape, 4 reads as
        // 04. The carriage return before the newline does not stick to the last answer either.
        QCOMPARE(sorted_rows(shown_rows(*editor)),
                 sorted_rows(QList<QStringList>{{"1", "03", "A", "B", "C"}, {"2", "04", "C", "A", "B"}}));
        // Dropping control characters does not count as a correction, so nothing is announced.
        QVERIFY(prompter.messages.isEmpty());
    }

    void imports_every_line_end_and_encoding_data() {
        QTest::addColumn<QByteArray>("file");
        const QString text = QStringLiteral("1;03;A;B;C\n2;03;C;A;B\n");
        // These two bytes are the byte order mark, which tells the import which byte of each pair
        // comes first. Neither is zero, so the plain literals are taken whole.
        QByteArray utf16_le("\xFF\xFE");
        QByteArray utf16_be("\xFE\xFF");
        const QString windows_lines = QString(text).replace("\n", "\r\n");
        // Each character becomes two bytes: the digit 1 is 31 00 in the first array and 00 31 in
        // the second. Adding them as single chars keeps the zero bytes. These files have Windows
        // line ends, so they test the encoding and the line ends together.
        for (const QChar c : windows_lines) {
            utf16_le += char(c.unicode() & 0xFF);
            utf16_le += char(c.unicode() >> 8);
            utf16_be += char(c.unicode() >> 8);
            utf16_be += char(c.unicode() & 0xFF);
        }
        // With a lone carriage return as line end, an import that split only at newlines would see
        // the whole file as one line.
        QTest::newRow("carriage returns alone") << QString(text).replace("\n", "\r").toUtf8();
        QTest::newRow("UTF-16, little end first") << utf16_le;
        QTest::newRow("UTF-16, big end first") << utf16_be;
    }
    void imports_every_line_end_and_encoding() {
        QFETCH(QByteArray, file);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {}));
        QVERIFY(write_bytes(dir.filePath("keys.csv"), file));
        open_csv_delimiters_permutations* window = import_window(*editor, prompter, dir.filePath("keys.csv"));
        QVERIFY(window);
        // The semicolon can be recognised only if the bytes were decoded first, so this checks the
        // encoding as well.
        QVERIFY(window->radioButton_puntocoma->isChecked());
        QTest::mouseClick(window->pushButton_accept, Qt::LeftButton);
        // Exactly two rows are expected: neither the line end after the last key nor the pair \r\n
        // may produce an extra one.
        QCOMPARE(shown_rows(*editor),
                 (QList<QStringList>{{"1", "03", "A", "B", "C"}, {"2", "03", "C", "A", "B"}}));
        QVERIFY(prompter.messages.isEmpty());
    }

    void a_file_that_cannot_be_read() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {}));
        // The file does not exist in the fresh directory, so the import must report the error and
        // open no window.
        QVERIFY(!import_window(*editor, prompter, dir.filePath("missing.csv")));
        QCOMPARE(prompter.last_text(), QString("Try again."));
        QCOMPARE(prompter.messages.last().title, QString("Error when opening the file"));
        // The chosen path is remembered even though reading it failed.
        QCOMPARE(editor->QS_path_open_csv, dir.filePath("missing.csv"));
    }

    void lines_the_import_takes_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("use_code");
        QTest::addColumn<bool>("use_group");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a version") << QStringList{"1", "03", "A"} << true << true << true;
        // The code may have a sign and blanks around it as long as it is a whole number. A group
        // that is not a number does not reject the line; its value is corrected later, on import.
        QTest::newRow("signed code with blanks") << QStringList{" +1 ", "x", "A"} << true << true << true;
        // The export's own title and header must be refused here, as their first field is not a
        // number. That is what lets an exported file be imported unchanged.
        QTest::newRow("title line") << QStringList{"Permutations for Test ID: 42"} << true << true << false;
        QTest::newRow("header line") << QStringList{"Code", "Group", "Q1"} << true << true << false;
        QTest::newRow("decimal code") << QStringList{"1.5", "03"} << true << true << false;
        QTest::newRow("blank code") << QStringList{" ", "03"} << true << true << false;
        // Without a code block the first field is not examined, so blank and empty both pass.
        QTest::newRow("blank code, no code block") << QStringList{" ", "03"} << false << true << true;
        QTest::newRow("empty code, no code block") << QStringList{"", "03"} << false << true << true;
        QTest::newRow("empty group") << QStringList{"1", ""} << true << true << false;
        QTest::newRow("empty group, no group block") << QStringList{"1", ""} << true << false << true;
        // Only an empty group rejects a line. A blank one is kept, whereas a blank code is refused
        // because it has to be a number.
        QTest::newRow("blank group") << QStringList{"1", " "} << true << true << true;
    }
    void lines_the_import_takes() {
        QFETCH(QStringList, fields);
        QFETCH(bool, use_code);
        QFETCH(bool, use_group);
        QFETCH(bool, kept);
        // The rule takes its flags as 0 or 1, as the request carries them, so the table's bools
        // are converted here.
        QCOMPARE(keep_answer_key_line(fields, use_code ? 1 : 0, use_group ? 1 : 0), kept);
    }
};

SCORVO_TEST_CLASS(TestAnswerKeyCsv)
#include "test_answer_key_csv.moc"
