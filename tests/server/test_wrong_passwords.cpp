// Wrong passwords are bounded per account and address, per address and per account, however many
// connections and addresses a guesser uses: the logins past the bounds are answered at once, unchecked,
// and told why and for how long; a teacher is still served, within the program's wait.

#include "failed_logins.h"
#include "link/login_answer_time.h"
#include "link/wrong_passwords_notice.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using Clients = std::vector<std::unique_ptr<RawClient>>;

// Loopback addresses of their own, one for each number: 127.0.10.1, 127.0.10.2, ...
QHostAddress guesser(int i) {
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(10 + i / 250).arg(1 + i % 250));
}

enum class Answer { None, SignedIn, WrongPassword, TooManyForUser, TooManyFromAddress, Busy };

Answer answer_of(const RawClient& client, int* seconds = nullptr) {
    for (const ServerMessage& message : client.messages) {
        if (message.key == "USER_PATH")
            return Answer::SignedIn;
        if (message.key == "NOT_CONNECTED")
            return Answer::WrongPassword;
        if (message.key != "VALIDATION")
            continue;
        if (message.payload == kBusyNotice)
            return Answer::Busy;
        if (const auto notice = read_wrong_passwords_notice(QString::fromLatin1(message.payload))) {
            if (seconds)
                *seconds = notice->seconds;
            return notice->from == WrongPasswordsFrom::User ? Answer::TooManyForUser
                                                            : Answer::TooManyFromAddress;
        }
    }
    return Answer::None;
}

int count(const Clients& clients, Answer answer) {
    int n = 0;
    for (const auto& client : clients)
        n += answer_of(*client) == answer;
    return n;
}

// Connects `logins` clients, the i-th from from(i), then sends all their logins together.
bool send_logins(Clients& clients, quint16 port, int logins, const std::function<QHostAddress(int)>& from,
                 const std::function<QByteArray(int)>& user, const QByteArray& password) {
    const std::size_t first = clients.size();
    for (int i = 0; i < logins; ++i) {
        auto client = std::make_unique<RawClient>();
        if (!client->connect_to(port, from(i)))
            return false;
        clients.push_back(std::move(client));
    }
    for (int i = 0; i < logins; ++i)
        clients[first + std::size_t(i)]->send_login(user(i), password);
    for (std::size_t i = first; i < clients.size(); ++i)
        clients[i]->socket.flush();
    return true;
}

bool all_answered(const Clients& clients, int timeout_ms) {
    return QTest::qWaitFor(
        [&] {
            for (const auto& client : clients)
                if (answer_of(*client) == Answer::None)
                    return false;
            return true;
        },
        timeout_ms);
}

// The bounds the tests take: a few wrong passwords a minute.
FailedLoginLimits few_a_minute() {
    FailedLoginLimits limits;
    limits.window_ms = 60000;
    limits.per_account_address = 5;
    limits.per_address = 20;
    limits.per_account = 10;
    limits.per_account_fresh = 5;
    return limits;
}

QByteArray described(const Clients& clients) {
    return "signed in " + QByteArray::number(count(clients, Answer::SignedIn)) + ", wrong password " +
           QByteArray::number(count(clients, Answer::WrongPassword)) + ", too many for the user " +
           QByteArray::number(count(clients, Answer::TooManyForUser)) + ", too many from the address " +
           QByteArray::number(count(clients, Answer::TooManyFromAddress)) + ", busy " +
           QByteArray::number(count(clients, Answer::Busy)) + ", unanswered " +
           QByteArray::number(count(clients, Answer::None));
}

} // namespace

