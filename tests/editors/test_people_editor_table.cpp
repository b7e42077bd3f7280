// The people editor's table: how it opens, and inserting, editing and removing rows in the real
// window, sorted as the user sees it.

#include "editor_fixtures.h"
#include "editors/ui/set_names.h"
#include "model/ui/my_qscrollarea.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QHeaderView>
#include <QTest>

using namespace editor_test;
using namespace people_test;
using scorvo_test::ScriptedPrompter;

namespace {

// Given in no sorted order, so the table has to move rows while it is filled. Setting cells one by
// one in a table that is sorting itself can scatter a person over several rows. Ana has no code,
// group, date or mail, which covers the missing values.
QList<evaluated_person> unsorted_people() {
    return {person("Bea", "Soto", "00000002", 1, 3, "May", "bea@x.org"),
            person("Dora", "Vila", "00000004", 4, 12, "June", "dora@x.org"),
            person("Ana", "Ruiz", "00000001", -1000, -1000, "", ""),
            person("Carla", "Mas", "00000003", 2, 7, "", "carla@x.org")};
}

bool row_controls_enabled(const set_names& editor) {
    return editor.table_data->isEnabled() && editor.pushButton_rem_row->isEnabled() &&
           editor.button_export_to_csv->isEnabled() && editor.button_personalized_tests->isEnabled() &&
           editor.pushButton_rem_all_rows->isEnabled();
}

// Not the plain opposite of row_controls_enabled: all five controls must be off, so a mixed state
// makes both functions return false.
bool row_controls_disabled(const set_names& editor) {
    return !editor.table_data->isEnabled() && !editor.pushButton_rem_row->isEnabled() &&
           !editor.button_export_to_csv->isEnabled() && !editor.button_personalized_tests->isEnabled() &&
           !editor.pushButton_rem_all_rows->isEnabled();
}

// Looks a person up by first name because sorting changes row numbers. Gives -1 when no row has
// that name, and the first match if several do.
int row_of(const set_names& editor, const QString& name) {
    for (int row = 0; row < editor.table_data->rowCount(); ++row)
        if (editor.table_data->item(row, 0)->text() == name)
            return row;
    return -1;
}

} // namespace

