// Signing in and out, the states of the link, the server's messages about the login, the keep-alive
// line and the image upload.

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "model/ui/my_qscrollarea.h"
#include "server_session.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QtEndian>
#include <memory>
#include <vector>

namespace {

using scorvo_test::ScriptedPeer;
using scorvo_test::SessionFixture;

const QString kLostLink =
    QStringLiteral("The connection with the server has been lost. Please try to connect it again.");
const QString kRefused =
    QStringLiteral("User not identified. Please, try again with the correct user and password");

// A port on which nothing listens.
quint16 closed_port() {
    // Port 0 lets the system choose a free port. The server is a local object, so its listening
    // ends on return and a later connection to the number handed back finds no listener.
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return server.serverPort();
}

// Flag, widgets and the tree's row count are checked together, so a test that calls this after a
// login ended also proves that no exam of the session is left in the tree. isVisible() is true
// only if the parents are shown as well, so the three widgets expected to be visible also need the
// main window itself on screen.
bool is_logged_out_layout(VentanaPrincipal& w) {
    return w.logged_out && w.frame_login->isVisible() && w.checkBox_remember_credentials->isVisible() &&
           w.scrollArea_logo_scorvo->isVisible() && !w.scrollArea_logo_scorvo_2->isVisible() &&
           !w.treeWidget->isVisible() && w.treeWidget->topLevelItemCount() == 0 &&
           !w.menuBar()->isVisible() && !w.tool_bar->isVisible() && !w.label_user->isVisible() &&
           !w.frame_4->isVisible() && !w.frame_4->isEnabled() && !w.frame_submenu->isVisible() &&
           !w.preview_area->isVisible();
}

} // namespace

