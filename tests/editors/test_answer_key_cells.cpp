// The answer-key table: the rows it opens with, the rules typed cells follow, and the row commands.

#include "answer_key_fixtures.h"
#include "editor_fixtures.h"
#include "editors/answer_key_cells.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

using namespace editor_test;
using scorvo_test::ScriptedPrompter;

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own editor, so none depends on the order they run in.
class TestAnswerKeyCells : public QObject {
    Q_OBJECT
private slots:
    // Column 0 is the code, column 1 the group, and the answers start at column 2. The expected
    // texts are for a test with 4 options, A to D.
    void cell_rules_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("use_code");
        QTest::addColumn<int>("use_group");
        QTest::addColumn<QString>("normal");
        QTest::newRow("answer c") << 2 << "c" << 1 << 1 << "C";
        // With 4 options E is out of range, and an answer that cannot be used falls back to A.
        QTest::newRow("answer e, past the 4 options") << 2 << "e" << 1 << 1 << "A";
        QTest::newRow("answer 3") << 2 << "3" << 1 << 1 << "A";
        // Only the first character of a typed answer counts, so text after a valid letter is
        // dropped and does not spoil it.
        QTest::newRow("answer Bx") << 2 << "Bx" << 1 << 1 << "B";
        QTest::newRow("answer D;x") << 2 << "D;x" << 1 << 1 << "D";
        QTest::newRow("answer cleared") << 2 << "" << 1 << 1 << "A";
        // A group is kept as two digits. One digit is padded, so 5 becomes 05, while three digits,
        // a sign or a letter give 00.
        QTest::newRow("group 5") << 1 << "5" << 1 << 1 << "05";
        QTest::newRow("group 07") << 1 << "07" << 1 << 1 << "07";
        QTest::newRow("group 12") << 1 << "12" << 1 << 1 << "12";
        QTest::newRow("group 123") << 1 << "123" << 1 << 1 << "00";
        QTest::newRow("group -4") << 1 << "-4" << 1 << 1 << "00";
        QTest::newRow("group letter") << 1 << "x" << 1 << 1 << "00";
        // A block the test does not use takes no value: whatever is typed, its normal form is the
        // empty string.
        QTest::newRow("group not used") << 1 << "5" << 1 << 0 << "";
        QTest::newRow("code 5") << 0 << "5" << 1 << 1 << "5";
        // A code is a single digit. Two characters give 0 even when one is a blank, since the text
        // is not trimmed first.
        QTest::newRow("code 12") << 0 << "12" << 1 << 1 << "0";
        QTest::newRow("code blank 5") << 0 << " 5" << 1 << 1 << "0";
        QTest::newRow("code not used") << 0 << "5" << 0 << 1 << "";
    }
    // Typed into the editor's table, every cell takes its normal form at once.
    void cell_rules() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, use_code);
        QFETCH(int, use_group);
        QFETCH(QString, normal);
        QCOMPARE(normal_key_cell(column, typed, use_code, use_group, 4), normal);
        // The rule must leave its own result alone. If it did not, a cell normalised a second time
        // could change again.
        QCOMPARE(normal_key_cell(column, normal, use_code, use_group, 4), normal);

        const QStringList record = exam_record(42, 3, 4, false, use_code == 1, use_group == 1);
        // The row starts as 1, 03, A, B, C, so each case edits one cell of a complete row. The
        // typed path must give the same text as the direct call above.
        auto editor = make_key_editor(key_request(record, {key(1, 3, "ABC")}));
        type_into_cell(editor->table_answers, 0, column, typed);
        QCOMPARE(editor->table_answers->item(0, column)->text(), normal);
        QCOMPARE(editor->current_row_index(), 0);
    }

    void speaks_the_users_language() {
        QTranslator spanish;
        QVERIFY(spanish.load(":/myresources/trans_es"));
        QCoreApplication::installTranslator(&spanish);
        auto editor = make_key_editor(key_request(exam_record(42, 2, 4, false, true, true), {}));
        // The translator is removed before anything is compared, so the Spanish texts must have
        // been fetched while the editor was being built. Removing it also keeps the other tests in
        // English.
        QCoreApplication::removeTranslator(&spanish);
        QCOMPARE(editor->pushButton_do->text(), QString("Guardar"));
        QCOMPARE(editor->header_labels, (QStringList{QString::fromUtf8("Código"), "Grupo", "P1", "P2"}));
    }

    void opens_with_the_servers_keys() {
        const QStringList record = exam_record(42, 5, 4, false, true, true);
        QByteArray with_empty("AB");
        // append(char) adds the NUL as a real byte, which makes the key four bytes long: A, B, an
        // empty answer and D.
        with_empty.append('\0');
        with_empty.append("D");
        // The keys differ in length from the 5 questions on purpose. BCD is filled up with A to B,
        // C, D, A, A, and ABCDABCD is cut to A, B, C, D, A. A group of -3 is not corrected on
        // opening and shows as 0-3.
        auto editor = make_key_editor(key_request(
            record, {key(3, 0, "BCD"), key(1, 7, "ABCDABCD"), key(2, 12, with_empty), key(0, -3, "")}));
        QCOMPARE(editor->header_labels, (QStringList{"Code", "Group", "Q1", "Q2", "Q3", "Q4", "Q5"}));
        QCOMPARE(editor->table_answers->columnCount(), 7);
        // The server's order, each row one key whole; a stored empty answer shows as an empty cell.
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"3", "00", "B", "C", "D", "A", "A"},
                                                          {"1", "07", "A", "B", "C", "D", "A"},
                                                          {"2", "12", "A", "B", "", "D", "A"},
                                                          {"0", "0-3", "A", "A", "A", "A", "A"}}));
        // The last of the four rows is current after opening, a state that the tests of the row
        // commands start from.
        QCOMPARE(editor->current_row_index(), 3);
        QVERIFY(editor->table_answers->isEnabled());
        // Sorting is available to the user, yet opening must not have applied it, as the codes
        // above stand in the order 3, 1, 2, 0.
        QVERIFY(editor->table_answers->isSortingEnabled());
    }

    void unused_blocks_open_blank() {
        auto editor = make_key_editor(
            key_request(exam_record(42, 2, 4, false, false, false), {key(-1000, -1000, "BC")}));
        // Unused blocks show one blank when the row comes from a stored key. A row inserted by the
        // user has empty strings there instead.
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{" ", " ", "B", "C"}}));
    }

    void survey_columns_follow_questions_and_subjects() {
        const QStringList record = survey_record(7, 2, {"Maths", "Art"}, 4, false, true, false);
        auto editor = make_key_editor(key_request(record, {key(2, -1000, "BD")}));
        // Questions form the outer loop and subjects the inner one, so 2 questions and 2 subjects
        // give 4 answer columns. The key BD fills both subjects of the first question, and the
        // second question is filled up with A.
        QCOMPARE(editor->header_labels,
                 (QStringList{"Code", "Group", "Q1_Maths", "Q1_Art", "Q2_Maths", "Q2_Art"}));
        QCOMPARE(editor->num_answers, 4);
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"2", " ", "B", "D", "A", "A"}}));
    }

    void an_empty_key_list_opens_an_empty_table() {
        auto editor = make_key_editor(key_request(exam_record(42, 5, 4, false, true, true), {}));
        QCOMPARE(editor->table_answers->rowCount(), 0);
        QCOMPARE(editor->current_row_index(), -1);
        // These controls need at least one row to work on. Those in the second list have to stay
        // usable, as they are the ways to fill the table, save it or leave.
        for (QWidget* widget :
             QList<QWidget*>{editor->table_answers, editor->pushButton_rem_row, editor->pushButton_duplicate,
                             editor->button_export_to_csv, editor->button_permutation_tests,
                             editor->pushButton_rem_all_rows})
            QVERIFY(!widget->isEnabled());
        for (QWidget* widget : QList<QWidget*>{editor->pushButton_add_row, editor->button_load_file,
                                               editor->pushButton_do, editor->Button_cancel})
            QVERIFY(widget->isEnabled());
        // With no current row there are no answers to mark, so the preview equals the blank sheet.
        QCOMPARE(editor->marked_sheet_image, editor->blank_sheet_image);
    }

    void insert_appends_a_normal_row() {
        auto editor = make_key_editor(key_request(exam_record(42, 3, 4, false, true, true), {}));
        // QImage has value semantics, so this keeps the picture as it was before the insertion, to
        // show that adding a row does not alter it.
        const QImage shown = editor->marked_sheet_image;
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        // The new row is already in normal form: code 0, group 00 and A for each question.
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"0", "00", "A", "A", "A"}}));
        QCOMPARE(editor->current_row_index(), 0);
        QVERIFY(editor->table_answers->isEnabled());
        QVERIFY(editor->pushButton_rem_all_rows->isEnabled());
        QVERIFY(editor->preview_enabled);
        QCOMPARE(editor->marked_sheet_image, shown);

        auto no_blocks = make_key_editor(key_request(exam_record(42, 2, 4, false, false, false), {}));
        QTest::mouseClick(no_blocks->pushButton_add_row, Qt::LeftButton);
        QCOMPARE(shown_rows(*no_blocks), (QList<QStringList>{{"", "", "A", "A"}}));
    }

    void duplicate_copies_the_current_row_exactly() {
        auto editor = make_key_editor(
            key_request(exam_record(42, 2, 4, false, false, true), {key(0, 3, "BC"), key(0, 4, "DA")}));
        // The last row is current at first, so a click on row 0 is needed to show that the copy
        // follows the current row. visualItemRect gives viewport coordinates, which is why the
        // viewport receives the click.
        QTest::mouseClick(editor->table_answers->viewport(), Qt::LeftButton, {},
                          editor->table_answers->visualItemRect(editor->table_answers->item(0, 2)).center());
        QCOMPARE(editor->current_row_index(), 0);
        QTest::mouseClick(editor->pushButton_duplicate, Qt::LeftButton);
        // The copy goes to the end and keeps the blank of the unused code block. Two rows with
        // group 03 are accepted here, and the current row stays where it was.
        QCOMPARE(shown_rows(*editor),
                 (QList<QStringList>{{" ", "03", "B", "C"}, {" ", "04", "D", "A"}, {" ", "03", "B", "C"}}));
        QCOMPARE(editor->current_row_index(), 0);
    }

    void removing_rows_ends_in_the_empty_state() {
        // The prompter is declared first and so outlives the editor, whose message boxes it
        // answers.
        ScriptedPrompter prompter;
        auto editor = make_key_editor(
            key_request(exam_record(42, 2, 4, false, true, true), {key(1, 3, "BC"), key(2, 3, "DA")}));
        // Nothing was clicked, so this removes the last row, the key with code 2.
        QTest::mouseClick(editor->pushButton_rem_row, Qt::LeftButton);
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"1", "03", "B", "C"}}));
        // No row is current after the removal: Remove and Duplicate do nothing.
        QCOMPARE(editor->current_row_index(), -1);
        QTest::mouseClick(editor->pushButton_rem_row, Qt::LeftButton);
        QTest::mouseClick(editor->pushButton_duplicate, Qt::LeftButton);
        QCOMPARE(editor->table_answers->rowCount(), 1);

        // The answer is queued before the click because the question is asked while the click is
        // being handled. Cancel must leave the one row in place.
        prompter.button_answers << QMessageBox::Cancel;
        QTest::mouseClick(editor->pushButton_rem_all_rows, Qt::LeftButton);
        QCOMPARE(editor->table_answers->rowCount(), 1);
        QCOMPARE(prompter.messages.last().text, QString("You are going to remove the content of the table."));
        QCOMPARE(prompter.messages.last().informative_text,
                 QString("This step can not be undone. Do you want to continue?"));

        prompter.button_answers << QMessageBox::Ok;
        QTest::mouseClick(editor->pushButton_rem_all_rows, Qt::LeftButton);
        QCOMPARE(editor->table_answers->rowCount(), 0);
        QVERIFY(!editor->table_answers->isEnabled());
        QVERIFY(!editor->pushButton_rem_row->isEnabled());
        // Removing the last rows has to bring back the same state as opening with no keys:
        // controls off and a blank preview.
        QCOMPARE(editor->marked_sheet_image, editor->blank_sheet_image);
    }

    // A cell still open for typing hands its text over while the window is taken down.
    void closing_while_a_cell_is_typed_in() {
        auto editor =
            make_key_editor(key_request(exam_record(42, 2, 4, false, true, true), {key(1, 3, "BC")}));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->table_answers->editItem(editor->table_answers->item(0, 2));
        auto* cell_editor = editor->table_answers->findChild<QLineEdit*>();
        QVERIFY(cell_editor);
        // No Return follows, so the letter is still held by the cell editor when the window goes.
        QTest::keyClicks(cell_editor, "d");
        // Destroying the window is the test itself. There is nothing left to compare afterwards;
        // it passes if the late change to the cell does not crash a half-destroyed editor.
        editor.reset();
    }

    void keyboard_selection_in_the_same_row_does_not_redraw() {
        auto editor = make_key_editor(
            key_request(exam_record(42, 3, 4, false, true, true), {key(1, 3, "BCD"), key(2, 3, "DAB")}));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QTableWidget* table = editor->table_answers;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(0, 2)).center());
        QCOMPARE(editor->current_row_index(), 0);
        // The preview holds answers as indexes from A = 0, so B, C, D is 1, 2, 3.
        QCOMPARE(editor->sheet_data.answers, (std::vector<int>{1, 2, 3}));
        // The emptied list serves as a marker: a redraw would fill it again. Moving right stays in
        // row 0 and must leave it empty, while moving down to row 1 must fill it with D, A, B as
        // 3, 0, 1.
        editor->sheet_data.answers.clear();
        QTest::keyClick(table, Qt::Key_Right);
        QVERIFY(editor->sheet_data.answers.empty());
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(editor->current_row_index(), 1);
        QCOMPARE(editor->sheet_data.answers, (std::vector<int>{3, 0, 1}));
    }
};

SCORVO_TEST_CLASS(TestAnswerKeyCells)
#include "test_answer_key_cells.moc"
