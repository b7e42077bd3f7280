// A backup is whole or absent: cut short by a signal, or killed outright, it leaves no file at the copy's
// name, which a later restore could take for the database (a part copy is "not a database", an empty
// one was served as a database without an account).

#include "file_events.h"
#include "served_database.h"
#include "test_registry.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <csignal>

namespace {

// Makes the database some megabytes long, so that its backup lasts a while.
bool add_ballast(const QString& database) {
    const QString connection = QStringLiteral("ballast");
    bool added = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        QSqlQuery query(db);
        added =
            db.open() && query.exec(QStringLiteral("CREATE TABLE ballast(bytes BLOB)")) &&
            query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                      "WHERE i < 4000) INSERT INTO ballast SELECT randomblob(4000) FROM n"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return added;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs the backup of `database` into `copy` to its end; its status (-1 when it died of a signal) and
// what it wrote.
QByteArray back_up(const QString& database, const QString& copy, int* status) {
    QProcess program;
    program.start(server_program_path(), {QStringLiteral("--db"), database, QStringLiteral("backup"), copy});
    program.waitForFinished(20000);
    *status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return program.readAllStandardError() + program.readAllStandardOutput();
}

} // namespace

class TestBackupCutShort : public QObject {
    Q_OBJECT
private slots:
    void a_backup_cut_short_leaves_nothing_at_the_copy_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }
    // The signal comes as the backup makes its first file in the copy's folder. SIGINT, SIGTERM and
    // SIGHUP remove what was copied and say the backup did not finish; SIGKILL leaves the part copy under
    // its temporary name, which a second backup names; never is a file left at the copy's name (each
    // signal used to leave a part copy or an empty file there).
    void a_backup_cut_short_leaves_nothing_at_the_copy() {
        QFETCH(int, signal);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        QVERIFY(add_ballast(database));
        const QString copies = folder.filePath(QStringLiteral("copies"));
        QVERIFY(QDir().mkpath(copies));
        const QString copy = copies + QStringLiteral("/copy.sqlite");

        FileEvents events;
        QVERIFY(events.watch(copies, IN_CREATE) >= 0);
        QProcess program;
        program.start(server_program_path(),
                      {QStringLiteral("--db"), database, QStringLiteral("backup"), copy});
        QVERIFY(program.waitForStarted(10000));
        const pid_t backup = pid_t(program.processId());
        std::atomic<bool> sent{false};
        events.act_on([&](const FileEvents::Event&) {
            sent = ::kill(backup, signal) == 0;
            return true;
        });
        QVERIFY(program.waitForFinished(20000));
        events.stop();
        const QByteArray said = program.readAllStandardError() + program.readAllStandardOutput();
        QVERIFY(sent);
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QVERIFY2(!said.contains("backed up into"), said.constData());
        const QString unfinished = copy + QStringLiteral(".unfinished");
        if (signal != SIGKILL) {
            QCOMPARE(entries(copies), QStringList());
            QVERIFY2(said.contains("the backup did not finish"), said.constData());
            QVERIFY2(said.contains("nothing was written at " + QFile::encodeName(copy)), said.constData());
            return;
        }
        const QStringList left = entries(copies);
        QVERIFY2(left.contains(QStringLiteral("copy.sqlite.unfinished")) &&
                     !left.contains(QStringLiteral("copy.sqlite")),
                 qPrintable(left.join(QLatin1Char(' '))));
        // The next backup names what the killed one left, and goes once it is removed.
        int status = -1;
        const QByteArray again = back_up(database, copy, &status);
        QVERIFY2(status == 1 && again.contains(QFile::encodeName(unfinished) + " is there already") &&
                     again.contains("did not finish"),
                 again.constData());
        QVERIFY(!QFile::exists(copy));
        for (const QString& name : left)
            QVERIFY(QFile::remove(copies + QLatin1Char('/') + name));
        const QByteArray done = back_up(database, copy, &status);
        QVERIFY2(status == 0 && done.contains("backed up into"), done.constData());
        QCOMPARE(entries(copies), QStringList{QStringLiteral("copy.sqlite")});
        ServerStore copied;
        QVERIFY(copied.open(copy));
        QVERIFY(copied.find_user("ana"));
    }
};

SCORVO_TEST_CLASS(TestBackupCutShort)
#include "test_backup_cut_short.moc"