// Slots that test closing let the window delete itself and poll the QPointer until it is null; the
// others delete the editor directly.
class TestPeopleEditorTable : public QObject {
    Q_OBJECT
private slots:
    void unsorted_list_fills_whole_sorted_rows() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), unsorted_people());
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QString("SCORVO  -- Personalize tests for evaluated people"));
        QVERIFY(editor->isWindow());
        QCOMPARE(editor->windowModality(), Qt::ApplicationModal);
        // By surname, A to Z (it used to open sorted by name, Z to A).
        QCOMPARE(editor->table_data->horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(editor->table_data->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // The order follows the surnames Mas, Ruiz, Soto, Vila. Ana's missing numbers become
        // spaces, but her empty date and mail stay empty strings: opening the table does not apply
        // the rule used for typed cells.
        const QList<QStringList> expected{{"Carla", "Mas", "00000003", "2", "07", "", "carla@x.org"},
                                          {"Ana", "Ruiz", "00000001", " ", " ", "", ""},
                                          {"Bea", "Soto", "00000002", "1", "03", "May", "bea@x.org"},
                                          {"Dora", "Vila", "00000004", "4", "12", "June", "dora@x.org"}};
        QCOMPARE(table_contents(editor->table_data), expected);
        // The current row is the last one after sorting, Dora's, not that of Carla, who came last
        // in the list.
        QCOMPARE(editor->current_row(), 3);
        QVERIFY(row_controls_enabled(*editor));
        // Having a current row is not enough to draw a person; the sheet stays blank until one is
        // picked or edited.
        QCOMPARE(editor->preview_image(), editor->template_image());
        editor->close();
        // Closing also deletes the editor, but through the event loop, hence the polling.
        QTRY_VERIFY(editor.isNull());
    }

    void empty_list_opens_disabled_on_the_blank_sheet() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        QCOMPARE(editor->table_data->rowCount(), 0);
        QCOMPARE(editor->table_data->columnCount(), 7);
        QVERIFY(row_controls_disabled(*editor));
        // Adding a row and creating the sheets do not need an existing person, so these two stay
        // available.
        QVERIFY(editor->pushButton_add_row->isEnabled() && editor->pushButton_do->isEnabled());
        // -1 stands for no current row; the code that removes rows has to cope with it.
        QCOMPARE(editor->current_row(), -1);
        QVERIFY(!editor->template_image().isNull());
        QCOMPARE(editor->template_image().size(), QSize(795, 1124));
        QVERIFY(editor->checkBox_ID->isChecked() && editor->checkBox_date->isChecked());
        delete editor;
    }

    void insert_presets_data() {
        QTest::addColumn<int>("use_blocks");
        QTest::addColumn<QStringList>("row");
        // The preset digits are as wide as their blocks, eight for the ID, one for the code and
        // two for the group. Without the blocks the last two become spaces, while the ID keeps its
        // zeros.
        QTest::newRow("code and group") << 1 << QStringList{" ", " ", "00000000", "0", "00", " ", " "};
        QTest::newRow("neither") << 0 << QStringList{" ", " ", "00000000", " ", " ", " ", " "};
    }
    void insert_presets() {
        QFETCH(int, use_blocks);
        QFETCH(QStringList, row);
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, use_blocks != 0, use_blocks != 0), {});
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        QCOMPARE(table_contents(editor->table_data), QList<QStringList>{row});
        QVERIFY(row_controls_enabled(*editor));
        QCOMPARE(editor->current_row(), 0);
        // The new row is not drawn until the user picks it.
        QCOMPARE(editor->preview_image(), editor->template_image());
        delete editor;
    }

    void typed_cells_are_checked() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), {});
        // The window has to be active for the typed keys to reach the cell being edited.
        editor->activateWindow();
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        // The table is sorted, but with a single row the edits can keep addressing row 0.
        type_into_cell(editor->table_data, 0, 2, "12a");
        QCOMPARE(editor->table_data->item(0, 2)->text(), QString(" "));
        type_into_cell(editor->table_data, 0, 2, "4711");
        QCOMPARE(editor->table_data->item(0, 2)->text(), QString("00004711"));
        type_into_cell(editor->table_data, 0, 4, "-4");
        QCOMPARE(editor->table_data->item(0, 4)->text(), QString(" "));
        type_into_cell(editor->table_data, 0, 4, "7");
        QCOMPARE(editor->table_data->item(0, 4)->text(), QString("07"));
        // The code block holds one digit, so 12 is refused and not shortened to 1.
        type_into_cell(editor->table_data, 0, 3, "12");
        QCOMPARE(editor->table_data->item(0, 3)->text(), QString(" "));
        type_into_cell(editor->table_data, 0, 1, "");
        QCOMPARE(editor->table_data->item(0, 1)->text(), QString(" "));
        // Every edit shows the row's person.
        QCOMPARE(editor->print_record().QS_student_id, QString("00004711"));
        // The group cell shows 07, and the record keeps its units digit as a number.
        QCOMPARE(editor->print_record().group_units, 7);
        QVERIFY(editor->preview_image() != editor->template_image());
        delete editor;
    }

    void edited_name_moves_its_row_and_stays_current() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), unsorted_people());
        editor->activateWindow();
        // Dora is the last row; her surname changed to Abad she sorts to the top, and Remove removes her.
        type_into_cell(editor->table_data, row_of(*editor, "Dora"), 1, "Abad");
        QCOMPARE(row_of(*editor, "Dora"), 0);
        // The current row has to move with the person, from 3 to 0. Left at 3, it would point to
        // Bea after the sort, and Remove would take the wrong person.
        QCOMPARE(editor->current_row(), 0);
        QCOMPARE(editor->table_data->item(0, 2)->text(), QString("00000004"));
        // The record is read again from the row's new place, so the sheet shows the new surname.
        QCOMPARE(editor->print_record().QS_student_surname, QString("Abad"));
        QTest::mouseClick(editor->pushButton_rem_row, Qt::LeftButton);
        QCOMPARE(editor->table_data->rowCount(), 3);
        QCOMPARE(row_of(*editor, "Dora"), -1);
        // Dora's ID is searched for as well as her name, in case part of her row was left behind
        // in another one.
        for (const QStringList& row : table_contents(editor->table_data))
            QVERIFY2(row.at(2) != "00000004", qPrintable(row.join(',')));
        delete editor;
    }

    void inserted_row_in_a_sorted_table_stays_whole() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), unsorted_people());
        // Sorted by ID, the preset 00000000 comes before 00000001, so the new row moves to the top
        // as soon as its ID is set. The cells filled in afterwards must follow it there, or the
        // row would be torn apart.
        editor->table_data->sortByColumn(2, Qt::AscendingOrder);
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        const QList<QStringList> rows = table_contents(editor->table_data);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.first(), (QStringList{" ", " ", "00000000", "0", "00", " ", " "}));
        // The current row is the new one at its sorted place, not at the end where a row is
        // usually appended.
        QCOMPARE(editor->current_row(), 0);
        for (const QStringList& row : rows)
            QVERIFY(!row.contains("<null>"));
        delete editor;
    }

    void removing_rows() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), unsorted_people());
        // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the table widget. Row 1 is Ana, second by surname.
        QTest::mouseClick(editor->table_data->viewport(), Qt::LeftButton, {},
                          editor->table_data->visualItemRect(editor->table_data->item(1, 0)).center());
        QCOMPARE(editor->current_row(), 1);
        QCOMPARE(editor->print_record().QS_student_name, QString("Ana"));
        QVERIFY(editor->preview_image() != editor->template_image());

        // The answer is queued before the click, because the question is asked while the click is
        // handled. Cancelling must leave the four rows untouched.
        prompter.button_answers << QMessageBox::Cancel;
        QTest::mouseClick(editor->pushButton_rem_all_rows, Qt::LeftButton);
        QCOMPARE(prompter.messages.last().text, QString("You are going to remove the content of the table."));
        QCOMPARE(prompter.messages.last().informative_text,
                 QString("This step can not be undone. Do you want to continue?"));
        QCOMPARE(editor->table_data->rowCount(), 4);

        prompter.button_answers << QMessageBox::Ok;
        QTest::mouseClick(editor->pushButton_rem_all_rows, Qt::LeftButton);
        QCOMPARE(editor->table_data->rowCount(), 0);
        QVERIFY(row_controls_disabled(*editor));
        // With no people left the preview returns to the blank sheet; otherwise it would go on
        // showing Ana.
        QCOMPARE(editor->preview_image(), editor->template_image());
        delete editor;
    }

    void removing_the_only_row() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true), {person("Ana", "Ruiz", "00000001", 1, 2)});
        // Opening leaves the preview blank, so the person is picked first. This makes the return
        // to the blank sheet below a real change.
        editor->change_current_row(0, 0);
        QVERIFY(editor->preview_image() != editor->template_image());
        QTest::mouseClick(editor->pushButton_rem_row, Qt::LeftButton);
        QCOMPARE(editor->table_data->rowCount(), 0);
        QVERIFY(row_controls_disabled(*editor));
        QCOMPARE(editor->current_row(), -1);
        QCOMPARE(editor->preview_image(), editor->template_image());
        // No current row: nothing more to remove.
        editor->do_removeRow();
        delete editor;
    }

    void help_and_viewer() {
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true), {person("Ana", "Ruiz", "00000001", 1, 2)});
        QTest::mouseClick(editor->pushButton_help, Qt::LeftButton);
        QVERIFY(prompter.last_text().startsWith(
            "This form is devoted to insert the data of the people you are going to evaluate.\n"));
        QVERIFY(prompter.last_text().contains("\nExample: Name: "));
        QVERIFY(prompter.last_text().endsWith("that appears in the table."));

        const QRect area = editor->scrollArea->geometry();
        // The clicks are sent to the editor itself, not to the scroll area under that point, so it
        // is the editor that judges the position. The right button must not open the viewer even
        // in the middle.
        QTest::mouseClick(editor, Qt::RightButton, {}, area.center());
        QVERIFY(editor->viewer() == nullptr);
        // QRect::right() is the last column inside the area. The editor still accepts right + 1
        // and stops at right + 2: for an area from 10 with width 100, right is 109, so 110 opens
        // the viewer and 111 does not.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(area.right() + 2, area.center().y()));
        QVERIFY(editor->viewer() == nullptr);
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(area.right() + 1, area.center().y()));
        QVERIFY(editor->viewer() != nullptr);
        QCOMPARE(editor->viewer()->windowModality(), Qt::ApplicationModal);
        // Kept separately because the editor cannot be asked for its viewer once it is gone.
        QPointer<ImageViewer> viewer = editor->viewer();
        QTest::mouseClick(editor->Button_cancel, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        // Needs no polling: the viewer must already be gone when the editor is, so that no modal
        // window is left behind.
        QVERIFY(viewer.isNull());
    }
};

SCORVO_TEST_CLASS(TestPeopleEditorTable)
#include "test_people_editor_table.moc"
