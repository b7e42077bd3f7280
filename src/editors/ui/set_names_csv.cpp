// CSV exchange of the people table: the import through the delimiter window, and the export.

#include "editors/csv_file.h"
#include "editors/people_cells.h"
#include "editors/ui/open_csv_delimiters.h"
#include "editors/ui/set_names.h"
#include "model/ui/prompts.h"

#include <QDir>

namespace {

// Used for the caption line, between the cells, and by the quoting of each cell, which must all
// agree.
const QString kCsvDelimiter = QStringLiteral(";");
// Where the CSV dialogs start before any file was chosen.
const QString kCsvFolder = QStringLiteral("user/");

} // namespace

// Captions are assigned by position, so their order must be that of the table's columns. The
// import window gets the same list.
QStringList set_names::column_headers() const {
    return {tr("Name"), tr("Surname"), tr("ID"), tr("Code"), tr("Group"), tr("Date"), tr("Mail")};
}

// An empty result means the user cancelled, and the remembered folders then stay as they were.
QString set_names::getPath_csv() {
    const RunningDialogs::Scope running(running_dialogs);
    QString path =
        prompts::current().open_file(this, tr("Open .csv file with names"),
                                     dialog_start(QS_path_csv_open, kCsvFolder), tr("Excel Files (*.csv )"));
    if (path.isEmpty())
        return path;
    // On Windows C:\\lists\\a.csv becomes C:/lists/a.csv, the form that is remembered.
    path = QDir::fromNativeSeparators(path);
    remember_choice(QS_path_csv_open, path);
    return path;
}

// Reads the file first, so that an unreadable one ends with a message and no import window. The
// window is only shown here and this method returns while it is open; it works on the editor's
// table and buttons through the pointers it is given.
void set_names::open_csv() {
    const QString path = getPath_csv();
    if (path.isEmpty())
        return;
    const std::optional<DecodedCsv> file = read_csv_file(path);
    if (!file) {
        const RunningDialogs::Scope running(running_dialogs);
        prompts::information(this, tr("Try again."), tr("Error when opening the file"));
        return;
    }
    const QStringList& lines = file->lines;
    auto* dialog =
        new open_csv_delimiters(lines, guess_csv_delimiter(lines), use_ID, use_code, table_data,
                                pushButton_rem_row, button_export_to_csv, button_personalized_tests,
                                pushButton_rem_all_rows, &b_preview_on, column_headers());
    dialog->setParent(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::Window);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    csv_dialog = dialog;
    // Counts the warning as a running dialog, not the import window, which stays open after this
    // scope ends.
    const RunningDialogs::Scope running(running_dialogs);
    csv_import_dialog::warn_of_foreign_bytes(dialog, file->foreign_byte_lines);
}

// One scope covers the file dialog and the message that follows, so a close asked during either is
// held until the export is over.
void set_names::export_to_csv() {
    const RunningDialogs::Scope running(running_dialogs);
    const QString answer = prompts::current().save_file(
        this, tr("Save File"), dialog_start(QS_path_csv_export, kCsvFolder), tr("excel .csv (*.csv)"));
    if (answer.isEmpty())
        return;
    remember_choice(QS_path_csv_export, answer);

    QStringList lines{
        QStringList{tr("NAME"), tr("SURNAME"), tr("ID"), tr("CODE"), tr("GROUP"), tr("DATE"), tr("MAIL")}
            .join(kCsvDelimiter)};
    for (const QStringList& row : table_rows()) {
        QStringList fields;
        for (const QString& cell : row)
            fields << quoted_csv_field(cell, kCsvDelimiter);
        lines << fields.join(kCsvDelimiter);
    }
    // Success is reported only after the whole list of lines, captions included, has been written.
    if (!write_csv_lines(QDir::fromNativeSeparators(answer), lines)) {
        prompts::warning(nullptr, tr("Error when opening the file. Please try again!!!"));
        return;
    }
    prompts::information(nullptr, tr("Table successfully exported!!!"));
}
