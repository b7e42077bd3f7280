/*
 * Reads the program's arguments into a ServerCommand and carries out account commands on an open
 * store. Parsing stops at the first argument it cannot take and leaves the database alone; running
 * a command writes its outcome to one of two streams and returns 0 or 1. Names and passwords
 * become Latin-1 bytes on the way, so that the store and the hash get the bytes a client would
 * send.
 */
#include "server_command.h"

#include "server_store.h"
#include "user_names.h"

#include <QIODevice>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// run_account_command treats a command it does not test for as "set-password", so a name added
// here needs its own branch there.
const QStringList kAccountCommands{QStringLiteral("add-user"), QStringLiteral("set-password"),
                                   QStringLiteral("delete-user"), QStringLiteral("list-users"),
                                   QStringLiteral("backup")};

// A name or a password as the client puts it on the wire: Latin-1 bytes.
std::optional<QByteArray> to_wire(const QString& text) {
    // "é" (0xe9) fits in one byte, "€" (0x20ac) does not. The check comes first because toLatin1
    // reports no failure for such a character, and different names could end as the same bytes.
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return std::nullopt;
    return text.toLatin1();
}

// Takes one line without its line ending, "\r\n" included, but keeps spaces. An empty line, the
// end of the input and a failed read all end in the same refusal.
std::optional<QByteArray> read_password(QIODevice& input, QTextStream& err) {
    QByteArray line = input.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty()) {
        err << "scorvo-server: no password given on standard input\n";
        return std::nullopt;
    }
    // The input is in the locale's encoding: under UTF-8 "é" arrives as two bytes and leaves here
    // as the single byte 0xe9.
    const std::optional<QByteArray> password = to_wire(QString::fromLocal8Bit(line));
    line.fill('\0');
    if (!password)
        err << "scorvo-server: the password holds characters the client cannot send (outside Latin-1)\n";
    return password;
}

} // namespace

QString default_database_path() {
    // The generic location has no folder of the program's own, so one is added here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/scorvo-server/scorvo-server.sqlite");
}

QString server_usage() {
    // The limits are read from a default ServerOptions and follow its changes, with bytes shifted
    // to MiB and milliseconds divided to seconds. The address and port are written out in the text
    // and have to be kept in step with ServerCommand's defaults.
    return QStringLiteral(
               "usage: scorvo-server [--bind ADDRESS] [--port PORT] [--db FILE] [--max-connections N]\n"
               "                     [--max-connections-per-address N] [--max-queued-logins N] [--quota-mib "
               "N]\n"
               "       scorvo-server [--db FILE] add-user NAME       (password on standard input)\n"
               "       scorvo-server [--db FILE] set-password NAME   (password on standard input)\n"
               "       scorvo-server [--db FILE] delete-user NAME\n"
               "       scorvo-server [--db FILE] list-users\n"
               "       scorvo-server [--db FILE] backup COPY         (a new file only its owner reads)\n"
               "Serves on 127.0.0.1:7777 by default; FILE defaults to %1 (\":memory:\" keeps nothing).\n"
               "At most %2 connections at once, %3 from one address; each user may store %4 MiB of texts.\n"
               "Every login is answered within %5 s: one that cannot be checked by then is told the server\n"
               "is busy. The queue of checks is sized from the time the checks take as they run unless\n"
               "--max-queued-logins gives its length.\n")
        .arg(default_database_path())
        .arg(ServerOptions().max_connections)
        .arg(ServerOptions().max_connections_per_address)
        .arg(ServerOptions().max_user_bytes >> 20)
        .arg(server_login_answer_ms(ServerOptions().client_login_limit_ms) / 1000);
}

