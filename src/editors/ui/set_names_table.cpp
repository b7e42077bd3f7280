// The people table: inserting and removing rows, the check of every written cell, the current row
// and the help box.

#include "editors/people_cells.h"
#include "editors/ui/set_names.h"
#include "model/ui/prompts.h"

#include <QTableWidgetItem>

// Normalises a written cell, makes its row the current one and redraws the sheet while the preview
// is on; the row slots below share that current row and the preview flag. b_checking stays set
// over the whole body, so the nested report caused by setText ends at the first test instead of
// running the check again. A cell that has no item is left alone.
void set_names::check_inserted_value(int row, int column) {
    // The check's own writes report their cell again before they return.
    if (b_checking)
        return;
    QTableWidgetItem* item = table_data->item(row, column);
    if (item == nullptr)
        return;
    b_checking = true;
    const QString value = normalised_person_cell(column, item->text(), use_code, use_group);
    // In a sorted table a write into the sort column moves the row at once: from here on the row is
    // found again through its item.
    if (value != item->text())
        item->setText(value);
    // Text written in row 5 that sorts up to row 2 gives 2 here, while the parameter still says 5.
    make_current(table_data->row(item));
    if (b_preview_on)
        redraw_preview();
    b_checking = false;
}

void set_names::do_insertRow() {
    // With the flag down, a cell write of append_row that reaches check_inserted_value is still
    // normalised, but the sheet is not redrawn for a half-filled row.
    b_preview_on = false;
    // Every column starts as kBlankCell; ID, Code and Group then get zeros at the widths the help
    // text names: 8, 1 and 2 digits.
    QStringList presets(kPeopleColumnCount, kBlankCell);
    presets[kPeopleId] = QStringLiteral("00000000");
    presets[kPeopleCode] = QStringLiteral("0");
    presets[kPeopleGroup] = QStringLiteral("00");
    append_row(presets);
    set_row_controls_enabled(true);
    table_data->resizeColumnsToContents();
    b_preview_on = true;
}

void set_names::do_removeRow() {
    // A negative value means that no row is current: nothing is removed, but the steps below still
    // run.
    const int row = current_row();
    if (row >= 0)
        table_data->removeRow(row);
    if (table_data->rowCount() == 0) {
        set_row_controls_enabled(false);
        show_blank_sheet();
    }
    table_data->resizeColumnsToContents();
}

void set_names::do_removeRow_all() {
    const RunningDialogs::Scope running(running_dialogs);
    const QMessageBox::StandardButton answer =
        prompts::current().message_with_details(this, prompts::Icon::Warning, QStringLiteral("ScorVO"),
                                                tr("You are going to remove the content of the table."),
                                                tr("This step can not be undone. Do you want to continue?"),
                                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // Any answer but Ok keeps the table as it is.
    if (answer != QMessageBox::Ok)
        return;
    // Runs from the last row to the first, because removing a row renumbers those after it: with
    // three rows and a rising index, removing row 0 and then row 1 would pass over the middle one.
    for (int row = table_data->rowCount() - 1; row >= 0; --row)
        table_data->removeRow(row);
    if (table_data->rowCount() == 0) {
        set_row_controls_enabled(false);
        show_blank_sheet();
    }
}

void set_names::change_current_row(int row, int /*column*/) {
    // While the preview is off the current row stays as it was, and only the column widths are
    // fitted.
    if (b_preview_on) {
        make_current(row);
        redraw_preview();
    }
    table_data->resizeColumnsToContents();
}

void set_names::change_current_row_cursor() {
    const QList<QTableWidgetItem*> selected = table_data->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem* item = selected.first();
    // A selection that stays within the current row, such as a step to the next cell, causes no
    // redraw. When several cells are selected, the first in the list decides.
    if (item->row() != current_row())
        change_current_row(item->row(), item->column());
}

void set_names::redraw_preview() {
    // Without a current row the sheet on screen is left unchanged.
    const int row = current_row();
    if (row < 0)
        return;
    fill_struct_student_data(row);
    QString no_path;
    show_save_mask_image_label(false, no_path);
}

void set_names::show_help() {
    // Each tr() piece is a translation entry of its own, so changing one literal loses the
    // translation of that piece only.
    const QString text =
        tr("This form is devoted to insert the data of the people you are going to evaluate.\n") +
        tr("\nThe parameters to insert are: \nName: text, \nSurname: text, \nID (IDentification): 8 digits "
           "number, \nCode: 1 digit number, \nGroup: 2 digits number, \nDate: text, \nMail:text") +
        tr("\n\nYou have to insert at least Name, Surname and ID parameters.") +
        tr("\nExample: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March "
           "2025, Mail: maria.garcia@example.org") +
        tr("\n\nButtons Functionality: \n  import from excel (.csv): It is used to import data from a .csv "
           "excel "
           "file. To separate the fields using character ; is preferable. One row per person data. File "
           "should "
           "present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although "
           "your "
           "test doesn't need all them. Fields don't used can remain empty. First 3 fields: Name, Surname "
           "and ID "
           "must be filled for all users.") +
        tr("\n  export to excel (.csv): It is used to export the table content to an excel text file .csv. "
           "The "
           "character used to separate the fields is: ; character") +
        tr("\n  Generate personalized tests (.csv): Since table data can be used to fill in the data fields "
           "for "
           "each user. This button allows to create a personalized test for each one of the evaluated people "
           "that appears in the table.");
    const RunningDialogs::Scope running(running_dialogs);
    prompts::current().message(this, prompts::Icon::Information, QStringLiteral("ScorVO"), text,
                               QMessageBox::Ok, QMessageBox::Ok);
}
