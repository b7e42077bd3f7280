#pragma once
// The test server as its own process, as a teacher's machine runs it: a fresh database in a folder of
// the test's, one account made by its "add-user" command, listening on a free port of this machine.

#include <QProcess>
#include <QString>

namespace endtoend {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Makes the account (the password goes in on standard input) in database, then starts serving it.
    // False, with the reason in error(), when the program is missing, refuses or never listens.
    bool start(const QString& program, const QString& database, const QString& user, const QString& password);
    quint16 port() const { return port_; }
    QString error() const { return error_; }
    // What the server wrote to its error stream so far.
    QByteArray log();

private:
    bool add_user(const QString& program, const QString& database, const QString& user,
                  const QString& password);
    bool serve_on(const QString& program, const QString& database, quint16 port);

    QProcess process_;
    QByteArray log_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace endtoend
