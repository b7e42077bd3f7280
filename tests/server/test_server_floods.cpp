#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

namespace {

QHostAddress loopback(int last) {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

using Clients = std::vector<std::unique_ptr<RawClient>>;

Clients logins(int count, quint16 port, const QByteArray& password,
               const QHostAddress& from = QHostAddress()) {
    Clients clients;
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<RawClient>();
        if (client->connect_to(port, from))
            client->send_login("alice", password);
        clients.push_back(std::move(client));
    }
    return clients;
}

int count_key(const Clients& clients, const QByteArray& key) {
    int count = 0;
    for (const auto& client : clients)
        for (const ServerMessage& message : client->messages)
            count += message.key == key;
    return count;
}

int count_busy(const Clients& clients) {
    int count = 0;
    for (const auto& client : clients)
        for (const ServerMessage& message : client->messages)
            count += message.key == "VALIDATION" && message.payload == kBusyNotice;
    return count;
}

} // namespace

// Floods of logins and connections, and users who would fill the disk: the server stays open to
// everyone else.
class TestServerFloods : public QObject {
    Q_OBJECT
private slots:
    void a_login_waits_for_its_check_past_the_login_time() {
        ServerFixture server;
        server.login_timeout_ms = 300;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        server.checks.hold("wonder");
        RawClient client;
        QVERIFY(client.connect_to(server.port()));
        client.send_login("alice", "wonder");
        // The check stays on its thread for four login times: the connection is kept all the while.
        QVERIFY(QTest::qWaitFor([&] { return server.checks.started("wonder") == 1; }, 10000));
        QVERIFY(client.quiet_for(4 * 300));
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        server.checks.let_go("wonder");
        QVERIFY(client.take("USER_EXAMS", 30000));
    }

    void logins_past_the_limit_of_an_address_are_refused_at_once() {
        ServerFixture server;
        server.failed_login_delay_ms = 4000;
        server.options.max_pending_logins_per_address = 2;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QElapsedTimer clock;
        clock.start();
        const Clients guessers = logins(4, server.port(), "guess");
        // Past the limit the password is not looked at: those logins are told the server is busy.
        QVERIFY(QTest::qWaitFor([&] { return count_busy(guessers) == 2; }, 3000));
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        // While the two checked guesses wait for their answer, another address signs in.
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder", loopback(2)));
        QCOMPARE(count_busy(guessers), 2);
        QCOMPARE(count_key(guessers, "NOT_CONNECTED"), 0);
    }

    void a_flood_from_one_address_does_not_hold_back_another() {
        ServerFixture server;
        server.failed_login_delay_ms = 0;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = 256;
        // The turns of the checks are looked at here: the bounds of wrong passwords a minute, which
        // would refuse most of the flood unchecked, are set past it.
        server.options.wrong_passwords.per_account_address = 100;
        server.options.wrong_passwords.per_address = 100;
        server.options.wrong_passwords.per_account = 100;
        server.checks.set_default_ms(40);
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        const Clients flood = logins(30, server.port(), "guess");
        QVERIFY(QTest::qWaitFor([&] { return count_key(flood, "NOT_CONNECTED") > 0; }, 20000));
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder", loopback(2)));
        const int answered = count_key(flood, "NOT_CONNECTED");
        QVERIFY2(answered < 10, qPrintable(QString::number(answered)));
        QVERIFY(QTest::qWaitFor([&] { return count_key(flood, "NOT_CONNECTED") == 30; }, 60000));
    }

    void failures_from_one_address_wait_longer_each_time() {
        ServerFixture server;
        server.failed_login_delay_ms = 100;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        const auto refusal_time = [&](const QByteArray& password, const QHostAddress& from) -> qint64 {
            RawClient client;
            if (!client.connect_to(server.port(), from))
                return -1;
            QElapsedTimer clock;
            clock.start();
            client.send_login("alice", password);
            return client.take("NOT_CONNECTED", 20000) ? clock.elapsed() : -1;
        };
        QList<qint64> times;
        for (int i = 0; i < 4; ++i)
            times << refusal_time("guess", QHostAddress());
        QVERIFY2(times[0] >= 100 && times[3] >= 800, qPrintable(QString::number(times[3])));
        const qint64 elsewhere = refusal_time("guess", loopback(2));
        QVERIFY2(elsewhere >= 100 && elsewhere < times[3], qPrintable(QString::number(elsewhere)));
        // A right password is never held back.
        RawClient member;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(member.sign_in(server.port(), "alice", "wonder"));
        QVERIFY2(clock.elapsed() < times[3], qPrintable(QString::number(clock.elapsed())));
    }

