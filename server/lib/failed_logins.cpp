#include "failed_logins.h"

#include <algorithm>
#include <utility>
#include <vector>

// What a guesser can try, and why a teacher is not locked out by it.
//
// Every bound counts the wrong passwords of the last minute. A login is refused, unchecked, when its
// bounds are full; it is checked only while its bounds have room for what the checks under way may
// add, so that many logins sent at once cannot all pass a bound before the first one fails. An
// address whose bound holds no wrong password, and an account or an account and address that have
// failed nothing lately either, are not held back so, or the logins of a school's computers signing
// in together would wait for each other's verdicts; so the checks that run when the first wrong
// password comes may all fail: a bound smaller than the check threads lets as many through as there
// are threads. Once an account has failed lately, the guesses that come as its minute empties are
// held to its bound.
// - One account from one address: a few a minute. It binds every login, trusted or not.
// - One address, all accounts together: a bound that spraying many accounts cannot pass.
// - One account, all addresses together: a bound that many addresses cannot pass. Were it to bind
//   every login, a guesser could keep it full and lock the account's teacher out; so it does not bind
//   the addresses the account trusts: those from which it signed in, with fewer than a few wrong
//   passwords since. A guesser cannot make an address trusted without the password, and a few wrong
//   passwords from it end its trust. A teacher at an address that the account has not used yet gets, beside
//   the account's bound, a share of its own for addresses that have failed no login for a day; a guesser can
//   take that share only with addresses that have not failed for a day, each of which is spent, for that
//   share and that day, by its first wrong password. To keep the share from the teacher, a guesser needs as
//   many new addresses a day as the share lets through; one that has a few hundred spends them within the
//   hour.
// So however many connections and addresses a guesser uses, one account sees no more wrong passwords a
// minute than its bound, its fresh share and the few of the addresses it trusts; one address no more
// than its own bound and the few of the accounts that trust it.

namespace {

// Beyond this many entries the idle ones are looked for at once, and then again at twice what is left.
constexpr int kRemembered = 100000;
constexpr unsigned kForgetEvery = 1024;

} // namespace

int FailedLogins::Window::count(qint64 now, int window_ms) const {
    return int(times.end() - std::upper_bound(times.begin(), times.end(), now - window_ms));
}

// Whether one more check may start: none failed in the window and none lately, or the checks under
// way cannot fill it.
bool FailedLogins::Window::room(qint64 now, int window_ms, int bound, int foreseen,
                                bool failed_lately) const {
    const int failed = count(now, window_ms);
    return (failed == 0 && !failed_lately) || failed + under_way + foreseen < bound;
}

// Until enough wrong passwords have left the window for one more login.
qint64 FailedLogins::Window::retry_in(qint64 now, int window_ms, int bound) const {
    const int in_window = count(now, window_ms);
    const int to_leave = in_window - bound + 1;
    if (to_leave <= 0)
        return 0;
    const std::size_t first = times.size() - std::size_t(in_window);
    return std::max<qint64>(1, times[first + std::size_t(to_leave - 1)] + window_ms - now);
}

void FailedLogins::Window::forget_old(qint64 now, int window_ms) {
    while (!times.empty() && times.front() <= now - window_ms)
        times.pop_front();
}

QByteArray FailedLogins::pair_key(const QByteArray& account, const QString& address) {
    return address.toLatin1() + '\n' + account;
}

bool FailedLogins::trusted(const Pair& pair, qint64 now) const {
    return pair.signed_in_ms && now - *pair.signed_in_ms < limits_.trust_ms &&
           pair.failed_since_sign_in < limits_.trust_failures;
}

bool FailedLogins::recent(const std::optional<qint64>& failed_ms, qint64 now) const {
    return failed_ms && now - *failed_ms < limits_.recent_ms;
}

std::optional<qint64> FailedLogins::address_failed_ms(const QString& address) const {
    const auto found = failed_addresses_.constFind(address);
    return found == failed_addresses_.constEnd() ? std::nullopt : std::optional<qint64>(found->failed_ms);
}

std::pair<QByteArray, QString> FailedLogins::split_pair_key(const QByteArray& key) {
    const qsizetype at = key.indexOf('\n');
    return {key.mid(at + 1), QString::fromLatin1(key.left(at))};
}

