// The answer-key editor: the table exported to a CSV file and versions imported from one.

#include "editors/answer_key_csv.h"
#include "editors/csv_file.h"
#include "editors/ui/open_csv_delimiters_permutations.h"
#include "editors/ui/set_permutations.h"
#include "model/ui/prompts.h"

#include <QDir>

namespace {

// Where a file dialog of the editor starts: its own last file, else the first file chosen in any
// of the editor's dialogs, else the user's folder.
QString dialog_start(const QString& own, const QString& shared) {
    // After a first import from a.csv the export dialog starts at a.csv too; once a file has been
    // chosen for export, that one is used instead.
    if (!own.isEmpty())
        return own;
    return !shared.isEmpty() ? shared : QStringLiteral("user/");
}

} // namespace

void set_permutations::export_to_csv() {
    const RunningDialogs::Scope running(running_dialogs);
    const QString chosen = prompts::current().save_file(
        this, tr("Save File"), dialog_start(QS_path_export_csv, QS_path_shared), tr("excel .csv (*.csv)"));
    // An empty name means that the dialog was cancelled; the remembered paths stay as they are.
    if (chosen.isEmpty())
        return;
    // Remembered before the write is tried, so after a failure the next dialog starts at the same
    // file. The shared path is set by the first file chosen and not replaced afterwards.
    QS_path_export_csv = chosen;
    if (QS_path_shared.isEmpty())
        QS_path_shared = chosen;
    const QString path = QDir::fromNativeSeparators(chosen);
    if (!write_csv_lines(path, answer_key_csv_lines(QS_code, header_labels, table_rows()))) {
        prompts::warning(nullptr, tr("Error when opening the file. Please try again!!!"));
        return;
    }
    prompts::information(nullptr, tr("Table successfully exported!!!"));
}

QString set_permutations::getPath_csv() {
    const RunningDialogs::Scope running(running_dialogs);
    const QString chosen = prompts::current().open_file(this, tr("Open .csv file"),
                                                        dialog_start(QS_path_open_csv, QS_path_shared),
                                                        tr("Excel Files (*.csv )"));
    // The empty result tells open_csv() to stop without a message.
    if (chosen.isEmpty())
        return chosen;
    const QString path = QDir::fromNativeSeparators(chosen);
    QS_path_open_csv = path;
    if (QS_path_shared.isEmpty())
        QS_path_shared = path;
    return path;
}

void set_permutations::open_csv() {
    const QString path = getPath_csv();
    if (path.isEmpty())
        return;
    const std::optional<DecodedCsv> file = read_csv_file(path);
    // An unreadable file ends here, before the import dialog is created, and the table is
    // untouched.
    if (!file) {
        const RunningDialogs::Scope running(running_dialogs);
        prompts::information(this, tr("Try again."), tr("Error when opening the file"));
        return;
    }
    const QStringList& lines = file->lines;
    // The dialog gets the editor's own table, its row buttons and the address of preview_enabled,
    // so it works on the live editor and must not be used once the editor is gone.
    auto* dialog = new open_csv_delimiters_permutations(
        lines, guess_csv_delimiter(lines), table_answers,
        {pushButton_rem_row, button_export_to_csv, button_permutation_tests, pushButton_duplicate,
         pushButton_rem_all_rows},
        &preview_enabled, header_labels, use_code, use_group, num_answers);
    // setParent() with a parent alone would clear the window flag and place the dialog inside the
    // editor; passing the flags with Qt::Window keeps it a separate window. The call also hides
    // the widget, so it comes before show().
    dialog->setParent(this, dialog->windowFlags() | Qt::Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Returns at once, so the import goes on after this method has ended; the modality blocks the
    // editor's window meanwhile.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Covers the warning only and ends with the method, while the import dialog stays open.
    const RunningDialogs::Scope running(running_dialogs);
    csv_import_dialog::warn_of_foreign_bytes(dialog, file->foreign_byte_lines);
}
