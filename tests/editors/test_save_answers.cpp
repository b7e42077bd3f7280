// An editor's Save closes the editor only on the server's answer to that save: not on an answer that
// came too late for an earlier save, not on any other message, not without an answer at all. The
// server is played here by a socket of the test, so that it can answer late, wrongly or never.

#include "answer_key_fixtures.h"
#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "app/upload_confirmation.h"
#include "editor_fixtures.h"
#include "editors/ui/set_names.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QAccessible>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <utility>

using namespace editor_test;
using namespace people_test;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kUnconfirmed = QStringLiteral("The server did not confirm that it saved the list.");

// A server played by the test: it takes the link, reads the lines and writes what the test says.
struct PlayedServer {
    QTcpServer server;
    ClientConnection client;
    QTcpSocket* peer = nullptr;
    QByteArray received;

    bool open() {
        if (!server.listen(QHostAddress::LocalHost) ||
            !client.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("ana"),
                                    QStringLiteral("pw"), kClientVersion) ||
            !server.waitForNewConnection(2000))
            return false;
        peer = server.nextPendingConnection();
        // The three login lines, answered as the server accepts a login.
        if (!peer || !lines_with("CON:", 1))
            return false;
        write("VALIDATION:");
        write("USER_PATH:user/my_tests/ana");
        write("USER_EXAMS:");
        write("USER_EX_DATE:");
        // Signed in once the client has taken the answer, as the main window waits for it.
        return QTest::qWaitFor([this] { return client.signedInUser() == QLatin1String("ana"); }, 3000);
    }

    // Waits until `count` lines starting with key have come.
    bool lines_with(const QByteArray& key, int count) {
        return QTest::qWaitFor(
            [&] {
                received += peer->readAll();
                int found = 0;
                for (const QByteArray& line : received.split('\n'))
                    found += line.startsWith('\r' + key) || line.startsWith(key) ? 1 : 0;
                return found >= count;
            },
            3000);
    }

    void write(const QByteArray& message) {
        peer->write(message + "\n\r");
        peer->flush();
    }
};

QPointer<set_names> open_people_editor(ClientConnection* connection) {
    return open_editor(exam_record(4321, 20, 4, true, true, true), {person("Ana", "Ruiz", "00000001")},
                       connection);
}

// What pressing an editor's Save behind one of its own dialogs saw.
struct SaveBehindDialog {
    bool dialog_ran = false;
    bool saved = false;
    bool alive_after_save = false; // the editor was still there, shown, once the save was confirmed
};

// Presses the editor's Save as a screen reader would, on the first dialog only, and has the server
// confirm the save sent with command.
template <typename Editor>
void press_save_behind_dialog(const QPointer<Editor>& editor, PlayedServer& played, const QByteArray& command,
                              SaveBehindDialog& seen) {
    if (std::exchange(seen.dialog_ran, true))
        return;
    QAccessibleInterface* save = QAccessible::queryAccessibleInterface(editor->pushButton_do);
    if (!save || !save->actionInterface())
        return;
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (!played.lines_with(command, 1))
        return;
    played.write("VALIDATION:");
    seen.saved = QTest::qWaitFor([&] { return editor.isNull() || editor->pushButton_do->isEnabled(); });
    QTest::qWait(50);
    seen.alive_after_save = !editor.isNull() && editor->isVisible();
}

} // namespace

class TestSaveAnswers : public QObject {
    Q_OBJECT

private slots:
    void init() { set_upload_answer_wait_ms(300); }
    void cleanup() { set_upload_answer_wait_ms(kUploadAnswerMs); }

