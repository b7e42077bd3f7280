#pragma once
// How many wrong passwords anyone may try: counted per account and address, per address and per
// account, over every connection. A login past a bound is refused before its password is checked, with
// the time until it may be tried again. What a restart must not forget (the addresses each account
// trusts, the addresses that failed) is handed out as changes to keep and taken back at start.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <variant>

struct FailedLoginLimits {
    int window_ms = 60 * 1000;   // the bounds count the wrong passwords of this long before now
    int per_account_address = 5; // for one account from one address
    int per_address = 20;        // from one address, all accounts together
    int per_account = 10;        // for one account, from the addresses that are not trusted
    // For one account, besides per_account, from addresses that have not failed a login within
    // fresh_memory_ms: each address takes this share once in that time.
    int per_account_fresh = 5;
    qint64 fresh_memory_ms = qint64(24) * 60 * 60 * 1000;
    // The addresses remembered as having failed, at most; past it the longest quiet are forgotten.
    int failed_addresses_kept = 200000;
    // An address or account that failed a login within this waits in the suspect lane.
    int recent_ms = 15 * 60 * 1000;
    // After a sign-in, the account trusts the address this long, until this many passwords have
    // failed from it since: a teacher who mistypes once or twice is still trusted.
    qint64 trust_ms = qint64(30) * 24 * 60 * 60 * 1000;
    int trust_failures = 3;
    // The wrong passwords of an address in a row, for the hold of its refusals, are forgotten once it
    // has failed nothing for this long.
    int failures_in_a_row_ms = 15 * 60 * 1000;
};

// Counts of wrong passwords stop rising here, so that none overflows; a kept row that holds more was
// not written by this server.
constexpr int kMostCountedFailures = 1 << 20;

// An address an account signed in from, with the wrong passwords tried from it since.
struct TrustedAddress {
    QByteArray account;
    QString address;
    qint64 signed_in_ms = 0;
    int failed_since_sign_in = 0;
};

// When an address last failed a login, and how many times in a row it has failed.
struct FailedAddress {
    qint64 failed_ms = 0;
    int in_a_row = 0;
    // When the failures in a row began, as far as this server has seen them (not kept).
    qint64 first_in_a_row_ms = 0;
};

// What the bounds keep across a restart, or what changed of it: entries to keep and entries to forget.
struct KeptLogins {
    QList<TrustedAddress> trusted;
    QList<std::pair<QByteArray, QString>> untrusted; // account and address no longer trusted
    QHash<QString, FailedAddress> failed;
    QStringList forgotten; // failed addresses no longer remembered
    bool empty() const {
        return trusted.isEmpty() && untrusted.isEmpty() && failed.isEmpty() && forgotten.isEmpty();
    }
};

// The turn of a login's check: the password checks of trusted sign-ins go first, those of addresses
// and accounts that have not failed lately keep a share over the rest.
enum class CheckLane { Trusted = 0, Fresh = 1, Suspect = 2 };
constexpr int kCheckLanes = 3;

// A login let through to the queue of checks. Once its check has started (start), it counts against
// its bounds until its verdict is in (signed_in or failed).
struct LoginAttempt {
    QByteArray account;
    QString address;
    bool trusted = false; // bound by its account and address together only
    CheckLane lane = CheckLane::Suspect;
    bool started = false;
    bool fresh_share = false; // counted in the account's share of fresh addresses
};

// A login refused before its check.
struct TooManyFailures {
    bool for_account = true; // else for its address
    qint64 retry_in_ms = 0;
};

class FailedLogins {
public:
    explicit FailedLogins(const FailedLoginLimits& limits = {}) : limits_(limits) {}

