// The results window's alerts: "Show Alerts" colours the cells that hold "?" (marks the reading could
// not tell) and their rows and counts them; the four moves make the first, last, next or previous of
// them the current cell, which shows its sheet.

#include "review/results_tree.h"
#include "review/ui/correction_results.h"

#include <QSignalBlocker>

// Reads the tree's rows as plain text, from which scan_alerts() finds the alert cells and the four
// moves choose where to go. Showing the alerts paints the backgrounds, and alert_rows() later
// reads them back, so the colours are the record of which rows are marked. The row of the current
// alert comes from the tree's selection and its column from _current_alert. The grid is built anew
// at each call, so its row i is top-level item i in the order the tree has now.
CellGrid correction_results::cell_grid() const {
    CellGrid grid;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = treeWidget->topLevelItem(i);
        QStringList cells;
        for (int column = 0; column < treeWidget->columnCount(); ++column)
            cells << item->text(column);
        grid << cells;
    }
    return grid;
}

// Column 0 is enough to tell, because show_hide_alerts() paints every column of an alert row. The
// brush style is tested first, as an item without a background still gives a default colour.
QVector<bool> correction_results::alert_rows() const {
    QVector<bool> marked;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QBrush background = treeWidget->topLevelItem(i)->background(0);
        marked << (background.style() != Qt::NoBrush && marks_alert_row(background.color()));
    }
    return marked;
}

void correction_results::show_hide_alerts() {
    setCursor(Qt::WaitCursor);
    _b_alerts_shown = !_b_alerts_shown;
    for (QWidget* widget : {static_cast<QWidget*>(frame_alerts), static_cast<QWidget*>(textEdit_alert)}) {
        widget->setEnabled(_b_alerts_shown);
        widget->setVisible(_b_alerts_shown);
    }
    if (_b_alerts_shown)
        _current_alert = 0;
    {
        // Colouring is no change of the results: with the tree's signals on, every painted cell would
        // become current and show its sheet.
        const QSignalBlocker blocker(treeWidget);
        const int columns = treeWidget->columnCount();
        if (!_b_alerts_shown) {
            // Every row is repainted without a new scan, since an edit may have removed the "?"
            // for which a row was coloured.
            for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
                for (int column = 0; column < columns; ++column)
                    treeWidget->topLevelItem(i)->setBackground(column, kNoAlertColour);
            }
        } else {
            const AlertScan scan = scan_alerts(cell_grid());
            for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
                if (!scan.row_has_alert.at(i))
                    continue;
                for (int column = 0; column < columns; ++column)
                    treeWidget->topLevelItem(i)->setBackground(
                        column, scan.cells.at(i).at(column) ? kAlertCellColour : kAlertRowColour);
            }
            QStringList page_ids;
            // Gathered in the same row order as cell_grid(), so that one index means the same
            // sheet in both.
            for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
                page_ids << treeWidget->topLevelItem(i)
                                ->data(results_columns::kId, results_columns::kPageIdRole)
                                .toString();
            const QString shared = shared_ids_alert(cell_grid(), page_ids, test_kind == 2);
            textEdit_alert->setPlainText(shared.isEmpty() ? alert_summary(scan)
                                                          : alert_summary(scan) + QLatin1Char('\n') + shared);
        }
    }
    show_exam2();
    setCursor(Qt::ArrowCursor);
}

// An empty cell means there is no alert to go to: the selection and _current_alert stay as they
// were.
void correction_results::go_to_alert(const std::optional<AlertCell>& cell) {
    if (!cell)
        return;
    treeWidget->setCurrentItem(treeWidget->topLevelItem(cell->row), cell->column);
    _current_alert = cell->column;
}

void correction_results::goto_first_alert() {
    go_to_alert(first_alert(cell_grid(), alert_rows()));
}

void correction_results::goto_last_alert() {
    go_to_alert(last_alert(cell_grid(), alert_rows()));
}

void correction_results::goto_next_alert() {
    // The search starts from the selected row, which the user may have changed since the last
    // move; with none selected the row is -1.
    const int row = treeWidget->indexOfTopLevelItem(selected_row());
    go_to_alert(next_alert(cell_grid(), alert_rows(), row, _current_alert));
}

void correction_results::goto_previous_alert() {
    const int row = treeWidget->indexOfTopLevelItem(selected_row());
    go_to_alert(previous_alert(cell_grid(), alert_rows(), row, _current_alert));
}
