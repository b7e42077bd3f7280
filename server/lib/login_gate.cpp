#include "login_gate.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <utility>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Beyond this many addresses, those with nothing under way are looked for and forgotten.
constexpr int kRememberedAddresses = 10000;
// The doubling of the refusal delay stops growing here, whatever the cap.
constexpr int kMaxDoublings = 20;
// However fast the checks, a queue of logins longer than this is not kept.
constexpr int kMaxQueuedChecks = 100000;
// How much the last check counts in the time a check takes of late.
constexpr double kCheckTimeWeight = 0.2;
// The waiting logins are looked at again no more often than this while none is due.
constexpr qint64 kLookAgainMinMs = 10;
// While logins of both lanes wait, the fresh lane takes this many checks for one of the suspect lane:
// a guesser's logins cannot crowd out those that have not failed, and a teacher who mistyped a
// password once is still served.
constexpr int kFreshRun = 3;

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
    : QObject(parent), limits_(limits), wrong_passwords_(limits.wrong_passwords),
      check_ms_(limits.check_ms > 0 ? limits.check_ms : limits.wait_ms) {
    clock_.start();
    epoch_at_start_ms_ = QDateTime::currentMSecsSinceEpoch();
    look_again_.setSingleShot(true);
    connect(&look_again_, &QTimer::timeout, this, &LoginGate::refuse_late_logins);
    pool_.setMaxThreadCount(limits_.check_threads > 0 ? limits_.check_threads
                                                      : qMax(1, QThread::idealThreadCount()));
}

LoginGate::~LoginGate() {
    // A check still running posts its verdict to this object; it must not outlive it.
    pool_.waitForDone();
}

int LoginGate::AddressState::waiting_count() const {
    int count = 0;
    for (const QQueue<Check>& lane : waiting)
        count += int(lane.size());
    return count;
}

// The trusted lane first; of the other two, the fresh one takes kFreshRun checks for each of the
// suspect one while both wait. -1 when none waits.
int LoginGate::LaneShare::next(const std::array<bool, kCheckLanes>& waiting) {
    const int trusted = int(CheckLane::Trusted);
    const int fresh = int(CheckLane::Fresh);
    const int suspect = int(CheckLane::Suspect);
    if (waiting[trusted])
        return trusted;
    if (waiting[fresh] && waiting[suspect]) {
        if (fresh_run < kFreshRun) {
            ++fresh_run;
            return fresh;
        }
        fresh_run = 0;
        return suspect;
    }
    return waiting[fresh] ? fresh : waiting[suspect] ? suspect : -1;
}

int LoginGate::waiting_addresses() const {
    int count = 0;
    for (const Turns& turns : turns_)
        count += int(turns.size());
    return count;
}

std::variant<LoginAttempt, TooManyFailures> LoginGate::begin_login(const QByteArray& account,
                                                                   const QHostAddress& address) {
    return wrong_passwords_.begin(account, address_key(address), clock_.elapsed());
}

bool LoginGate::submit(const QHostAddress& address, QObject* owner, std::function<bool()> check,
                       std::function<void(bool)> done, LoginHooks hooks,
                       std::optional<LoginAttempt> attempt) {
    const QString key = address_key(address);
    AddressState& state = addresses_[key];
    const int lane = int(attempt ? attempt->lane : CheckLane::Fresh);
    Check login{owner, std::move(check),  std::move(done), std::move(hooks), clock_.elapsed(),
                lane,  std::move(attempt)};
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
    if (state.pending == 0 && state.waiting_count() == 0)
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
    const auto line_full = [&] { return state.waiting_count() >= qMax(1, limit / 2); };
    // Logins whose clients have hung up hold no place that an honest one is refused for.
    if ((queued_for_threads_ >= limit || line_full()) && drop_gone_logins())
        count_logins_for_threads();
    if (line_full())
        return false;
    // A login held back by its bounds of wrong passwords waits for the verdicts that hold it, not for a
    // thread: it is refused as soon as they fill its bounds, and takes no place from those that need one.
    login.for_thread = needs_thread(login);
    if (login.for_thread && queued_for_threads_ >= limit &&
        !make_room(login.lane, state.waiting[login.lane].size() + 1))
        return false;
    queued_for_threads_ += login.for_thread;
    const int lane = login.lane;
    if (!state.turn[lane])
        state.turn[lane] = turns_[lane].insert(turns_[lane].end(), key);
    state.waiting[lane].enqueue(std::move(login));
    ++queued_;
    return true;
}

