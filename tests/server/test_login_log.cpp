// What the server logs of logins: a refused login says where it came from, and no password is
// ever written.

#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QTest>

namespace {

// Points at the list of the living ServerLog and is null otherwise, since a message handler is a
// plain function with no object of its own. Only one ServerLog may live at a time: a second would
// save capture as the previous handler, and the next message would call itself without end.
QStringList* captured = nullptr;
QtMessageHandler previous_handler = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The category is a C string, so it is wrapped to compare its text and not its pointer.
    if (captured && context.category && QByteArray(context.category) == "scorvo.server")
        captured->append(message);
    previous_handler(type, context, message);
}

// Keeps the server's log lines for as long as it lives.
class ServerLog {
public:
    ServerLog() {
        captured = &lines;
        previous_handler = qInstallMessageHandler(capture);
    }
    ~ServerLog() {
        // The handler goes back first, so later messages no longer come through capture when the
        // list is destroyed.
        qInstallMessageHandler(previous_handler);
        captured = nullptr;
    }
    QStringList lines;
};

} // namespace

class TestLoginLog : public QObject {
    Q_OBJECT
private slots:
    void a_refused_login_is_logged_with_its_address_and_no_password() {
        ServerFixture server;
        QVERIFY(server.start());
        QVERIFY(server.add_user("alice", "wonder"));
        // Made after add_user, so the searches below cover only what is logged from here on.
        ServerLog log;
        RawClient guesser;
        QVERIFY(guesser.connect_to(server.port(), QHostAddress(QStringLiteral("127.0.0.3"))));
        guesser.send_login("alice", "guess-7Qz");
        QVERIFY(guesser.take("NOT_CONNECTED"));
        RawClient member;
        QVERIFY(member.sign_in(server.port(), "alice", "wonder", QHostAddress(QStringLiteral("127.0.0.4"))));
        const QStringList refused = log.lines.filter(QStringLiteral("login refused"));
        // Both logins name alice, so a single line means that the accepted one was not logged as
        // refused.
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QStringLiteral("\"alice\"")), qPrintable(refused.first()));
        QVERIFY2(refused.first().contains(QStringLiteral("127.0.0.3")), qPrintable(refused.first()));
        QVERIFY2(log.lines.filter(QStringLiteral("guess-7Qz")).isEmpty(), qPrintable(log.lines.join('\n')));
        QVERIFY2(log.lines.filter(QStringLiteral("wonder")).isEmpty(), qPrintable(log.lines.join('\n')));
    }
};

SCORVO_TEST_CLASS(TestLoginLog)
#include "test_login_log.moc"
