#include "test_server.h"

#include "password_hash.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kAcceptRetryMs = 200;
// Connections the system may hold for the server before it accepts them: a crowd arriving at once
// is taken rather than left to retry.
constexpr int kListenBacklog = 1024;
// What the bounds of wrong passwords keep across a restart is written this often, all that changed in
// one transaction: a flood of guesses costs one write a second, not one per wrong password, and a crash
// loses no more than the last second of it.
constexpr int kKeepLoginsEveryMs = 1000;

} // namespace

TestServer::TestServer(ServerStore& store, ServerOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)), gate_(login_limits(options_)) {
    if (const std::optional<KeptLogins> kept = store_.kept_logins())
        gate_.restore_kept(*kept);
    else
        qCWarning(lcServer) << store_.error();
    connect(&keep_logins_, &QTimer::timeout, this, &TestServer::keep_logins);
    keep_logins_.start(kKeepLoginsEveryMs);
    connect(&server_, &QTcpServer::newConnection, this, &TestServer::accept_connections);
    connect(&gate_, &LoginGate::checks_timed, this, &TestServer::password_checks_timed);
    // QTcpServer stops accepting for good after an error such as running out of file descriptors;
    // once other connections have closed, new clients must be taken again.
    connect(&server_, &QTcpServer::acceptError, this, [this] {
        qCWarning(lcServer) << "cannot accept a connection:" << server_.errorString();
        QTimer::singleShot(kAcceptRetryMs, this, [this] { server_.resumeAccepting(); });
    });
}

TestServer::~TestServer() {
    // The sessions give their login places back to the gate, which goes before the children do.
    qDeleteAll(findChildren<ServerSession*>(Qt::FindDirectChildrenOnly));
    keep_logins();
}

void TestServer::keep_logins() {
    const KeptLogins changes = gate_.take_kept_changes();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const FailedLoginLimits& limits = options_.wrong_passwords;
    // The changes of a write that failed are not tried again: the next change of an entry writes it.
    if (!changes.empty() && !store_.keep_logins(changes, now - limits.trust_ms, now - limits.fresh_memory_ms))
        qCWarning(lcServer) << store_.error();
}

bool TestServer::listen(const QHostAddress& address, quint16 port) {
    server_.setMaxPendingConnections(128);
    server_.setListenBacklogSize(kListenBacklog);
    return server_.listen(address, port);
}

void TestServer::time_password_checks() {
    gate_.time_checks([verify = options_.check_password] { return verify("timing", unmatched_hash()); });
}

// A client turned away for load is told so, as a notice, rather than left to guess at a closed link.
void TestServer::turn_away(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("VALIDATION:" + kBusyNotice + QByteArray("\n\r", 2));
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

// Connections that have sent no login hold places that clients signing in need: the oldest of them
// makes room for a new one. A client sends its login as it connects, so the oldest is the likeliest
// to send nothing at all.
bool TestServer::make_room() {
    for (ServerSession* session : findChildren<ServerSession*>(Qt::FindDirectChildrenOnly)) {
        if (session->awaiting_login()) {
            session->turn_away();
            return true;
        }
    }
    return false;
}

int TestServer::session_count() const {
    return int(findChildren<ServerSession*>().size());
}

void TestServer::accept_connections() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const QString address = address_key(socket->peerAddress());
        int& from_address = connections_by_address_[address];
        if (from_address >= options_.max_connections_per_address ||
            (connections_ >= options_.max_connections && !make_room())) {
            if (from_address == 0)
                connections_by_address_.remove(address);
            turn_away(socket);
            continue;
        }
        ++connections_;
        ++from_address;
        auto* session = new ServerSession(socket, store_, gate_, options_, this);
        connect(session, &QObject::destroyed, this, [this, address] {
            --connections_;
            if (--connections_by_address_[address] <= 0)
                connections_by_address_.remove(address);
        });
    }
}
