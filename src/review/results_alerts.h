#pragma once
// The alerts of the results: cells whose text holds "?", a mark the reading could not tell. The scan
// that counts and colours them, and the moves from one alert cell to the next over the results' rows.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The results as cell texts, one list per row, every column.
using CellGrid = QVector<QStringList>;

bool holds_alert(const QString& cell);

// The background of an alert cell, of the other cells of a row with an alert, and of every cell when
// the alerts are hidden.
extern const QColor kAlertCellColour; // (255, 100, 24)
extern const QColor kAlertRowColour;  // (253, 183, 93)
extern const QColor kNoAlertColour;   // (255, 255, 255)
// Whether a row's first cell background marks it as a row with alerts (its blue is 93 or 24).
bool marks_alert_row(const QColor& first_cell_background);

struct AlertScan {
    int alerts = 0;               // cells with "?", each once
    int rows = 0;                 // rows with at least one
    QVector<bool> row_has_alert;  // per row
    QVector<QVector<bool>> cells; // per row and column: the cell holds "?"
};
AlertScan scan_alerts(const CellGrid& grid);
// "There are no alerts!", or "There are N alerts, distributed in M tests.", each piece translated.
QString alert_summary(const AlertScan& scan);
// The sheets of the rows (ID, code, group and image path columns, and per row the page id its file
// holds) that are one pupil's (same_pupil.h), as the alerts name them: the same paper scanned twice is
// two rows of one pupil. Empty when none are.
QString shared_ids_alert(const CellGrid& grid, const QStringList& page_ids, bool survey);

struct AlertCell {
    int row = 0;
    int column = 0;
    bool operator==(const AlertCell& other) const { return row == other.row && column == other.column; }
};

// The moves over the rows the last scan marked (marked, one flag per row). They go only to cells that
// hold "?" and never wrap round; a marked row whose "?" are gone is passed over.
// The first "?" of the first marked row.
std::optional<AlertCell> first_alert(const CellGrid& grid, const QVector<bool>& marked);
// The last "?" of the last marked row.
std::optional<AlertCell> last_alert(const CellGrid& grid, const QVector<bool>& marked);
// The next "?" right of column in the selected row (whether marked or not), else the first "?" of the
// next marked row below.
std::optional<AlertCell> next_alert(const CellGrid& grid, const QVector<bool>& marked, int selected_row,
                                    int column);
// The nearest "?" left of column in the selected row, else the last "?" of the nearest marked row above.
std::optional<AlertCell> previous_alert(const CellGrid& grid, const QVector<bool>& marked, int selected_row,
                                        int column);
