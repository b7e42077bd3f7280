#include "failed_logins.h"

#include <algorithm>

// What a guesser can try, and why a teacher is not locked out by it.
//
// Every bound counts the wrong passwords of the last minute. A login is refused, unchecked, when its
// bounds are full; it is checked only while its bounds have room for what the checks under way may
// add, so that many logins sent at once cannot all pass a bound before the first one fails. Logins
// with no wrong password in their bounds are not held back so, or a class signing in together would
// wait in single file; so the checks that run when the first wrong password of a minute comes may
// all fail: a bound smaller than the check threads lets as many through as there are threads.
// - One account from one address: a few a minute. It binds every login, trusted or not.
// - One address, all accounts together: a bound that spraying many accounts cannot pass.
// - One account, all addresses together: a bound that many addresses cannot pass. Were it to bind
//   every login, a guesser could keep it full and lock the account's teacher out; so it does not bind
//   the addresses the account trusts: those from which it signed in, with no wrong password since.
//   A guesser cannot make an address trusted without the password, and one wrong password from it
//   ends its trust. A teacher at an address that the account has not used yet gets, beside the
//   account's bound, a share of its own for addresses that have failed no login lately; a guesser can
//   take that share only with addresses that have not failed yet, each of which is spent, for that
//   share, by its first wrong password.
// So however many connections and addresses a guesser uses, one account sees no more wrong passwords a
// minute than its bound, its fresh share and the few of the addresses it trusts; one address no more
// than its own bound and the few of the accounts that trust it.

namespace {

// Beyond this many entries the idle ones are looked for at every login, not now and then.
constexpr int kRemembered = 100000;
constexpr int kForgetEvery = 1024;

} // namespace

int FailedLogins::Window::count(qint64 now, int window_ms) {
    while (!times.empty() && times.front() <= now - window_ms)
        times.pop_front();
    return int(times.size());
}

// Whether one more check may start: none failed in the window, or the checks under way cannot fill it.
bool FailedLogins::Window::room(qint64 now, int window_ms, int bound) {
    const int failed = count(now, window_ms);
    return failed == 0 || failed + under_way < bound;
}

// Until enough wrong passwords have left the window for one more login.
qint64 FailedLogins::Window::retry_in(qint64 now, int window_ms, int bound) const {
    const int to_leave = int(times.size()) - bound + 1;
    if (to_leave <= 0)
        return 0;
    return std::max<qint64>(1, times[std::size_t(to_leave - 1)] + window_ms - now);
}

QByteArray FailedLogins::pair_key(const QByteArray& account, const QString& address) {
    return address.toLatin1() + '\n' + account;
}

bool FailedLogins::trusted(const Pair& pair, qint64 now) const {
    return pair.signed_in_ms && now - *pair.signed_in_ms < limits_.trust_ms &&
           (!pair.failed_ms || *pair.failed_ms < *pair.signed_in_ms);
}

bool FailedLogins::recent(const std::optional<qint64>& failed_ms, qint64 now) const {
    return failed_ms && now - *failed_ms < limits_.recent_ms;
}

std::variant<LoginAttempt, TooManyFailures> FailedLogins::begin(const QByteArray& account,
                                                                const QString& address, qint64 now) {
    if (++begun_ % kForgetEvery == 0 || remembered() > kRemembered)
        forget_idle(now);
    const int window = limits_.window_ms;
    Pair& pair = pairs_[pair_key(account, address)];
    Address& from = addresses_[address];
    Account& of = accounts_[account];
    LoginAttempt attempt{account, address, trusted(pair, now), CheckLane::Suspect};
    if (pair.window.full(now, window, limits_.per_account_address))
        return TooManyFailures{true, pair.window.retry_in(now, window, limits_.per_account_address)};
    const bool fresh_address = !recent(from.failed_ms, now);
    if (!attempt.trusted) {
        if (from.window.full(now, window, limits_.per_address))
            return TooManyFailures{false, from.window.retry_in(now, window, limits_.per_address)};
        if (of.untrusted.full(now, window, limits_.per_account)) {
            const qint64 retry = of.untrusted.retry_in(now, window, limits_.per_account);
            if (!fresh_address)
                return TooManyFailures{true, retry};
            if (of.fresh.full(now, window, limits_.per_account_fresh))
                return TooManyFailures{
                    true, std::min(retry, of.fresh.retry_in(now, window, limits_.per_account_fresh))};
        }
    }
    attempt.lane = attempt.trusted                               ? CheckLane::Trusted
                   : fresh_address && !recent(of.failed_ms, now) ? CheckLane::Fresh
                                                                 : CheckLane::Suspect;
    return attempt;
}

