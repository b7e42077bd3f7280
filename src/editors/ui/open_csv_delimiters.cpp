/*
 * Gives the shared import window its rules for people: quoted splitting, a key field that decides
 * which lines stay, IDs stripped of blanks, and a notice about long IDs. The constructor builds
 * the form and hands its widgets and the editor's table to set_up; from then on the base class
 * calls the overrides.
 */
#include "editors/ui/open_csv_delimiters.h"

#include "editors/csv_file.h"
#include "editors/people_cells.h"

namespace {

constexpr int kIdField = kPeopleId;
constexpr int kCodeField = kPeopleCode;

// An empty text passes as well, so keep_line tests for that itself.
bool digits_and_blanks(const QString& text) {
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

open_csv_delimiters::open_csv_delimiters(const QStringList& lines, const QString& delimiter, int use_id,
                                         int use_code, QTableWidget* target_table, QPushButton* rem_row,
                                         QPushButton* export_csv, QPushButton* personalized_tests,
                                         QPushButton* rem_all_rows, bool* preview_on,
                                         const QStringList& header_labels)
    : use_id(use_id), use_code(use_code) {
    // setupUi creates the widgets, so it has to run before their pointers are copied below.
    form.setupUi(this);
    CsvImportWidgets widgets;
    widgets.semicolon = form.radioButton_puntocoma;
    widgets.tab = form.radioButton_tab;
    widgets.other = form.radioButton_other;
    widgets.other_delimiter = form.lineEdit_other_delimiter;
    widgets.file_preview = form.textEdit;
    widgets.split_preview = form.table_data;
    widgets.accept = form.pushButton_accept;
    widgets.cancel = form.pushButton_cancel;
    CsvImportTarget target;
    target.table = target_table;
    target.buttons_to_enable = {rem_row, export_csv, personalized_tests, rem_all_rows};
    target.preview_on = preview_on;
    // This comes last because set_up may split at once, calling keep_line, which reads use_id and
    // use_code.
    set_up(widgets, lines, delimiter, target, header_labels);
}

QStringList open_csv_delimiters::split_line(const QString& line) const {
    // The editor's own export quotes a field that holds the delimiter.
    return split_quoted_csv_fields(line, delimiter);
}

QStringList open_csv_delimiters::cells_to_append(const QStringList& fields) const {
    // Blanks are allowed in an ID of the file ("12 345 678"); the table keeps its digits only.
    QStringList cells = fields;
    // Only the copy changes, so kept_rows and the preview still show the ID as the file has it.
    if (use_id != 0 && cells.size() > kIdField)
        cells[kIdField].remove(QLatin1Char(' '));
    return cells;
}

bool open_csv_delimiters::keep_line(const QStringList& fields) const {
    if (fields.size() < 3)
        return false;
    QString key;
    // The ID takes precedence when both flags are set. With neither, key stays empty and the line
    // is refused. A heading line drops out too, since its key holds letters.
    if (use_id != 0) {
        key = fields.at(kIdField);
    } else if (use_code != 0) {
        if (fields.size() < 4)
            return false;
        key = fields.at(kCodeField);
    }
    return !key.isEmpty() && digits_and_blanks(key);
}

QString open_csv_delimiters::import_notice(const QList<QStringList>& written_rows) const {
    for (const QStringList& cells : written_rows)
        if (cells.value(kIdField).size() > kPersonIdDigits)
            return tr(
                "There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, "
                "verify the ID numbers in the table.");
    return QString();
}
