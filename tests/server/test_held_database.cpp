// Another program holding the server's database (a backup reading it, an administrator's session, a
// report) holds up no sign-in: the server writes what its login bounds keep beside its answers, and
// what could not be written while the file was held is written once it is free.

#include "held_file.h"
#include "login_presses.h"
#include "served_database.h"
#include "server_fixture.h"
#include "store_writer.h"
#include "test_registry.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

namespace {

constexpr int kHoldMs = 15000;

// How long a sign-in of ana's from that address takes to be answered, and whether it signed in.
qint64 timed_sign_in(quint16 port, const QHostAddress& from, bool& signed_in) {
    QElapsedTimer clock;
    clock.start();
    signed_in = press(port, from) == "signed in";
    return clock.elapsed();
}

QHostAddress teacher(int i) {
    return QHostAddress(QStringLiteral("127.0.3.%1").arg(1 + i));
}

} // namespace

class TestHeldDatabase : public QObject {
    Q_OBJECT
private slots:
    void sign_ins_are_not_held_up_by_a_held_database_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("a read held open") << QStringLiteral("BEGIN");
        QTest::newRow("a write held open") << QStringLiteral("BEGIN IMMEDIATE");
        QTest::newRow("held exclusively") << QStringLiteral("BEGIN EXCLUSIVE");
    }
    // Teachers sign in from computers new to the account, so that every sign-in has something to write:
    // first with the file free, then one a second while another connection holds it for 15 s. Each
    // sign-in during the hold is answered as soon as those before it, give or take two seconds of a
    // busy machine's; every computer's trust is in the file once the hold ends.
    void sign_ins_are_not_held_up_by_a_held_database() {
        QFETCH(QString, hold);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("held.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        int next = 0;
        qint64 free_ms = 0;
        for (int i = 0; i < 3; ++i, ++next) {
            bool signed_in = false;
            free_ms = std::max(free_ms, timed_sign_in(server.port(), teacher(next), signed_in));
            QVERIFY(signed_in);
            QTest::qWait(1000);
        }
        qint64 held_ms = 0;
        {
            const QString name = QStringLiteral("held_database_%1").arg(quintptr(this));
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                other.setDatabaseName(database);
                other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
                QVERIFY(other.open());
                QSqlQuery query(other);
                QVERIFY(query.exec(hold));
                QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM users")) && query.next());
                query.finish();
                QElapsedTimer held;
                held.start();
                while (held.elapsed() < kHoldMs) {
                    bool signed_in = false;
                    held_ms = std::max(held_ms, timed_sign_in(server.port(), teacher(next++), signed_in));
                    QVERIFY2(signed_in, qPrintable(QString::number(next)));
                    QTest::qWait(1000);
                }
                QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
                other.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        qInfo("sign-ins answered within %lld ms with the file free, %lld ms while it was held", free_ms,
              held_ms);
        QVERIFY2(held_ms <= free_ms + 2000,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(held_ms).arg(free_ms)));
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < next; ++i)
                    if (!keeps_trust(database, teacher(i).toString()))
                        return false;
                return true;
            },
            15000));
    }

    // A teacher saves a test while another program holds the file for four seconds: the save waits for
    // the file within the busy wait and is stored, while colleagues signing in meanwhile are answered as
    // fast as with the file free (the save waits on the writer's thread, not on the one that answers).
    void a_save_waits_for_a_held_file_beside_quick_sign_ins() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("held_save.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        RawClient saving;
        QVERIFY(saving.sign_in(server.port(), "ana", "s3cret", teacher(20)));
        bool signed_in = false;
        const qint64 free_ms = timed_sign_in(server.port(), teacher(21), signed_in);
        QVERIFY(signed_in);
        QElapsedTimer clock;
        {
            HeldFile held(database, 4000);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            clock.start();
            saving.send_line(request("CIN:", "ana", joined(exam_fields("4242"))));
            qint64 held_ms = 0;
            for (int i = 0; i < 3; ++i) {
                QTest::qWait(700);
                held_ms = std::max(held_ms, timed_sign_in(server.port(), teacher(22 + i), signed_in));
                QVERIFY(signed_in);
            }
            qInfo("sign-ins answered within %lld ms with the file free, %lld ms while a save waited for it",
                  free_ms, held_ms);
            QVERIFY2(held_ms <= free_ms + 2000,
                     qPrintable(QStringLiteral("%1 ms against %2 ms").arg(held_ms).arg(free_ms)));
        }
        const std::optional<QByteArray> notice = saving.take("VALIDATION", 15000);
        QVERIFY(notice);
        QVERIFY2(notice->isEmpty(), notice->constData());
        QVERIFY2(clock.elapsed() >= 3000, qPrintable(QString::number(clock.elapsed())));
        const std::optional<QByteArray> list = saving.take("USER_EXAMS");
        QVERIFY(list && list->startsWith("4242;;;"));
        QVERIFY(server.end_with(SIGTERM));
        QVERIFY2(!server.output().contains("database is locked"), server.output().constData());
    }

    // Teachers' saves wait for a file another program holds past the stop's time when the server is
    // stopped: the stop ends within its time and a busy wait, not one busy wait more per save waiting,
    // and says what it left unstored (a service manager would kill a stop that waited past its limit,
    // and lose the last second the stop writes).
    void a_stop_is_not_held_one_busy_wait_per_waiting_save() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("held_saves_stop.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        constexpr int kSaves = 12;
        std::vector<std::unique_ptr<RawClient>> teachers;
        for (int i = 0; i < kSaves; ++i) {
            teachers.push_back(std::make_unique<RawClient>());
            QVERIFY(teachers.back()->sign_in(server.port(), "ana", "s3cret", teacher(40 + i)));
            teachers.back()->messages.clear();
        }
        QElapsedTimer stop;
        {
            HeldFile held(database, 40000);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            for (int i = 0; i < kSaves; ++i)
                teachers[i]->send_line(
                    request("CIN:", "ana", joined(exam_fields(QByteArray::number(5000 + i)))));
            QTest::qWait(500);
            stop.start();
            QVERIFY(server.end_with(SIGTERM, 60000));
            qInfo("stopped in %lld ms with %d saves waiting for the held file", stop.elapsed(), kSaves);
            QVERIFY2(stop.elapsed() < 30000, qPrintable(QString::number(stop.elapsed())));
        }
        QVERIFY2(server.exited_normally() && server.exit_code() == 0, server.output().constData());
        QVERIFY2(server.output().contains("saves were not stored"), server.output().constData());
        QVERIFY(!QFile::exists(database + QStringLiteral(".lock")));
        // Each teacher was answered as the store has it: "saved" for a test stored, "not saved" for one
        // that was not.
        ServerStore store;
        QVERIFY(store.open(database));
        const qint64 ana = store.find_user("ana")->id;
        int not_saved = 0;
        for (int i = 0; i < kSaves; ++i) {
            const std::optional<QByteArray> answer = teachers[i]->take("VALIDATION", 1000);
            const bool stored = bool(store.find_test(ana, QByteArray::number(5000 + i)));
            QVERIFY2(answer, qPrintable(QString::number(i)));
            QVERIFY2(stored ? answer->isEmpty() : answer->startsWith("Test not saved: "),
                     answer->constData());
            not_saved += stored ? 0 : 1;
        }
        QVERIFY(not_saved > 0);
    }

    // What the bounds keep changes while a write of theirs waits on a file held past the busy wait: the
    // write that failed goes back under what changed since, never over it, so a trust spent meanwhile is
    // not written back as whole (it would return after a restart).
    void a_write_held_up_goes_under_what_changed_since() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("held_write.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString home = QStringLiteral("10.5.0.1");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        {
            StoreWriter writer(database);
            HeldFile held(database, 6500);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            KeptLogins trusted;
            trusted.trusted.append(TrustedAddress{"ana", home, now, 0});
            writer.owe(trusted, 0, 0);
            QTest::qWait(1000);
            KeptLogins spent;
            spent.untrusted.append({QByteArray("ana"), home});
            writer.owe(spent, 0, 0);
            QVERIFY(writer.flush(20000));
        }
        QVERIFY(!keeps_trust(database, home));
    }
};

SCORVO_TEST_CLASS(TestHeldDatabase)
#include "test_held_database.moc"