FailedLogins::Start FailedLogins::start(LoginAttempt& attempt, qint64 now, TooManyFailures* refusal) {
    const int window = limits_.window_ms;
    Pair& pair = pairs_[pair_key(attempt.account, attempt.address)];
    Address& from = addresses_[attempt.address];
    Account& of = accounts_[attempt.account];
    const auto refuse = [refusal](bool for_account, qint64 retry) {
        if (refusal)
            *refusal = TooManyFailures{for_account, retry};
        return Start::Refused;
    };
    if (pair.window.full(now, window, limits_.per_account_address))
        return refuse(true, pair.window.retry_in(now, window, limits_.per_account_address));
    if (!pair.window.room(now, window, limits_.per_account_address))
        return Start::Wait;
    bool fresh_share = false;
    if (!attempt.trusted) {
        if (from.window.full(now, window, limits_.per_address))
            return refuse(false, from.window.retry_in(now, window, limits_.per_address));
        if (!from.window.room(now, window, limits_.per_address))
            return Start::Wait;
        const bool fresh_address = !recent(from.failed_ms, now);
        const bool account_full = of.untrusted.full(now, window, limits_.per_account);
        if (account_full || !of.untrusted.room(now, window, limits_.per_account)) {
            const bool share_full = of.fresh.full(now, window, limits_.per_account_fresh);
            if (account_full && (!fresh_address || share_full)) {
                qint64 retry = of.untrusted.retry_in(now, window, limits_.per_account);
                if (fresh_address)
                    retry = std::min(retry, of.fresh.retry_in(now, window, limits_.per_account_fresh));
                return refuse(true, retry);
            }
            if (!fresh_address || share_full || !of.fresh.room(now, window, limits_.per_account_fresh))
                return Start::Wait;
            fresh_share = true;
        }
    }
    attempt.started = true;
    attempt.fresh_share = fresh_share;
    ++pair.window.under_way;
    if (!attempt.trusted) {
        ++from.window.under_way;
        ++(fresh_share ? of.fresh : of.untrusted).under_way;
    }
    return Start::Now;
}

void FailedLogins::signed_in(const LoginAttempt& attempt, qint64 now) {
    settle(attempt, now, false);
    pairs_[pair_key(attempt.account, attempt.address)].signed_in_ms = now;
}

void FailedLogins::failed(const LoginAttempt& attempt, qint64 now) {
    settle(attempt, now, true);
}

void FailedLogins::settle(const LoginAttempt& attempt, qint64 now, bool failure) {
    const bool started = attempt.started;
    const auto ended = [now, failure, started](Window& window) {
        if (started)
            window.under_way = std::max(0, window.under_way - 1);
        if (failure)
            window.times.push_back(now);
    };
    Pair& pair = pairs_[pair_key(attempt.account, attempt.address)];
    Address& from = addresses_[attempt.address];
    Account& of = accounts_[attempt.account];
    ended(pair.window);
    if (!attempt.trusted) {
        ended(from.window);
        ended(attempt.fresh_share ? of.fresh : of.untrusted);
    } else if (failure) {
        from.window.times.push_back(now);
        of.untrusted.times.push_back(now);
    }
    if (failure) {
        pair.failed_ms = now;
        from.failed_ms = now;
        of.failed_ms = now;
    }
}

void FailedLogins::forget_idle(qint64 now) {
    const int window = limits_.window_ms;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        it->window.count(now, window);
        if (it->window.idle() && !trusted(*it, now))
            it = pairs_.erase(it);
        else
            ++it;
    }
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        it->window.count(now, window);
        if (it->window.idle() && !recent(it->failed_ms, now))
            it = addresses_.erase(it);
        else
            ++it;
    }
    for (auto it = accounts_.begin(); it != accounts_.end();) {
        it->untrusted.count(now, window);
        it->fresh.count(now, window);
        if (it->untrusted.idle() && it->fresh.idle() && !recent(it->failed_ms, now))
            it = accounts_.erase(it);
        else
            ++it;
    }
}
