#pragma once
// The program's own test server run as a process on a free port, over a database of the caller's,
// for as long as this object lives.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ServerProcess {
public:
    // `program` is scorvo-server; `database` its database file (made when missing).
    ServerProcess(QString program, QString database);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Makes an account with its add-user command (the password on its standard input).
    bool add_user(const QString& user, const QString& password, QString* error);
    // Starts serving on a free port of the loopback address, with these further options of the
    // command line; true once it listens.
    bool start(QString* error, const QStringList& options = {});
    quint16 port() const { return port_; }
    // What the server wrote on its error output until it said it listens (and what came with it).
    const QByteArray& start_output() const { return start_output_; }
    // All the server has written on its error output so far.
    QByteArray output();
    // Sends the signal (SIGTERM, SIGINT, SIGKILL, ...) and waits up to `wait_ms` for the server to end;
    // false when it is still running then.
    bool end_with(int signal, int wait_ms = 30000);
    // Once it has ended: whether it returned (rather than died of a signal), and its status.
    bool exited_normally() const { return server_.exitStatus() == QProcess::NormalExit; }
    int exit_code() const { return server_.exitCode(); }

private:
    QString program_;
    QString database_;
    QProcess server_;
    quint16 port_ = 0;
    QByteArray start_output_;
    QByteArray output_;
};
