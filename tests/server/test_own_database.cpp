// The database the server opens is its own: it lies in folders no other account can change, so no one
// can put a journal beside it for SQLite to play back; it is the real file, whatever spelling named it,
// so its neighbours and its lock are the real file's; and a file others may write is refused.

#include "file_events.h"
#include "file_modes.h"
#include "named_pipes.h"
#include "planted_journal.h"
#include "raw_client.h"
#include "served_database.h"
#include "test_registry.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An account that owns none of the test's files; only root can give it one.
constexpr uid_t kAnotherAccount = 65534;

bool give_away(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), kAnotherAccount, kAnotherAccount) == 0;
}

bool set_mode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the server program with these arguments to its end (it is killed after 20 s); its status (-1
// when it died or was killed) and what it wrote.
QByteArray run_to_end(const QStringList& arguments, int* status) {
    QProcess program;
    program.start(server_program_path(), arguments);
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
        *status = -1;
    } else {
        *status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
    return program.readAllStandardError() + program.readAllStandardOutput();
}

// The arguments that serve on a port free now.
QStringList serving() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return {QStringLiteral("--port"), QString::number(probe.serverPort())};
}

// What the database holds: whether ana and the intruder have accounts there.
struct Accounts {
    bool ana = false;
    bool intruder = false;
};
std::optional<Accounts> accounts_in(const QString& database) {
    ServerStore store;
    if (!store.open(database))
        return std::nullopt;
    return Accounts{store.find_user("ana").has_value(), store.find_user("intruder").has_value()};
}

} // namespace

