// One user on two computers: both open the same test's people list or answer keys from the server,
// and both save. The second save finds that the server keeps another list than the one its editor
// opened with, and asks instead of replacing it unseen.

#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "editor_fixtures.h"
#include "editors/ui/set_names.h"
#include "editors/ui/set_permutations.h"
#include "live_server.h"
#include "model/test_record_parser.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QTableWidgetItem>
#include <QTest>

using namespace editor_test;
using namespace people_test;
using scorvo_test::LiveServer;
using scorvo_test::ScriptedPrompter;
using scorvo_test::SignedInClient;

namespace {

const int kCode = 4321;
const QString kUser = QStringLiteral("ana");

// The server with the exam kCode, and the same user signed in on two computers.
struct TwoComputers {
    LiveServer server;
    SignedInClient first;
    SignedInClient second;
    QStringList record = exam_record(kCode, 3, 4, true, true, true);

    bool start() {
        if (!server.start() || !server.add_user(kUser.toLatin1(), "secret") ||
            !first.sign_in(server.port(), kUser, "secret") || !second.sign_in(server.port(), kUser, "secret"))
            return false;
        first.connection.send(exam_definition_request(kUser, parse_test_record(record).exam, false));
        first.next(kCmdValidation);
        return first.next(kCmdUserExams).contains(QString::number(kCode));
    }

    // What a request reads now, as the main window would get it to open an editor.
    QString read(SignedInClient& client, const QString& line, const QString& reply) {
        client.messages.clear();
        client.connection.send(line);
        return client.next(reply);
    }
    QString people(SignedInClient& client) {
        return read(client, names_request(kUser, code()), kCmdUserExNam);
    }
    QString keys(SignedInClient& client) {
        return read(client, answers_request(kUser, code()), kCmdUserExAns);
    }
    static QString code() { return QString::number(kCode); }

    // A people editor opened on what the server keeps now, as the main window opens it.
    QPointer<set_names> open_people_editor(SignedInClient& client) {
        const QString payload = people(client);
        PeopleEditorRequest request;
        request.test_record = record;
        parse_names(payload, 1, 1, request.people);
        request.stored_rows = payload;
        request.test_code = code();
        request.use_code = request.use_group = 1;
        request.user = kUser;
        request.connection = &client.connection;
        return open_set_names(request);
    }

    QPointer<set_permutations> open_keys_editor(SignedInClient& client) {
        const QString payload = keys(client);
        AnswerKeyEditorRequest request;
        request.test_record = record;
        parse_permutations(payload, 1, 1, request.keys);
        request.stored_rows = payload;
        request.exam_code = code();
        request.use_code = request.use_group = 1;
        request.num_questions = 3;
        request.n = 4;
        request.user = kUser;
        request.connection = &client.connection;
        return open_set_permutations(request);
    }
};

// Types into a cell as a user would, in that cell's window made the active one (the typing goes to
// the focus, and two editor windows are open).
void type_cell(QTableWidget* table, int row, int column, const QString& text) {
    QApplication::setActiveWindow(table->window());
    type_into_cell(table, row, column, text);
}

// Adds a row with the Add button and types a person into it.
void add_person(set_names* editor, const QString& name, const QString& id) {
    editor->pushButton_add_row->click();
    const auto row_of_new = [editor] {
        for (int row = 0; row < editor->table_data->rowCount(); ++row)
            if (editor->table_data->item(row, 2)->text() == QStringLiteral("00000000"))
                return row;
        return -1;
    };
    type_cell(editor->table_data, row_of_new(), 0, name);
    type_cell(editor->table_data, row_of_new(), 1, QStringLiteral("Gil"));
    type_cell(editor->table_data, row_of_new(), 2, id);
}

QStringList names_in(const QTableWidget* table) {
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    names.sort();
    return names;
}

QStringList names_of(const QString& payload) {
    QList<evaluated_person> people;
    parse_names(payload, 1, 1, people);
    QStringList names;
    for (const evaluated_person& person : people)
        names << person.name;
    names.sort();
    return names;
}

} // namespace

