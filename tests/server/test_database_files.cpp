// The database's own files: its backup, its write-ahead log and the log's index are kept as carefully as
// the file itself; a start over odd entries where they go, or on a full disk, says what is wrong.

#include "file_events.h"
#include "file_modes.h"
#include "named_pipes.h"
#include "raw_client.h"
#include "served_database.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the server program over the database with these arguments to its end, for up to `wait_ms`;
// its error output, or nothing when it had not ended by then (it is killed).
std::optional<QByteArray> run_to_end(const QString& database, const QStringList& arguments, int* status,
                                     int wait_ms = 20000, const QString& working_folder = {}) {
    QProcess program;
    if (!working_folder.isEmpty())
        program.setWorkingDirectory(working_folder);
    program.start(server_program_path(), QStringList{QStringLiteral("--db"), database} + arguments);
    if (!program.waitForStarted(10000))
        return std::nullopt;
    if (!program.waitForFinished(wait_ms)) {
        program.kill();
        program.waitForFinished(5000);
        return std::nullopt;
    }
    *status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return program.readAllStandardError() + program.readAllStandardOutput();
}

// The arguments that serve on a port free now.
QStringList serving() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return {QStringLiteral("--port"), QString::number(probe.serverPort())};
}

// An account that owns none of the test's files, and whether this test can give it one: only root may.
constexpr uid_t kAnotherAccount = 65534;
bool can_give_away_files() {
    return ::geteuid() == 0;
}

bool give_away(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), kAnotherAccount, kAnotherAccount) == 0;
}

uid_t owner_of(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           file.setPermissions(permissions);
}

constexpr QFileDevice::Permissions kEveryonesToWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                       QFileDevice::ReadOther | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions kReadableByAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

class TestDatabaseFiles : public QObject {
    Q_OBJECT
private slots:
    // Under the usual umask the backup command writes a copy only its owner reads, with every account
    // in it, beside a running server too; a file already at the copy's name is never written over.
    void a_backup_is_its_owners_alone() {
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
        int status = -1;
        std::optional<QByteArray> said = run_to_end(database, {QStringLiteral("backup"), copy}, &status);
        QVERIFY(said);
        QVERIFY2(status == 0, said->constData());
        QCOMPARE(scorvo_test::file_mode(copy), 0600);
        {
            ServerStore copied;
            QVERIFY(copied.open(copy));
            QVERIFY(copied.find_user("ana"));
        }
        // A second backup onto the same name is refused, the first copy kept.
        QFile::remove(copy + QStringLiteral("-wal"));
        QFile::remove(copy + QStringLiteral("-shm"));
        const QByteArray before = [&] {
            QFile file(copy);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        said = run_to_end(database, {QStringLiteral("backup"), copy}, &status);
        QVERIFY(said);
        QCOMPARE(status, 1);
        QVERIFY2(said->contains("there already"), said->constData());
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A backup of a database name that holds none (a typo, a folder not mounted) is refused: no empty
    // database is made at that name, and no copy written that would pass for a backup.
    void a_backup_of_a_missing_database_makes_nothing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString missing = folder.filePath(QStringLiteral("scool.sqlite"));
        const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(missing, {QStringLiteral("backup"), copy}, &status);
        QVERIFY(said);
        QCOMPARE(status, 1);
        QVERIFY2(said->contains("there is no database at " + QFile::encodeName(missing)), said->constData());
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!QFile::exists(copy));
    }

