#include "test_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kAcceptRetryMs = 200;

} // namespace

TestServer::TestServer(ServerStore& store, ServerOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)) {
    connect(&server_, &QTcpServer::newConnection, this, &TestServer::accept_connections);
    // QTcpServer stops accepting for good after an error such as running out of file descriptors;
    // once other connections have closed, new clients must be taken again.
    connect(&server_, &QTcpServer::acceptError, this, [this] {
        qCWarning(lcServer) << "cannot accept a connection:" << server_.errorString();
        QTimer::singleShot(kAcceptRetryMs, this, [this] { server_.resumeAccepting(); });
    });
}

bool TestServer::listen(const QHostAddress& address, quint16 port) {
    server_.setMaxPendingConnections(128);
    return server_.listen(address, port);
}

int TestServer::session_count() const {
    return int(findChildren<ServerSession*>().size());
}

void TestServer::accept_connections() {
    while (QTcpSocket* socket = server_.nextPendingConnection())
        new ServerSession(socket, store_, options_, this);
}
