// "Save" of the answer-key editor against the in-process test server: what is stored, what is
// refused, and a link that is down.

#include "answer_key_fixtures.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "editor_fixtures.h"
#include "live_server.h"
#include "model/test_record_parser.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

using namespace editor_test;
using scorvo_test::LiveServer;
using scorvo_test::ScriptedPrompter;
using scorvo_test::SignedInClient;

namespace {

const QString kDuplicate =
    QStringLiteral("There are two entries for the same permutation. Please, correct it!!");
const QString kEmptyCell = QStringLiteral("Please, fill all the fields!!");
// The name in the text is the account that ServerTest::start signs in, so the two must change
// together.
const QString kSignInFirst = QStringLiteral(
    "You are not signed in to the server, so the answer keys were not saved. Please, sign in again as "
    "\"ana\" in the main window, then press Save again: the editor keeps your changes.");
const QString kDropKeys = QStringLiteral("The answer keys in this editor have changes that were not saved to "
                                         "the server. Do you want to close the editor and lose them?");

// A signed-in user with one stored test, whose record is kept as the main window keeps it.
struct ServerTest {
    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    LiveServer server;
    SignedInClient client;
    QStringList record;

    // Leaves a running server, a signed-in client and the record as the server lists it. False
    // means that one of these steps failed; tests must check it before they use record.
    bool start(const QStringList& definition) {
        // The order matters: the client needs the port of a started server and an account that
        // already exists.
        if (!server.start() || !server.add_user("ana", "secret") ||
            !client.sign_in(server.port(), QStringLiteral("ana"), QStringLiteral("secret")))
            return false;
        const ParsedTestRecord parsed = parse_test_record(definition);
        client.connection.send(exam_definition_request(QStringLiteral("ana"), parsed.exam, false));
        // The list sent at the login may come first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A list with no test in it, such as the one from the login, is passed over and the
            // next one is read. Exactly one record is accepted, since a single test was uploaded.
            const QString payload = client.next(kCmdUserExams);
            const QList<QStringList> records =
                test_records_from_list(QStringLiteral("user/my_tests/ana"), payload);
            if (records.size() == 1) {
                record = records.first();
                return true;
            }
        }
        return false;
    }
    // The keys the server keeps, as the main window asks for them.
    QString stored_keys() {
        // Field 1 of the record tells the server which test is meant, here and in store().
        client.connection.send(answers_request(QStringLiteral("ana"), record.value(1)));
        return client.next(kCmdUserExAns);
    }
    // Puts keys on the server without going through the editor and does not wait for an answer.
    // Tests read them back with stored_keys() to see that they are there.
    void store(const QString& rows) {
        client.connection.send(answers_upload_request(QStringLiteral("ana"), record.value(1), {rows}));
    }
    // The editor keeps using this client's connection, so the ServerTest must outlive it. The
    // QPointer turns null when the window deletes itself, which is how the tests see that a save
    // closed it.
    QPointer<set_permutations> open_editor(const QList<permutations_answers>& keys) {
        return open_set_permutations(key_request(record, keys, &client.connection));
    }
};

} // namespace

