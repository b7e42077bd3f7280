#include "login_gate.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The doubling of the refusal delay stops growing here, whatever the cap.
constexpr int kMaxDoublings = 20;
// How much the last check counts in the time a check takes of late.
constexpr double kCheckTimeWeight = 0.2;
// The waiting logins are looked at again no more often than this while none is due.
constexpr qint64 kLookAgainMinMs = 10;
// Threads kept for the sign-ins from addresses their accounts trust, besides the shared ones: however
// many guesses wait, a teacher at her usual computer waits for no more than one such sign-in.
constexpr int kTrustedThreads = 1;

constexpr int kTrusted = int(CheckLane::Trusted);

using Fate = LoginQueuePlan::Fate;
using Placed = LoginQueuePlan::Placed;

// The times of what is kept, moved by `by` milliseconds.
KeptLogins shifted(KeptLogins kept, qint64 by) {
    for (TrustedAddress& trust : kept.trusted)
        trust.signed_in_ms += by;
    for (FailedAddress& failed : kept.failed)
        failed.failed_ms += by;
    return kept;
}

} // namespace

QString address_key(const QHostAddress& address) {
    bool is_v4 = false;
    const quint32 v4 = address.toIPv4Address(&is_v4);
    return is_v4 ? QHostAddress(v4).toString() : address.toString();
}

// The checks run at the program's own priority, not below every other program on the machine: on a
// machine shared with other work they would get nothing. What keeps the answers' time is that a flood
// takes no more threads than there are cores but one.
LoginGate::LoginGate(const LoginLimits& limits, QObject* parent)
    : QObject(parent), limits_(limits),
      shared_threads_(limits.check_threads > 0 ? limits.check_threads
                                               : qMax(1, QThread::idealThreadCount() - 1)),
      wrong_passwords_(limits.wrong_passwords),
      check_ms_(limits.check_ms > 0 ? limits.check_ms : limits.wait_ms) {
    clock_.start();
    epoch_at_start_ms_ = QDateTime::currentMSecsSinceEpoch();
    look_again_.setSingleShot(true);
    connect(&look_again_, &QTimer::timeout, this, &LoginGate::refuse_late_logins);
    pool_.setMaxThreadCount(shared_threads_ + kTrustedThreads);
}

LoginGate::~LoginGate() {
    // A check still running posts its verdict to this object; it must not outlive it.
    pool_.waitForDone();
}

std::variant<LoginAttempt, TooManyFailures> LoginGate::begin_login(const QByteArray& account,
                                                                   const QHostAddress& address) {
    return wrong_passwords_.begin(account, address_key(address), clock_.elapsed());
}

bool LoginGate::submit(const QHostAddress& address, QObject* owner, std::function<bool()> check,
                       std::function<void(bool)> done, LoginHooks hooks,
                       std::optional<LoginAttempt> attempt) {
    const QString key = address_key(address);
    const int lane = int(attempt ? attempt->lane : CheckLane::Fresh);
    QueuedLogin order{++last_id_, clock_.elapsed(), lane, std::move(attempt)};
    Check login{owner, std::move(check), std::move(done), std::move(hooks)};
    if (pending_.value(key) < limits_.pending_per_address) {
        // While the checks are timed, a login is held for the queue sized from that time. A trusted
        // sign-in is not, as long as the queue takes it: its thread is not timed. One the queue of no
        // measure yet turns away is held with the rest, so that a class at its usual computers right
        // after a restart meets the timed queue rather than one login per thread.
        const bool admitted = (!holding() || lane == kTrusted) && admit(key, order, Check(login));
        if (admitted) {
            ++pending_[key];
            start_checks();
            // Told busy, if it must be, once the caller has taken the login in hand.
            look_again_within(0);
            return true;
        }
        if (holding()) {
            ++pending_[key];
            held_.append(Held{key, std::move(order), std::move(login)});
            look_again_within(0);
            return true;
        }
    }
    if (pending_.value(key) == 0 && order_.waiting(key) == 0)
        pending_.remove(key);
    return false;
}

// Until a check has been timed, the queue that would take a crowd is not known: one login per
// thread would be a guess, and would turn most of the first crowd after a start away.
bool LoginGate::holding() const {
    return timing_ > 0 && !timed_ && limits_.queued_checks <= 0;
}

