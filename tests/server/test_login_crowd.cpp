// A class signing in at the same minute, against the server program itself: every correct login is
// served or told that the server is busy, never that its password is wrong.

#include "password_hash.h"
#include "raw_client.h"
#include "server_process.h"
#include "server_session.h"
#include "server_store.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {

using Crowd = std::vector<std::unique_ptr<RawClient>>;

struct Answers {
    int served = 0;
    int busy = 0;
    int wrong_password = 0;
    int unanswered = 0;
};

Answers answers_of(const Crowd& crowd) {
    Answers answers;
    for (const auto& client : crowd) {
        bool served = false;
        bool busy = false;
        bool refused = false;
        for (const ServerMessage& message : client->messages) {
            served = served || message.key == "USER_PATH";
            busy = busy || (message.key == "VALIDATION" && message.payload == kBusyNotice);
            refused = refused || message.key == "NOT_CONNECTED";
        }
        answers.served += served;
        answers.busy += busy;
        answers.wrong_password += refused;
        answers.unanswered += !served && !busy && !refused;
    }
    return answers;
}

QByteArray described(const Answers& answers) {
    return QByteArray::number(answers.served) + " served, " + QByteArray::number(answers.busy) + " busy, " +
           QByteArray::number(answers.wrong_password) + " wrong password, " +
           QByteArray::number(answers.unanswered) + " unanswered";
}

// Connects every client first, then sends all their logins in one go, so that they reach the server
// together.
Crowd sign_in_together(int count, quint16 port, const std::function<QHostAddress(int)>& from) {
    Crowd crowd;
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<RawClient>();
        client->connect_to(port, from(i));
        crowd.push_back(std::move(client));
    }
    for (const auto& client : crowd)
        client->send_login("ana", "s3cret");
    for (const auto& client : crowd)
        client->socket.flush();
    return crowd;
}

} // namespace

