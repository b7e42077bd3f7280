/*
 * Guards a save against overwriting rows that changed on the server. The stored rows are requested
 * asynchronously, the reply is compared with the known payloads, and the user is asked only when
 * it matches none of them. Each outcome goes to one callback, which does the actual saving or
 * reloading.
 */
#include "editors/ui/stored_rows_check.h"

#include "app/client_connection.h"
#include "app/stored_copy.h"
#include "app/upload_confirmation.h"
#include "editors/ui/running_dialogs.h"
#include "model/ui/prompts.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

namespace {

QString tr_text(const char* text) {
    return QCoreApplication::translate("stored_rows_check", text);
}

StoredRowsChoice ask(QWidget* editor, const QString& text) {
    const int chosen = prompts::current().choose_button(editor, QStringLiteral("ScorVO"), text,
                                                        {tr_text("Reload"), tr_text("Replace")});
    // The numbers follow the order of the button list above; any other result, such as a closed
    // box, counts as Keep.
    if (chosen == 0)
        return StoredRowsChoice::Reload;
    if (chosen == 1)
        return StoredRowsChoice::Replace;
    return StoredRowsChoice::Keep;
}

} // namespace

void check_stored_rows(QWidget* editor, QPushButton* save, ClientConnection* connection,
                       const QString& read_line, const QString& reply_command, const QStringList& known,
                       const StoredRowsTexts& texts,
                       const std::function<void(StoredRowsChoice, const QString& stored)>& then,
                       RunningDialogs& dialogs) {
    // Here the callback runs before the function returns; otherwise it runs later, from the reply.
    if (!connection || connection->socketState() != QAbstractSocket::ConnectedState) {
        then(StoredRowsChoice::LinkDown, QString());
        return;
    }
    save->setEnabled(false);
    auto* read = new StoredCopyRead(connection, read_line, reply_command, upload_answer_wait_ms(), editor);
    // With editor as context the connection ends when the editor is destroyed, so its button is
    // not touched afterwards. dialogs is held by reference and must live as long as the editor.
    QObject::connect(
        read, &StoredCopyRead::done, editor,
        [editor, save, read, known, texts, then, &dialogs](bool answered, const QString& stored) {
            read->deleteLater();
            // Enabled again before any box or callback, so every outcome leaves the button usable
            // unless the callback disables it.
            save->setEnabled(true);
            const RunningDialogs::Scope running(dialogs);
            if (!answered || is_unread_rows(stored)) {
                prompts::warning(editor, texts.unread);
                then(StoredRowsChoice::Unread, QString());
                return;
            }
            if (known.contains(stored)) {
                then(StoredRowsChoice::Unchanged, stored);
                return;
            }
            then(ask(editor, texts.changed), stored);
        });
}
