#include "login_gate.h"

#include <QThread>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <utility>

namespace {

// Beyond this many addresses, those with nothing under way and no failure to remember are forgotten;
// beyond ten times as many, all those with nothing under way.
constexpr int kRememberedAddresses = 10000;
// The doubling of the refusal delay stops growing here, whatever the cap.
constexpr int kMaxDoublings = 20;
// However fast the checks, a queue of logins longer than this is not kept.
constexpr int kMaxQueuedChecks = 100000;
// How much the last check counts in the time a check takes of late.
constexpr double kCheckTimeWeight = 0.2;
// The waiting logins are looked at again no more often than this while none is due.
constexpr qint64 kLookAgainMinMs = 10;

} // namespace

QString address_key(const QHostAddress& address) {
    bool is_v4 = false;
    const quint32 v4 = address.toIPv4Address(&is_v4);
    return is_v4 ? QHostAddress(v4).toString() : address.toString();
}

int check_queue_size(double check_ms, int threads, int wait_ms) {
    threads = qMax(1, threads);
    const double checks = double(threads) * qMax(0, wait_ms) / qMax(0.001, check_ms);
    return checks >= double(kMaxQueuedChecks) ? kMaxQueuedChecks : qMax(threads, int(checks));
}

LoginGate::LoginGate(const LoginLimits& limits, QObject* parent)
    : QObject(parent), limits_(limits), check_ms_(limits.check_ms > 0 ? limits.check_ms : limits.wait_ms) {
    clock_.start();
    look_again_.setSingleShot(true);
    connect(&look_again_, &QTimer::timeout, this, &LoginGate::refuse_late_logins);
    pool_.setMaxThreadCount(limits_.check_threads > 0 ? limits_.check_threads
                                                      : qMax(1, QThread::idealThreadCount()));
}

LoginGate::~LoginGate() {
    // A check still running posts its verdict to this object; it must not outlive it.
    pool_.waitForDone();
}

bool LoginGate::submit(const QHostAddress& address, QObject* owner, std::function<bool()> check,
                       std::function<void(bool)> done, LoginHooks hooks) {
    const QString key = address_key(address);
    AddressState& state = addresses_[key];
    Check login{owner, std::move(check), std::move(done), std::move(hooks), clock_.elapsed()};
    if (state.pending < limits_.pending_per_address) {
        if (holding()) {
            ++state.pending;
            held_.append(Held{key, std::move(login)});
            look_again_within(0);
            return true;
        }
        if (admit(key, state, std::move(login))) {
            ++state.pending;
            start_checks();
            // Told busy, if it must be, once the caller has taken the login in hand.
            look_again_within(0);
            return true;
        }
    }
    if (state.pending == 0 && state.failures == 0)
        addresses_.remove(key);
    return false;
}

// Until a check has been timed, the queue that would take a crowd is not known: one login per
// thread would be a guess, and would turn most of the first crowd after a start away.
bool LoginGate::holding() const {
    return timing_ > 0 && !timed_ && limits_.queued_checks <= 0;
}

bool LoginGate::admit(const QString& key, AddressState& state, Check&& login) {
    const int limit = queue_limit();
    if (queued_ >= limit || state.waiting.size() >= qMax(1, limit / 2))
        return false;
    if (!state.turn)
        state.turn = turns_.insert(turns_.end(), key);
    state.waiting.enqueue(std::move(login));
    ++queued_;
    return true;
}

// The logins held while the checks were timed meet the queue sized from that time, in the order they
// came; those it cannot take are told the server is busy, as they would have been had it been known.
void LoginGate::take_held() {
    const QList<Held> held = std::exchange(held_, {});
    for (const Held& next : held) {
        Check login = next.login;
        if (!login.owner)
            continue;
        if (login.hooks.present && !login.hooks.present())
            continue;
        const auto found = addresses_.find(next.key);
        if (found != addresses_.end() && admit(next.key, *found, std::move(login)))
            continue;
        if (next.login.owner && next.login.hooks.busy)
            next.login.hooks.busy();
    }
}

