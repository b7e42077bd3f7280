/*
 * Vets login rows read back from SQLite, one row a call, before they count towards the bounds
 * again. A sound row goes to into_.kept. One with a time ahead of the clock is kept as of now and
 * also goes, corrected, to into_.repairs; one with impossible values goes to repairs alone, as an
 * entry to forget. Either oddity adds a line to into_.odd_rows.
 */
#include "kept_rows.h"

#include <limits>

bool KeptRowChecks::whole_number(const QVariant& value, qint64 lowest, qint64 highest, qint64& number) {
    // SQLite hands whole numbers over as 64-bit integers; a text or a real is no count nor time.
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return false;
    // Written before the range test, so the caller may use it only when the result is true.
    number = value.toLongLong();
    return number >= lowest && number <= highest;
}

KeptRowChecks::Time KeptRowChecks::check_time(const QVariant& value, qint64& time) const {
    if (!whole_number(value, 0, std::numeric_limits<qint64>::max(), time))
        return Time::Impossible;
    // A time ahead of now would give a negative age, which passes any "younger than" test;
    // clamped, the age starts at 0.
    if (time > now_ms_) {
        time = now_ms_;
        return Time::Ahead;
    }
    return Time::Fine;
}

void KeptRowChecks::trusted(const QVariant& account_value, const QVariant& address_value,
                            const QVariant& signed_in_value, const QVariant& failed_since_value) {
    const QByteArray account = account_value.toByteArray();
    const QString address = address_value.toString();
    const auto row = [&] {
        return QStringLiteral("trusted address %1 of %2").arg(address, QString::fromLatin1(account));
    };
    qint64 signed_in_ms = 0;
    // With trust_failures at 3, counts 0 to 2 pass and 3 drops the row, as trusted() wants fewer
    // than the limit.
    qint64 failed_since = 0;
    const Time time = check_time(signed_in_value, signed_in_ms);
    // A trust spent by wrong passwords is deleted, never written.
    if (time == Time::Impossible || address.isEmpty() ||
        !whole_number(failed_since_value, 0, limits_.trust_failures - 1, failed_since)) {
        // Shows the values as read, since a failed check may leave the parsed numbers at 0.
        into_.odd_rows << row() + QStringLiteral(" dropped: signed in at %1 with %2 wrong passwords since")
                                      .arg(signed_in_value.toString(), failed_since_value.toString());
        into_.repairs.untrusted.append({account, address});
        return;
    }
    const TrustedAddress trust{account, address, signed_in_ms, int(failed_since)};
    if (time == Time::Ahead) {
        into_.odd_rows << row() + QStringLiteral(" signed in at %1, ahead of now: taken as signed in now")
                                      .arg(signed_in_value.toString());
        into_.repairs.trusted.append(trust);
    }
    into_.kept.trusted.append(trust);
}

void KeptRowChecks::failed(const QVariant& address_value, const QVariant& failed_ms_value,
                           const QVariant& in_a_row_value) {
    const QString address = address_value.toString();
    const auto row = [&address] { return QStringLiteral("failed address %1").arg(address); };
    qint64 failed_ms = 0;
    qint64 in_a_row = 0;
    const Time time = check_time(failed_ms_value, failed_ms);
    if (time == Time::Impossible || address.isEmpty() ||
        !whole_number(in_a_row_value, 0, kMostCountedFailures, in_a_row)) {
        into_.odd_rows << row() + QStringLiteral(" dropped: failed at %1, %2 times in a row")
                                      .arg(failed_ms_value.toString(), in_a_row_value.toString());
        into_.repairs.forgotten.append(address);
        return;
    }
    // first_in_a_row_ms stays 0 here; restore() sets it from the kept failure time.
    const FailedAddress failure{failed_ms, int(in_a_row)};
    if (time == Time::Ahead) {
        into_.odd_rows << row() + QStringLiteral(" failed at %1, ahead of now: taken as failed now")
                                      .arg(failed_ms_value.toString());
        into_.repairs.failed.insert(address, failure);
    }
    // Age is not judged here: restore() leaves out failures of fresh_memory_ms or older.
    into_.kept.failed.insert(address, failure);
}
