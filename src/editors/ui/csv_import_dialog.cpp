/*
 * Takes CSV lines through a split preview into the editor's table. set_up comes first, because it
 * stores the widgets and the target that the slots use. Choosing or typing a delimiter rebuilds
 * kept_rows and the preview from file_lines through the virtual split_line and keep_line.
 * save_data then passes kept_rows through cells_to_append and adds the result to the table,
 * reading nothing back from the preview's cells.
 */
#include "editors/ui/csv_import_dialog.h"

#include "editors/csv_file.h"
#include "model/short_list.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

csv_import_dialog::csv_import_dialog() : QWidget(nullptr) {}

void csv_import_dialog::warn_of_foreign_bytes(QWidget* parent, const QList<int>& lines) {
    if (lines.isEmpty())
        return;
    // A long list is cut: the first lines are enough to find the file's fault.
    constexpr int kListedLines = 10;
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    prompts::warning(parent,
                     tr("Some characters of this file are not UTF-8 (lines %1). Each of them has been "
                        "read as a Western European (Windows) character. Please, verify those rows "
                        "in the table.")
                         .arg(short_list(numbers, kListedLines)));
}

void csv_import_dialog::set_up(const CsvImportWidgets& widgets, const QStringList& lines,
                               const QString& preselected, const CsvImportTarget& target,
                               const QStringList& header_labels) {
    form_ = widgets;
    target_ = target;
    center_on_screen(this);
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));

    bool chosen = false;
    // A text that holds both delimiters counts as semicolon. With neither, no button is checked
    // here and the preview stays empty until the user chooses.
    if (preselected.contains(QLatin1Char(';'))) {
        form_.semicolon->setChecked(true);
        chosen = true;
    } else if (preselected.contains(QLatin1Char('\t'))) {
        form_.tab->setChecked(true);
        chosen = true;
    }
    file_lines = lines;
    delimiter = preselected;
    for (const QString& line : file_lines)
        form_.file_preview->append(line);

    QTableWidget* preview = form_.split_preview;
    // The column count has to be set before the first split: fill_table_apply_delimiter shows that
    // many fields, and save_data writes that many cells per row.
    preview->setColumnCount(int(header_labels.size()));
    preview->setHorizontalHeaderLabels(header_labels);
    preview->resizeColumnsToContents();
    preview->clearContents();
    preview->setRowCount(0);
    form_.other_delimiter->setEnabled(false);
    // setChecked does not emit clicked, and the slots are connected only below, so the first split
    // has to be called directly.
    if (chosen)
        fill_table_apply_delimiter();

    connect(form_.accept, &QPushButton::clicked, this, &csv_import_dialog::save_data);
    connect(form_.cancel, &QPushButton::clicked, this, &csv_import_dialog::exit);
    connect(form_.semicolon, &QRadioButton::clicked, this, &csv_import_dialog::apply_puntocoma_delimiter);
    connect(form_.tab, &QRadioButton::clicked, this, &csv_import_dialog::apply_tab_delimiter);
    connect(form_.other, &QRadioButton::clicked, this, &csv_import_dialog::apply_other_delimiter);
    connect(form_.other_delimiter, &QLineEdit::textChanged, this, &csv_import_dialog::split_other);
}

QStringList csv_import_dialog::split_line(const QString& line) const {
    return split_csv_fields(line, delimiter);
}

QStringList csv_import_dialog::cells_to_append(const QStringList& fields) const {
    return fields;
}

void csv_import_dialog::fill_table_apply_delimiter() {
    // The preview and kept_rows are emptied together, so that row n of one stays row n of the
    // other.
    remove_all_rows();
    kept_rows.clear();
    QTableWidget* preview = form_.split_preview;
    const int columns = preview->columnCount();
    for (const QString& line : file_lines) {
        // Control characters go after the split, because a tab delimiter is one itself.
        const QStringList fields = without_control_characters(split_line(line));
        if (fields.isEmpty() || !keep_line(fields))
            continue;
        // Counting the kept rows, not the file's lines, leaves no gap in the preview where a line
        // was dropped.
        const int row = int(kept_rows.size());
        preview->insertRow(row);
        for (int c = 0; c < columns && c < fields.size(); ++c)
            preview->setItem(row, c, new QTableWidgetItem(fields.at(c)));
        // The whole field list is kept, including fields beyond the last preview column.
        kept_rows.append(fields);
    }
    // Every field whole: the preview scrolls across rather than cutting a name to "...".
    preview->resizeColumnsToContents();
}

void csv_import_dialog::save_data() {
    // The editor's preview flag stays false from here until the rows are in and the notice call
    // has returned.
    QTableWidget* table = target_.table;
    *target_.preview_on = false;
    // Rows go in whole before the table may sort them, so no cell lands in another row.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    const int columns = form_.split_preview->columnCount();
    // New rows follow the existing ones: in a table of 5 rows, kept row 0 becomes row 5.
    const int first_row = table->rowCount();
    QList<QStringList> written_rows;
    for (int i = 0; i < kept_rows.size(); ++i) {
        const QStringList fields = cells_to_append(kept_rows.at(i));
        const int row = first_row + i;
        table->insertRow(row);
        QStringList cells;
        // Each column gets an item, so no cell of a new row is left without one. With 7 columns
        // and 4 fields, columns 4 to 6 hold a blank; fields past the last column are dropped.
        for (int c = 0; c < columns; ++c) {
            const QString text = c < fields.size() ? fields.at(c) : QStringLiteral(" ");
            cells << text;
            table->setItem(row, c, new QTableWidgetItem(text));
        }
        // The texts are collected here because the table can reorder its rows once sorting is back
        // on, after which first_row + i no longer finds them.
        written_rows << cells;
    }
    table->setSortingEnabled(sorting);

    const QString notice = import_notice(written_rows);
    if (!notice.isEmpty())
        prompts::information(nullptr, notice);
    // This looks at the whole table, so the buttons are also enabled when nothing was appended but
    // rows were already there.
    if (table->rowCount() > 0) {
        table->setEnabled(true);
        for (QWidget* button : target_.buttons_to_enable)
            button->setEnabled(true);
    }
    table->resizeColumnsToContents();
    *target_.preview_on = true;
    close();
}

void csv_import_dialog::exit() {
    close();
}

void csv_import_dialog::apply_puntocoma_delimiter(bool checked) {
    if (!checked)
        return;
    form_.other_delimiter->setEnabled(false);
    delimiter = QStringLiteral(";");
    fill_table_apply_delimiter();
}

void csv_import_dialog::apply_tab_delimiter(bool checked) {
    if (!checked)
        return;
    form_.other_delimiter->setEnabled(false);
    delimiter = QStringLiteral("\t");
    fill_table_apply_delimiter();
}

void csv_import_dialog::apply_other_delimiter(bool checked) {
    if (!checked)
        return;
    // Until a delimiter is typed nothing is shown, and so nothing is appended either.
    remove_all_rows();
    kept_rows.clear();
    form_.other_delimiter->setEnabled(true);
}

void csv_import_dialog::split_other(const QString&) {
    // Text changes count only while the "other" button is selected. The file is split again at
    // each change, so typing "||" first splits at "|".
    if (!form_.other->isChecked())
        return;
    delimiter = form_.other_delimiter->text();
    fill_table_apply_delimiter();
}

void csv_import_dialog::remove_all_rows() {
    QTableWidget* preview = form_.split_preview;
    // Going from the last row up keeps the indices of the rows still to be removed unchanged.
    for (int row = preview->rowCount() - 1; row >= 0; --row)
        preview->removeRow(row);
}
