// Which request each server message answers, when several requests of one link are still waiting.

#include "app/request_ledger.h"
#include "app/server_protocol.h"
#include "test_registry.h"

#include <QTest>

namespace {

using Kind = RequestLedger::Kind;

} // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace, and before the
// first use of the type as a data column.
Q_DECLARE_METATYPE(QList<int>)

class TestRequestLedger : public QObject {
    Q_OBJECT

private slots:
    void kinds_of_request_lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::newRow("keep-alive") << keep_alive_request("ana") << int(Kind::Unanswered);
        // A login is sent as several lines, but only the user line counts as the sign-in.
        // Otherwise one login would leave several requests waiting for the same answer.
        QTest::newRow("login password") << login_password_line("pw") << int(Kind::Unanswered);
        QTest::newRow("login version") << login_version_line("1.5") << int(Kind::Unanswered);
        QTest::newRow("login user") << login_user_line("ana") << int(Kind::SignIn);
        QTest::newRow("keys") << answers_request("ana", "12") << int(Kind::ReadAnswerKeys);
        QTest::newRow("people") << names_request("ana", "12") << int(Kind::ReadPeople);
        // A save without rows is still a save, so the kind does not depend on the content.
        QTest::newRow("keys save") << answers_upload_request("ana", "12", {}) << int(Kind::SaveRows);
        QTest::newRow("people save") << names_upload_request("ana", "12", {}) << int(Kind::SaveRows);
        QTest::newRow("delete") << delete_test_request("ana", "12") << int(Kind::ChangeTest);
        QTest::newRow("edit") << exam_definition_request("ana", {}, true) << int(Kind::ChangeTest);
        QTest::newRow("new survey") << survey_definition_request("ana", {}, false) << int(Kind::ChangeTest);
        // Reading the list shares a kind with changing a test: the kind stands for the replies to
        // expect, not for what the request does.
        QTest::newRow("list read") << stored_tests_request("ana") << int(Kind::ChangeTest);
    }
    void kinds_of_request_lines() {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QCOMPARE(int(RequestLedger::kind_of(line)), kind);
    }

    // Requests sent in order, messages received in order: the request (by its place among those
    // sent, 0 for none) each message answers.
    void replies_go_to_their_request_data() {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QList<int>>("answers");
        const QString v = kCmdValidation;
        QTest::newRow("two saves, answered in order")
            << QList<int>{int(Kind::SaveRows), int(Kind::SaveRows)} << QStringList{v, v} << QList<int>{1, 2};
        // A list and dates that no waiting request asked for match nothing, and the read goes on
        // waiting for its rows.
        QTest::newRow("a login's list before any answer")
            << QList<int>{int(Kind::ReadAnswerKeys)}
            << QStringList{kCmdUserExams, kCmdUserExDate, kCmdUserExAns} << QList<int>{0, 0, 1};
        // The first notice belongs to the read and does not finish it; the rows do. Only then can
        // the next notice go to the save.
        QTest::newRow("read with its notice, then a save")
            << QList<int>{int(Kind::ReadPeople), int(Kind::SaveRows)} << QStringList{v, kCmdUserExNam, v}
            << QList<int>{1, 1, 2};
        QTest::newRow("definition, then a save")
            << QList<int>{int(Kind::ChangeTest), int(Kind::SaveRows)}
            << QStringList{v, kCmdUserExams, kCmdUserExDate, v} << QList<int>{1, 1, 1, 2};
        // The change has already had its notice, so a second one cannot be its own. It is given up
        // without list and dates, and the save gets the answer.
        QTest::newRow("an answer cut short") << QList<int>{int(Kind::ChangeTest), int(Kind::SaveRows)}
                                             << QStringList{v, v} << QList<int>{1, 2};
        QTest::newRow("rows are no save's answer")
            << QList<int>{int(Kind::SaveRows)} << QStringList{kCmdUserExNam, kCmdUserExAns, kCmdUserExams, v}
            << QList<int>{0, 0, 0, 1};
        QTest::newRow("a save sent during the sign-in")
            << QList<int>{int(Kind::SignIn), int(Kind::SaveRows)}
            << QStringList{v, kCmdUserPath, kCmdUserExams, kCmdUserExDate, v} << QList<int>{1, 1, 1, 1, 2};
        // A notice that comes after the list is too late for the sign-in, so it closes the sign-in
        // and goes to the save.
        QTest::newRow("a sign-in answered without its notice or dates, then a save")
            << QList<int>{int(Kind::SignIn), int(Kind::SaveRows)}
            << QStringList{kCmdUserPath, kCmdUserExams, v} << QList<int>{1, 1, 2};
        QTest::newRow("a refused sign-in")
            << QList<int>{int(Kind::SignIn)} << QStringList{kCmdNotConnected} << QList<int>{1};
        // A request of the unanswered kind is not kept, so the notice finds nothing waiting.
        QTest::newRow("nothing waits")
            << QList<int>{int(Kind::Unanswered)} << QStringList{v} << QList<int>{0};
    }
    void replies_go_to_their_request() {
        QFETCH(QList<int>, sent);
        QFETCH(QStringList, received);
        QFETCH(QList<int>, answers);
        RequestLedger ledger;
        // The leading 0 makes the index equal to the place in the sending order, and it is also
        // the ticket of a message that answers nothing. With answers 0, 0, 1 the first two
        // messages must carry ticket 0 and the third that of the first request.
        QList<quint64> tickets{0};
        for (int kind : sent)
            tickets << ledger.sent(Kind(kind));
        for (int k = 0; k < received.size(); ++k)
            QCOMPARE(ledger.received(received[k]).ticket, tickets.at(answers.at(k)));
        // Correct matches are not enough: a request left waiting would take the answer of a later
        // one.
        QVERIFY(ledger.empty());
    }

    void only_its_sender_hears_a_quiet_request() {
        RequestLedger ledger;
        // Both requests have the same kind and get the same command, so only their order tells
        // them apart; the older one is served first.
        const quint64 quiet = ledger.sent(Kind::ReadPeople, true);
        const quint64 loud = ledger.sent(Kind::ReadPeople);
        const RequestLedger::Match first = ledger.received(kCmdUserExNam);
        QCOMPARE(first.ticket, quiet);
        // Rows without a notice before them are enough to finish a read.
        QVERIFY(first.sender_only && first.last);
        const RequestLedger::Match second = ledger.received(kCmdUserExNam);
        QCOMPARE(second.ticket, loud);
        QVERIFY(!second.sender_only);
    }
};

SCORVO_TEST_CLASS(TestRequestLedger)
#include "test_request_ledger.moc"
