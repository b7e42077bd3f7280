// The order of the logins waiting for their password checks, without a connection: a queue of logins
// with their lanes and the wrong passwords counted so far goes in, and the plan of what each login
// meets comes out: the turns of the addresses, the share of the lanes, the thread kept for trusted
// sign-ins, the logins held, late, refused or gone, and which login a full queue gives up.

#include "failed_logins.h"
#include "login_queue_plan.h"
#include "test_registry.h"

#include <QTest>
#include <optional>

namespace {

using Fate = LoginQueuePlan::Fate;
using Admission = LoginQueuePlan::Admission;

// A queue of logins on a clock of the test's own, with the wrong passwords that made their lanes.
struct Queue {
    FailedLogins failures;
    LoginQueuePlan order;
    QHash<quint64, QByteArray> names; // the test's name for each login
    quint64 last_id = 0;
    qint64 now = 1000;
    int limit = 1000;
    int wait_ms = 10000;
    std::optional<QueuedLogin> given_up;

    // A login of the account from the address comes; `name` names it in the plan.
    Admission come(const QString& address, const QByteArray& account, const QByteArray& name) {
        auto begun = failures.begin(account, address, now);
        if (!std::holds_alternative<LoginAttempt>(begun))
            return Admission::QueueFull;
        LoginAttempt attempt = std::get<LoginAttempt>(begun);
        QueuedLogin login{++last_id, now, int(attempt.lane), attempt};
        names.insert(login.id, name);
        return order.admit(address, login, limit, at(), wait_ms, &given_up);
    }
    // A login whose check has run elsewhere: a wrong password, or a sign-in that makes its address
    // trusted by the account.
    void checked(const QString& address, const QByteArray& account, bool right) {
        LoginAttempt attempt = std::get<LoginAttempt>(failures.begin(account, address, now));
        QCOMPARE(int(failures.start(attempt, now, nullptr)), int(FailedLogins::Start::Now));
        if (right)
            failures.signed_in(attempt, now);
        else
            failures.failed(attempt, now);
    }
    // Alice's logins from the address are held by their bounds: her wrong passwords from it and the check
    // under way could fill them.
    void hold_alice(const QString& address) {
        const FailedLoginLimits limits;
        for (int i = 0; i < limits.per_account_address - 1; ++i)
            checked(address, "alice", false);
        LoginAttempt last = std::get<LoginAttempt>(failures.begin("alice", address, now));
        QCOMPARE(int(failures.start(last, now, nullptr)), int(FailedLogins::Start::Now));
    }
    CheckThreads threads{1, 1, {}};
    double check_ms = 100;
    int answer_ms = 10000;
    LoginQueuePlan::Now at() const {
        LoginQueuePlan::Now at;
        at.now_ms = now;
        at.check_ms = check_ms;
        at.answer_ms = answer_ms;
        at.threads = threads;
        at.failures = &failures;
        return at;
    }
    // The names of the placed logins of this fate, in the order of the walk.
    QByteArrayList of(const LoginQueuePlan::Plan& plan, Fate fate) const {
        QByteArrayList found;
        for (const LoginQueuePlan::Placed& placed : plan.logins)
            if (placed.fate == fate)
                found << name_of(placed);
        return found;
    }
    QByteArray name_of(const LoginQueuePlan::Placed& placed) const { return names.value(placed.id); }
    // The order in which the threads are foreseen to take the waiting logins.
    QByteArrayList turns(const LoginQueuePlan::Plan& plan) const {
        QByteArrayList found;
        for (const LoginQueuePlan::Placed& placed : plan.logins)
            if (placed.fate == Fate::StartsNow || placed.fate == Fate::Waits)
                found << name_of(placed);
        return found;
    }
};

const QString kA = QStringLiteral("10.0.0.1");
const QString kB = QStringLiteral("10.0.0.2");
const QString kC = QStringLiteral("10.0.0.3");
const QString kTeacher = QStringLiteral("10.0.0.9");

} // namespace

