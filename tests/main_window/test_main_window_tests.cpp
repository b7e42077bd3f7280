// The tree of the user's tests, the current test and the commands on it: new, edit, delete, combine,
// and the answer-key and people editors that open on the server's replies.

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "model/global_settings.h"
#include "model/ui/my_qscrollarea.h"
#include "results/ui/combine_results.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QActionGroup>
#include <QApplication>

namespace {

using scorvo_test::ScriptedPeer;
using scorvo_test::SessionFixture;
using scorvo_test::sign_in_to_peer;

// A survey of q questions and s subjects as the server lists it; fixed is 17, 20 or 21 (the elements
// the record has before its texts, counting the user's folder the window puts in front).
QByteArray survey_fields(const QByteArray& code, int fixed, int q, int s) {
    // The values stand in the order of the server's record: the code, q questions, s subjects,
    // then settings such as the name "Poll", the kind "2", the 5 boxes per subject and the
    // captions. There are 20 here, so with the user's folder in front the longest form has 21
    // elements.
    QList<QByteArray> fields{code,
                             QByteArray::number(q),
                             QByteArray::number(s),
                             "0",
                             "1",
                             "0",
                             "0",
                             "Poll",
                             "2",
                             "5",
                             "ID",
                             "CoDe",
                             "GRouP",
                             "T",
                             "S",
                             "logo.png",
                             "Nom",
                             "Ape",
                             "Fec",
                             "1"};
    // One element less than fixed is kept, because the window adds the folder itself. With fixed
    // 17 the list ends at "logo.png"; with 20 it also has the three captions "Nom", "Ape" and
    // "Fec"; with 21 it keeps the final "1" too.
    fields = fields.mid(0, fixed - 1);
    // The question texts follow the fixed part directly, so in the window's record, counted from 0
    // with the folder, "Q1" sits at index fixed. That is the value the tests expect in
    // first_question_field. The subjects start q places later.
    for (int k = 1; k <= q; ++k)
        fields << "Q" + QByteArray::number(k);
    for (int k = 1; k <= s; ++k)
        fields << "S" + QByteArray::number(k);
    return fields.join(";;;");
}

// A round trip on the window's link: every request sent before it has been answered when it returns.
bool round_trip(VentanaPrincipal& w) {
    // The spy is set up before the request goes out, so the reply cannot slip by between sending
    // and waiting.
    QSignalSpy replies(w.conn, &ClientConnection::newMessage);
    const QString code = w.current_test.code;
    // The request for the keys of a test serves as a harmless marker: it changes nothing on the
    // server. When no test is current the code "1" stands in, since an answer is needed, not its
    // contents.
    w.conn->send(answers_request(w.user, code.isEmpty() ? QStringLiteral("1") : code));
    // The wait runs the event loop and gives false if no keys reply comes before Qt's default
    // timeout, so callers wrap the result in QVERIFY.
    return QTest::qWaitFor([&] {
        // Other messages may arrive on the same link, so the whole list is searched for the
        // command, which is the second argument of newMessage.
        for (const QList<QVariant>& reply : replies)
            if (reply.at(1).toString() == kCmdUserExAns)
                return true;
        return false;
    });
}

} // namespace