    // A backup run by an account that cannot reach the database (not the server's) says so: it used to
    // say that there was no database, as if the school's were gone.
    void a_backup_of_a_database_out_of_reach_says_so() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QByteArray folder_name = QFile::encodeName(folder.path());
        // Root reaches every folder: the program is then run as another account.
        QProcess program;
        if (can_give_away_files()) {
            QCOMPARE(::chmod(folder_name.constData(), 0700), 0);
            program.setChildProcessModifier([] {
                if (::setgid(kAnotherAccount) != 0 || ::setuid(kAnotherAccount) != 0)
                    ::_exit(99);
            });
        } else {
            QCOMPARE(::chmod(folder_name.constData(), 0), 0);
        }
        const auto reachable = qScopeGuard([&] { ::chmod(folder_name.constData(), 0700); });
        const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
        program.start(server_program_path(),
                      {QStringLiteral("--db"), database, QStringLiteral("backup"), copy});
        QVERIFY(program.waitForFinished(20000));
        const QByteArray said = program.readAllStandardError();
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(said.contains(QFile::encodeName(database) + " cannot be looked at by this account"),
                 said.constData());
        QVERIFY2(!said.contains("there is no database") && !said.contains("backed up into"),
                 said.constData());
        QVERIFY(!QFileInfo::exists(copy));
    }

    // A copy named in a folder that is not there (a typo, a drive not mounted) is refused as that, not as
    // a folder where another account could swap the copy, and nothing is made.
    void a_backup_into_a_missing_folder_names_the_folder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString missing = folder.filePath(QStringLiteral("bakcups"));
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(
            database, {QStringLiteral("backup"), missing + QStringLiteral("/copy.sqlite")}, &status);
        QVERIFY(said);
        QCOMPARE(status, 1);
        QVERIFY2(said->contains("the folder " + QFile::encodeName(missing) + " cannot be used"),
                 said->constData());
        QVERIFY2(!said->contains("another account") && !said->contains("backed up into"), said->constData());
        QVERIFY(!QFileInfo::exists(missing));
    }

    // A database the administrator left readable by all, or whose log and index were made so, is its
    // owner's alone once the server has opened it: the file, its log and the log's index.
    void the_log_and_its_index_are_the_owners_alone() {
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        QVERIFY(!QFile::exists(database + QStringLiteral("-shm")));
        QVERIFY(QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString file = database + QLatin1String(suffix);
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QVERIFY2(scorvo_test::file_mode(file) == 0600,
                     qPrintable(file + QStringLiteral(": %1").arg(scorvo_test::file_mode(file), 0, 8)));
        }
        QVERIFY(server.end_with(SIGTERM));
        // A log and an index made readable by all while no server ran.
        for (const char* suffix : {"-wal", "-shm"}) {
            QFile file(database + QLatin1String(suffix));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        ServerStore store;
        QVERIFY(store.open(database));
        for (const char* suffix : {"-wal", "-shm"})
            QCOMPARE(scorvo_test::file_mode(database + QLatin1String(suffix)), 0600);
        QVERIFY(store.find_user("ana"));
    }

    void entries_that_are_not_the_servers_own_are_refused_at_the_start_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("given_away");
        for (const char* suffix : {".lock", "-wal", "-shm", "-journal"}) {
            QTest::addRow("another account's %s", suffix) << QString::fromLatin1(suffix) << true;
            QTest::addRow("%s writable by all", suffix) << QString::fromLatin1(suffix) << false;
        }
    }
    // In a folder others can write, another account may make the lock, the log, the log's index or the
    // rollback journal before the server starts: the log would be read as the database's last changes (an
    // account of its own among them), the journal played back into the database, and the account would
    // read every change the server writes into them. The start is refused, naming the entry and whose it
    // is; the entry is left as it was, and the server starts once it is gone.
    void entries_that_are_not_the_servers_own_are_refused_at_the_start() {
        QFETCH(QString, suffix);
        QFETCH(bool, given_away);
        if (given_away && !can_give_away_files())
            QSKIP("only root can make a file that belongs to another account");
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString entry = database + suffix;
        QVERIFY(!QFile::exists(entry));
        QVERIFY(write_file(entry, {}, kEveryonesToWrite));
        if (given_away)
            QVERIFY(give_away(entry));
        const uid_t owner = owner_of(entry);
        int status = -1;
        std::optional<QByteArray> said = run_to_end(database, serving(), &status);
        QVERIFY2(said, "the server did not end");
        QVERIFY2(status == 1, said->constData());
        QVERIFY2(said->contains(QFile::encodeName(entry) + ' '), said->constData());
        QVERIFY2(
            said->contains(given_away ? "belongs to another account" : "may be written by other accounts"),
            said->constData());
        QVERIFY2(!said->contains("listening"), said->constData());
        QCOMPARE(owner_of(entry), owner);
        QCOMPARE(scorvo_test::file_mode(entry), 0666);
        // The account commands, which run beside a server, look at the log and its index the same way.
        if (suffix != QLatin1String(".lock")) {
            said = run_to_end(database, {QStringLiteral("list-users")}, &status);
            QVERIFY(said);
            QVERIFY2(status == 1 && said->contains(QFile::encodeName(entry) + ' ') && !said->contains("ana"),
                     said->constData());
        }
        QVERIFY(QFile::remove(entry));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
    }

    // A log and its index left readable by all by an older server that was killed (they hold the last
    // changes, and SQLite keeps their mode): the server made them its owner's alone before SQLite opened
    // them, with the changes in them kept.
    void a_log_left_readable_by_an_older_server_is_made_the_owners_alone() {
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        {
            ServerProcess older(server_program_path(), database);
            QVERIFY2(older.start(&error), qPrintable(error));
            RawClient teacher;
            QVERIFY(teacher.sign_in(older.port(), "ana", "s3cret"));
            // The sign-in's trust is written within a second, into the log.
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo(database + QStringLiteral("-wal")).size() > 0; },
                                    10000));
            for (const char* suffix : {"-wal", "-shm"})
                QVERIFY(QFile::setPermissions(database + QLatin1String(suffix), kReadableByAll));
            QVERIFY(older.end_with(SIGKILL));
        }
        for (const char* suffix : {"-wal", "-shm"})
            QCOMPARE(scorvo_test::file_mode(database + QLatin1String(suffix)), 0644);
        FileEvents events;
        const int log = events.watch(database + QStringLiteral("-wal"), IN_ATTRIB | IN_OPEN);
        const int index = events.watch(database + QStringLiteral("-shm"), IN_ATTRIB | IN_OPEN);
        QVERIFY(log >= 0 && index >= 0);
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        // Each was made owner-only before SQLite opened it, not once it had read it.
        const QList<FileEvents::Event> seen = events.take();
        for (const int watch : {log, index}) {
            const auto first = [&](quint32 mask) {
                return std::find_if(seen.begin(), seen.end(), [&](const FileEvents::Event& event) {
                    return event.watch == watch && (event.mask & mask);
                });
            };
            QVERIFY2(first(IN_ATTRIB) < first(IN_OPEN), watch == log ? "-wal" : "-shm");
        }
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString file = database + QLatin1String(suffix);
            QVERIFY2(scorvo_test::file_mode(file) == 0600,
                     qPrintable(file + QStringLiteral(": %1").arg(scorvo_test::file_mode(file), 0, 8)));
        }
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
        QVERIFY(server.end_with(SIGTERM));
        QVERIFY(keeps_trust(database, QStringLiteral("127.0.0.1")));
    }

    // Under the mask of a user-private group (002), which leaves files writable by the group, a server
    // killed without warning leaves a lock only its account may write: the next start takes it over,
    // and is not refused as over a lock others may write.
    void a_lock_left_under_a_group_mask_is_taken_over() {
        const mode_t old_mask = ::umask(002);
        const auto restore_mask = qScopeGuard([old_mask] { ::umask(old_mask); });
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString lock = database + QStringLiteral(".lock");
        {
            ServerProcess killed(server_program_path(), database);
            QVERIFY2(killed.start(&error), qPrintable(error));
            QCOMPARE(scorvo_test::file_mode(lock), 0600);
            QVERIFY(killed.end_with(SIGKILL));
        }
        QVERIFY(QFile::exists(lock));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        QCOMPARE(scorvo_test::file_mode(lock), 0600);
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
    }

    void a_backup_goes_to_a_plain_file_or_nowhere_data() {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QByteArray>("why");
        QTest::addColumn<QString>("written"); // the file the copy is at, in the folder; none when refused
        QTest::newRow("a URI") << "file:c9.sqlite" << QByteArray("as a URI") << QString();
        QTest::newRow("a URI in capitals") << "FILE:c9.sqlite" << QByteArray("as a URI") << QString();
        QTest::newRow("a URI with options")
            << "file:c9.sqlite?mode=memory" << QByteArray("as a URI") << QString();
        QTest::newRow("memory") << ":memory:" << QByteArray("in memory") << QString();
        QTest::newRow("no name") << "" << QByteArray("name is empty") << QString();
        QTest::newRow("a file named like a URI") << "./file:c9.sqlite" << QByteArray() << "file:c9.sqlite";
        QTest::newRow("a file named like memory") << "./:memory:" << QByteArray() << ":memory:";
        QTest::newRow("a plain name") << "c9.sqlite" << QByteArray() << "c9.sqlite";
    }
    // The copy is written at the name given, as a plain file, or not at all: a name SQLite would read as
    // a URI or as a database in memory is refused, never "backed up" into another file (at 0644) or
    // nowhere. Named as a path, such a name is a file like any other.
    void a_backup_goes_to_a_plain_file_or_nowhere() {
        QFETCH(QString, copy);
        QFETCH(QByteArray, why);
        QFETCH(QString, written);
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString copies = folder.filePath(QStringLiteral("copies"));
        QVERIFY(QDir().mkpath(copies));
        int status = -1;
        const std::optional<QByteArray> said =
            run_to_end(database, {QStringLiteral("backup"), copy}, &status, 20000, copies);
        QVERIFY(said);
        const QStringList left =
            QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (written.isEmpty()) {
            QVERIFY2(status == 1, said->constData());
            QVERIFY2(said->contains(why), said->constData());
            QVERIFY2(!said->contains("backed up into"), said->constData());
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
            return;
        }
        QVERIFY2(status == 0, said->constData());
        QVERIFY2(said->contains("backed up into " + QFile::encodeName(copy)), said->constData());
        QCOMPARE(left, QStringList{written});
        // Joined by hand: Qt takes a name that begins with ':' for one of its resources.
        const QString file = copies + QLatin1Char('/') + written;
        QCOMPARE(scorvo_test::file_mode(file), 0600);
        ServerStore copied;
        QVERIFY(copied.open(file));
        QVERIFY(copied.find_user("ana"));
    }

    void a_backup_is_refused_where_another_account_could_swap_it_data() {
        QTest::addColumn<QString>(
            "shared"); // "all write", "all write, sticky", "group write", "another account's"
        QTest::addColumn<bool>("inside"); // the copy goes into a folder of its own inside that one
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("a folder all may write")
            << "all write" << false << QByteArray("without the sticky bit");
        QTest::newRow("inside a folder all may write")
            << "all write" << true << QByteArray("without the sticky bit");
        QTest::newRow("a folder all may write, sticky") << "all write, sticky" << false << QByteArray();
        // Made under a user-private group's umask (002): the words say the group is the account's own, and
        // the command that makes the folder fit.
        QTest::newRow("a folder its own group may write")
            << "group write" << false
            << QByteArray("is this account's own, but any account put in that group");
        QTest::newRow("another account's folder")
            << "another account's" << false << QByteArray("belongs to another account");
        QTest::newRow("inside another account's folder")
            << "another account's" << true << QByteArray("belongs to another account");
    }
    // In a folder where another account can rename or replace entries (others may write in it, without
    // the sticky bit that keeps each to its own, or it is theirs; or such a folder holds it), the new
    // empty copy could be swapped for the other account's own file before the copy is written, and every
    // salt and hash handed to it: the backup is refused, naming the folder, and nothing is written.
    void a_backup_is_refused_where_another_account_could_swap_it() {
        QFETCH(QString, shared);
        QFETCH(bool, inside);
        QFETCH(QByteArray, why);
        if (shared == QLatin1String("another account's") && !can_give_away_files())
            QSKIP("only root can make a folder that belongs to another account");
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString outer = folder.filePath(QStringLiteral("shared"));
        const QString copies = inside ? outer + QStringLiteral("/mine") : outer;
        QVERIFY(QDir().mkpath(copies));
        const QByteArray outer_name = QFile::encodeName(outer);
        if (shared == QLatin1String("another account's"))
            QVERIFY(give_away(outer));
        else if (shared == QLatin1String("group write"))
            QVERIFY(::chown(outer_name.constData(), ::geteuid(), ::getegid()) == 0 &&
                    ::chmod(outer_name.constData(), 0775) == 0);
        else
            QCOMPARE(::chmod(outer_name.constData(), shared.contains(QLatin1String("sticky")) ? 01777 : 0777),
                     0);
        const QString copy = copies + QStringLiteral("/copy.sqlite");
        int status = -1;
        const std::optional<QByteArray> said =
            run_to_end(database, {QStringLiteral("backup"), copy}, &status);
        QVERIFY(said);
        if (why.isEmpty()) {
            QVERIFY2(status == 0, said->constData());
            QCOMPARE(scorvo_test::file_mode(copy), 0600);
            QCOMPARE(owner_of(copy), ::geteuid());
            return;
        }
        QVERIFY2(status == 1, said->constData());
        QVERIFY2(said->contains(why) && said->contains("folder " + outer_name + ' '), said->constData());
        QVERIFY2(shared == QLatin1String("another account's") || said->contains("chmod go-w " + outer_name),
                 said->constData());
        QVERIFY2(!said->contains("backed up into"), said->constData());
        QVERIFY(!QFile::exists(copy));
    }

    // A copy named through a link that lies in a folder others may write goes where the link pointed as
    // the backup looked, into a folder of this account's: the link is not followed again, so turning it
    // elsewhere afterwards sends the copy nowhere else.
    void a_backup_through_a_link_goes_where_the_link_pointed() {
        scorvo_test::UsualUmask umask;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString shared = folder.filePath(QStringLiteral("shared"));
        const QString mine = folder.filePath(QStringLiteral("mine"));
        QVERIFY(QDir().mkpath(shared) && QDir().mkpath(mine));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        QVERIFY(scorvo_test::make_link(mine, shared + QStringLiteral("/link")));
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(
            database, {QStringLiteral("backup"), shared + QStringLiteral("/link/copy.sqlite")}, &status);
        QVERIFY(said);
        QVERIFY2(status == 0, said->constData());
        const QString copy = mine + QStringLiteral("/copy.sqlite");
        QCOMPARE(scorvo_test::file_mode(copy), 0600);
        QCOMPARE(owner_of(copy), ::geteuid());
        ServerStore copied;
        QVERIFY(copied.open(copy));
        QVERIFY(copied.find_user("ana"));
    }

    // A database name that is an empty file (a sync service's placeholder, a file truncated by hand) holds
    // no database: the backup says so, makes no tables in it and writes no copy.
    void a_backup_of_an_empty_file_makes_nothing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString empty = folder.filePath(QStringLiteral("school.sqlite"));
        QVERIFY(write_file(empty, {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(empty, {QStringLiteral("backup"), copy}, &status);
        QVERIFY(said);
        QVERIFY2(status == 1, said->constData());
        QVERIFY2(said->contains("there is no database at " + QFile::encodeName(empty)), said->constData());
        QVERIFY2(!said->contains("backed up into"), said->constData());
        QCOMPARE(QFileInfo(empty).size(), 0);
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("school.sqlite")});
    }

    void odd_entries_are_named_at_the_start_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("kind");
        for (const char* suffix : {".lock", "-wal", "-shm", "-journal"})
            for (const char* kind : {"pipe", "folder", "link", "link to nowhere"})
                QTest::addRow("%s %s", kind, suffix)
                    << QString::fromLatin1(suffix) << QString::fromLatin1(kind);
    }
    // A pipe, a folder, a link to a file or a link to nowhere where the server keeps its lock, its log or
    // the log's index: the start is refused at once, naming the entry and what it is (it used to hang on
    // a pipe at the lock, and to serve a read-only database over a folder at the index); the entry is
    // left as it was, and the server starts once it is gone.
    void odd_entries_are_named_at_the_start() {
        QFETCH(QString, suffix);
        QFETCH(QString, kind);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString entry = database + suffix;
        const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
        if (kind == QLatin1String("pipe")) {
            QVERIFY(scorvo_test::make_named_pipe(entry));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(entry));
        } else {
            if (kind == QLatin1String("link")) {
                QFile target(elsewhere);
                QVERIFY(target.open(QIODevice::WriteOnly));
            }
            QVERIFY(scorvo_test::make_link(elsewhere, entry));
        }
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(database, serving(), &status);
        QVERIFY2(said, "the server did not end");
        QVERIFY2(status == 1, said->constData());
        QVERIFY2(said->contains(QFile::encodeName(entry)), said->constData());
        const QByteArray named = kind.startsWith(QLatin1String("link")) ? "a link" : "a " + kind.toLatin1();
        QVERIFY2(said->contains(" is " + named), said->constData());
        QVERIFY(QFileInfo(entry).isSymLink() || QFileInfo::exists(entry));
        if (QFileInfo(entry).isDir())
            QVERIFY(QDir(entry).removeRecursively());
        else
            QVERIFY(QFile::remove(entry));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
    }

    // After a clean stop on a disk that has filled up since, the start says the disk is full (it used
    // to say "disk I/O error"); with room made, the server starts over the same data.
    void a_full_disk_is_named_at_the_start() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString small = folder.filePath(QStringLiteral("small"));
        scorvo_test::SmallFilesystem disk(small, 512);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        const QString database = small + QStringLiteral("/school.sqlite");
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        QVERIFY(!QFile::exists(database + QStringLiteral("-wal")));
        QVERIFY(disk.fill());
        int status = -1;
        const std::optional<QByteArray> said = run_to_end(database, serving(), &status);
        QVERIFY2(said, "the server did not end");
        QVERIFY2(status == 1, said->constData());
        QVERIFY2(said->contains("is full"), said->constData());
        QVERIFY2(said->contains(QFile::encodeName(database)), said->constData());
        QVERIFY(QFile::remove(small + QStringLiteral("/filler")));
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error), qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret"));
    }
};

SCORVO_TEST_CLASS(TestDatabaseFiles)
#include "test_database_files.moc"
