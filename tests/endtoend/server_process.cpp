/*
 * Runs the server program as a child process and stops it again. start first makes the account
 * with one short run of the program, then tries to serve the same database on a probed port, up to
 * five times. serve_on reads the process's error stream into log_ to learn when it listens, and
 * log goes on adding to that text.
 */
#include "server_process.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

namespace endtoend {
namespace {

// A port no socket of this machine holds at the moment it is asked for.
quint16 free_port() {
    // The probe closes on return, so the port is free but not held; 0 means that none was found.
    QTcpServer probe;
    return probe.listen(QHostAddress(QHostAddress::LocalHost), 0) ? probe.serverPort() : 0;
}

} // namespace

ServerProcess::~ServerProcess() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool ServerProcess::start(const QString& program, const QString& database, const QString& user,
                          const QString& password) {
    if (!add_user(program, database, user, password))
        return false;
    // Another program may take the free port between the probe and the server's start: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const quint16 port = free_port();
        if (port != 0 && serve_on(program, database, port)) {
            port_ = port;
            return true;
        }
    }
    return false;
}

bool ServerProcess::add_user(const QString& program, const QString& database, const QString& user,
                             const QString& password) {
    QProcess add;
    add.start(program, {QStringLiteral("--db"), database, QStringLiteral("add-user"), user});
    if (!add.waitForStarted(20000)) {
        error_ = QStringLiteral("cannot start ") + program;
        return false;
    }
    add.write(password.toUtf8() + '\n');
    // Ends the program's standard input after the one password line.
    add.closeWriteChannel();
    if (!add.waitForFinished(30000) || add.exitStatus() != QProcess::NormalExit || add.exitCode() != 0) {
        error_ = QStringLiteral("add-user failed: ") + QString::fromLocal8Bit(add.readAllStandardError());
        return false;
    }
    return true;
}

bool ServerProcess::serve_on(const QString& program, const QString& database, quint16 port) {
    // A line from an earlier attempt must not pass for this one's.
    log_.clear();
    process_.start(program,
                   {QStringLiteral("--db"), database, QStringLiteral("--port"), QString::number(port)});
    if (!process_.waitForStarted(20000)) {
        error_ = QStringLiteral("cannot start ") + program;
        return false;
    }
    // The wait also stops when the process has ended, so a refused port does not cost the full 30
    // seconds; that is why the text is tested once more below.
    const bool listening = QTest::qWaitFor(
        [&] {
            log_ += process_.readAllStandardError();
            return log_.contains("listening on") || process_.state() == QProcess::NotRunning;
        },
        30000);
    if (listening && log_.contains("listening on"))
        return true;
    error_ = QStringLiteral("the server did not listen: ") + QString::fromLocal8Bit(log_);
    process_.kill();
    // process_ can only be started again once it has ended.
    process_.waitForFinished(5000);
    return false;
}

QByteArray ServerProcess::log() {
    log_ += process_.readAllStandardError();
    return log_;
}

} // namespace endtoend
