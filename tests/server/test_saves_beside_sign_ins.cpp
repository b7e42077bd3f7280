// A teacher's saves are stored while colleagues sign in: each sign-in has the server write what it keeps
// of the address, beside the save, and neither may turn the other away.

#include "login_presses.h"
#include "served_database.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {

// How long each kind of save is made, in seconds; SCORVO_SAVE_SECONDS makes the run longer.
int seconds_per_kind() {
    const int asked = qEnvironmentVariableIntValue("SCORVO_SAVE_SECONDS");
    return asked > 0 ? asked : 4;
}

// A colleague signing in again and again from three computers, each sign-in awaited to its test list
// and closed, the next one sent at once.
class ColleagueSignIns {
public:
    explicit ColleagueSignIns(quint16 port) : port_(port) {
        for (int i = 0; i < 3; ++i)
            computers_.push_back(start(i));
    }
    // Starts the next sign-in of every computer whose last one is answered; what was not signed in is
    // counted.
    void go_on() {
        for (int i = 0; i < int(computers_.size()); ++i) {
            RawClient& client = *computers_[i];
            const bool done =
                client.messages.size() >= 4 || client.socket.state() == QAbstractSocket::UnconnectedState;
            if (!done)
                continue;
            ++sign_ins_;
            if (answer_of(client) != "signed in")
                not_signed_in_ << answer_of(client);
            computers_[i] = start(i);
        }
    }
    int sign_ins() const { return sign_ins_; }
    const QList<QByteArray>& not_signed_in() const { return not_signed_in_; }

private:
    std::unique_ptr<RawClient> start(int computer) {
        auto client = std::make_unique<RawClient>();
        client->socket.bind(QHostAddress(QStringLiteral("127.0.8.%1").arg(computer + 1)));
        client->socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
        client->send_login("bea", "b3a");
        return client;
    }

    quint16 port_;
    std::vector<std::unique_ptr<RawClient>> computers_;
    int sign_ins_ = 0;
    QList<QByteArray> not_signed_in_;
};

// One save of the teacher's, awaited while the colleague goes on signing in: the notice it was answered
// with (empty when stored), or nothing when none came.
std::optional<QByteArray> save(RawClient& teacher, ColleagueSignIns& colleague, const QByteArray& line,
                               bool with_list) {
    teacher.send_line(line);
    std::optional<QByteArray> notice;
    const bool answered = QTest::qWaitFor(
        [&] {
            colleague.go_on();
            const int wanted = with_list ? 3 : 1;
            return teacher.messages.size() >= wanted;
        },
        20000);
    if (!answered)
        return std::nullopt;
    notice = teacher.take("VALIDATION", 0);
    if (with_list && (!teacher.take("USER_EXAMS", 0) || !teacher.take("USER_EX_DATE", 0)))
        return std::nullopt;
    return notice;
}

QByteArray answer_key_rows(int round) {
    QList<QByteArray> rows;
    for (int row = 0; row < 1500; ++row)
        rows << QByteArray::number(row) + "+++" + QByteArray::number(row % 4) + "+++" +
                    QByteArray("ABCD").repeated(10) + QByteArray::number(round);
    return rows.join('|');
}

QByteArray people_rows(int round) {
    QList<QByteArray> rows;
    for (int row = 0; row < 1000; ++row)
        rows << "Name" + QByteArray::number(row) + "+++Surname+++" + QByteArray::number(1000 + row) +
                    "+++1+++A+++" + QByteArray::number(round) + "+++pupil@school.example";
    return rows.join('|');
}

} // namespace

class TestSavesBesideSignIns : public QObject {
    Q_OBJECT
private slots:
    // One teacher creates tests, then stores answer keys and people, then deletes her tests, each for a
    // few seconds, while a colleague signs in again and again from three computers: every save is
    // stored, every sign-in served, and the server never logs that its database was locked.
    void every_save_is_stored_while_colleagues_sign_in() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("school.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        {
            ServerStore store;
            QVERIFY(store.open(database));
            QVERIFY(store.add_user("bea", hash_password("b3a", 1000)) == ServerStore::Result::Ok);
        }
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        RawClient teacher;
        QVERIFY(teacher.sign_in(server.port(), "ana", "s3cret", QHostAddress(QStringLiteral("127.0.7.1"))));
        ColleagueSignIns colleague(server.port());
        const qint64 span_ms = qint64(seconds_per_kind()) * 1000;
        QStringList refused;
        int saves = 0;
        const auto count = [&](const char* what, int round, const std::optional<QByteArray>& notice) {
            ++saves;
            if (!notice)
                refused << QStringLiteral("%1 %2: no answer").arg(QLatin1String(what)).arg(round);
            else if (!notice->isEmpty())
                refused << QStringLiteral("%1 %2: %3")
                               .arg(QLatin1String(what))
                               .arg(round)
                               .arg(QString::fromLatin1(*notice));
        };
        QElapsedTimer clock;
        int tests = 0;
        for (clock.start(); clock.elapsed() < span_ms; ++tests) {
            const QByteArray code = QByteArray::number(1000 + tests);
            count("test", tests,
                  save(teacher, colleague, request("CIN:", "ana", joined(exam_fields(code))), true));
        }
        QVERIFY(tests > 0);
        int round = 0;
        for (clock.start(); clock.elapsed() < span_ms; ++round) {
            const QByteArray code = QByteArray::number(1000 + round % tests);
            count("answer keys", round,
                  save(teacher, colleague, request("ANS_MOD:", "ana", code + "---" + answer_key_rows(round)),
                       false));
        }
        for (clock.start(); clock.elapsed() < span_ms; ++round) {
            const QByteArray code = QByteArray::number(1000 + round % tests);
            count("people", round,
                  save(teacher, colleague, request("NAM_MOD:", "ana", code + "---" + people_rows(round)),
                       false));
        }
        int deleted = 0;
        for (clock.start(); clock.elapsed() < span_ms && deleted < tests; ++deleted)
            count("delete", deleted,
                  save(teacher, colleague, request("DIN:", "ana", QByteArray::number(1000 + deleted)), true));
        qInfo("%d saves (%d tests) beside %d sign-ins of the colleague", saves, tests, colleague.sign_ins());
        QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("%1 of %2 saves refused: %3")
                                                   .arg(refused.size())
                                                   .arg(saves)
                                                   .arg(refused.mid(0, 5).join(QLatin1String("; ")))));
        QVERIFY(colleague.sign_ins() >= 3);
        QVERIFY2(colleague.not_signed_in().isEmpty(), colleague.not_signed_in().join(" / ").constData());
        QVERIFY(server.end_with(SIGTERM));
        QVERIFY2(!server.output().contains("database is locked"), server.output().constData());
        // What the teacher was told is stored is in the file.
        ServerStore store;
        QVERIFY(store.open(database));
        const std::optional<StoredUser> ana = store.find_user("ana");
        QVERIFY(ana);
        QCOMPARE(store.tests(ana->id).size(), tests - deleted);
    }
};

SCORVO_TEST_CLASS(TestSavesBesideSignIns)
#include "test_saves_beside_sign_ins.moc"