int FailedLogins::failures_in_a_row(const QString& address, qint64 now) const {
    const auto found = failed_addresses_.constFind(address);
    if (found == failed_addresses_.constEnd() || now - found->failed_ms > limits_.failures_in_a_row_ms)
        return 0;
    return found->in_a_row;
}

// The one place that says whether a login is refused, waits or may be checked. A login is refused
// when any of its bounds is full, whether it comes or waits for its turn; one whose check could start
// also waits while the checks under way could fill them.
FailedLogins::Verdict FailedLogins::judge(const LoginAttempt& attempt, qint64 now, bool coming,
                                          const Foresight* foreseen) const {
    static const Window kNone;
    static const Account kNoAccount;
    const int window = limits_.window_ms;
    const QByteArray key = pair_key(attempt.account, attempt.address);
    const auto pair_found = pairs_.constFind(key);
    const auto address_found = addresses_.constFind(attempt.address);
    const auto account_found = accounts_.constFind(attempt.account);
    const Window& pair = pair_found == pairs_.constEnd() ? kNone : pair_found->window;
    const Window& from = address_found == addresses_.constEnd() ? kNone : *address_found;
    const Account& of = account_found == accounts_.constEnd() ? kNoAccount : *account_found;
    static const Foresight kNothing;
    const Foresight& extra = foreseen ? *foreseen : kNothing;
    Verdict verdict;
    const auto refuse = [&verdict](bool for_account, qint64 retry) {
        verdict.start = Start::Refused;
        verdict.refusal = TooManyFailures{for_account, retry};
        return verdict;
    };
    const auto wait = [&verdict] {
        verdict.start = Start::Wait;
        return verdict;
    };
    if (pair.full(now, window, limits_.per_account_address))
        return refuse(true, pair.retry_in(now, window, limits_.per_account_address));
    const std::optional<qint64> address_failed = address_failed_ms(attempt.address);
    const bool fresh_address = !address_failed || now - *address_failed >= limits_.fresh_memory_ms;
    const bool account_full = of.untrusted.full(now, window, limits_.per_account);
    const bool share_full = of.fresh.full(now, window, limits_.per_account_fresh);
    if (!attempt.trusted) {
        if (from.full(now, window, limits_.per_address))
            return refuse(false, from.retry_in(now, window, limits_.per_address));
        if (account_full && (!fresh_address || share_full)) {
            qint64 retry = of.untrusted.retry_in(now, window, limits_.per_account);
            if (fresh_address)
                retry = std::min(retry, of.fresh.retry_in(now, window, limits_.per_account_fresh));
            return refuse(true, retry);
        }
    }
    if (coming)
        return verdict;
    const bool pair_failed_lately = pair_found != pairs_.constEnd() && recent(pair_found->failed_ms, now);
    const bool account_failed_lately = recent(of.failed_ms, now);
    if (!pair.room(now, window, limits_.per_account_address, extra.pairs.value(key), pair_failed_lately))
        return wait();
    if (attempt.trusted)
        return verdict;
    if (!from.room(now, window, limits_.per_address, extra.addresses.value(attempt.address), false))
        return wait();
    if (!account_full && of.untrusted.room(now, window, limits_.per_account,
                                           extra.untrusted.value(attempt.account), account_failed_lately))
        return verdict;
    if (!fresh_address || share_full ||
        !of.fresh.room(now, window, limits_.per_account_fresh, extra.fresh.value(attempt.account),
                       account_failed_lately))
        return wait();
    verdict.fresh_share = true;
    return verdict;
}

CheckLane FailedLogins::lane(const LoginAttempt& attempt, qint64 now) const {
    if (attempt.trusted)
        return CheckLane::Trusted;
    const auto account_found = accounts_.constFind(attempt.account);
    const bool account_failed =
        account_found != accounts_.constEnd() && recent(account_found->failed_ms, now);
    return account_failed || recent(address_failed_ms(attempt.address), now) ? CheckLane::Suspect
                                                                             : CheckLane::Fresh;
}

