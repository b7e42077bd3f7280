// The answer-key editor: "Save" sends every version to the server.

#include "app/client_connection.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "editors/answer_key_cells.h"
#include "editors/answer_key_upload.h"
#include "editors/ui/save_answer_wait.h"
#include "editors/ui/set_permutations.h"
#include "editors/ui/stored_rows_check.h"
#include "model/ui/prompts.h"

// Checks the table, then the signed-in user, and only then deals with the server. If the editor
// knows which rows the server had, they are read again first and the sending continues in the
// callback, after this method has returned.
void set_permutations::send_answers_to_bbdd() {
    const RunningDialogs::Scope running(running_dialogs);
    // One snapshot serves the checks, the line and the payload, so they cannot disagree with each
    // other.
    const QList<QStringList> rows = table_rows();
    switch (check_answer_key_table(rows, use_code, use_group)) {
    case AnswerKeyTableCheck::kDuplicateVersion:
        prompts::warning(nullptr, tr("There are two entries for the same permutation. Please, correct it!!"));
        return;
    case AnswerKeyTableCheck::kEmptyAnswer:
        prompts::warning(nullptr, tr("Please, fill all the fields!!"));
        return;
    case AnswerKeyTableCheck::kFine:
        break;
    }
    if (!signed_in_as(connection, QS_user)) {
        // Empty when there is no connection or nobody is signed in, which selects the "not signed
        // in" text; otherwise the message names both users.
        const QString other = connection ? connection->signedInUser() : QString();
        prompts::warning(nullptr,
                         other.isEmpty()
                             ? tr("You are not signed in to the server, so the answer keys were not saved. "
                                  "Please, sign in again as \"%1\" in the main window, then press Save "
                                  "again: the editor keeps your changes.")
                                   .arg(QS_user)
                             : tr("These answer keys belong to \"%1\", and \"%2\" is signed in now, so "
                                  "they were not saved. Please, log out, sign in as \"%1\" in the main "
                                  "window, then press Save again: the editor keeps your changes.")
                                   .arg(QS_user, other));
        return;
    }
    // Both texts are built before the server is asked and captured by value below. Edits made
    // while the reply is awaited are therefore not part of this save.
    const QString line = answer_keys_upload_line(QS_user, exam_code, rows, use_code, use_group);
    const QString rows_payload = answer_keys_payload(rows, use_code, use_group);
    // Without a known starting payload there is nothing to compare the server's rows with, so the
    // keys go out directly.
    if (!stored_rows) {
        send_keys(line, rows_payload);
        return;
    }
    const StoredRowsTexts texts{
        tr("The answer keys of this test were changed on the server after this editor opened them, "
           "perhaps from another computer.\n\nReload shows the keys the server keeps now, in place of your "
           "changes here. Replace saves your keys over them."),
        tr("The server did not give the answer keys it keeps, so your keys were not saved over them. The "
           "editor stays open with your changes; save them again in a moment.")};
    check_stored_rows(
        this, pushButton_do, connection, answers_request(QS_user, exam_code), kCmdUserExAns,
        {*stored_rows, sent_rows}, texts,
        [this, line, rows_payload](StoredRowsChoice choice, const QString& stored) {
            // LinkDown is sent on as well because send_keys reports the failure. Keep and Unread
            // match neither branch: nothing is sent and the table stays as it is.
            if (choice == StoredRowsChoice::Unchanged || choice == StoredRowsChoice::Replace ||
                choice == StoredRowsChoice::LinkDown)
                send_keys(line, rows_payload);
            else if (choice == StoredRowsChoice::Reload)
                reload_stored_rows(stored);
        },
        running_dialogs);
}

void set_permutations::send_keys(const QString& line, const QString& rows_payload) {
    // The keys live only in this window until the server has them: it stays open when they could not go.
    if (!connection || !connection->send(line)) {
        // This can run from the reply callback, after the scope in send_answers_to_bbdd has ended,
        // so the warning is counted by a scope of its own.
        const RunningDialogs::Scope running(running_dialogs);
        prompts::warning(this, tr("The answer keys could not be sent to the server. The editor stays open "
                                  "with your changes: if the connection was lost, sign in again, then save "
                                  "them again."));
        return;
    }
    // Recorded only once send() has accepted the line. The next Save then recognises these rows as
    // the editor's own, even though stored_rows still holds the older payload.
    sent_rows = rows_payload;
    wait_for_save_answer();
}

// Rebuilds the table from the server's payload and makes that payload the one later saves are
// compared with. Unsaved edits in the table are dropped, so it is called only after the user chose
// Reload.
void set_permutations::reload_stored_rows(const QString& payload) {
    QList<permutations_answers> keys;
    parse_permutations(payload, use_code, use_group, keys);
    const bool sorting = table_answers->isSortingEnabled();
    // With sorting on, a row could move while its cells are still being filled in. The earlier
    // setting is restored once all rows are in.
    table_answers->setSortingEnabled(false);
    table_answers->clearContents();
    table_answers->setRowCount(0);
    // The headers before the first answer column are not answers: if there were 22 headers and
    // answers began at column 2, each key would get 20 answer cells.
    const int answer_columns = int(header_labels.size()) - kFirstAnswerColumn;
    for (const permutations_answers& key : keys)
        append_row(key_row_cells(key, use_code, use_group, answer_columns));
    table_answers->setSortingEnabled(sorting);
    stored_rows = payload;
    note_stored_table();
    if (keys.isEmpty()) {
        // No rows are left, so the index is cleared explicitly before the row widgets are
        // disabled.
        current_row = QPersistentModelIndex();
        enter_empty_state();
        return;
    }
    // The table may have been empty before the reload, with these widgets disabled.
    for (QWidget* widget : row_dependent_widgets())
        widget->setEnabled(true);
    // Picked after sorting is restored, so this is the bottom row as displayed, which need not be
    // the last key of the payload.
    current_row = QPersistentModelIndex(table_answers->model()->index(table_answers->rowCount() - 1, 0));
    refresh_preview();
}

// The leading :: selects the free function of the same name; without it the lookup would stop at
// this member, which takes no arguments.
void set_permutations::wait_for_save_answer() {
    ::wait_for_save_answer(
        this, pushButton_do, connection,
        {tr("The server did not save the answer keys: %1 The editor stays open with your changes."),
         tr("The server did not confirm that it saved the answer keys. The editor stays open with your "
            "changes; save them again once the connection is back.")},
        this, running_dialogs);
}