std::optional<ServerCommand> parse_server_command(const QStringList& arguments, QString& error) {
    ServerCommand out;
    out.database = default_database_path();
    QStringList positional;
    // Options and positional arguments may mix in any order, and an option given twice keeps its
    // last value.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool has_value = i + 1 < arguments.size();
        if (arg == QLatin1String("--max-connections") ||
            arg == QLatin1String("--max-connections-per-address") ||
            arg == QLatin1String("--max-queued-logins") || arg == QLatin1String("--quota-mib")) {
            bool ok = false;
            // The index moves on only when there is a value; without one `ok` stays false, so a
            // missing and a malformed number share one error.
            const int value = has_value ? arguments[++i].toInt(&ok) : 0;
            // The quota's upper bound keeps the shift to bytes in range: 1 << 20 MiB is 2^40
            // bytes. The value is widened before that shift, as 2048 MiB would already overflow an
            // int.
            if (!ok || value < 1 || (arg == QLatin1String("--quota-mib") && value > (1 << 20))) {
                error = arg + QStringLiteral(" needs a positive number");
                return std::nullopt;
            }
            if (arg == QLatin1String("--max-connections"))
                out.options.max_connections = value;
            else if (arg == QLatin1String("--max-connections-per-address"))
                out.options.max_connections_per_address = value;
            else if (arg == QLatin1String("--max-queued-logins"))
                out.options.max_queued_password_checks = value;
            else
                out.options.max_user_bytes = qint64(value) << 20;
        } else if (arg == QLatin1String("--port") || arg == QLatin1String("--bind") ||
                   arg == QLatin1String("--db")) {
            if (!has_value) {
                error = arg + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            const QString value = arguments[++i];
            if (arg == QLatin1String("--port")) {
                bool ok = false;
                const uint port = value.toUInt(&ok);
                // The range is checked before the value is narrowed to 16 bits, where 65536 would
                // turn into 0.
                if (!ok || port == 0 || port > 65535) {
                    error = QStringLiteral("not a port: ") + value;
                    return std::nullopt;
                }
                out.port = quint16(port);
            } else if (arg == QLatin1String("--bind")) {
                // Only a literal IPv4 or IPv6 address is taken; a host name is not looked up.
                if (!out.bind.setAddress(value)) {
                    error = QStringLiteral("not an address: ") + value;
                    return std::nullopt;
                }
            } else if (value.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
                // SQLite would open another file than the one whose owner, rights, lock and neighbours
                // the server looks at.
                error =
                    QStringLiteral("SQLite reads a database name that begins with \"file:\" as a URI, not "
                                   "as a file name: name the database file (./%1 for a file named so)")
                        .arg(value);
                return std::nullopt;
            } else {
                out.database = value;
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option ") + arg;
            return std::nullopt;
        } else {
            // A word with a single dash lands here too, so "-p" in first place is reported as an
            // unknown command.
            positional << arg;
        }
    }
    if (positional.isEmpty())
        return out;
    // Taking the command out leaves just its own arguments to count: one for "add-user ann", none
    // for "list-users".
    out.command = positional.takeFirst();
    if (!kAccountCommands.contains(out.command)) {
        error = QStringLiteral("unknown command ") + out.command;
        return std::nullopt;
    }
    const int wanted = out.command == QLatin1String("list-users") ? 0 : 1;
    if (positional.size() != wanted) {
        error = out.command + (out.command == QLatin1String("backup")
                                   ? QStringLiteral(" needs the copy's file name")
                               : wanted ? QStringLiteral(" needs one user name")
                                        : QStringLiteral(" takes no name"));
        return std::nullopt;
    }
    if (out.command == QLatin1String("backup"))
        out.backup_copy = positional.first();
    else if (wanted)
        out.user = positional.first();
    return out;
}

// Expects a command that parse_server_command accepted. The two commands without a user name
// return first, before the name check that the other three share.
int run_account_command(const ServerCommand& command, ServerStore& store, QIODevice& input, QTextStream& out,
                        QTextStream& err) {
    if (command.command == QLatin1String("list-users")) {
        for (const UserSummary& user : store.list_users())
            out << QString::fromLatin1(user.name) << '\t' << user.tests << '\n';
        return 0;
    }
    if (command.command == QLatin1String("backup")) {
        if (!store.back_up(command.backup_copy)) {
            err << "scorvo-server: " << store.error() << '\n';
            return 1;
        }
        out << "scorvo-server: " << store.path() << " backed up into " << command.backup_copy << '\n';
        return 0;
    }
    const std::optional<QByteArray> name = to_wire(command.user);
    // An empty problem also means that the conversion worked, which the uses of *name below rely
    // on.
    const QString problem =
        name ? user_name_problem(*name) : QStringLiteral("the name holds characters outside Latin-1");
    if (!problem.isEmpty()) {
        err << "scorvo-server: the user name is refused: " << problem << '\n';
        return 1;
    }
    const QString shown = QString::fromLatin1(*name);
    ServerStore::Result result = ServerStore::Result::Failed;
    if (command.command == QLatin1String("delete-user")) {
        result = store.delete_user(*name);
    } else {
        const bool adding = command.command == QLatin1String("add-user");
        // Looking the user up before reading the password refuses a wrong name without waiting for
        // input.
        if (adding && store.find_user(*name)) {
            err << "scorvo-server: the user " << shown << " exists already\n";
            return 1;
        }
        if (!adding && !store.find_user(*name)) {
            err << "scorvo-server: there is no user " << shown << '\n';
            return 1;
        }
        std::optional<QByteArray> password = read_password(input, err);
        if (!password)
            return 1;
        const PasswordHash hash = hash_password(*password, command.hash_iterations);
        // The plain bytes are overwritten as soon as the hash is made, before the store is called.
        password->fill('\0');
        result = adding ? store.add_user(*name, hash) : store.set_password(*name, hash);
    }
    // The store's result decides, whatever the look-up above found: an account added or deleted in
    // between can still come back as Exists or Missing. For "delete-user", which does no look-up,
    // this is the one place a missing user is reported. Failed leaves the switch to print the
    // store's own error.
    switch (result) {
    case ServerStore::Result::Ok:
        out << "scorvo-server: " << command.command << ' ' << shown << ": done\n";
        return 0;
    case ServerStore::Result::Exists:
        err << "scorvo-server: the user " << shown << " exists already\n";
        return 1;
    case ServerStore::Result::Missing:
        err << "scorvo-server: there is no user " << shown << '\n';
        return 1;
    case ServerStore::Result::Failed:
        break;
    }
    err << "scorvo-server: " << store.error() << '\n';
    return 1;
}
