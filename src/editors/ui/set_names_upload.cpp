// Saving the people list to the server: the checks of the table, then one "NAM_MOD:" line.

#include "app/client_connection.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "editors/people_cells.h"
#include "editors/people_upload.h"
#include "editors/ui/save_answer_wait.h"
#include "editors/ui/set_names.h"
#include "editors/ui/stored_rows_check.h"
#include "model/short_list.h"
#include "model/ui/prompts.h"

// Saves the table as one line after a chain of checks, each of which can end the save with nothing
// sent. A shared ID is refused outright, shared names and characters outside Latin-1 can be
// accepted with Ok, then come the length of the line and the signed-in user. With stored_rows set,
// check_stored_rows looks at the server's list before send_list sends the line and
// wait_for_save_answer takes over. The checks and the line use the same rows, read once at the
// start.
void set_names::send_answers_to_bbdd() {
    const RunningDialogs::Scope running(running_dialogs);
    const QList<PeopleRow> rows = table_rows();

    // Only one pair is reported at a time, so a table with two separate shared IDs takes two
    // rounds of Save to show both.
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
                short_list(named, kListedNames, QStringLiteral("\n")),
            tr("Do you want to save them anyway?"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    // The line is built once and copied into the lambda below, so what goes out is the list that
    // was checked, even if the table changes while the server is asked.
    const QString line = people_upload_line(QS_user, code_exam, rows);
    if (!upload_line_fits(line)) {
        prompts::warning(nullptr, tr("The list is too long to be saved to the server in one piece. Please, "
                                     "shorten the longest texts or save fewer people."));
        return;
    }
    if (!signed_in_as(con, QS_user)) {
        // The name stays empty when there is no connection or nobody is signed in; both cases get
        // the first text, and only a different user gets the second.
        const QString other = con ? con->signedInUser() : QString();
        prompts::warning(nullptr,
                         other.isEmpty()
                             ? tr("You are not signed in to the server, so the list was not saved. Please, "
                                  "sign in again as \"%1\" in the main window, then press Save again: the "
                                  "editor keeps your changes.")
                                   .arg(QS_user)
                             : tr("This list of people belongs to \"%1\", and \"%2\" is signed in now, so "
                                  "it was not saved. Please, log out, sign in as \"%1\" in the main window, "
                                  "then press Save again: the editor keeps your changes.")
                                   .arg(QS_user, other));
        return;
    }
    const QString rows_payload = people_rows_payload(rows);
    // Without stored rows there is nothing to compare with, so the line goes out directly. An
    // empty payload still counts as set and is compared.
    if (!stored_rows) {
        send_list(line, rows_payload);
        return;
    }
    const StoredRowsTexts texts{
        tr("The list of people of this test was changed on the server after this editor opened it, "
           "perhaps from another computer.\n\nReload shows the list the server keeps now, in place of "
           "your changes here. Replace saves your list over it."),
        tr("The server did not give the list it keeps, so your list was not saved over it. The editor "
           "stays open with your changes; save them again in a moment.")};
    // Two payloads are accepted as known. sent_rows covers a save that reached the server without
    // its confirmation coming back: the next Save must not take those rows for a change made
    // elsewhere.
    check_stored_rows(
        this, pushButton_do, con, names_request(QS_user, code_exam), kCmdUserExNam, {*stored_rows, sent_rows},
        texts,
        [this, line, rows_payload](StoredRowsChoice choice, const QString& stored) {
            // LinkDown goes through send_list as well, which has its own warning for a line that
            // cannot be sent. A choice other than these four sends nothing and leaves the table
            // alone.
            if (choice == StoredRowsChoice::Unchanged || choice == StoredRowsChoice::Replace ||
                choice == StoredRowsChoice::LinkDown)
                send_list(line, rows_payload);
            else if (choice == StoredRowsChoice::Reload)
                reload_stored_rows(stored);
        },
        running_dialogs);
}

void set_names::send_list(const QString& line, const QString& rows_payload) {
    // The connection is tested again, since it can be lost between the checks and the server's
    // answer about its rows.
    if (con.isNull() || !con->send(line)) {
        const RunningDialogs::Scope running(running_dialogs);
        prompts::warning(nullptr,
                         tr("The list could not be sent to the server. The editor stays open with your "
                            "changes: if the connection was lost, sign in again, then save them "
                            "again."));
        return;
    }
    // Noted only once send() has taken the line, so a failed send leaves the earlier value for the
    // next comparison.
    sent_rows = rows_payload;
    wait_for_save_answer();
}

void set_names::reload_stored_rows(const QString& payload) {
    QList<evaluated_person> people;
    parse_names(payload, use_code, use_group, people);
    fill_table(people);
    set_row_controls_enabled(!people.isEmpty());
    table_data->resizeColumnsToContents();
    // The last row becomes current: four people give index 3, and an empty list passes -1.
    make_current(table_data->rowCount() - 1);
    // The payload just shown becomes the one that the next Save expects to find on the server.
    stored_rows = payload;
    note_stored_table();
}

// The leading :: picks the free function; without it the name would find this method, which takes
// no arguments. The %1 in the first text is left unfilled here.
void set_names::wait_for_save_answer() {
    ::wait_for_save_answer(
        this, pushButton_do, con,
        {tr("The server did not save the list: %1 The editor stays open with your changes."),
         tr("The server did not confirm that it saved the list. The editor stays open with your changes; "
            "save them again once the connection is back.")},
        nullptr, running_dialogs);
}
