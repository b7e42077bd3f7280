// Saving the people list to the server: the checks of the table, then one "NAM_MOD:" line.

#include "app/client_connection.h"
#include "editors/people_cells.h"
#include "editors/people_upload.h"
#include "editors/ui/save_answer_wait.h"
#include "editors/ui/set_names.h"
#include "model/ui/prompts.h"

void set_names::send_answers_to_bbdd() {
    const QList<PeopleRow> rows = table_rows();

    if (const std::optional<RowPair> shared_id = first_shared_id(rows)) {
        prompts::current().message(nullptr, prompts::Icon::Warning, QString(),
                                   shared_id_message(rows, *shared_id), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const QList<RowPair> name_pairs = shared_names(rows);
    if (!name_pairs.isEmpty()) {
        const QMessageBox::StandardButton answer = prompts::current().message_with_details(
            nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"), shared_names_message(rows, name_pairs),
            tr("Do you want to ignore it and save?"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The link carries Latin-1 only: the server would keep a "?" for every other character.
    const QList<RowPair> foreign_cells = cells_outside_latin1(rows);
    if (!foreign_cells.isEmpty()) {
        const QStringList headers = column_headers();
        QStringList named;
        for (const RowPair& cell : foreign_cells)
            named << tr("Line %1, %2: %3")
                         .arg(cell.first + 1)
                         .arg(headers.value(cell.second), rows[cell.first][cell.second]);
        const QMessageBox::StandardButton answer = prompts::current().message_with_details(
            nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"),
            tr("These cells hold characters that the server cannot keep; each of them would be saved as "
               "\"?\":\n\n") +
                named.join(QLatin1Char('\n')),
            tr("Do you want to save them anyway?"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    const QString line = people_upload_line(QS_user, code_exam, rows);
    if (!upload_line_fits(line)) {
        prompts::warning(nullptr, tr("The list is too long to be saved to the server in one piece. Please, "
                                     "shorten the longest texts or save fewer people."));
        return;
    }
    if (con.isNull() || !con->send(line)) {
        prompts::warning(nullptr, tr("The list could not be sent to the server: the connection is not open. "
                                     "The editor stays open with your changes; you can export them to a .csv "
                                     "file and import them again once you are signed in."));
        return;
    }
    wait_for_save_answer();
}

void set_names::wait_for_save_answer() {
    ::wait_for_save_answer(
        this, pushButton_do, con,
        {tr("The server did not save the list: %1 The editor stays open with your changes."),
         tr("The server did not confirm that it saved the list. The editor stays open with your changes; "
            "save them again once the connection is back.")},
        nullptr);
}
