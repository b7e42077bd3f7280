#pragma once
// Where the logins of all connections meet: the password checks of every address take turns on a
// few threads of their own, no more wait than the threads get through in a few seconds, an address
// may have only so many logins under way and fill only half the queue, and an address whose
// passwords keep failing waits longer for each refusal. A login whose client has gone is not checked,
// and one that can no longer be checked in time, as the checks slow down, is told the server is busy.
// The gate also counts the wrong passwords of every account and address (FailedLogins): a login past
// those bounds is refused before its check, or as soon as they fill while it waits; the checks of
// logins that have not failed lately keep a share of the threads whatever a guesser queues, and a
// login waiting in that share leaves it when its address or account fails meanwhile. The checks run at
// the program's own priority: the threads a flood can take are bounded instead, and a sign-in from a
// trusted address has a thread of its own. The order of the waiting logins is LoginQueuePlan's; the
// gate keeps their connections and their checks.

#include "failed_logins.h"
#include "link/login_answer_time.h"
#include "login_queue_plan.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <optional>

// One key per client address; an IPv4 address mapped into IPv6 is its IPv4 self.
QString address_key(const QHostAddress& address);

struct LoginLimits {
    int pending_per_address = 256; // logins from one address between their user line and their answer
    // Password checks waiting for a thread, all addresses together; 0 to size the queue from the
    // time the checks take (check_queue_size): first `check_ms`, then what the last checks took.
    int queued_checks = 0;
    int wait_ms = server_login_answer_ms(kLoginAnswerLimitMs);
    // Every login is answered within this long of its submission: a login that would wait for a thread
    // past it, at what the checks take of late, is told the server is busy instead (hooks.busy).
    int answer_ms = server_login_answer_ms(kLoginAnswerLimitMs);
    // What a check is taken to take until one has been timed beside a full pool; 0 for the whole
    // wait, so that no more logins wait than there are threads.
    double check_ms = 0;
    // Threads that check the passwords of every lane; 0 for one per core but one, which is left to the
    // thread that reads and answers while a flood keeps the checks busy. Besides them, one thread is
    // kept for the sign-ins from addresses their accounts trust, which no other login takes.
    int check_threads = 0;
    int failure_delay_ms = 1000; // a refusal of an address is answered no sooner after its login came
    // The delay doubles with every failure from the address in a row up to this (the failures in a row
    // are counted with the wrong passwords: FailedLoginLimits::failures_in_a_row_ms).
    int max_failure_delay_ms = server_login_answer_ms(kLoginAnswerLimitMs);
    FailedLoginLimits wrong_passwords;
};

// What the gate may ask of a login besides its check.
struct LoginHooks {
    // Whether the client is still there; a login whose client has gone is passed over unchecked, and
    // its owner is expected to close and release it.
    std::function<bool()> present;
    // A login the gate cannot check in time after all (held while the checks were being timed, or
    // left behind as the checks slowed down) is refused for load; its owner tells the client and
    // releases it. Without it such a login is only dropped.
    std::function<void()> busy;
    // A login whose bounds of wrong passwords filled while it waited is refused without its check; its
    // owner tells the client and releases it.
    std::function<void(const TooManyFailures&)> too_many;
};

class LoginGate : public QObject {
    Q_OBJECT
public:
    explicit LoginGate(const LoginLimits& limits, QObject* parent = nullptr);
    ~LoginGate() override;