class TestOwnDatabase : public QObject {
    Q_OBJECT
private slots:
    void a_journal_put_in_at_the_start_is_never_played_back_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("a folder all may write") << 0777;
        QTest::newRow("a folder all may write, sticky") << 01777;
    }
    // Another account that may make entries in the database's folder watches the file and, as the start
    // changes its mode, renames in a rollback journal built from a copy with an account of its own. The
    // start used to play it back and serve that account's database. Such a folder is refused before the
    // database is touched, and the school's accounts stay as they were.
    void a_journal_put_in_at_the_start_is_never_played_back() {
        QFETCH(int, mode);
        if (::geteuid() != 0)
            QSKIP("only root can make a journal that belongs to another account");
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString shared = folder.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        const QString database = shared + QStringLiteral("/school.sqlite");
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        // The other account's copy: its own account in, the school's out.
        const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
        QVERIFY(QFile::copy(database, copy));
        {
            ServerStore theirs;
            QVERIFY(theirs.open(copy));
            QCOMPARE(theirs.add_user("intruder", hash_password("in", 1000)), ServerStore::Result::Ok);
            QCOMPARE(theirs.delete_user("ana"), ServerStore::Result::Ok);
        }
        QFile built(copy);
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QString planted = shared + QStringLiteral("/planted");
        QVERIFY(write_file(planted, journal_turning_into(built.readAll())));
        QVERIFY(give_away(planted));
        QVERIFY(set_mode(shared, mode_t(mode)));

        FileEvents events;
        QVERIFY(events.watch(database, IN_ATTRIB) >= 0);
        const QByteArray journal = QFile::encodeName(database + QStringLiteral("-journal"));
        const QByteArray planted_name = QFile::encodeName(planted);
        events.act_on([&](const FileEvents::Event&) {
            return ::rename(planted_name.constData(), journal.constData()) == 0;
        });
        bool started = false;
        QByteArray output;
        {
            ServerProcess server(server_program_path(), database);
            started = server.start(&error);
            events.stop();
            output = server.output();
        }
        // The account commands, which open the same file, are refused alike.
        int status = -1;
        const QByteArray listed =
            run_to_end({QStringLiteral("--db"), database, QStringLiteral("list-users")}, &status);
        QVERIFY(set_mode(shared, 0700));
        const std::optional<Accounts> found = accounts_in(database);
        QVERIFY(found);
        QVERIFY2(found->ana && !found->intruder, "the other account's journal was played back");
        QVERIFY2(!started, output.constData());
        QVERIFY2(error.contains(
                     QStringLiteral("the folder %1 (mode %2").arg(shared).arg(mode, 4, 8, QLatin1Char('0'))),
                 qPrintable(error));
        // Root's folders with the sticky bit are shared on purpose: the database moves, not the folder's
        // mode.
        QVERIFY2(error.contains(QStringLiteral("chmod go-w ") + shared) == !(mode & 01000),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("keep it in a folder only this account can change")),
                 qPrintable(error));
        QVERIFY2(status == 1 && listed.contains("folder " + QFile::encodeName(shared) + ' '),
                 listed.constData());
    }

    void a_folder_open_to_other_accounts_is_refused_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("why"); // empty when the server starts
        QTest::newRow("a folder its group may write") << "group write" << QByteArray("(mode 0770");
        QTest::newRow("another account's folder") << "another's" << QByteArray("belongs to another account");
        QTest::newRow("inside a folder all may write")
            << "inside all write" << QByteArray("(mode 0777, without the sticky bit");
        QTest::newRow("inside a sticky folder all may write") << "inside sticky" << QByteArray();
    }
    // A folder where another account may make entries beside the database, or that it may swap (it is
    // theirs, or it lies in a folder others may write without the sticky bit), is refused at the start,
    // naming the folder; a folder of the server's own inside a sticky one like /tmp is not.
    void a_folder_open_to_other_accounts_is_refused() {
        QFETCH(QString, setup);
        QFETCH(QByteArray, why);
        if (setup == QLatin1String("another's") && ::geteuid() != 0)
            QSKIP("only root can make a folder that belongs to another account");
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString outer = folder.filePath(QStringLiteral("outer"));
        const QString inner = outer + QStringLiteral("/school");
        QVERIFY(QDir().mkpath(inner));
        const QString database = inner + QStringLiteral("/school.sqlite");
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const bool inside = setup.startsWith(QLatin1String("inside"));
        if (setup == QLatin1String("group write"))
            QVERIFY(set_mode(inner, 0770));
        else if (setup == QLatin1String("another's"))
            QVERIFY(give_away(inner));
        else
            QVERIFY(set_mode(outer, setup.contains(QLatin1String("sticky")) ? 01777 : 0777));
        int status = -1;
        if (why.isEmpty()) {
            ServerProcess server(server_program_path(), database);
            QVERIFY2(server.start(&error), qPrintable(error));
            RawClient teacher;
            QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
            return;
        }
        const QByteArray named = "the folder " + QFile::encodeName(inside ? outer : inner) + ' ';
        for (const QStringList& command : {serving(), QStringList{QStringLiteral("list-users")}}) {
            const QByteArray said =
                run_to_end(QStringList{QStringLiteral("--db"), database} + command, &status);
            QVERIFY2(status == 1 && said.contains(named) && said.contains(why), said.constData());
            QVERIFY2(!said.contains("listening") && !said.contains("ana"), said.constData());
        }
    }

    void every_spelling_of_the_database_is_the_real_file_data() {
        QTest::addColumn<QString>("spelling"); // in the test's folder
        QTest::newRow("a link to the file") << "conf/school.sqlite";
        QTest::newRow("a link to its folder") << "linked/school.sqlite";
        QTest::newRow("a path through ..") << "real/../real/school.sqlite";
    }
    // Whatever spelling names the database, the server uses the real file's: its neighbours are looked at
    // where SQLite keeps them, beside the real file (another account's log there is refused), and its lock
    // is there too, so a second server on the real file is refused. Through a link to the file, the
    // server used to look beside the link, and a second server served the same database.
    void every_spelling_of_the_database_is_the_real_file() {
        QFETCH(QString, spelling);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString real = folder.filePath(QStringLiteral("real/school.sqlite"));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("real"))));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("conf"))));
        QString error;
        QVERIFY2(make_database_with_ana(real, &error), qPrintable(error));
        QVERIFY(scorvo_test::make_link(real, folder.filePath(QStringLiteral("conf/school.sqlite"))));
        QVERIFY(scorvo_test::make_link(folder.filePath(QStringLiteral("real")),
                                       folder.filePath(QStringLiteral("linked"))));
        const QString spelled = folder.filePath(spelling);
        int status = -1;
        const QString log = real + QStringLiteral("-wal");
        QVERIFY(write_file(log, {}) && set_mode(log, 0666));
        const QByteArray said = run_to_end(QStringList{QStringLiteral("--db"), spelled} + serving(), &status);
        QVERIFY2(status == 1 && said.contains(QFile::encodeName(log) + " may be written by other accounts"),
                 said.constData());
        QVERIFY(QFile::remove(log));

        ServerProcess first(server_program_path(), spelled);
        QVERIFY2(first.start(&error), qPrintable(error));
        QVERIFY2(first.start_output().contains("data in " + QFile::encodeName(real) + '\n'),
                 first.start_output().constData());
        QVERIFY(QFile::exists(real + QStringLiteral(".lock")));
        const QByteArray second = run_to_end(QStringList{QStringLiteral("--db"), real} + serving(), &status);
        QVERIFY2(status == 1 && second.contains("another server is using " + QFile::encodeName(real) + ' '),
                 second.constData());
        RawClient teacher;
        QVERIFY(teacher.sign_in(first.port(), "ana", "s3cret"));
    }

    // A database named through a link to nowhere (the file moved, a drive not mounted) is named so, and
    // nothing is made where the link points: the server used to make a new, empty database there.
    void a_database_through_a_link_to_nowhere_is_named() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString gone = folder.filePath(QStringLiteral("moved/school.sqlite"));
        const QString link = folder.filePath(QStringLiteral("school.sqlite"));
        QVERIFY(scorvo_test::make_link(gone, link));
        int status = -1;
        const QByteArray said = run_to_end(QStringList{QStringLiteral("--db"), link} + serving(), &status);
        QVERIFY2(status == 1 && said.contains("a link to nowhere (" + QFile::encodeName(link) + ')'),
                 said.constData());
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("moved"))));
    }

    void a_database_others_may_write_is_refused_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("all may write") << 0666;
        QTest::newRow("its group may write") << 0660;
    }
    // A database file that other accounts could write before the start may hold an account of theirs: it
    // is refused as a log of that mode is, naming it and the command that makes it the server's alone,
    // and left as it was (it used to be made 0600 without a word and served).
    void a_database_others_may_write_is_refused() {
        QFETCH(int, mode);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        QVERIFY(set_mode(database, mode_t(mode)));
        const QByteArray named = "the database " + QFile::encodeName(database) +
                                 " may be written by other accounts (mode " +
                                 QByteArray::number(mode, 8).rightJustified(4, '0') + ')';
        int status = -1;
        for (const QStringList& command : {serving(), QStringList{QStringLiteral("list-users")}}) {
            const QByteArray said =
                run_to_end(QStringList{QStringLiteral("--db"), database} + command, &status);
            QVERIFY2(status == 1 && said.contains(named), said.constData());
            QVERIFY2(said.contains("chmod 600 " + QFile::encodeName(database)), said.constData());
            QCOMPARE(scorvo_test::file_mode(database), mode);
        }
        QVERIFY(set_mode(database, 0600));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
    }
};

SCORVO_TEST_CLASS(TestOwnDatabase)
#include "test_own_database.moc"