    // When the login comes: refused when its bounds are full of wrong passwords already.
    std::variant<LoginAttempt, TooManyFailures> begin(const QByteArray& account, const QString& address,
                                                      qint64 now_ms);
    enum class Start { Now, Wait, Refused };
    // Checks foreseen to start, besides those under way, as the turns to come are foreseen.
    struct Foresight {
        QHash<QByteArray, int> pairs;
        QHash<QString, int> addresses;
        QHash<QByteArray, int> untrusted;
        QHash<QByteArray, int> fresh;
    };
    // Whether a thread could take the login's check now: refused when its bounds have filled
    // meanwhile, kept waiting while the checks under way (and those in `foreseen`) could fill them.
    // Changes nothing here; a check that could start is added to `foreseen`.
    Start may_start(const LoginAttempt& attempt, qint64 now_ms, TooManyFailures* refusal = nullptr,
                    Foresight* foreseen = nullptr) const;
    // When a thread takes its check: as may_start, and a check that starts counts as under way.
    Start start(LoginAttempt& attempt, qint64 now_ms, TooManyFailures* refusal);
    // The lane the login waits in now: wrong passwords since it came may have made it suspect.
    CheckLane lane(const LoginAttempt& attempt, qint64 now_ms) const;
    void signed_in(const LoginAttempt& attempt, qint64 now_ms);
    void failed(const LoginAttempt& attempt, qint64 now_ms);

    // How many logins of the address have failed in a row, none older than failures_in_a_row_ms apart.
    int failures_in_a_row(const QString& address, qint64 now_ms) const;

    // What has changed of what is kept across a restart since the last call; times on this clock.
    KeptLogins take_changes(qint64 now_ms);
    // Takes back what was kept (times on this clock); what is too old for its bound is left out. An
    // address that failed since the start has one count: its failures in a row since then go on from
    // those it had kept when they follow them within failures_in_a_row_ms.
    void restore(const KeptLogins& kept, qint64 now_ms);

    int remembered() const {
        return int(pairs_.size() + addresses_.size() + accounts_.size() + failed_addresses_.size());
    }

private:
    // Wrong passwords of the last window, oldest first, and the checks under way that may add to them.
    struct Window {
        std::deque<qint64> times;
        int under_way = 0;
        int count(qint64 now, int window_ms) const;
        bool full(qint64 now, int window_ms, int bound) const { return count(now, window_ms) >= bound; }
        bool room(qint64 now, int window_ms, int bound, int foreseen, bool failed_lately) const;
        qint64 retry_in(qint64 now, int window_ms, int bound) const;
        void forget_old(qint64 now, int window_ms);
        bool idle() const { return times.empty() && under_way == 0; }
    };
    struct Pair {
        Window window;
        std::optional<qint64> signed_in_ms;
        std::optional<qint64> failed_ms;
        int failed_since_sign_in = 0;
    };
    struct Account {
        Window untrusted;
        Window fresh;
        std::optional<qint64> failed_ms;
    };
    // Where the decision stands for one login: which windows bind it, and how.
    struct Verdict {
        Start start = Start::Now;
        TooManyFailures refusal;
        bool fresh_share = false;
    };

    static QByteArray pair_key(const QByteArray& account, const QString& address);
    Verdict judge(const LoginAttempt& attempt, qint64 now, bool coming,
                  const Foresight* foreseen = nullptr) const;
    bool trusted(const Pair& pair, qint64 now) const;
    bool recent(const std::optional<qint64>& failed_ms, qint64 now) const;
    std::optional<qint64> address_failed_ms(const QString& address) const;
    static std::pair<QByteArray, QString> split_pair_key(const QByteArray& key);
    void settle(const LoginAttempt& attempt, qint64 now, bool failure);
    void forget_idle(qint64 now);
    void forget_quiet_failed_addresses();

    FailedLoginLimits limits_;
    QHash<QByteArray, Pair> pairs_;
    QHash<QString, Window> addresses_;
    QHash<QByteArray, Account> accounts_;
    // When each address last failed a login, for as long as fresh_memory_ms.
    QHash<QString, FailedAddress> failed_addresses_;
    // What changed since take_changes(): the trust of these pairs, the failures of these addresses.
    QSet<QByteArray> changed_pairs_;
    QSet<QString> changed_addresses_;
    unsigned begun_ = 0;
    // The idle entries are looked for once this many are remembered, then again at twice what is left.
    int next_sweep_ = 0;
};