    // A login from the address wants `check` run. False, with nothing taken, when the address has too
    // many logins under way, or too many checks wait and none that has failed can give its place up
    // (LoginQueuePlan::admit): the login is to be refused at once. Otherwise the login holds one of the
    // address's places until release(), and `done` is called with the verdict (on this object's
    // thread) once the check has run in the address's turn, unless `owner` is gone.
    // While the checks are being timed (time_checks) and the queue follows them, a login is held
    // instead, and queued or refused (hooks.busy) by the queue sized from that time; a trusted sign-in
    // is not held while the queue takes it (the thread kept for those is not timed), and held with
    // the others past that.
    // With an attempt (begin_login), the check waits in the attempt's lane, where the addresses take
    // turns, starts only while its bounds of wrong passwords allow, and its verdict is counted in them.
    bool submit(const QHostAddress& address, QObject* owner, std::function<bool()> check,
                std::function<void(bool)> done, LoginHooks hooks = {},
                std::optional<LoginAttempt> attempt = std::nullopt);
    // A login of the account from the address, to be submitted; or refused at once, unchecked, when
    // too many wrong passwords were tried for the account or from the address.
    std::variant<LoginAttempt, TooManyFailures> begin_login(const QByteArray& account,
                                                            const QHostAddress& address);
    // A password of the address failed (its verdict is counted already): how long after its login came
    // its refusal is answered. The wait doubles with every failure of the address in a row.
    int refusal_hold_ms(const QHostAddress& address) const;
    // What the bounds of wrong passwords keep across a restart, changed since the last call, and what
    // was kept, taken back at start: times in milliseconds since the epoch.
    KeptLogins take_kept_changes();
    void restore_kept(const KeptLogins& kept);
    // Now, on the clock of those times: the wall clock at the gate's start, moved on by a steady clock,
    // so that what is written and what is trimmed agree whatever the wall clock does meanwhile.
    qint64 kept_clock_ms() const { return epoch_at_start_ms_ + clock_.elapsed(); }
    // The login is over: its place is given back; a check of the owner still waiting is dropped.
    void release(const QHostAddress& address, QObject* owner);
    // Runs `check` on every thread at once and times it as a crowd's check, so that the queue is sized
    // before the first crowd comes; logins submitted meanwhile are held until the first of them is
    // timed, then taken by the queue of that time. checks_timed() follows.
    void time_checks(const std::function<bool()>& check);

    int pending(const QHostAddress& address) const;
    int queued() const { return order_.queued(); }
    // Logins held until the checks have been timed.
    int held() const { return int(held_.size()); }
    // Turns of addresses with checks waiting, one per lane in which an address has checks waiting.
    int waiting_addresses() const { return order_.waiting_addresses(); }
    // How many checks may wait now; one address may fill half of it.
    int queue_limit() const;
    // What a check takes of late while every thread checks, or what the gate started from.
    double check_ms() const { return check_ms_; }
    // How many checks of logins have been started on a thread (the timing checks aside).
    int checks_started() const { return checks_started_; }

signals:
    // The first check that ran beside a full pool has been timed.
    void checks_timed();

private:
    // What the gate keeps of a waiting login besides its place in the order.
    struct Check {
        QPointer<QObject> owner;
        std::function<bool()> check;
        std::function<void(bool)> done;
        LoginHooks hooks;
    };
    struct Held {
        QString key;
        QueuedLogin order;
        Check login;
    };
    struct Running {
        QPointer<QObject> owner;
        std::function<void(bool)> done;
        bool timing = false;
        bool trusted = false; // may run on the thread kept for trusted sign-ins
        qint64 started_ms = 0;
        std::optional<LoginAttempt> attempt;
    };
    using RefusedLogins = QList<std::pair<LoginHooks, TooManyFailures>>;

    bool holding() const;
    bool admit(const QString& key, QueuedLogin order, Check&& login);
    bool gone(const Check& login) const;
    LoginQueuePlan::Now now(qint64 now_ms, double check_ms) const;
    void count_logins_for_threads();
    void take_held();
    void start_checks();
    void run(QObject* owner, std::function<bool()> check, std::function<void(bool)> done, bool timing = false,
             std::optional<LoginAttempt> attempt = std::nullopt);
    bool drop_gone_logins();
    void check_done(quint64 id, bool verdict, double took_ms);
    double foreseen_check_ms() const;
    void look_again_within(qint64 ms);
    void refuse_late_logins();
    void refuse_spent_logins(qint64 now);
    QList<Check> take_late_logins(qint64 now, double check_ms);

    LoginLimits limits_;
    int shared_threads_ = 1;        // threads that check the logins of every lane
    QHash<QString, int> pending_;   // logins under way per address, between submit and release
    LoginQueuePlan order_;          // the waiting logins, in their lanes and turns
    QHash<quint64, Check> waiting_; // what the gate keeps of each waiting login, by its number
    FailedLogins wrong_passwords_;
    QHash<quint64, Running> running_; // checks on a thread, by number
    QList<Held> held_;                // logins that came while the checks were being timed, in order
    QList<Check> bumped_;             // logins that gave their places up, to be told the server is busy
    int timing_ = 0;                  // timing checks still running
    quint64 last_id_ = 0;
    double check_ms_ = 0;      // what a check takes on its thread while every thread checks, of late
    double last_check_ms_ = 0; // what the last such check took
    bool timed_ = false;       // whether check_ms_ comes from a check rather than from the limits
    int checks_started_ = 0;
    QElapsedTimer clock_;
    qint64 epoch_at_start_ms_ = 0; // the wall clock when clock_ started
    // When the waiting logins are to be looked at again: as checks end, and before the first of them
    // could no longer be checked in time.
    QTimer look_again_;
    QThreadPool pool_;
};