std::variant<LoginAttempt, TooManyFailures> FailedLogins::begin(const QByteArray& account,
                                                                const QString& address, qint64 now) {
    if (++begun_ % kForgetEvery == 0 || remembered() > std::max(kRemembered, next_sweep_))
        forget_idle(now);
    LoginAttempt attempt{account, address};
    const auto pair = pairs_.constFind(pair_key(account, address));
    attempt.trusted = pair != pairs_.constEnd() && trusted(*pair, now);
    const Verdict verdict = judge(attempt, now, true);
    if (verdict.start == Start::Refused)
        return verdict.refusal;
    attempt.lane = lane(attempt, now);
    return attempt;
}

FailedLogins::Start FailedLogins::may_start(const LoginAttempt& attempt, qint64 now, TooManyFailures* refusal,
                                            Foresight* foreseen) const {
    const Verdict verdict = judge(attempt, now, false, foreseen);
    if (refusal && verdict.start == Start::Refused)
        *refusal = verdict.refusal;
    if (foreseen && verdict.start == Start::Now) {
        ++foreseen->pairs[pair_key(attempt.account, attempt.address)];
        if (!attempt.trusted) {
            ++foreseen->addresses[attempt.address];
            ++(verdict.fresh_share ? foreseen->fresh : foreseen->untrusted)[attempt.account];
        }
    }
    return verdict.start;
}

FailedLogins::Start FailedLogins::start(LoginAttempt& attempt, qint64 now, TooManyFailures* refusal) {
    const Verdict verdict = judge(attempt, now, false);
    if (verdict.start == Start::Refused && refusal)
        *refusal = verdict.refusal;
    if (verdict.start != Start::Now)
        return verdict.start;
    attempt.started = true;
    attempt.fresh_share = verdict.fresh_share;
    ++pairs_[pair_key(attempt.account, attempt.address)].window.under_way;
    if (!attempt.trusted) {
        ++addresses_[attempt.address].under_way;
        Account& of = accounts_[attempt.account];
        ++(verdict.fresh_share ? of.fresh : of.untrusted).under_way;
    }
    return Start::Now;
}

void FailedLogins::signed_in(const LoginAttempt& attempt, qint64 now) {
    settle(attempt, now, false);
    const QByteArray key = pair_key(attempt.account, attempt.address);
    Pair& pair = pairs_[key];
    pair.signed_in_ms = now;
    pair.failed_since_sign_in = 0;
    changed_pairs_.insert(key);
}

void FailedLogins::failed(const LoginAttempt& attempt, qint64 now) {
    settle(attempt, now, true);
}

void FailedLogins::settle(const LoginAttempt& attempt, qint64 now, bool failure) {
    const int window_ms = limits_.window_ms;
    const bool started = attempt.started;
    const auto ended = [now, failure, window_ms](Window& window, bool under_way) {
        window.forget_old(now, window_ms);
        if (under_way)
            window.under_way = std::max(0, window.under_way - 1);
        if (failure)
            window.times.push_back(now);
    };
    const QByteArray key = pair_key(attempt.account, attempt.address);
    Pair& pair = pairs_[key];
    ended(pair.window, started);
    if (!attempt.trusted || failure) {
        // A trusted login that fails counts as any other from then on.
        const bool under_way = started && !attempt.trusted;
        ended(addresses_[attempt.address], under_way);
        Account& of = accounts_[attempt.account];
        ended(attempt.fresh_share ? of.fresh : of.untrusted, under_way);
    }
    if (failure) {
        pair.failed_ms = now;
        pair.failed_since_sign_in = std::min(pair.failed_since_sign_in + 1, kMostCountedFailures);
        if (pair.signed_in_ms)
            changed_pairs_.insert(key);
        accounts_[attempt.account].failed_ms = now;
        const int before = failures_in_a_row(attempt.address, now);
        FailedAddress& address = failed_addresses_[attempt.address];
        if (before == 0)
            address.first_in_a_row_ms = now;
        address.in_a_row = std::min(before, kMostCountedFailures - 1) + 1;
        address.failed_ms = now;
        changed_addresses_.insert(attempt.address);
        if (failed_addresses_.size() > limits_.failed_addresses_kept)
            forget_quiet_failed_addresses();
    }
}

