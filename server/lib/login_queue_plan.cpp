#include "login_queue_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

namespace {

// However fast the checks, a queue of logins longer than this is not kept.
constexpr int kMaxQueuedChecks = 100000;
// While logins of both lanes wait, the fresh lane takes this many checks for one of the suspect lane:
// a guesser's logins cannot crowd out those that have not failed, and a teacher who mistyped a
// password once is still served.
constexpr int kFreshRun = 3;

constexpr int kTrusted = int(CheckLane::Trusted);
constexpr int kFresh = int(CheckLane::Fresh);
constexpr int kSuspect = int(CheckLane::Suspect);

// When each thread of a kind is next free, the soonest first.
using FreeAt = std::priority_queue<double, std::vector<double>, std::greater<double>>;

FailedLogins::Start may_start(const LoginQueuePlan::Now& at, const QueuedLogin& login,
                              TooManyFailures* refusal = nullptr,
                              FailedLogins::Foresight* foresight = nullptr) {
    if (!login.attempt || !at.failures)
        return FailedLogins::Start::Now;
    return at.failures->may_start(*login.attempt, at.now_ms, refusal, foresight);
}

bool is_gone(const LoginQueuePlan::Now& at, const QueuedLogin& login) {
    return at.gone && at.gone(login);
}

} // namespace

int check_queue_size(double check_ms, int threads, int wait_ms) {
    threads = qMax(1, threads);
    const double checks = double(threads) * qMax(0, wait_ms) / qMax(0.001, check_ms);
    return checks >= double(kMaxQueuedChecks) ? kMaxQueuedChecks : qMax(threads, int(checks));
}

int LaneShare::next(const std::array<bool, kCheckLanes>& waiting) {
    if (waiting[kTrusted])
        return kTrusted;
    if (waiting[kFresh] && waiting[kSuspect]) {
        if (fresh_run < kFreshRun) {
            ++fresh_run;
            return kFresh;
        }
        fresh_run = 0;
        return kSuspect;
    }
    return waiting[kFresh] ? kFresh : waiting[kSuspect] ? kSuspect : -1;
}

int LoginQueuePlan::Lines::count() const {
    int n = 0;
    for (const QQueue<QueuedLogin>& line : waiting)
        n += int(line.size());
    return n;
}

