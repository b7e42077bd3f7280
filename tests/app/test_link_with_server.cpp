// The client link against the project's own test server, run in this process.

#include "app/client_connection.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "app/upload_confirmation.h"
#include "server_store.h"
#include "test_registry.h"
#include "test_server.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The order of the members matters: messages takes the address of client and must come after it.
// Destruction runs the other way, so the client goes before the server and the server before the
// store. The spy records from construction on, so messages that arrive before a test asks for them
// are kept.
struct ServerAndClient {
    ServerStore store;
    std::unique_ptr<TestServer> server;
    ClientConnection client;
    QSignalSpy messages{&client, &ClientConnection::newMessage};

    bool start() {
        if (!store.open(QStringLiteral(":memory:")))
            return false;
        if (store.add_user("ana", hash_password("secret", 16)) != ServerStore::Result::Ok)
            return false;
        ServerOptions options;
        // A short delay keeps the refused login from slowing the test down.
        options.failed_login_delay_ms = 10;
        server = std::make_unique<TestServer>(store, options);
        // Port 0 lets the system choose a free port, so login() can ask for the number only after
        // start() has succeeded.
        return server->listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    // True says only that the attempt got under way: a wrong password returns true as well, and
    // the verdict comes later as a message.
    bool login(const QString& password) {
        return client.connectToServer(QStringLiteral("127.0.0.1"), server->port(), QStringLiteral("ana"),
                                      password, kClientVersion);
    }

    // Waits for the next message of this command and returns its payload.
    QString next(const QString& command) {
        QString payload;
        // The wait runs the event loop, which the server in this process needs as much as the
        // client does.
        bool found = QTest::qWaitFor(
            [&] {
                // Messages of other commands are thrown away during the search, so a test has to
                // ask for them in the order of their arrival.
                while (!messages.isEmpty()) {
                    const QList<QVariant> args = messages.takeFirst();
                    if (args.at(1).toString() == command) {
                        payload = args.at(2).toString();
                        return true;
                    }
                }
                return false;
            },
            5000);
        // After five seconds without a match the result names the missing command, so the failed
        // comparison shows what did not come.
        return found ? payload : QStringLiteral("<no %1 message>").arg(command);
    }
};

exam_parameters exam(const QString& code) {
    exam_parameters e;
    e.QS_code_in = code;
    e.QS_num_quest = "3";
    e.QS_num_answers = "4";
    e.QS_use_id = "1";
    e.QS_use_code = "1";
    e.QS_use_group = "1";
    e.QS_correct_file = "0";
    // The runs of semicolons and dashes are there to try the separators of the test list.
    e.QS_name = "Mid ;;; --- term";
    e.QS_test_type = "1";
    e.QS_id_title = "ID";
    e.QS_code_title = "CoDe";
    e.QS_group_title = "GRouP";
    // The UTF-8 bytes are read as Latin-1, so the accented letter becomes two characters and the
    // title has seven instead of six. It has to come back in just this form.
    e.QS_test_title = QString::fromLatin1(QString::fromUtf8("T\u00edtulo").toUtf8());
    e.QS_field_name = "NamE";
    e.QS_field_surname = "SurnamE";
    e.QS_field_date = "DatE";
    e.QS_big_letters = "0";
    return e;
}

} // namespace

class TestLinkWithServer : public QObject {
    Q_OBJECT
private slots:
    void refused_login() {
        ServerAndClient link;
        QVERIFY(link.start());
        QVERIFY(link.login("wrong"));
        QCOMPARE(link.next(kCmdNotConnected), kNotConnectedPayload);
    }

    // A save sent right behind the login lines, before the server has answered the login: the
    // login's empty notice is not the save's answer, and the save is told of its refusal.
    void a_save_sent_during_the_sign_in_gets_its_own_answer() {
        ServerAndClient link;
        QVERIFY(link.start());
        QVERIFY(link.login("secret"));
        // No event loop has run since login(), so the server cannot have answered yet. The store
        // holds no test 4321, so this save is bound to be refused.
        QVERIFY(
            link.client.send(answers_upload_request("ana", "4321", {answer_key_row("1", "2", {"A", "B"})})));
        // Created after the send but before the event loop runs again, so it cannot miss the
        // answer.
        UploadConfirmation confirmation(&link.client, 10000);
        QSignalSpy answered(&confirmation, &UploadConfirmation::answered);
        QVERIFY(answered.wait(10000));
        QCOMPARE(answered.first().at(0).value<UploadConfirmation::Outcome>(),
                 UploadConfirmation::Outcome::Refused);
        QVERIFY2(answered.first().at(1).toString().contains(QLatin1String("4321")),
                 qPrintable(answered.first().at(1).toString()));
        // The login itself went through.
        QCOMPARE(link.next(kCmdUserPath), QString("user/my_tests/ana"));
    }

    void login_upload_and_read_back() {
        ServerAndClient link;
        QVERIFY(link.start());
        QVERIFY(link.login("secret"));
        QCOMPARE(link.next(kCmdUserPath), QString("user/my_tests/ana"));
        QCOMPARE(link.next(kCmdUserExams), QString());

        QVERIFY(link.client.send(exam_definition_request("ana", exam("1112"), false)));
        const QStringList tests = split_test_list(link.next(kCmdUserExams));
        QCOMPARE(tests.size(), 1);
        const QStringList fields = split_test_fields(tests.first());
        QCOMPARE(fields.size(), 19);
        // Three equal marks come back as one mark and a blank: ";;;" as "; " and "---" as "- ".
        // With the blanks already in the name, two follow each mark, and the list still splits
        // into 19 fields.
        QCOMPARE(fields.at(7), QString("Mid ;  -  term"));
        QCOMPARE(fields.at(12), exam("1112").QS_test_title);
        QCOMPARE(split_test_dates(link.next(kCmdUserExDate)).size(), 1);

        QVERIFY(link.client.send(answers_upload_request(
            "ana", "1112",
            {answer_key_row("1", "2", {"A", "C", "B"}), answer_key_row("2", "2", {"B", "B", "D"})})));
        QVERIFY(link.client.send(answers_request("ana", "1112")));
        QList<permutations_answers> keys;
        // Anything the save brought back before the rows is dropped by next(), so the keys
        // compared are those read from the server.
        parse_permutations(link.next(kCmdUserExAns), 1, 1, keys);
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(1).code, 2);
        QCOMPARE(keys.at(1).answers, QByteArray("BBD"));

        QVERIFY(link.client.send(names_upload_request(
            "ana", "1112",
            {person_row({QString::fromUtf8("Jos\u00e9"), "", "12345678", "1", "2", "", "a|b"})})));
        QVERIFY(link.client.send(names_request("ana", "1112")));
        QList<evaluated_person> persons;
        parse_names(link.next(kCmdUserExNam), 1, 1, persons);
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons.first().name, QString::fromUtf8("Jos\u00e9"));
        // An empty surname comes back as a single blank, not as an empty text.
        QCOMPARE(persons.first().surname, QString(" "));
        QCOMPARE(persons.first().code, 1);
        // A bar inside a field comes back as a dot.
        QCOMPARE(persons.first().mail, QString("a.b"));

        QVERIFY(link.client.send(delete_test_request("ana", "1112")));
        QCOMPARE(link.next(kCmdUserExams), QString());
        QVERIFY(link.client.send(answers_request("ana", "1112")));
        // For a deleted test the answer is the literal text NULL, not an empty payload.
        QCOMPARE(link.next(kCmdUserExAns), QString("NULL"));
    }
};

SCORVO_TEST_CLASS(TestLinkWithServer)
#include "test_link_with_server.moc"
