#pragma once
// The program's one link to the test server: connects and logs in, cuts the received stream into
// messages and hands each on by its key, and writes request lines and raw blocks.

#include "app/request_ledger.h"
#include "link/login_answer_time.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

class ClientConnection : public QObject {
    Q_OBJECT
public:
    // How long connectToServer waits for the socket (the caller's thread is blocked meanwhile).
    static constexpr int kConnectTimeoutMs = 3000;
    // How long a login waits for the server's answer once its lines went out: a server that accepts the
    // connection and says nothing (hung, or the link cut on the way) is then given up. The server
    // answers well inside it (link/login_answer_time.h).
    static constexpr int kLoginAnswerTimeoutMs = kLoginAnswerLimitMs;
    // A peer that sends this much without a message terminator is cut off.
    static constexpr qsizetype kMaxBufferedBytes = 16 * 1024 * 1024;

    explicit ClientConnection(QObject* parent = nullptr);

    // Drops any link in place, connects to host:port and waits up to timeout_ms. Once connected the
    // three login lines ("CAN:", "VER:", "CON:") are written and true is returned. On failure the
    // attempt is abandoned (no late login) and false is returned: the caller tells the user.
    bool connectToServer(const QString& host, quint16 port, const QString& user, const QString& password,
                         const QString& version, int timeout_ms = kConnectTimeoutMs);

    // Writes a finished line (key and terminator included, see server_protocol.h) as Latin-1 bytes.
    // False when there is no connected socket or the socket did not take every byte.
    bool send(const QString& line);
    // The ticket of the last line send() wrote: its replies come with it in requestAnswered.
    quint64 lastRequest() const { return last_request; }
    // Writes a request whose replies only its sender hears (requestAnswered, never newMessage), such as
    // a read that must not stir the main window. Its ticket; 0 when it did not go out.
    quint64 sendForSenderOnly(const QString& line);
    // Writes a block unchanged ("IMG:"). False, with the warning "transmit error!", when it did not go out.
    bool sendBytes(const QByteArray& block);

    // True from the writing of the login lines to the next disconnect.
    bool isConnected() const { return is_connected; }
    // The state of the socket, for the connection check of the main window.
    QAbstractSocket::SocketState socketState() const;
    // The user name given to the last connectToServer.
    const QString& userName() const { return user; }
    // While disconnected is emitted: whether the server closed the link (rather than this program, or
    // a network that broke it).
    bool closedByServer() const { return closed_by_server; }
    // The user whose login the server accepted ("USER_PATH") on the open link; empty until that
    // answer and once the link is closed.
    const QString& signedInUser() const { return signed_in_user; }

public slots:
    // Closes the link and emits disconnected with the stored user name (also when nothing was open).
    void disconnect();

signals:
    // One received server message: command is its key without the colon, message its payload.
    void newMessage(ClientConnection* connection, const QString& command, const QString& message);
    // The same message once more, with the request it answers; last when that request has all its
    // answer. Only messages that answer a request of this link come here.
    void requestAnswered(ClientConnection* connection, quint64 request, const QString& command,
                         const QString& message, bool last);
    // Kept for the main window's wiring; the link reports a login only through newMessage.
    void connected(ClientConnection* connection, const QString& user, const QString& password,
                   const QString& version);
    void disconnected(ClientConnection* connection, const QString& nick);
    // A socket error, as a title and a readable text (traced only by the main window).
    void ConnectionError(ClientConnection* connection, const QString& title, const QString& text);

private slots:
    void recv();
    void conectado();
    void displayError(QAbstractSocket::SocketError socketError);

private:
    void parseLine(const QByteArray& line);
    quint64 write_request(const QString& line, bool sender_only);

    QTcpSocket* socket = nullptr;
    bool is_connected = false;
    // Set while a link made by connectToServer has not been closed and reported.
    bool link_open = false;
    // Set while the server's closing of the link is reported.
    bool closed_by_server = false;
    // Counts the links opened and closed, so that a receive loop notices a handler closing its link.
    quint64 link_generation = 0;
    QByteArray recv_buffer;
    // The requests of the open link still waiting for their answer, in the order they went out.
    RequestLedger ledger;
    quint64 last_request = 0;
    QString user;
    QString password;
    QString version;
    QString signed_in_user;
};

// True when the link is signed in as user: what a window saves goes out under that name only.
bool signed_in_as(const ClientConnection* connection, const QString& user);
