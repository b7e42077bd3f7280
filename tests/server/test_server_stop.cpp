// The server's stop and start: every save it was handed before a stop is answered as it was stored, a
// stop signal at any moment of its start ends it cleanly, and each save's answer says what became of it.

#include "held_file.h"
#include "raw_client.h"
#include "served_database.h"
#include "server_fixture.h"
#include "test_definition.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {

const QByteArray kAnswerKeys("1+++1+++A;B|2+++1+++C;D");
const QByteArray kPeople("Ana+++Ruiz+++7+++1+++1+++2026-03-05+++ana@school.example");

QHostAddress teacher(int i) {
    return QHostAddress(QStringLiteral("127.0.5.%1").arg(1 + i));
}

// One save a teacher sends, and how to tell from the store whether it was kept.
struct Save {
    QByteArray line;
    std::function<bool(ServerStore&, qint64 user)> stored;
};

// Five saves of one account, each from its own computer: three new tests, and the answer keys and
// the people of a test made before.
std::vector<Save> five_saves() {
    std::vector<Save> saves;
    for (const QByteArray code : {"1301", "1302", "1303"})
        saves.push_back(
            {request("CIN:", "ana", joined(exam_fields(code))),
             [code](ServerStore& store, qint64 user) { return bool(store.find_test(user, code)); }});
    const auto rows_of = [](ServerStore& store, qint64 user, bool people) {
        const std::optional<StoredTest> test = store.find_test(user, "1300");
        const std::optional<PayloadRows> rows = !test    ? std::nullopt
                                                : people ? store.people(test->id)
                                                         : store.answer_keys(test->id);
        return rows ? join_rows(*rows) : QByteArray();
    };
    saves.push_back({request("ANS_MOD:", "ana", "1300---" + kAnswerKeys),
                     [rows_of](ServerStore& s, qint64 u) { return rows_of(s, u, false) == kAnswerKeys; }});
    saves.push_back({request("NAM_MOD:", "ana", "1300---" + kPeople),
                     [rows_of](ServerStore& s, qint64 u) { return rows_of(s, u, true) == kPeople; }});
    return saves;
}

// The first notice the client was sent after its login, or nothing when none came before the link closed.
std::optional<QByteArray> answer_before_close(RawClient& client) {
    client.wait_closed(30000);
    for (const ServerMessage& message : std::as_const(client.messages))
        if (message.key == "VALIDATION")
            return message.payload;
    return std::nullopt;
}

// Checks each client's answer against what the store kept: "saved" (an empty notice) for a save that
// was stored, a "not saved" notice for one that was not. Returns how many were stored.
int answers_match_the_store(std::vector<std::unique_ptr<RawClient>>& clients, const std::vector<Save>& saves,
                            const QString& database) {
    ServerStore store;
    if (!store.open(database))
        return -1;
    const std::optional<StoredUser> ana = store.find_user("ana");
    if (!ana)
        return -1;
    int stored = 0;
    for (size_t i = 0; i < saves.size(); ++i) {
        const std::optional<QByteArray> answer = answer_before_close(*clients[i]);
        const bool kept = saves[i].stored(store, ana->id);
        if (!answer) {
            qWarning("save %d was not answered (%s)", int(i), kept ? "stored" : "not stored");
            return -1;
        }
        if (kept != answer->isEmpty() || (!kept && !answer->contains("not saved"))) {
            qWarning("save %d %s, answered \"%s\"", int(i), kept ? "stored" : "not stored",
                     answer->constData());
            return -1;
        }
        stored += kept ? 1 : 0;
    }
    return stored;
}

quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

bool port_open(quint16 port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return probe.waitForConnected(100);
}