    // The first save's answer comes after its wait ended, while the second save waits: it confirms
    // neither, and the second save is refused by its own answer.
    void a_late_answer_confirms_no_later_save() {
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_people_editor(&played.client);

        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(played.lines_with("NAM_MOD:", 1));
        QTRY_COMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last_text().startsWith(kUnconfirmed));
        QVERIFY(!editor.isNull());

        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(played.lines_with("NAM_MOD:", 2));
        played.write("VALIDATION:");
        played.write("VALIDATION:People not saved: the storage of this account is full.");
        QTRY_COMPARE(prompter.messages.size(), 2);
        QVERIFY(prompter.last_text().contains(QStringLiteral("the storage of this account is full")));
        QVERIFY(!editor.isNull() && editor->isVisible());
        delete editor;
    }

    // Only the save's own notice confirms it; any other message, or none, leaves the editor open and
    // says that the save was not confirmed.
    void only_the_save_notice_confirms_it_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no answer") << QByteArray();
        QTest::newRow("people") << QByteArray("USER_EX_NAM:Ana+++Ruiz+++00000001+++1+++01+++ +++ ");
        QTest::newRow("answer keys") << QByteArray("USER_EX_ANS:1+++01+++A;B");
        QTest::newRow("test list") << QByteArray("USER_EXAMS:");
        QTest::newRow("dates") << QByteArray("USER_EX_DATE:");
        QTest::newRow("user path") << QByteArray("USER_PATH:user/my_tests/ana");
        QTest::newRow("nick list") << QByteArray("NICKLIST:");
        QTest::newRow("message") << QByteArray("MSGFROM:");
    }
    void only_the_save_notice_confirms_it() {
        QFETCH(QByteArray, answer);
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_people_editor(&played.client);

        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(played.lines_with("NAM_MOD:", 1));
        if (!answer.isEmpty())
            played.write(answer);
        QTRY_COMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last_text().startsWith(kUnconfirmed));
        QVERIFY(!editor.isNull() && editor->isVisible());
        QVERIFY(editor->pushButton_do->isEnabled());

        // The server answers in order: the first save's notice, late, then the second's, which closes
        // the editor.
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(played.lines_with("NAM_MOD:", 2));
        played.write("VALIDATION:");
        QTest::qWait(50);
        QVERIFY(!editor.isNull());
        played.write("VALIDATION:");
        QTRY_VERIFY(editor.isNull());
    }

    // A screen reader can press Save behind one of the editor's own dialogs. The save's answer closes
    // the editor only once that dialog has returned: deleted under the dialog, the editor freed it
    // twice and the program aborted.
    void a_save_behind_a_dialog_closes_once_it_returned_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Open .csv file with names") << "button_load_file";
        QTest::newRow("export to .csv") << "button_export_to_csv";
        QTest::newRow("personalized tests") << "button_personalized_tests";
    }
    void a_save_behind_a_dialog_closes_once_it_returned() {
        QFETCH(QString, button);
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        QPointer<set_names> editor = open_people_editor(&played.client);
        auto* opener = editor->findChild<QPushButton*>(button);
        QVERIFY(opener && opener->isEnabled());

        SaveBehindDialog seen;
        prompter.on_file_dialog = [&](const QString&) {
            press_save_behind_dialog(editor, played, "NAM_MOD:", seen);
        };
        QTest::mouseClick(opener, Qt::LeftButton);
        prompter.on_file_dialog = nullptr;
        QVERIFY(seen.dialog_ran);
        QVERIFY(seen.saved);
        QVERIFY(seen.alive_after_save);
        QVERIFY(prompter.messages.isEmpty());
        QTRY_VERIFY(editor.isNull());
    }

    // The same for the answer-key editor: a Save pressed behind one of its dialogs closes it only once
    // the dialog has returned.
    void a_key_save_behind_a_dialog_closes_once_it_returned_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Open .csv file") << "button_load_file";
        QTest::newRow("export to .csv") << "button_export_to_csv";
        QTest::newRow("permutation tests") << "button_permutation_tests";
        QTest::newRow("remove all rows") << "pushButton_rem_all_rows";
    }
    void a_key_save_behind_a_dialog_closes_once_it_returned() {
        QFETCH(QString, button);
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        QPointer<set_permutations> editor = open_set_permutations(
            key_request(exam_record(4321, 2, 4, false, true, true), {key(1, 3, "AB")}, &played.client));
        QVERIFY(editor);
        auto* opener = editor->findChild<QPushButton*>(button);
        QVERIFY(opener && opener->isEnabled());

        SaveBehindDialog seen;
        const auto press_save = [&] { press_save_behind_dialog(editor, played, "ANS_MOD:", seen); };
        prompter.on_file_dialog = [&](const QString&) { press_save(); };
        prompter.on_message = [&](const scorvo_test::ShownMessage&) { press_save(); };
        QTest::mouseClick(opener, Qt::LeftButton);
        prompter.on_file_dialog = nullptr;
        prompter.on_message = nullptr;
        QVERIFY(seen.dialog_ran);
        QVERIFY(seen.saved);
        QVERIFY(seen.alive_after_save);
        QTRY_VERIFY(editor.isNull());
        QVERIFY(played.lines_with("ANS_MOD:", 1));
    }

    // The box that says a save was not confirmed is one of the editor's dialogs too: a close that comes
    // while it runs (the confirmation of a Save pressed meanwhile through a screen reader) waits for it.
    void a_close_while_the_unsaved_box_runs_waits_for_it_data() {
        QTest::addColumn<bool>("people");
        QTest::newRow("people editor") << true;
        QTest::newRow("answer-key editor") << false;
    }
    void a_close_while_the_unsaved_box_runs_waits_for_it() {
        QFETCH(bool, people);
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        QPointer<QWidget> editor;
        QPushButton* save = nullptr;
        if (people) {
            QPointer<set_names> names = open_people_editor(&played.client);
            editor = names.data();
            save = names->pushButton_do;
        } else {
            QPointer<set_permutations> keys = open_set_permutations(
                key_request(exam_record(4321, 2, 4, false, true, true), {key(1, 3, "AB")}, &played.client));
            editor = keys.data();
            save = keys->pushButton_do;
        }
        QVERIFY(editor && save);
        const QByteArray command = people ? "NAM_MOD:" : "ANS_MOD:";

        bool box_ran = false;
        bool saved = false;
        bool alive_while_box_runs = false;
        prompter.on_message = [&](const scorvo_test::ShownMessage&) {
            if (std::exchange(box_ran, true))
                return;
            // The press comes inside the box's own event loop, as a screen reader's does.
            QTimer::singleShot(0, save, [save] {
                QAccessibleInterface* pressed = QAccessible::queryAccessibleInterface(save);
                if (pressed && pressed->actionInterface())
                    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            });
            if (!played.lines_with(command, 2))
                return;
            // The first save's notice, late, then the second's, which confirms it.
            played.write("VALIDATION:");
            played.write("VALIDATION:");
            saved = QTest::qWaitFor([&] { return editor.isNull() || save->isEnabled(); });
            QTest::qWait(50);
            alive_while_box_runs = !editor.isNull() && editor->isVisible();
        };
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(played.lines_with(command, 1));
        QTRY_VERIFY(box_ran);
        prompter.on_message = nullptr;
        QVERIFY(prompter.messages.first().text.startsWith(QStringLiteral("The server did not confirm")));
        QVERIFY(saved);
        QVERIFY(alive_while_box_runs);
        // Held until the box returned, the close is done then.
        QTRY_VERIFY(editor.isNull());
    }

    // "NULL" is the server's word for rows it could not read: the check before a save never takes it for
    // the rows the server keeps (which would offer to reload an empty list over the editor's), and saves
    // nothing.
    void a_null_reply_is_never_the_stored_list_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("NULL") << QByteArray("NULL");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("NULL with blanks") << QByteArray(" NULL ");
    }
    void a_null_reply_is_never_the_stored_list() {
        QFETCH(QByteArray, reply);
        PlayedServer played;
        QVERIFY(played.open());
        ScriptedPrompter prompter;
        PeopleEditorRequest request;
        request.test_record = exam_record(4321, 20, 4, true, true, true);
        request.people = {person("Ana", "Ruiz", "00000001")};
        request.stored_rows = QStringLiteral("Ana+++Ruiz+++00000001+++1+++01+++ +++ ");
        request.test_code = QStringLiteral("4321");
        request.use_code = 1;
        request.use_group = 1;
        request.user = QStringLiteral("ana");
        request.connection = &played.client;
        QPointer<set_names> editor = open_set_names(request);
        const QList<QStringList> rows = table_contents(editor->table_data);

        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(played.lines_with("NAM:", 1));
        played.write("USER_EX_NAM:" + reply);
        QTRY_COMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.last_text().startsWith(QStringLiteral("The server did not give the list it keeps")),
                 qPrintable(prompter.last_text()));
        QVERIFY(prompter.buttons_shown.isEmpty());
        QVERIFY(!played.lines_with("NAM_MOD:", 1));
        QVERIFY(!editor.isNull() && editor->isVisible());
        QCOMPARE(table_contents(editor->table_data), rows);
        QVERIFY(editor->pushButton_do->isEnabled());
        delete editor;
    }
};

SCORVO_TEST_CLASS(TestSaveAnswers)
#include "test_save_answers.moc"
