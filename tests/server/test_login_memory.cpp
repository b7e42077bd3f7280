// What the bounds of wrong passwords know survives a restart: the addresses each account signed in
// from, and the addresses that failed with the shares of fresh addresses they spent, are kept in the
// server's database and read back when it starts, so a teacher at her usual computer is served after
// a restart during a flood as before it.

#include "checked_login.h"
#include "failed_logins.h"
#include "link/wrong_passwords_notice.h"
#include "login_gate.h"
#include "login_presses.h"
#include "password_hash.h"
#include "server_process.h"
#include "server_session.h"
#include "server_store.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kHour = 60 * kMinute;

std::optional<LoginAttempt> let_in(FailedLogins& failures, const QByteArray& account, const QString& address,
                                   qint64 now) {
    const auto begun = failures.begin(account, address, now);
    if (!std::holds_alternative<LoginAttempt>(begun))
        return std::nullopt;
    return std::get<LoginAttempt>(begun);
}

// A wrong password of the account from the address, taken through the gate to its verdict.
bool failed_login(LoginGate& gate, const QByteArray& account, const QHostAddress& from) {
    auto begun = gate.begin_login(account, from);
    if (!std::holds_alternative<LoginAttempt>(begun))
        return false;
    QObject owner;
    std::optional<bool> verdict;
    if (!gate.submit(
            from, &owner, [] { return false; }, [&verdict](bool accepted) { verdict = accepted; }, {},
            std::get<LoginAttempt>(std::move(begun))))
        return false;
    const bool done = QTest::qWaitFor([&] { return verdict.has_value(); }, 10000);
    gate.release(from, &owner);
    return done && !*verdict;
}

} // namespace

class TestLoginMemory : public QObject {
    Q_OBJECT
private slots:
    // Kept in the store by one server and read back by the next: the trust of an account's addresses,
    // trust spent by typos, failed addresses with their failures in a row, and the share of fresh
    // addresses they spent; what is too old for its bound is not read back.
    void what_the_bounds_keep_comes_back_from_the_store() {
        const FailedLoginLimits limits;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("kept.sqlite"));
        const QString home = QStringLiteral("10.0.0.1");
        const QString guessing = QStringLiteral("10.0.0.2");
        const QString typist = QStringLiteral("10.0.0.3");
        qint64 now = 1000;
        {
            FailedLogins before(limits);
            QVERIFY(checked(before, "alice", home, now, true));
            QVERIFY(checked(before, "carol", typist, now, true));
            for (int typo = 0; typo < limits.trust_failures; ++typo)
                QVERIFY(checked(before, "carol", typist, now += 2 * kMinute, false));
            QVERIFY(checked(before, "bob", guessing, now += kMinute, false));
            QVERIFY(checked(before, "bob", guessing, now += kMinute, false));
            ServerStore store;
            QVERIFY(store.open(database));
            const KeptLogins changes = before.take_changes(now);
            QCOMPARE(changes.trusted.size(), 1);
            QVERIFY(store.keep_logins(changes, now - limits.trust_ms, now - limits.fresh_memory_ms));
            QVERIFY(before.take_changes(now).empty());
        }
        ServerStore store;
        QVERIFY(store.open(database));
        const std::optional<KeptLogins> kept = store.kept_logins();
        QVERIFY(kept);
        QCOMPARE(kept->trusted.size(), 1);

        // An hour after: trust kept, the address that failed is not fresh for any account any more.
        FailedLogins after(limits);
        after.restore(*kept, now + kHour);
        QVERIFY(let_in(after, "alice", home, now + kHour).value_or(LoginAttempt{}).trusted);
        QVERIFY(!let_in(after, "carol", typist, now + kHour).value_or(LoginAttempt{}).trusted);
        QCOMPARE(after.failures_in_a_row(guessing, now + 2 * kMinute), 2);
        // Erin's bound of all addresses is full: only an address that has failed nothing in a day may
        // take her share of fresh addresses.
        const qint64 later = now + kHour;
        for (int i = 0; i < limits.per_account; ++i)
            QVERIFY(checked(after, "erin", QStringLiteral("10.9.0.%1").arg(i + 1), later, false));
        QVERIFY(!let_in(after, "erin", guessing, later + 1));
        QVERIFY(let_in(after, "erin", QStringLiteral("10.0.0.4"), later + 1));

