#pragma once
// The order of the logins waiting for their password checks: the lanes they wait in, the turns of the
// addresses within a lane, the share of the lanes, which login a full queue takes and which one gives
// its place up, and the one walk that says of every waiting login whether its check starts now, waits
// for a thread, is held by its bounds of wrong passwords, would end too late, is refused or is gone.
// It knows nothing of connections: the gate keeps those under each login's number.

#include "failed_logins.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <utility>

// How many password checks may wait for a thread: as many as `threads` get through in `wait_ms` when
// one check takes `check_ms` on its thread, and at least one per thread.
int check_queue_size(double check_ms, int threads, int wait_ms);

// A waiting login as the order sees it.
struct QueuedLogin {
    quint64 id = 0;      // the gate's number for the login
    qint64 since_ms = 0; // when the login was submitted, on the gate's clock
    int lane = int(CheckLane::Fresh);
    std::optional<LoginAttempt> attempt; // none: a login outside the bounds of wrong passwords
    bool for_thread = false;             // foreseen to take a thread
};

// The threads that check passwords and the checks running on them.
struct CheckThreads {
    int shared = 1;       // threads that take the checks of every lane
    int trusted_only = 1; // threads kept for sign-ins from addresses their accounts trust
    struct Running {
        qint64 started_ms = 0;
        bool trusted = false; // a check of the trusted lane, which may run on a thread kept for it
    };
    QList<Running> running;
};

// Where the walk stands in the share of the lanes: the trusted lane first; of the other two, the
// fresh one takes a few checks for each of the suspect one while both wait.
struct LaneShare {
    int fresh_run = 0; // fresh checks started in a row while suspect ones waited
    // The lane whose turn is next among those with logins `waiting`; -1 when none waits.
    int next(const std::array<bool, kCheckLanes>& waiting);
};

class LoginQueuePlan {
public:
    // What the walk of the queue says of a waiting login: its check starts now on a free thread; it
    // waits for a thread that will check it in time; it is held by its bounds of wrong passwords (or
    // behind one so held in its address's line), waiting for the verdicts of the checks under way; a
    // thread would take it too late (busy); its bounds are full (too many); its client is gone.
    enum class Fate { StartsNow, Waits, Held, Late, Refused, Gone };
    struct Placed {
        QString key;
        int lane = 0;
        qsizetype index = 0; // in its address's line of the lane
        quint64 id = 0;      // the login's number
        Fate fate = Fate::Waits;
        bool for_thread = false; // foreseen to take a thread
        TooManyFailures refusal;
    };
    struct Plan {
        QList<Placed> logins; // every waiting login, in the order of the walk
        // The turns and the lanes' share once the checks that start now have started.
        std::array<std::deque<QString>, kCheckLanes> turns;
        LaneShare share;
        FailedLogins::Foresight foresight; // of the logins foreseen to take a thread
        int for_threads = 0;
    };
    // What the walk looks at besides the queue.
    struct Now {
        qint64 now_ms = 0;
        double check_ms = 0; // what a check is foreseen to take; 0 while nothing is known
        int answer_ms = 0;   // every login is answered within this long of its submission
        CheckThreads threads;
        const FailedLogins* failures = nullptr;       // none: no login is bound by wrong passwords
        std::function<bool(const QueuedLogin&)> gone; // whether its client is known to have gone
    };

    // The walk of the queue, which admission, the start of the checks and the look at the waiting
    // logins all take. Not `whole`, it ends once no thread is free: the checks that start now are known.
    Plan plan(const Now& now, bool whole = true) const;
    // Takes the placed logins that `which` picks out of their lines, in the order of the walk.
    QList<std::pair<Placed, QueuedLogin>> take(const Plan& plan,
                                               const std::function<bool(const Placed&)>& which);
    // The turns and the lanes' share go on from where the walk left them.
    void follow(const Plan& plan);
    // Marks the logins foreseen to take a thread as the walk foresees them.
    void count_for_threads(const Plan& plan);

    enum class Admission { Queued, GaveUp, LineFull, QueueFull };
    // A login comes to a queue that may hold `limit` logins foreseen to take a thread, and one address
    // half of them. A full queue takes it in the place of the newest login of the longest line of
    // logins whose address or account has failed lately (`given_up`, to be told the server is busy),
    // from the lane furthest behind, and in its own lane only from a line longer than the login's would
    // be: a login that has not failed is never given up. A sign-in from a trusted address that finds
    // none to take the place of is queued past the limit, as far as the threads kept for it get through
    // in `wait_ms`.
    Admission admit(const QString& key, QueuedLogin login, int limit, const Now& now, int wait_ms,
                    std::optional<QueuedLogin>* given_up);
    // Back at the head of its line: a login whose check could not start after all.
    void put_back(const QString& key, QueuedLogin login);
    // Takes out of every line the logins `which` picks, in the order they wait; turns go with their
    // last login.
    QList<QueuedLogin> remove(const std::function<bool(const QString& key, const QueuedLogin&)>& which);
    // The same within the lines of one address.
    QList<QueuedLogin> remove_of(const QString& key, const std::function<bool(const QueuedLogin&)>& which);
    // Logins of the fresh lane whose address or account has failed since they came go to the suspect
    // lane, in the order they came.
    void move_suspect_logins(const FailedLogins& failures, qint64 now_ms);

    int queued() const { return queued_; }
    // Of the queued logins, those foreseen to take a thread.
    int for_threads() const { return for_threads_; }
    int waiting(const QString& key) const;
    bool line_full(const QString& key, int limit) const { return waiting(key) >= qMax(1, limit / 2); }
    // Turns of addresses with checks waiting, one per lane in which an address has checks waiting.
    int waiting_addresses() const;
    // When the first waiting login could no longer be checked in time; none when none waits.
    std::optional<qint64> first_due_ms(int answer_ms, double check_ms) const;

private:
    using Turns = std::list<QString>;
    struct Lines {
        std::array<QQueue<QueuedLogin>, kCheckLanes> waiting;         // per lane
        std::array<std::optional<Turns::iterator>, kCheckLanes> turn; // while logins wait in the lane
        int count() const;
    };

    void enqueue(const QString& key, QueuedLogin login);
    void give_turn(const QString& key, Lines& lines, int lane);
    void drop_turn(Lines& lines, int lane);
    void left(const QueuedLogin& login);
    void remove_in(const QString& key, int lane, const std::function<bool(const QueuedLogin&)>& which,
                   QList<QueuedLogin>& removed);
    std::optional<QueuedLogin> give_up(int lane, qsizetype line);
    int queued_in(int lane) const;
    QStringList keys(int lane) const { return QStringList(turns_[lane].begin(), turns_[lane].end()); }

    QHash<QString, Lines> lines_;
    // Per lane, the addresses with waiting logins, each once, in the order of their turns.
    std::array<Turns, kCheckLanes> turns_;
    LaneShare share_;
    int queued_ = 0;
    int for_threads_ = 0;
    // Of the logins foreseen to take a thread: counted again at every walk, and kept up to date in
    // between as logins come.
    FailedLogins::Foresight foresight_;
};