// The newest half of what may be kept stays: the addresses that failed longest ago go first.
void FailedLogins::forget_quiet_failed_addresses() {
    std::vector<qint64> times;
    times.reserve(std::size_t(failed_addresses_.size()));
    for (const FailedAddress& failed : std::as_const(failed_addresses_))
        times.push_back(failed.failed_ms);
    const std::size_t keep = std::size_t(std::max(1, limits_.failed_addresses_kept / 2));
    if (times.size() <= keep)
        return;
    std::nth_element(times.begin(), times.end() - std::ptrdiff_t(keep), times.end());
    const qint64 oldest_kept = *(times.end() - std::ptrdiff_t(keep));
    failed_addresses_.removeIf([this, oldest_kept](const auto& entry) {
        if (entry.value().failed_ms >= oldest_kept)
            return false;
        changed_addresses_.insert(entry.key());
        return true;
    });
}

void FailedLogins::forget_idle(qint64 now) {
    const int window = limits_.window_ms;
    pairs_.removeIf([&](auto& entry) {
        entry.value().window.forget_old(now, window);
        return entry.value().window.idle() && !trusted(entry.value(), now);
    });
    addresses_.removeIf([&](auto& entry) {
        entry.value().forget_old(now, window);
        return entry.value().idle();
    });
    accounts_.removeIf([&](auto& entry) {
        Account& account = entry.value();
        account.untrusted.forget_old(now, window);
        account.fresh.forget_old(now, window);
        return account.untrusted.idle() && account.fresh.idle() && !recent(account.failed_ms, now);
    });
    // What is kept across a restart is trimmed by the same ages where it is kept.
    failed_addresses_.removeIf(
        [&](const auto& entry) { return now - entry.value().failed_ms >= limits_.fresh_memory_ms; });
    next_sweep_ = 2 * remembered();
}

KeptLogins FailedLogins::take_changes(qint64 now) {
    KeptLogins changes;
    for (const QByteArray& key : std::as_const(changed_pairs_)) {
        const auto [account, address] = split_pair_key(key);
        const auto found = pairs_.constFind(key);
        if (found != pairs_.constEnd() && trusted(*found, now))
            changes.trusted.append({account, address, *found->signed_in_ms, found->failed_since_sign_in});
        else
            changes.untrusted.append({account, address});
    }
    for (const QString& address : std::as_const(changed_addresses_)) {
        const auto found = failed_addresses_.constFind(address);
        if (found != failed_addresses_.constEnd())
            changes.failed.insert(address, *found);
        else
            changes.forgotten.append(address);
    }
    changed_pairs_.clear();
    changed_addresses_.clear();
    return changes;
}

void FailedLogins::restore(const KeptLogins& kept, qint64 now) {
    for (const TrustedAddress& trust : kept.trusted) {
        Pair pair;
        pair.signed_in_ms = std::min(trust.signed_in_ms, now);
        pair.failed_since_sign_in = std::clamp(trust.failed_since_sign_in, 0, kMostCountedFailures);
        if (trusted(pair, now))
            pairs_.insert(pair_key(trust.account, trust.address), pair);
    }
    for (auto it = kept.failed.cbegin(); it != kept.failed.cend(); ++it) {
        const qint64 kept_ms = std::min(it->failed_ms, now);
        const int kept_in_a_row = std::clamp(it->in_a_row, 0, kMostCountedFailures);
        // What failed since the start is newer than what was kept, and goes on from it when the two
        // are one run of failures.
        const auto known = failed_addresses_.find(it.key());
        if (known != failed_addresses_.end() && known->failed_ms >= kept_ms) {
            if (known->first_in_a_row_ms - kept_ms <= limits_.failures_in_a_row_ms) {
                known->in_a_row = std::min(known->in_a_row + kept_in_a_row, kMostCountedFailures);
                known->first_in_a_row_ms = std::min(known->first_in_a_row_ms, kept_ms);
                changed_addresses_.insert(it.key());
            }
            continue;
        }
        if (now - kept_ms < limits_.fresh_memory_ms)
            failed_addresses_.insert(it.key(), FailedAddress{kept_ms, kept_in_a_row, kept_ms});
    }
    if (failed_addresses_.size() > limits_.failed_addresses_kept)
        forget_quiet_failed_addresses();
}