    void password_checks_wait_in_a_bounded_queue() {
        ServerFixture server;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = 2;
        // The first check is held for as long as the test needs; the logins behind it are to meet the
        // bound of the queue, not to be told busy for the time that takes.
        server.options.client_login_limit_ms = 10 * 60 * 1000;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        server.checks.hold("wonder");
        Clients members;
        for (int i = 0; i < 5; ++i) {
            Clients one = logins(1, server.port(), "wonder", loopback(2 + i));
            members.push_back(std::move(one.front()));
        }
        // One check runs, two wait, and two logins are told the server is busy, not that their
        // password is wrong.
        QVERIFY(QTest::qWaitFor([&] { return count_busy(members) == 2; }, 20000));
        QCOMPARE(server.checks.started("wonder"), 1);
        QCOMPARE(server.server->password_checks_waiting(), 2);
        server.checks.let_go("wonder");
        QVERIFY(QTest::qWaitFor([&] { return count_key(members, "USER_EXAMS") == 3; }, 30000));
        QCOMPARE(count_busy(members), 2);
        QCOMPARE(count_key(members, "NOT_CONNECTED"), 0);
    }

    void the_check_queue_follows_the_hashing_rate_data() {
        QTest::addColumn<double>("check_ms");
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("queue");
        // Ten seconds of waiting.
        QTest::newRow("8 threads, 50 ms a check") << 50.0 << 8 << 1600;
        QTest::newRow("4 threads, 20 ms a check") << 20.0 << 4 << 2000;
        QTest::newRow("loaded: 2 s a check") << 2000.0 << 8 << 40;
        QTest::newRow("slower than the wait: one per thread") << 20000.0 << 8 << 8;
        QTest::newRow("instant: bounded") << 0.0 << 64 << 100000;
    }
    void the_check_queue_follows_the_hashing_rate() {
        QFETCH(double, check_ms);
        QFETCH(int, threads);
        QFETCH(int, queue);
        QCOMPARE(check_queue_size(check_ms, threads, 10000), queue);
    }

    // Nothing is timed before the server listens: until a crowd of logins has timed the checks, no
    // more wait than there are threads.
    void an_unset_queue_holds_one_login_per_thread_at_first() {
        ServerOptions options;
        options.password_check_threads = 2;
        LoginGate gate(login_limits(options));
        QCOMPARE(gate.queue_limit(), 2);
        options.max_queued_password_checks = 7;
        LoginGate fixed(login_limits(options));
        QCOMPARE(fixed.queue_limit(), 7);
    }

    // The program times the checks once it listens, beside the logins: a login sent meanwhile is
    // served behind the timing, and the queue is then sized from the time a check took.
    void the_checks_are_timed_beside_the_logins() {
        ServerFixture server;
        server.options.password_check_threads = 2;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QCOMPARE(server.server->queued_checks_limit(), 2);
        QSignalSpy timed(server.server.get(), &TestServer::password_checks_timed);
        server.server->time_password_checks();
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder"));
        QVERIFY(timed.count() == 1 || timed.wait(30000));
        const double check_ms = server.server->password_check_ms();
        const int answer_ms = server_login_answer_ms(server.options.client_login_limit_ms);
        QVERIFY2(check_ms > 0 && check_ms < answer_ms, qPrintable(QString::number(check_ms)));
        QCOMPARE(server.server->queued_checks_limit(), check_queue_size(check_ms, 2, answer_ms));
    }

