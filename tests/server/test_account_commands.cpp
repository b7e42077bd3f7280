/*
 * Tests the server's command line and its account commands in two ways. Within the test process,
 * words go through parse_server_command(), and run() carries a parsed account command out on an
 * in-memory store, so that its status, its output and the store can be checked directly. For what
 * needs whole processes, such as startup, exit codes, locks and sign-ins over a socket, the built
 * scorvo-server is run on a database in a temporary folder. There the order matters: the account
 * is added first, then the server is started and waited for until it says it is listening, and
 * then a RawClient signs in.
 */
#include "database_lock.h"
#include "raw_client.h"
#include "server_command.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// The status stays -1 when the words do not parse, so a refused command line cannot pass for a
// command that ran and returned 0 or 1.
struct CommandRun {
    int status = -1;
    QString out;
    QString err;
};

// Takes the words as typed after the program's name and `input` as what is typed on standard
// input. A parse error ends up in `err`, as a failed command's message does; only the status tells
// the two apart.
CommandRun run(ServerStore& store, const QStringList& words, const QByteArray& input = {}) {
    QString error;
    std::optional<ServerCommand> command =
        parse_server_command(QStringList{QStringLiteral("scorvo-server")} + words, error);
    CommandRun result;
    if (!command) {
        result.err = error;
        return result;
    }
    // Few hash rounds keep each added account quick. This has to follow the parsing, which creates
    // the command that carries the count.
    command->hash_iterations = 16;
    QBuffer in;
    // The data is set before the buffer is opened: QBuffer ignores setData() once it is open.
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status = run_account_command(*command, store, in, out, err);
    return result;
}

QString server_program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scorvo-server");
}

// Creates the account ana (password s3cret) in the database through the program.
bool add_ana(const QString& database) {
    QProcess add;
    add.start(server_program(), {"--db", database, "add-user", "ana"});
    if (!add.waitForStarted())
        return false;
    // The password is the first line on standard input. Closing the channel takes effect once the
    // written bytes are out, and then gives the program an end of input.
    add.write("s3cret\n");
    add.closeWriteChannel();
    // The exit code means something only after the process has ended, hence the order of the two
    // conditions.
    return add.waitForFinished(20000) && add.exitCode() == 0;
}

// Listening on port 0 makes the system pick an unused port. The probe closes when it goes out of
// scope, which frees the number for the program under test; 0 means that none was found.
quint16 free_port() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return probe.serverPort();
}

// False for an unknown account as well as for a wrong password, so a negated check shows a changed
// password only beside a positive one for the same account.
bool password_matches(ServerStore& store, const QByteArray& name, const QByteArray& password) {
    const std::optional<StoredUser> user = store.find_user(name);
    return user && verify_password(password, user->password);
}

} // namespace

