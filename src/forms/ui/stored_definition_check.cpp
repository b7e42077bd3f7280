#include "forms/ui/stored_definition_check.h"

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "app/stored_copy.h"
#include "app/upload_confirmation.h"
#include "model/ui/prompts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

QString tr_text(const char* text) {
    return QCoreApplication::translate("definition_forms", text);
}

// The list a check read reached its form only, so the main window's tests may still show an old
// name. Unless a save follows (its answer brings the list), the main window is sent the list once the
// form has gone: asked for while the form is open, that list would take the place of the save's in
// keeping the edited test current.
class ListRefreshOnClose : public QObject {
    Q_OBJECT
public:
    ListRefreshOnClose(QWidget* form, ClientConnection* connection, const QString& user)
        : QObject(form), connection_(connection), user_(user) {}
    ~ListRefreshOnClose() override {
        if (stale && connection_)
            connection_->send(stored_tests_request(user_));
    }
    // The form's own refresh, made on its first check.
    static ListRefreshOnClose* of(QWidget* form, ClientConnection* connection, const QString& user) {
        auto* refresh = form->findChild<ListRefreshOnClose*>(QString(), Qt::FindDirectChildrenOnly);
        return refresh ? refresh : new ListRefreshOnClose(form, connection, user);
    }

    bool stale = false;

private:
    QPointer<ClientConnection> connection_;
    QString user_;
};

StoredDefinitionChoice ask(QWidget* form, const TestSelection& stored) {
    const QString text =
        tr_text("This test was changed on the server after this form opened it, perhaps from another "
                "computer; the server keeps it now as \"%1\".\n\nReload shows the test the server keeps "
                "now, in place of your changes here. Replace saves your test over it.")
            .arg(stored.name);
    const int chosen = prompts::current().choose_button(form, QStringLiteral("ScorVO"), text,
                                                        {tr_text("Reload"), tr_text("Replace")});
    if (chosen == 0)
        return StoredDefinitionChoice::Reload;
    if (chosen == 1)
        return StoredDefinitionChoice::Replace;
    return StoredDefinitionChoice::Keep;
}

} // namespace

void check_stored_definition(
    QWidget* form, QPushButton* save, ClientConnection* connection, const QString& user, const QString& code,
    const std::function<bool(const TestSelection& stored)>& unchanged,
    const std::function<void(StoredDefinitionChoice, const TestSelection& stored)>& then) {
    if (!connection || connection->socketState() != QAbstractSocket::ConnectedState) {
        then(StoredDefinitionChoice::LinkDown, TestSelection());
        return;
    }
    save->setEnabled(false);
    auto* read = new StoredCopyRead(connection, stored_tests_request(user), kCmdUserExams,
                                    upload_answer_wait_ms(), form);
    QObject::connect(
        read, &StoredCopyRead::done, form,
        [form, save, read, code, unchanged, then, link = QPointer<ClientConnection>(connection),
         refresh = ListRefreshOnClose::of(form, connection, user)](bool answered, const QString& list) {
            read->deleteLater();
            save->setEnabled(true);
            // Closed meanwhile: nothing is left to save.
            if (!form->isVisible())
                return;
            // The link went: the main window's one box says so, and the form waits for a new sign-in.
            if (!answered && (!link || link->socketState() != QAbstractSocket::ConnectedState)) {
                then(StoredDefinitionChoice::Unread, TestSelection());
                return;
            }
            if (!answered) {
                prompts::warning(form, tr_text("The server did not give the test it keeps, so "
                                               "your test was not saved over it. Please, save "
                                               "it again in a moment."));
                then(StoredDefinitionChoice::Unread, TestSelection());
                return;
            }
            const std::optional<TestSelection> stored = listed_test(list, code);
            if (!stored) {
                then(StoredDefinitionChoice::Gone, TestSelection());
                return;
            }
            if (unchanged(*stored)) {
                refresh->stale = false;
                then(StoredDefinitionChoice::Unchanged, *stored);
                return;
            }
            const StoredDefinitionChoice choice = ask(form, *stored);
            refresh->stale = choice != StoredDefinitionChoice::Replace;
            then(choice, *stored);
        });
}

#include "stored_definition_check.moc"
