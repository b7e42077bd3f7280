#pragma once
// A bare protocol client for the server tests: writes lines as given and collects the server's
// messages, so that the bytes on the wire are exactly what a test says.

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <optional>

struct ServerMessage {
    QByteArray key; // without its colon
    QByteArray payload;
};

class RawClient {
public:
    RawClient() {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { receive(); });
    }

    // From another loopback address than 127.0.0.1 when `from` is given (127.0.0.2, ...).
    bool connect_to(quint16 port, const QHostAddress& from = QHostAddress()) {
        if (!from.isNull() && !socket.bind(from))
            return false;
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        return socket.waitForConnected(5000);
    }
    void send_raw(const QByteArray& bytes) { socket.write(bytes); }
    void send_line(const QByteArray& line) { socket.write(line + QByteArray("\n\r", 2)); }
    void send_login(const QByteArray& user, const QByteArray& password) {
        send_line("CAN:" + password);
        send_line("VER:1.5");
        send_line("CON:" + user);
    }

    // The first unread message with this key, once it has arrived; earlier messages stay unread.
    std::optional<QByteArray> take(const QByteArray& key, int timeout_ms = 10000) {
        std::optional<QByteArray> found;
        (void)QTest::qWaitFor(
            [&] {
                for (qsizetype i = 0; i < messages.size(); ++i) {
                    if (messages[i].key == key) {
                        found = messages.takeAt(i).payload;
                        return true;
                    }
                }
                return false;
            },
            timeout_ms);
        return found;
    }
    // Signs in and reads the four messages of an accepted login; the test list is returned.
    std::optional<QByteArray> sign_in(quint16 port, const QByteArray& user, const QByteArray& password,
                                      const QHostAddress& from = QHostAddress()) {
        if (!connect_to(port, from))
            return std::nullopt;
        send_login(user, password);
        if (!take("USER_PATH") || !take("VALIDATION"))
            return std::nullopt;
        std::optional<QByteArray> list = take("USER_EXAMS");
        if (!take("USER_EX_DATE"))
            return std::nullopt;
        return list;
    }
    bool wait_closed(int timeout_ms = 10000) {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                               timeout_ms);
    }
    // Lets the event loop run so that late replies arrive, then tells whether any message is unread.
    bool quiet_for(int ms) {
        QTest::qWait(ms);
        return messages.isEmpty();
    }

    QTcpSocket socket;
    QList<ServerMessage> messages;
    QByteArray buffer;

private:
    void receive() {
        buffer += socket.readAll();
        for (;;) {
            const qsizetype at = buffer.indexOf(QByteArray("\n\r", 2));
            if (at < 0)
                return;
            const QByteArray line = buffer.left(at);
            buffer.remove(0, at + 2);
            const qsizetype colon = line.indexOf(':');
            messages << ServerMessage{line.left(colon), line.mid(colon + 1)};
        }
    }
};