// A full queue keeps each login's share of the turns: the logins of a lane behind the login's cannot
// keep it out, and neither can the logins of its own lane that its turn would go before. The newest
// login of the longest line in the last lane behind `lane` gives its place up; with none behind, the
// newest of the longest line in `lane` itself, if that line is longer than the login's would be
// (`line`, counting the login): the turns go round the addresses of a lane, so the login's check comes
// before that one. The login given up is told the server is busy when the waiting logins are next
// looked at. Whether a place was made.
bool LoginGate::make_room(int lane, qsizetype line) {
    for (int from = kCheckLanes - 1; from >= lane; --from) {
        AddressState* longest = nullptr;
        qsizetype newest = -1;
        for (const QString& key : turns_[from]) {
            const auto found = addresses_.find(key);
            if (found == addresses_.end())
                continue;
            const QQueue<Check>& waiting = found->waiting[from];
            if ((from == lane && waiting.size() <= line) ||
                (longest && waiting.size() <= longest->waiting[from].size()))
                continue;
            // Only a login that takes a thread leaves room for one.
            qsizetype index = waiting.size() - 1;
            while (index >= 0 && !waiting.at(index).for_thread)
                --index;
            if (index >= 0) {
                longest = &*found;
                newest = index;
            }
        }
        if (!longest)
            continue;
        QQueue<Check>& waiting = longest->waiting[from];
        bumped_.append(waiting.takeAt(newest));
        left_queue(bumped_.last());
        if (waiting.isEmpty())
            drop_turn(*longest, from);
        return true;
    }
    return false;
}

// Whether the login, behind those queued, is foreseen to take a thread; if so, it counts in the
// foresight of the queue from now on.
bool LoginGate::needs_thread(const Check& login) {
    return !login.attempt || wrong_passwords_.may_start(*login.attempt, clock_.elapsed(), nullptr,
                                                        &queued_foresight_) == FailedLogins::Start::Now;
}

// Counts the queued logins that are foreseen to take a thread, as the walk of the queue foresees them.
void LoginGate::count_logins_for_threads() {
    const Plan plan = plan_queue(clock_.elapsed(), foreseen_check_ms());
    for (const Placed& placed : plan.logins)
        addresses_[placed.key].waiting[placed.lane][placed.index].for_thread = placed.for_thread;
    queued_for_threads_ = plan.for_threads;
    queued_foresight_ = plan.foresight;
}

// A login leaves the queue, checked or not: its place is given back at once.
void LoginGate::left_queue(const Check& login) {
    --queued_;
    queued_for_threads_ -= login.for_thread;
}

// Takes the logins whose clients have gone out of the queue, as their turns would pass them over;
// their owners close and give their places back. Whether any was found.
bool LoginGate::drop_gone_logins() {
    bool dropped = false;
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        for (const QString& key : waiting_keys(lane)) {
            AddressState& state = *addresses_.find(key);
            QQueue<Check>& waiting = state.waiting[lane];
            for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
                const Check& login = waiting.at(i);
                if (!login.owner || (login.hooks.present && !login.hooks.present())) {
                    left_queue(login);
                    waiting.removeAt(i);
                    dropped = true;
                }
            }
            if (waiting.isEmpty())
                drop_turn(state, lane);
        }
    }
    return dropped;
}

