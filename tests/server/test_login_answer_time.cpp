// Every login is answered well inside the time the program waits for it: a crowd whose checks slow
// down after the queue was sized is checked in time or told the server is busy, and wrong passwords
// from one address are refused, each within that time. The program's wait is shortened here, and the
// server takes its own times from it as it takes them from the program's.

#include "app/client_connection.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

namespace {

QHostAddress loopback(int last) {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// One press of Accept: a login sent, and what came back first, and when.
class Login {
public:
    enum class Answer { None, Served, Busy, WrongPassword };

    bool send(quint16 port, const QHostAddress& from, const QByteArray& user, const QByteArray& password) {
        QObject::connect(&client_.socket, &QTcpSocket::readyRead, &client_.socket, [this] { take_answer(); });
        if (!client_.connect_to(port, from))
            return false;
        clock_.start();
        client_.send_login(user, password);
        client_.socket.flush();
        return true;
    }
    Answer answer() const { return answer_; }
    qint64 answered_after_ms() const { return answered_after_ms_; }
    qint64 sent_ms_ago() const { return clock_.elapsed(); }

private:
    void take_answer() {
        if (answer_ != Answer::None)
            return;
        for (const ServerMessage& message : client_.messages) {
            if (message.key == "USER_PATH")
                answer_ = Answer::Served;
            else if (message.key == "VALIDATION" && message.payload == kBusyNotice)
                answer_ = Answer::Busy;
            else if (message.key == "NOT_CONNECTED")
                answer_ = Answer::WrongPassword;
            if (answer_ != Answer::None) {
                answered_after_ms_ = clock_.elapsed();
                return;
            }
        }
    }

    RawClient client_;
    QElapsedTimer clock_;
    Answer answer_ = Answer::None;
    qint64 answered_after_ms_ = -1;
};

using Crowd = std::vector<std::unique_ptr<Login>>;

int count(const Crowd& crowd, Login::Answer answer) {
    int n = 0;
    for (const auto& login : crowd)
        n += login->answer() == answer;
    return n;
}

QByteArray described(const Crowd& crowd) {
    qint64 latest = 0;
    for (const auto& login : crowd)
        latest = qMax(latest, login->answered_after_ms());
    return QByteArray::number(count(crowd, Login::Answer::Served)) + " served, " +
           QByteArray::number(count(crowd, Login::Answer::Busy)) + " busy, " +
           QByteArray::number(count(crowd, Login::Answer::WrongPassword)) + " wrong password, " +
           QByteArray::number(count(crowd, Login::Answer::None)) + " unanswered; the last after " +
           QByteArray::number(latest) + " ms";
}

// Each of the crowd from an address of its own, so that no address's share of the queue counts.
QHostAddress crowd_address(int i) {
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(5 + i / 250).arg(1 + i % 250));
}

} // namespace

class TestLoginAnswerTime : public QObject {
    Q_OBJECT
private slots:
    // The server takes its times from the program's wait: it answers a login, and ends the hold of a
    // refusal, within half of it.
    void the_server_answers_inside_the_programs_wait() {
        const ServerOptions options;
        QCOMPARE(options.client_login_limit_ms, ClientConnection::kLoginAnswerTimeoutMs);
        const LoginLimits limits = login_limits(options);
        QCOMPARE(limits.answer_ms, ClientConnection::kLoginAnswerTimeoutMs / 2);
        QVERIFY(limits.wait_ms <= limits.answer_ms);
        QCOMPARE(limits.max_failure_delay_ms, ClientConnection::kLoginAnswerTimeoutMs / 2);
    }