// Qt Test runs each private slot as a test, once for each row when a slot of the same name with
// _data supplies rows. Tests that need a store or a folder make their own, so none depends on what
// another left.
class TestAccountCommands : public QObject {
    Q_OBJECT
private slots:
    // Each row must fill all the columns, but parse() stops after the first check when the command
    // is "!"; the user, port, address and database of those rows are only filler.
    void parse_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("command"); // "!" when refused
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("bind");
        QTest::addColumn<QString>("database");
        const QString data = default_database_path();
        QTest::newRow("serve by default") << QStringList{} << ""
                                          << "" << 7777 << "127.0.0.1" << data;
        // Each value differs from its default, so an option that was read but not applied would
        // show.
        QTest::newRow("serve elsewhere")
            << QStringList{"--port", "8000", "--bind", "0.0.0.0", "--db", ":memory:"} << ""
            << "" << 8000 << "0.0.0.0"
            << ":memory:";
        QTest::newRow("add user") << QStringList{"--db", "x.sqlite", "add-user", "ana"} << "add-user"
                                  << "ana" << 7777 << "127.0.0.1"
                                  << "x.sqlite";
        QTest::newRow("option after the command")
            << QStringList{"delete-user", "ana", "--db", "y"} << "delete-user"
            << "ana" << 7777 << "127.0.0.1"
            << "y";
        QTest::newRow("list users") << QStringList{"list-users"} << "list-users"
                                    << "" << 7777 << "127.0.0.1" << data;
        QTest::newRow("add user without a name") << QStringList{"add-user"} << "!"
                                                 << "" << 0 << ""
                                                 << "";
        QTest::newRow("list users with a name") << QStringList{"list-users", "ana"} << "!"
                                                << "" << 0 << ""
                                                << "";
        QTest::newRow("unknown command") << QStringList{"drop-all"} << "!"
                                         << "" << 0 << ""
                                         << "";
        QTest::newRow("unknown option") << QStringList{"--verbose"} << "!"
                                        << "" << 0 << ""
                                        << "";
        QTest::newRow("port zero") << QStringList{"--port", "0"} << "!"
                                   << "" << 0 << ""
                                   << "";
        // One more than a 16-bit port can hold: cut to 16 bits, 65536 would become 0, so the range
        // has to be checked before the number is narrowed.
        QTest::newRow("port too high") << QStringList{"--port", "65536"} << "!"
                                       << "" << 0 << ""
                                       << "";
        QTest::newRow("port missing") << QStringList{"--port"} << "!"
                                      << "" << 0 << ""
                                      << "";
        QTest::newRow("bad address") << QStringList{"--bind", "local"} << "!"
                                     << "" << 0 << ""
                                     << "";
        QTest::newRow("database named as a URI") << QStringList{"--db", "file:x.sqlite"} << "!"
                                                 << "" << 0 << ""
                                                 << "";
        // The "file:" prefix counts in either case, and before an account command as well as when
        // serving.
        QTest::newRow("database named as a URI, in capitals")
            << QStringList{"--db", "FILE:x.sqlite", "list-users"} << "!"
            << "" << 0 << ""
            << "";
        // With "./" in front the name no longer begins with "file:", so it is accepted, and it
        // must come out exactly as typed.
        QTest::newRow("database named as a file in this folder")
            << QStringList{"--db", "./file:x.sqlite"} << ""
            << "" << 7777 << "127.0.0.1"
            << "./file:x.sqlite";
    }
    void parse() {
        QFETCH(QStringList, words);
        QFETCH(QString, command);
        QFETCH(QString, user);
        QFETCH(int, port);
        QFETCH(QString, bind);
        QFETCH(QString, database);
        QString error;
        const std::optional<ServerCommand> parsed =
            parse_server_command(QStringList{QStringLiteral("scorvo-server")} + words, error);
        if (command == QLatin1String("!")) {
            QVERIFY(!parsed);
            QVERIFY(!error.isEmpty());
            return;
        }
        // A failed QVERIFY2 returns from the test, which protects the uses of `parsed` below from
        // an empty optional.
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(parsed->command, command);
        QCOMPARE(parsed->user, user);
        QCOMPARE(int(parsed->port), port);
        QCOMPARE(parsed->bind.toString(), bind);
        QCOMPARE(parsed->database, database);
    }

    void accounts_are_added_changed_listed_and_deleted() {
        ServerStore store;
        QVERIFY(store.open(QStringLiteral(":memory:")));
        CommandRun result = run(store, {"add-user", "ana"}, "first pass\n");
        QCOMPARE(result.status, 0);
        QVERIFY(password_matches(store, "ana", "first pass"));
        // Adding a name that exists fails and must leave the first password in force.
        QCOMPARE(run(store, {"add-user", "ana"}, "other\n").status, 1);
        QVERIFY(password_matches(store, "ana", "first pass"));
        // The name as the client sends it: Latin-1 bytes.
        QCOMPARE(run(store, {"add-user", QString::fromUtf8("Jos\u00e9")}, "p\xc3\xb1\r\n").status, 0);
        // The input held ñ as the two UTF-8 bytes C3 B1 and ended in "\r\n". What is kept is the
        // single Latin-1 byte F1, without the carriage return, to match the bytes a client sends.
        QVERIFY(password_matches(store, "Jos\xe9", "p\xf1"));

        QCOMPARE(run(store, {"set-password", "ana"}, "second\n").status, 0);
        QVERIFY(!password_matches(store, "ana", "first pass"));
        QVERIFY(password_matches(store, "ana", "second"));
        // Setting a password never creates the account.
        QCOMPARE(run(store, {"set-password", "nobody"}, "x\n").status, 1);

        const std::optional<StoredUser> ana = store.find_user("ana");
        QVERIFY(ana);
        // Gives ana one test, which the listing below must count and the deletion must remove.
        QVERIFY(store.create_test(ana->id, TestKind::Exam,
                                  check_definition(TestKind::Exam, joined(exam_fields("1111"))),
                                  QDate(2026, 1, 1)));
        result = run(store, {"list-users"});
        QCOMPARE(result.status, 0);
        // One line for each account: the name, a tab and its number of tests. José was added after
        // ana but comes first, because the order goes by bytes and "J" (4A) is below "a" (61). The
        // Latin-1 name is turned back into readable text.
        QCOMPARE(result.out, QString::fromUtf8("Jos\u00e9\t0\nana\t1\n"));

        QCOMPARE(run(store, {"delete-user", "ana"}).status, 0);
        // A second deletion finds no account and fails, while the name is free to be added again.
        QCOMPARE(run(store, {"delete-user", "ana"}).status, 1);
        QCOMPARE(run(store, {"add-user", "ana"}, "again\n").status, 0);
        QVERIFY(store.tests(store.find_user("ana")->id).isEmpty()); // the old tests went with the account
    }

    void refused_accounts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        // A request is the user, "---" and the argument, so a name containing the separator would
        // be split in the wrong place.
        QTest::newRow("dashes") << "a---b" << QByteArray("pw\n");
        // ";;;" separates the fields of a definition on the wire.
        QTest::newRow("semicolons") << "a;;;b" << QByteArray("pw\n");
        QTest::newRow("slash") << "../etc" << QByteArray("pw\n");
        QTest::newRow("backslash") << "a\\b" << QByteArray("pw\n");
        // Harmless alone, but joined to the separator it shifts the split: "ana-" with "1111"
        // gives "ana----1111", where the first "---" leaves "ana" and "-1111".
        QTest::newRow("trailing dash") << "ana-" << QByteArray("pw\n");
        QTest::newRow("control character") << "a\tb" << QByteArray("pw\n");
        QTest::newRow("outside Latin-1") << QString::fromUtf8("\u20ac") << QByteArray("pw\n");
        // An empty line is refused just as an input that ends without any line, which the next row
        // tries.
        QTest::newRow("no password") << "ana" << QByteArray("\n");
        QTest::newRow("no input") << "ana" << QByteArray();
        // These bytes are valid UTF-8 for the euro sign, which has no Latin-1 byte, so no client
        // could send this password.
        QTest::newRow("password outside Latin-1") << "ana" << QByteArray("\xe2\x82\xac\n");
    }
    void refused_accounts() {
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        ServerStore store;
        QVERIFY(store.open(QStringLiteral(":memory:")));
        const CommandRun result = run(store, {"add-user", name}, input);
        // 1 and not -1: the words parse, and it is the command itself that refuses the name or the
        // password.
        QCOMPARE(result.status, 1);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(store.list_users().isEmpty());
    }

    void the_program_creates_an_account_and_serves_it() {
        const QString program = server_program();
        if (!QFile::exists(program))
            QSKIP("scorvo-server is not built");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The folder "data" does not exist yet, so the program has to create it along with the
        // database.
        const QString database = folder.filePath(QStringLiteral("data/server.sqlite"));
        QVERIFY(add_ana(database));

        const quint16 port = free_port();
        QVERIFY(port != 0);
        QProcess serve;
        serve.start(program, {"--db", database, "--port", QString::number(port)});
        QVERIFY(serve.waitForStarted());
        // A connection made before the server listens would be refused, so the test waits for its
        // message on standard error.
        QVERIFY(QTest::qWaitFor([&] { return serve.readAllStandardError().contains("listening"); }, 10000));
        RawClient client;
        // An accepted sign-in returns the test list, empty for a new account. A failed one returns
        // no value at all, which does not compare equal to an empty list.
        QCOMPARE(client.sign_in(port, "ana", "s3cret"), QByteArray());
        RawClient refused;
        QVERIFY(refused.connect_to(port));
        refused.send_login("ana", "secret");
        QVERIFY(refused.take("NOT_CONNECTED", 15000));
        // Asks the server to stop rather than killing it: it must end by itself within ten
        // seconds.
        serve.terminate();
        QVERIFY(serve.waitForFinished(10000));
    }

    void limits_are_settings_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("connections");
        QTest::addColumn<int>("per_address");
        QTest::addColumn<qint64>("quota");
        QTest::addColumn<int>("queued"); // 0: sized from the time the password checks take
        // The quota is given in MiB and kept in bytes: 64 << 20 is 67108864.
        QTest::newRow("defaults") << QStringList{} << 1024 << 256 << (qint64(64) << 20) << 0;
        QTest::newRow("given")
            << QStringList{"--max-connections", "5000", "--max-connections-per-address", "100",
                           "--quota-mib",       "2",    "--max-queued-logins",           "40"}
            << 5000 << 100 << (qint64(2) << 20) << 40;
        // A -1 for the connections marks a row whose words must be refused; the other columns are
        // then not read.
        QTest::newRow("not a number")
            << QStringList{"--max-connections", "many"} << -1 << -1 << qint64(-1) << -1;
        QTest::newRow("zero") << QStringList{"--quota-mib", "0"} << -1 << -1 << qint64(-1) << -1;
        // Zero stands for a queue sized by the server when the option is left out, yet it is
        // refused when typed.
        QTest::newRow("no queue") << QStringList{"--max-queued-logins", "0"} << -1 << -1 << qint64(-1) << -1;
    }
    void limits_are_settings() {
        QFETCH(QStringList, words);
        QFETCH(int, connections);
        QFETCH(int, per_address);
        QFETCH(qint64, quota);
        QFETCH(int, queued);
        QString error;
        const std::optional<ServerCommand> parsed =
            parse_server_command(QStringList{QStringLiteral("scorvo-server")} + words, error);
        if (connections < 0) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(parsed->options.max_connections, connections);
        QCOMPARE(parsed->options.max_connections_per_address, per_address);
        QCOMPARE(parsed->options.max_user_bytes, quota);
        QCOMPARE(parsed->options.max_queued_password_checks, queued);
    }

    void a_database_named_as_a_uri_is_refused_data() {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("list users") << QStringList{"list-users"};
        // A port known to be free, so that a refusal comes from the database's name and not from a
        // port in use.
        QTest::newRow("serve") << QStringList{"--port", QString::number(free_port())};
    }
    // SQLite reads "file:NAME" as a URI and opens NAME, while the server looks at the owner, the rights,
    // the lock and the neighbours of "file:NAME": it used to make NAME readable by all, password hashes
    // and all, and let a second server run over a database another one served.
    void a_database_named_as_a_uri_is_refused() {
        QFETCH(QStringList, words);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess program;
        // The name is relative, so whichever way it were read, as "school.sqlite" or as
        // "file:school.sqlite", the file would appear in this folder, where the last check looks.
        program.setWorkingDirectory(folder.path());
        program.start(server_program(), QStringList{"--db", "file:school.sqlite"} + words);
        // Noted before any kill, so that the verdict tells whether the program ended by itself.
        const bool ended = program.waitForFinished(15000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program did not end");
        const QByteArray said = program.readAllStandardError();
        // Status 2 tells a refused command line from a server that could not start on its
        // database, which gives 1. The message must also offer the spelling that works.
        QCOMPARE(program.exitCode(), 2);
        QVERIFY2(said.contains("as a URI") && said.contains("./file:school.sqlite"), said.constData());
        // Nothing may be left behind, hidden files included: the refusal comes before a database
        // or a lock is created.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void one_server_at_a_time_uses_a_database() {
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("server.sqlite"));
        // Two lock objects in one process already exclude each other.
        DatabaseLock first;
        QVERIFY2(first.lock(database), qPrintable(first.error()));
        DatabaseLock second;
        QVERIFY(!second.lock(database));
        // The message names the process holding the lock, here the test itself.
        QVERIFY2(second.error().contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(second.error()));
        first.unlock();
        // An object whose attempt failed can try again once the holder has let go.
        QVERIFY2(second.lock(database), qPrintable(second.error()));
        DatabaseLock in_memory;
        QVERIFY(in_memory.lock(QStringLiteral(":memory:")));
    }

    void a_second_server_on_the_same_database_refuses_to_start() {
        const QString program = server_program();
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("server.sqlite"));
        QVERIFY(add_ana(database));

        const quint16 port = free_port();
        QProcess serve;
        serve.start(program, {"--db", database, "--port", QString::number(port)});
        QVERIFY(serve.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return serve.readAllStandardError().contains("listening"); }, 10000));

        QProcess second;
        // Its own port, so that only the shared database can make it fail.
        second.start(program, {"--db", database, "--port", QString::number(free_port())});
        const bool ended = second.waitForFinished(15000);
        if (!ended)
            second.kill();
        QVERIFY(ended);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.readAllStandardError().contains("another server"), "no clear message");
        // The account commands go on beside the running server, and it keeps serving.
        QProcess list;
        list.start(program, {"--db", database, "list-users"});
        QVERIFY(list.waitForFinished(20000));
        QCOMPARE(list.exitCode(), 0);
        RawClient client;
        QCOMPARE(client.sign_in(port, "ana", "s3cret"), QByteArray());

        // A server that dies leaves its lock behind; the next one takes it over.
        serve.kill();
        // The killed server has no chance to clean up. Its end is awaited so that the lock found
        // next belongs to a process that is gone.
        QVERIFY(serve.waitForFinished(10000));
        // Shows that the restart below meets a leftover lock file and not a free database.
        QVERIFY(QFile::exists(database + ".lock"));
        // Another port, so that the restart does not depend on the killed server's port being
        // available again.
        const quint16 next_port = free_port();
        QProcess restarted;
        restarted.start(program, {"--db", database, "--port", QString::number(next_port)});
        QVERIFY(restarted.waitForStarted());
        QVERIFY(
            QTest::qWaitFor([&] { return restarted.readAllStandardError().contains("listening"); }, 10000));
        RawClient again;
        // The account is still there after the kill and the takeover of the lock.
        QCOMPARE(again.sign_in(next_port, "ana", "s3cret"), QByteArray());
        restarted.terminate();
        QVERIFY(restarted.waitForFinished(10000));
    }
};

// The .moc file included below needs the complete class, which is defined only in this source
// file, so it has to come after it.
SCORVO_TEST_CLASS(TestAccountCommands)
#include "test_account_commands.moc"
