// What the bounds of wrong passwords keep across a stop of the server program: a stop asked by SIGTERM
// or SIGINT writes what changed in its last second, and a trust spent by wrong passwords stays spent
// whether the server was stopped or killed.

#include "held_file.h"
#include "link/wrong_passwords_notice.h"
#include "login_presses.h"
#include "served_database.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

namespace {

const QStringList kServeOptions{QStringLiteral("--max-queued-logins"), QStringLiteral("256")};

} // namespace

class TestLoginMemoryStops : public QObject {
    Q_OBJECT
private slots:
    void a_sign_in_just_before_a_stop_is_kept_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("before_ms");
        for (const int before : {50, 500, 900}) {
            QTest::addRow("SIGTERM %d ms after", before) << int(SIGTERM) << before;
            QTest::addRow("SIGINT %d ms after", before) << int(SIGINT) << before;
        }
    }
    // The teacher signs in from a computer new to her account, and the server is stopped a moment later
    // (a service manager, Ctrl-C): it ends as asked, the trust of that computer is in the file, and the
    // lock is given back.
    void a_sign_in_just_before_a_stop_is_kept() {
        QFETCH(int, signal);
        QFETCH(int, before_ms);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("stop.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, kServeOptions), qPrintable(error));
        const QString at = QStringLiteral("127.0.0.7");
        QCOMPARE(press(server.port(), QHostAddress(at)), QByteArray("signed in"));
        QTest::qWait(before_ms);
        QVERIFY(server.end_with(signal));
        QVERIFY2(server.exited_normally() && server.exit_code() == 0, server.output().constData());
        QVERIFY2(server.output().contains("stopping on"), server.output().constData());
        QVERIFY(keeps_trust(database, at));
        QVERIFY(!QFile::exists(database + QStringLiteral(".lock")));
    }

    // The file is held by another program when the teacher signs in and the server is stopped, and
    // for longer than one write waits: the stop tries again until the file is free, within its time,
    // and the last second's trust is in the file.
    void a_stop_while_the_database_is_held_keeps_the_last_second() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("held_stop.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, kServeOptions), qPrintable(error));
        const QString at = QStringLiteral("127.0.0.8");
        {
            HeldFile held(database, 7000);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            QCOMPARE(press(server.port(), QHostAddress(at)), QByteArray("signed in"));
            QVERIFY(server.end_with(SIGTERM));
        }
        QVERIFY2(server.exited_normally() && server.exit_code() == 0, server.output().constData());
        QVERIFY2(keeps_trust(database, at), server.output().constData());
        QVERIFY(!QFile::exists(database + QStringLiteral(".lock")));
    }

    void a_spent_trust_stays_spent_across_a_restart_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("stopped") << int(SIGTERM);
    }
    // A guesser behind the teacher's computer spends its trust with wrong passwords; the server goes
    // (killed once the change is written, or stopped at once) and starts again; a flood fills the
    // account's bound: the guesser there is refused unchecked like any other address, given no fresh
    // guesses by the restart.
    void a_spent_trust_stays_spent_across_a_restart() {
        QFETCH(int, signal);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("spent.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        auto server = std::make_unique<ServerProcess>(server_program_path(), database);
        QVERIFY2(server->start(&error, kServeOptions), qPrintable(error));
        const QString home = QStringLiteral("127.0.0.2");
        QCOMPARE(press(server->port(), QHostAddress(home)), QByteArray("signed in"));
        QVERIFY(QTest::qWaitFor([&] { return keeps_trust(database, home); }, 10000));
        for (int guess = 1; guess < FailedLoginLimits().trust_failures; ++guess)
            QCOMPARE(press(server->port(), QHostAddress(home), "wrong"),
                     QByteArray("NOT_CONNECTED:User not identified"));
        // The last wrong password is counted as soon as it is checked; its refusal is held for seconds,
        // and the server goes meanwhile.
        RawClient last;
        QVERIFY(last.connect_to(server->port(), QHostAddress(home)));
        last.send_login("ana", "wrong");
        last.socket.flush();
        QTest::qWait(300);
        if (signal == SIGKILL)
            QVERIFY(QTest::qWaitFor([&] { return !keeps_trust(database, home); }, 10000));
        QVERIFY(server->end_with(signal));
        QVERIFY(!keeps_trust(database, home));

        server = std::make_unique<ServerProcess>(server_program_path(), database);
        QVERIFY2(server->start(&error, kServeOptions), qPrintable(error));
        QVERIFY(guess(server->port(), "ana", 0, 40));
        const QByteArray answer = press(server->port(), QHostAddress(home), "wrong");
        QVERIFY2(read_wrong_passwords_notice(QString::fromLatin1(answer.mid(answer.indexOf(':') + 1))),
                 answer.constData());
    }
};

SCORVO_TEST_CLASS(TestLoginMemoryStops)
#include "test_login_memory_stops.moc"
