/*
 * Runs ClientConnection against a real local TCP server in the same thread and checks both
 * directions of the protocol. Link opens the connection, a spy records each newMessage, and the
 * tests write raw bytes from the server's side or read what the client sent. Messages end with a
 * line feed followed by a carriage return, and many cases turn on how that terminator is found,
 * split or missing. The rest cover login, sending, refusal, and closing or replacing the link.
 * Because one thread serves both ends, data moves only while a wait runs the event loop or blocks
 * on a socket.
 */
#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using Messages = QList<QStringList>;
Q_DECLARE_METATYPE(Messages)

namespace {

// A server socket in the test talking to one ClientConnection, all on this thread.
struct Link {
    // Members are destroyed in reverse order: the spy goes before the client it watches, and the
    // client before the server. The server owns the sockets it hands out, so peer is a plain
    // pointer and must not be deleted here.
    QTcpServer server;
    ClientConnection client;
    QTcpSocket* peer = nullptr;
    std::unique_ptr<QSignalSpy> messages;

    bool open(const QString& user = QStringLiteral("bob"), const QString& password = QStringLiteral("pw")) {
        // The spy is attached before connecting, so no message is missed and it is served ahead of
        // handlers that tests connect later.
        messages = std::make_unique<QSignalSpy>(&client, &ClientConnection::newMessage);
        // No port is given, so the system picks a free one and tests do not collide on a fixed
        // number.
        if (!server.listen(QHostAddress::LocalHost))
            return false;
        // The client can finish connecting although the server has not accepted yet: the system
        // completes the connection for a listening socket, and it is picked up below.
        if (!client.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort(), user, password,
                                    kClientVersion))
            return false;
        if (!server.waitForNewConnection(2000))
            return false;
        peer = server.nextPendingConnection();
        return peer != nullptr;
    }

    // Everything the client wrote, read until it holds `lines` terminators.
    QByteArray read_lines(int lines) {
        QByteArray got;
        (void)QTest::qWaitFor(
            [&] {
                // qWaitFor runs the event loop between tries, which is what lets the client, on
                // this same thread, get its bytes out. After 2 seconds whatever has arrived is
                // returned, so a comparison shows the partial text.
                got += peer->readAll();
                return got.count("\n\r") >= lines;
            },
            2000);
        return got;
    }

    void write(const QByteArray& bytes) {
        peer->write(bytes);
        // flush() hands the bytes to the system at once; the client still sees them only when the
        // event loop next runs.
        peer->flush();
    }

    Messages received() const {
        Messages out;
        for (const QList<QVariant>& args : *messages)
            out << QStringList{args.at(1).toString(), args.at(2).toString()};
        return out;
    }
};

} // namespace

// The slots share no state: each builds its own Link or bare ClientConnection, so they can run in
// any order.
class TestClientConnection : public QObject {
    Q_OBJECT
private slots:
    void login_lines_go_out_in_order() {
        Link link;
        QVERIFY(link.open(QString::fromUtf8(" Jos\u00e9 "), QString()));
        QVERIFY(link.client.isConnected());
        // Password, version and user go out in that order. An empty password still sends its line,
        // the spaces around the name are kept, and the accented letter is the single Latin-1 byte
        // 0xE9.
        QCOMPARE(link.read_lines(3), QByteArray("CAN:\n\rVER:1.5\n\rCON: Jos\xe9 \n\r"));
    }

    // The link knows whose login the server accepted, from its answer until the link closes; the
    // handlers of that answer find it signed in.
    void knows_the_user_signed_in_on_it() {
        Link link;
        QVERIFY(link.open(QStringLiteral("ana")));
        link.read_lines(3);
        QCOMPARE(link.client.signedInUser(), QString());
        QVERIFY(!signed_in_as(&link.client, QStringLiteral("ana")));
        QString seen;
        // The handler reads signedInUser() while the signal is being emitted, so the test fails if
        // the user is recorded only afterwards.
        QObject::connect(
            &link.client, &ClientConnection::newMessage, &link.client,
            [&](ClientConnection* client, const QString&, const QString&) { seen = client->signedInUser(); });
        link.write("USER_PATH:user/my_tests/ana\n\r");
        QTRY_COMPARE(seen, QStringLiteral("ana"));
        QVERIFY(signed_in_as(&link.client, QStringLiteral("ana")));
        QVERIFY(!signed_in_as(&link.client, QStringLiteral("bea")));
        QVERIFY(!signed_in_as(nullptr, QStringLiteral("ana")));
        link.peer->disconnectFromHost();
        QTRY_COMPARE(link.client.signedInUser(), QString());
        QVERIFY(!signed_in_as(&link.client, QStringLiteral("ana")));
    }

