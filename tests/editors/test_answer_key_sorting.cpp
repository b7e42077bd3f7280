// The answer-key table ordered by a column: every row stays one version, and the commands act on the
// version shown, wherever the order has moved it.

#include "answer_key_fixtures.h"
#include "editor_fixtures.h"
#include "test_registry.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace editor_test;

namespace {

// Clicks the middle of the section, since a press near its edge would start a resize instead of a
// sort. The position is taken in viewport coordinates, so it stays right when the table is
// scrolled sideways.
void click_header(QTableWidget* table, int column) {
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
}

void press_cell(QTableWidget* table, int row, int column) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, column)).center());
}

// Finds a version by the code in column 0, because a row number taken before a sort may belong to
// another version after it. Gives -1 when no row shows the code.
int row_of_code(const set_permutations& editor, const QString& code) {
    for (int r = 0; r < editor.table_answers->rowCount(); ++r)
        if (editor.table_answers->item(r, 0)->text() == code)
            return r;
    return -1;
}

// Listed by code, which leaves the groups as 03, 01, 02, so ordering by group has to move every
// row.
const QList<QStringList> kVersions{{"1", "03", "A", "B"}, {"2", "01", "B", "C"}, {"3", "02", "C", "D"}};

} // namespace

class TestAnswerKeySorting : public QObject {
    Q_OBJECT
private:
    // Makes code 2 current in row 1 and only then sorts by group, so each test starts with a
    // current row that has moved, here to row 0. The result is null when the window is not exposed
    // in time, so callers check it before use.
    std::unique_ptr<set_permutations> sorted_editor() {
        auto editor = make_key_editor(key_request(exam_record(42, 2, 4, false, true, true),
                                                  {key(1, 3, "AB"), key(2, 1, "BC"), key(3, 2, "CD")}));
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            return nullptr;
        press_cell(editor->table_answers, 1, 2); // the version of code 2
        click_header(editor->table_answers, 1);
        return editor;
    }

private slots:
    void ordering_moves_whole_rows_and_the_current_one_with_them() {
        auto editor = sorted_editor();
        QVERIFY(editor);
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{kVersions[1], kVersions[2], kVersions[0]}));
        QCOMPARE(editor->current_row_index(), 0);
        QCOMPARE(editor->sheet_data.code, 2);
    }

    void duplicate_and_remove_act_on_the_version_shown() {
        auto editor = sorted_editor();
        QVERIFY(editor);
        QTest::mouseClick(editor->pushButton_duplicate, Qt::LeftButton);
        // Both sides are sorted first, so this checks which rows exist and not where the copy
        // landed: code 2 twice, the others once.
        QCOMPARE(sorted_rows(shown_rows(*editor)),
                 sorted_rows({kVersions[0], kVersions[1], kVersions[1], kVersions[2]}));
        QTest::mouseClick(editor->pushButton_rem_row, Qt::LeftButton);
        QCOMPARE(sorted_rows(shown_rows(*editor)), sorted_rows(kVersions));
        QCOMPARE(editor->current_row_index(), -1);
    }

    void an_edited_row_stays_current_where_the_order_puts_it() {
        auto editor = sorted_editor();
        QVERIFY(editor);
        // Group 03 of code 1 becomes 05 and moves to the bottom; it is the row the preview shows.
        type_into_cell(editor->table_answers, row_of_code(*editor, "1"), 1, "5");
        QCOMPARE(shown_rows(*editor).last(), (QStringList{"1", "05", "A", "B"}));
        QCOMPARE(editor->current_row_index(), 2);
        QCOMPARE(editor->sheet_data.code, 1);
        QCOMPARE(editor->sheet_data.group_units, 5);
    }

    void insert_keeps_the_new_row_whole() {
        auto editor = sorted_editor();
        QVERIFY(editor);
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        // Group 00 comes before 01, so the ascending order puts the new row on top, where it is
        // also the current one.
        QCOMPARE(shown_rows(*editor).first(), (QStringList{"0", "00", "A", "A"}));
        QCOMPARE(editor->current_row_index(), 0);
        // Code "0" sorts ahead of the others, so mid(1) drops the new row and leaves the three old
        // versions to compare.
        QCOMPARE(sorted_rows(shown_rows(*editor)).mid(1), sorted_rows(kVersions));
    }
};

SCORVO_TEST_CLASS(TestAnswerKeySorting)
#include "test_answer_key_sorting.moc"