class TestWrongPasswords : public QObject {
    Q_OBJECT
private slots:
    // A guesser sends two rounds of logins within the minute. The checks of its passwords are held
    // until every login past the bounds has been answered: those are answered at once, unchecked,
    // and told why; no more passwords are checked than the bound lets through.
    void a_guesser_tries_no_more_than_the_bounds_data() {
        const FailedLoginLimits limits = few_a_minute();
        QTest::addColumn<int>("logins");
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("told");
        QTest::newRow("200 connections of one address, one account")
            << 200 << 1 << 1 << limits.per_account_address << int(Answer::TooManyForUser);
        QTest::newRow("400 addresses, one account")
            << 400 << 400 << 1 << limits.per_account + limits.per_account_fresh
            << int(Answer::TooManyForUser);
        QTest::newRow("200 connections of one address, 40 accounts")
            << 200 << 1 << 40 << limits.per_address << int(Answer::TooManyFromAddress);
    }
    void a_guesser_tries_no_more_than_the_bounds() {
        QFETCH(int, logins);
        QFETCH(int, addresses);
        QFETCH(int, accounts);
        QFETCH(int, bound);
        QFETCH(int, told);
        ServerFixture server;
        server.options.password_check_threads = 2;
        server.options.max_queued_password_checks = 4096;
        server.options.wrong_passwords = few_a_minute();
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        server.checks.set_ms("guess", 1);
        const auto from = [addresses](int i) { return addresses == 1 ? guesser(0) : guesser(i % addresses); };
        const auto user = [accounts](int i) {
            return accounts == 1 ? QByteArray("alice") : "user" + QByteArray::number(i % accounts);
        };
        const auto refused = [](const Clients& clients) {
            return count(clients, Answer::TooManyForUser) + count(clients, Answer::TooManyFromAddress);
        };
        Clients round;
        QVERIFY(send_logins(round, server.port(), logins, from, user, "guess"));
        QVERIFY2(all_answered(round, 30000), described(round));
        QVERIFY2(server.checks.started("guess") <= bound, QByteArray::number(server.checks.started("guess")));
        QVERIFY2(count(round, Answer::WrongPassword) <= bound, described(round));
        QCOMPARE(count(round, Answer::WrongPassword) + refused(round), logins);
        QVERIFY2(count(round, Answer(told)) >= logins - 2 * bound, described(round));
        for (const auto& client : round) {
            int seconds = 0;
            if (answer_of(*client, &seconds) == Answer(told))
                QVERIFY2(seconds >= 1 && seconds <= 60, QByteArray::number(seconds));
        }
        // A second round within the minute: every login is answered while the checks of its password
        // are held, so none was checked, and told why.
        const int checked = server.checks.started("guess");
        server.checks.hold("guess");
        Clients again;
        QVERIFY(send_logins(again, server.port(), logins, from, user, "guess"));
        QVERIFY2(all_answered(again, 30000), described(again));
        QCOMPARE(server.checks.started("guess"), checked);
        QVERIFY2(count(again, Answer(told)) == logins, described(again));
        server.checks.let_go("guess");
    }

