#pragma once
// The notice with which the test server answers a login that it did not check because too many wrong
// passwords were tried lately, for the login's user or from its address, and how long until the user
// may try again. It is a "VALIDATION:" line, followed by the close of the link: a program that does not
// know it shows it as the server's notice.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QTime>
#include <optional>

enum class WrongPasswordsFrom { User, Address };

struct WrongPasswordsNotice {
    WrongPasswordsFrom from = WrongPasswordsFrom::User;
    int seconds = 0; // until a login may be tried again
};

inline QByteArray wrong_passwords_notice(const WrongPasswordsNotice& notice) {
    return QByteArray("Too many wrong passwords ") +
           (notice.from == WrongPasswordsFrom::User ? "for this user" : "from this address") +
           ": try again in " + QByteArray::number(qMax(1, notice.seconds)) + " seconds.";
}

// The clock time shown to the user, `seconds` after `now`, to the whole second: rounded up, so that a
// login tried at the time shown is not refused again.
inline QTime retry_clock_time(const QTime& now, int seconds) {
    const QTime at = now.addSecs(seconds);
    return at.msec() == 0 ? at : at.addMSecs(1000 - at.msec());
}

// Nothing when the notice is any other.
inline std::optional<WrongPasswordsNotice> read_wrong_passwords_notice(const QString& notice) {
    static const QRegularExpression form(QStringLiteral("^Too many wrong passwords (for this user|from this "
                                                        "address): try again in ([0-9]{1,7}) seconds\\.$"));
    const QRegularExpressionMatch match = form.match(notice);
    if (!match.hasMatch())
        return std::nullopt;
    return WrongPasswordsNotice{match.captured(1) == QLatin1String("for this user")
                                    ? WrongPasswordsFrom::User
                                    : WrongPasswordsFrom::Address,
                                match.captured(2).toInt()};
}