// The tests drive the editor's real buttons and cells, then ask the server what it holds, so the
// editor's own view of a save is never the only evidence. A save that succeeds closes and deletes
// the editor; a refused or failed one leaves it open with its table. In each test the ServerTest
// has to be started before an editor is opened, because the editor is built from the record and
// connection it provides.
class TestAnswerKeySave : public QObject {
    Q_OBJECT
private slots:
    // Stored text has rows split by "|", fields by "+++" and answers by ";". A block the test does
    // not use is sent as a plain 0, while a group in use is padded to two digits: group 3 becomes
    // "03", but "0" with the group block off.
    void stores_every_row_data() {
        QTest::addColumn<bool>("use_code");
        QTest::addColumn<bool>("use_group");
        QTest::addColumn<QString>("stored");
        QTest::newRow("code and group") << true << true << "1+++03+++A;B;C|2+++03+++C;A;B";
        QTest::newRow("no group") << true << false << "1+++0+++A;B;C|2+++0+++C;A;B";
        QTest::newRow("no code") << false << true << "0+++03+++A;B;C|0+++04+++C;A;B";
    }
    void stores_every_row() {
        QFETCH(bool, use_code);
        QFETCH(bool, use_group);
        QFETCH(QString, stored);
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 3, 4, false, use_code, use_group)));
        // The groups differ when the code is off, since both rows are then sent as code 0 and an
        // equal group would make them duplicates. With the group off, codes 1 and 2 keep them
        // apart.
        QPointer<set_permutations> editor =
            test.open_editor({key(1, 3, "ABC"), key(2, use_code ? 3 : 4, "CAB")});
        QVERIFY(editor);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // The editor closes after the server has answered, so the test has to keep the event loop
        // running instead of checking at once.
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(test.stored_keys(), stored);
        QVERIFY(prompter.messages.isEmpty());
    }

    // Saving no rows is a valid save, not an empty-field error. Keys are stored first so that the
    // empty result must come from this save.
    void an_empty_table_empties_the_stored_keys() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, true, true)));
        test.store("1+++03+++A;B");
        QCOMPARE(test.stored_keys(), QString("1+++03+++A;B"));
        QPointer<set_permutations> editor = test.open_editor({});
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(test.stored_keys(), QString());
    }

    // The first and third rows are both code 1, group 3, with different answers, and are refused
    // although they are not neighbours. The second row has the same answers as the first but
    // another code, which is allowed.
    void refuses_the_same_version_twice() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, true, true)));
        // A key that is not in the editor's table: reading it back unchanged shows that the
        // refused save sent nothing.
        test.store("7+++07+++D;D");
        QPointer<set_permutations> editor =
            test.open_editor({key(1, 3, "AB"), key(2, 3, "AB"), key(1, 3, "CD")});
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kDuplicate);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(test.stored_keys(), QString("7+++07+++D;D"));
        editor->close();
    }

    // Without the code block the server's rows hold a blank Code and new rows an empty one: both are
    // sent as code 0, so the same group twice is the same version.
    void refuses_a_group_twice_without_the_code_block() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, false, true)));
        // A code of -1000 is shown as a single space, as the first row below proves, while the
        // added row has an empty code cell.
        QPointer<set_permutations> editor = test.open_editor({key(-1000, 5, "AB")});
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        // Column 1 is the group. The typed "5" is shown as "05", so the new row now matches the
        // first; its answers start as "A".
        type_into_cell(editor->table_answers, 1, 1, "5");
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{" ", "05", "A", "B"}, {"", "05", "A", "A"}}));
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kDuplicate);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(test.stored_keys(), QString());

        // The same editor must still work after the refusal. With group 6 the rows become 0/05 and
        // 0/06, two different versions.
        type_into_cell(editor->table_answers, 1, 1, "6");
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(test.stored_keys(), QString("0+++05+++A;B|0+++06+++A;A"));
    }

    void refuses_an_empty_answer_then_sends_once_corrected() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 3, 4, false, true, true)));
        QByteArray answers("AB");
        // The zero byte stands for an answer not given and is shown as an empty cell. It is
        // appended on its own because QByteArray's constructor from a C string stops at the first
        // zero byte.
        answers.append('\0');
        QPointer<set_permutations> editor = test.open_editor({key(1, 3, answers), key(2, 3, "BBB")});
        QCOMPARE(editor->table_answers->item(0, 4)->text(), QString());
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kEmptyCell);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(test.stored_keys(), QString());

        // Columns 0 and 1 are code and group, so column 4 is the third answer. The small letter is
        // stored as a capital.
        type_into_cell(editor->table_answers, 0, 4, "d");
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(test.stored_keys(), QString("1+++03+++A;B;D|2+++03+++B;B;B"));
        // The one message is the earlier refusal: the corrected save shows none.
        QCOMPARE(prompter.messages.size(), 1);
    }

    void a_link_that_is_down_keeps_the_editor_and_its_table() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, true, true)));
        QPointer<set_permutations> editor = test.open_editor({key(1, 3, "AB")});
        // The edit comes before the link goes down, so the row compared below proves that the
        // changed answer "C" survives, not just the opening keys.
        type_into_cell(editor->table_answers, 0, 2, "c");
        test.client.connection.disconnect();
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        // Checking the connection cannot save them: signing in again can, with the editor open.
        QCOMPARE(prompter.last_text(), kSignInFirst);
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"1", "03", "C", "B"}}));
        // With the client cut off, the server's own store is asked directly. No entry and an empty
        // entry both count as nothing saved.
        QCOMPARE(test.server.answer_keys_of("ana", "42").value_or(PayloadRows{}), PayloadRows{});
        editor->close();
    }

    // Back, or the window's own close button, over keys the server does not keep asks first: Cancel keeps
    // the editor with them, Ok drops them. Rows only put in another order are no change.
    void asks_before_closing_over_unsaved_keys_data() {
        QTest::addColumn<QString>("change"); // "none", "cell" or "order"
        QTest::addColumn<bool>("close_button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        const int ok = QMessageBox::Ok;
        const int cancel = QMessageBox::Cancel;
        QTest::newRow("unchanged, Back") << "none" << false << ok << false << true;
        QTest::newRow("unchanged, close button") << "none" << true << ok << false << true;
        QTest::newRow("reordered, Back") << "order" << false << ok << false << true;
        QTest::newRow("changed, Back, Cancel") << "cell" << false << cancel << true << false;
        QTest::newRow("changed, Back, Ok") << "cell" << false << ok << true << true;
        QTest::newRow("changed, close button, Cancel") << "cell" << true << cancel << true << false;
        QTest::newRow("changed, close button, Ok") << "cell" << true << ok << true << true;
    }
    // The table decides whether a question appears: the "cell" rows expect one, the "none" and
    // "order" rows do not. A sort leaves the same set of versions, so it must close without
    // asking.
    void asks_before_closing_over_unsaved_keys() {
        QFETCH(QString, change);
        QFETCH(bool, close_button);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, true, true)));
        // The server and the editor start with the same keys, so the edit below is the one
        // difference between them.
        test.store("1+++03+++A;B|2+++03+++B;A");
        QCOMPARE(test.stored_keys(), QString("1+++03+++A;B|2+++03+++B;A"));
        QPointer<set_permutations> editor = test.open_editor({key(1, 3, "AB"), key(2, 3, "BA")});
        // The close event goes to windowHandle(), which is null until the widget has a native
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        if (change == QLatin1String("cell"))
            type_into_cell(editor->table_answers, 0, 3, "c");
        else if (change == QLatin1String("order"))
            editor->table_answers->sortItems(0, Qt::DescendingOrder);
        // Taken after the change, so the later comparison shows that Cancel keeps the edit too.
        const QList<QStringList> rows = shown_rows(*editor);
        // Queued before the close, because the question is asked and answered while the event is
        // being handled. Where no question is expected the answer simply stays unused.
        prompter.button_answers.enqueue(QMessageBox::StandardButton(answer));
        if (close_button) {
            // As the window system asks when its close button is pressed.
            QCloseEvent request;
            QCoreApplication::sendEvent(editor->windowHandle(), &request);
        } else {
            QTest::mouseClick(editor->Button_cancel, Qt::LeftButton);
        }
        QCOMPARE(prompter.messages.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(prompter.last_text(), kDropKeys);
        if (closed) {
            QTRY_VERIFY(editor.isNull());
        } else {
            // Gives a deferred delete time to run; without the wait, an editor already on its way
            // out could still look open.
            QTest::qWait(50);
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(shown_rows(*editor), rows);
        }
        // Holds for every row of the table: closing never saves, not even after Ok.
        QCOMPARE(test.stored_keys(), QString("1+++03+++A;B|2+++03+++B;A"));
        // Removes an editor that Cancel kept, without a close event and so without a second
        // question. If it has already gone the pointer is null and the delete does nothing.
        delete editor.data();
    }

    // The server took the test away meanwhile: its refusal is shown and the keys stay in the editor.
    void a_refused_save_keeps_the_editor_and_its_table() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 2, 4, false, true, true)));
        QPointer<set_permutations> editor = test.open_editor({key(1, 3, "AB")});
        // The test is deleted straight in the server's store, first finding the account and then
        // its test, so the client still believes that code 42 exists when it saves.
        const std::optional<StoredUser> account = test.server.store().find_user("ana");
        QVERIFY(account);
        const std::optional<StoredTest> stored = test.server.store().find_test(account->id, "42");
        QVERIFY(stored && test.server.store().delete_test(stored->id));
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // The refusal travels back from the server, so it has to be waited for, unlike the warning
        // for a link that is down, which is there as soon as the click returns.
        QTRY_COMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(),
                 QString("The server did not save the answer keys: Answer keys not saved: "
                         "there is no test with the code 42. The editor stays open with "
                         "your changes."));
        QVERIFY(editor && editor->isVisible());
        // Save must be usable again after the refusal, or the kept changes could not be sent
        // later.
        QVERIFY(editor->pushButton_do->isEnabled());
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"1", "03", "A", "B"}}));
        editor->close();
    }

    // The main window's road: the server's keys open the editor, Save stores the edits, and an editor
    // opened on the keys read again shows them.
    void saved_keys_open_again() {
        ScriptedPrompter prompter;
        ServerTest test;
        QVERIFY(test.start(exam_record(42, 3, 5, false, true, true)));
        test.store("1+++03+++A;B;C");
        QList<permutations_answers> keys;
        // The keys are parsed from the server's text instead of being built with key(), so both
        // directions of the format are covered.
        parse_permutations(test.stored_keys(), 1, 1, keys);
        QPointer<set_permutations> editor = test.open_editor(keys);
        QCOMPARE(shown_rows(*editor), (QList<QStringList>{{"1", "03", "A", "B", "C"}}));
        QTest::mouseClick(editor->pushButton_add_row, Qt::LeftButton);
        type_into_cell(editor->table_answers, 1, 0, "2");
        type_into_cell(editor->table_answers, 1, 1, "11");
        // Column 3 is the second answer. The other two keep the "A" that a new row starts with,
        // which gives A, E, A below.
        type_into_cell(editor->table_answers, 1, 3, "e");
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());

        // Starts from an empty list, so the second editor can show nothing but what the server
        // sent back.
        keys.clear();
        parse_permutations(test.stored_keys(), 1, 1, keys);
        QPointer<set_permutations> again = test.open_editor(keys);
        QCOMPARE(shown_rows(*again),
                 (QList<QStringList>{{"1", "03", "A", "B", "C"}, {"2", "11", "A", "E", "A"}}));
        again->close();
    }

    // One field of an otherwise good record is spoilt. The caller gets a null pointer and the user
    // a single warning; no server is needed because the editor never opens.
    void an_unreadable_record_opens_nothing() {
        ScriptedPrompter prompter;
        QStringList record = exam_record(42, 3, 4, false, true, true);
        record[3] = "40";
        QVERIFY(!open_set_permutations(key_request(record, {})));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
    }
};

SCORVO_TEST_CLASS(TestAnswerKeySave)
#include "test_answer_key_save.moc"