int LoginGate::failed(const QHostAddress& address) {
    AddressState& state = addresses_[address_key(address)];
    if (failures_forgotten(state))
        state.failures = 0;
    ++state.failures;
    state.last_failure_ms = clock_.elapsed();
    const qint64 delay = qint64(limits_.failure_delay_ms) << qMin(state.failures - 1, kMaxDoublings);
    return int(qMin<qint64>(delay, qMax(limits_.failure_delay_ms, limits_.max_failure_delay_ms)));
}

void LoginGate::release(const QHostAddress& address, QObject* owner) {
    const QString key = address_key(address);
    const auto found = addresses_.find(key);
    if (found == addresses_.end())
        return;
    AddressState& state = *found;
    for (qsizetype i = state.waiting.size() - 1; i >= 0; --i) {
        if (state.waiting[i].owner == owner || !state.waiting[i].owner) {
            state.waiting.removeAt(i);
            --queued_;
        }
    }
    for (qsizetype i = held_.size() - 1; i >= 0; --i)
        if (held_[i].key == key && (held_[i].login.owner == owner || !held_[i].login.owner))
            held_.removeAt(i);
    // A turn goes with the last check it was kept for: an address that hangs up while it waits
    // comes back at the end of the line, not with a turn to spare.
    if (state.waiting.isEmpty())
        drop_turn(state);
    if (state.pending > 0)
        --state.pending;
    if (state.pending == 0 && state.waiting.isEmpty() && (state.failures == 0 || failures_forgotten(state)))
        addresses_.erase(found);
    if (addresses_.size() > kRememberedAddresses)
        forget_idle_addresses();
}

int LoginGate::queue_limit() const {
    return limits_.queued_checks > 0 ? limits_.queued_checks
                                     : check_queue_size(check_ms_, pool_.maxThreadCount(), limits_.wait_ms);
}

int LoginGate::pending(const QHostAddress& address) const {
    return addresses_.value(address_key(address)).pending;
}

void LoginGate::start_checks() {
    while (running_.size() < pool_.maxThreadCount() && !turns_.empty()) {
        // Every address with checks waiting has one turn in `turns_`: each takes one check, then goes
        // to the back, so a flood from one address waits behind everyone else's next login.
        const auto found = addresses_.find(turns_.front());
        turns_.pop_front();
        if (found == addresses_.end())
            continue;
        found->turn.reset();
        if (found->waiting.isEmpty())
            continue;
        Check next = found->waiting.dequeue();
        --queued_;
        if (!found->waiting.isEmpty())
            found->turn = turns_.insert(turns_.end(), found.key());
        // A client that hung up while its login waited costs no check; its owner closes and gives
        // its place back.
        if (next.owner && (!next.hooks.present || next.hooks.present()))
            run(next.owner, std::move(next.check), std::move(next.done));
    }
}

void LoginGate::time_checks(const std::function<bool()>& check) {
    while (running_.size() < pool_.maxThreadCount())
        run(this, check, {}, true);
}