// The threads take the logins in the lanes' turns and shares: every address with logins waiting in a
// lane has one turn there, takes one check and goes to the back, so a flood from one address waits
// behind everyone else's next login. Each thread is next free now, or once its check has taken what
// the checks take of late; a sign-in from a trusted address may also take a thread kept for those, which
// no other lane takes. Within its address's turn, a login whose client has gone or whose bounds are
// full leaves the line, and so does one that a thread would take too late; a login held by the checks
// under way (or foreseen) that could fill its bounds keeps its line waiting and takes no thread, and
// once every turn of a lane has been passed over so in a row, the lane waits for a check to end.
LoginQueuePlan::Plan LoginQueuePlan::plan(const Now& at, bool whole) const {
    Plan plan;
    plan.share = share_;
    if (queued_ == 0)
        return plan;
    const qint64 now = at.now_ms;
    const double check_ms = at.check_ms;
    // Before a check has been timed, a thread under way is not foreseen free at all.
    const double never = std::numeric_limits<double>::infinity();
    FreeAt shared;
    FreeAt kept;
    for (const CheckThreads::Running& running : at.threads.running) {
        const double free =
            check_ms > 0 ? qMax(double(now + 1), double(running.started_ms) + check_ms) : never;
        (running.trusted && int(kept.size()) < at.threads.trusted_only ? kept : shared).push(free);
    }
    while (int(shared.size()) < qMax(1, at.threads.shared))
        shared.push(double(now));
    while (int(kept.size()) < at.threads.trusted_only)
        kept.push(double(now));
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
        std::array<bool, kCheckLanes> open{};
        for (int lane = 0; lane < kCheckLanes; ++lane)
            open[lane] = passed_over[lane] < order[lane].size();
        LaneShare next_share = share;
        const int lane = next_share.next(open);
        if (lane < 0)
            break;
        FreeAt& thread = lane == kTrusted && !kept.empty() && kept.top() <= shared.top() ? kept : shared;
        const double start = thread.top();
        if (start > double(now)) {
            settle();
            if (!whole)
                return plan;
        }
        share = next_share;
        const QString key = order[lane].front();
        order[lane].pop_front();
        const auto found = lines_.constFind(key);
        if (found == lines_.constEnd())
            continue;
        const QQueue<QueuedLogin>& waiting = found->waiting[lane];
        qsizetype& index = taken[lane][key];
        for (; index < waiting.size(); ++index) {
            const QueuedLogin& login = waiting.at(index);
            Placed placed{key, lane, index, login.id};
            if (is_gone(at, login))
                placed.fate = Fate::Gone;
            else if (may_start(at, login, &placed.refusal) == FailedLogins::Start::Refused)
                placed.fate = Fate::Refused;
            else if (check_ms > 0 && start > double(now) &&
                     start + check_ms > double(login.since_ms + at.answer_ms))
                placed.fate = Fate::Late;
            else
                break;
            plan.logins.append(placed);
        }
        if (index >= waiting.size())
            continue;
        if (may_start(at, waiting.at(index), nullptr, &plan.foresight) != FailedLogins::Start::Now) {
            ++passed_over[lane];
            order[lane].push_back(key);
            continue;
        }
        passed_over[lane] = 0;
        thread.pop();
        const bool now_free = start <= double(now);
        thread.push(check_ms > 0 ? (now_free ? double(now) : start) + check_ms : never);
        plan.logins.append(
            Placed{key, lane, index, waiting.at(index).id, now_free ? Fate::StartsNow : Fate::Waits, true});
        ++plan.for_threads;
        if (++index < waiting.size())
            order[lane].push_back(key);
    }
    settle();
    // The logins a turn did not reach wait behind one held by its bounds in their address's line.
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        for (const QString& key : turns_[lane]) {
            const QQueue<QueuedLogin>& waiting = lines_.constFind(key)->waiting[lane];
            for (qsizetype index = taken[lane].value(key); index < waiting.size(); ++index) {
                const QueuedLogin& login = waiting.at(index);
                Placed placed{key, lane, index, login.id, Fate::Held};
                placed.for_thread = !is_gone(at, login) && may_start(at, login, nullptr, &plan.foresight) ==
                                                               FailedLogins::Start::Now;
                plan.for_threads += placed.for_thread;
                plan.logins.append(placed);
            }
        }
    }
    return plan;
}

QList<std::pair<LoginQueuePlan::Placed, QueuedLogin>>
LoginQueuePlan::take(const Plan& plan, const std::function<bool(const Placed&)>& which) {
    QList<std::pair<Placed, QueuedLogin>> taken;
    // From the back, so that the places still to be taken stay where they are: within one line the walk
    // places its logins in the order they wait.
    for (qsizetype i = plan.logins.size() - 1; i >= 0; --i) {
        const Placed& placed = plan.logins[i];
        if (!which(placed))
            continue;
        Lines& lines = lines_[placed.key];
        QQueue<QueuedLogin>& waiting = lines.waiting[placed.lane];
        left(waiting.at(placed.index));
        taken.prepend({placed, waiting.takeAt(placed.index)});
        if (waiting.isEmpty())
            drop_turn(lines, placed.lane);
    }
    for (const auto& [placed, login] : std::as_const(taken)) {
        const auto found = lines_.find(placed.key);
        if (found != lines_.end() && found->count() == 0)
            lines_.erase(found);
    }
    return taken;
}

void LoginQueuePlan::follow(const Plan& plan) {
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        const QStringList before = keys(lane);
        for (const QString& key : before)
            lines_[key].turn[lane].reset();
        turns_[lane].clear();
        for (const QStringList& in_order :
             {QStringList(plan.turns[lane].begin(), plan.turns[lane].end()), before}) {
            for (const QString& key : in_order) {
                const auto found = lines_.find(key);
                if (found != lines_.end() && !found->waiting[lane].isEmpty() && !found->turn[lane])
                    give_turn(key, *found, lane);
            }
        }
    }
    share_ = plan.share;
}