class TestLoginQueuePlan : public QObject {
    Q_OBJECT
private slots:
    // Every address with logins waiting has one turn in its lane and goes to the back after one check.
    void the_addresses_take_turns() {
        Queue queue;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(queue.come(kA, "a" + QByteArray::number(i), "A" + QByteArray::number(i))),
                     int(Admission::Queued));
        QCOMPARE(int(queue.come(kB, "b", "B")), int(Admission::Queued));
        QCOMPARE(int(queue.come(kC, "c", "C")), int(Admission::Queued));
        const auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.turns(plan), (QByteArrayList{"A0", "B", "C", "A1", "A2"}));
        QCOMPARE(queue.of(plan, Fate::StartsNow), (QByteArrayList{"A0"}));
        QCOMPARE(plan.for_threads, 5);
        // Cut short once no thread is free: only the check that starts now is known.
        QCOMPARE(queue.turns(queue.order.plan(queue.at(), false)), (QByteArrayList{"A0"}));
    }

    // Trusted sign-ins go first; of the rest, the logins that have not failed take three checks for one
    // of those whose address or account has.
    void the_lanes_share_the_threads() {
        Queue queue;
        queue.checked(kTeacher, "teacher", true);
        queue.checked(kA, "warm", false);
        for (int i = 0; i < 5; ++i)
            queue.come(kA, "s" + QByteArray::number(i), "S" + QByteArray::number(i));
        for (int i = 0; i < 5; ++i)
            queue.come(QStringLiteral("10.0.1.%1").arg(i + 1), "f" + QByteArray::number(i),
                       "F" + QByteArray::number(i));
        queue.come(kTeacher, "teacher", "T");
        QCOMPARE(queue.turns(queue.order.plan(queue.at())),
                 (QByteArrayList{"T", "F0", "F1", "F2", "S0", "F3", "F4", "S1", "S2", "S3", "S4"}));
    }

    // One thread is kept for trusted sign-ins: with every shared thread busy, a teacher at her usual
    // computer starts at once, while the others wait; a guess never takes that thread.
    void a_thread_is_kept_for_trusted_sign_ins_data() {
        QTest::addColumn<bool>("teacher_trusted");
        QTest::addColumn<int>("typos");
        QTest::addColumn<QByteArrayList>("starting");
        QTest::newRow("a teacher at her usual computer") << true << 0 << QByteArrayList{"T"};
        QTest::newRow("a teacher at her usual computer after a typo") << true << 1 << QByteArrayList{"T"};
        QTest::newRow("a teacher at her usual computer after two typos") << true << 2 << QByteArrayList{"T"};
        QTest::newRow("a teacher at her usual computer after three typos") << true << 3 << QByteArrayList{};
        QTest::newRow("a teacher at a new computer") << false << 0 << QByteArrayList{};
    }
    void a_thread_is_kept_for_trusted_sign_ins() {
        QFETCH(bool, teacher_trusted);
        QFETCH(int, typos);
        QFETCH(QByteArrayList, starting);
        Queue queue;
        queue.threads = CheckThreads{2, 1, {{queue.now, false}, {queue.now, false}}};
        if (teacher_trusted)
            queue.checked(kTeacher, "teacher", true);
        for (int typo = 0; typo < typos; ++typo) {
            queue.now += 1000;
            queue.checked(kTeacher, "teacher", false);
        }
        queue.checked(kA, "warm", false);
        for (int i = 0; i < 4; ++i)
            queue.come(kA, "s" + QByteArray::number(i), "S" + QByteArray::number(i));
        queue.come(kTeacher, "teacher", "T");
        const auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.of(plan, Fate::StartsNow), starting);
        // A trusted check under way holds the kept thread: the next trusted sign-in waits for a thread.
        queue.threads.running.append({queue.now, true});
        QCOMPARE(queue.of(queue.order.plan(queue.at()), Fate::StartsNow), QByteArrayList{});
    }

    // A login that a thread would take too late to end its check within the answer time is late;
    // those whose clients have gone are passed over.
    void late_and_gone_logins() {
        Queue queue;
        queue.check_ms = 1000;
        queue.answer_ms = 3500;
        queue.threads = CheckThreads{1, 1, {{queue.now, false}}};
        for (int i = 0; i < 5; ++i)
            queue.come(kA, "a" + QByteArray::number(i), "A" + QByteArray::number(i));
        auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.turns(plan), (QByteArrayList{"A0", "A1"}));
        QCOMPARE(queue.of(plan, Fate::Late), (QByteArrayList{"A2", "A3", "A4"}));
        auto at = queue.at();
        at.gone = [&queue](const QueuedLogin& login) { return queue.names.value(login.id) == "A0"; };
        plan = queue.order.plan(at);
        QCOMPARE(queue.of(plan, Fate::Gone), (QByteArrayList{"A0"}));
        QCOMPARE(queue.turns(plan), (QByteArrayList{"A1", "A2"}));
    }

    // While the checks under way could fill a bound of wrong passwords, the logins it binds are held,
    // with those behind them in their line, and take no thread; once it is full they are refused.
    void logins_held_and_refused_by_their_bounds() {
        Queue queue;
        const FailedLoginLimits limits;
        for (int i = 0; i < limits.per_account_address - 1; ++i)
            queue.checked(kA, "alice", false);
        LoginAttempt last = std::get<LoginAttempt>(queue.failures.begin("alice", kA, queue.now));
        QCOMPARE(int(queue.failures.start(last, queue.now, nullptr)), int(FailedLogins::Start::Now));
        queue.come(kA, "alice", "A0");
        queue.come(kA, "bob", "A1");
        queue.come(kB, "carol", "B");
        auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.turns(plan), (QByteArrayList{"B"}));
        QCOMPARE(queue.of(plan, Fate::Held), (QByteArrayList{"A0", "A1"}));
        QCOMPARE(plan.for_threads, 2); // B and A1, which is held only by the login before it
        queue.failures.failed(last, queue.now);
        plan = queue.order.plan(queue.at());
        QCOMPARE(queue.of(plan, Fate::Refused), (QByteArrayList{"A0"}));
        QCOMPARE(queue.turns(plan), (QByteArrayList{"B", "A1"}));
    }

    // A full queue gives up only a login whose address or account has failed: the newest of the
    // longest such line, which the turns reach last. A login that has not failed keeps its place: a
    // newcomer that finds no such login to take the place of is refused, but for a trusted sign-in,
    // which its own thread takes past the full queue.
    void a_full_queue_gives_up_only_logins_that_failed_data() {
        QTest::addColumn<bool>("guesses");     // the guessers' lines fill the queue, else honest logins
        QTest::addColumn<QString>("newcomer"); // trusted, fresh or suspect
        QTest::addColumn<int>("admission");
        QTest::addColumn<QByteArray>("given_up");
        QTest::newRow("guesses, a trusted sign-in")
            << true << "trusted" << int(Admission::GaveUp) << QByteArray("A3");
        QTest::newRow("guesses, a teacher at a new address")
            << true << "fresh" << int(Admission::GaveUp) << QByteArray("A3");
        QTest::newRow("guesses, another guess of a shorter line")
            << true << "suspect" << int(Admission::GaveUp) << QByteArray("A3");
        QTest::newRow("honest logins, a trusted sign-in")
            << false << "trusted" << int(Admission::Queued) << QByteArray();
        QTest::newRow("honest logins, a teacher at a new address")
            << false << "fresh" << int(Admission::QueueFull) << QByteArray();
    }
    void a_full_queue_gives_up_only_logins_that_failed() {
        QFETCH(bool, guesses);
        QFETCH(QString, newcomer);
        QFETCH(int, admission);
        QFETCH(QByteArray, given_up);
        Queue queue;
        queue.limit = guesses ? 9 : 8;
        queue.checked(kTeacher, "teacher", true);
        const QString guesser = QStringLiteral("10.0.3.1");
        queue.checked(guesser, "warm", false);
        if (guesses) {
            queue.checked(kA, "warm", false);
            queue.checked(kB, "warm", false);
        }
        // A teacher's single login that has not failed waits among them.
        QCOMPARE(int(queue.come(QStringLiteral("10.0.2.1"), "dora", "D")), int(Admission::Queued));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(queue.come(kA, "a" + QByteArray::number(i), "A" + QByteArray::number(i))),
                     int(Admission::Queued));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(queue.come(kB, "b" + QByteArray::number(i), "B" + QByteArray::number(i))),
                     int(Admission::Queued));
        // Last in the turns, a teacher's single login of an account guessed at, from a new address.
        if (guesses)
            QCOMPARE(int(queue.come(QStringLiteral("10.0.2.2"), "warm", "W")), int(Admission::Queued));
        QCOMPARE(queue.order.for_threads(), queue.limit);
        const Admission admitted = newcomer == "trusted" ? queue.come(kTeacher, "teacher", "T")
                                   : newcomer == "fresh" ? queue.come(kC, "carol", "C")
                                                         : queue.come(guesser, "erin", "E");
        QCOMPARE(int(admitted), admission);
        QCOMPARE(queue.given_up ? queue.names.value(queue.given_up->id) : QByteArray(), given_up);
        QCOMPARE(queue.order.queued(),
                 queue.limit + (admitted == Admission::Queued || admitted == Admission::GaveUp ? 1 : 0) -
                     (queue.given_up ? 1 : 0));
    }

    // A login held by its bounds waits for the verdicts that hold it, not for a thread: it takes no place
    // of the full queue's, it is let in when the queue is full, and a full queue never gives it up for a
    // newcomer (it would be told the server is busy while a login that takes a thread stays).
    void a_login_held_by_its_bounds_takes_no_place_of_the_queue() {
        Queue queue;
        queue.limit = 8;
        queue.hold_alice(kA);
        QCOMPARE(int(queue.come(kA, "bob", "A0")), int(Admission::Queued));
        QCOMPARE(int(queue.come(kA, "alice", "held")), int(Admission::Queued));
        QCOMPARE(queue.of(queue.order.plan(queue.at()), Fate::Held), (QByteArrayList{"held"}));
        QCOMPARE(queue.order.for_threads(), 1);
        QCOMPARE(int(queue.come(kA, "carl", "A1")), int(Admission::Queued));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(int(queue.come(QStringLiteral("10.0.2.%1").arg(i + 1), "d" + QByteArray::number(i),
                                    "D" + QByteArray::number(i))),
                     int(Admission::Queued));
        QCOMPARE(queue.order.for_threads(), queue.limit);
        // Full: a second login held so is let in, and no login gives its place up for it.
        QCOMPARE(int(queue.come(kA, "alice", "held again")), int(Admission::Queued));
        QVERIFY(!queue.given_up);
        QCOMPARE(queue.order.for_threads(), queue.limit);
        QCOMPARE(queue.order.queued(), queue.limit + 2);
        // A newcomer that needs a thread takes the place of the newest login of the guessed-at line that
        // takes one, not of the held logins behind it; once only held logins are left there, none is
        // given up and the newcomer is refused.
        QCOMPARE(int(queue.come(kC, "erin", "C")), int(Admission::GaveUp));
        QCOMPARE(queue.given_up ? queue.names.value(queue.given_up->id) : QByteArray(), QByteArray("A1"));
        QCOMPARE(int(queue.come(QStringLiteral("10.0.0.4"), "fred", "F")), int(Admission::GaveUp));
        QCOMPARE(queue.given_up ? queue.names.value(queue.given_up->id) : QByteArray(), QByteArray("A0"));
        QCOMPARE(int(queue.come(QStringLiteral("10.0.0.5"), "gina", "G")), int(Admission::QueueFull));
        QVERIFY(!queue.given_up);
        const auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.of(plan, Fate::Held), (QByteArrayList{"held", "held again"}));
        QCOMPARE(queue.turns(plan), (QByteArrayList{"D0", "D1", "D2", "D3", "D4", "D5", "C", "F"}));
    }

    // An address whose line is held by its bounds keeps its turn in the lane while the others' turns go
    // round: the lane waits for a check to end only once every turn in it has been passed over in a row.
    void a_held_line_keeps_its_turn_while_the_others_go_round() {
        Queue queue;
        queue.hold_alice(kA);
        queue.checked(kB, "warm", false);
        queue.checked(kC, "warm", false);
        queue.come(kA, "alice", "held");
        queue.come(kB, "b0", "B0");
        queue.come(kB, "b1", "B1");
        queue.come(kC, "c", "C");
        queue.come(kB, "b2", "B2");
        const auto plan = queue.order.plan(queue.at());
        QCOMPARE(queue.turns(plan), (QByteArrayList{"B0", "C", "B1", "B2"}));
        QCOMPARE(queue.of(plan, Fate::Held), (QByteArrayList{"held"}));
    }

    // The lanes' share goes on from one walk to the next: logins of the fresh lane that keep coming while
    // one of the suspect lane waits do not keep it waiting past its turn.
    void the_lanes_share_goes_on_from_walk_to_walk() {
        Queue queue;
        queue.checked(kA, "warm", false);
        queue.come(kA, "s", "S");
        QByteArrayList started;
        for (int i = 0; i < 4; ++i) {
            queue.come(QStringLiteral("10.0.1.%1").arg(i + 1), "f" + QByteArray::number(i),
                       "F" + QByteArray::number(i));
            const auto plan = queue.order.plan(queue.at(), false);
            for (const auto& [placed, login] :
                 queue.order.take(plan, [](const LoginQueuePlan::Placed& placed) {
                     return placed.fate == Fate::StartsNow;
                 }))
                started << queue.names.value(login.id);
            queue.order.follow(plan);
        }
        QCOMPARE(started, (QByteArrayList{"F0", "F1", "F2", "S"}));
    }

    // Logins that came before their address failed go to the suspect lane in the order they came: ahead
    // of the address's logins that came after the failure, which waited there already.
    void logins_moved_to_the_suspect_lane_keep_the_order_they_came() {
        Queue queue;
        queue.come(kA, "a0", "A0");
        queue.now += 100;
        queue.come(kA, "a1", "A1");
        queue.now += 100;
        queue.checked(kA, "warm", false);
        queue.now += 100;
        queue.come(kA, "a2", "A2");
        queue.now += 100;
        queue.come(kA, "a3", "A3");
        queue.order.move_suspect_logins(queue.failures, queue.now);
        QCOMPARE(queue.turns(queue.order.plan(queue.at())), (QByteArrayList{"A0", "A1", "A2", "A3"}));
        QCOMPARE(*queue.order.first_due_ms(queue.answer_ms, queue.check_ms),
                 qint64(1000 + queue.answer_ms - 100));
    }

    // A wrong password makes the waiting logins of its address and account suspect, in the order they
    // came.
    void logins_become_suspect_as_their_address_fails() {
        Queue queue;
        queue.come(kA, "a0", "A0");
        queue.come(kA, "a1", "A1");
        queue.come(kB, "b", "B");
        queue.checked(kA, "warm", false);
        queue.order.move_suspect_logins(queue.failures, queue.now);
        QCOMPARE(queue.turns(queue.order.plan(queue.at())), (QByteArrayList{"B", "A0", "A1"}));
    }

    // The turns go on from where the walk left them once its checks have started.
    void the_turns_follow_the_checks_started() {
        Queue queue;
        queue.threads = CheckThreads{2, 1, {}};
        queue.come(kA, "a0", "A0");
        queue.come(kA, "a1", "A1");
        queue.come(kB, "b0", "B0");
        queue.come(kB, "b1", "B1");
        queue.come(kC, "c", "C");
        const auto plan = queue.order.plan(queue.at(), false);
        QCOMPARE(queue.of(plan, Fate::StartsNow), (QByteArrayList{"A0", "B0"}));
        queue.order.take(plan,
                         [](const LoginQueuePlan::Placed& placed) { return placed.fate == Fate::StartsNow; });
        queue.order.follow(plan);
        queue.threads.running = {{queue.now, false}, {queue.now, false}};
        QCOMPARE(queue.turns(queue.order.plan(queue.at())), (QByteArrayList{"C", "A1", "B1"}));
    }

    // The waiting logins are looked at again before the first of them could no longer be checked in
    // time: one check before its answer time runs out, whichever lane and line it waits at the head of.
    void the_waiting_logins_are_looked_at_before_the_first_is_due() {
        Queue queue;
        QVERIFY(!queue.order.first_due_ms(queue.answer_ms, queue.check_ms));
        queue.come(kA, "a0", "A0");
        queue.now += 300;
        queue.come(kA, "a1", "A1");
        queue.come(kB, "b", "B");
        queue.checked(kC, "warm", false);
        queue.now += 200;
        queue.come(kC, "c", "C");
        QCOMPARE(*queue.order.first_due_ms(queue.answer_ms, queue.check_ms), qint64(1000 + 10000 - 100));
        queue.order.take(queue.order.plan(queue.at()),
                         [&](const LoginQueuePlan::Placed& placed) { return queue.name_of(placed) == "A0"; });
        QCOMPARE(*queue.order.first_due_ms(queue.answer_ms, 250.5), qint64(1300 + 10000 - 251));
        // Nothing is foreseen while no check has been timed.
        QVERIFY(!queue.order.first_due_ms(queue.answer_ms, 0));
    }
};

SCORVO_TEST_CLASS(TestLoginQueuePlan)
#include "test_login_queue_plan.moc"
