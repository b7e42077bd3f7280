// Wrong passwords are bounded per account and address, per address and per account, however many
// connections and addresses a guesser uses: the logins past the bounds are answered at once, unchecked,
// and told why and for how long; a teacher is still served, within the program's wait.

#include "busy_programs.h"
#include "failed_logins.h"
#include "link/login_answer_time.h"
#include "link/wrong_passwords_notice.h"
#include "login_gate.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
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

// Sends the logins until each has been answered that its password is wrong: on a loaded machine some
// are told the server is busy, as a foreseen wait grows past the answer time, and are sent again, as
// a guesser would. What was answered is what counts, not how long it took.
bool all_failed_once(quint16 port, int logins, const std::function<QHostAddress(int)>& from,
                     const std::function<QByteArray(int)>& user, const QByteArray& password) {
    std::vector<int> left(std::size_t(logins), 0);
    for (int i = 0; i < logins; ++i)
        left[std::size_t(i)] = i;
    for (int round = 0; round < 20 && !left.empty(); ++round) {
        Clients wave;
        const auto nth = [&left](int i) { return left[std::size_t(i)]; };
        if (!send_logins(
                wave, port, int(left.size()), [&](int i) { return from(nth(i)); },
                [&](int i) { return user(nth(i)); }, password) ||
            !all_answered(wave, 60000))
            return false;
        std::vector<int> again;
        for (std::size_t i = 0; i < wave.size(); ++i) {
            const Answer answer = answer_of(*wave[i]);
            if (answer == Answer::Busy)
                again.push_back(left[i]);
            else if (answer != Answer::WrongPassword)
                return false;
        }
        left = again;
    }
    return left.empty();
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

// Logins put to a gate as the server's sessions put them: begun for an account at an address, then
// queued with a client that stays, each under an owner of its own. Counts how the gate answered them.
struct GateLogins {
    explicit GateLogins(LoginGate& gate) : gate(gate) {}
    LoginGate& gate;
    std::vector<std::unique_ptr<QObject>> owners;
    int busy = 0;
    int too_many = 0;
    int failed = 0; // verdicts of a wrong password
    // False when the login is refused at once.
    bool submit(const QHostAddress& from, const QByteArray& account, std::function<bool()> check,
                std::function<void(bool)> done = {}) {
        auto attempt = gate.begin_login(account, from);
        if (!std::holds_alternative<LoginAttempt>(attempt))
            return false;
        owners.push_back(std::make_unique<QObject>());
        LoginHooks hooks;
        hooks.present = [] { return true; };
        hooks.busy = [this] { ++busy; };
        hooks.too_many = [this](const TooManyFailures&) { ++too_many; };
        const auto verdict = [this, done = std::move(done)](bool right) {
            failed += !right;
            if (done)
                done(right);
        };
        return gate.submit(from, owners.back().get(), std::move(check), verdict, hooks,
                           std::get<LoginAttempt>(std::move(attempt)));
    }
    // Takes each verdict as it comes until this many passwords have failed, or 30 s have passed.
    bool failed_by_now(int wanted) {
        QDeadlineTimer deadline(30000);
        while (failed < wanted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return failed >= wanted;
    }
};

// A check that runs until `ends`, then gives `verdict`.
std::function<bool()> held_until(std::atomic<bool>& ends, bool verdict) {
    return [&ends, verdict] {
        while (!ends)
            QThread::msleep(1);
        return verdict;
    };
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

    // The guesses that come together as an account's bounds empty again are held to them: those past
    // the bounds are told that too many wrong passwords were tried, none that the server is busy, even
    // when they are more than the queue of checks holds: they wait for verdicts, not for a thread.
    void guesses_as_the_minute_empties_are_told_why_data() {
        QTest::addColumn<int>("queue");
        QTest::newRow("a queue that holds every guess") << 4096;
        QTest::newRow("a queue of 16 checks") << 16;
    }
    void guesses_as_the_minute_empties_are_told_why() {
        QFETCH(int, queue);
        ServerFixture server;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = queue;
        FailedLoginLimits limits = few_a_minute();
        limits.window_ms = 3000;
        server.options.wrong_passwords = limits;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        server.checks.set_ms("guess", 100);
        const int guessers = 200;
        const auto alice = [](int) { return QByteArray("alice"); };
        const int bound = limits.per_account + limits.per_account_fresh;
        for (int round = 0; round < 3; ++round) {
            Clients clients;
            QVERIFY(send_logins(
                clients, server.port(), guessers, [round](int i) { return guesser(round * guessers + i); },
                alice, "guess"));
            QVERIFY2(all_answered(clients, 20000), described(clients));
            QVERIFY2(count(clients, Answer::WrongPassword) <= bound, described(clients));
            // Before the account's first wrong password, the guesses are a crowd like any other.
            if (round > 0 || queue >= guessers) {
                QVERIFY2(count(clients, Answer::Busy) == 0, described(clients));
                QVERIFY2(count(clients, Answer::TooManyForUser) >= guessers - bound, described(clients));
            }
            // The bounds empty.
            QTest::qWait(limits.window_ms + 200);
        }
    }

    // While 400 addresses guess, a teacher's login is served within the program's wait: one of the
    // account under guessing, from the address it signs in from, or one of another account at an
    // address that has not failed. The guesses take a second of the only check thread each.
    void a_teacher_is_served_during_a_flood_data() {
        QTest::addColumn<QByteArray>("teacher");
        QTest::addColumn<bool>("known_address");
        QTest::addColumn<bool>("one_account"); // else the guessers spread over 80 accounts
        QTest::addColumn<bool>("warmed_up");   // the guessers' addresses have failed before the flood
        QTest::addColumn<bool>("typo");        // the teacher mistypes the password first
        QTest::newRow("the account guessed at, from its address")
            << QByteArray("alice") << true << true << false << false;
        QTest::newRow("the account guessed at, from its address, after a typo")
            << QByteArray("alice") << true << true << false << true;
        QTest::newRow("another account, from an address that has not failed")
            << QByteArray("bob") << false << false << true << false;
        // Their logins come before any has failed; once one has, the others are no longer fresh.
        QTest::newRow("another account, while addresses that have not failed yet guess one")
            << QByteArray("bob") << false << true << false << false;
    }
    void a_teacher_is_served_during_a_flood() {
        QFETCH(QByteArray, teacher);
        QFETCH(bool, known_address);
        QFETCH(bool, one_account);
        QFETCH(bool, warmed_up);
        QFETCH(bool, typo);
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
        const auto account = [one_account](int i) {
            return one_account ? QByteArray("alice") : "user" + QByteArray::number(i % 80);
        };
        if (warmed_up) {
            server.checks.set_ms("guess", 1);
            QVERIFY(all_failed_once(server.port(), guessers, guesser, account, "guess"));
        }
        server.checks.set_ms("guess", 1000);
        Clients flood;
        QVERIFY(send_logins(flood, server.port(), guessers, guesser, account, "guess"));
        QVERIFY(QTest::qWaitFor(
            [&] { return server.checks.started("guess") >= (warmed_up ? guessers + 1 : 1); }, 10000));
        if (typo) {
            RawClient mistyped;
            QVERIFY(mistyped.connect_to(server.port(), teacher_address));
            mistyped.send_login(teacher, "wondre");
            QVERIFY(
                QTest::qWaitFor([&] { return answer_of(mistyped) != Answer::None; }, kLoginAnswerLimitMs));
            QCOMPARE(int(answer_of(mistyped)), int(Answer::WrongPassword));
        }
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

    // Other programs keep every core of the machine busy while guessers spray, and the checks work the
    // processor as hashing does. A teacher at an address her account trusts, also after a typo, and one
    // of an account nobody guesses at a new address, while many addresses spray many other accounts,
    // are served at every press, never told busy: the checks get their share of the machine, a trusted
    // sign-in has a thread of its own, and the account that has not failed keeps its lane's share.
    // What was answered is judged, within the program's wait, not a clock the other programs slow.
    void teachers_are_served_on_a_busy_machine_data() {
        QTest::addColumn<QByteArray>("teacher");
        QTest::addColumn<bool>("known_address");
        QTest::addColumn<bool>("typo");
        QTest::addColumn<int>("addresses"); // that spray, each failed once before
        QTest::newRow("at her usual computer, during a spray from one address")
            << QByteArray("alice") << true << false << 1;
        QTest::newRow("at her usual computer after a typo, during a spray from many addresses")
            << QByteArray("alice") << true << true << 40;
        QTest::newRow("of an account nobody guesses, at a new address, during a spray from many addresses")
            << QByteArray("carol") << false << false << 40;
    }
    void teachers_are_served_on_a_busy_machine() {
        QFETCH(QByteArray, teacher);
        QFETCH(bool, known_address);
        QFETCH(bool, typo);
        QFETCH(int, addresses);
        ServerFixture server;
        server.options.password_check_threads = 1;
        server.options.max_queued_password_checks = 4096;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QVERIFY(server.add_user("carol", "singer"));
        const QByteArray password = teacher == "alice" ? "wonder" : "singer";
        const QHostAddress teacher_address(QStringLiteral("127.0.0.2"));
        if (known_address) {
            RawClient earlier;
            QVERIFY(earlier.sign_in(server.port(), teacher, password, teacher_address));
        }
        const auto from = [addresses](int i) { return guesser(i % addresses); };
        const auto sprayed = [](int i) { return "user" + QByteArray::number(i % 20); };
        if (addresses > 1) {
            server.checks.set_ms("guess", 1);
            QVERIFY(all_failed_once(server.port(), addresses, from, sprayed, "guess"));
        }
        server.checks.set_cpu_ms("guess", 150);
        server.checks.set_cpu_ms(password, 150);
        server.checks.set_cpu_ms("wondre", 150);
        const BusyPrograms others(2);
        QVERIFY(others.running() > 0);
        Clients spray;
        int guesses_started = server.checks.started("guess");
        for (int press = 0; press < 3; ++press) {
            // The spray goes on: another wave before each press, under the bounds of each account.
            QVERIFY(send_logins(spray, server.port(), 40, from, sprayed, "guess"));
            QVERIFY(QTest::qWaitFor([&] { return server.checks.started("guess") > guesses_started; }, 20000));
            guesses_started = server.checks.started("guess");
            if (typo && press == 0) {
                RawClient mistyped;
                QVERIFY(mistyped.connect_to(server.port(), teacher_address));
                mistyped.send_login(teacher, "wondre");
                QVERIFY(QTest::qWaitFor([&] { return answer_of(mistyped) != Answer::None; },
                                        kLoginAnswerLimitMs));
                QCOMPARE(int(answer_of(mistyped)), int(Answer::WrongPassword));
            }
            RawClient login;
            QVERIFY(login.connect_to(server.port(), teacher_address));
            login.send_login(teacher, password);
            QVERIFY2(QTest::qWaitFor([&] { return answer_of(login) != Answer::None; }, kLoginAnswerLimitMs),
                     qPrintable(QStringLiteral("press %1 unanswered; %2").arg(press).arg(described(spray))));
            QVERIFY2(answer_of(login) == Answer::SignedIn,
                     qPrintable(QStringLiteral("press %1 answered %2; spray: %3")
                                    .arg(press)
                                    .arg(int(answer_of(login)))
                                    .arg(described(spray))));
        }
    }

    // Guessers at addresses that have failed fill the queue of checks with logins of user names that have
    // not failed. A teacher from an address the account trusts, or from one that has not failed, still
    // gets a place: the newest login of the longest line of guesses is told the server is busy instead.
    // A login from an address that has failed finds the queue full, as before.
    void a_full_queue_of_guesses_makes_room_for_a_teacher_data() {
        QTest::addColumn<QByteArray>("teacher");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("known_address");
        QTest::addColumn<int>("answer");
        QTest::newRow("from an address the account trusts")
            << QByteArray("alice") << QStringLiteral("127.0.0.2") << true << int(Answer::SignedIn);
        QTest::newRow("from an address that has not failed")
            << QByteArray("bob") << QStringLiteral("127.0.0.3") << false << int(Answer::SignedIn);
        QTest::newRow("from an address that has failed")
            << QByteArray("bob") << guesser(0).toString() << false << int(Answer::Busy);
    }
    void a_full_queue_of_guesses_makes_room_for_a_teacher() {
        QFETCH(QByteArray, teacher);
        QFETCH(QString, address);
        QFETCH(bool, known_address);
        QFETCH(int, answer);
        ServerFixture server;
        server.options.password_check_threads = 1;
        const int queue = 8;
        server.options.max_queued_password_checks = queue;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        QVERIFY(server.add_user("bob", "builder"));
        const QByteArray password = teacher == "alice" ? "wonder" : "builder";
        server.checks.set_ms(password, 5);
        server.checks.set_ms("guess", 1);
        const QHostAddress teacher_address(address);
        if (known_address) {
            RawClient earlier;
            QVERIFY(earlier.sign_in(server.port(), teacher, password, teacher_address));
        }
        const int guessers = 4;
        Clients warm_up;
        QVERIFY(send_logins(
            warm_up, server.port(), guessers, guesser, [](int i) { return "warm" + QByteArray::number(i); },
            "guess"));
        QVERIFY2(all_answered(warm_up, 10000), described(warm_up));
        QCOMPARE(count(warm_up, Answer::WrongPassword), guessers);
        // One guess on the only thread, held there; the queue full behind it, the rest told busy.
        server.checks.hold("guess");
        const int logins = 6 * guessers;
        Clients flood;
        QVERIFY(send_logins(
            flood, server.port(), logins, [](int i) { return guesser(i % 4); },
            [](int i) { return "user" + QByteArray::number(i); }, "guess"));
        QVERIFY2(QTest::qWaitFor([&] { return count(flood, Answer::Busy) == logins - 1 - queue; }, 10000),
                 described(flood));
        QCOMPARE(server.server->password_checks_waiting(), queue);
        RawClient login;
        QVERIFY(login.connect_to(server.port(), teacher_address));
        login.send_login(teacher, password);
        QTest::qWait(300);
        QVERIFY(server.server->password_checks_waiting() <= queue);
        server.checks.let_go("guess");
        QVERIFY(QTest::qWaitFor([&] { return answer_of(login) != Answer::None; }, 10000));
        QCOMPARE(int(answer_of(login)), answer);
        QVERIFY2(all_answered(flood, 10000), described(flood));
        const int bumped = answer == int(Answer::SignedIn) ? 1 : 0;
        QVERIFY2(count(flood, Answer::Busy) == logins - 1 - queue + bumped, described(flood));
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

    // Logins that leave the queue unchecked give their places back at once: once the clients of a full
    // queue have hung up, or the newest of them has given its place to a login of a lane ahead, the
    // next login finds the room they left, not a queue still full.
    void logins_gone_from_a_full_queue_leave_room_data() {
        QTest::addColumn<bool>("hung_up");
        QTest::newRow("the waiting clients hung up") << true;
        QTest::newRow("a guess gave its place to a teacher") << false;
    }
    void logins_gone_from_a_full_queue_leave_room() {
        QFETCH(bool, hung_up);
        LoginLimits limits;
        limits.check_threads = 1;
        const int queue = 4;
        limits.queued_checks = queue;
        limits.check_ms = 1000;
        limits.answer_ms = 8000;
        std::atomic<bool> opened{false};
        {
            LoginGate gate(limits);
            // Lets the held check go however the test ends: the gate waits for it as it goes.
            const std::shared_ptr<void> open_at_end(nullptr, [&opened](void*) { opened = true; });
            GateLogins logins(gate);
            const auto submit = [&logins](const QHostAddress& from, const QByteArray& account,
                                          std::function<bool()> check) {
                return logins.submit(from, account, std::move(check));
            };
            const auto right = [] { return true; };
            const auto teacher = [](int i) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i)); };
            // The guessers' addresses have failed: their logins wait behind the teachers'.
            for (int i = 1; i <= 2; ++i)
                QVERIFY(submit(guesser(i), "warm", [] { return false; }));
            QVERIFY(QTest::qWaitFor([&] { return logins.failed == 2; }, 5000));
            QVERIFY(submit(guesser(0), "holder", held_until(opened, true)));
            for (int i = 0; i < queue; ++i)
                QVERIFY(submit(guesser(1 + i % 2), "user" + QByteArray::number(i), right));
            QTest::qWait(50);
            QCOMPARE(gate.queued(), queue);
            const std::size_t guesses = logins.owners.size() - queue;
            if (hung_up) {
                for (int i = 0; i < queue; ++i)
                    gate.release(guesser(1 + i % 2), logins.owners[guesses + std::size_t(i)].get());
                QCOMPARE(gate.queued(), 0);
                QTest::qWait(50);
                for (int i = 0; i < queue; ++i)
                    QVERIFY(submit(teacher(i), "teacher" + QByteArray::number(i), right));
            } else {
                // The guesses give their places to teachers; one teacher hangs up, and the next finds
                // its place, with no guess left to take one from.
                for (int i = 0; i < queue; ++i)
                    QVERIFY(submit(teacher(i), "teacher" + QByteArray::number(i), right));
                QCOMPARE(gate.queued(), queue);
                gate.release(teacher(0), logins.owners[guesses + queue].get());
                QCOMPARE(gate.queued(), queue - 1);
                QVERIFY(submit(teacher(queue), "latecomer", right));
            }
            QCOMPARE(gate.queued(), queue);
            opened = true;
        }
    }

    // Many addresses spray many accounts, each under its bounds, and fill the queue of checks, several
    // logins an address, behind a check that holds the only thread. Once the sprayers have failed, a
    // teacher at a new address is checked in her lane's share, not turned away by the queue of the
    // others: the turns reach her before the sprayers' later logins, and the one they would reach last
    // gives its place up (told busy), so the queue keeps its length. Before any of them has failed, no
    // login tells the sprayers from teachers, and none that has not failed gives its place up: the
    // newcomer past the full queue is told busy, and every login waiting is checked. Another login of
    // a sprayer, last in its address's line, is refused at once.
    void a_login_keeps_its_lane_share_past_a_full_queue_data() {
        QTest::addColumn<QByteArray>("teacher");
        QTest::addColumn<bool>("sprayers_failed"); // else their logins wait in the fresh lane
        QTest::newRow("a sprayed account at a new address") << QByteArray("sprayed0") << true;
        QTest::newRow("an account nobody guesses at a new address") << QByteArray("carol") << true;
        QTest::newRow("an account nobody guesses, before any spray failed") << QByteArray("carol") << false;
    }
    void a_login_keeps_its_lane_share_past_a_full_queue() {
        QFETCH(QByteArray, teacher);
        QFETCH(bool, sprayers_failed);
        const bool queued = sprayers_failed;
        LoginLimits limits;
        limits.check_threads = 1;
        const int queue = 12;
        limits.queued_checks = queue;
        limits.check_ms = 100;
        limits.answer_ms = 8000;
        std::atomic<bool> opened{false};
        {
            LoginGate gate(limits);
            const std::shared_ptr<void> open_at_end(nullptr, [&opened](void*) { opened = true; });
            GateLogins logins(gate);
            const auto wrong = [] { return false; };
            const int sprayers = 4;
            const auto sprayed = [](int i) { return "sprayed" + QByteArray::number(i % 4); };
            if (sprayers_failed) {
                for (int i = 0; i < sprayers; ++i)
                    QVERIFY(logins.submit(guesser(i), sprayed(i), wrong));
                QVERIFY(logins.failed_by_now(sprayers));
            }
            QVERIFY(
                logins.submit(QHostAddress(QStringLiteral("127.0.0.9")), "holder", held_until(opened, true)));
            QTRY_COMPARE(gate.queued(), 0);
            // Three rounds of guesses, each account guessed from three addresses: under every bound.
            for (int round = 0; round < queue / sprayers; ++round)
                for (int i = 0; i < sprayers; ++i)
                    QVERIFY(logins.submit(guesser(i), sprayed(i + round), wrong));
            QCOMPARE(gate.queued(), queue);
            QVERIFY(!logins.submit(guesser(0), sprayed(3), wrong));
            QCOMPARE(gate.queued(), queue);
            QCOMPARE(logins.busy, 0);
            bool signed_in = false;
            QVERIFY2(logins.submit(
                         QHostAddress(QStringLiteral("127.0.0.3")), teacher, [] { return true; },
                         [&signed_in](bool in) { signed_in = in; }) == queued,
                     queued ? "the teacher was turned away by the queue of the others"
                            : "a login that has not failed gave its place up");
            QCOMPARE(gate.queued(), queue);
            const int given_up = queued ? 1 : 0;
            QTRY_COMPARE(logins.busy, given_up);
            opened = true;
            if (queued)
                QTRY_VERIFY_WITH_TIMEOUT(signed_in, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(logins.failed, (sprayers_failed ? sprayers : 0) + queue - given_up,
                                      10000);
            QCOMPARE(logins.busy, given_up);
            QCOMPARE(logins.too_many, 0);
        }
    }

    // Logins held back by their bound of wrong passwords take no thread in the wait foreseen for the
    // others: those a check under way could fill it with, and those behind the one check its room
    // leaves. Once the bound has filled they are told, at once, that too many wrong passwords were
    // tried, even while the thread checks another login, and never that the server is busy. The
    // teachers behind the guessers' addresses, waiting behind them, sign in.
    void logins_held_by_their_bound_are_no_wait_for_others() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.queued_checks = 4096;
        limits.check_ms = 1000;
        limits.answer_ms = 8000;
        std::atomic<bool> guess_ends{false};
        std::atomic<bool> other_ends{false};
        int teachers_in = 0;
        {
            LoginGate gate(limits);
            // Lets the held checks go however the test ends: the gate waits for them as it goes.
            const std::shared_ptr<void> open_at_end(nullptr, [&](void*) { guess_ends = other_ends = true; });
            GateLogins logins(gate);
            const auto submit = [&logins](const QHostAddress& from, const QByteArray& account,
                                          std::function<bool()> check, std::function<void(bool)> done = {}) {
                return logins.submit(from, account, std::move(check), std::move(done));
            };
            // A check takes the second the gate foresees.
            const auto wrong = [] {
                QThread::msleep(1000);
                return false;
            };
            const auto right = [] { return true; };
            const auto count_in = [&teachers_in](bool in) { teachers_in += in; };
            const int& busy = logins.busy;
            const int& too_many = logins.too_many;
            const int& failed = logins.failed;
            const int bound = limits.wrong_passwords.per_account_address;
            const QHostAddress first = guesser(0);
            const QHostAddress second = guesser(1);
            for (int i = 1; i < bound; ++i) {
                QVERIFY(submit(first, "alice", wrong));
                QVERIFY(submit(second, "dave", wrong));
                QVERIFY(QTest::qWaitFor([&] { return failed == 2 * i; }, 10000));
            }
            QCOMPARE(busy, 0);
            // Alice's last wrong password is under way; dave's bound has room for one more check.
            QVERIFY(submit(first, "alice", held_until(guess_ends, false)));
            const int held = 10;
            for (int i = 0; i < held; ++i) {
                QVERIFY(submit(first, "alice", wrong));
                QVERIFY(submit(second, "dave", wrong));
            }
            QVERIFY(submit(first, "bob", right, count_in));
            QVERIFY(submit(second, "erin", right, count_in));
            // Another address's login, which takes the thread when the guess ends.
            QVERIFY(submit(QHostAddress(QStringLiteral("127.0.0.3")), "carol", held_until(other_ends, true)));
            QTest::qWait(300);
            QCOMPARE(busy, 0);
            guess_ends = true;
            QVERIFY2(QTest::qWaitFor([&] { return too_many == held; }, 1000),
                     qPrintable(QString::number(too_many)));
            QCOMPARE(teachers_in, 0);
            other_ends = true;
            QVERIFY(QTest::qWaitFor([&] { return teachers_in == 2; }, 10000));
            QCOMPARE(too_many, 2 * held - 1);
            QCOMPARE(busy, 0);
            QCOMPARE(failed, 2 * bound);
        }
    }

    // A guesser whose thousands of addresses have each failed once: the gate remembers them, and a login
    // that comes afterwards costs what it cost before they came, not a look at each of them.
    void remembered_addresses_are_no_cost_to_each_login() {
        LoginLimits limits;
        limits.check_threads = 2;
        limits.queued_checks = 20000;
        limits.check_ms = 1;
        limits.answer_ms = 600000;
        limits.failure_delay_ms = 0;
        LoginGate gate(limits);
        GateLogins gate_logins(gate);
        const auto submit = [&gate_logins](const QHostAddress& from, const QByteArray& account) {
            return gate_logins.submit(from, account, [] { return false; });
        };
        QTimer tick;
        tick.start(100);
        const auto failed_by_now = [&gate_logins](int wanted) { return gate_logins.failed_by_now(wanted); };
        const auto address = [](int i) {
            return QHostAddress(
                QStringLiteral("10.%1.%2.%3").arg(i / 62500).arg((i / 250) % 250).arg(1 + i % 250));
        };
        // What the logins cost the thread that answers, in its own processor time: other programs on
        // the machine slow a clock on the wall, not this one.
        const auto logins_take_ms = [&](int first, int logins) {
            const double start = thread_cpu_ms();
            for (int i = first; i < first + logins; ++i) {
                if (!submit(guesser(i), "y" + QByteArray::number(i)) ||
                    !failed_by_now(gate_logins.failed + 1))
                    return qint64(-1);
            }
            return qint64(thread_cpu_ms() - start);
        };
        // The fastest of a few rounds: a loaded machine stalls a round now and then, not every one.
        const int logins = 300;
        const int rounds = 3;
        const auto fastest_ms = [&](int first) {
            qint64 fastest = -1;
            for (int r = 0; r < rounds; ++r) {
                const qint64 took = logins_take_ms(first + r * logins, logins);
                if (took < 0)
                    return qint64(-1);
                fastest = fastest < 0 ? took : std::min(fastest, took);
            }
            return fastest;
        };
        const qint64 before = fastest_ms(0);
        QVERIFY(before >= 0);
        const int remembered = 20000;
        const int round = 100;
        for (int i = 0; i < remembered; ++i) {
            QVERIFY(submit(address(i), "x" + QByteArray::number(i)));
            if ((i + 1) % round == 0)
                QVERIFY(failed_by_now(rounds * logins + i + 1));
        }
        const qint64 after = fastest_ms(rounds * logins);
        QVERIFY(after >= 0);
        QVERIFY2(after < 3 * before + 100,
                 qPrintable(QStringLiteral("%1 ms, then %2 ms").arg(before).arg(after)));
    }

    // Thousands of addresses wait, held back by the account's bound, while another address's logins are
    // refused by their own bound as a check ends: those are refused in its one turn, not each in a
    // turn of its own behind every address that waits, so the thread is free again within moments.
    void logins_refused_at_their_turn_cost_no_round_of_turns() {
        LoginLimits limits;
        limits.check_threads = 2;
        limits.queued_checks = 20000;
        limits.check_ms = 1;
        limits.answer_ms = 600000;
        limits.failure_delay_ms = 0;
        std::atomic<bool> alice_ends{false};
        std::atomic<bool> carol_ends{false};
        {
            LoginGate gate(limits);
            const std::shared_ptr<void> open_at_end(nullptr, [&](void*) { alice_ends = carol_ends = true; });
            GateLogins logins(gate);
            const auto submit = [&logins](const QHostAddress& from, const QByteArray& account,
                                          std::function<bool()> check) {
                return logins.submit(from, account, std::move(check));
            };
            const auto wrong = [] { return false; };
            const int& too_many = logins.too_many;
            const int& busy = logins.busy;
            const int waiting = 4000;
            const auto address = [](int i) {
                return QHostAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(1 + i % 250));
            };
            // Every address that will wait has failed once: none takes the share of fresh addresses.
            // Each verdict as it comes, not after a pause between looks: thousands of checks run in turn.
            QTimer tick;
            tick.start(100);
            const auto failed_by_now = [&logins](int wanted) { return logins.failed_by_now(wanted); };
            // In rounds: what a queue of thousands costs as each check ends is not what is timed here.
            const int round = 200;
            for (int i = 0; i < waiting; ++i) {
                QVERIFY(submit(address(i), "x" + QByteArray::number(i), wrong));
                if ((i + 1) % round == 0)
                    QVERIFY(failed_by_now(i + 1));
            }
            const FailedLoginLimits bounds = limits.wrong_passwords;
            for (int i = 0; i < bounds.per_account - 1; ++i)
                QVERIFY(submit(guesser(i), "alice", wrong));
            const QHostAddress carol_guesser = guesser(100);
            for (int i = 0; i < bounds.per_account_address - 1; ++i)
                QVERIFY(submit(carol_guesser, "carol", wrong));
            QVERIFY(failed_by_now(waiting + bounds.per_account - 1 + bounds.per_account_address - 1));
            // The last wrong password of each bound under way, one on each thread.
            QVERIFY(submit(guesser(50), "alice", held_until(alice_ends, false)));
            QVERIFY(submit(carol_guesser, "carol", held_until(carol_ends, false)));
            for (int i = 0; i < waiting; ++i)
                QVERIFY(submit(address(i), "alice", wrong));
            const int refused = 250;
            for (int i = 0; i < refused; ++i)
                QVERIFY(submit(carol_guesser, "carol", wrong));
            QTest::qWait(100);
            QCOMPARE(too_many, 0);
            QElapsedTimer clock;
            clock.start();
            carol_ends = true;
            QVERIFY2(QTest::qWaitFor([&] { return too_many == refused; }, 60000),
                     qPrintable(QString::number(too_many)));
            QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(busy, 0);
        }
    }

    // A guesser with a few hundred addresses keeps the account's bound full: each second it tries its
    // addresses in turn until one is let through. Each address takes the share kept for addresses that
    // have not failed once, not again every quarter of an hour; once they are spent, a teacher at an
    // address the account has never used is checked again.
    void a_guesser_spends_an_address_on_each_fresh_guess() {
        const FailedLoginLimits limits;
        FailedLogins failures(limits);
        const int addresses = 300;
        const qint64 minutes = 180;
        const QString teacher = QStringLiteral("127.0.0.2");
        int guesses = 0;
        int next = 0;
        std::optional<qint64> teacher_checked;
        const auto let_through = [&failures](const QString& address,
                                             qint64 now) -> std::optional<LoginAttempt> {
            auto attempt = failures.begin("alice", address, now);
            auto* let = std::get_if<LoginAttempt>(&attempt);
            if (!let || failures.start(*let, now, nullptr) != FailedLogins::Start::Now)
                return std::nullopt;
            return *let;
        };
        for (qint64 second = 0; second < minutes * 60; ++second) {
            const qint64 now = second * 1000;
            for (int tried = 0; tried < addresses; ++tried) {
                const QString address = guesser(next).toString();
                next = (next + 1) % addresses;
                if (const auto guess = let_through(address, now)) {
                    ++guesses;
                    failures.failed(*guess, now);
                    break;
                }
            }
            // The teacher tries once a minute, between the guesser's tries.
            if (second % 60 == 30 && !teacher_checked) {
                if (const auto login = let_through(teacher, now + 500)) {
                    failures.signed_in(*login, now + 500);
                    teacher_checked = now + 500;
                }
            }
        }
        QVERIFY2(guesses <= minutes * limits.per_account + addresses, qPrintable(QString::number(guesses)));
        QVERIFY(teacher_checked);
        QVERIFY2(*teacher_checked <= (addresses / limits.per_account_fresh + 2) * 60000,
                 qPrintable(QString::number(*teacher_checked)));
    }

    // A guesser with a great many addresses, each failing once: what is remembered of them stays
    // bounded, and a login costs about the same however many are remembered.
    void many_addresses_cost_little_to_remember() {
        FailedLoginLimits limits;
        limits.failed_addresses_kept = 100000;
        FailedLogins failures(limits);
        const int logins = 400000;
        const int a_minute_of_logins = 30000; // 500 a second
        QElapsedTimer clock;
        clock.start();
        int most = 0;
        int i = 0;
        for (; i < logins && clock.elapsed() < 60000; ++i) {
            const qint64 now = qint64(i) * 2;
            const QString address =
                QStringLiteral("10.%1.%2.%3").arg(i >> 16).arg((i >> 8) & 255).arg(i & 255);
            auto attempt = failures.begin("user" + QByteArray::number(i % 1000), address, now);
            auto* let = std::get_if<LoginAttempt>(&attempt);
            if (let && failures.start(*let, now, nullptr) == FailedLogins::Start::Now)
                failures.failed(*let, now);
            most = qMax(most, failures.remembered());
        }
        QVERIFY2(i == logins, qPrintable(QStringLiteral("%1 logins in a minute").arg(i)));
        QVERIFY2(most <= limits.failed_addresses_kept + 2 * a_minute_of_logins,
                 qPrintable(QString::number(most)));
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

    // A full bound refuses a login whatever checks are under way in its other bounds: one that comes
    // is answered at once, one that waits is refused at its turn, not kept waiting.
    void a_full_bound_refuses_whatever_is_under_way_data() {
        QTest::addColumn<bool>("for_account");
        QTest::newRow("the account's bound") << true;
        QTest::newRow("the address's bound") << false;
    }
    void a_full_bound_refuses_whatever_is_under_way() {
        QFETCH(bool, for_account);
        FailedLoginLimits limits;
        FailedLogins failures(limits);
        const QString address = QStringLiteral("127.0.0.5");
        for (int i = 0; i < limits.per_account_address - 1; ++i)
            failures.failed(std::get<LoginAttempt>(failures.begin("alice", address, 0)), 0);
        // The pair's last wrong password may be under way: the logins behind it wait for its verdict.
        auto under_way = std::get<LoginAttempt>(failures.begin("alice", address, 1));
        QCOMPARE(int(failures.start(under_way, 1, nullptr)), int(FailedLogins::Start::Now));
        auto waiting = std::get<LoginAttempt>(failures.begin("alice", address, 1));
        QCOMPARE(int(failures.start(waiting, 1, nullptr)), int(FailedLogins::Start::Wait));
        const int more = for_account ? limits.per_account - (limits.per_account_address - 1)
                                     : limits.per_address - (limits.per_account_address - 1);
        for (int i = 0; i < more; ++i) {
            const QString from = for_account ? guesser(i).toString() : address;
            const QByteArray account = for_account ? QByteArray("alice") : "user" + QByteArray::number(i);
            failures.failed(std::get<LoginAttempt>(failures.begin(account, from, 2)), 2);
        }
        const auto coming = failures.begin("alice", address, 3);
        QVERIFY(std::holds_alternative<TooManyFailures>(coming));
        QCOMPARE(std::get<TooManyFailures>(coming).for_account, for_account);
        TooManyFailures refusal;
        QCOMPARE(int(failures.start(waiting, 3, &refusal)), int(FailedLogins::Start::Refused));
        QCOMPARE(refusal.for_account, for_account);
        QCOMPARE(int(failures.may_start(waiting, 3)), int(FailedLogins::Start::Refused));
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
        // A teacher who mistypes at home is still trusted there; a few wrong passwords end the trust.
        for (int typo = 0; typo < limits.trust_failures; ++typo) {
            attempt = failures.begin("alice", home, 2000 + typo);
            QVERIFY2(std::holds_alternative<LoginAttempt>(attempt), qPrintable(QString::number(typo)));
            QCOMPARE(int(std::get<LoginAttempt>(attempt).lane), int(CheckLane::Trusted));
            failures.failed(std::get<LoginAttempt>(attempt), 2000 + typo);
        }
        QVERIFY(std::holds_alternative<TooManyFailures>(failures.begin("alice", home, 3000)));
    }

    // As the minute of an account that has failed lately empties, the guesses that come together are
    // held to its bounds: no more of their checks start than could fill them. An account that has
    // failed nothing has its logins checked together, as many as come.
    void logins_together_as_the_minute_empties_data() {
        QTest::addColumn<bool>("guessed");
        QTest::addColumn<int>("started");
        const FailedLoginLimits limits;
        QTest::newRow("an account guessed at a minute ago")
            << true << limits.per_account + limits.per_account_fresh;
        QTest::newRow("an account that has failed nothing") << false << 40;
    }
    void logins_together_as_the_minute_empties() {
        QFETCH(bool, guessed);
        QFETCH(int, started);
        const FailedLoginLimits limits;
        FailedLogins failures(limits);
        int next = 0;
        if (guessed) {
            for (int i = 0; i < limits.per_account; ++i, ++next)
                failures.failed(std::get<LoginAttempt>(failures.begin("alice", guesser(next).toString(), 0)),
                                0);
        }
        const qint64 later = limits.window_ms + 1000;
        int now_started = 0;
        for (int i = 0; i < 40; ++i, ++next) {
            auto attempt = failures.begin("alice", guesser(next).toString(), later);
            QVERIFY(std::holds_alternative<LoginAttempt>(attempt));
            now_started +=
                failures.start(std::get<LoginAttempt>(attempt), later, nullptr) == FailedLogins::Start::Now;
        }
        QCOMPARE(now_started, started);
    }
};

SCORVO_TEST_CLASS(TestWrongPasswords)
#include "test_wrong_passwords.moc"
