#pragma once
// The command line of scorvo-server: serve (the default) or one of the account commands.

#include "password_hash.h"
#include "server_session.h"

#include <QHostAddress>
#include <QStringList>
#include <optional>

class QIODevice;
class QTextStream;
class ServerStore;

constexpr quint16 kDefaultServerPort = 7777;

struct ServerCommand {
    // Empty to serve, else "add-user", "set-password", "delete-user", "list-users" or "backup".
    QString command;
    QString user;
    QString backup_copy; // the file "backup" writes
    QHostAddress bind = QHostAddress(QHostAddress::LocalHost);
    quint16 port = kDefaultServerPort;
    QString database;
    int hash_iterations = kDefaultHashIterations;
    // The limits set on the command line: connections at once and per address, and each user's quota.
    ServerOptions options;
};

QString default_database_path();
QString server_usage();

// The command from the program's arguments (the first one is the program); nothing, with the
// reason in `error`, when they make no sense.
std::optional<ServerCommand> parse_server_command(const QStringList& arguments, QString& error);

// Runs an account command, or the backup, on the open store; the passwords are read from `input`, one line
// each. Returns the program's exit status.
int run_account_command(const ServerCommand& command, ServerStore& store, QIODevice& input, QTextStream& out,
                        QTextStream& err);
