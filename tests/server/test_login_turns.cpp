// The turns of the password checks: every address with a login waiting has one turn, a turn goes
// with the login it was kept for, and the time a check takes is learnt only in a crowd.

#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace {

QHostAddress loopback(int last) {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// A gate with one thread, held by a check of 127.0.0.9 until open() is called, so that every
// login submitted meanwhile waits for its turn; the order in which the checks ran is kept.
class HeldGate {
public:
    explicit HeldGate(LoginLimits limits = one_thread()) : gate(limits) {
        gate.submit(
            loopback(9), &holder,
            [this] {
                while (!opened)
                    QThread::msleep(1);
                return true;
            },
            [this](bool) { order << "Z"; });
    }
    ~HeldGate() { opened = true; }
    static LoginLimits one_thread() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.queued_checks = 4096;
        return limits;
    }

    // A login of `address` that waits for its check; `label` goes into the order when it has run.
    bool submit(const QHostAddress& address, QObject* owner, const QByteArray& label) {
        return gate.submit(
            address, owner, [] { return true; }, [this, label](bool) { order << label; });
    }
    QList<QByteArray> open(int checks) {
        opened = true;
        (void)QTest::qWaitFor([&] { return order.size() == checks; }, 10000);
        return order;
    }

private:
    // Before the gate, which waits for its checks when it goes.
    std::atomic<bool> opened{false};
    QObject holder;

public:
    LoginGate gate;
    QList<QByteArray> order;
};

// A gate whose checks are being timed, on every thread, until end(): the logins submitted meanwhile are
// held. Each timing check takes `after_ms` more once the timing is ended.
class GateBeingTimed {
public:
    explicit GateBeingTimed(const LoginLimits& limits, int after_ms = 0) : gate(limits) {
        gate.time_checks([this, after_ms] {
            while (!ended)
                QThread::msleep(1);
            QThread::msleep(after_ms);
            return false;
        });
    }
    // The gate waits for its checks as it goes, also when the test ends early.
    ~GateBeingTimed() { end(); }
    void end() { ended = true; }

private:
    // Before the gate, which waits for its checks when it goes.
    std::atomic<bool> ended{false};

public:
    LoginGate gate;
};

// The order in which the server answers the logins: "Z" holds the only thread with a check held
// until every other login waits, five logins of 127.0.0.2 hang up while they wait, five more of it
// ("A0" ...) stay, and "B" of 127.0.0.3 comes last.
std::optional<QList<QByteArray>> served_behind_hang_ups() {
    ServerFixture server;
    server.options.password_check_threads = 1;
    server.options.max_queued_password_checks = 64;
    // Z's check is held for as long as the test needs; the logins behind it are to wait their turns,
    // not to be told busy because a check that long would answer them too late.
    server.options.client_login_limit_ms = 10 * 60 * 1000;
    if (!server.start() || !server.add_user("slow", "turtle") || !server.add_user("alice", "wonder"))
        return std::nullopt;
    server.checks.hold("turtle");
    QList<QByteArray> served;
    std::vector<std::unique_ptr<RawClient>> clients;
    const auto sign_in = [&](const QByteArray& label, const QHostAddress& from, const QByteArray& user,
                             const QByteArray& password) {
        auto client = std::make_unique<RawClient>();
        RawClient* raw = client.get();
        QObject::connect(&raw->socket, &QTcpSocket::readyRead, &raw->socket, [raw, label, &served] {
            for (const ServerMessage& message : raw->messages)
                if (message.key == "USER_PATH" && !served.contains(label))
                    served << label;
        });
        if (!client->connect_to(server.port(), from))
            return false;
        client->send_login(user, password);
        client->socket.flush();
        clients.push_back(std::move(client));
        return true;
    };
    const auto waiting = [&](int logins) {
        return QTest::qWaitFor([&] { return server.server->password_checks_waiting() == logins; }, 5000);
    };
    if (!sign_in("Z", loopback(9), "slow", "turtle") ||
        !QTest::qWaitFor([&] { return server.checks.started("turtle") == 1; }, 5000))
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        RawClient gone;
        if (!gone.connect_to(server.port(), loopback(2)))
            return std::nullopt;
        gone.send_login("alice", "wonder");
        gone.socket.flush();
        if (!waiting(1))
            return std::nullopt;
        gone.socket.abort();
        if (!QTest::qWaitFor([&] { return server.server->session_count() == 1; }, 5000))
            return std::nullopt;
    }
    for (int i = 0; i < 5; ++i)
        if (!sign_in("A" + QByteArray::number(i), loopback(2), "alice", "wonder"))
            return std::nullopt;
    if (!waiting(5) || !sign_in("B", loopback(3), "alice", "wonder") || !waiting(6) || !served.isEmpty())
        return std::nullopt;
    server.checks.let_go("turtle");
    if (!QTest::qWaitFor([&] { return served.size() == 7; }, 60000))
        return std::nullopt;
    return served;
}

} // namespace

