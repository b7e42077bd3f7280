#pragma once
// For window tests: the project's own test server run in this process over its own store, with
// accounts made in a moment, and a client link signed in to it as the main window's would be.

#include "app/client_connection.h"
#include "server_store.h"
#include "test_server.h"

#include <QDate>
#include <QList>
#include <QSignalSpy>
#include <memory>

namespace scorvo_test {

class LiveServer {
public:
    QDate today{2026, 3, 5};
    int failed_login_delay_ms = 10;
    // How long the program is taken to wait for a login's answer; the server's own times follow it.
    int client_login_limit_ms = ServerOptions().client_login_limit_ms;
    int max_connections_per_address = ServerOptions().max_connections_per_address;

    // Opens the store (":memory:" unless a file is given) and listens on a free loopback port.
    bool start(const QString& database = QStringLiteral(":memory:"));
    quint16 port() const { return server_ ? server_->port() : 0; }
    // Stops serving: every link to it is closed, as when the server goes down.
    void stop() { server_.reset(); }
    // Serves the same store again, as a server started again after it went down; port() tells the
    // port it listens on now.
    bool restart();
    bool add_user(const QByteArray& name, const QByteArray& password);
    // What the server keeps, read straight from its store (empty when the user or test is unknown).
    QList<StoredTest> tests_of(const QByteArray& user);
    std::optional<PayloadRows> answer_keys_of(const QByteArray& user, const QByteArray& code);
    std::optional<PayloadRows> people_of(const QByteArray& user, const QByteArray& code);
    ServerStore& store() { return store_; }

private:
    bool serve();

    ServerStore store_;
    std::unique_ptr<TestServer> server_;
};

// A ClientConnection that has signed in to a LiveServer and records every message it gets.
class SignedInClient {
public:
    ClientConnection connection;
    QSignalSpy messages{&connection, &ClientConnection::newMessage};

    // Connects, sends the login lines and waits for "USER_PATH"; false when the login was refused
    // ("NOT_CONNECTED") or not answered in time. Messages before "USER_PATH" are dropped.
    bool sign_in(quint16 port, const QString& user, const QString& password, int timeout_ms = 5000);
    // Waits for the next message with this key (without the colon) and returns its payload; earlier
    // messages of other keys are dropped. A text saying what was missing when none came in time.
    QString next(const QString& command, int timeout_ms = 5000);
};

} // namespace scorvo_test
