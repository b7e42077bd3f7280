// scorvo-server: the test server of ScorVO, or one of its account commands.

#include "database_entries.h"
#include "database_lock.h"
#include "server_command.h"
#include "server_store.h"
#include "stop_signals.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Keeps a password typed at a terminal from being echoed while it is read.
class HiddenInput {
public:
    HiddenInput() {
#ifdef Q_OS_UNIX
        active_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        }
#endif
    }
    ~HiddenInput() {
#ifdef Q_OS_UNIX
        if (active_)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
#endif
    }
    bool at_terminal() const {
        return active_;
    }

private:
    bool active_ = false;
#ifdef Q_OS_UNIX
    termios saved_{};
#endif
};

// Every connection takes a file descriptor; the usual soft limit of 1024 is below what the server
// accepts, so it is raised as far as the system allows.
void allow_enough_descriptors() {
#ifdef Q_OS_UNIX
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
#endif
}

// Why no database is at `database`: not there, an empty file, or out of this account's reach (a backup
// run as another account than the server's must not say the school's database is gone). Empty when one
// may be.
QString missing_database(const QString& database) {
    struct stat status {};
    if (::stat(QFile::encodeName(database).constData(), &status) == 0)
        return status.st_size == 0
                   ? QStringLiteral("there is no database at %1 (an empty file)").arg(database)
                   : QString();
    if (errno == ENOENT)
        return QStringLiteral("there is no database at %1").arg(database);
    return QStringLiteral("the database %1 cannot be looked at by this account (%2)")
        .arg(database, QString::fromLocal8Bit(std::strerror(errno)));
}

// Serves until the event loop ends: asked to by SIGTERM or SIGINT, the server stops as the event loop
// returns, and writes what it keeps as it goes.
int serve(const ServerCommand& command, ServerStore& store, StopSignals& stop, QCoreApplication& app,
          QTextStream& err) {
    TestServer server(store, command.options);
    if (!server.listen(command.bind, command.port)) {
        err << "scorvo-server: cannot listen on " << command.bind.toString() << ':' << command.port << ": "
            << server.error() << '\n';
        return 1;
    }
    if (store.list_users().isEmpty())
        err << "scorvo-server: there is no account yet; create one with: scorvo-server add-user NAME\n";
    if (command.options.max_queued_password_checks > 0) {
        err << "scorvo-server: up to " << server.queued_checks_limit()
            << " logins wait for their password check";
    } else {
        // Timed beside the logins, not before listening: a restart is served at once, and the logins
        // that come meanwhile meet the queue sized from that time.
        err << "scorvo-server: the queue of logins is sized once a password check has been timed";
        QObject::connect(&server, &TestServer::password_checks_timed, &server, [&server, &err] {
            err << "scorvo-server: up to " << server.queued_checks_limit()
                << " logins wait for their password check ("
                << QString::number(server.password_check_ms(), 'f', 1) << " ms each)\n";
            err.flush();
        });
        server.time_password_checks();
    }
    err << '\n';
    QObject::connect(&stop, &StopSignals::stop_asked, &server, [&app, &err, &server](const QString& signal) {
        if (server.stopping())
            return;
        err << "scorvo-server: stopping on " << signal << '\n';
        err.flush();
        app.quit();
    });
    err << "scorvo-server: listening on " << command.bind.toString() << ':' << server.port() << ", data in "
        << command.database << '\n';
    err.flush();
    const int status = app.exec();
    server.stop();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scorvo-server"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString error;
    std::optional<ServerCommand> command = parse_server_command(QCoreApplication::arguments(), error);
    if (!command) {
        err << "scorvo-server: " << error << '\n' << server_usage();
        return 2;
    }
    // A stop asked while the server starts is taken as one asked while it serves.
    std::unique_ptr<StopSignals> stop;
    if (command->command.isEmpty())
        stop = std::make_unique<StopSignals>();
    // One path for the database, whatever spelling named it: the checks, the lock, SQLite's files beside
    // it and a backup all look at the real file, so a second server on a link to it meets the lock.
    command->database = resolved_database_path(command->database, &error);
    if (command->database.isEmpty()) {
        err << "scorvo-server: " << error << '\n';
        return 1;
    }
    // A folder others can change, a database others may write, a pipe, a folder or a link where the server
    // keeps its own files is named before anything opens it.
    const QString odd_entry = odd_database_entry(
        command->database, command->command.isEmpty() ? kServerEntrySuffixes : kDatabaseEntrySuffixes);
    if (!odd_entry.isEmpty()) {
        err << "scorvo-server: " << odd_entry << '\n';
        return 1;
    }
    // Opening a database makes it when it is not there, or in an empty file: a backup of a name that holds
    // none (a typo, a folder not mounted, a sync service's placeholder) would make an empty database there
    // and copy it as if it were the school's.
    if (command->command == QLatin1String("backup")) {
        const QString missing = missing_database(command->database);
        if (!missing.isEmpty()) {
            err << "scorvo-server: " << missing << ": nothing was backed up\n";
            return 1;
        }
    }
    ServerStore store;
    if (!store.open(command->database)) {
        err << "scorvo-server: " << store.error() << '\n';
        return 1;
    }

    if (!command->command.isEmpty()) {
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        const bool asks = command->command == QLatin1String("add-user") ||
                          command->command == QLatin1String("set-password");
        HiddenInput hidden;
        if (asks && hidden.at_terminal()) {
            err << "Password for " << command->user << ": ";
            err.flush();
        }
        const int status = run_account_command(*command, store, input, out, err);
        if (asks && hidden.at_terminal())
            err << '\n';
        return status;
    }

    DatabaseLock lock;
    if (!lock.lock(command->database)) {
        err << "scorvo-server: " << lock.error() << '\n';
        return 1;
    }
    if (lock.took_over_stale())
        err << "scorvo-server: " << lock.stale_note() << '\n';
    if (!store.check_integrity()) {
        err << "scorvo-server: " << store.error() << ": not started; put a sound copy of "
            << command->database << " in its place (from a backup, or with sqlite3's .recover)\n";
        return 1;
    }
    allow_enough_descriptors();
    int status = 0;
    if (stop->asked())
        err << "scorvo-server: stopped as it started, before it listened\n";
    else
        status = serve(*command, store, *stop, app, err);
    // Stopped: what is kept has been written, the database is closed, then the lock is given back.
    store.close();
    lock.unlock();
    return status;
}