    // The server sizes its queue from the checks it times; then the checks take four times as long
    // (other work on its machine; here, the checks of the crowd's password are given that time). A crowd
    // that fills the queue is checked in time or told the server is busy, each well inside the
    // program's wait; those told busy press Accept again and are answered in time as well. A login
    // told busy costs no check.
    void a_crowd_whose_checks_slow_down_is_answered_in_time() {
        // The checks take the times given here, whatever else this machine runs: many rounds of them fit
        // in the server's answer time.
        constexpr int kLimitMs = 3000;
        constexpr int kTimedCheckMs = 40;
        ServerFixture server;
        server.options.password_check_threads = 2;
        server.options.client_login_limit_ms = kLimitMs;
        server.checks.set_default_ms(kTimedCheckMs);
        QVERIFY(server.start());
        QSignalSpy timed(server.server.get(), &TestServer::password_checks_timed);
        server.server->time_password_checks();
        QVERIFY(timed.wait(30000));
        const double check_ms = server.server->password_check_ms();
        const int crowd_size = qMin(server.server->queued_checks_limit(), 400);
        QVERIFY2(crowd_size >= 8, qPrintable(QString::number(crowd_size)));
        QVERIFY(server.add_user("ana", "s3cret"));
        server.checks.set_ms("s3cret", 4 * kTimedCheckMs);

        Crowd crowd;
        for (int i = 0; i < crowd_size; ++i) {
            crowd.push_back(std::make_unique<Login>());
            QVERIFY(crowd.back()->send(server.port(), crowd_address(i), "ana", "s3cret"));
        }
        QVERIFY2(QTest::qWaitFor([&] { return count(crowd, Login::Answer::None) == 0; }, 4 * kLimitMs),
                 described(crowd));
        qInfo("%d logins, a check timed at %.0f ms, the program waiting %d ms: %s", crowd_size, check_ms,
              kLimitMs, described(crowd).constData());
        QCOMPARE(count(crowd, Login::Answer::WrongPassword), 0);
        QVERIFY2(count(crowd, Login::Answer::Served) > 0, described(crowd));
        for (const auto& login : crowd)
            QVERIFY2(login->answered_after_ms() < kLimitMs, described(crowd));
        QCOMPARE(server.server->password_checks_started(), count(crowd, Login::Answer::Served));

        Crowd again;
        for (int i = 0; i < crowd_size; ++i) {
            if (crowd[i]->answer() != Login::Answer::Busy)
                continue;
            again.push_back(std::make_unique<Login>());
            QVERIFY(again.back()->send(server.port(), crowd_address(i), "ana", "s3cret"));
        }
        QVERIFY2(QTest::qWaitFor([&] { return count(again, Login::Answer::None) == 0; }, 4 * kLimitMs),
                 described(again));
        qInfo("pressed again: %s", described(again).constData());
        QCOMPARE(count(again, Login::Answer::WrongPassword), 0);
        for (const auto& login : again)
            QVERIFY2(login->answered_after_ms() < kLimitMs, described(again));
        QCOMPARE(server.server->password_checks_started(),
                 count(crowd, Login::Answer::Served) + count(again, Login::Answer::Served));
    }

    // A school's router: every teacher's typos count against one address, and each refusal of it is
    // held longer than the one before. Eight in a row are each refused as wrong passwords within the
    // program's wait, the hold having grown to its longest; and a refusal whose check waited its turn
    // behind another address's is not held as long again on top of that wait.
    void wrong_passwords_in_a_row_are_refused_in_time() {
        constexpr int kLimitMs = 4000;
        ServerFixture server;
        server.failed_login_delay_ms = 50;
        server.options.client_login_limit_ms = kLimitMs;
        server.options.password_check_threads = 1;
        // The holds are looked at here, not the bound of wrong passwords a minute, which would refuse
        // the later typos unchecked.
        server.options.wrong_passwords.per_account_address = 20;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QVERIFY(server.add_user("bob", "builder"));
        const int longest_hold_ms = server_login_answer_ms(kLimitMs);

        QList<qint64> times;
        for (int i = 0; i < 8; ++i) {
            Login typo;
            QVERIFY(typo.send(server.port(), loopback(1), "alice", "wonderr"));
            QVERIFY(QTest::qWaitFor([&] { return typo.answer() != Login::Answer::None; }, 10000));
            QCOMPARE(typo.answer(), Login::Answer::WrongPassword);
            times << typo.answered_after_ms();
        }
        QStringList told;
        for (const qint64 t : std::as_const(times))
            told << QString::number(t);
        qInfo("refused after %s ms", qPrintable(told.join(QStringLiteral(", "))));
        for (const qint64 t : std::as_const(times))
            QVERIFY2(t < kLimitMs, qPrintable(QString::number(t)));
        QVERIFY2(times.first() >= 50 && times.last() >= longest_hold_ms - 100,
                 qPrintable(QString::number(times.last())));

        // The colleague's check keeps the only thread until the typo has waited half the longest hold.
        server.checks.hold("builder");
        Login colleague;
        QVERIFY(colleague.send(server.port(), loopback(2), "bob", "builder"));
        QVERIFY(QTest::qWaitFor([&] { return server.checks.started("builder") == 1; }, 10000));
        Login typo;
        QVERIFY(typo.send(server.port(), loopback(1), "alice", "wonderr"));
        QVERIFY(QTest::qWaitFor([&] { return server.server->password_checks_waiting() == 1; }, 10000));
        QTest::qWait(longest_hold_ms / 2);
        const qint64 waited_ms = typo.sent_ms_ago();
        server.checks.let_go("builder");
        QVERIFY(QTest::qWaitFor([&] { return typo.answer() != Login::Answer::None; }, 10000));
        QCOMPARE(typo.answer(), Login::Answer::WrongPassword);
        // Its check ran once the wait was over: held the longest hold from there, it would come most of
        // that hold after the wait, however early the timer of the hold ends (a twentieth at most).
        QVERIFY2(
            typo.answered_after_ms() >= longest_hold_ms - 100 &&
                typo.answered_after_ms() < waited_ms + longest_hold_ms * 3 / 4,
            qPrintable(
                QStringLiteral("%1 ms, %2 of them waiting").arg(typo.answered_after_ms()).arg(waited_ms)));
        QVERIFY(QTest::qWaitFor([&] { return colleague.answer() == Login::Answer::Served; }, 10000));
    }
};

SCORVO_TEST_CLASS(TestLoginAnswerTime)
#include "test_login_answer_time.moc"