void LoginGate::run(QObject* owner, std::function<bool()> check, std::function<void(bool)> done,
                    bool timing) {
    const quint64 id = ++last_id_;
    running_.insert(id, Running{owner, std::move(done), timing, clock_.elapsed()});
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

void LoginGate::drop_turn(AddressState& state) {
    if (!state.turn)
        return;
    turns_.erase(*state.turn);
    state.turn.reset();
}

void LoginGate::check_done(quint64 id, bool verdict, double took_ms) {
    // Only a check that ran beside a full pool tells how fast the queue drains in a crowd: one that
    // ran alone is faster, and would let the queue grow past what the threads get through in time.
    // The first such check replaces the figure the gate started from, which was no measure.
    const bool first = !timed_;
    if (running_.size() >= pool_.maxThreadCount()) {
        check_ms_ = timed_ ? check_ms_ + kCheckTimeWeight * (took_ms - check_ms_) : took_ms;
        last_check_ms_ = took_ms;
        timed_ = true;
    }
    const Running done = running_.take(id);
    timing_ -= done.timing;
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
    const qint64 now = clock_.elapsed();
    const double check_ms = foreseen_check_ms();
    for (const Check& login : take_late_logins(now, check_ms))
        if (login.owner && login.hooks.busy)
            login.hooks.busy();
    // Looked at again before the first of those left could no longer be checked in time. Within one
    // address the logins wait in the order they came.
    std::optional<qint64> next;
    const auto sooner = [&next](qint64 at) { next = next ? qMin(*next, at) : at; };
    for (const Held& held : std::as_const(held_))
        sooner(held.login.since_ms + limits_.answer_ms);
    if (check_ms > 0)
        for (const AddressState& state : std::as_const(addresses_))
            if (!state.waiting.isEmpty())
                sooner(state.waiting.head().since_ms + limits_.answer_ms - qint64(std::ceil(check_ms)));
    if (next)
        look_again_within(qMax<qint64>(*next - now, kLookAgainMinMs));
    else
        look_again_.stop();
}

// Takes out the logins that would be answered too late: held while the checks are timed past their
// answer time, or waiting for a thread that is foreseen to be free too late for their check to end in
// time. The threads are foreseen to take the waiting logins in the order of the turns.
QList<LoginGate::Check> LoginGate::take_late_logins(qint64 now, double check_ms) {
    QList<Check> late;
    for (qsizetype i = 0; i < held_.size();) {
        if (held_[i].login.since_ms + limits_.answer_ms <= now)
            late << held_.takeAt(i).login;
        else
            ++i;
    }
    if (check_ms <= 0 || turns_.empty())
        return late;
    // When each thread is next free: a free one now, a busy one once its check has taken check_ms, or
    // a moment from now when it has run longer.
    std::priority_queue<double, std::vector<double>, std::greater<double>> free_at;
    for (const Running& running : std::as_const(running_))
        free_at.push(qMax(double(now + 1), double(running.started_ms) + check_ms));
    for (qsizetype i = running_.size(); i < pool_.maxThreadCount(); ++i)
        free_at.push(double(now));
    std::deque<QString> order(turns_.begin(), turns_.end());
    QHash<QString, qsizetype> taken;
    QList<std::pair<QString, qsizetype>> too_late;
    while (!order.empty()) {
        const QString key = order.front();
        order.pop_front();
        const auto found = addresses_.constFind(key);
        if (found == addresses_.constEnd())
            continue;
        qsizetype& index = taken[key];
        if (index >= found->waiting.size())
            continue;
        const Check& login = found->waiting.at(index++);
        if (index < found->waiting.size())
            order.push_back(key);
        // Passed over unchecked when its turn comes.
        if (!login.owner)
            continue;
        const double start = free_at.top();
        if (start > double(now) && start + check_ms > double(login.since_ms + limits_.answer_ms)) {
            too_late.append({key, index - 1});
            continue;
        }
        free_at.pop();
        free_at.push(start + check_ms);
    }
    for (const auto& [key, index] : std::as_const(too_late))
        late << addresses_.constFind(key)->waiting.at(index);
    // From the back of each address's line, so that the places still to be taken stay where they are.
    for (qsizetype i = too_late.size() - 1; i >= 0; --i) {
        AddressState& state = addresses_[too_late[i].first];
        state.waiting.removeAt(too_late[i].second);
        --queued_;
        if (state.waiting.isEmpty())
            drop_turn(state);
    }
    return late;
}

bool LoginGate::failures_forgotten(const AddressState& state) const {
    return clock_.elapsed() - state.last_failure_ms > limits_.forget_failures_ms;
}

void LoginGate::forget_idle_addresses() {
    const bool crowded = addresses_.size() > 10 * kRememberedAddresses;
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        const bool idle = it->pending == 0 && it->waiting.isEmpty();
        if (idle && (crowded || it->failures == 0 || failures_forgotten(*it)))
            it = addresses_.erase(it);
        else
            ++it;
    }
}