// Qt Test runs the private slots as tests and feeds those with a matching _data slot one row at a
// time. Tests that follow a change through to storage sign in to a LiveServer; those that need
// exact, odd or late messages use a ScriptedPeer, which records requests and sends what it is
// told. RecordingOpeners catches the requests to open a form or editor, so the test itself plays
// the form's part. It is declared before the SessionFixture and so destroyed after it.
class TestMainWindowTests : public QObject {
    Q_OBJECT
private slots:
    // Walks one session through the three commands in order, each step starting from the list the
    // one before left: 1111 and 1112, then 1113 added, then 1111 renamed and at last deleted.
    void new_edit_and_delete_through_the_windows_link() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Zoology"),
                                                       scorvo_test::exam_fields("1112", "Algebra")}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));

        // New: the chooser gets the codes; the test it saves becomes current when it is listed.
        w.activateWindow();
        // A keyboard shortcut fires only in an active window, so Ctrl+N must wait for the
        // activation to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(openers.choosers.size(), 1);
        const NewTestChooserRequest chooser = openers.choosers[0];
        QCOMPARE(chooser.test_codes, (QList<int>{1111, 1112}));
        QCOMPARE(chooser.user, QStringLiteral("ana"));
        QCOMPARE(chooser.user_path, QStringLiteral("user/my_tests/ana"));
        QCOMPARE(chooser.connection, w.conn);
        QCOMPARE(chooser.main_window, &w);
        // The flag is raised when New is chosen and used up by the next list: that is how the
        // window knows to make the added test current instead of keeping the old one.
        QVERIFY(w.select_last_pending);
        // This is what the chooser does on saving: it sends the new record over the connection it
        // was handed. Since that is the window's own link, the updated list comes back to the
        // window.
        chooser.connection->send(
            user_request(QStringLiteral("CIN:"), chooser.user,
                         QString::fromLatin1(scorvo_test::exam_fields("1113", "Botany"))));
        QTRY_COMPARE(w.current_test.code, QStringLiteral("1113"));
        QVERIFY(!w.select_last_pending);
        // The tree now reads Algebra, Botany, Zoology, so the new test is in row 1 although the
        // server stored it last.
        QTRY_COMPARE(w.treeWidget->topLevelItem(1)->text(0), QStringLiteral("Botany")); // sorted by name

        // Edit: the form gets the exam; once it saves, the same test is current again.
        w.treeWidget->setCurrentItem(session.row_of("1111"));
        QCOMPARE(w.current_test.code, QStringLiteral("1111"));
        w.action_edit->trigger();
        QCOMPARE(openers.exam_forms.size(), 1);
        const ExamFormRequest form = openers.exam_forms[0];
        QCOMPARE(form.exam.QS_code_in, QStringLiteral("1111"));
        QCOMPARE(form.exam.QS_name, QStringLiteral("Zoology"));
        QCOMPARE(form.test_codes, (QList<int>{1111, 1112, 1113}));
        QCOMPARE(form.connection, w.conn);
        // Edit raises a different flag from New: the coming list must bring back the test with the
        // same code, not the last one listed.
        QVERIFY(w.reselect_pending);
        form.connection->send(user_request(QStringLiteral("CEN:"), form.user,
                                           QString::fromLatin1(scorvo_test::exam_fields("1111", "Zoo"))));
        // The name is what to wait for. The code is 1111 before and after the save, so waiting for
        // the code would succeed at once, before the new list has arrived.
        QTRY_COMPARE(w.current_test.name, QStringLiteral("Zoo"));
        QCOMPARE(w.current_test.code, QStringLiteral("1111"));
        QVERIFY(!w.reselect_pending);

        // Delete: nothing is sent unless confirmed; then the first test is current.
        w.action_delete->trigger();
        QCOMPARE(session.prompter().last_text(), QStringLiteral("The file is going to be deleted."));
        // A check made at once would pass even if a delete request were on its way. After the
        // round trip such a request would have been handled, so three tests still stored means
        // none was sent.
        QVERIFY(round_trip(w));
        QCOMPARE(server.tests_of("ana").size(), 3);
        // The queued Ok is taken by the next box, so it has to be in place before the action is
        // triggered.
        session.prompter().button_answers.enqueue(QMessageBox::Ok);
        w.action_delete->trigger();
        QTRY_COMPARE(server.tests_of("ana").size(), 2);
        // Algebra, 1112, is the first row once Zoo is gone. The list comes after the server's
        // change, so both are waited for separately.
        QTRY_COMPARE(w.current_test.code, QStringLiteral("1112"));
        QCOMPARE(w.test_codes, (QList<int>{1112, 1113}));
        // One box for the refused deletion and one for the confirmed one; the deletion itself
        // raises no further message.
        QCOMPARE(session.prompter().messages.size(), 2);
    }

    // An editor opened and closed brings no list, so its re-selection is still pending when New is
    // chosen: the test that New saves becomes current all the same.
    void a_new_test_is_current_after_an_editor_was_opened() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Zoology")}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTest::mouseClick(w.pushButton_NEncuesta_setans, Qt::LeftButton);
        // The editor is recorded but never saves, so no new list follows and the flag for
        // re-selection stays up going into New.
        QTRY_COMPARE(openers.answer_key_editors.size(), 1);

        w.accionNuevoLanzada_encuesta();
        QCOMPARE(openers.choosers.size(), 1);
        // If the old re-selection won over New, the list that answers this would make 1111 current
        // again instead of 1112.
        openers.choosers[0].connection->send(
            user_request(QStringLiteral("CIN:"), QStringLiteral("ana"),
                         QString::fromLatin1(scorvo_test::exam_fields("1112", "Algebra"))));
        QTRY_COMPARE(w.current_test.code, QStringLiteral("1112"));
        // The highlighted row must agree with current_test, as commands work on the latter while
        // the user sees the former.
        QCOMPARE(w.treeWidget->currentItem(), session.row_of("1112"));
    }

    // The keys reply of a test just made current is still due when People is clicked: the people
    // editor opens, not the answer-key editor.
    void the_editor_asked_for_opens() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Zoology"),
                                                       scorvo_test::exam_fields("1112", "Algebra")}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        // Replies from signing in are let through first, so that what is pending below stems from
        // the change of row and the click.
        QTRY_VERIFY(w.pending_replies.empty());
        // Making the row current already asks for the keys and people of 1112. The click follows
        // without returning to the event loop, so those replies are still outstanding when the
        // people editor is requested.
        w.treeWidget->setCurrentItem(session.row_of("1112"));
        QTest::mouseClick(w.pushButton_NEncuesta_set_names, Qt::LeftButton);
        QTRY_COMPARE(openers.people_editors.size(), 1);
        // The remaining replies must have arrived before the next check, or a keys reply that
        // wrongly opened its editor could come after the test had looked.
        QTRY_VERIFY(w.pending_replies.empty());
        QVERIFY(openers.answer_key_editors.isEmpty());
        QCOMPARE(openers.people_editors[0].test_code, QStringLiteral("1112"));
    }

    // Each editor opens with the rows of the reply it opens on, as the server sent them: its Save
    // compares them with what the server keeps then.
    void an_editor_opens_with_the_rows_it_was_read_from() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Zoology")}));
        const qint64 test = scorvo_test::stored_test(server, "ana", "1111")->id;
        // The rows are put straight into the store before signing in, so the window can know them
        // only from the server's replies.
        QVERIFY(server.store().set_answer_keys(test, {{"1", "2", "A;B;C"}}));
        // The last two fields are single blanks on purpose: they must come through untrimmed,
        // giving the ending "+++ +++ " in the expected text.
        QVERIFY(server.store().set_people(test, {{"Eva", "Diaz", "12345678", "1", "2", " ", " "}}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_VERIFY(w.pending_replies.empty());

        QTest::mouseClick(w.pushButton_NEncuesta_setans, Qt::LeftButton);
        QTRY_COMPARE(openers.answer_key_editors.size(), 1);
        // stored_rows is optional; value_or makes an absent value show up as "none" in the failure
        // message instead of being read as an empty list of rows.
        QCOMPARE(openers.answer_key_editors[0].stored_rows.value_or("none"), QStringLiteral("1+++2+++A;B;C"));
        QTest::mouseClick(w.pushButton_NEncuesta_set_names, Qt::LeftButton);
        QTRY_COMPARE(openers.people_editors.size(), 1);
        QCOMPARE(openers.people_editors[0].stored_rows.value_or("none"),
                 QStringLiteral("Eva+++Diaz+++12345678+++1+++2+++ +++ "));
    }

    // Each row names a command and the text of its box. Only edit and delete have wording of their
    // own; the other three share one sentence.
    void commands_without_current_test_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("edit") << "edit"
                              << "Select a test to edit.";
        QTest::newRow("delete") << "delete"
                                << "You can not delete anything.";
        QTest::newRow("combine") << "combine"
                                 << "Select one test first.";
        QTest::newRow("answer keys") << "keys"
                                     << "Select one test first.";
        QTest::newRow("people") << "people"
                                << "Select one test first.";
    }
    // Calls the command's method directly, and checks that without a current test it tells the
    // user and goes no further: no flag raised, no form opened, no request sent.
    void commands_without_current_test() {
        QFETCH(QString, command);
        ScriptedPeer peer;
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(session, peer, {})); // an empty list: no test is current
        QVERIFY(!w.has_current_test());
        // Signing in has already sent requests, which are dropped here so that the last check sees
        // just what the command sends.
        peer.received.clear();
        if (command == "edit")
            w.edit_exam();
        else if (command == "delete")
            w.delete_exam_from_bbdd();
        else if (command == "combine")
            w.show_combine_results();
        else if (command == "keys")
            w.show_set_permutations_form();
        else
            w.show_set_names_form();
        QCOMPARE(session.prompter().messages.size(), 1);
        QCOMPARE(session.prompter().messages[0].title, QStringLiteral("Test not found"));
        QCOMPARE(session.prompter().messages[0].icon, prompts::Icon::Information);
        QTEST(session.prompter().messages[0].text, "text");
        // A flag left up would act on a later message: form_pending could open an editor and
        // reselect_pending could alter the selection when the next list comes.
        QVERIFY(!w.form_pending && !w.reselect_pending);
        QVERIFY(openers.exam_forms.isEmpty() && openers.survey_forms.isEmpty());
        // A stray request would need the event loop to reach the peer, so it gets a short while to
        // show up before the list is found empty.
        QTest::qWait(20);
        QVERIFY(peer.received.isEmpty());
    }

    void combine_opens_on_the_current_test() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The full form of 21 elements, with 3 questions and 2 subjects; for a survey num_answers
        // holds the number of subjects.
        QVERIFY(sign_in_to_peer(session, peer, survey_fields("1200", 21, 3, 2)));
        QVERIFY(w.has_current_test());
        QTest::mouseClick(w.pushButton_combine_results, Qt::LeftButton);
        QVERIFY(w.combine_window);
        QCOMPARE(w.combine_window->test_code, QStringLiteral("1200"));
        QCOMPARE(w.combine_window->test_kind, 2);
        QCOMPARE(w.combine_window->num_questions, 3);
        QCOMPARE(w.combine_window->num_answers, 2);
        // A survey's files are combined only when their boxes per subject are the survey's own.
        QCOMPARE(w.combine_window->boxes_per_subject, 5);
        QCOMPARE(w.combine_window->windowModality(), Qt::ApplicationModal);
        // The window is destroyed here by the test, and the member is cleared so that it does not
        // keep the address of a deleted object.
        delete w.combine_window;
        w.combine_window = nullptr;
    }

    // The dates come as a list of their own, matched to the tests by position. A date too many is
    // ignored, and tests beyond the end of the list get an empty column.
    void dates_follow_their_tests_data() {
        QTest::addColumn<QByteArray>("dates");
        QTest::addColumn<QStringList>("expected"); // column 2 of the tests 1111, 1112, 1113
        QTest::newRow("3 dates for 3 tests") << QByteArray("d1---d2---d3") << QStringList{"d1", "d2", "d3"};
        QTest::newRow("4 dates for 3 tests")
            << QByteArray("d1---d2---d3---d4") << QStringList{"d1", "d2", "d3"};
        QTest::newRow("1 date for 3 tests") << QByteArray("d1") << QStringList{"d1", "", ""};
        QTest::newRow("empty") << QByteArray("") << QStringList{"", "", ""};
    }
    void dates_follow_their_tests() {
        QFETCH(QByteArray, dates);
        QFETCH(QStringList, expected);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The names are chosen so that the server's order, Zeta, alfa, Beta, differs from the
        // tree's, alfa, Beta, Zeta. Dates given out by tree row would put d1 on alfa; by the
        // server's order it belongs to Zeta, 1111.
        QVERIFY(sign_in_to_peer(session, peer,
                                scorvo_test::exam_fields("1111", "Zeta") + "---" +
                                    scorvo_test::exam_fields("1112", "alfa") + "---" +
                                    scorvo_test::exam_fields("1113", "Beta")));
        // The message is handed to the window directly, without the link, so the columns can be
        // checked at once.
        w.procesarMensaje(w.conn, kCmdUserExDate, QString::fromLatin1(dates));
        const QStringList codes{"1111", "1112", "1113"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(session.row_of(codes[i])->text(2), expected[i]);
        // With no dates there is no more to learn; the order and the second message are checked in
        // the other rows.
        if (dates.isEmpty())
            return;
        // Sorted by name, upper-cased; a second date message still reaches each test.
        QCOMPARE(w.treeWidget->topLevelItem(0)->text(0), QStringLiteral("alfa"));
        QCOMPARE(w.treeWidget->topLevelItem(2)->text(0), QStringLiteral("Zeta"));
        // By now the tree is sorted, so this shows that the match still goes by the server's list
        // and not by the rows as they stand.
        w.procesarMensaje(w.conn, kCmdUserExDate, QStringLiteral("x1---x2---x3"));
        QCOMPARE(session.row_of("1111")->text(2), QStringLiteral("x1"));
        QCOMPARE(session.row_of("1112")->text(2), QStringLiteral("x2"));
        QCOMPARE(session.row_of("1113")->text(2), QStringLiteral("x3"));
        // The children of a test are the elements of its record, folder first and code second.
        // Sorting must be limited to the top level, or the fields would lose their places.
        QCOMPARE(session.row_of("1111")->child(1)->text(0),
                 QStringLiteral("1111")); // field rows stay in order
    }

    void list_with_empty_and_short_records() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // Split at "---" this gives four records: test A, the two-element "a;;;b", test B and an
        // empty one after the last separator. Two of them become rows, but test_records keeps all
        // four.
        QVERIFY(sign_in_to_peer(session, peer,
                                scorvo_test::exam_fields("1111", "A") + "---a;;;b---" +
                                    scorvo_test::exam_fields("1112", "B") + "---"));
        QCOMPARE(w.treeWidget->topLevelItemCount(), 2);
        QCOMPARE(w.test_codes, (QList<int>{1111, 1112}));
        QCOMPARE(w.test_records.size(), 4);
        // The dates keep their places in the server's list.
        w.procesarMensaje(w.conn, kCmdUserExDate, QStringLiteral("d1---d2---d3---d4"));
        // B is the second row but the third record, so it takes d3. Had the unusable record been
        // dropped from the count, it would have got d2.
        QCOMPARE(session.row_of("1112")->text(2), QStringLiteral("d3"));
        // An empty list empties the tree but keeps the codes for the forms.
        peer.send("USER_EXAMS:");
        QTRY_COMPARE(w.treeWidget->topLevelItemCount(), 0);
        QCOMPARE(w.selected_item, nullptr);
        QVERIFY(!w.has_current_test());
        QCOMPARE(w.test_codes, (QList<int>{1111, 1112}));
    }

    // A test whose code would climb out of the user's folder never gets a row, so no command makes
    // its folders.
    void a_code_that_is_not_digits_gets_no_row() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The refused record comes first, so the current test shows that selection passes on to
        // the first row that exists.
        QVERIFY(sign_in_to_peer(session, peer,
                                scorvo_test::exam_fields("../../x", "Escape") + "---" +
                                    scorvo_test::exam_fields("1112", "B")));
        QCOMPARE(w.treeWidget->topLevelItemCount(), 1);
        QCOMPARE(w.current_test.code, QStringLiteral("1112"));
        // Correct is the command tried because it works with the test's folders; it is run on the
        // accepted test and must leave nothing behind for the refused one.
        w.action_correct->trigger();
        QTest::qWait(50);
        // "user/my_tests/ana/../../x_Escape" would be "user/x_Escape".
        QVERIFY(!QFileInfo::exists(session.folder.path(QStringLiteral("user/x_Escape"))));
    }

    // The replies carry no test code, so the window can tell whose they are only by the order of
    // its requests, kept in pending_replies. The test answers strictly in that order: first what
    // was asked about A, then about B.
    void late_replies_of_another_test_are_dropped() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(session, peer,
                                scorvo_test::exam_fields("1111", "A") + "---" +
                                    scorvo_test::exam_fields("1112", "B")));
        // The peer stays silent after this, so the requests about A are known to be sent and still
        // unanswered when B is clicked.
        QVERIFY(peer.wait_for("NAM:ana---1111\n\r"));
        // B is clicked before the server answered about A.
        QTreeWidgetItem* b = session.row_of("1112");
        QTest::mouseClick(w.treeWidget->viewport(), Qt::LeftButton, {},
                          w.treeWidget->visualItemRect(b).center());
        QCOMPARE(w.current_test.code, QStringLiteral("1112"));
        // A click loads the row twice: once for the selection, once for the click.
        QVERIFY(QTest::qWaitFor([&] { return peer.received.count("NAM:ana---1112") == 2; }));
        // The requests are counted rather than assumed, because one reply too few or too many
        // would shift the match and hand a reply about A to B.
        const qsizetype about_a = peer.received.count("ANS:ana---1111");
        const qsizetype about_b = peer.received.count("ANS:ana---1112");
        QCOMPARE(peer.received.count("NAM:ana---1111"), about_a);
        for (qsizetype i = 0; i < about_a; ++i) {
            peer.send("USER_EX_ANS:1+++1+++A;A");
            peer.send("USER_EX_NAM:Ann+++Old+++11111111+++1+++1++++++");
        }
        QTest::qWait(50);
        QVERIFY(w.permutations.isEmpty());
        QVERIFY(w.persons.isEmpty());
        // "NULL" is the value for no keys yet; A's reply must not have replaced it even though it
        // has the form of a good one.
        QCOMPARE(w.answers_message, QStringLiteral("NULL"));
        for (qsizetype i = 0; i < about_b; ++i) {
            peer.send("USER_EX_ANS:2+++1+++B;C");
            peer.send("USER_EX_NAM:Bob+++New+++22222222+++1+++1++++++");
        }
        QTRY_COMPARE(w.permutations.size(), 1);
        // The letters are kept without their separators: "B;C" becomes "BC". The raw text stays in
        // answers_message.
        QCOMPARE(w.permutations[0].answers, QByteArray("BC"));
        QCOMPARE(w.answers_message, QStringLiteral("2+++1+++B;C"));
        QTRY_VERIFY(w.pending_replies.empty());
        QCOMPARE(w.persons.size(), 1);
        // A reply that nobody asked for is dropped too.
        peer.send("USER_EX_NAM:Cy+++Late+++33333333+++1+++1++++++");
        QTest::qWait(50);
        QCOMPARE(w.persons.size(), 1);
        QCOMPARE(w.persons[0].name, QStringLiteral("Bob"));
    }

    // Exams with and without the marks on the sheet that the editor depends on. The arguments
    // after the name switch off ID, code and group: keys need a code or a group, people need an
    // ID.
    void editors_open_on_the_servers_reply_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<bool>("people");
        QTest::addColumn<QString>("box");         // empty: the editor opens
        QTest::addColumn<QStringList>("details"); // what the box's informative text says in plain words
        QTest::newRow("answer keys") << scorvo_test::exam_fields("1111", "A") << false << "" << QStringList();
        QTest::newRow("answer keys, no code or group")
            << scorvo_test::exam_fields("1111", "A", "1", "0", "0") << false
            << "Your test does not have code or group to define a permutation."
            << QStringList{"This test has no code and no group on its sheets, so it takes no answer key. Its "
                           "sheets are read when they are corrected, but never marked.",
                           "tick \"PERMUTATION ID ->\""};
        QTest::newRow("people") << scorvo_test::exam_fields("1111", "A") << true << "" << QStringList();
        QTest::newRow("people, no ID") << scorvo_test::exam_fields("1111", "A", "0") << true
                                       << "Your test does not have ID for evaluated people to insert the "
                                          "corresponding names."
                                       << QStringList();
    }
    void editors_open_on_the_servers_reply() {
        QFETCH(QByteArray, fields);
        QFETCH(bool, people);
        QFETCH(QString, box);
        QFETCH(QStringList, details);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {fields}));
        const qint64 id = scorvo_test::stored_test(server, "ana", "1111")->id;
        QVERIFY(server.store().set_answer_keys(id, {{"1", "2", "A;B"}}));
        // The name begins with the same letters as the "NULL" reply, in another case, and the
        // reply begins with the name. It must still count as a person.
        QVERIFY(server.store().set_people(id, {{"Nullah", "Diaz", "12345678", "1", "2", "", ""}}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_VERIFY(w.pending_replies.empty());

        // The casts give both branches of the conditional the same pointer type.
        QTest::mouseClick(people ? static_cast<QAbstractButton*>(w.pushButton_NEncuesta_set_names)
                                 : static_cast<QAbstractButton*>(w.pushButton_NEncuesta_setans),
                          Qt::LeftButton);
        QVERIFY(w.form_pending);
        // The click only asks; the decision to open the editor or show the box falls when the
        // reply comes, and either way the request is then finished.
        QTRY_VERIFY(!w.form_pending);
        const QList<ListEditorRequest>& opened = people ? openers.people_editors : openers.answer_key_editors;
        // Whichever button was clicked, the other editor must stay shut, in the rows that end in a
        // box as well.
        QVERIFY((people ? openers.answer_key_editors : openers.people_editors).isEmpty());
        if (!box.isEmpty()) {
            QVERIFY(opened.isEmpty());
            QCOMPARE(session.prompter().messages.size(), 1);
            QCOMPARE(session.prompter().messages[0].text, box);
            QCOMPARE(session.prompter().messages[0].icon, prompts::Icon::Warning);
            for (const QString& detail : details)
                QVERIFY2(session.prompter().messages[0].informative_text.contains(detail),
                         qPrintable(detail));
            return;
        }
        QCOMPARE(opened.size(), 1);
        ListEditorRequest request = opened[0];
        QCOMPARE(request.test_record, w.current_test.record);
        QCOMPARE(request.test_record.size(), 20);
        QCOMPARE(request.test_type, 1);
        QCOMPARE(request.test_code, QStringLiteral("1111"));
        QCOMPARE(request.num_questions, 20);
        QCOMPARE(request.num_answers, 4);
        QCOMPARE(request.use_code, 1);
        QCOMPARE(request.use_group, 1);
        QCOMPARE(request.user, QStringLiteral("ana"));
        QCOMPARE(request.connection, w.conn);
        QCOMPARE(request.main_window, &w);
        QCOMPARE(request.keys.size(), 1);
        QCOMPARE(request.keys[0].answers, QByteArray("AB"));
        QCOMPARE(request.people.size(), 1);
        QCOMPARE(request.people[0].name, QStringLiteral("Nullah"));
        // The editor's copies outlive the window's lists.
        w.reset_all_parameters();
        QCOMPARE(request.keys.size(), 1);
        QCOMPARE(request.test_record.size(), 20);
    }

    void null_reply_opens_nothing_and_keeps_the_request() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        scorvo_test::RecordingOpeners openers;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        // Signing in must be fully answered while the test still exists, so that the next people
        // reply is the one that reports it gone.
        QTRY_VERIFY(w.pending_replies.empty());
        // The test is gone from the server: it answers "NULL".
        QVERIFY(server.store().delete_test(scorvo_test::stored_test(server, "ana", "1111")->id));
        QTest::mouseClick(w.pushButton_NEncuesta_set_names, Qt::LeftButton);
        QTRY_VERIFY(w.pending_replies.empty());
        QCOMPARE(w.names_message, QStringLiteral("NULL"));
        QVERIFY(w.persons.isEmpty());
        // The request stays up because nothing came to open an editor on, and no message is shown;
        // cancel_f2 below is a way to take it back.
        QVERIFY(w.form_pending);
        QVERIFY(openers.people_editors.isEmpty());
        QVERIFY(session.prompter().messages.isEmpty());
        // Leaving the request: the correction frame's "Back".
        w.cancel_f2();
        QVERIFY(!w.form_pending);
    }

    // No RecordingOpeners here, so nothing is set to open the forms. The commands must still run
    // through their flags and requests without a box or a failure.
    void editors_without_openers_ask_the_server_only() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        w.show_set_permutations_form();
        QTRY_VERIFY(!w.form_pending);
        w.edit_exam();
        QVERIFY(w.reselect_pending);
        w.accionNuevoLanzada_encuesta();
        QVERIFY(session.prompter().messages.isEmpty());
        // New lowers the flag that Edit raised, so the two wishes for the next list are never both
        // pending here.
        QVERIFY(!w.reselect_pending && w.select_last_pending);
    }

    void selection_copies_the_record_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("big_letters");
        QTest::addColumn<int>("first_question");
        const QByteArray exam = scorvo_test::exam_fields("1111", "A");
        // Splitting at single semicolons turns each ";;;" into two empty pieces, so 15 values take
        // 15 + 14 * 2 = 43 pieces, which is 15 * 3 - 2. With the folder that makes 16 elements.
        const QByteArray exam_15 = exam.split(';').mid(0, 15 * 3 - 2).join(';');
        QTest::newRow("exam of 16 elements") << exam_15 << 1 << "NamE"
                                             << "0" << 21;
        QTest::newRow("exam of 20 elements") << exam << 1 << "NamE"
                                             << "0" << 21;
        // Without the captions and the last setting the defaults "NamE" and "0" apply. From 20
        // elements on the caption is "Nom", and at 21 the last element sets the big letters to
        // "1".
        QTest::newRow("survey of 17 + q + s") << survey_fields("1200", 17, 3, 2) << 2 << "NamE"
                                              << "0" << 17;
        QTest::newRow("survey of 20 + q + s") << survey_fields("1200", 20, 3, 2) << 2 << "Nom"
                                              << "0" << 20;
        QTest::newRow("survey of 21 + q + s") << survey_fields("1200", 21, 3, 2) << 2 << "Nom"
                                              << "1" << 21;
    }
    void selection_copies_the_record() {
        QFETCH(QByteArray, fields);
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(QString, big_letters);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // This value is global and outlives the window, so it is set before the record is read. An
        // exam does not touch it, hence the 21 expected in the exam rows; a survey sets it to its
        // own length without texts.
        first_question_field = 21;
        QVERIFY(sign_in_to_peer(session, peer, fields));
        QCOMPARE(w.exam_type, type);
        QVERIFY2(w.current_test.sheet.ok, qPrintable(w.current_test.sheet.error));
        QTEST(int(first_question_field), "first_question");
        // The two kinds fill separate structures, so the one that belongs to the record's kind is
        // the one to look at.
        if (type == 1) {
            QCOMPARE(w.exam_parameters.QS_field_name, caption);
            QCOMPARE(w.exam_parameters.QS_big_letters, big_letters);
        } else {
            QCOMPARE(w.encuesta_parameters.QS_field_name, caption);
            QCOMPARE(w.encuesta_parameters.QS_big_letters, big_letters);
            QCOMPARE(w.encuesta_parameters.vec_questions, (QStringList{"Q1", "Q2", "Q3"}));
            QCOMPARE(w.encuesta_parameters.vec_subjects, (QStringList{"S1", "S2"}));
        }
        QCOMPARE(w.label_4->text(), QStringLiteral("Test to correct: %1 ;   #%2")
                                        .arg(type == 1 ? "A" : "Poll", type == 1 ? "1111" : "1200"));
        first_question_field = 21;
    }

    // The correction panel keeps naming the current test when the language changes.
    void the_correction_title_follows_the_language() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Zoology")));
        // The language is switched through its menu action, found by the code in the action's
        // data, so the same path runs as for a user's choice.
        const auto switch_to = [&w](const QString& code) {
            for (QAction* action : w.language_group->actions())
                if (action->data().toString() == code)
                    action->trigger();
        };
        switch_to(QStringLiteral("es"));
        QTRY_COMPARE(w.label_4->text(), QStringLiteral("Test a corregir: Zoology ;   #1111"));
        switch_to(QStringLiteral("en"));
        QTRY_COMPARE(w.label_4->text(), QStringLiteral("Test to correct: Zoology ;   #1111"));
    }

    void field_rows_and_records_the_sheets_refuse() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // A survey first, then an exam whose record ends early.
        QVERIFY(sign_in_to_peer(
            session, peer, survey_fields("1200", 20, 3, 2) + "---1111;;;20;;;4;;;1;;;1;;;1;;;0;;;Short;;;1"));
        QCOMPARE(first_question_field, 20);
        QTreeWidgetItem* survey = session.row_of("1200");
        QTreeWidgetItem* short_exam = session.row_of("1111");
        QCOMPARE(short_exam->childCount(), 10);

        // A field row is no test: nothing changes.
        QVERIFY(QTest::qWaitFor([&] { return peer.received.count("NAM:ana---1200") == 2; }));
        peer.received.clear();
        w.load_selected_exam(survey->child(3));
        QCOMPARE(w.current_test.code, QStringLiteral("1200"));
        QTest::qWait(20);
        QVERIFY(peer.received.isEmpty());

        // The short exam can be current, and deleted, though no sheet can be drawn from it.
        w.treeWidget->setCurrentItem(short_exam);
        // The kind is the last element the record has, so the exam is still recognised and its
        // name read; the logo lies beyond the end and comes out empty.
        QCOMPARE(w.exam_type, 1);
        QVERIFY(w.has_current_test());
        QVERIFY(!w.current_test.sheet.ok);
        QCOMPARE(w.current_test.sheet.error, QStringLiteral("The test's record is incomplete: 10 fields."));
        QCOMPARE(w.exam_parameters.QS_name, QStringLiteral("Short"));
        QCOMPARE(w.exam_parameters.QS_logo, QString());
        QCOMPARE(first_question_field, 20); // an exam leaves it
        session.prompter().button_answers.enqueue(QMessageBox::Ok);
        w.action_delete->trigger();
        // Deleting needs just the user and the code, so a record too short to draw can still be
        // got rid of.
        QVERIFY(peer.wait_for("DIN:ana---1111\n\r"));
        first_question_field = 21;
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so moc's output is included below, after
// the full declaration it depends on.
SCORVO_TEST_CLASS(TestMainWindowTests)
#include "test_main_window_tests.moc"