    // While 400 addresses guess, a teacher's login is served within the program's wait: one of the
    // account under guessing, from the address it signs in from, or one of another account at an
    // address that has not failed. The guesses take a second of the only check thread each.
    void a_teacher_is_served_during_a_flood_data() {
        QTest::addColumn<QByteArray>("teacher");
        QTest::addColumn<bool>("known_address");
        QTest::newRow("the account guessed at, from its address") << QByteArray("alice") << true;
        QTest::newRow("another account, from an address that has not failed") << QByteArray("bob") << false;
    }
    void a_teacher_is_served_during_a_flood() {
        QFETCH(QByteArray, teacher);
        QFETCH(bool, known_address);
        ServerFixture server;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = 4096;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QVERIFY(server.add_user("bob", "builder"));
        server.checks.set_ms("wonder", 5);
        server.checks.set_ms("builder", 5);
        const QHostAddress teacher_address(QStringLiteral("127.0.0.2"));
        if (known_address) {
            RawClient earlier;
            QVERIFY(earlier.sign_in(server.port(), teacher, teacher == "alice" ? "wonder" : "builder",
                                    teacher_address));
        }
        const int guessers = 400;
        // Guessers that have failed already, over 80 accounts: each account sees fewer than its bound.
        const auto account = [teacher](int i) {
            return teacher == "alice" ? QByteArray("alice") : "user" + QByteArray::number(i % 80);
        };
        if (!known_address) {
            server.checks.set_ms("guess", 1);
            Clients warm_up;
            QVERIFY(send_logins(warm_up, server.port(), guessers, guesser, account, "guess"));
            QVERIFY2(all_answered(warm_up, 50000), described(warm_up));
            QCOMPARE(count(warm_up, Answer::WrongPassword), guessers);
        }
        server.checks.set_ms("guess", 1000);
        Clients flood;
        QVERIFY(send_logins(flood, server.port(), guessers, guesser, account, "guess"));
        QVERIFY(QTest::qWaitFor(
            [&] { return server.checks.started("guess") >= (known_address ? 1 : guessers + 1); }, 10000));
        RawClient login;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(login.connect_to(server.port(), teacher_address));
        login.send_login(teacher, teacher == "alice" ? "wonder" : "builder");
        QVERIFY2(QTest::qWaitFor([&] { return answer_of(login) != Answer::None; }, kLoginAnswerLimitMs),
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(int(answer_of(login)), int(Answer::SignedIn));
        QVERIFY2(clock.elapsed() < server_login_answer_ms(kLoginAnswerLimitMs),
                 qPrintable(QString::number(clock.elapsed())));
        // The flood was still waiting for its checks.
        QVERIFY2(server.server->password_checks_waiting() > 0, described(flood));
    }

    // Logins whose clients have hung up do not count in the wait that turns a login away as too late:
    // ten such logins wait before an honest one, a second each, and the honest one has three seconds.
    void hung_up_logins_do_not_turn_an_honest_one_away() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.queued_checks = 4096;
        limits.check_ms = 1000;
        limits.answer_ms = 3000;
        std::atomic<bool> opened{false};
        int busy = 0;
        bool checked = false;
        {
            LoginGate gate(limits);
            // Lets the held check go however the test ends: the gate waits for it as it goes.
            const std::shared_ptr<void> open_at_end(nullptr, [&opened](void*) { opened = true; });
            QObject holder;
            QVERIFY(gate.submit(
                guesser(0), &holder,
                [&opened] {
                    while (!opened)
                        QThread::msleep(1);
                    return true;
                },
                [](bool) {}));
            std::vector<std::unique_ptr<QObject>> gone;
            int gone_checked = 0;
            for (int i = 1; i <= 10; ++i) {
                gone.push_back(std::make_unique<QObject>());
                LoginHooks hooks;
                hooks.present = [] { return false; };
                hooks.busy = [&busy] { ++busy; };
                QVERIFY(gate.submit(
                    guesser(i), gone.back().get(), [] { return true; },
                    [&gone_checked](bool) { ++gone_checked; }, hooks));
            }
            QObject honest;
            LoginHooks hooks;
            hooks.present = [] { return true; };
            hooks.busy = [&busy] { ++busy; };
            QVERIFY(gate.submit(
                QHostAddress(QStringLiteral("127.0.0.2")), &honest, [] { return true; },
                [&checked](bool) { checked = true; }, hooks));
            QTest::qWait(200);
            QCOMPARE(busy, 0);
            opened = true;
            QVERIFY(QTest::qWaitFor([&] { return checked; }, 5000));
            QCOMPARE(busy, 0);
            QCOMPARE(gone_checked, 0);
        }
    }

    // The server's own bounds are a few wrong passwords a minute.
    void the_bounds_are_a_few_a_minute() {
        const FailedLoginLimits limits = ServerOptions().wrong_passwords;
        QCOMPARE(limits.window_ms, 60000);
        QVERIFY(limits.per_account_address <= 5);
        QVERIFY(limits.per_address <= 20);
        QVERIFY(limits.per_account + limits.per_account_fresh <= 15);
    }

