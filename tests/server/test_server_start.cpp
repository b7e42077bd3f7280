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

class TestServerStart : public QObject {
    Q_OBJECT
private slots:
    // With one connection allowed, the second is told the server is busy: an answer of the server
    // itself, not only of the system's listening socket.
    void a_connection_is_answered_within_half_a_second_of_the_start() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ServerProcess server(QCoreApplication::applicationDirPath() + "/scorvo-server",
                             folder.filePath(QStringLiteral("start.sqlite")));
        QString error;
        QVERIFY2(server.add_user(QStringLiteral("ana"), QStringLiteral("s3cret"), &error), qPrintable(error));
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(server.start(&error, {QStringLiteral("--max-connections"), QStringLiteral("1")}),
                 qPrintable(error));
        RawClient first;
        QVERIFY(first.connect_to(server.port()));
        RawClient second;
        QVERIFY(second.connect_to(server.port()));
        QCOMPARE(second.take("VALIDATION", 5000), kBusyNotice);
        qInfo("answered %lld ms after the start", qint64(clock.elapsed()));
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed()) + " ms"));
    }
};

SCORVO_TEST_CLASS(TestServerStart)
#include "test_server_start.moc"