// A deferred foreign key that each change of `table` breaks: the change itself goes through, its
// transaction's commit fails, as one on a full disk or a failing drive does.
bool break_commits_of(const QString& database, const QString& table, const QString& change) {
    const QString name = QStringLiteral("break_commits");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec(
                       QStringLiteral("CREATE TABLE IF NOT EXISTS guard_parent (id INTEGER PRIMARY KEY)")) &&
                   query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS guard (parent INTEGER REFERENCES "
                                             "guard_parent(id) DEFERRABLE INITIALLY DEFERRED)")) &&
                   query.exec(QStringLiteral("CREATE TRIGGER break_commit AFTER %1 ON %2 BEGIN INSERT INTO "
                                             "guard VALUES (1); END")
                                  .arg(change, table));
            if (!done)
                qWarning("%s", qPrintable(query.lastError().text()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

class TestServerStop : public QObject {
    Q_OBJECT
private slots:
    void saves_in_flight_at_a_stop_are_answered_as_stored_data() {
        QTest::addColumn<int>("hold_ms");
        QTest::newRow("the file held 1 s by another program") << 1000;
        QTest::newRow("the file held 3 s by another program") << 3000;
    }
    // Five teachers save as the server is stopped by SIGTERM; the stop stores each save it was handed
    // within its time and answers it on its connection before it closes it. Started again, the server
    // tells a teacher who saves the same new test again that its code is in use.
    void saves_in_flight_at_a_stop_are_answered_as_stored() {
        QFETCH(int, hold_ms);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("stop.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        {
            ServerStore store;
            QVERIFY(store.open(database));
            const CheckedDefinition made = check_definition(TestKind::Exam, joined(exam_fields("1300")));
            QVERIFY(made.ok);
            QVERIFY(store.create_test(store.find_user("ana")->id, TestKind::Exam, made, QDate(2026, 3, 5)));
        }
        const std::vector<Save> saves = five_saves();
        std::vector<std::unique_ptr<RawClient>> teachers;
        {
            ServerProcess server(server_program_path(), database);
            QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                     qPrintable(error));
            for (size_t i = 0; i < saves.size(); ++i) {
                teachers.push_back(std::make_unique<RawClient>());
                QVERIFY(teachers.back()->sign_in(server.port(), "ana", "s3cret", teacher(int(i))));
                teachers.back()->messages.clear();
            }
            // The file held keeps the saves waiting in the writer as the stop comes.
            HeldFile held(database, hold_ms);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            for (size_t i = 0; i < saves.size(); ++i) {
                teachers[i]->send_line(saves[i].line);
                teachers[i]->socket.flush();
            }
            QTest::qWait(300);
            QVERIFY(server.end_with(SIGTERM));
            QVERIFY2(server.exited_normally() && server.exit_code() == 0, server.output().constData());
            QVERIFY(!QFile::exists(database + QStringLiteral(".lock")));
        }
        // Within the stop's time, every save is stored.
        QCOMPARE(answers_match_the_store(teachers, saves, database), int(saves.size()));

        ServerProcess again(server_program_path(), database);
        QVERIFY2(again.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        RawClient retry;
        QVERIFY(retry.sign_in(again.port(), "ana", "s3cret"));
        retry.messages.clear();
        retry.send_line(saves[0].line);
        QCOMPARE(retry.take("VALIDATION"), QByteArray("Test not saved: the code 1301 is already in use."));
    }

    // The stop's time runs out while another program holds the file: the save begun is stored once the
    // file is free and answered "saved"; those not begun are answered "not saved", and are not stored.
    void saves_not_begun_in_the_stop_s_time_are_told_not_saved() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("stop_held.sqlite"));
        ServerFixture server;
        QVERIFY(server.start(database));
        QVERIFY(server.add_user("ana", "s3cret"));
        const CheckedDefinition made = check_definition(TestKind::Exam, joined(exam_fields("1300")));
        QVERIFY(
            server.store.create_test(server.store.find_user("ana")->id, TestKind::Exam, made, server.today));
        const std::vector<Save> saves = five_saves();
        std::vector<std::unique_ptr<RawClient>> teachers;
        for (size_t i = 0; i < saves.size(); ++i) {
            teachers.push_back(std::make_unique<RawClient>());
            QVERIFY(teachers.back()->sign_in(server.port(), "ana", "s3cret", teacher(int(i))));
            teachers.back()->messages.clear();
        }
        QElapsedTimer stop;
        {
            HeldFile held(database, 3000);
            QVERIFY(QTest::qWaitFor([&] { return held.held(); }, 10000));
            for (size_t i = 0; i < saves.size(); ++i) {
                teachers[i]->send_line(saves[i].line);
                teachers[i]->socket.flush();
                QTest::qWait(50);
            }
            stop.start();
            server.server->stop(1000);
        }
        qInfo("stopped in %lld ms", stop.elapsed());
        // The first save began before the stop and was stored once the file was free; the others were
        // left as the stop's second ran out.
        QCOMPARE(answers_match_the_store(teachers, saves, database), 1);
    }

    void a_save_whose_commit_fails_is_not_answered_saved_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("notice");
        QTest::newRow("a new test") << request("CIN:", "ana", joined(exam_fields("1301"))) << "tests"
                                    << "INSERT"
                                    << QByteArray("Test not saved: the server could not store it.");
        QTest::newRow("a test edited")
            << request("CEN:", "ana", joined(exam_fields("1300", "Edited"))) << "tests"
            << "UPDATE" << QByteArray("Test not saved: the server could not store it.");
        QTest::newRow("a test deleted")
            << request("DIN:", "ana", "1300") << "tests"
            << "DELETE" << QByteArray("Test not deleted: the server could not delete it.");
        QTest::newRow("answer keys") << request("ANS_MOD:", "ana", "1300---" + kAnswerKeys) << "answer_keys"
                                     << "INSERT"
                                     << QByteArray("Answer keys not saved: the server could not store them.");
        QTest::newRow("people") << request("NAM_MOD:", "ana", "1300---" + kPeople) << "people"
                                << "INSERT"
                                << QByteArray("People not saved: the server could not store them.");
    }
    // A full disk or a failing drive makes the commit fail after every statement of the save went
    // through: the teacher is told it was not stored, and nothing of it is kept.
    void a_save_whose_commit_fails_is_not_answered_saved() {
        QFETCH(QByteArray, line);
        QFETCH(QString, table);
        QFETCH(QString, change);
        QFETCH(QByteArray, notice);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("commit.sqlite"));
        const QByteArray before = joined(exam_fields("1300"));
        {
            ServerFixture made;
            QVERIFY(made.start(database));
            QVERIFY(made.add_user("ana", "s3cret"));
            QVERIFY(made.store.create_test(made.store.find_user("ana")->id, TestKind::Exam,
                                           check_definition(TestKind::Exam, before), made.today));
        }
        QVERIFY(break_commits_of(database, table, change));
        ServerFixture server;
        QVERIFY(server.start(database));
        RawClient client;
        QVERIFY(client.sign_in(server.port(), "ana", "s3cret"));
        client.messages.clear();
        client.send_line(line);
        QCOMPARE(client.take("VALIDATION"), notice);
        const qint64 ana = server.store.find_user("ana")->id;
        const QList<StoredTest> tests = server.store.tests(ana);
        QCOMPARE(tests.size(), 1);
        QCOMPARE(tests.first().definition, before);
        QCOMPARE(server.store.answer_keys(tests.first().id)->size(), 0);
        QCOMPARE(server.store.people(tests.first().id)->size(), 0);
    }

    void each_refusal_names_its_reason_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("notice");
        QTest::newRow("a new test over a code in use")
            << request("CIN:", "ana", joined(exam_fields("1300", "Again")))
            << QByteArray("Test not saved: the code 1300 is already in use.");
        QTest::newRow("a new survey over a code in use")
            << request("CUN:", "ana", joined(survey_fields("1300", 1, 1)))
            << QByteArray("Test not saved: the code 1300 is already in use.");
        QTest::newRow("an edit of a code not in use")
            << request("CEN:", "ana", joined(exam_fields("1999")))
            << QByteArray("Test not saved: there is no test with the "
                          "code 1999.");
        QTest::newRow("answer keys of a code not in use")
            << request("ANS_MOD:", "ana", "1999---" + kAnswerKeys)
            << QByteArray("Answer keys not saved: there is no test with the code 1999.");
    }
    // Over a file, as the server runs: each refusal says why, so that the teacher knows what to change.
    void each_refusal_names_its_reason() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, notice);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ServerFixture server;
        QVERIFY(server.start(folder.filePath(QStringLiteral("refusals.sqlite"))));
        QVERIFY(server.add_user("ana", "s3cret"));
        RawClient client;
        QVERIFY(client.sign_in(server.port(), "ana", "s3cret"));
        const QByteArray kept = joined(exam_fields("1300"));
        client.send_line(request("CIN:", "ana", kept));
        QCOMPARE(client.take("USER_EXAMS"), kept);
        client.messages.clear();
        client.send_line(line);
        QCOMPARE(client.take("VALIDATION"), notice);
        QCOMPARE(server.store.tests(server.store.find_user("ana")->id).size(), 1);
    }

    void a_save_that_fills_the_quota_to_the_byte_is_stored_data() {
        QTest::addColumn<qint64>("room");     // the quota, past the test's definition
        QTest::addColumn<QByteArray>("rows"); // the answer keys saved after it, if any
        QTest::addColumn<bool>("rows_fit");
        QTest::newRow("a test to the byte") << qint64(0) << QByteArray() << true;
        QTest::newRow("a test a byte past") << qint64(-1) << QByteArray() << false;
        QTest::newRow("answer keys to the byte") << qint64(5) << QByteArray("1+++1+++A;B") << true;
        QTest::newRow("answer keys a byte past") << qint64(4) << QByteArray("1+++1+++A;B") << false;
    }
    // The quota is what a user may store: a save that brings the user's texts to it, to the byte, is
    // stored; one byte more is refused.
    void a_save_that_fills_the_quota_to_the_byte_is_stored() {
        QFETCH(qint64, room);
        QFETCH(QByteArray, rows);
        QFETCH(bool, rows_fit);
        const QByteArray exam = joined(exam_fields("1300"));
        ServerFixture server;
        server.options.max_user_bytes = check_definition(TestKind::Exam, exam).stored().size() + room;
        QVERIFY(server.start());
        QVERIFY(server.add_user("ana", "s3cret"));
        RawClient client;
        QVERIFY(client.sign_in(server.port(), "ana", "s3cret"));
        client.messages.clear();
        client.send_line(request("CIN:", "ana", exam));
        const bool test_fits = room >= 0;
        QCOMPARE(client.take("VALIDATION"), test_fits ? QByteArray()
                                                      : QByteArray("Test not saved: the storage of this "
                                                                   "account is full."));
        QCOMPARE(client.take("USER_EXAMS"), test_fits ? exam : QByteArray());
        if (rows.isEmpty())
            return;
        client.messages.clear();
        client.send_line(request("ANS_MOD:", "ana", "1300---" + rows));
        QCOMPARE(client.take("VALIDATION"), rows_fit
                                                ? QByteArray()
                                                : QByteArray("Answer keys not saved: the storage of this "
                                                             "account is full."));
        client.send_line(request("ANS:", "ana", "1300"));
        QCOMPARE(client.take("USER_EX_ANS"), rows_fit ? rows : QByteArray());
    }

    void a_stop_signal_at_any_moment_of_the_start_ends_it_cleanly_data() {
        QTest::addColumn<bool>("at_the_port");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QStringList>("options");
        const QStringList given{QStringLiteral("--max-queued-logins"), QStringLiteral("64")};
        QTest::newRow("as the port opens") << true << 20 << given;
        // The checks are timed beside the first logins, and the stop waits for that check.
        QTest::newRow("as the port opens, the checks timed") << true << 4 << QStringList();
        QTest::newRow("as the lock is taken") << false << 10 << given;
    }
    // A service manager or a script stops the server as it starts: SIGTERM as its lock is taken, or
    // as its port opens. Every start ends with exit 0 and its lock given back, each within 10 s.
    void a_stop_signal_at_any_moment_of_the_start_ends_it_cleanly() {
        QFETCH(bool, at_the_port);
        QFETCH(int, starts);
        QFETCH(QStringList, options);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("starts.sqlite"));
        const QString lock = database + QStringLiteral(".lock");
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        QElapsedTimer all;
        all.start();
        int clean = 0;
        QStringList ends;
        for (int i = 0; i < starts; ++i) {
            const quint16 port = free_port();
            QProcess server;
            server.setStandardOutputFile(QProcess::nullDevice());
            server.setStandardErrorFile(QProcess::nullDevice());
            server.start(server_program_path(), QStringList{QStringLiteral("--port"), QString::number(port),
                                                            QStringLiteral("--db"), database} +
                                                    options);
            QVERIFY(server.waitForStarted(10000));
            QElapsedTimer waited;
            waited.start();
            while (server.state() == QProcess::Running && waited.elapsed() < 10000 &&
                   !(at_the_port ? port_open(port) : QFile::exists(lock))) {
            }
            QVERIFY2(server.state() == QProcess::Running, "the server ended by itself");
            ::kill(pid_t(server.processId()), SIGTERM);
            QElapsedTimer stop;
            stop.start();
            QVERIFY(server.waitForFinished(20000));
            QVERIFY2(stop.elapsed() < 10000, qPrintable(QString::number(stop.elapsed())));
            const bool exited = server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0;
            const bool unlocked = !QFile::exists(lock);
            clean += exited && unlocked ? 1 : 0;
            if (!exited || !unlocked)
                ends << QStringLiteral("start %1: %2, lock %3")
                            .arg(i)
                            .arg(server.exitStatus() == QProcess::NormalExit
                                     ? QStringLiteral("exit %1").arg(server.exitCode())
                                     : QStringLiteral("killed by the signal"),
                                 unlocked ? QStringLiteral("given back") : QStringLiteral("left"));
            QFile::remove(lock);
        }
        qInfo("%d of %d starts stopped cleanly in %lld ms", clean, starts, all.elapsed());
        QVERIFY2(clean == starts, qPrintable(ends.join(QStringLiteral("; "))));
    }
};

SCORVO_TEST_CLASS(TestServerStop)
#include "test_server_stop.moc"
