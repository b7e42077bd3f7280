#pragma once
// The rows of what the bounds of wrong passwords keep, checked as they are read. The file may hold rows
// written while the clock was set ahead, or changed by hand or by damage: a time ahead of now is taken
// as now and written back so, or it would come back at every start; a value that no server writes (a
// negative time or count, a count past its bound, something that is not a whole number) drops its row,
// which is deleted. Each such row is named for the log.

#include "failed_logins.h"

#include <QStringList>
#include <QVariant>

struct ReadKeptLogins {
    KeptLogins kept;      // what to take back: no time ahead of now
    KeptLogins repairs;   // what to write back: rows taken as now, rows dropped
    QStringList odd_rows; // one line per row taken as now or dropped
    // Failed addresses that failed before this were not read (their number passed the bound) and are
    // to go from the file; 0 when all were read.
    qint64 unread_before_ms = 0;
};

class KeptRowChecks {
public:
    KeptRowChecks(qint64 now_ms, const FailedLoginLimits& limits, ReadKeptLogins& into)
        : now_ms_(now_ms), limits_(limits), into_(into) {}

    // A row of trusted_addresses, its columns as read.
    void trusted(const QVariant& account, const QVariant& address, const QVariant& signed_in_ms,
                 const QVariant& failed_since_sign_in);
    // A row of failed_addresses.
    void failed(const QVariant& address, const QVariant& failed_ms, const QVariant& in_a_row);

private:
    enum class Time { Fine, Ahead, Impossible };
    Time check_time(const QVariant& value, qint64& time) const;
    static bool whole_number(const QVariant& value, qint64 lowest, qint64 highest, qint64& number);

    qint64 now_ms_;
    FailedLoginLimits limits_;
    ReadKeptLogins& into_;
};