void LoginQueuePlan::count_for_threads(const Plan& plan) {
    for (const Placed& placed : plan.logins)
        lines_[placed.key].waiting[placed.lane][placed.index].for_thread = placed.for_thread;
    for_threads_ = plan.for_threads;
    foresight_ = plan.foresight;
}

LoginQueuePlan::Admission LoginQueuePlan::admit(const QString& key, QueuedLogin login, int limit,
                                                const Now& now, int wait_ms,
                                                std::optional<QueuedLogin>* given_up) {
    given_up->reset();
    if (line_full(key, limit))
        return Admission::LineFull;
    // A login held back by its bounds of wrong passwords waits for the verdicts that hold it, not for a
    // thread: it is refused as soon as they fill its bounds, and takes no place from those that need one.
    login.for_thread = may_start(now, login, nullptr, &foresight_) == FailedLogins::Start::Now;
    Admission admission = Admission::Queued;
    if (login.for_thread && for_threads_ >= limit) {
        const auto found = lines_.constFind(key);
        const qsizetype line = found == lines_.constEnd() ? 0 : found->waiting[login.lane].size();
        *given_up = give_up(login.lane, line + 1);
        if (*given_up) {
            admission = Admission::GaveUp;
        } else {
            const double check_ms = now.check_ms > 0 ? now.check_ms : double(wait_ms);
            if (login.lane != kTrusted ||
                queued_in(kTrusted) >= check_queue_size(check_ms, now.threads.trusted_only, wait_ms))
                return Admission::QueueFull;
        }
    }
    enqueue(key, std::move(login));
    return admission;
}

// Only a login whose address or account has failed lately gives its place up, and only one that takes a
// thread leaves room for one: the newest of the longest such line, which the turns reach last. In the
// login's own lane, only a line longer than the login's would be (`line`, counting the login).
std::optional<QueuedLogin> LoginQueuePlan::give_up(int lane, qsizetype line) {
    Lines* longest = nullptr;
    qsizetype newest = -1;
    for (const QString& key : turns_[kSuspect]) {
        const auto found = lines_.find(key);
        if (found == lines_.end())
            continue;
        const QQueue<QueuedLogin>& waiting = found->waiting[kSuspect];
        if ((lane == kSuspect && waiting.size() <= line) ||
            (longest && waiting.size() <= longest->waiting[kSuspect].size()))
            continue;
        qsizetype index = waiting.size() - 1;
        while (index >= 0 && !waiting.at(index).for_thread)
            --index;
        if (index >= 0) {
            longest = &*found;
            newest = index;
        }
    }
    if (!longest)
        return std::nullopt;
    QQueue<QueuedLogin>& waiting = longest->waiting[kSuspect];
    QueuedLogin login = waiting.takeAt(newest);
    left(login);
    if (waiting.isEmpty())
        drop_turn(*longest, kSuspect);
    return login;
}

void LoginQueuePlan::put_back(const QString& key, QueuedLogin login) {
    Lines& lines = lines_[key];
    const int lane = login.lane;
    for_threads_ += login.for_thread;
    ++queued_;
    lines.waiting[lane].prepend(std::move(login));
    if (!lines.turn[lane])
        give_turn(key, lines, lane);
}

QList<QueuedLogin>
LoginQueuePlan::remove(const std::function<bool(const QString& key, const QueuedLogin&)>& which) {
    QList<QueuedLogin> removed;
    for (int lane = 0; lane < kCheckLanes; ++lane)
        for (const QString& key : keys(lane))
            remove_in(
                key, lane, [&which, &key](const QueuedLogin& login) { return which(key, login); }, removed);
    return removed;
}

QList<QueuedLogin> LoginQueuePlan::remove_of(const QString& key,
                                             const std::function<bool(const QueuedLogin&)>& which) {
    QList<QueuedLogin> removed;
    for (int lane = 0; lane < kCheckLanes; ++lane)
        remove_in(key, lane, which, removed);
    return removed;
}

