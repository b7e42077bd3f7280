/*
 * Finds the cells that hold "?", counts them for the summary and steps from one to another.
 * scan_alerts produces the row flags that the moves later take as `marked`, but the moves read the
 * cell texts of the grid they are given, so an alert edited away since the scan is no longer a
 * stop. next_alert and previous_alert search the rest of the selected row and then fall back on
 * the same row searches that first_alert and last_alert use.
 */
#include "review/results_alerts.h"

#include "results/result_file.h"
#include "results/shared_ids.h"
#include "review/results_tree.h"

#include <QCoreApplication>
#include <algorithm>

const QColor kAlertCellColour(255, 100, 24);
const QColor kAlertRowColour(253, 183, 93);
const QColor kNoAlertColour(255, 255, 255);

namespace {

// The context name is part of the key under which a translation is looked up; with another one the
// text would stay untranslated.
QString tr_text(const char* text) {
    return QCoreApplication::translate("correction_results", text);
}

// A row beyond the flags counts as unmarked, so a grid with more rows than the last scan saw is
// not read past the end of `marked`.
bool is_marked(const QVector<bool>& marked, int row) {
    return row >= 0 && row < marked.size() && marked.at(row);
}

// The first "?" of row from column `from` rightwards, or the last from `from` leftwards.
std::optional<AlertCell> alert_right_of(const CellGrid& grid, int row, int from) {
    // `row` must lie inside the grid, which the callers check; only `from` is brought into range
    // here. A start past the last cell finds nothing.
    const QStringList& cells = grid.at(row);
    for (int column = std::max(from, 0); column < cells.size(); ++column) {
        if (holds_alert(cells.at(column)))
            return AlertCell{row, column};
    }
    return std::nullopt;
}

std::optional<AlertCell> alert_left_of(const CellGrid& grid, int row, int from) {
    const QStringList& cells = grid.at(row);
    // A start past the end is pulled back to the last cell. In an empty row that is -1, and the
    // loop does not run.
    for (int column = std::min(from, int(cells.size()) - 1); column >= 0; --column) {
        if (holds_alert(cells.at(column)))
            return AlertCell{row, column};
    }
    return std::nullopt;
}

std::optional<AlertCell> first_in_rows(const CellGrid& grid, const QVector<bool>& marked, int from_row) {
    // next_alert on the last row passes grid.size() here, which gives an empty result instead of
    // starting again at the top.
    for (int row = std::max(from_row, 0); row < grid.size(); ++row) {
        if (!is_marked(marked, row))
            continue;
        if (const auto cell = alert_right_of(grid, row, 0))
            return cell;
    }
    return std::nullopt;
}

std::optional<AlertCell> last_in_rows(const CellGrid& grid, const QVector<bool>& marked, int from_row) {
    // A from_row of -1, from an empty grid or from the row above row 0, ends the search at once.
    for (int row = std::min(from_row, int(grid.size()) - 1); row >= 0; --row) {
        if (!is_marked(marked, row))
            continue;
        if (const auto cell = alert_left_of(grid, row, int(grid.at(row).size()) - 1))
            return cell;
    }
    return std::nullopt;
}

} // namespace

bool holds_alert(const QString& cell) {
    return cell.contains(QLatin1Char('?'));
}

bool marks_alert_row(const QColor& first_cell_background) {
    // The blue channel alone tells the three colours apart: 24 for an alert cell, 93 for its row,
    // 255 for no alert. A change to one of the colours must keep these values distinct.
    return first_cell_background.isValid() && (first_cell_background.blue() == kAlertRowColour.blue() ||
                                               first_cell_background.blue() == kAlertCellColour.blue());
}

AlertScan scan_alerts(const CellGrid& grid) {
    AlertScan scan;
    for (const QStringList& cells : grid) {
        QVector<bool> flags;
        for (const QString& cell : cells)
            flags << holds_alert(cell);
        const int in_row = int(flags.count(true));
        scan.row_has_alert << (in_row > 0);
        scan.cells << flags;
        scan.alerts += in_row;
        if (in_row > 0)
            ++scan.rows;
    }
    return scan;
}

QString alert_summary(const AlertScan& scan) {
    if (scan.alerts == 0)
        return tr_text("There are no alerts!");
    // The spaces at the ends of the pieces belong to the texts to translate; a translation that
    // drops them runs the numbers into the words.
    return tr_text("There are ") + QString::number(scan.alerts) + tr_text(" alerts, distributed in ") +
           QString::number(scan.rows) + tr_text(" tests.");
}

QString shared_ids_alert(const CellGrid& grid, const QStringList& page_ids, bool survey) {
    using namespace results_columns;
    QVector<SheetOfId> sheets;
    for (int row = 0; row < grid.size(); ++row) {
        const QStringList& cells = grid.at(row);
        // value() gives an empty string for a short row or a missing page id, so each grid row
        // still adds one sheet and the order of the rows is kept.
        sheets << SheetOfId{
            scanned_file_name(cells.value(kImagePath)),
            PupilFields{page_ids.value(row), cells.value(kId), cells.value(kCode), cells.value(kGroup)}};
    }
    return shared_ids_text(sheets_sharing_ids(sheets, survey));
}

std::optional<AlertCell> first_alert(const CellGrid& grid, const QVector<bool>& marked) {
    return first_in_rows(grid, marked, 0);
}

std::optional<AlertCell> last_alert(const CellGrid& grid, const QVector<bool>& marked) {
    return last_in_rows(grid, marked, int(grid.size()) - 1);
}

std::optional<AlertCell> next_alert(const CellGrid& grid, const QVector<bool>& marked, int selected_row,
                                    int column) {
    if (selected_row < 0 || selected_row >= grid.size())
        return std::nullopt;
    // Starting one cell further on skips the selected cell, which would otherwise be found again.
    // A column of -1 searches the whole row.
    if (const auto cell = alert_right_of(grid, selected_row, column + 1))
        return cell;
    return first_in_rows(grid, marked, selected_row + 1);
}

std::optional<AlertCell> previous_alert(const CellGrid& grid, const QVector<bool>& marked, int selected_row,
                                        int column) {
    if (selected_row < 0 || selected_row >= grid.size())
        return std::nullopt;
    // Nothing lies left of column 0, so the search goes straight to the rows above.
    if (column > 0) {
        if (const auto cell = alert_left_of(grid, selected_row, column - 1))
            return cell;
    }
    return last_in_rows(grid, marked, selected_row - 1);
}
