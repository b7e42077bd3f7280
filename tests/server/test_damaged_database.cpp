// A database the server cannot read is said to be so: a damaged file is refused at the start with a line
// naming it, a lookup that fails is told to the client as the server unable to read its data (never as
// a wrong password), and a lock left by a server that has died is named stale and taken over.

#include "database_lock.h"
#include "login_presses.h"
#include "served_database.h"
#include "server_session.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// Runs statements on the file from a connection of the test's own; the first value of the last one.
QVariant run_on(const QString& database, const QStringList& statements) {
    const QString name = QStringLiteral("damaged_database");
    QVariant last;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        QSqlQuery query(db);
        if (db.open())
            for (const QString& statement : statements)
                if (query.exec(statement) && query.next())
                    last = query.value(0);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return last;
}

// Fills the page with bytes that no page holds.
bool overwrite_page(const QString& file, qint64 page, qint64 page_size) {
    QFile out(file);
    if (page < 1 || !out.open(QIODevice::ReadWrite) || !out.seek((page - 1) * page_size))
        return false;
    return out.write(QByteArray(int(page_size), char(0x5a))) == page_size;
}

} // namespace

class TestDamagedDatabase : public QObject {
    Q_OBJECT
private slots:
    void a_damaged_database_is_refused_at_the_start_data() {
        QTest::addColumn<QString>("index");
        QTest::newRow("the index of account names") << QStringLiteral("sqlite_autoindex_users_1");
        QTest::newRow("the index of failed addresses by time") << QStringLiteral("failed_addresses_by_time");
    }
    // A copy of a sound database with the root page of an index overwritten: the server does not start,
    // and says the file is damaged, naming it. The sound one starts.
    void a_damaged_database_is_refused_at_the_start() {
        QFETCH(QString, index);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sound = folder.filePath(QStringLiteral("sound.sqlite"));
        const QString damaged = folder.filePath(QStringLiteral("damaged.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(sound, &error), qPrintable(error));
        run_on(sound, {QStringLiteral("INSERT INTO failed_addresses VALUES ('10.0.0.1', 1000, 1)"),
                       QStringLiteral("INSERT INTO failed_addresses VALUES ('10.0.0.2', 2000, 1)")});
        const qint64 page_size = run_on(sound, {QStringLiteral("PRAGMA page_size")}).toLongLong();
        const qint64 root =
            run_on(sound, {QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(index)})
                .toLongLong();
        QVERIFY(QFile::copy(sound, damaged));
        QVERIFY(overwrite_page(damaged, root, page_size));

        ServerProcess refused(server_program_path(), damaged);
        QVERIFY(!refused.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}));
        QVERIFY2(error.contains(QStringLiteral("damaged")) && error.contains(damaged), qPrintable(error));
        ServerProcess served(server_program_path(), sound);
        QVERIFY2(served.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        QCOMPARE(press(served.port(), QHostAddress(QStringLiteral("127.0.0.2"))), QByteArray("signed in"));
    }

    // The accounts cannot be read any more while the server runs: the login is told the server cannot
    // read its data, not that its password is wrong, right or wrong.
    void a_lookup_that_fails_is_never_a_wrong_password() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("lookup.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        QCOMPARE(press(server.port(), QHostAddress(QStringLiteral("127.0.0.2"))), QByteArray("signed in"));
        run_on(database, {QStringLiteral("ALTER TABLE users RENAME TO users_elsewhere")});
        const QByteArray right = press(server.port(), QHostAddress(QStringLiteral("127.0.0.2")));
        const QByteArray wrong = press(server.port(), QHostAddress(QStringLiteral("127.0.0.3")), "wrong");
        for (const QByteArray& told : {right, wrong})
            QVERIFY2(told == "VALIDATION:" + kUnreadableDataNotice, told.constData());
    }

    // The server was killed, and the lock's own take-over cannot run (it needs a file beside the lock,
    // as on a full disk): the next server names the lock stale and takes it, never "another server".
    void a_stale_lock_is_taken_over() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("stale.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        {
            ServerProcess killed(server_program_path(), database);
            QVERIFY2(killed.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                     qPrintable(error));
            QVERIFY(killed.end_with(SIGKILL));
        }
        QVERIFY(QFile::exists(database + QStringLiteral(".lock")));
        QVERIFY(QDir().mkdir(database + QStringLiteral(".lock.rmlock")));
        ServerProcess next(server_program_path(), database);
        QVERIFY2(next.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        QVERIFY2(next.start_output().contains("stale") && !next.start_output().contains("another server"),
                 next.start_output().constData());
        QCOMPARE(press(next.port(), QHostAddress(QStringLiteral("127.0.0.2"))), QByteArray("signed in"));
    }

    void a_file_that_is_no_sound_database_is_named_damaged_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("bytes");
        // The first page's tree, past the file's header: SQLite finds the file malformed.
        QTest::newRow("the schema's page overwritten") << qint64(100) << qint64(3996);
        // The header itself: SQLite does not take the file for a database.
        QTest::newRow("the header overwritten") << qint64(0) << qint64(100);
    }
    // A file SQLite finds malformed, or does not take for a database at all, as it opens: the start is
    // refused naming the file damaged, never as a fault of some other kind.
    void a_file_that_is_no_sound_database_is_named_damaged() {
        QFETCH(qint64, from);
        QFETCH(qint64, bytes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("malformed.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        {
            QFile file(database);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(from));
            QCOMPARE(file.write(QByteArray(int(bytes), char(0x5a))), bytes);
        }
        ServerProcess server(server_program_path(), database);
        QVERIFY(!server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}));
        QVERIFY2(error.contains(QStringLiteral("the database %1 is damaged").arg(database)),
                 qPrintable(error));
    }

    // A lock written by a server on another machine sharing the folder is never taken over, even when
    // its process number is free on this one: that server may be running.
    void a_lock_of_another_machine_is_not_taken_over() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("shared.sqlite"));
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted(5000));
        const qint64 free_pid = ended.processId();
        QVERIFY(ended.waitForFinished(5000));
        const QByteArray written =
            QByteArray::number(free_pid) + "\nscorvo-server\nanother-machine.example\n";
        {
            QFile lock(database + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QCOMPARE(lock.write(written), qint64(written.size()));
        }
        DatabaseLock lock;
        QVERIFY(!lock.lock(database));
        QVERIFY2(lock.error().contains(QStringLiteral("another server is using")), qPrintable(lock.error()));
        QVERIFY(!lock.took_over_stale());
        QFile kept(database + QStringLiteral(".lock"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), written);
        // The same lock written on this machine by that ended process is stale, and taken over.
        const QByteArray here =
            QByteArray::number(free_pid) + "\nscorvo-server\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        kept.close();
        {
            QFile lock(database + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(lock.write(here), qint64(here.size()));
        }
        DatabaseLock mine;
        QVERIFY2(mine.lock(database), qPrintable(mine.error()));
    }
};

SCORVO_TEST_CLASS(TestDamagedDatabase)
#include "test_damaged_database.moc"