void LoginQueuePlan::remove_in(const QString& key, int lane,
                               const std::function<bool(const QueuedLogin&)>& which,
                               QList<QueuedLogin>& removed) {
    const auto found = lines_.find(key);
    if (found == lines_.end())
        return;
    QQueue<QueuedLogin>& waiting = found->waiting[lane];
    for (qsizetype i = 0; i < waiting.size();) {
        if (!which(waiting.at(i))) {
            ++i;
            continue;
        }
        left(waiting.at(i));
        removed.append(waiting.takeAt(i));
    }
    if (waiting.isEmpty())
        drop_turn(*found, lane);
    if (found->count() == 0)
        lines_.erase(found);
}

// Logins sent together before the first of them failed do not keep the share of those that have not
// failed.
void LoginQueuePlan::move_suspect_logins(const FailedLogins& failures, qint64 now_ms) {
    for (const QString& key : keys(kFresh)) {
        Lines& lines = *lines_.find(key);
        QQueue<QueuedLogin>& waiting = lines.waiting[kFresh];
        for (qsizetype i = 0; i < waiting.size();) {
            const CheckLane now_in =
                waiting[i].attempt ? failures.lane(*waiting[i].attempt, now_ms) : CheckLane::Fresh;
            if (now_in == CheckLane::Fresh) {
                ++i;
                continue;
            }
            QueuedLogin login = waiting.takeAt(i);
            const int lane = int(now_in);
            login.lane = lane;
            login.attempt->lane = now_in;
            QQueue<QueuedLogin>& into = lines.waiting[lane];
            const auto at = std::upper_bound(
                into.begin(), into.end(), login.since_ms,
                [](qint64 since, const QueuedLogin& other) { return since < other.since_ms; });
            into.insert(at, std::move(login));
            if (!lines.turn[lane])
                give_turn(key, lines, lane);
        }
        if (waiting.isEmpty())
            drop_turn(lines, kFresh);
    }
}

int LoginQueuePlan::waiting(const QString& key) const {
    const auto found = lines_.constFind(key);
    return found == lines_.constEnd() ? 0 : found->count();
}

int LoginQueuePlan::waiting_addresses() const {
    int count = 0;
    for (const Turns& turns : turns_)
        count += int(turns.size());
    return count;
}

// Within one address the logins wait in the order they came: the head of each line is its first due.
std::optional<qint64> LoginQueuePlan::first_due_ms(int answer_ms, double check_ms) const {
    std::optional<qint64> first;
    if (check_ms <= 0)
        return first;
    for (int lane = 0; lane < kCheckLanes; ++lane) {
        for (const QString& key : turns_[lane]) {
            const qint64 due = lines_.constFind(key)->waiting[lane].head().since_ms + answer_ms -
                               qint64(std::ceil(check_ms));
            first = first ? qMin(*first, due) : due;
        }
    }
    return first;
}

void LoginQueuePlan::enqueue(const QString& key, QueuedLogin login) {
    Lines& lines = lines_[key];
    const int lane = login.lane;
    for_threads_ += login.for_thread;
    ++queued_;
    lines.waiting[lane].enqueue(std::move(login));
    if (!lines.turn[lane])
        give_turn(key, lines, lane);
}

void LoginQueuePlan::give_turn(const QString& key, Lines& lines, int lane) {
    lines.turn[lane] = turns_[lane].insert(turns_[lane].end(), key);
}

void LoginQueuePlan::drop_turn(Lines& lines, int lane) {
    if (!lines.turn[lane])
        return;
    turns_[lane].erase(*lines.turn[lane]);
    lines.turn[lane].reset();
}

void LoginQueuePlan::left(const QueuedLogin& login) {
    --queued_;
    for_threads_ -= login.for_thread;
}

int LoginQueuePlan::queued_in(int lane) const {
    int count = 0;
    for (const QString& key : turns_[lane])
        count += int(lines_.constFind(key)->waiting[lane].size());
    return count;
}
