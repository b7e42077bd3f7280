#include "test_server.h"

#include <QTcpSocket>

TestServer::TestServer(ServerStore& store, ServerOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)) {
    connect(&server_, &QTcpServer::newConnection, this, &TestServer::accept_connections);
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