class TestLoginTurns : public QObject {
    Q_OBJECT
private slots:
    // 127.0.0.1 hangs up `hang_ups` logins while they wait, then sends five that stay; 127.0.0.2
    // sends one after them. However often the first hung up, the second's login is the next but one.
    void a_login_that_hangs_up_takes_its_turn_along_data() {
        QTest::addColumn<int>("hang_ups");
        QTest::newRow("none") << 0;
        QTest::newRow("five") << 5;
        QTest::newRow("a thousand") << 1000;
    }
    void a_login_that_hangs_up_takes_its_turn_along() {
        QFETCH(int, hang_ups);
        HeldGate held;
        QObject gone;
        for (int i = 0; i < hang_ups; ++i) {
            QVERIFY(held.submit(loopback(1), &gone, "gone"));
            held.gate.release(loopback(1), &gone);
        }
        QCOMPARE(held.gate.waiting_addresses(), 0);
        QCOMPARE(held.gate.queued(), 0);
        std::vector<std::unique_ptr<QObject>> owners;
        for (int i = 0; i < 6; ++i)
            owners.push_back(std::make_unique<QObject>());
        for (int i = 0; i < 5; ++i)
            QVERIFY(held.submit(loopback(1), owners[i].get(), "A"));
        QVERIFY(held.submit(loopback(2), owners[5].get(), "B"));
        QCOMPARE(held.gate.waiting_addresses(), 2);
        const QList<QByteArray> expected{"Z", "A", "B", "A", "A", "A", "A"};
        QCOMPARE(held.open(expected.size()), expected);
        for (int i = 0; i < 5; ++i)
            held.gate.release(loopback(1), owners[i].get());
        held.gate.release(loopback(2), owners[5].get());
    }