// The addresses with logins waiting in the lane, in the order of their turns: the addresses remembered
// for their failures alone are no cost to the looks at the waiting logins.
QStringList LoginGate::waiting_keys(int lane) const {
    return QStringList(turns_[lane].begin(), turns_[lane].end());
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

int LoginGate::refusal_hold_ms(const QHostAddress& address) const {
    const int failures = qMax(1, wrong_passwords_.failures_in_a_row(address_key(address), clock_.elapsed()));
    const qint64 delay = qint64(limits_.failure_delay_ms) << qMin(failures - 1, kMaxDoublings);
    return int(qMin<qint64>(delay, qMax(limits_.failure_delay_ms, limits_.max_failure_delay_ms)));
}

namespace {

// The password checks run below the thread that reads and answers: on a loaded machine the answers
// keep their time and the checks take what is left. Thread priorities mean nothing under Linux's usual
// scheduling, so each check thread takes a nice value this much above the one it started with.
constexpr int kCheckNiceness = 10;

// The times of what is kept, moved by `by` milliseconds.
KeptLogins shifted(KeptLogins kept, qint64 by) {
    for (TrustedAddress& trust : kept.trusted)
        trust.signed_in_ms += by;
    for (FailedAddress& failed : kept.failed)
        failed.failed_ms += by;
    return kept;
}

} // namespace

void LoginGate::check_below_answers() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
#ifdef Q_OS_LINUX
    const int thread = int(::syscall(SYS_gettid));
    errno = 0;
    const int nice_now = ::getpriority(PRIO_PROCESS, id_t(thread));
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, id_t(thread), qMin(19, nice_now + kCheckNiceness));
#else
    QThread::currentThread()->setPriority(QThread::LowestPriority);
#endif
}

KeptLogins LoginGate::take_kept_changes() {
    return shifted(wrong_passwords_.take_changes(clock_.elapsed()), epoch_at_start_ms_);
}

void LoginGate::restore_kept(const KeptLogins& kept) {
    wrong_passwords_.restore(shifted(kept, -epoch_at_start_ms_), clock_.elapsed());
}

void LoginGate::release(const QHostAddress& address, QObject* owner) {
    const QString key = address_key(address);
    const auto found = addresses_.find(key);
    if (found == addresses_.end())
        return;
    AddressState& state = *found;
    for (QQueue<Check>& waiting : state.waiting) {
        for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
            if (waiting[i].owner == owner || !waiting[i].owner) {
                left_queue(waiting[i]);
                waiting.removeAt(i);
            }
        }
    }
    for (qsizetype i = held_.size() - 1; i >= 0; --i)
        if (held_[i].key == key && (held_[i].login.owner == owner || !held_[i].login.owner))
            held_.removeAt(i);
    // A turn goes with the last check it was kept for: an address that hangs up while it waits
    // comes back at the end of the line, not with a turn to spare.
    for (int lane = 0; lane < kCheckLanes; ++lane)
        if (state.waiting[lane].isEmpty())
            drop_turn(state, lane);
    if (state.pending > 0)
        --state.pending;
    if (state.pending == 0 && state.waiting_count() == 0)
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

// The checks the walk of the queue says start now are started, on the free threads, in its order; the
// logins whose bounds filled while they waited are refused, and those whose clients have gone leave,
// within their addresses' turns. The turns and the lanes' share go on from where the walk left them.
void LoginGate::start_checks() {
    const Plan plan = plan_queue(clock_.elapsed(), foreseen_check_ms(), false);
    if (plan.logins.isEmpty())
        return;
    RefusedLogins refused;
    QList<std::pair<Placed, Check>> starting;
    for (auto& [placed, login] : take_placed(plan, [](const Placed& placed) {
             return placed.fate == Fate::StartsNow || placed.fate == Fate::Refused ||
                    placed.fate == Fate::Gone;
         })) {
        if (placed.fate == Fate::StartsNow)
            starting.append({placed, std::move(login)});
        else if (placed.fate == Fate::Refused)
            refused.append({login.hooks, placed.refusal});
    }
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        const QStringList before = waiting_keys(lane);
        for (const QString& key : before)
            addresses_[key].turn[lane].reset();
        turns_[lane].clear();
        for (const QStringList& keys :
             {QStringList(plan.turns[lane].begin(), plan.turns[lane].end()), before}) {
            for (const QString& key : keys) {
                const auto found = addresses_.find(key);
                if (found != addresses_.end() && !found->waiting[lane].isEmpty() && !found->turn[lane])
                    found->turn[lane] = turns_[lane].insert(turns_[lane].end(), key);
            }
        }
    }
    share_ = plan.share;
    // A client seen gone as its check would start costs no check: the walk is taken again.
    bool gone = false;
    const qint64 now = clock_.elapsed();
    for (auto& [placed, next] : starting) {
        if (!next.owner || (next.hooks.present && !next.hooks.present())) {
            gone = gone || next.owner;
            continue;
        }
        TooManyFailures refusal;
        const FailedLogins::Start start =
            next.attempt ? wrong_passwords_.start(*next.attempt, now, &refusal) : FailedLogins::Start::Now;
        if (start == FailedLogins::Start::Refused) {
            refused.append({next.hooks, refusal});
            continue;
        }
        if (start == FailedLogins::Start::Wait) {
            // Not foreseen by the walk: the login waits again at the head of its line.
            AddressState& state = addresses_[placed.key];
            state.waiting[placed.lane].prepend(std::move(next));
            ++queued_;
            if (!state.turn[placed.lane])
                state.turn[placed.lane] = turns_[placed.lane].insert(turns_[placed.lane].end(), placed.key);
            continue;
        }
        run(next.owner, std::move(next.check), std::move(next.done), false, std::move(next.attempt));
    }
    for (const auto& [hooks, refusal] : std::as_const(refused))
        if (hooks.too_many)
            hooks.too_many(refusal);
    if (gone)
        start_checks();
}

