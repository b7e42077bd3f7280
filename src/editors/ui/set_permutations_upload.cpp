// The answer-key editor: "Save" sends every version to the server.

#include "app/client_connection.h"
#include "editors/answer_key_upload.h"
#include "editors/ui/save_answer_wait.h"
#include "editors/ui/set_permutations.h"
#include "model/ui/prompts.h"

void set_permutations::send_answers_to_bbdd() {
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
    const QString line = answer_keys_upload_line(QS_user, exam_code, rows, use_code, use_group);
    // The keys live only in this window until the server has them: it stays open when they could not go.
    if (!connection || !connection->send(line)) {
        prompts::warning(this,
                         tr("The answer keys could not be sent to the server. Please, check the connection "
                            "and save them again."));
        return;
    }
    wait_for_save_answer();
}

void set_permutations::wait_for_save_answer() {
    ::wait_for_save_answer(
        this, pushButton_do, connection,
        {tr("The server did not save the answer keys: %1 The editor stays open with your changes."),
         tr("The server did not confirm that it saved the answer keys. The editor stays open with your "
            "changes; save them again once the connection is back.")},
        this);
}
