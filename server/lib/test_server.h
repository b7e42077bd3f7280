#pragma once
// The test server: accepts client connections and gives each its session over one shared store.

#include "login_gate.h"
#include "server_session.h"
#include "store_writer.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <memory>

class TestServer : public QObject {
    Q_OBJECT
public:
    explicit TestServer(ServerStore& store, ServerOptions options = {}, QObject* parent = nullptr);
    // Stops, when stop() has not run.
    ~TestServer() override;

    // Stops serving, in this order: no new connection nor request is taken; the saves handed to the
    // writer are stored, for up to `wait_ms`, and each is answered on its connection as it is stored
    // (those not begun by then are answered "not saved"); the connections are closed once their answers
    // are written; what the bounds of wrong passwords keep is written within what is left of `wait_ms`;
    // the writer ends. Runs the events of this thread meanwhile; once only.
    void stop(int wait_ms = kStopWriteMs);
    bool stopping() const { return stopping_; }
    // As the server goes, the saves and what is owed are waited for this long (a file held by another
    // program is tried again meanwhile).
    static constexpr int kStopWriteMs = 15000;

    // Port 0 takes any free port; port() then tells which.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return server_.serverPort(); }
    QString error() const { return server_.errorString(); }
    int session_count() const;
    // Connections at once, each counted until its session has gone.
    int connection_count() const { return connections_; }
    // How many password checks may wait at once, now.
    int queued_checks_limit() const { return gate_.queue_limit(); }
    // Times a password check on every check thread, beside the logins: the queue of logins, when its
    // length is not set, is sized once it is done, and the logins that come meanwhile wait for it.
    // password_checks_timed() follows.
    void time_password_checks();
    double password_check_ms() const { return gate_.check_ms(); }
    // How many logins have had their password checked (the timing checks aside).
    int password_checks_started() const { return gate_.checks_started(); }
    // How many logins wait for a check thread now.
    int password_checks_waiting() const { return gate_.queued(); }
    // Hands what the bounds of wrong passwords keep across a restart (the addresses each account
    // signed in from, the addresses that failed), as changed since it was last handed over, to be
    // written beside the answers: done every second and as the server goes; it is read back when a
    // server starts over the same store.
    void keep_logins();
    // Hands it over and waits until it is written, for up to `wait_ms` (a file held by another program
    // is tried again meanwhile); false when something is still owed then.
    bool write_kept_logins(int wait_ms);

signals:
    void password_checks_timed();

private:
    void restore_kept_logins();
    void take_kept(const ReadKeptLogins& read, qint64 now);
    void write(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms);
    void accept_connections();
    void turn_away(QTcpSocket* socket);
    bool make_room();
    StoreSaves saves();
    QList<ServerSession*> sessions() const;
    void close_sessions();

    ServerStore& store_;
    ServerOptions options_;
    LoginGate gate_;
    QTcpServer server_;
    QTimer keep_logins_;
    // Writes them, and the sessions' saves, on a thread of its own; none for a store in memory, which is
    // written at once.
    std::unique_ptr<StoreWriter> writer_;
    int connections_ = 0;
    int saves_unanswered_ = 0; // handed to the writer, their answers not handed to their sessions yet
    bool stopping_ = false;
    QHash<QString, int> connections_by_address_;
};