    // The bounds on a clock of the test's own.
    void a_bound_frees_as_its_wrong_passwords_age() {
        FailedLoginLimits limits;
        FailedLogins failures(limits);
        const QString address = QStringLiteral("127.0.0.5");
        for (int i = 0; i < limits.per_account_address; ++i) {
            const auto attempt = failures.begin("alice", address, i * 1000);
            QVERIFY(std::holds_alternative<LoginAttempt>(attempt));
            failures.failed(std::get<LoginAttempt>(attempt), i * 1000);
        }
        const auto refused = failures.begin("alice", address, 10000);
        QVERIFY(std::holds_alternative<TooManyFailures>(refused));
        QVERIFY(std::get<TooManyFailures>(refused).for_account);
        QCOMPARE(std::get<TooManyFailures>(refused).retry_in_ms, qint64(limits.window_ms - 10000));
        // Another account from the same address is not refused by this one's bound.
        QVERIFY(std::holds_alternative<LoginAttempt>(failures.begin("bob", address, 10000)));
        QVERIFY(std::holds_alternative<LoginAttempt>(failures.begin("alice", address, limits.window_ms + 1)));
    }

    // Once a bound holds a wrong password, no more checks start than could fill it: the others wait
    // for the verdicts, and go on when a check under way turns out right.
    void checks_under_way_wait_while_they_could_fill_a_bound() {
        FailedLoginLimits limits;
        FailedLogins failures(limits);
        const QString address = QStringLiteral("127.0.0.5");
        for (int i = 0; i < limits.per_account_address - 1; ++i)
            failures.failed(std::get<LoginAttempt>(failures.begin("alice", address, 0)), 0);
        auto first = std::get<LoginAttempt>(failures.begin("alice", address, 1));
        auto second = std::get<LoginAttempt>(failures.begin("alice", address, 1));
        auto third = std::get<LoginAttempt>(failures.begin("alice", address, 1));
        QCOMPARE(int(failures.start(first, 1, nullptr)), int(FailedLogins::Start::Now));
        QCOMPARE(int(failures.start(second, 1, nullptr)), int(FailedLogins::Start::Wait));
        failures.signed_in(first, 2);
        QCOMPARE(int(failures.start(second, 2, nullptr)), int(FailedLogins::Start::Now));
        QCOMPARE(int(failures.start(third, 2, nullptr)), int(FailedLogins::Start::Wait));
        // The bound's last wrong password: the login still waiting is refused, unchecked.
        failures.failed(second, 3);
        TooManyFailures refusal;
        QCOMPARE(int(failures.start(third, 3, &refusal)), int(FailedLogins::Start::Refused));
        QVERIFY(refusal.for_account);
        QCOMPARE(refusal.retry_in_ms, qint64(limits.window_ms - 3));
    }

    // The account's bound, kept full by guessers, does not bind an address the account signed in from,
    // until a password fails from it; the fresh share goes to addresses that have not failed.
    void the_account_bound_spares_its_trusted_and_fresh_addresses() {
        FailedLoginLimits limits;
        FailedLogins failures(limits);
        const QString home = QStringLiteral("127.0.0.2");
        auto attempt = failures.begin("alice", home, 0);
        QVERIFY(std::holds_alternative<LoginAttempt>(attempt));
        failures.signed_in(std::get<LoginAttempt>(attempt), 0);
        int checked = 0;
        for (int i = 0; i < 100; ++i) {
            auto guess = failures.begin("alice", guesser(i).toString(), 1000 + i);
            auto* let = std::get_if<LoginAttempt>(&guess);
            if (let && failures.start(*let, 1000 + i, nullptr) == FailedLogins::Start::Now) {
                ++checked;
                failures.failed(*let, 1000 + i);
            }
        }
        QCOMPARE(checked, limits.per_account + limits.per_account_fresh);
        // The guessers' addresses have failed: the fresh share is not theirs again.
        QVERIFY(
            std::holds_alternative<TooManyFailures>(failures.begin("alice", guesser(0).toString(), 2000)));
        attempt = failures.begin("alice", home, 2000);
        QVERIFY(std::holds_alternative<LoginAttempt>(attempt));
        QCOMPARE(int(std::get<LoginAttempt>(attempt).lane), int(CheckLane::Trusted));
        failures.failed(std::get<LoginAttempt>(attempt), 2000);
        QVERIFY(std::holds_alternative<TooManyFailures>(failures.begin("alice", home, 3000)));
    }
};

SCORVO_TEST_CLASS(TestWrongPasswords)
#include "test_wrong_passwords.moc"