    void dispatch_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Messages>("expected");
        const auto one = [](const QString& command, const QString& payload) {
            return Messages{QStringList{command, payload}};
        };
        QTest::newRow("user path") << QByteArray("USER_PATH:abc\n\r") << one("USER_PATH", "abc");
        QTest::newRow("empty payload") << QByteArray("USER_PATH:\n\r") << one("USER_PATH", "");
        // Keys must match exactly, in case and from the first byte; the unmatched messages in
        // these rows are dropped without a signal.
        QTest::newRow("key in lower case") << QByteArray("user_path:abc\n\r") << Messages{};
        QTest::newRow("unknown key") << QByteArray("HELLO:abc\n\r") << Messages{};
        QTest::newRow("key not at the start") << QByteArray(" USER_PATH:abc\n\r") << Messages{};
        QTest::newRow("two in one read") << QByteArray("VALIDATION:hi\n\rUSER_PATH:p\n\r")
                                         << Messages{{"VALIDATION", "hi"}, {"USER_PATH", "p"}};
        // The server's text is not passed on: a refusal is reported with the fixed payload eee.
        QTest::newRow("refused login")
            << QByteArray("NOT_CONNECTED:whatever\n\r") << one("NOT_CONNECTED", "eee");
        QTest::newRow("payload looking like a message")
            << QByteArray("NICKLIST:USER_PATH:abcde\n\r") << one("NICKLIST", "USER_PATH:abcde");
        // The refusal key counts only at the start of a message. Inside a payload it is plain
        // text, so a person's name cannot pass for a refused login.
        QTest::newRow("person named like a refusal")
            << QByteArray("USER_EX_NAM:NOT_CONNECTED:x+++b\n\r") << one("USER_EX_NAM", "NOT_CONNECTED:x+++b");
        // The terminator is line feed then carriage return. The reverse pair does not end a
        // message, so the second key stays in the first payload.
        QTest::newRow("carriage return, line feed ends nothing")
            << QByteArray("USER_PATH:a\r\nVALIDATION:b\n\r") << one("USER_PATH", "a\r\nVALIDATION:b");
        QTest::newRow("line feed inside is payload")
            << QByteArray("VALIDATION:one\ntwo\n\r") << one("VALIDATION", "one\ntwo");
        QTest::newRow("Latin-1 bytes")
            << QByteArray("VALIDATION:caf\xe9\n\r") << one("VALIDATION", QString::fromUtf8("caf\u00e9"));
        // The explicit length of 17 is needed because the constructor would otherwise stop at the
        // NUL and lose the terminator. The payload is cut at the NUL, yet the message still ends
        // where its terminator is.
        QTest::newRow("NUL ends the text")
            << QByteArray("USER_PATH:ab\0cd\n\r", 17) << one("USER_PATH", "ab");
        QTest::newRow("every key") << QByteArray("NICKLIST:1\n\rNEWNICK:2\n\rOLDNICK:3\n\rMSGFROM:4\n\r"
                                                 "USER_EXAMS:5\n\rUSER_EX_DATE:6\n\rUSER_EX_ANS:7\n\r"
                                                 "USER_EX_NAM:8\n\r")
                                   << Messages{{"NICKLIST", "1"},    {"NEWNICK", "2"},
                                               {"OLDNICK", "3"},     {"MSGFROM", "4"},
                                               {"USER_EXAMS", "5"},  {"USER_EX_DATE", "6"},
                                               {"USER_EX_ANS", "7"}, {"USER_EX_NAM", "8"}};
    }
    void dispatch() {
        QFETCH(QByteArray, bytes);
        QFETCH(Messages, expected);
        Link link;
        QVERIFY(link.open());
        // A last message marks the end of what the client has to handle.
        link.write(bytes + "MSGFROM:end\n\r");
        // Rows that expect no message would otherwise have nothing to wait for. The emptiness
        // check comes first because last() must not be called on an empty list.
        QTRY_VERIFY(!link.messages->isEmpty() && link.messages->last().at(2).toString() == "end");
        Messages got = link.received();
        got.removeLast();
        QCOMPARE(got, expected);
    }

    void message_split_across_reads() {
        Link link;
        QVERIFY(link.open());
        // The cut falls inside the terminator: the line feed alone must not release the message.
        // The next write brings the carriage return and half of the following key, so one message
        // is released and the rest is kept.
        link.write("USER_EX_ANS:1+++2+++A;B\n");
        QTest::qWait(100);
        QVERIFY(link.messages->isEmpty());
        link.write("\rUSER_EX");
        QTRY_COMPARE(link.messages->size(), 1);
        link.write("_NAM:x\n\r");
        QTRY_COMPARE(link.messages->size(), 2);
        QCOMPARE(link.received(), (Messages{{"USER_EX_ANS", "1+++2+++A;B"}, {"USER_EX_NAM", "x"}}));
    }

    void send_writes_latin1_and_reports() {
        Link link;
        QVERIFY(link.open());
        // Reads away the three login lines so that the comparison below sees only what send()
        // wrote.
        link.read_lines(3);
        QVERIFY(link.client.send(answers_request(QString::fromUtf8("Jos\u00e9"), "1112")));
        // The euro sign has no Latin-1 code and goes out as a question mark; send() still reports
        // success.
        QVERIFY(link.client.send(QString::fromUtf8("VALIDATION:\u20ac\n\r")));
        QCOMPARE(link.read_lines(2), QByteArray("ANS:Jos\xe9---1112\n\rVALIDATION:?\n\r"));
    }

    void send_without_link_reports_failure() {
        ClientConnection client;
        QVERIFY(!client.send(keep_alive_request("bob")));
        // Must be set up before the call that warns. It also makes the warning required: the test
        // fails if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, "transmit error!");
        QVERIFY(!client.sendBytes(image_block("png")));
        QVERIFY(!client.isConnected());
    }

    void send_bytes_goes_out_unchanged() {
        Link link;
        QVERIFY(link.open());
        link.read_lines(3);
        // The length of 10 keeps the two trailing NULs. A byte above 0x7F, line ends and NULs are
        // what a conversion through text could alter.
        const QByteArray block = image_block(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
        QVERIFY(link.client.sendBytes(block));
        QCOMPARE(link.read_lines(1), block);
    }

    void refused_connection_fails_and_reports() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        // Listening and closing again yields a port number that was free a moment ago and now has
        // no listener, so the connection is refused.
        probe.close();
        ClientConnection client;
        QSignalSpy errors(&client, &ClientConnection::ConnectionError);
        QVERIFY(!client.connectToServer("127.0.0.1", port, "bob", "pw", kClientVersion, 1000));
        QVERIFY(!client.isConnected());
        QCOMPARE(client.socketState(), QAbstractSocket::UnconnectedState);
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().at(1).toString(), QString("Chat Client"));
        QVERIFY(errors.first().at(2).toString().startsWith("The connection was refused by the peer."));
    }

    void server_closing_the_link_is_reported() {
        Link link;
        QVERIFY(link.open());
        QSignalSpy gone(&link.client, &ClientConnection::disconnected);
        // The message is sent just before the close and must still be delivered;
        // disconnectFromHost() writes out pending data first.
        link.write("USER_PATH:p\n\r");
        link.peer->disconnectFromHost();
        QTRY_VERIFY(!gone.isEmpty());
        // The signal still carries the user name after the link has gone.
        QCOMPARE(gone.first().at(1).toString(), QString("bob"));
        QCOMPARE(link.received(), (Messages{{"USER_PATH", "p"}}));
        QVERIFY(!link.client.isConnected());
        QVERIFY(!link.client.send(keep_alive_request("bob")));
    }

    void disconnect_reports_once() {
        Link link;
        QVERIFY(link.open());
        QSignalSpy gone(&link.client, &ClientConnection::disconnected);
        // This closes the link. QObject's own disconnect() without arguments would detach the spy
        // instead, and no signal would be counted.
        link.client.disconnect();
        // Leaves time for a second, late signal, which would make the count 2.
        QTest::qWait(50);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(link.client.socketState(), QAbstractSocket::UnconnectedState);
    }

    void handler_closing_the_link_stops_dispatch() {
        Link link;
        QVERIFY(link.open());
        connect(
            &link.client, &ClientConnection::newMessage, &link.client,
            [&](ClientConnection* connection, const QString&, const QString&) { connection->disconnect(); });
        // Both messages arrive in one write, so the second is probably already buffered when the
        // handler closes the link; it must not be handed on.
        link.write("USER_PATH:p\n\rUSER_EXAMS:x\n\r");
        QTRY_COMPARE(link.messages->size(), 1);
        QTest::qWait(50);
        QCOMPARE(link.messages->size(), 1);
    }

    void bytes_arriving_during_a_handler_are_handed_on() {
        // A handler that shows a modal box runs an event loop; what arrives meanwhile raises no
        // second readyRead, and must still be handed on without waiting for more data.
        Link link;
        QVERIFY(link.open());
        connect(&link.client, &ClientConnection::newMessage, &link.client,
                [&](ClientConnection*, const QString&, const QString& message) {
                    // Only the first message triggers the extra write; without this test each
                    // later message would send another terminator.
                    if (message != "wait")
                        return;
                    // Completes USER_EX_NAM:C while the first message is still being handled. The
                    // expected order shows that it must not overtake the waiting USER_EX_ANS.
                    link.write("\n\r");
                    QTest::qWait(100);
                });
        link.write("VALIDATION:wait\n\rUSER_EX_ANS:B\n\rUSER_EX_NAM:C");
        QTRY_COMPARE(link.messages->size(), 3);
        QCOMPARE(link.received(),
                 (Messages{{"VALIDATION", "wait"}, {"USER_EX_ANS", "B"}, {"USER_EX_NAM", "C"}}));
    }

    void endless_message_drops_the_link() {
        Link link;
        QVERIFY(link.open());
        QSignalSpy gone(&link.client, &ClientConnection::disconnected);
        QTest::ignoreMessage(QtWarningMsg, "server message too long, link dropped");
        // One unbroken run of bytes, 1024 past the buffer limit and without a terminator, so it
        // can never become a message.
        link.write(QByteArray(ClientConnection::kMaxBufferedBytes + 1024, 'x'));
        QTRY_VERIFY_WITH_TIMEOUT(!gone.isEmpty(), 10000);
        QTest::qWait(50);
        QCOMPARE(gone.size(), 1);
        QVERIFY(link.messages->isEmpty());
        QVERIFY(!link.client.isConnected());
    }

    void reconnecting_replaces_the_link() {
        Link link;
        QVERIFY(link.open());
        link.write("USER_PATH:half"); // left without its terminator
        QTest::qWait(50);
        QVERIFY(
            link.client.connectToServer("127.0.0.1", link.server.serverPort(), "ann", "pw2", kClientVersion));
        QVERIFY(link.server.waitForNewConnection(2000));
        QTcpSocket* second = link.server.nextPendingConnection();
        // From here Link's helpers work on the new socket; the first one still belongs to the
        // server.
        link.peer = second;
        QCOMPARE(link.read_lines(3), QByteArray("CAN:pw2\n\rVER:1.5\n\rCON:ann\n\r"));
        // If the old buffer survived the reconnect, this leading terminator would complete
        // USER_PATH:half. Only the new message may appear.
        link.write("\n\rUSER_PATH:new\n\r");
        QTRY_VERIFY(!link.messages->isEmpty());
        QCOMPARE(link.received(), (Messages{{"USER_PATH", "new"}}));
    }
};

SCORVO_TEST_CLASS(TestClientConnection)
#include "test_client_connection.moc"