bool LoginGate::admit(const QString& key, QueuedLogin order, Check&& login) {
    const int limit = queue_limit();
    // Logins whose clients have hung up hold no place that an honest one is refused for.
    if ((order_.for_threads() >= limit || order_.line_full(key, limit)) && drop_gone_logins())
        count_logins_for_threads();
    const quint64 id = order.id;
    std::optional<QueuedLogin> given_up;
    switch (order_.admit(key, std::move(order), limit, now(clock_.elapsed(), foreseen_check_ms()),
                         limits_.wait_ms, &given_up)) {
    case LoginQueuePlan::Admission::LineFull:
    case LoginQueuePlan::Admission::QueueFull:
        return false;
    case LoginQueuePlan::Admission::GaveUp:
        // Told the server is busy when the waiting logins are next looked at.
        bumped_.append(waiting_.take(given_up->id));
        break;
    case LoginQueuePlan::Admission::Queued:
        break;
    }
    waiting_.insert(id, std::move(login));
    return true;
}

bool LoginGate::gone(const Check& login) const {
    return !login.owner || (login.hooks.present && !login.hooks.present());
}

// What the order of the waiting logins looks at besides them.
LoginQueuePlan::Now LoginGate::now(qint64 now_ms, double check_ms) const {
    LoginQueuePlan::Now at;
    at.now_ms = now_ms;
    at.check_ms = check_ms;
    at.answer_ms = limits_.answer_ms;
    at.threads.shared = shared_threads_;
    at.threads.trusted_only = kTrustedThreads;
    for (const Running& running : running_)
        at.threads.running.append({running.started_ms, running.trusted});
    at.failures = &wrong_passwords_;
    at.gone = [this](const QueuedLogin& login) {
        const auto found = waiting_.constFind(login.id);
        return found == waiting_.constEnd() || !found->owner;
    };
    return at;
}

// Counts the queued logins that are foreseen to take a thread, as the walk of the queue foresees them.
void LoginGate::count_logins_for_threads() {
    order_.count_for_threads(order_.plan(now(clock_.elapsed(), foreseen_check_ms())));
}

// Takes the logins whose clients have gone out of the queue, as their turns would pass them over;
// their owners close and give their places back. Whether any was found.
bool LoginGate::drop_gone_logins() {
    const QList<QueuedLogin> dropped = order_.remove([this](const QString&, const QueuedLogin& login) {
        const auto found = waiting_.constFind(login.id);
        return found == waiting_.constEnd() || gone(*found);
    });
    for (const QueuedLogin& login : dropped)
        waiting_.remove(login.id);
    return !dropped.isEmpty();
}

// The logins held while the checks were timed meet the queue sized from that time, in the order they
// came; those it cannot take are told the server is busy, as they would have been had it been known.
void LoginGate::take_held() {
    const QList<Held> held = std::exchange(held_, {});
    for (const Held& next : held) {
        if (gone(next.login))
            continue;
        Check login = next.login;
        if (pending_.contains(next.key) && admit(next.key, next.order, std::move(login)))
            continue;
        if (next.login.owner && next.login.hooks.busy)
            next.login.hooks.busy();
    }
}

int LoginGate::refusal_hold_ms(const QHostAddress& address) const {
    const int failures = qMax(1, wrong_passwords_.failures_in_a_row(address_key(address), clock_.elapsed()));
    const qint64 delay = qint64(limits_.failure_delay_ms) << qMin(failures - 1, kMaxDoublings);
    return int(qMin<qint64>(delay, qMax(limits_.failure_delay_ms, limits_.max_failure_delay_ms)));
}

KeptLogins LoginGate::take_kept_changes() {
    return shifted(wrong_passwords_.take_changes(clock_.elapsed()), epoch_at_start_ms_);
}

void LoginGate::restore_kept(const KeptLogins& kept) {
    wrong_passwords_.restore(shifted(kept, -epoch_at_start_ms_), clock_.elapsed());
}

void LoginGate::release(const QHostAddress& address, QObject* owner) {
    const QString key = address_key(address);
    if (!pending_.contains(key))
        return;
    // A turn goes with the last check it was kept for: an address that hangs up while it waits comes
    // back at the end of the line, not with a turn to spare.
    const QList<QueuedLogin> released = order_.remove_of(key, [this, owner](const QueuedLogin& login) {
        const auto found = waiting_.constFind(login.id);
        return found == waiting_.constEnd() || found->owner == owner || !found->owner;
    });
    for (const QueuedLogin& login : released)
        waiting_.remove(login.id);
    for (qsizetype i = held_.size() - 1; i >= 0; --i)
        if (held_[i].key == key && (held_[i].login.owner == owner || !held_[i].login.owner))
            held_.removeAt(i);
    int& pending = pending_[key];
    if (pending > 0)
        --pending;
    if (pending == 0 && order_.waiting(key) == 0)
        pending_.remove(key);
}

