/*
 * Disables Save and returns at once; a callback does the rest when the answer arrives, closing the
 * editor after a confirmed save and otherwise showing a warning over it. Since the callback
 * outlives this call, it holds copies of the texts and a guarded pointer to the box parent, while
 * dialogs is held by reference and must live as long as the editor.
 */
#include "editors/ui/save_answer_wait.h"

#include "app/upload_confirmation.h"
#include "editors/ui/running_dialogs.h"
#include "model/ui/prompts.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

void wait_for_save_answer(QWidget* editor, QPushButton* save, ClientConnection* connection,
                          const SaveAnswerTexts& texts, QWidget* box_parent, RunningDialogs& dialogs) {
    save->setEnabled(false);
    auto* answer = new UploadConfirmation(connection, upload_answer_wait_ms(), editor);
    QObject::connect(answer, &UploadConfirmation::answered, editor,
                     [editor, save, answer, texts, box_parent = QPointer<QWidget>(box_parent),
                      &dialogs](UploadConfirmation::Outcome outcome, const QString& notice) {
                         // Deferred, because answer is the sender of the signal being handled.
                         answer->deleteLater();
                         save->setEnabled(true);
                         if (outcome == UploadConfirmation::Outcome::Saved) {
                             editor->close();
                             return;
                         }
                         const RunningDialogs::Scope running(dialogs);
                         prompts::warning(box_parent, outcome == UploadConfirmation::Outcome::Refused
                                                          ? texts.refused.arg(notice)
                                                          : texts.unconfirmed);
                     });
}
