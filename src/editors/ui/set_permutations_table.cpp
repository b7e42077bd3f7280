// The answer-key editor: row commands, the current row and the rules every edited cell follows.

#include "editors/answer_key_cells.h"
#include "editors/ui/set_permutations.h"
#include "model/ui/prompts.h"

void set_permutations::do_insertRow() {
    // While this is off, check_inserted_value still corrects each cell but does not redraw, and
    // change_current_row ignores selection changes, so a half-filled row is not previewed.
    preview_enabled = false;
    // Each "0" goes through the cell rules, which make it the new row's Code, Group or "A".
    QStringList zeros;
    for (int c = 0; c < table_answers->columnCount(); ++c)
        zeros << QStringLiteral("0");
    append_row(zeros);
    for (QWidget* widget : row_dependent_widgets())
        widget->setEnabled(true);
    preview_enabled = true;
}

// Copies the current row to a new one. The duplicating flag makes check_inserted_value return at
// once, so the copied cells are not corrected again and current_row is not moved by them; the
// cells were already normalised when they were entered.
void set_permutations::do_duplicate_perm() {
    if (!current_row.isValid())
        return;
    preview_enabled = false;
    duplicating = true;
    append_row(row_cells(current_row.row()));
    preview_enabled = true;
    duplicating = false;
}

void set_permutations::do_removeRow() {
    if (!current_row.isValid())
        return;
    // A persistent index turns invalid when its row goes, so the commands that test isValid() do
    // nothing until another row becomes current.
    table_answers->removeRow(current_row.row());
    if (table_answers->rowCount() == 0)
        enter_empty_state();
}

void set_permutations::do_removeRow_all() {
    const RunningDialogs::Scope running(running_dialogs);
    const QMessageBox::StandardButton answer =
        prompts::current().message_with_details(nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"),
                                                tr("You are going to remove the content of the table."),
                                                tr("This step can not be undone. Do you want to continue?"),
                                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // The count is read after the box closes; an empty table needs no clearing.
    if (answer != QMessageBox::Ok || table_answers->rowCount() == 0)
        return;
    // Going from the last row up keeps the remaining row numbers valid: three rows are removed as
    // 2, 1, 0.
    for (int row = table_answers->rowCount() - 1; row >= 0; --row)
        table_answers->removeRow(row);
    enter_empty_state();
}

// Shared by both remove commands and by a reload that brings no keys. Showing the blank sheet also
// resets marked_sheet_image, which show_mask opens in the viewer.
void set_permutations::enter_empty_state() {
    for (QWidget* widget : row_dependent_widgets())
        widget->setEnabled(false);
    marked_sheet_image = blank_sheet_image;
    show_in_preview(marked_sheet_image);
}

void set_permutations::change_current_row(int row, int) {
    if (!preview_enabled)
        return;
    // Column 0 stands for the whole row, and the persistent index follows the row when sorting
    // moves it.
    current_row = QPersistentModelIndex(table_answers->model()->index(row, 0));
    refresh_preview();
}

void set_permutations::change_current_row_cursor() {
    const QList<QTableWidgetItem*> selected = table_answers->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem* first = selected.first();
    // Moving within the current row changes nothing in the key, so the sheet is not redrawn.
    if (first->row() != current_row_index())
        change_current_row(first->row(), first->column());
}

void set_permutations::check_inserted_value(int row, int column) {
    if (duplicating)
        return;
    QTableWidgetItem* item = table_answers->item(row, column);
    if (!item)
        return;
    // Work on the item: rewriting it may move its row when the table is ordered by this column.
    current_row = QPersistentModelIndex(table_answers->model()->index(row, 0));
    const QString normal = normal_key_cell(item->column(), item->text(), use_code, use_group, num_answers);
    // Writing only on a difference ends the recursion setText can start through the table's change
    // signal, as long as normal_key_cell leaves its own results as they are.
    if (normal != item->text())
        item->setText(normal);
    if (preview_enabled)
        refresh_preview();
}

void set_permutations::refresh_preview() {
    if (!current_row.isValid())
        return;
    // The path parameter is a non-const reference and needs a variable; with false as first
    // argument it is not used.
    QString no_path;
    // The row number is taken from the index now, not from the caller, because a correction may
    // have re-sorted the table.
    fill_struct_permutation_solutions(current_row.row());
    show_save_mask_image_label(false, no_path);
}
