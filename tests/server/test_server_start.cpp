// The server program at its start: it listens and answers at once, whatever the machine's load,
// since nothing is timed before it listens.

#include "raw_client.h"
#include "server_process.h"
#include "server_session.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

struct StartAnswer {
    qint64 ms = -1;  // from the start of the process to the answer; -1 when none came
    QByteArray said; // what the server wrote until it listened
};

// Starts the server with one connection allowed and connects twice: the second is told the server is
// busy, an answer of the server itself, not only of the system's listening socket.
StartAnswer answer_after_start(const QString& database, const QStringList& options) {
    StartAnswer answer;
    ServerProcess server(QCoreApplication::applicationDirPath() + "/scorvo-server", database);
    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!server.start(&error,
                      QStringList{QStringLiteral("--max-connections"), QStringLiteral("1")} + options)) {
        qWarning("%s", qPrintable(error));
        return answer;
    }
    // The newcomer takes the place of the first, which has sent nothing: one of them is told.
    RawClient first;
    RawClient second;
    const auto told_busy = [](const RawClient& client) {
        return !client.messages.isEmpty() && client.messages.first().key == "VALIDATION" &&
               client.messages.first().payload == kBusyNotice;
    };
    if (!first.connect_to(server.port()) || !second.connect_to(server.port()) ||
        !QTest::qWaitFor([&] { return told_busy(first) || told_busy(second); }, 5000))
        return answer;
    answer.ms = clock.elapsed();
    answer.said = server.start_output();
    return answer;
}

} // namespace

class TestServerStart : public QObject {
    Q_OBJECT
private slots:
    // Against a start whose queue of logins is given, which times nothing: what that takes is the
    // machine's share of starting a process, which a loaded machine stretches. The best of three of
    // each, taken in turns, so that a passing burst of load decides nothing.
    void a_connection_is_answered_within_half_a_second_of_the_start() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("start.sqlite"));
        ServerProcess accounts(QCoreApplication::applicationDirPath() + "/scorvo-server", database);
        QString error;
        QVERIFY2(accounts.add_user(QStringLiteral("ana"), QStringLiteral("s3cret"), &error),
                 qPrintable(error));
        qint64 untimed_ms = std::numeric_limits<qint64>::max();
        qint64 timed_ms = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            const StartAnswer untimed =
                answer_after_start(database, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")});
            const StartAnswer timed = answer_after_start(database, {});
            QVERIFY(untimed.ms >= 0);
            QVERIFY(timed.ms >= 0);
            // The time of a check is told once checks have run, after the server listens.
            const qlonglong told = timed.said.indexOf("ms each");
            QVERIFY2(told < 0 || told > timed.said.indexOf("listening on"), timed.said.constData());
            untimed_ms = qMin(untimed_ms, untimed.ms);
            timed_ms = qMin(timed_ms, timed.ms);
        }
        qInfo("answered %lld ms after the start (%lld ms with the queue given)", timed_ms, untimed_ms);
        QVERIFY2(timed_ms < untimed_ms + 500,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(timed_ms).arg(untimed_ms)));
    }
};

SCORVO_TEST_CLASS(TestServerStart)
#include "test_server_start.moc"
