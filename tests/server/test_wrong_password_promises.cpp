// The promises the bounds of wrong passwords make to a teacher, each held by a check that fails when
// the promise is broken: the sweep of idle entries keeps the addresses accounts trust, a sign-in renews
// the trust spent by typos, the time to try again is counted from the wrong password that frees the
// bound, the logins that have not failed take three checks for one of the rest, and the checks run
// beside the thread that answers, a flood on no more threads than cores but one.

#include "checked_login.h"
#include "failed_logins.h"
#include "login_gate.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;

bool trusted(FailedLogins& failures, const QByteArray& account, const QString& address, qint64 now) {
    const auto begun = failures.begin(account, address, now);
    return std::holds_alternative<LoginAttempt>(begun) && std::get<LoginAttempt>(begun).trusted;
}

#ifdef Q_OS_LINUX
int nice_of_this_thread() {
    errno = 0;
    return ::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)));
}
#endif

} // namespace

class TestWrongPasswordPromises : public QObject {
    Q_OBJECT
private slots:
    void the_sweep_keeps_the_trusted_addresses_data() {
        QTest::addColumn<qint64>("signed_in_ago");
        QTest::addColumn<int>("typos");
        QTest::addColumn<bool>("still_trusted");
        QTest::newRow("signed in an hour ago") << qint64(60 * kMinute) << 0 << true;
        QTest::newRow("signed in 29 days ago, two typos since") << 29 * kDay << 2 << true;
        QTest::newRow("signed in 31 days ago") << 31 * kDay << 0 << false;
        QTest::newRow("three typos since") << qint64(60 * kMinute) << 3 << false;
    }
    // Thousands of other logins come meanwhile, and each thousand sweeps the idle entries away.
    void the_sweep_keeps_the_trusted_addresses() {
        QFETCH(qint64, signed_in_ago);
        QFETCH(int, typos);
        QFETCH(bool, still_trusted);
        FailedLogins failures;
        QVERIFY(checked(failures, "alice", "10.0.0.1", 0, true));
        for (int typo = 0; typo < typos; ++typo)
            QVERIFY(checked(failures, "alice", "10.0.0.1", (typo + 1) * 2 * kMinute, false));
        const qint64 now = signed_in_ago;
        for (int i = 0; i < 3000; ++i)
            QVERIFY(checked(failures, "user" + QByteArray::number(i),
                            QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250), now - 3000 + i, true));
        QCOMPARE(trusted(failures, "alice", "10.0.0.1", now), still_trusted);
    }

    // A teacher who mistypes twice a week and signs in between stays trusted for good.
    void a_sign_in_renews_the_trust_spent_by_typos() {
        const FailedLoginLimits limits;
        FailedLogins failures(limits);
        const QString at = QStringLiteral("10.0.0.1");
        qint64 now = 0;
        QVERIFY(checked(failures, "alice", at, now, true));
        for (int week = 0; week < 3; ++week) {
            for (int typo = 0; typo < limits.trust_failures - 1; ++typo) {
                now += 2 * kMinute;
                QVERIFY(checked(failures, "alice", at, now, false));
                QVERIFY2(trusted(failures, "alice", at, now), qPrintable(QString::number(week)));
            }
            now += 2 * kMinute;
            QVERIFY(checked(failures, "alice", at, now, true));
        }
        // Without a sign-in between, the typos end the trust.
        for (int typo = 0; typo < limits.trust_failures; ++typo) {
            now += 2 * kMinute;
            QVERIFY(checked(failures, "alice", at, now, false));
        }
        QVERIFY(!trusted(failures, "alice", at, now));
    }

    // A teacher at an address she trusts who types a wrong password is counted, from that password on,
    // in the bounds of the address as any other login, not in her pair's alone: with the address one
    // failure short of its bound, her typo fills it.
    void a_trusted_login_that_fails_counts_for_its_address() {
        const FailedLoginLimits limits;
        const QString home = QStringLiteral("10.1.0.1");
        qint64 now = 1000;
        FailedLogins failures(limits);
        QVERIFY(checked(failures, "alice", home, now, true));
        QVERIFY(trusted(failures, "alice", home, now));
        for (int i = 0; i < limits.per_address - 1; ++i)
            QVERIFY(checked(failures, "guess" + QByteArray::number(i), home, now += 10, false));
        QVERIFY(std::holds_alternative<LoginAttempt>(failures.begin("someone", home, now)));
        QVERIFY(checked(failures, "alice", home, now += 10, false));
        QVERIFY2(std::holds_alternative<TooManyFailures>(failures.begin("someone", home, now)),
                 "the trusted login's failure was not counted for its address");
    }

    // The failures of an address in a row are forgotten once it has failed nothing for their time: the
    // next refusal is held as the first again.
    void failures_in_a_row_are_forgotten_after_a_quiet_time() {
        const FailedLoginLimits limits;
        const QString from = QStringLiteral("10.4.0.1");
        qint64 now = 1000;
        FailedLogins failures(limits);
        for (int i = 0; i < 4; ++i)
            QVERIFY(checked(failures, "carol" + QByteArray::number(i), from, now += kMinute, false));
        QCOMPARE(failures.failures_in_a_row(from, now + limits.failures_in_a_row_ms), 4);
        QCOMPARE(failures.failures_in_a_row(from, now + limits.failures_in_a_row_ms + 1), 0);
        QVERIFY(checked(failures, "carol", from, now += limits.failures_in_a_row_ms + 1000, false));
        QCOMPARE(failures.failures_in_a_row(from, now), 1);
        // Through the gate: the hold of the next refusal starts over.
        LoginLimits gate_limits;
        gate_limits.failure_delay_ms = 100;
        gate_limits.wrong_passwords.failures_in_a_row_ms = 300;
        LoginGate gate(gate_limits);
        const QHostAddress address(from);
        for (int i = 0; i < 3; ++i) {
            auto begun = gate.begin_login("dave" + QByteArray::number(i), address);
            QVERIFY(std::holds_alternative<LoginAttempt>(begun));
            QObject owner;
            bool done = false;
            QVERIFY(gate.submit(
                address, &owner, [] { return false; }, [&done](bool) { done = true; }, {},
                std::get<LoginAttempt>(std::move(begun))));
            QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
            gate.release(address, &owner);
        }
        QCOMPARE(gate.refusal_hold_ms(address), 400);
        QTest::qWait(500);
        QCOMPARE(gate.refusal_hold_ms(address), 100);
    }

    void the_time_to_try_again_counts_from_the_failure_that_frees_the_bound_data() {
        QTest::addColumn<bool>("one_address");
        QTest::newRow("one account from one address") << false;
        QTest::newRow("one address, many accounts") << true;
    }
    // Four checks start together, before the first wrong password, against a bound of two; they fail a
    // second apart. One more login may come once three of them have left the minute: the third
    // failure's minute, not the first one's.
    void the_time_to_try_again_counts_from_the_failure_that_frees_the_bound() {
        QFETCH(bool, one_address);
        FailedLoginLimits limits;
        limits.per_account_address = one_address ? 10 : 2;
        limits.per_address = one_address ? 2 : 20;
        FailedLogins failures(limits);
        const QString at = QStringLiteral("10.0.0.1");
        const auto account = [one_address](int i) {
            return one_address ? "user" + QByteArray::number(i) : "alice";
        };
        std::vector<LoginAttempt> together;
        for (int i = 0; i < 4; ++i) {
            auto begun = failures.begin(account(i), at, 0);
            QVERIFY(std::holds_alternative<LoginAttempt>(begun));
            together.push_back(std::get<LoginAttempt>(begun));
            QCOMPARE(int(failures.start(together.back(), 0, nullptr)), int(FailedLogins::Start::Now));
        }
        for (int i = 0; i < 4; ++i)
            failures.failed(together[std::size_t(i)], i * 1000);
        const auto refused = failures.begin(account(9), at, 4000);
        QVERIFY(std::holds_alternative<TooManyFailures>(refused));
        QCOMPARE(std::get<TooManyFailures>(refused).for_account, !one_address);
        QCOMPARE(std::get<TooManyFailures>(refused).retry_in_ms, qint64(2000 + limits.window_ms - 4000));
        QVERIFY(std::holds_alternative<TooManyFailures>(
            failures.begin(account(9), at, 2000 + limits.window_ms - 1)));
        QVERIFY(
            std::holds_alternative<LoginAttempt>(failures.begin(account(9), at, 2000 + limits.window_ms)));
    }

    // One thread, held while eight logins that have failed nothing and four suspect ones wait: the
    // fresh lane takes three checks for each of the suspect lane, and the suspect lane the rest.
    void the_lanes_share_the_checks_three_to_one() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.queued_checks = 4096;
        std::atomic<bool> opened{false};
        QList<QByteArray> order;
        QObject owner;
        auto gate = std::make_unique<LoginGate>(limits);
        QVERIFY(gate->submit(
            QHostAddress(QStringLiteral("127.0.0.9")), &owner,
            [&opened] {
                while (!opened)
                    QThread::msleep(1);
                return true;
            },
            [](bool) {}));
        const auto submit = [&](int i, CheckLane lane, const QByteArray& label) {
            const QString address = QStringLiteral("127.0.1.%1").arg(i);
            LoginAttempt attempt{"user" + QByteArray::number(i), address};
            attempt.lane = lane;
            return gate->submit(
                QHostAddress(address), &owner, [] { return true; }, [&order, label](bool) { order << label; },
                {}, attempt);
        };
        for (int i = 0; i < 4; ++i)
            QVERIFY(submit(1 + i, CheckLane::Suspect, "S"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(submit(11 + i, CheckLane::Fresh, "F"));
        opened = true;
        QVERIFY(QTest::qWaitFor([&] { return order.size() == 12; }, 10000));
        QCOMPARE(order.join(' '), QByteArray("F F F S F F F S F F S S"));
        gate.reset();
    }

    // The checks run at the priority of the thread that reads and answers, not below every other
    // program on the machine: what keeps the answers' time is that a flood takes no more threads than
    // there are cores but one, and a sign-in from a trusted address has a thread of its own beside them.
    void the_checks_run_beside_the_answers() {
        LoginLimits limits;
        limits.queued_checks = 4096;
        const int shared = qMax(1, QThread::idealThreadCount() - 1);
        std::atomic<bool> opened{false};
        std::atomic<int> running{0};
        std::atomic<int> most{0};
        std::atomic<int> checks_nice{-100};
        QObject owner;
        int done = 0;
        bool trusted_in = false;
        {
            LoginGate gate(limits);
            const std::shared_ptr<void> open_at_end(nullptr, [&opened](void*) { opened = true; });
            const auto held = [&] {
#ifdef Q_OS_LINUX
                checks_nice = nice_of_this_thread();
#endif
                most = qMax(int(most), ++running);
                while (!opened)
                    QThread::msleep(1);
                --running;
                return false;
            };
            const int flood = shared + 4;
            for (int i = 0; i < flood; ++i)
                QVERIFY(gate.submit(QHostAddress(QStringLiteral("127.0.1.%1").arg(1 + i)), &owner, held,
                                    [&done](bool) { ++done; }));
            QVERIFY(QTest::qWaitFor([&] { return running == shared; }, 10000));
            QTest::qWait(100);
            QCOMPARE(int(most), shared);
            LoginAttempt attempt{"teacher", QStringLiteral("127.0.0.2"), true, CheckLane::Trusted};
            QVERIFY(gate.submit(
                QHostAddress(QStringLiteral("127.0.0.2")), &owner, [] { return true; },
                [&trusted_in](bool in) { trusted_in = in; }, {}, attempt));
            QVERIFY2(QTest::qWaitFor([&] { return trusted_in; }, 10000),
                     "the trusted sign-in waited for the flood");
            QCOMPARE(int(most), shared);
            opened = true;
            QVERIFY(QTest::qWaitFor([&] { return done == flood; }, 10000));
        }
#ifdef Q_OS_LINUX
        QCOMPARE(int(checks_nice), nice_of_this_thread());
#endif
    }
};

SCORVO_TEST_CLASS(TestWrongPasswordPromises)
#include "test_wrong_password_promises.moc"