int LoginGate::queue_limit() const {
    return limits_.queued_checks > 0 ? limits_.queued_checks
                                     : check_queue_size(check_ms_, shared_threads_, limits_.wait_ms);
}

int LoginGate::pending(const QHostAddress& address) const {
    return pending_.value(address_key(address));
}

// The checks the walk of the queue says start now are started, on the free threads, in its order; the
// logins whose bounds filled while they waited are refused, and those whose clients have gone leave,
// within their addresses' turns. The turns and the lanes' share go on from where the walk left them.
void LoginGate::start_checks() {
    const LoginQueuePlan::Plan plan = order_.plan(now(clock_.elapsed(), foreseen_check_ms()), false);
    if (plan.logins.isEmpty())
        return;
    struct Starting {
        Placed placed;
        QueuedLogin order;
        Check login;
    };
    RefusedLogins refused;
    QList<Starting> starting;
    for (auto& [placed, order] : order_.take(plan, [](const Placed& placed) {
             return placed.fate == Fate::StartsNow || placed.fate == Fate::Refused ||
                    placed.fate == Fate::Gone;
         })) {
        Check login = waiting_.take(order.id);
        if (placed.fate == Fate::StartsNow)
            starting.append({placed, std::move(order), std::move(login)});
        else if (placed.fate == Fate::Refused)
            refused.append({login.hooks, placed.refusal});
    }
    order_.follow(plan);
    // A client seen gone as its check would start costs no check: the walk is taken again.
    bool gone_now = false;
    const qint64 now_ms = clock_.elapsed();
    for (Starting& next : starting) {
        if (gone(next.login)) {
            gone_now = gone_now || next.login.owner;
            continue;
        }
        TooManyFailures refusal;
        const FailedLogins::Start start = next.order.attempt
                                              ? wrong_passwords_.start(*next.order.attempt, now_ms, &refusal)
                                              : FailedLogins::Start::Now;
        if (start == FailedLogins::Start::Refused) {
            refused.append({next.login.hooks, refusal});
            continue;
        }
        if (start == FailedLogins::Start::Wait) {
            // Not foreseen by the walk: the login waits again at the head of its line.
            waiting_.insert(next.order.id, std::move(next.login));
            order_.put_back(next.placed.key, std::move(next.order));
            continue;
        }
        run(next.login.owner, std::move(next.login.check), std::move(next.login.done), false,
            std::move(next.order.attempt));
    }
    for (const auto& [hooks, refusal] : std::as_const(refused))
        if (hooks.too_many)
            hooks.too_many(refusal);
    if (gone_now)
        start_checks();
}

// The timing checks take the shared threads, the ones a crowd's checks take; the thread kept for
// trusted sign-ins stays free for them meanwhile.
void LoginGate::time_checks(const std::function<bool()>& check) {
    while (running_.size() < shared_threads_)
        run(this, check, {}, true);
}

void LoginGate::run(QObject* owner, std::function<bool()> check, std::function<void(bool)> done, bool timing,
                    std::optional<LoginAttempt> attempt) {
    const quint64 id = ++last_id_;
    const bool trusted = attempt && attempt->lane == CheckLane::Trusted;
    running_.insert(id,
                    Running{owner, std::move(done), timing, trusted, clock_.elapsed(), std::move(attempt)});
    timing_ += timing;
    checks_started_ += !timing;
    pool_.start([this, id, check = std::move(check)] {
        // Wall time: on a loaded machine the threads get less of the processors, and so do the
        // logins waiting for them.
        QElapsedTimer clock;
        clock.start();
        const bool verdict = check();
        const double took_ms = double(clock.nsecsElapsed()) / 1e6;
        QMetaObject::invokeMethod(
            this, [this, id, verdict, took_ms] { check_done(id, verdict, took_ms); }, Qt::QueuedConnection);
    });
}