    // While another address waits, one address opens and closes logins as fast as it can, then
    // sends three that stay: a third address coming after them waits for one of them only.
    void a_connect_close_loop_keeps_one_turn() {
        HeldGate held;
        QObject b_login;
        QVERIFY(held.submit(loopback(2), &b_login, "B"));
        QObject gone;
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(held.submit(loopback(1), &gone, "gone"));
            held.gate.release(loopback(1), &gone);
        }
        std::vector<std::unique_ptr<QObject>> a_logins;
        for (int i = 0; i < 3; ++i) {
            a_logins.push_back(std::make_unique<QObject>());
            QVERIFY(held.submit(loopback(1), a_logins.back().get(), "A"));
        }
        QObject c_login;
        QVERIFY(held.submit(loopback(3), &c_login, "C"));
        QCOMPARE(held.gate.waiting_addresses(), 3);
        QCOMPARE(held.gate.queued(), 5);
        const QList<QByteArray> expected{"Z", "B", "A", "C", "A", "A"};
        QCOMPARE(held.open(expected.size()), expected);
        held.gate.release(loopback(2), &b_login);
        for (const auto& login : a_logins)
            held.gate.release(loopback(1), login.get());
        held.gate.release(loopback(3), &c_login);
    }

    // The same over the server: five connections of 127.0.0.2 hang up while a held check keeps the
    // only thread, then five stay and 127.0.0.3 signs in behind them; it is served second.
    void a_hung_up_connection_leaves_no_turn_behind() {
        const std::optional<QList<QByteArray>> served = served_behind_hang_ups();
        QVERIFY(served);
        QCOMPARE(served->mid(0, 3), (QList<QByteArray>{"Z", "A0", "B"}));
    }

    // Logins that come while the checks are timed are held, then taken by the queue sized from that
    // time, not refused past one per thread. Sign-ins from computers their account trusts are not
    // held while the queue of no measure yet takes them (the first is checked at once on the thread
    // kept for them), and those past it are held with the rest: a class at its usual computers right
    // after a restart is checked too. The wait is long, so that however slow this machine the timed
    // queue holds them all.
    void logins_during_the_timing_meet_the_timed_queue_data() {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("new computers") << false;
        QTest::newRow("usual computers") << true;
    }
    void logins_during_the_timing_meet_the_timed_queue() {
        QFETCH(bool, trusted);
        LoginLimits limits;
        limits.check_threads = 2;
        limits.wait_ms = 600000;
        GateBeingTimed timing(limits);
        LoginGate& gate = timing.gate;
        QObject owner;
        constexpr int kClass = 20;
        const auto computer = [](int i) { return QHostAddress(QStringLiteral("127.0.3.%1").arg(i + 1)); };
        int signed_in = 0;
        int busy = 0;
        for (int i = 0; i < kClass; ++i) {
            LoginHooks hooks;
            hooks.busy = [&busy] { ++busy; };
            std::optional<LoginAttempt> attempt;
            if (trusted)
                attempt = LoginAttempt{"teacher", computer(i).toString(), true, CheckLane::Trusted};
            QVERIFY2(gate.submit(
                         computer(i), &owner, [] { return true; }, [&signed_in](bool in) { signed_in += in; },
                         hooks, attempt),
                     qPrintable(computer(i).toString()));
        }
        if (trusted) {
            QVERIFY(gate.held() > 0);
        } else {
            QCOMPARE(gate.held(), kClass);
            QCOMPARE(gate.queued(), 0);
        }
        timing.end();
        QVERIFY2(QTest::qWaitFor([&] { return signed_in == kClass; }, 20000),
                 qPrintable(QString::number(signed_in)));
        QCOMPARE(busy, 0);
        QCOMPARE(gate.held(), 0);
        for (int i = 0; i < kClass; ++i)
            gate.release(computer(i), &owner);
    }

    // Held logins past the timed queue are told the server is busy; one whose client has gone meanwhile
    // is neither checked nor told.
    void held_logins_past_the_timed_queue_are_told_busy() {
        LoginLimits limits;
        limits.check_threads = 2;
        limits.wait_ms = 1; // a queue of one login per thread, whatever a check takes
        // At least a millisecond a check, so that the queue is one login per thread.
        GateBeingTimed timing(limits, 50);
        LoginGate& gate = timing.gate;
        QObject owner;
        QList<int> checked;
        QList<int> told_busy;
        for (int i = 0; i < 6; ++i) {
            LoginHooks hooks;
            hooks.busy = [&told_busy, i] { told_busy << i; };
            hooks.present = [i] { return i != 0; };
            QVERIFY(gate.submit(
                loopback(10 + i), &owner, [] { return true; }, [&checked, i](bool) { checked << i; }, hooks));
        }
        timing.end();
        QVERIFY(QTest::qWaitFor([&] { return checked.size() == 2; }, 20000));
        std::sort(checked.begin(), checked.end()); // two check threads end in either order
        QCOMPARE(checked, (QList<int>{1, 2}));
        QCOMPARE(told_busy, (QList<int>{3, 4, 5}));
        for (int i = 0; i < 6; ++i)
            gate.release(loopback(10 + i), &owner);
    }

    // A login held while the checks are timed is told the server is busy once its answer time has
    // passed, rather than held for as long as the timing takes; it costs no check.
    void a_login_held_past_its_answer_time_is_told_busy() {
        LoginLimits limits;
        limits.check_threads = 1;
        limits.answer_ms = 200;
        GateBeingTimed timing(limits);
        LoginGate& gate = timing.gate;
        QObject owner;
        bool checked = false;
        bool busy = false;
        LoginHooks hooks;
        hooks.busy = [&busy] { busy = true; };
        QElapsedTimer clock;
        clock.start();
        QVERIFY(gate.submit(
            loopback(2), &owner, [] { return true; }, [&checked](bool) { checked = true; }, hooks));
        QCOMPARE(gate.held(), 1);
        QVERIFY(QTest::qWaitFor([&] { return busy; }, 5000));
        QVERIFY2(clock.elapsed() >= 200 && clock.elapsed() < 1000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(gate.held(), 0);
        gate.release(loopback(2), &owner);
        timing.end();
        QVERIFY(QTest::qWaitFor([&] { return gate.check_ms() < limits.wait_ms; }, 5000));
        QTest::qWait(50);
        QVERIFY(!checked);
        QCOMPARE(gate.checks_started(), 0);
    }

    // A sign-in from an address its account trusts is not held while the checks are timed after a
    // start: the thread kept for such sign-ins is not timed, and checks it at once, however long the
    // timing takes on a loaded machine.
    void a_trusted_sign_in_is_not_held_while_the_checks_are_timed() {
        LoginLimits limits;
        limits.check_threads = 2;
        GateBeingTimed timing(limits);
        LoginGate& gate = timing.gate;
        QObject owner;
        bool signed_in = false;
        const LoginAttempt attempt{"teacher", loopback(2).toString(), true, CheckLane::Trusted};
        QVERIFY(gate.submit(
            loopback(2), &owner, [] { return true; }, [&signed_in](bool in) { signed_in = in; }, {},
            attempt));
        QCOMPARE(gate.held(), 0);
        QVERIFY(QTest::qWaitFor([&] { return signed_in; }, 5000));
        gate.release(loopback(2), &owner);
    }

    // A login whose client has gone while it waited is passed over: no check runs for it.
    void a_login_whose_client_has_gone_is_not_checked() {
        HeldGate held;
        QObject gone;
        QObject staying;
        LoginHooks hooks;
        hooks.present = [] { return false; };
        QVERIFY(held.gate.submit(
            loopback(1), &gone, [] { return true; }, [&held](bool) { held.order << "gone"; }, hooks));
        QVERIFY(held.submit(loopback(2), &staying, "B"));
        QCOMPARE(held.open(2), (QList<QByteArray>{"Z", "B"}));
        QVERIFY(held.gate.queued() == 0);
        held.gate.release(loopback(1), &gone);
        held.gate.release(loopback(2), &staying);
    }

    // Checks that ran while threads stood idle say nothing of a crowd: the queue stays as it was.
    // Two that ran together set it. The figures leave a loaded machine's threads a wide margin.
    void the_time_of_a_check_is_learnt_in_a_crowd_only() {
        LoginLimits limits;
        limits.check_threads = 2;
        limits.wait_ms = 10000;
        limits.check_ms = 5000;
        LoginGate gate(limits);
        QCOMPARE(gate.queue_limit(), 4);
        QObject owner;
        for (int i = 0; i < 3; ++i) {
            bool done = false;
            QVERIFY(gate.submit(
                loopback(2), &owner, [] { return true; }, [&](bool) { done = true; }));
            QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
            gate.release(loopback(2), &owner);
            QCOMPARE(gate.queue_limit(), 4);
        }
        std::atomic<int> started{0};
        const auto together = [&started] {
            ++started;
            while (started < 2)
                QThread::msleep(1);
            QThread::msleep(20);
            return true;
        };
        int done = 0;
        QVERIFY(gate.submit(loopback(2), &owner, together, [&](bool) { ++done; }));
        QVERIFY(gate.submit(loopback(3), &owner, together, [&](bool) { ++done; }));
        QVERIFY(QTest::qWaitFor([&] { return done == 2; }, 10000));
        // About 20 ms a check, against the 5000 the gate started from: the first such check sets the
        // figure (a fifth of the way would leave the queue at 4).
        QVERIFY2(gate.queue_limit() >= 8, qPrintable(QString::number(gate.queue_limit())));
        gate.release(loopback(2), &owner);
        gate.release(loopback(3), &owner);
    }
};

SCORVO_TEST_CLASS(TestLoginTurns)
#include "test_login_turns.moc"