        // Past the bounds' memory: 31 days for the trust, a day for the failed address.
        FailedLogins much_later(limits);
        const qint64 month = now + limits.trust_ms + kHour;
        much_later.restore(*kept, month);
        QVERIFY(!let_in(much_later, "alice", home, month).value_or(LoginAttempt{}).trusted);
        QCOMPARE(much_later.failures_in_a_row(guessing, month), 0);
        QCOMPARE(much_later.remembered(), 0);
        // And the store forgets them with its next change.
        QVERIFY(store.keep_logins(KeptLogins{{}, {}, {}, {QStringLiteral("10.0.0.5")}},
                                  month - limits.trust_ms, month - limits.fresh_memory_ms));
        QVERIFY(store.kept_logins()->trusted.isEmpty());
        QVERIFY(store.kept_logins()->failed.isEmpty());
    }

    // Ten wrong passwords in a row from an address before a restart, one after it before the kept rows
    // are read back: one count of eleven, the longest hold, and so it is kept for the next restart.
    // Failures after a quarter of an hour's quiet start a count of their own.
    void failures_since_the_start_go_on_from_those_kept() {
        const FailedLoginLimits limits;
        const QString guessing = QStringLiteral("10.0.1.1");
        const QString quiet = QStringLiteral("10.0.1.2");
        qint64 now = 1000;
        FailedLogins before(limits);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(checked(before, "bob" + QByteArray::number(i), guessing, now += 1000, false));
            QVERIFY(checked(before, "bob" + QByteArray::number(i), quiet, now, false));
        }
        const KeptLogins kept = before.take_changes(now);
        QCOMPARE(kept.failed.value(guessing).in_a_row, 10);

        FailedLogins after(limits);
        QVERIFY(checked(after, "carl", guessing, now += 5000, false));
        QVERIFY(checked(after, "carl", quiet, now + limits.failures_in_a_row_ms + 1000, false));
        (void)after.take_changes(now);
        after.restore(kept, now += 1000);
        QCOMPARE(after.failures_in_a_row(guessing, now), 11);
        QCOMPARE(after.failures_in_a_row(quiet, now + limits.failures_in_a_row_ms + 1000), 1);
        // The one count is what the next write keeps.
        const KeptLogins changes = after.take_changes(now);
        QVERIFY(changes.failed.contains(guessing));
        QCOMPARE(changes.failed.value(guessing).in_a_row, 11);
    }

    // The failures since the start are one run with those kept when the run began within a quarter of an
    // hour of the last kept one, however long it has gone on since: dated by its last failure, a run
    // that went on past that quarter of an hour before the kept rows were read back would start the
    // count again, and the hold of the address's next refusal would be short again.
    void a_run_since_the_start_is_dated_by_its_first_failure() {
        const FailedLoginLimits limits;
        const QString guessing = QStringLiteral("10.0.1.3");
        qint64 now = 1000;
        FailedLogins before(limits);
        for (int i = 0; i < 10; ++i)
            QVERIFY(checked(before, "bob" + QByteArray::number(i), guessing, now += 1000, false));
        const KeptLogins kept = before.take_changes(now);
        QCOMPARE(kept.failed.value(guessing).in_a_row, 10);

        FailedLogins after(limits);
        const qint64 step = limits.failures_in_a_row_ms * 2 / 3;
        QVERIFY(checked(after, "carl", guessing, now += step, false));
        QVERIFY(checked(after, "dave", guessing, now += step, false));
        QCOMPARE(after.failures_in_a_row(guessing, now), 2);
        after.restore(kept, now += 1000);
        QCOMPARE(after.failures_in_a_row(guessing, now), 12);
        QCOMPARE(after.take_changes(now).failed.value(guessing).in_a_row, 12);
    }

    // The same through the gate: the refusal after the restart is held as the eleventh in a row.
    void a_refusal_after_a_restart_is_held_as_the_count_goes_on() {
        LoginLimits limits;
        limits.failure_delay_ms = 100;
        limits.max_failure_delay_ms = 10000;
        const QHostAddress from(QStringLiteral("10.0.1.3"));
        KeptLogins kept;
        kept.failed.insert(QStringLiteral("10.0.1.3"),
                           FailedAddress{QDateTime::currentMSecsSinceEpoch() - 2000, 10});
        LoginGate gate(limits);
        QVERIFY(failed_login(gate, "dora", from));
        QCOMPARE(gate.refusal_hold_ms(from), 100);
        gate.restore_kept(kept);
        QCOMPARE(gate.refusal_hold_ms(from), qMin(10000, 100 << 10));
    }

    void a_trusted_teacher_is_served_after_a_restart_during_a_flood_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("stopped") << int(SIGTERM);
    }
    // The teacher signed in at her computer; guessers from many addresses fill her account's bounds; the
    // server is killed without warning, or stopped, and starts again over the same database while they
    // go on: she is served at her computer at every press, as before the restart.
    void a_trusted_teacher_is_served_after_a_restart_during_a_flood() {
        QFETCH(int, signal);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("restart.sqlite"));
        const QString program = QCoreApplication::applicationDirPath() + "/scorvo-server";
        const QHostAddress home(QStringLiteral("127.0.0.2"));
        auto server = std::make_unique<ServerProcess>(program, database);
        QString error;
        QVERIFY2(server->add_user(QStringLiteral("ana"), QStringLiteral("s3cret"), &error),
                 qPrintable(error));
        {
            // Checked in a moment, so that the guesses take no time of this machine's.
            ServerStore store;
            QVERIFY(store.open(database));
            QVERIFY(store.set_password("ana", hash_password("s3cret", 1000)) == ServerStore::Result::Ok);
        }
        QVERIFY2(server->start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("256")}),
                 qPrintable(error));
        QCOMPARE(press(server->port(), home), QByteArray("signed in"));
        // Written within a second of the sign-in.
        QVERIFY(QTest::qWaitFor(
            [&] {
                ServerStore store;
                return store.open(database) && store.kept_logins() && !store.kept_logins()->trusted.isEmpty();
            },
            10000));
        QVERIFY(guess(server->port(), "ana", 0, 40));
        QCOMPARE(press(server->port(), home), QByteArray("signed in"));

        QVERIFY(server->end_with(signal));
        server = std::make_unique<ServerProcess>(program, database);
        QVERIFY2(server->start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("256")}),
                 qPrintable(error));
        QVERIFY(guess(server->port(), "ana", 40, 40));
        // The account's bounds are full again: a computer it never used is told so.
        const QByteArray stranger = press(server->port(), QHostAddress(QStringLiteral("127.0.0.3")));
        QVERIFY2(read_wrong_passwords_notice(QString::fromLatin1(stranger.mid(stranger.indexOf(':') + 1))),
                 stranger.constData());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(press(server->port(), home), QByteArray("signed in"));
    }
};

SCORVO_TEST_CLASS(TestLoginMemory)
#include "test_login_memory.moc"