// Takes the placed logins that `which` picks out of their lines, in the order of the walk; the lines'
// turns go with their last login.
QList<std::pair<LoginGate::Placed, LoginGate::Check>>
LoginGate::take_placed(const Plan& plan, const std::function<bool(const Placed&)>& which) {
    QList<std::pair<Placed, Check>> taken;
    // From the back, so that the places still to be taken stay where they are: within one line the walk
    // places its logins in the order they wait.
    for (qsizetype i = plan.logins.size() - 1; i >= 0; --i) {
        const Placed& placed = plan.logins[i];
        if (!which(placed))
            continue;
        AddressState& state = addresses_[placed.key];
        QQueue<Check>& waiting = state.waiting[placed.lane];
        left_queue(waiting.at(placed.index));
        taken.prepend({placed, waiting.takeAt(placed.index)});
        if (waiting.isEmpty())
            drop_turn(state, placed.lane);
    }
    return taken;
}

void LoginGate::time_checks(const std::function<bool()>& check) {
    while (running_.size() < pool_.maxThreadCount())
        run(this, check, {}, true);
}

void LoginGate::run(QObject* owner, std::function<bool()> check, std::function<void(bool)> done, bool timing,
                    std::optional<LoginAttempt> attempt) {
    const quint64 id = ++last_id_;
    running_.insert(id, Running{owner, std::move(done), timing, clock_.elapsed(), std::move(attempt)});
    timing_ += timing;
    checks_started_ += !timing;
    pool_.start([this, id, check = std::move(check)] {
        check_below_answers();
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

void LoginGate::drop_turn(AddressState& state, int lane) {
    if (!state.turn[lane])
        return;
    turns_[lane].erase(*state.turn[lane]);
    state.turn[lane].reset();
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
    // Counted whether or not its client still waits: the password was tried.
    if (done.attempt) {
        if (verdict) {
            wrong_passwords_.signed_in(*done.attempt, clock_.elapsed());
        } else {
            wrong_passwords_.failed(*done.attempt, clock_.elapsed());
            move_suspect_logins();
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
    const qint64 now = clock_.elapsed();
    refuse_spent_logins(now);
    const double check_ms = foreseen_check_ms();
    for (const Check& login : take_late_logins(now, check_ms))
        if (login.owner && login.hooks.busy)
            login.hooks.busy();
    count_logins_for_threads();
    // Looked at again before the first of those left could no longer be checked in time. Within one
    // address the logins wait in the order they came.
    std::optional<qint64> next;
    const auto sooner = [&next](qint64 at) { next = next ? qMin(*next, at) : at; };
    for (const Held& held : std::as_const(held_))
        sooner(held.login.since_ms + limits_.answer_ms);
    if (check_ms > 0)
        for (int lane = 0; lane < kCheckLanes; ++lane)
            for (const QString& key : turns_[lane])
                sooner(addresses_.constFind(key)->waiting[lane].head().since_ms + limits_.answer_ms -
                       qint64(std::ceil(check_ms)));
    if (next)
        look_again_within(qMax<qint64>(*next - now, kLookAgainMinMs));
    else
        look_again_.stop();
}

// Takes out the logins that would be answered too late, besides those that gave their places up: held
// while the checks are timed past their answer time, or waiting for a thread that is foreseen to be
// free too late for their check to end in time. A login whose client has gone is no wait for the
// others: before any is found late, those are dropped and the wait foreseen again.
QList<LoginGate::Check> LoginGate::take_late_logins(qint64 now, double check_ms) {
    QList<Check> late = std::exchange(bumped_, {});
    for (qsizetype i = 0; i < held_.size();) {
        if (held_[i].login.since_ms + limits_.answer_ms <= now)
            late << held_.takeAt(i).login;
        else
            ++i;
    }
    const auto is_late = [](const Placed& placed) { return placed.fate == Fate::Late; };
    Plan plan = plan_queue(now, check_ms);
    if (std::any_of(plan.logins.cbegin(), plan.logins.cend(), is_late) && drop_gone_logins())
        plan = plan_queue(now, check_ms);
    for (auto& [placed, login] : take_placed(plan, is_late))
        late << std::move(login);
    return late;
}

// The one walk of the queue, which admission, the start of the checks and the look at the waiting
// logins all take. The threads take the logins in the lanes' turns and shares: every address with
// logins waiting in a lane has one turn there, takes one check and goes to the back, so a flood from
// one address waits behind everyone else's next login. Each thread is next free now, or once its check
// has taken what the checks take of late. Within its address's turn, a login whose client has gone or
// whose bounds are full leaves the line, and so does one that a thread would take too late; a login
// held by the checks under way (or foreseen) that could fill its bounds keeps its line waiting and
// takes no thread, and once every turn of a lane has been passed over so in a row, the lane waits for
// a check to end. Not `whole`, the walk ends once no thread is free: the checks that start now are known.
LoginGate::Plan LoginGate::plan_queue(qint64 now, double check_ms, bool whole) const {
    Plan plan;
    plan.share = share_;
    if (queued_ == 0)
        return plan;
    // Before a check has been timed, a thread under way is not foreseen free at all.
    const double never = std::numeric_limits<double>::infinity();
    std::priority_queue<double, std::vector<double>, std::greater<double>> free_at;
    for (const Running& running : std::as_const(running_))
        free_at.push(check_ms > 0 ? qMax(double(now + 1), double(running.started_ms) + check_ms) : never);
    for (qsizetype i = running_.size(); i < pool_.maxThreadCount(); ++i)
        free_at.push(double(now));
    std::array<std::deque<QString>, kCheckLanes> order;
    for (int lane = 0; lane < kCheckLanes; ++lane)
        order[lane].assign(turns_[lane].begin(), turns_[lane].end());
    std::array<QHash<QString, qsizetype>, kCheckLanes> taken;
    LaneShare share = share_;
    std::array<std::size_t, kCheckLanes> passed_over{};
    bool settled = false;
    const auto settle = [&] {
        if (!settled) {
            plan.turns = order;
            plan.share = share;
            settled = true;
        }
    };
    for (;;) {
        const double start = free_at.top();
        if (start > double(now)) {
            settle();
            if (!whole)
                return plan;
        }
        std::array<bool, kCheckLanes> open{};
        for (int lane = 0; lane < kCheckLanes; ++lane)
            open[lane] = passed_over[lane] < order[lane].size();
        const int lane = share.next(open);
        if (lane < 0)
            break;
        const QString key = order[lane].front();
        order[lane].pop_front();
        const auto found = addresses_.constFind(key);
        if (found == addresses_.constEnd())
            continue;
        const QQueue<Check>& waiting = found->waiting[lane];
        qsizetype& index = taken[lane][key];
        for (; index < waiting.size(); ++index) {
            const Check& login = waiting.at(index);
            Placed placed{key, lane, index};
            if (!login.owner)
                placed.fate = Fate::Gone;
            else if (login.attempt && wrong_passwords_.may_start(*login.attempt, now, &placed.refusal) ==
                                          FailedLogins::Start::Refused)
                placed.fate = Fate::Refused;
            else if (check_ms > 0 && start > double(now) &&
                     start + check_ms > double(login.since_ms + limits_.answer_ms))
                placed.fate = Fate::Late;
            else
                break;
            plan.logins.append(placed);
        }
        if (index >= waiting.size())
            continue;
        const Check& login = waiting.at(index);
        if (login.attempt && wrong_passwords_.may_start(*login.attempt, now, nullptr, &plan.foresight) !=
                                 FailedLogins::Start::Now) {
            ++passed_over[lane];
            order[lane].push_back(key);
            continue;
        }
        passed_over[lane] = 0;
        free_at.pop();
        const bool now_free = start <= double(now);
        free_at.push(check_ms > 0 ? (now_free ? double(now) : start) + check_ms : never);
        plan.logins.append(Placed{key, lane, index, now_free ? Fate::StartsNow : Fate::Waits, true});
        ++plan.for_threads;
        if (++index < waiting.size())
            order[lane].push_back(key);
    }
    settle();
    // The logins a turn did not reach wait behind one held by its bounds in their address's line.
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        for (const QString& key : turns_[lane]) {
            const QQueue<Check>& waiting = addresses_.constFind(key)->waiting[lane];
            for (qsizetype index = taken[lane].value(key); index < waiting.size(); ++index) {
                const Check& login = waiting.at(index);
                Placed placed{key, lane, index, Fate::Held};
                placed.for_thread =
                    login.owner && (!login.attempt ||
                                    wrong_passwords_.may_start(*login.attempt, now, nullptr,
                                                               &plan.foresight) == FailedLogins::Start::Now);
                plan.for_threads += placed.for_thread;
                plan.logins.append(placed);
            }
        }
    }
    return plan;
}

// The logins whose bounds of wrong passwords have filled while they waited are told so at once, not
// when a thread would have taken them.
void LoginGate::refuse_spent_logins(qint64 now) {
    RefusedLogins refused;
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        for (const QString& key : waiting_keys(lane)) {
            AddressState& state = *addresses_.find(key);
            QQueue<Check>& waiting = state.waiting[lane];
            for (qsizetype i = 0; i < waiting.size();) {
                const Check& login = waiting.at(i);
                TooManyFailures refusal;
                if (!login.owner || !login.attempt ||
                    wrong_passwords_.may_start(*login.attempt, now, &refusal) !=
                        FailedLogins::Start::Refused) {
                    ++i;
                    continue;
                }
                refused.append({login.hooks, refusal});
                left_queue(login);
                waiting.removeAt(i);
            }
            if (waiting.isEmpty())
                drop_turn(state, lane);
        }
    }
    for (const auto& [hooks, refusal] : std::as_const(refused))
        if (hooks.too_many)
            hooks.too_many(refusal);
}

// A wrong password makes the logins of its address and of its account suspect: those waiting in the
// fresh lane go to the suspect one, in the order they came, so that logins sent together before the
// first of them failed do not keep the share of those that have not failed.
void LoginGate::move_suspect_logins() {
    const qint64 now = clock_.elapsed();
    const int fresh = int(CheckLane::Fresh);
    for (const QString& key : waiting_keys(fresh)) {
        const auto found = addresses_.find(key);
        if (found == addresses_.end())
            continue;
        AddressState& state = *found;
        QQueue<Check>& waiting = state.waiting[fresh];
        for (qsizetype i = 0; i < waiting.size();) {
            const CheckLane now_in =
                waiting[i].attempt ? wrong_passwords_.lane(*waiting[i].attempt, now) : CheckLane::Fresh;
            if (now_in == CheckLane::Fresh) {
                ++i;
                continue;
            }
            Check login = waiting.takeAt(i);
            const int lane = int(now_in);
            login.lane = lane;
            login.attempt->lane = now_in;
            QQueue<Check>& into = state.waiting[lane];
            const auto at =
                std::upper_bound(into.begin(), into.end(), login.since_ms,
                                 [](qint64 since, const Check& other) { return since < other.since_ms; });
            into.insert(at, std::move(login));
            if (!state.turn[lane])
                state.turn[lane] = turns_[lane].insert(turns_[lane].end(), key);
        }
        if (waiting.isEmpty())
            drop_turn(state, fresh);
    }
}

void LoginGate::forget_idle_addresses() {
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        if (it->pending == 0 && it->waiting_count() == 0)
            it = addresses_.erase(it);
        else
            ++it;
    }
}