    // Checks that take longer shorten the queue: the logins that would wait past the wait are told the
    // server is busy at once.
    void the_queue_follows_what_the_checks_take() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.wait_ms = 1000;
        limits.check_ms = 1;
        LoginGate gate(limits);
        QCOMPARE(gate.queue_limit(), 1000);
        QObject owner;
        int done = 0;
        for (int i = 0; i < 5; ++i)
            QVERIFY(gate.submit(
                loopback(2 + i), &owner,
                [] {
                    QThread::msleep(100);
                    return true;
                },
                [&](bool) { ++done; }));
        QVERIFY(QTest::qWaitFor([&] { return done == 5; }, 20000));
        // At least 100 ms a check now, against 1 ms at the start: far fewer logins may wait.
        QVERIFY2(gate.queue_limit() <= 20, qPrintable(QString::number(gate.queue_limit())));
        for (int i = 0; i < 5; ++i)
            gate.release(loopback(2 + i), &owner);
    }

    // One address, however many logins it sends, leaves half of the queue to the others.
    void one_address_fills_half_the_queue_at_most() {
        ServerFixture server;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = 4;
        // The first check is held until every login has met the queue; none is to be told busy for the
        // time that takes.
        server.options.client_login_limit_ms = 10 * 60 * 1000;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        server.checks.hold("wonder");
        // One check runs, two wait; the rest of the address is told the server is busy.
        const Clients school = logins(6, server.port(), "wonder", loopback(1));
        QVERIFY(QTest::qWaitFor([&] { return count_busy(school) == 3; }, 20000));
        Clients others;
        for (int i = 0; i < 2; ++i)
            others.push_back(std::move(logins(1, server.port(), "wonder", loopback(2 + i)).front()));
        // The other half of the queue takes the other addresses while the school's first is checked.
        QVERIFY(QTest::qWaitFor([&] { return server.server->password_checks_waiting() == 4; }, 20000));
        QCOMPARE(server.checks.started("wonder"), 1);
        server.checks.let_go("wonder");
        QVERIFY(QTest::qWaitFor([&] { return count_key(others, "USER_EXAMS") == 2; }, 30000));
        QVERIFY(QTest::qWaitFor([&] { return count_key(school, "USER_EXAMS") == 3; }, 30000));
        QCOMPARE(count_busy(others), 0);
        QCOMPARE(count_key(school, "NOT_CONNECTED") + count_key(others, "NOT_CONNECTED"), 0);
    }

    void connections_past_their_limits_are_closed_at_once() {
        ServerFixture server;
        server.options.max_connections = 4;
        server.options.max_connections_per_address = 2;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        // Signed in: a connection that has not sent its login would make room for a newcomer.
        std::vector<std::unique_ptr<RawClient>> open;
        const auto connect_from = [&](int last) {
            auto client = std::make_unique<RawClient>();
            if (!client->sign_in(server.port(), "alice", "wonder", loopback(last)))
                return false;
            open.push_back(std::move(client));
            return true;
        };
        QVERIFY(connect_from(1) && connect_from(1) && connect_from(2) && connect_from(2));
        QVERIFY(QTest::qWaitFor([&] { return server.server->session_count() == 4; }, 5000));
        RawClient third_of_one;
        QVERIFY(third_of_one.connect_to(server.port(), loopback(1)));
        QVERIFY(third_of_one.wait_closed(5000));
        QCOMPARE(third_of_one.take("VALIDATION", 1000), kBusyNotice);
        RawClient fifth;
        QVERIFY(fifth.connect_to(server.port(), loopback(3)));
        QVERIFY(fifth.wait_closed(5000));
        QCOMPARE(fifth.take("VALIDATION", 1000), kBusyNotice);
        // When one goes, a place is free again.
        open.front().reset();
        QVERIFY(QTest::qWaitFor([&] { return server.server->session_count() == 3; }, 5000));
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder", loopback(3)));
    }

    void before_the_login_a_line_holds_a_few_kib() {
        ServerFixture server;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        RawClient flooder;
        QVERIFY(flooder.connect_to(server.port()));
        flooder.send_raw("CAN:" + QByteArray(64 * 1024, 'x'));
        QVERIFY(flooder.wait_closed(5000));
        QVERIFY(flooder.messages.isEmpty());
        // A long password is still checked, and refused as any other.
        RawClient long_password;
        QVERIFY(long_password.connect_to(server.port()));
        long_password.send_login("alice", QByteArray(3000, 'p'));
        QVERIFY(long_password.take("NOT_CONNECTED"));
        // Signed in, long lines are taken again.
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder"));
        member.send_line(request("IAMHERE:", "alice", QByteArray(512 * 1024, 'y')));
        member.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(member.take("USER_EX_ANS"), QByteArray("NULL"));
    }

    void a_user_cannot_store_past_the_quota() {
        ServerFixture server;
        const qsizetype exam = joined(exam_fields("1111")).size();
        server.options.max_user_bytes = 2 * exam + exam / 2;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QVERIFY(server.add_user("bob", "builder"));
        RawClient alice;
        QVERIFY(alice.sign_in(server.port(), "alice", "wonder"));
        const auto notice_after = [&](const QByteArray& line) {
            alice.messages.clear();
            alice.send_line(line);
            alice.send_line(request("ANS:", "alice", "1111")); // answered after the notices of the line
            alice.take("USER_EX_ANS");
            for (const ServerMessage& message : alice.messages)
                if (message.key == "VALIDATION" && !message.payload.isEmpty())
                    return message.payload;
            return QByteArray();
        };
        QCOMPARE(notice_after(request("CIN:", "alice", joined(exam_fields("1111")))), QByteArray());
        QCOMPARE(notice_after(request("ANS_MOD:", "alice", "1111---1+++1+++A;B")), QByteArray());
        const QByteArray too_many = "1111---" + QByteArray("1+++1+++") + QByteArray(1000, 'A');
        QVERIFY(notice_after(request("ANS_MOD:", "alice", too_many)).contains("storage"));
        QVERIFY(notice_after(request("NAM_MOD:", "alice",
                                     "1111---" + QByteArray(1000, 'n') + "+++b+++c+++1+++1+++d+++e"))
                    .contains("storage"));
        QCOMPARE(notice_after(request("CIN:", "alice", joined(exam_fields("1112")))), QByteArray());
        QVERIFY(notice_after(request("CIN:", "alice", joined(exam_fields("1113")))).contains("storage"));
        alice.messages.clear();
        alice.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(alice.take("USER_EX_ANS"), QByteArray("1+++1+++A;B"));
        // Deleting frees room; another user has room of its own.
        QCOMPARE(notice_after(request("DIN:", "alice", "1112")), QByteArray());
        QCOMPARE(notice_after(request("CIN:", "alice", joined(exam_fields("1113")))), QByteArray());
        RawClient bob;
        QVERIFY(bob.sign_in(server.port(), "bob", "builder"));
        bob.send_line(request("CIN:", "bob", joined(exam_fields("1111"))));
        QCOMPARE(bob.take("VALIDATION"), QByteArray());
    }
};

SCORVO_TEST_CLASS(TestServerFloods)
#include "test_server_floods.moc"
