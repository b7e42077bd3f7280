// Clients that hang up at once or never sign in: they cost the clients who do sign in neither a
// check, nor a place in the queue of logins, nor a connection.

#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QTest>
#include <memory>
#include <vector>

namespace {

using Clients = std::vector<std::unique_ptr<RawClient>>;

bool told_busy(const RawClient& client) {
    for (const ServerMessage& message : client.messages)
        if (message.key == "VALIDATION" && message.payload == kBusyNotice)
            return true;
    return false;
}

bool has(const RawClient& client, const QByteArray& key) {
    for (const ServerMessage& message : client.messages)
        if (message.key == key)
            return true;
    return false;
}

} // namespace

class TestGoneClients : public QObject {
    Q_OBJECT
private slots:
    // Slow checks on two threads, a queue of 24, and 20 honest logins mixed with 60 that connect,
    // send a login and close at once, each from an address of its own: every honest login is served.
    void honest_logins_among_hang_ups_are_served() {
        ServerFixture server;
        server.options.password_check_threads = 2;
        server.options.max_queued_password_checks = 24;
        server.checks.set_default_ms(60);
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        Clients honest;
        for (int i = 0; i < 80; ++i) {
            auto client = std::make_unique<RawClient>();
            if (i % 4 == 0) {
                QVERIFY(client->connect_to(server.port(),
                                           QHostAddress(QStringLiteral("127.0.3.%1").arg(i / 4 + 1))));
                client->send_login("alice", "wonder");
                client->socket.flush();
                honest.push_back(std::move(client));
            } else {
                QVERIFY(
                    client->connect_to(server.port(), QHostAddress(QStringLiteral("127.0.4.%1").arg(i + 1))));
                client->send_login("alice", "wonder");
                client->socket.flush();
                client->socket.abort();
            }
        }
        const auto answered = [&] {
            int count = 0;
            for (const auto& client : honest)
                count += has(*client, "USER_EX_DATE") || told_busy(*client) || has(*client, "NOT_CONNECTED");
            return count;
        };
        QVERIFY2(QTest::qWaitFor([&] { return answered() == int(honest.size()); }, 60000),
                 qPrintable(QString::number(answered())));
        int served = 0;
        int busy = 0;
        for (const auto& client : honest) {
            served += has(*client, "USER_EX_DATE");
            busy += told_busy(*client);
            QVERIFY(!has(*client, "NOT_CONNECTED"));
        }
        QVERIFY2(served == 20, qPrintable(QStringLiteral("%1 served, %2 busy").arg(served).arg(busy)));
        // The hung-up connections are all gone.
        QVERIFY(QTest::qWaitFor([&] { return server.server->connection_count() == 20; }, 10000));
    }

    // Every connection the server takes is held by clients of several addresses that send nothing: a
    // client that signs in is served, and the oldest of the silent ones is told the server is busy.
    void idle_connections_make_room_for_a_login() {
        ServerFixture server;
        server.options.max_connections = 8;
        server.options.max_connections_per_address = 4;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        Clients idle;
        for (int i = 0; i < 8; ++i) {
            auto client = std::make_unique<RawClient>();
            QVERIFY(
                client->connect_to(server.port(), QHostAddress(QStringLiteral("127.0.5.%1").arg(i / 2 + 1))));
            QVERIFY(QTest::qWaitFor([&] { return server.server->session_count() == i + 1; }, 5000));
            idle.push_back(std::move(client));
        }
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder", QHostAddress(QStringLiteral("127.0.0.2"))));
        QVERIFY(idle.front()->wait_closed(5000));
        QVERIFY(told_busy(*idle.front()));
        for (std::size_t i = 1; i < idle.size(); ++i)
            QVERIFY(idle[i]->socket.state() == QAbstractSocket::ConnectedState);
        // Connections that signed in keep their places: past the limit, a newcomer is turned away.
        Clients members;
        for (int i = 0; i < 7; ++i) {
            members.push_back(std::make_unique<RawClient>());
            QVERIFY(members.back()->sign_in(server.port(), "alice", "wonder",
                                            QHostAddress(QStringLiteral("127.0.6.%1").arg(i + 1))));
        }
        RawClient late;
        QVERIFY(late.connect_to(server.port(), QHostAddress(QStringLiteral("127.0.0.3"))));
        QVERIFY(late.wait_closed(5000));
        QVERIFY(told_busy(late));
    }

    // A connection that sends nothing is cut within seconds, not kept for a minute.
    void a_silent_connection_is_cut_within_seconds() {
        QVERIFY2(ServerOptions().login_timeout_ms <= 10000,
                 qPrintable(QString::number(ServerOptions().login_timeout_ms)));
        ServerFixture server;
        server.login_timeout_ms = 300;
        QVERIFY(server.start());
        RawClient silent;
        QVERIFY(silent.connect_to(server.port()));
        QVERIFY(silent.wait_closed(10000));
    }
};

SCORVO_TEST_CLASS(TestGoneClients)
#include "test_gone_clients.moc"