class TestTwoComputers : public QObject {
    Q_OBJECT

private slots:
    // The second computer is told, and its choice decides: Reload shows the first computer's person,
    // Replace saves its own list, Cancel does neither.
    void the_second_save_of_a_people_list_asks_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("shown");  // by the second editor after the choice; none: closed
        QTest::addColumn<QStringList>("stored"); // on the server
        QTest::newRow("Reload") << "Reload" << QStringList{"Ana", "Bea"} << QStringList{"Ana", "Bea"};
        QTest::newRow("Replace") << "Replace" << QStringList() << QStringList{"Ana", "Carla"};
        QTest::newRow("Cancel") << "" << QStringList{"Ana", "Carla"} << QStringList{"Ana", "Bea"};
    }
    void the_second_save_of_a_people_list_asks() {
        QFETCH(QString, choice);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, stored);
        TwoComputers link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        // Both computers open the list the server keeps: one person.
        QPointer<set_names> seed = link.open_people_editor(link.first);
        add_person(seed, "Ana", "00000001");
        seed->pushButton_do->click();
        QTRY_VERIFY(seed.isNull());
        QPointer<set_names> on_first = link.open_people_editor(link.first);
        QPointer<set_names> on_second = link.open_people_editor(link.second);
        QCOMPARE(names_in(on_second->table_data), QStringList{"Ana"});

        add_person(on_first, "Bea", "00000002");
        on_first->pushButton_do->click();
        QTRY_VERIFY(on_first.isNull());
        QVERIFY(prompter.messages.isEmpty());

        add_person(on_second, "Carla", "00000003");
        if (!choice.isEmpty())
            prompter.button_choices << choice;
        on_second->pushButton_do->click();
        QTRY_COMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last_text().startsWith(
            QStringLiteral("The list of people of this test was changed on the server")));
        QCOMPARE(prompter.buttons_shown.last(), (QStringList{"Reload", "Replace"}));
        if (shown.isEmpty()) {
            QTRY_VERIFY(on_second.isNull());
        } else {
            QTest::qWait(100);
            QVERIFY(!on_second.isNull());
            QCOMPARE(names_in(on_second->table_data), shown);
        }
        QCOMPARE(names_of(link.people(link.first)), stored);

        // After a reload, a save replaces what it was shown without asking again.
        if (choice == QStringLiteral("Reload")) {
            add_person(on_second, "Dora", "00000004");
            on_second->pushButton_do->click();
            QTRY_VERIFY(on_second.isNull());
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(names_of(link.people(link.first)), (QStringList{"Ana", "Bea", "Dora"}));
        }
        delete on_second;
    }

    // The same for the answer keys.
    void the_second_save_of_answer_keys_asks() {
        TwoComputers link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QPointer<set_permutations> on_first = link.open_keys_editor(link.first);
        QPointer<set_permutations> on_second = link.open_keys_editor(link.second);

        on_first->pushButton_add_row->click();
        on_first->pushButton_do->click();
        QTRY_VERIFY(on_first.isNull());
        QVERIFY(prompter.messages.isEmpty());
        const QString kept = link.keys(link.first);
        QVERIFY(!kept.isEmpty());

        on_second->pushButton_add_row->click();
        type_cell(on_second->table_answers, 0, 0, QStringLiteral("1"));
        QCOMPARE(on_second->table_answers->item(0, 0)->text(), QStringLiteral("1"));
        prompter.button_choices << "Reload";
        on_second->pushButton_do->click();
        QTRY_COMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last_text().startsWith(
            QStringLiteral("The answer keys of this test were changed on the server")));
        QTRY_COMPARE(on_second->table_answers->item(0, 0)->text(), QStringLiteral("0"));
        QCOMPARE(on_second->table_answers->rowCount(), 1);
        QCOMPARE(link.keys(link.first), kept);
        delete on_second;
    }
};

SCORVO_TEST_CLASS(TestTwoComputers)
#include "test_two_computers.moc"
