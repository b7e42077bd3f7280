#include "app/client_connection.h"

#include "app/server_protocol.h"

#include <QDebug>
#include <QTcpSocket>

namespace {

const QByteArray kTerminatorBytes = QByteArrayLiteral("\n\r");

} // namespace

ClientConnection::ClientConnection(QObject* parent) : QObject(parent), socket(new QTcpSocket(this)) {
    connect(socket, &QTcpSocket::connected, this, &ClientConnection::conectado);
    connect(socket, &QTcpSocket::readyRead, this, &ClientConnection::recv);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // A close of our own may finish later (pending data); it has been reported already.
        if (!link_open)
            return;
        closed_by_server = socket->error() == QAbstractSocket::RemoteHostClosedError;
        disconnect();
        closed_by_server = false;
    });
    connect(socket, &QTcpSocket::errorOccurred, this, &ClientConnection::displayError);
}

bool ClientConnection::connectToServer(const QString& host, quint16 port, const QString& user,
                                       const QString& password, const QString& version, int timeout_ms) {
    socket->abort();
    recv_buffer.clear();
    ledger.clear();
    ++link_generation;
    is_connected = false;
    signed_in_user.clear();
    this->user = user;
    this->password = password;
    this->version = version;
    socket->connectToHost(host, port, QIODevice::ReadWrite);
    if (socket->waitForConnected(timeout_ms)) {
        link_open = true;
        return true;
    }
    // Give up the attempt, so that a connection completing later cannot log in unseen.
    socket->abort();
    return false;
}

bool ClientConnection::send(const QString& line) {
    return write_request(line, false) != 0;
}

quint64 ClientConnection::sendForSenderOnly(const QString& line) {
    return write_request(line, true);
}

quint64 ClientConnection::write_request(const QString& line, bool sender_only) {
    if (socket->state() != QAbstractSocket::ConnectedState)
        return 0;
    const QByteArray bytes = line.toLatin1();
    const qint64 written = socket->write(bytes);
    if (written <= 0)
        return 0;
    // A line the socket took in part still reaches the server as far as it went; its answer may come.
    const quint64 ticket = ledger.sent(RequestLedger::kind_of(line), sender_only);
    if (written != bytes.size())
        return 0;
    last_request = ticket;
    return ticket;
}

bool ClientConnection::sendBytes(const QByteArray& block) {
    const qint64 written =
        socket->state() == QAbstractSocket::ConnectedState ? socket->write(block) : qint64(-1);
    if (written != block.size()) {
        qWarning("transmit error!");
        return false;
    }
    return true;
}

QAbstractSocket::SocketState ClientConnection::socketState() const {
    return socket->state();
}

void ClientConnection::disconnect() {
    link_open = false;
    is_connected = false;
    signed_in_user.clear();
    socket->close();
    recv_buffer.clear();
    ledger.clear();
    ++link_generation;
    emit disconnected(this, user);
}

void ClientConnection::conectado() {
    send(login_password_line(password));
    send(login_version_line(version));
    send(login_user_line(user));
    is_connected = true;
}

void ClientConnection::recv() {
    const quint64 generation = link_generation;
    // Bytes that arrive while a handler runs its own event loop (a modal box) raise no second
    // readyRead, so whatever the socket holds is taken in before returning.
    do {
        // The bytes already held were searched before, except a last byte that may start a terminator.
        qsizetype from = qMax<qsizetype>(0, recv_buffer.size() - 1);
        recv_buffer += socket->readAll();
        qsizetype end;
        while ((end = recv_buffer.indexOf(kTerminatorBytes, from)) >= 0) {
            const QByteArray line = recv_buffer.left(end);
            recv_buffer.remove(0, end + kTerminatorBytes.size());
            from = 0;
            parseLine(line);
            // A handler may have closed the link, or opened a new one, meanwhile.
            if (generation != link_generation)
                return;
        }
        if (recv_buffer.size() > kMaxBufferedBytes) {
            qWarning("server message too long, link dropped");
            link_open = false; // reported once, by the call below
            socket->abort();
            disconnect();
            return;
        }
    } while (socket->bytesAvailable() > 0);
}

void ClientConnection::parseLine(const QByteArray& line) {
    // A NUL byte ends the text of a line.
    const qsizetype nul = line.indexOf('\0');
    const QString text = QString::fromLatin1(nul >= 0 ? line.left(nul) : line);
    const std::optional<ServerMessage> message = split_server_message(text);
    if (!message)
        return;
    // Known before the message is handed on, so that its handlers find the link signed in.
    if (message->command == kCmdUserPath && is_connected)
        signed_in_user = user;
    const RequestLedger::Match match = ledger.received(message->command);
    const quint64 generation = link_generation;
    if (!match.sender_only)
        emit newMessage(this, message->command, message->payload);
    // A handler of newMessage may have closed the link: its requests went with it.
    if (match.ticket != 0 && generation == link_generation)
        emit requestAnswered(this, match.ticket, message->command, message->payload, match.last);
}

void ClientConnection::displayError(QAbstractSocket::SocketError socketError) {
    QString text;
    switch (socketError) {
    case QAbstractSocket::ConnectionRefusedError:
        text = tr("The connection was refused by the peer. Make sure the Chat server is running, and check "
                  "that the host name and port settings are correct.");
        break;
    case QAbstractSocket::RemoteHostClosedError:
        text = tr("Remote Host closed Error. Please check the internet connection.");
        break;
    case QAbstractSocket::HostNotFoundError:
        text = tr("The host was not found. Please check the host name and port settings.");
        break;
    default:
        text = tr("The following error occurred: %1.").arg(socket->errorString());
        break;
    }
    emit ConnectionError(this, tr("Chat Client"), text);
}

bool signed_in_as(const ClientConnection* connection, const QString& user) {
    return connection && !user.isEmpty() && connection->signedInUser() == user;
}