void LoginGate::check_done(quint64 id, bool verdict, double took_ms) {
    // Only a check that ran while every shared thread checked tells how fast the queue drains in a
    // crowd: one that ran alone is faster, and would let the queue grow past what the threads get
    // through in time. The first such check replaces the figure the gate started from, which was no
    // measure.
    const bool first = !timed_;
    if (running_.size() >= shared_threads_) {
        check_ms_ = timed_ ? check_ms_ + kCheckTimeWeight * (took_ms - check_ms_) : took_ms;
        last_check_ms_ = took_ms;
        timed_ = true;
    }
    const Running done = running_.take(id);
    timing_ -= done.timing;
    // Counted whether or not its client still waits: the password was tried.
    if (done.attempt) {
        if (verdict) {
            wrong_passwords_.signed_in(*done.attempt, clock_.elapsed());
        } else {
            wrong_passwords_.failed(*done.attempt, clock_.elapsed());
            order_.move_suspect_logins(wrong_passwords_, clock_.elapsed());
        }
    }
    if (done.owner && done.done)
        done.done(verdict);
    if (!held_.isEmpty() && !holding())
        take_held();
    start_checks();
    // What the waiting logins can expect has changed with this check.
    look_again_within(0);
    if (first && timed_)
        emit checks_timed();
}

// What the next checks are foreseen to take: the smoothed time of late, or the last check when the
// checks are slowing down, so that the waits are foreseen long enough at once. Nothing before a check
// has been timed beside a full pool, unless the limits said what to expect.
double LoginGate::foreseen_check_ms() const {
    if (!timed_ && limits_.check_ms <= 0)
        return 0;
    return qMax(check_ms_, last_check_ms_);
}

void LoginGate::look_again_within(qint64 ms) {
    ms = qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max()));
    if (look_again_.isActive() && look_again_.remainingTime() <= ms)
        return;
    look_again_.start(int(ms));
}

// The logins that cannot be answered in time any more are told the server is busy now, while the
// client still waits for the answer, rather than checked after it has given up.
void LoginGate::refuse_late_logins() {
    const qint64 now_ms = clock_.elapsed();
    refuse_spent_logins(now_ms);
    const double check_ms = foreseen_check_ms();
    for (const Check& login : take_late_logins(now_ms, check_ms))
        if (login.owner && login.hooks.busy)
            login.hooks.busy();
    count_logins_for_threads();
    // Looked at again before the first of those left could no longer be checked in time.
    std::optional<qint64> next = order_.first_due_ms(limits_.answer_ms, check_ms);
    for (const Held& held : std::as_const(held_)) {
        const qint64 due = held.order.since_ms + limits_.answer_ms;
        next = next ? qMin(*next, due) : due;
    }
    if (next)
        look_again_within(qMax<qint64>(*next - now_ms, kLookAgainMinMs));
    else
        look_again_.stop();
}

// Takes out the logins that would be answered too late, besides those that gave their places up: held
// while the checks are timed past their answer time, or waiting for a thread that is foreseen to be
// free too late for their check to end in time. A login whose client has gone is no wait for the
// others: before any is found late, those are dropped and the wait foreseen again.
QList<LoginGate::Check> LoginGate::take_late_logins(qint64 now_ms, double check_ms) {
    QList<Check> late = std::exchange(bumped_, {});
    for (qsizetype i = 0; i < held_.size();) {
        if (held_[i].order.since_ms + limits_.answer_ms <= now_ms)
            late << held_.takeAt(i).login;
        else
            ++i;
    }
    const auto is_late = [](const Placed& placed) { return placed.fate == Fate::Late; };
    LoginQueuePlan::Plan plan = order_.plan(now(now_ms, check_ms));
    if (std::any_of(plan.logins.cbegin(), plan.logins.cend(), is_late) && drop_gone_logins())
        plan = order_.plan(now(now_ms, check_ms));
    for (auto& [placed, order] : order_.take(plan, is_late))
        late << waiting_.take(order.id);
    return late;
}

// The logins whose bounds of wrong passwords have filled while they waited are told so at once, not
// when a thread would have taken them.
void LoginGate::refuse_spent_logins(qint64 now_ms) {
    QHash<quint64, TooManyFailures> refusals;
    const QList<QueuedLogin> spent = order_.remove([&](const QString&, const QueuedLogin& login) {
        const auto found = waiting_.constFind(login.id);
        TooManyFailures refusal;
        if (found == waiting_.constEnd() || !found->owner || !login.attempt ||
            wrong_passwords_.may_start(*login.attempt, now_ms, &refusal) != FailedLogins::Start::Refused)
            return false;
        refusals.insert(login.id, refusal);
        return true;
    });
    RefusedLogins refused;
    for (const QueuedLogin& login : spent)
        refused.append({waiting_.take(login.id).hooks, refusals.value(login.id)});
    for (const auto& [hooks, refusal] : std::as_const(refused))
        if (hooks.too_many)
            hooks.too_many(refusal);
}
