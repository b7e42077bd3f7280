#pragma once
// One login taken through the wrong-password bounds to its verdict, for the tests of what they keep.

#include "failed_logins.h"

#include <QByteArray>
#include <QString>
#include <variant>

// A login's check run to its verdict at `now` (signed in when `right`, else a wrong password); false
// when it was refused or kept waiting instead.
inline bool checked(FailedLogins& failures, const QByteArray& account, const QString& address, qint64 now,
                    bool right) {
    auto begun = failures.begin(account, address, now);
    if (!std::holds_alternative<LoginAttempt>(begun))
        return false;
    LoginAttempt attempt = std::get<LoginAttempt>(begun);
    if (failures.start(attempt, now, nullptr) != FailedLogins::Start::Now)
        return false;
    if (right)
        failures.signed_in(attempt, now);
    else
        failures.failed(attempt, now);
    return true;
}
