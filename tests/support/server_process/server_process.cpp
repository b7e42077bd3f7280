/*
 * Runs a server program on a loopback port, gathers what it writes on its error output and ends
 * it. Accounts are made by separate short runs of the same program on the same database file. The
 * server counts as ready once its error output says it listens; a start that ends before that is
 * tried again.
 */
#include "server_process.h"

#include <QDeadlineTimer>
#include <QTcpServer>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

constexpr int kWaitMs = 30000;

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Port 0 lets the system choose. The probe closes on return, so the port is free but not held for
// the server.
quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

} // namespace

ServerProcess::ServerProcess(QString program, QString database)
    : program_(std::move(program)), database_(std::move(database)) {}

ServerProcess::~ServerProcess() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(kWaitMs)) {
        server_.kill();
        server_.waitForFinished(kWaitMs);
    }
}

bool ServerProcess::add_user(const QString& user, const QString& password, QString* error) {
    QProcess command;
    command.start(program_, {QStringLiteral("--db"), database_, QStringLiteral("add-user"), user});
    if (!command.waitForStarted(kWaitMs))
        return fail(error, QStringLiteral("cannot start ") + program_);
    command.write(password.toLatin1() + '\n');
    // Gives the command an end of input after the one line. The password goes as Latin-1, so its
    // characters must fit in that set.
    command.closeWriteChannel();
    if (!command.waitForFinished(kWaitMs) || command.exitStatus() != QProcess::NormalExit ||
        command.exitCode() != 0)
        return fail(error, QStringLiteral("add-user failed: ") +
                               QString::fromLocal8Bit(command.readAllStandardError()));
    return true;
}

// The server takes a port it is given: a port free a moment ago is tried, and another one when it was
// taken in between.
bool ServerProcess::start(QString* error, const QStringList& options) {
    QByteArray said;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const quint16 port = free_port();
        server_.start(program_, QStringList{QStringLiteral("--port"), QString::number(port),
                                            QStringLiteral("--db"), database_} +
                                    options);
        if (!server_.waitForStarted(kWaitMs))
            return fail(error, QStringLiteral("cannot start ") + program_);
        said.clear();
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
            // This waits on the standard output, the default read channel, so the error output is
            // in effect polled, about every 100 ms. The text is gathered because the words looked
            // for may arrive in pieces.
            server_.waitForReadyRead(100);
            said += server_.readAllStandardError();
            if (said.contains("listening on")) {
                port_ = port;
                start_output_ = said;
                output_ = said;
                return true;
            }
        }
        server_.waitForFinished(kWaitMs);
        said += server_.readAllStandardError();
    }
    return fail(error, QStringLiteral("the server did not start: ") + QString::fromLocal8Bit(said));
}

QByteArray ServerProcess::output() {
    // Reading takes the bytes out of the process's buffer, so output_ has to keep them.
    output_ += server_.readAllStandardError();
    return output_;
}

bool ServerProcess::end_with(int signal, int wait_ms) {
    // processId() is 0 for a process that is not running, and kill() with 0 would signal the
    // test's own process group.
    if (server_.state() == QProcess::NotRunning)
        return true;
#ifdef Q_OS_UNIX
    ::kill(pid_t(server_.processId()), signal);
#else
    Q_UNUSED(signal);
    server_.kill();
#endif
    const bool ended = server_.waitForFinished(wait_ms);
    output_ += server_.readAllStandardError();
    return ended;
}