class TestLoginCrowd : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        server = std::make_unique<ServerProcess>(QCoreApplication::applicationDirPath() + "/scorvo-server",
                                                 folder->filePath(QStringLiteral("crowd.sqlite")));
        QString error;
        QVERIFY2(server->add_user(QStringLiteral("ana"), QStringLiteral("s3cret"), &error),
                 qPrintable(error));
    }
    void cleanup() {
        server.reset();
        folder.reset();
    }

    // Twice as many logins as may wait for their check, each from its own address (the same ratio
    // as 500 at once against a queue of 256).
    void a_crowd_past_the_queue_is_served_or_told_busy() {
        QString error;
        QVERIFY2(server->start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("16")}),
                 qPrintable(error));
        const Crowd crowd = sign_in_together(
            32, server->port(), [](int i) { return QHostAddress(QStringLiteral("127.0.2.%1").arg(i + 1)); });
        QVERIFY2(QTest::qWaitFor([&] { return answers_of(crowd).unanswered == 0; }, 60000),
                 described(answers_of(crowd)));
        const Answers answers = answers_of(crowd);
        qInfo("%s", described(answers).constData());
        QVERIFY2(answers.wrong_password == 0, described(answers));
        QVERIFY2(answers.served >= 16, described(answers));
    }

    // A school whose rooms share one address: every login its connections allow is served (a login
    // of one address no longer waits behind 64 others), and those past them are told the server is
    // busy. The connections of one address are lowered from 256 to keep the hashing short, and the
    // queue is fixed at the old 256 so that half of it holds them. The account's password is checked
    // in a moment, so that however loaded this machine, the crowd is checked well within the time the
    // server answers a login in: what the school is told comes of the limits of its address alone.
    void a_school_behind_one_address_is_served() {
        QVERIFY(give_ana_a_quick_password());
        QString error;
        QVERIFY2(
            server->start(&error, {QStringLiteral("--max-connections-per-address"), QStringLiteral("100"),
                                   QStringLiteral("--max-queued-logins"), QStringLiteral("256")}),
            qPrintable(error));
        const Crowd crowd = sign_in_together(110, server->port(),
                                             [](int) { return QHostAddress(QStringLiteral("127.0.0.1")); });
        QVERIFY2(QTest::qWaitFor([&] { return answers_of(crowd).unanswered == 0; }, 120000),
                 described(answers_of(crowd)));
        const Answers answers = answers_of(crowd);
        qInfo("%s", described(answers).constData());
        QVERIFY2(answers.wrong_password == 0, described(answers));
        QVERIFY2(answers.served == 100 && answers.busy == 10, described(answers));
    }

    // A class signing in the moment the server has restarted, while it still times its first password
    // checks: the crowd meets the queue those checks size, as one a minute later would, not one login
    // per thread. The server times the hash that no password gives, as it does on every start; the
    // account's own password is checked in a moment, so that the crowd is checked well within the
    // server's answer time however slow this machine's checks grow after they were timed, and what
    // the crowd is told comes of the queue alone.
    void a_crowd_right_after_a_start_meets_the_timed_queue() {
        QVERIFY(give_ana_a_quick_password());
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        constexpr int kCrowd = 32;
        const Crowd crowd = sign_in_together(kCrowd, server->port(), [](int i) {
            return QHostAddress(QStringLiteral("127.0.3.%1").arg(i + 1));
        });
        QVERIFY2(QTest::qWaitFor([&] { return answers_of(crowd).unanswered == 0; }, 60000),
                 described(answers_of(crowd)));
        const Answers answers = answers_of(crowd);
        const int queue = timed_queue();
        qInfo("%s; the timed queue holds %d", described(answers).constData(), queue);
        QVERIFY2(queue > 0, server->output().constData());
        QVERIFY2(answers.wrong_password == 0, described(answers));
        QVERIFY2(answers.served >= qMin(kCrowd, queue), described(answers));
    }

    // The same class at its usual computers the moment the server has restarted: their addresses
    // are trusted now, and the sign-ins that the queue of no measure yet cannot take wait for the
    // timed queue with every other login, rather than being told busy past one login per thread.
    void a_class_at_its_usual_computers_right_after_a_restart_meets_the_timed_queue() {
        QVERIFY(give_ana_a_quick_password());
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        constexpr int kCrowd = 32;
        const auto computer = [](int i) { return QHostAddress(QStringLiteral("127.0.5.%1").arg(i + 1)); };
        for (int i = 0; i < kCrowd; ++i) {
            RawClient client;
            QVERIFY2(client.sign_in(server->port(), "ana", "s3cret", computer(i)),
                     qPrintable(computer(i).toString()));
        }
        QVERIFY(server->end_with(SIGTERM));
        QVERIFY2(server->start(&error), qPrintable(error));
        const Crowd crowd = sign_in_together(kCrowd, server->port(), computer);
        QVERIFY2(QTest::qWaitFor([&] { return answers_of(crowd).unanswered == 0; }, 60000),
                 described(answers_of(crowd)));
        const Answers answers = answers_of(crowd);
        const int queue = timed_queue();
        qInfo("%s; the timed queue holds %d", described(answers).constData(), queue);
        QVERIFY2(queue > 0, server->output().constData());
        QVERIFY2(answers.wrong_password == 0, described(answers));
        QVERIFY2(answers.served >= qMin(kCrowd, queue), described(answers));
    }

private:
    // The queue the server sized once it had timed its checks, as it says: "up to N logins wait for
    // their password check (T ms each)"; 0 when it has not said so within 30 s.
    int timed_queue() {
        QByteArray said;
        (void)QTest::qWaitFor([&] { return (said = server->output()).contains("ms each"); }, 30000);
        const qsizetype told = said.lastIndexOf(" logins wait for their password check (");
        if (told <= 0)
            return 0;
        const QByteArray before = said.left(told);
        return before.mid(before.lastIndexOf(' ') + 1).toInt();
    }

    bool give_ana_a_quick_password() const {
        ServerStore store;
        return store.open(folder->filePath(QStringLiteral("crowd.sqlite"))) &&
               store.set_password("ana", hash_password("s3cret", 1000)) == ServerStore::Result::Ok;
    }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ServerProcess> server;
};

SCORVO_TEST_CLASS(TestLoginCrowd)
#include "test_login_crowd.moc"
