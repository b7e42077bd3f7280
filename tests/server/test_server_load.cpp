// Many programs signing in and listing at the same moment, on loopback.

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// Checks that fifty clients signing in together each get the test list of their own user, or a
// refusal and no list. The store is filled directly with five users whose lists differ, then the
// clients connect one after another without waiting for replies, each sending a request right
// behind its login. One event loop drives clients and waiting, and each client's signal spy
// collects its messages. The lists are compared only once every client has had its last expected
// reply.
class TestServerLoad : public QObject {
    Q_OBJECT
private slots:
    void fifty_clients_sign_in_and_list_at_once() {
        constexpr int kUsers = 5;
        constexpr int kClientsPerUser = 10;
        ServerStore store;
        QVERIFY(store.open(QStringLiteral(":memory:")));
        ServerOptions options;
        options.failed_login_delay_ms = 200;
        // The crowd comes from one address: a queue long enough for all of it whatever the load of
        // this machine, so that every login is checked.
        options.max_queued_password_checks = 256;
        // Port 0 lets the system choose a free port, read back with server.port() below. The store
        // is declared earlier, so it is destroyed after the server that was given it.
        TestServer server(store, options);
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        QList<QByteArray> lists;
        for (int u = 0; u < kUsers; ++u) {
            const QByteArray name = "user" + QByteArray::number(u);
            // Real hashing cost, so that the logins overlap with one another.
            QVERIFY(store.add_user(name, hash_password("pw" + name, 20000)) == ServerStore::Result::Ok);
            const qint64 id = store.find_user(name)->id;
            QList<QByteArray> tests;
            for (int t = 0; t <= u; ++t) {
                // User u gets u + 1 exams, with codes from 1111 to 1111 + u, so user2 has 1111,
                // 1112 and 1113. The user's name goes into each exam, so even tests of the same
                // code differ between users and a mixed-up list shows.
                const CheckedDefinition exam =
                    check_definition(TestKind::Exam, joined(exam_fields(QByteArray::number(1111 + t), name)));
                QVERIFY(store.create_test(id, TestKind::Exam, exam, QDate(2026, 1, 1)));
                tests << exam.stored();
            }
            lists << tests.join("---");
        }

        // The spy takes the address of link, so link has to be declared before it. Clients are
        // held by pointer because neither QObject member can be copied or moved.
        struct Client {
            ClientConnection link;
            QSignalSpy messages{&link, &ClientConnection::newMessage};
            QString user;
            int expected_list = 0;
            bool wrong_password = false;
        };
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kUsers * kClientsPerUser; ++i) {
            auto client = std::make_unique<Client>();
            client->expected_list = i % kUsers;
            client->user = QStringLiteral("user%1").arg(client->expected_list);
            // Picks i = 3, 20 and 37, which belong to user3, user0 and user2.
            client->wrong_password = i % 17 == 3; // a few refused logins in the crowd
            clients.push_back(std::move(client));
        }
        QElapsedTimer clock;
        clock.start();
        // Each connect writes the login lines at once; the server reads them all in one go.
        for (auto& client : clients) {
            const QString password = client->wrong_password ? QStringLiteral("nope") : "pw" + client->user;
            QVERIFY(client->link.connectToServer(QStringLiteral("127.0.0.1"), server.port(), client->user,
                                                 password, kClientVersion));
            client->link.send(answers_request(client->user, QStringLiteral("1111")));
        }
        // The answer to the request sent behind the login comes after the list, so once it is here
        // the list can be checked. A refused client gets no such answer and is finished by its
        // refusal.
        auto finished = [](const Client& client) {
            for (const QList<QVariant>& args : client.messages) {
                const QString command = args.at(1).toString();
                if (command == (client.wrong_password ? kCmdNotConnected : kCmdUserExAns))
                    return true;
            }
            return false;
        };
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::all_of(clients.begin(), clients.end(), [&](auto& c) { return finished(*c); });
            },
            30000));
        for (const auto& client : clients) {
            QString list;
            bool has_list = false;
            for (const QList<QVariant>& args : client->messages) {
                if (args.at(1).toString() == kCmdUserExams) {
                    list = args.at(2).toString();
                    has_list = true;
                }
            }
            // Tracked apart from the text, so that a list that never came is not taken for an
            // empty one.
            QCOMPARE(has_list, !client->wrong_password);
            if (has_list)
                QCOMPARE(list.toLatin1(), lists[client->expected_list]);
        }
        qInfo("50 clients served in %lld ms", clock.elapsed());
    }
};

SCORVO_TEST_CLASS(TestServerLoad)
#include "test_server_load.moc"