// The tests build their own window through SessionFixture and talk either to a LiveServer, which
// gives the real server's answers, or to a ScriptedPeer, which sends just the lines the test
// writes and records what it receives. Answers arrive through the event loop, so they are awaited
// with the QTRY macros or wait_for(). Where only one box may appear, a short qWait() before the
// second count gives an extra one time to show up.
class TestMainWindowSession : public QObject {
    Q_OBJECT
private slots:
    // Keys and people are stored for the first exam before the login, so that the requests the
    // window sends by itself after the list arrives have something to bring back. The checks then
    // go from the layout to the current exam, the tree and finally the data of those two replies.
    void login_lists_the_tests_and_makes_the_first_current() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Zoology"),
                                                       scorvo_test::exam_fields("1112", "Algebra")}));
        // Keys and people are stored under the id the server gave the exam, not under its code
        // 1111, so the id has to be looked up first.
        const qint64 first = scorvo_test::stored_test(server, "ana", "1111")->id;
        QVERIFY(server.store().set_answer_keys(first, {{"1", "2", "A;B;C"}, {"2", "1", "D;A;B"}}));
        QVERIFY(server.store().set_people(first, {{"Eva", "Diaz", "12345678", "1", "2", "", ""}}));

        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QVERIFY(session.prompter().messages.isEmpty());
        QVERIFY(!w.frame_login->isVisible());
        QVERIFY(!w.checkBox_remember_credentials->isVisible());
        QVERIFY(w.scrollArea_logo_scorvo_2->isVisible());
        QVERIFY(w.treeWidget->isVisible());
        QVERIFY(w.menuBar()->isVisible());
        QVERIFY(w.tool_bar->isVisible());
        QVERIFY(w.frame_4->isVisible() && w.frame_4->isEnabled());
        QVERIFY(w.preview_area->isVisible());
        QCOMPARE(w.user_path, QStringLiteral("user/my_tests/ana"));
        QVERIFY(session.folder.exists("user/my_tests/ana"));
        // The remember box is not ticked here, so the window keeps no copy of the password once
        // the login has used it. With the box ticked, lost_link_logs_out_with_one_box() finds the
        // copy still there after signing in.
        QVERIFY(w.password.isEmpty());

        // The server's first test is current, whatever the dates' sorting did to the rows.
        QCOMPARE(w.test_codes, (QList<int>{1111, 1112}));
        QCOMPARE(w.current_test.code, QStringLiteral("1111"));
        QCOMPARE(w.exam_code, std::string("1111"));
        QCOMPARE(w.exam_type, 1);
        // The row is found by its code, because its place in the tree is not its place in the
        // server's list: Zoology comes first in the list, yet the checks below find Algebra in row
        // 0.
        QCOMPARE(w.selected_item, session.row_of("1111"));
        QCOMPARE(w.label_user->text(), QStringLiteral("User: ana"));
        QCOMPARE(w.label_test_name->text(), QStringLiteral("Test name: Zoology"));
        QCOMPARE(w.label_test_code->text(), QStringLiteral("Test code: #1111"));
        QCOMPARE(w.exam_parameters.QS_name, QStringLiteral("Zoology"));
        QTRY_COMPARE(w.treeWidget->topLevelItem(0)->text(0), QStringLiteral("Algebra"));
        QCOMPARE(w.treeWidget->topLevelItem(0)->text(2), QStringLiteral("2026-03-05"));
        QCOMPARE(w.treeWidget->topLevelItem(1)->childCount(), 20);
        QCOMPARE(w.treeWidget->topLevelItem(1)->child(0)->text(0), QStringLiteral("user/my_tests/ana"));

        // Its keys and people came with the replies to "ANS:" and "NAM:".
        QTRY_COMPARE(w.persons.size(), 1);
        QTRY_COMPARE(w.permutations.size(), 2);
        // The second record, "2+++1+++D;A;B", is cut at the plus signs. Its first field gives the
        // code 2, not the 1 in the middle, and the answers lose their semicolons, so "D;A;B"
        // becomes "DAB".
        QCOMPARE(w.permutations[1].code, 2);
        QCOMPARE(w.permutations[1].answers, QByteArray("DAB"));
        QCOMPARE(w.persons[0].surname, QStringLiteral("Diaz"));
        QCOMPARE(w.answers_message, QStringLiteral("1+++2+++A;B;C|2+++1+++D;A;B"));
        // This comes after the two waits above on purpose: until both replies have been taken in,
        // an entry may still be waiting for its answer.
        QVERIFY(w.pending_replies.empty());
    }

    // The name has a space on either side, and the same spaces must turn up in the login line, the
    // requests, the label and the folder's name. If one of these places trimmed it, the client
    // would use two different names for one user.
    void login_lines_and_requests_carry_the_name_as_typed() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        session.type_login(peer.port(), " ana ", "pw");
        QVERIFY(w.awaiting_validation);
        QVERIFY(w.password.isEmpty());
        QVERIFY(peer.wait_for("CON: ana \n\r"));
        // The whole buffer is compared, so the order is fixed too: password line, version line,
        // then the name. The lines end in "\n\r", in that order, and not in the more usual "\r\n".
        QCOMPARE(peer.received, QByteArray("CAN:pw\n\rVER:1.5\n\rCON: ana \n\r"));
        // What came with the login is dropped, so that the comparison further down sees nothing
        // but the requests for the exam.
        peer.received.clear();
        peer.send("USER_PATH:user/my_tests/ ana ");
        peer.send("USER_EXAMS:" + scorvo_test::exam_fields("1111", "A") + "---" +
                  scorvo_test::exam_fields("1112", "B"));
        // The list makes the row current (one load) and loads it (a second one).
        const QByteArray requests("ANS: ana ---1111\n\rNAM: ana ---1111\n\r");
        QVERIFY(peer.wait_for(requests + requests));
        QCOMPARE(peer.received, requests + requests);
        QCOMPARE(w.label_user->text(), QStringLiteral("User:  ana "));
        QVERIFY(session.folder.exists("user/my_tests/ ana "));
    }

    void return_in_the_password_field_signs_in_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void return_in_the_password_field_signs_in() {
        QFETCH(int, key);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The keys below go straight to the fields instead of through type_login(), which takes
        // the port as an argument. The port is therefore given in the environment, and it has to
        // be there before the key press starts the connection.
        qputenv("SCORVO_SERVER_PORT", QByteArray::number(server.port()));
        QTest::keyClicks(w.lineEdit_user, QStringLiteral("ana"));
        QTest::keyClicks(w.lineEdit_pass, QStringLiteral("secret"));
        // Qt reports the Enter key of the keypad as Key_Enter with the keypad modifier, and the
        // main key as Key_Return without it, so the modifier follows the row's key.
        QTest::keyClick(w.lineEdit_pass, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Straight after the key press the login is either still waiting for its answer or already
        // accepted. Both prove that the key started it, and accepting just one of them would make
        // the check depend on timing.
        QVERIFY(w.awaiting_validation || !w.logged_out);
        QTRY_VERIFY(!w.logged_out && w.has_current_test());
        QCOMPARE(w.current_test.code, QStringLiteral("1111"));
        QVERIFY(session.prompter().messages.isEmpty());
    }

    // A file holds the language, the colour theme and the decimal separator, one to a line. A line
    // that is absent, empty or no number where one is needed leaves just its own setting at the
    // default: "\n3\n," gives es, 3 and a comma. A fourth line makes the whole file count for
    // nothing: "en\n2\n,\nx" gives es, 0 and a point.
    void preferences_file_applied_at_login_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("separator");
        QTest::newRow("no file") << QByteArray() << "es" << 0 << ".";
        QTest::newRow("1 line") << QByteArray("en") << "en" << 0 << ".";
        QTest::newRow("2 lines") << QByteArray("en\n2") << "en" << 2 << ".";
        QTest::newRow("3 lines") << QByteArray("en\n2\n,") << "en" << 2 << ",";
        QTest::newRow("empty first line") << QByteArray("\n3\n,") << "es" << 3 << ",";
        QTest::newRow("colour no number") << QByteArray("en\nblue") << "en" << 0 << ".";
        QTest::newRow("4 lines") << QByteArray("en\n2\n,\nx") << "es" << 0 << ".";
    }
    void preferences_file_applied_at_login() {
        QFETCH(QByteArray, file);
        QFETCH(int, theme);
        QFETCH(QString, separator);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // Only the row "no file" has a null array, so only there is nothing written. An empty
        // array that is not null would pass this test and create an empty file, which is a
        // different case.
        if (!file.isNull())
            QVERIFY(session.folder.write("ana.conf", file));
        session.type_login(peer.port(), "ana", "pw");
        // Nothing is read before the login is accepted.
        QCOMPARE(style_theme, 0);
        peer.send("USER_PATH:user/my_tests/ana");
        QTRY_VERIFY(!w.logged_out);
        // QTEST compares with the data column of that name directly, which is why the language is
        // not fetched at the top with the other columns.
        QTEST(language_code, "language");
        QCOMPARE(style_theme, theme);
        QCOMPARE(decimal_separator, separator);
        QCOMPARE(w.color_group->checkedAction()->data().toInt(), theme);
        // The separator menu stores a number and not the character: 1 stands for the comma and 0
        // for the point, so the row "3 lines" expects 1.
        QCOMPARE(w.decimal_group->checkedAction()->data().toInt(), separator == QLatin1String(",") ? 1 : 0);
    }

    void refused_login_leaves_nothing_behind() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The box is ticked so that the checks at the end mean something: the missing cre.c and
        // the empty password are then due to the refusal, and not to a user who asked for nothing
        // to be remembered.
        w.checkBox_remember_credentials->setChecked(true);
        session.type_login(server.port(), "ana", "wrong");
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        const scorvo_test::ShownMessage& box = session.prompter().messages.first();
        QCOMPARE(box.text, kRefused);
        QCOMPARE(box.title, QStringLiteral("ScorVO"));
        QCOMPARE(box.icon, prompts::Icon::Warning);
        // The server closes the link: no second box.
        QTRY_VERIFY(!w.conn->isConnected());
        // A box for the closed link would come through the event loop after the disconnection, so
        // the count is taken again once the loop has run for a while.
        QTest::qWait(50);
        QCOMPARE(session.prompter().messages.size(), 1);
        QVERIFY(is_logged_out_layout(w));
        QVERIFY(!w.awaiting_validation);
        QVERIFY(w.password.isEmpty());
        // The field keeps what was typed, for the user to correct, although the window's own copy
        // of the password has been emptied.
        QCOMPARE(w.lineEdit_pass->text(), QStringLiteral("wrong"));
        QVERIFY(!session.folder.exists("user"));
        QVERIFY(!session.folder.exists("cre.c"));
    }

    // The server turned the login away for load: the teacher is told to try again, not that the
    // password is wrong, and the next attempt signs in.
    void a_busy_server_is_not_a_wrong_password() {
        scorvo_test::LiveServer server;
        // One connection is allowed per address, and the idle socket opened below takes it. The
        // teacher's login comes from the same loopback address, so it is the second one and is
        // turned away.
        server.max_connections_per_address = 1;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        QTcpSocket other_room;
        other_room.connectToHost(QHostAddress(QHostAddress::LocalHost), server.port());
        QVERIFY(other_room.waitForConnected(5000));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        session.type_login(server.port(), "ana", "secret");
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        const scorvo_test::ShownMessage& box = session.prompter().messages.first();
        QCOMPARE(box.text, QStringLiteral("The server is busy, try again in a moment."));
        QCOMPARE(box.icon, prompts::Icon::Warning);
        QTRY_VERIFY(!w.conn->isConnected());
        QTest::qWait(50);
        QCOMPARE(session.prompter().messages.size(), 1);
        QVERIFY(is_logged_out_layout(w));
        QVERIFY(!w.awaiting_validation);
        QVERIFY(w.password.isEmpty());
        // The busy answer is told in the box alone. Only the notices of the server belong in the
        // notice line, as the next test shows.
        QVERIFY(!w.frame_advertise->isVisible());

        other_room.disconnectFromHost();
        QTRY_VERIFY(other_room.state() == QAbstractSocket::UnconnectedState);
        // The client's socket is unconnected before the server has necessarily counted that link
        // off. Without this pause the login below could still find the only place taken and be
        // told the server is busy again.
        QTest::qWait(100);
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
    }

    // The server could not look the account up: the teacher reads its notice in the notice line, and is
    // told the server closed the link before answering the login, not that the password is wrong.
    void a_server_that_cannot_read_its_data_is_not_a_wrong_password() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        session.type_login(peer.port(), "ana", "secret");
        // The peer waits for the name line, the last of the login, so the notice and the close
        // reach a client that has sent its whole login and is waiting for the answer.
        QVERIFY(peer.wait_for("CON:ana\n\r"));
        // A VALIDATION line carries a notice and does not decide the login. The client is
        // therefore still waiting when the link closes, and the box speaks of a login that was not
        // answered.
        peer.send("VALIDATION:" + kUnreadableDataNotice);
        peer.close();
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages.first().text,
                 QStringLiteral("The server closed the connection before answering the login."));
        QVERIFY(w.frame_advertise->isVisible());
        QCOMPARE(w.lineEdit_advertise->text(), QString::fromLatin1(kUnreadableDataNotice));
        QVERIFY(is_logged_out_layout(w));
    }

    void blank_name_and_no_server() {
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPeer peer;
        // Three spaces count as no name at all, while " ana " in the test above is sent with its
        // spaces. The check for a blank name ignores spaces, but the name itself is never trimmed.
        session.type_login(peer.port(), "   ", "pw");
        // The box is already there when type_login() returns, with no waiting, because a blank
        // name is refused before a link is opened. The peer's socket, still null after 20 ms,
        // confirms that no connection came in.
        QCOMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages[0].title, QStringLiteral("Datos Vacios"));
        QCOMPARE(session.prompter().messages[0].text, QStringLiteral("User vacio"));
        QCOMPARE(session.prompter().messages[0].icon, prompts::Icon::Information);
        QVERIFY(!w.conn->isConnected());
        QVERIFY(w.user.isEmpty());
        QTest::qWait(20);
        QVERIFY(peer.socket == nullptr);

        session.type_login(closed_port(), "ana", "pw");
        // The first box is still in the list, so the failed connection makes the second. It too is
        // there without a wait, when type_login() returns.
        QCOMPARE(session.prompter().messages.size(), 2);
        QCOMPARE(session.prompter().messages[1].text, QStringLiteral("Error when connecting to the host"));
        QCOMPARE(session.prompter().messages[1].icon, prompts::Icon::Warning);
        QVERIFY(!w.awaiting_validation);
        QVERIFY(w.logged_out);
        QVERIFY(!session.folder.exists("user"));
    }

    // A server that takes the connection and never answers the login (hung, or the link cut on the way):
    // the teacher is told within the login's time limit, in the user's language, the login frame stays
    // usable, and Accept tries again and is told again. A server that closes the link without an answer
    // (its cut of a login that did not reach it in time, a restart) is told at once, and told so: the
    // network and the server have worked.
    void an_unanswered_login_is_told_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice");
        const QString text = QStringLiteral("The server did not answer the login.");
        const QString advice =
            QStringLiteral("Please, check that this computer is connected to the network and that the test "
                           "server is running, then press Accept to try again.");
        QTest::newRow("no answer, English") << "en" << false << text << advice;
        QTest::newRow("no answer, Spanish")
            << "es" << false << QStringLiteral("El servidor no respondió al inicio de sesión.")
            << QStringLiteral("Por favor, compruebe que este ordenador está conectado a la red y que el "
                              "servidor de tests está en marcha, y pulse Aceptar para intentarlo de nuevo.");
        QTest::newRow("closed without an answer, English")
            << "en" << true << QStringLiteral("The server closed the connection before answering the login.")
            << QStringLiteral("Please, press Accept to try again in a moment.");
        QTest::newRow("closed without an answer, Spanish")
            << "es" << true
            << QStringLiteral("El servidor cerró la conexión antes de responder al inicio de sesión.")
            << QStringLiteral("Por favor, pulse Aceptar para intentarlo de nuevo en un momento.");
    }
    void an_unanswered_login_is_told() {
        QFETCH(QString, language);
        QFETCH(bool, closed);
        QFETCH(QString, text);
        QFETCH(QString, advice);
        // The translator is declared and installed before the fixture, so the window is built with
        // Spanish in place and is destroyed before the translator. If a check fails and leaves the
        // function early, the translator's destructor takes it out of the application.
        QTranslator spanish;
        if (language == "es") {
            QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
            QCoreApplication::installTranslator(&spanish);
        }
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        auto* limit = w.findChild<QTimer*>(QStringLiteral("login_answer_timer"));
        QVERIFY(limit);
        QCOMPARE(limit->interval(), ClientConnection::kLoginAnswerTimeoutMs);
        // The real limit is checked before it is shortened: long enough for a slow network, and
        // still no more than half a minute for the teacher in front of the screen.
        QVERIFY(limit->interval() >= 15000 && limit->interval() <= 30000);
        // Shortened for the test; a link closed without an answer is told long before the limit.
        if (!closed)
            limit->setInterval(300);

        // The first round types the login, and the second only presses Accept. It can succeed only
        // if the first failure left name and password in the fields and the button enabled.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The peer forgets the link and the bytes of the round before, so that the wait below
            // and the later look at peer.socket concern this attempt's link and not the old,
            // closed one.
            peer.socket = nullptr;
            peer.received.clear();
            if (attempt == 1)
                session.type_login(peer.port(), "ana", "pw");
            else
                QTest::mouseClick(w.pushButton_login_accept, Qt::LeftButton);
            QVERIFY(peer.wait_for("CON:ana\n\r"));
            QVERIFY(w.awaiting_validation);
            QElapsedTimer clock;
            clock.start();
            if (closed)
                peer.close();
            // In the rows with a closed link the timer still has its real interval of at least
            // 15000 ms, so a box within 5000 ms can only come from the close. In the others the
            // timer has been cut to 300 ms.
            QTRY_COMPARE_WITH_TIMEOUT(session.prompter().messages.size(), attempt, 5000);
            QVERIFY(clock.elapsed() < 5000);
            const scorvo_test::ShownMessage& box = session.prompter().messages.last();
            QCOMPARE(box.text, text);
            QCOMPARE(box.informative_text, advice);
            QCOMPARE(box.title, QStringLiteral("ScorVO"));
            QCOMPARE(box.icon, prompts::Icon::Warning);
            // The attempt is given up: its link is closed, and no second box follows.
            QVERIFY(!w.awaiting_validation);
            QTRY_VERIFY(peer.socket->state() == QAbstractSocket::UnconnectedState);
            // With the limit at 300 ms, waiting 400 ms would reveal a timer that was left running,
            // since it would fire once more and show another box. In the closed rows 50 ms is
            // enough to let the remaining events of the link go by.
            QTest::qWait(closed ? 50 : 400);
            QCOMPARE(session.prompter().messages.size(), attempt);
            // The login frame stays as the teacher left it, ready for another Accept.
            QVERIFY(is_logged_out_layout(w));
            QCOMPARE(w.lineEdit_user->text(), QStringLiteral("ana"));
            QCOMPARE(w.lineEdit_pass->text(), QStringLiteral("pw"));
            QVERIFY(w.pushButton_login_accept->isVisible() && w.pushButton_login_accept->isEnabled());
        }
        // The tests that follow expect English texts. In the English rows the translator was never
        // installed, and removing it then does nothing.
        QCoreApplication::removeTranslator(&spanish);
        QVERIFY(!session.folder.exists("user"));
    }

    // The teacher's typos and her colleagues' from the school's one address: the server holds each
    // refusal of it longer than the one before, but ends the hold well inside the program's wait, so
    // the box says the password is wrong, not that the server did not answer. The program's wait is
    // shortened, and the server takes its own times from it.
    void a_wrong_password_after_many_is_told_as_such() {
        constexpr int kLimitMs = 2000;
        scorvo_test::LiveServer server;
        // The hold doubles with each refusal of the address: 25 ms, 50, 100 and so on. After seven
        // refusals the eighth would be held 25 x 128 = 3200 ms, more than the 2000 ms the window
        // waits, so only an upper bound on the hold lets it arrive in time.
        server.failed_login_delay_ms = 25;
        server.client_login_limit_ms = kLimitMs;
        QVERIFY(scorvo_test::start_with_exams(server, {}));
        // Seven wrong passwords of the same address, the colleagues' own: the next refusal would be held
        // 25 ms doubled seven times, past the program's wait. They come one after another: a server with
        // one checking thread queues few logins of one address within so short a wait, and tells the
        // rest it is busy.
        std::vector<std::unique_ptr<scorvo_test::SignedInClient>> colleagues;
        for (int i = 0; i < 7; ++i) {
            // The clients are kept through pointers, so the vector can grow without moving them,
            // and they live until the end of the test.
            colleagues.push_back(std::make_unique<scorvo_test::SignedInClient>());
            QVERIFY(colleagues.back()->connection.connectToServer(QStringLiteral("127.0.0.1"), server.port(),
                                                                  QStringLiteral("colleague%1").arg(i),
                                                                  "typo", kClientVersion));
            // Waiting for the refusal here, before the next round, is what keeps the seven logins
            // one after another. The wait of 10000 ms leaves ample room for the longest hold.
            QCOMPARE(colleagues.back()->next(kCmdNotConnected, 10000), kNotConnectedPayload);
        }

        SessionFixture session;
        VentanaPrincipal& w = session.window();
        auto* limit = w.findChild<QTimer*>(QStringLiteral("login_answer_timer"));
        QVERIFY(limit);
        // The window gets the same limit the server was told above. If the two differed, the
        // server would work out its longest hold from a wait that the window does not keep.
        limit->setInterval(kLimitMs);
        QElapsedTimer clock;
        clock.start();
        session.type_login(server.port(), "ana", "wrong");
        // The wait is three times the limit, 6000 ms, so a window that gave up first would still
        // show its box in time. The test would then fail on the wrong text, which tells more than
        // a timeout.
        QTRY_COMPARE_WITH_TIMEOUT(session.prompter().messages.size(), 1, 3 * kLimitMs);
        QCOMPARE(session.prompter().messages.first().text, kRefused);
        // At least 500 ms must have gone by. A refusal that came at once would pass the check of
        // the text as well, but it would prove nothing about a hold that ends in time.
        QVERIFY2(clock.elapsed() >= kLimitMs / 4, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(100);
        QCOMPARE(session.prompter().messages.size(), 1);
        QVERIFY(is_logged_out_layout(w));
        QVERIFY(!w.awaiting_validation);
    }

    void lost_link_logs_out_with_one_box() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // Ticked so that the window keeps the password after the login, as the check of "pw"
        // shows. Otherwise the empty password after the loss would prove nothing.
        w.checkBox_remember_credentials->setChecked(true);
        session.type_login(peer.port(), "ana", "pw");
        peer.send("USER_PATH:user/my_tests/ana");
        peer.send("USER_EXAMS:" + scorvo_test::exam_fields("1111", "A"));
        QTRY_VERIFY(w.has_current_test());
        QCOMPARE(w.password, QStringLiteral("pw"));
        peer.close();
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        QTest::qWait(50);
        QCOMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages[0].text, kLostLink);
        QVERIFY(is_logged_out_layout(w));
        // The fields are empty here even though the box was ticked. This differs from the user's
        // own logout, where the remembered name and password are put back.
        QVERIFY(w.lineEdit_user->text().isEmpty());
        QVERIFY(w.lineEdit_pass->text().isEmpty());
        QVERIFY(w.password.isEmpty());
        QVERIFY(w.permutations.isEmpty() && w.persons.isEmpty() && w.test_codes.isEmpty());
        QVERIFY(w.pending_replies.empty());
        // The tree has no rows left at this point, so a pointer kept to the selected one would
        // dangle.
        QCOMPARE(w.selected_item, nullptr);
        QCOMPARE(w.exam_type, 0);
    }

    void logout_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Ok") << true;
        QTest::newRow("Cancel") << false;
    }
    void logout() {
        QFETCH(bool, confirmed);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        w.checkBox_remember_credentials->setChecked(true);
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        // A theme other than 0 is chosen first, so that the later checks can tell a logout, which
        // goes back to 0, from a cancelled one, which leaves 2 in place.
        w.color_group->actions().at(2)->trigger();
        QCOMPARE(style_theme, 2);

        // The answer is queued before the action is triggered, because the question is asked and
        // answered while trigger() is still running.
        session.prompter().button_answers.enqueue(confirmed ? QMessageBox::Ok : QMessageBox::Cancel);
        w.action_logout->trigger();
        QCOMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages[0].text, QStringLiteral("You are going to logout."));
        QCOMPARE(session.prompter().messages[0].informative_text, QStringLiteral("Do you want to continue?"));
        if (!confirmed) {
            QVERIFY(!w.logged_out);
            QVERIFY(w.conn->isConnected());
            QVERIFY(w.treeWidget->isVisible());
            QCOMPARE(style_theme, 2);
            QCOMPARE(w.password, QStringLiteral("secret"));
            return;
        }
        QVERIFY(is_logged_out_layout(w));
        QVERIFY(!w.conn->isConnected());
        QCOMPARE(style_theme, 0);
        QVERIFY(w.password.isEmpty());
        // The remembered name and password are back in the fields.
        QCOMPARE(w.lineEdit_user->text(), QStringLiteral("ana"));
        QCOMPARE(w.lineEdit_pass->text(), QStringLiteral("secret"));
        // The program closed the link itself, so the box about a lost connection must not follow.
        // It would arrive during this wait.
        QTest::qWait(50);
        QCOMPARE(session.prompter().messages.size(), 1);
        // Signing in again finds the tests again.
        QTest::mouseClick(w.pushButton_login_accept, Qt::LeftButton);
        QTRY_VERIFY(w.has_current_test());
    }

    // The notice is given once and has to be armed again. Going online arms it, the next offline
    // report shows it and uses it up, and the report after that stays silent.
    // reset_all_parameters() arms it too, without an online report in between, which is why the
    // last report brings the second box.
    void network_offline_notice_once_until_online_or_reset() {
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // This widget has no parent, so it is a window of its own. It shows that coming online
        // enables the application's other windows as well, and not just the main one.
        QWidget other;
        other.setEnabled(false);
        w.setEnabled(false);
        // The first report after start-up shows nothing: the notice counts as given.
        w.network_manager->report(false);
        QCOMPARE(session.prompter().messages.size(), 0);
        w.network_manager->report(true);
        QVERIFY(w.isEnabled());
        QVERIFY(other.isEnabled());
        w.network_manager->report(false);
        w.network_manager->report(false);
        QCOMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages[0].text, kLostLink);
        QVERIFY(w.logged_out);
        w.reset_all_parameters();
        w.network_manager->report(false);
        QCOMPARE(session.prompter().messages.size(), 2);
    }

    void unsolicited_login_answers_are_ignored() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // Nothing signs in without a login.
        w.procesarMensaje(w.conn, kCmdUserPath, "user/my_tests/x");
        QVERIFY(w.logged_out);

        session.type_login(peer.port(), "ana", "pw");
        // Tests of nobody signed in are not shown.
        peer.send("USER_EXAMS:" + scorvo_test::exam_fields("1111", "A"));
        peer.send("NOT_CONNECTED:User not identified");
        // The peer's lines are handled in the order they were sent. Once the refusal's box is
        // there, the exam list sent before it has been dealt with too, without signing anyone in.
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().last_text(), kRefused);
        peer.send("USER_PATH:user/my_tests/ana");
        peer.send("VALIDATION:later");
        // The notice serves as a marker. It was sent after the USER_PATH line, so when it shows,
        // that line has been handled and the layout check below is not made too early.
        QTRY_VERIFY(w.frame_advertise->isVisible());
        QVERIFY(is_logged_out_layout(w));

        peer.socket = nullptr; // the next link is a new one
        session.type_login(peer.port(), "ana", "pw");
        peer.send("USER_PATH:user/my_tests/ana");
        peer.send("USER_PATH:user/my_tests/other");
        peer.send("VALIDATION:ok");
        // "ok" is too short to be a notice, so it hides the frame the first part left open. As the
        // last line sent, it also tells that both paths have been handled: the first signed in,
        // and the second was ignored.
        QTRY_VERIFY(!w.frame_advertise->isVisible());
        QCOMPARE(w.user_path, QStringLiteral("user/my_tests/ana"));
        QVERIFY(!session.folder.exists("user/my_tests/other"));
    }

    void server_notice_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two characters") << "ok" << false;
        QTest::newRow("three characters") << "New" << true;
    }
    // The length decides: "ok" has two characters and keeps the frame hidden, "New" has three and
    // shows it. The message is given to the handler directly, so neither a link nor a wait is
    // needed, and it also shows that a notice may appear while nobody is signed in.
    void server_notice() {
        QFETCH(QString, notice);
        QFETCH(bool, shown);
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        w.procesarMensaje(w.conn, kCmdValidation, notice);
        QCOMPARE(w.frame_advertise->isVisible(), shown);
        if (shown)
            QCOMPARE(w.lineEdit_advertise->text(), notice);
    }

    void keep_alive_line() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        auto* timer = w.findChild<QTimer*>(QStringLiteral("keep_alive_timer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 400000);
        // The timer already runs before anyone has signed in. It is started with the window, not
        // by the login.
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        session.type_login(peer.port(), "u1", "pw");
        QVERIFY(peer.wait_for("CON:u1\n\r"));
        peer.received.clear();
        // Changing the interval of a running QTimer restarts it with the new value, so the first
        // line comes after 5 ms instead of 400000 ms, which is 6 minutes and 40 seconds.
        timer->setInterval(5);
        QVERIFY(peer.wait_for("\n\r"));
        // At 5 ms several lines may have arrived by now, so only the first is compared. It has 15
        // bytes: 8 for "IAMHERE:", 2 for the name, 3 dashes and the 2 that end the line.
        QCOMPARE(peer.received.left(15), QByteArray("IAMHERE:u1---\n\r"));
    }

    void image_upload_data() {
        QTest::addColumn<bool>("with_picture");
        QTest::newRow("no logo32.png") << false;
        QTest::newRow("logo32.png") << true;
    }
    void image_upload() {
        QFETCH(bool, with_picture);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QByteArray png;
        if (with_picture) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(session.folder.path("logo32.png"), "PNG"));
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // The same picture is encoded a second time in memory, which gives the bytes the
            // upload has to carry and their number, p.
            QVERIFY(picture.save(&buffer, "PNG"));
        }
        session.type_login(peer.port(), "u1", "pw");
        QVERIFY(peer.wait_for("CON:u1\n\r"));
        peer.received.clear();
        QVERIFY(!w.pushButton_send_image->isVisible());
        // The button is hidden, as the line before checks, so the slot is called directly.
        w.send_image_to_server();
        const qsizetype p = png.size();
        QList<qsizetype> sizes;
        for (const scorvo_test::ShownMessage& box : session.prompter().messages) {
            QVERIFY(box.title.isEmpty());
            // The number wanted is the last word of the box's text.
            sizes << box.text.section(QLatin1Char(' '), -1).toLongLong();
        }
        // The first four boxes follow the message as it grows: 4 bytes for the size, 8 with
        // "IMG:", 8 + p with the picture, and p + 10 with the closing "\n\r". The fifth repeats
        // the total. Without a picture p is 0 and the numbers are 4, 8, 8, 10 and 10.
        QCOMPARE(sizes, (QList<qsizetype>{4, 8, 8 + p, p + 10, p + 10}));
        // The bytes "\n\r" may also turn up inside the picture's data, so finding them does not
        // prove that the message is complete. The second condition waits for the full length.
        QVERIFY(peer.wait_for("\n\r") && QTest::qWaitFor([&] { return peer.received.size() >= p + 10; }));
        // The length 10 has to be given, because the text starts with zero bytes and would
        // otherwise end at the first of them.
        QByteArray expected("\x00\x00\x00\x02IMG:\n\r", 10);
        if (with_picture) {
            expected = QByteArray(4, '\0') + "IMG:" + png + "\n\r";
            // The size field is a big-endian number of 32 bits, written over the four leading
            // zeros. It counts the picture and the closing "\n\r" but neither itself nor "IMG:",
            // so it holds p + 2 in a message of p + 10 bytes. With no picture that gives the 2
            // above.
            qToBigEndian<qint32>(qint32(p + 2), expected.data());
        }
        QCOMPARE(peer.received, expected);
    }

    void connection_check_is_hidden() {
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(!w.pushButton_check_connection->isVisible());
        // The button is hidden here too, so its slot is called directly. No link has been opened,
        // and the state shown is 0.
        w.check_connection();
        QCOMPARE(session.prompter().last_text(), QStringLiteral("Estado de conexi\u00f3n: 0"));
    }
};

// The class has Q_OBJECT and is defined in this .cpp file, so the code moc generates for it is
// included below, after the full definition.
SCORVO_TEST_CLASS(TestMainWindowSession)
#include "test_main_window_session.moc"
