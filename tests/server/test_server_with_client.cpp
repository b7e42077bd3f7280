// The server driven by the program's own client link, as the main window, the forms and the editors
// use it.

#include "app/client_connection.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One signed-in program: its link and what the server sent it.
struct Program {
    // Declared first because both spies connect to it as they are built, and members are built in
    // the order of their declaration. On destruction the spies go before the link.
    ClientConnection link;
    // Queue of messages not yet looked at. next() takes them from the front and reads the command
    // from argument 1 and the payload from argument 2.
    QSignalSpy messages{&link, &ClientConnection::newMessage};
    QSignalSpy lost{&link, &ClientConnection::disconnected};
    QString user;

    // True means only that the link was made, not that the login was accepted: login_refused gets
    // true here with a wrong password and then reads the refusal as a message.
    bool connect_as(quint16 port, const QString& name, const QString& password) {
        user = name;
        return link.connectToServer(QStringLiteral("127.0.0.1"), port, name, password, kClientVersion);
    }
    // Reads up to the dates, the last of the login messages that login_accepted expects. The
    // login's own test list is dropped on the way, so the next list a test reads belongs to a
    // change it made.
    bool sign_in(quint16 port, const QString& name, const QString& password) {
        return connect_as(port, name, password) && next(kCmdUserPath) && next(kCmdUserExDate);
    }
    // The payload of the next message of this command; the messages before it are passed over.
    std::optional<QString> next(const QString& command, int timeout_ms = 10000) {
        // Stays without a value when the time runs out, which keeps "no message" apart from a
        // message whose payload is empty. A comparison with QString() therefore fails if nothing
        // came.
        std::optional<QString> payload;
        (void)QTest::qWaitFor(
            [&] {
                // Messages are taken out for good, so a test must ask for commands in the order
                // they arrive: asking for the dates first would drop a list that came before them.
                // Messages behind the match stay queued for the next call.
                while (!messages.isEmpty()) {
                    const QList<QVariant> args = messages.takeFirst();
                    if (args.at(1).toString() == command) {
                        payload = args.at(2).toString();
                        return true;
                    }
                }
                // Returning false lets qWaitFor process events, which is when the link can receive
                // more, and then try again. With a timeout of 0 this is little more than a look at
                // what has already arrived.
                return false;
            },
            timeout_ms);
        return payload;
    }
    // The test list that follows a change, as records without the user path.
    QList<QStringList> next_list() {
        // A missing message and an empty list both give an empty result here. A test that must
        // tell them apart calls next(kCmdUserExams) itself.
        const std::optional<QString> payload = next(kCmdUserExams);
        QList<QStringList> out;
        if (payload)
            for (const QStringList& record : test_records_from_list(QString(), *payload))
                out << record.mid(1);
        return out;
    }
};

// UTF-8 carrier text, as the forms put captions, titles and statements into a definition.
QString carried(const QString& text) {
    // Each UTF-8 byte becomes one character: "é" is the bytes C3 A9 and turns into the two
    // characters U+00C3 U+00A9, and "€" turns into three. The result holds no character above
    // U+00FF, so it fits a Latin-1 line.
    return QString::fromLatin1(text.toUtf8());
}

// Only the code and the name vary, so a test can call this again with any name to get the titles
// and the statement it expects back. Those texts hold quotes, a line feed and a character outside
// Latin-1 on purpose of the round trip.
exam_parameters exam(const QString& code, const QString& name) {
    exam_parameters e;
    e.QS_code_in = code;
    e.QS_num_quest = "3";
    e.QS_num_answers = "4";
    e.QS_use_id = "1";
    e.QS_use_code = "1";
    e.QS_use_group = "1";
    e.QS_correct_file = "0";
    e.QS_name = name;
    e.QS_test_type = "1";
    e.QS_id_title = carried(QString::fromUtf8("N\u00famero d'identit\u00e9"));
    e.QS_code_title = "CoDe";
    e.QS_group_title = "GRouP";
    e.QS_test_title = carried(QString::fromUtf8("T\u00edtulo \u20ac 'x'"));
    e.QS_test_enunciado = carried(QString::fromUtf8("L\u00ednea 1\nl\u00ednea 2"));
    e.QS_logo = "logo.png";
    e.QS_field_name = "NamE";
    e.QS_field_surname = "SurnamE";
    e.QS_field_date = "DatE";
    e.QS_big_letters = "0";
    return e;
}

// An exam record filled from a listed test, as the main window does when a test is selected.
exam_parameters exam_from_fields(const QStringList& f) {
    exam_parameters e;
    // The order must be that of the fields in a listed record: index 0 is the code, 1 the number
    // of questions, 7 the name, 12 the title and 13 the statement. A swapped pair would save one
    // text in the place of another.
    QString* members[] = {&e.QS_code_in,       &e.QS_num_quest,      &e.QS_num_answers,  &e.QS_use_id,
                          &e.QS_use_code,      &e.QS_use_group,      &e.QS_correct_file, &e.QS_name,
                          &e.QS_test_type,     &e.QS_id_title,       &e.QS_code_title,   &e.QS_group_title,
                          &e.QS_test_title,    &e.QS_test_enunciado, &e.QS_logo,         &e.QS_field_name,
                          &e.QS_field_surname, &e.QS_field_date,     &e.QS_big_letters};
    // 19 is the length of the array above. A shorter record leaves the remaining members as they
    // were constructed instead of reading past its end.
    for (int i = 0; i < 19 && i < f.size(); ++i)
        *members[i] = f[i];
    return e;
}

// Two questions and two subjects follow the 20 single fields in a listed record, which makes the
// 24 fields that tests_keep_creation_order_edits_and_dates counts. Unlike in exam(), the accented
// texts are plain Unicode; all their characters lie within Latin-1.
encuesta_parameters survey(const QString& code) {
    encuesta_parameters s;
    s.QS_code_in = code;
    s.QS_num_quest = "2";
    s.QS_num_ans = "2";
    s.QS_use_id = "0";
    s.QS_use_code = "0";
    s.QS_use_group = "0";
    s.QS_correct_file = "0";
    s.QS_name = QString::fromUtf8("Encuesta de Mar\u00eda");
    s.QS_test_type = "2";
    s.QS_num_casillas_answers = "5";
    s.vec_questions = QStringList{QString::fromUtf8("\u00bfQu\u00e9 tal?"), "It's fine"};
    s.vec_subjects = QStringList{QString::fromUtf8("Matem\u00e1ticas"), "O'Neil's class"};
    s.QS_id_title = "ID";
    s.QS_code_title = "CoDe";
    s.QS_group_title = "GRouP";
    s.QS_test_title = "Title";
    s.QS_logo = " ";
    s.QS_field_name = "NamE";
    s.QS_field_surname = "SurnamE";
    s.QS_field_date = "DatE";
    s.QS_big_letters = "1";
    return s;
}

} // namespace

// Each test drives a real server through one or more Program links. Checks on the server's state
// are made through what it sends back, not by opening its store.
class TestServerWithClient : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so every test begins with two
    // accounts that have no tests, and changes to the fixture's date do not carry over.
    void init() {
        fixture = std::make_unique<ServerFixture>();
        QVERIFY(fixture->start());
        QVERIFY(fixture->add_user("ana", "secret"));
        // The name and password are given as Latin-1 bytes. The literals are split because a hex
        // escape takes in every hex digit after it: "\xeda" would be read as one escape, not as
        // the byte ED followed by the letter a.
        QVERIFY(fixture->add_user("Jos\xe9 Mar\xed"
                                  "a",
                                  "contrase\xf1"
                                  "a"));
    }
    void cleanup() { fixture.reset(); }

    // Since next() drops whatever it passes over, these four reads also fix the order: notice,
    // path, list, dates. An empty notice means acceptance, and a new account has an empty list and
    // no dates.
    void login_accepted() {
        Program program;
        QVERIFY(program.connect_as(fixture->port(), "ana", "secret"));
        QCOMPARE(program.next(kCmdValidation), QString());
        QCOMPARE(program.next(kCmdUserPath), QString("user/my_tests/ana"));
        QCOMPARE(program.next(kCmdUserExams), QString());
        QCOMPARE(program.next(kCmdUserExDate), QString());
    }

    void login_with_latin1_name_and_password() {
        Program program;
        QVERIFY(program.connect_as(fixture->port(), QString::fromUtf8("Jos\u00e9 Mar\u00eda"),
                                   QString::fromUtf8("contrase\u00f1a")));
        QCOMPARE(program.next(kCmdUserPath), QString::fromUtf8("user/my_tests/Jos\u00e9 Mar\u00eda"));
    }

    void login_refused_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "ana"
                                        << "Secret";
        QTest::newRow("unknown user") << "nobody"
                                      << "secret";
        QTest::newRow("empty password") << "ana"
                                        << "";
    }
    // The three rows expect the same payload, whether the name or the password was wrong. The
    // refusal is read first, then the server's closing of the link is waited for, as it may come
    // later than the message.
    void login_refused() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        Program program;
        QVERIFY(program.connect_as(fixture->port(), user, password));
        QCOMPARE(program.next(kCmdNotConnected), kNotConnectedPayload);
        QVERIFY(QTest::qWaitFor([&] { return program.lost.count() > 0; }, 5000));
        QVERIFY(!program.link.isConnected());
    }

    void tests_keep_creation_order_edits_and_dates() {
        Program program;
        QVERIFY(program.sign_in(fixture->port(), "ana", "secret"));
        // "---" separates the parts of a line and must not survive inside a name. Here ";;;" and
        // "---" each come back as one character and a space, so the 18 characters sent are listed
        // as 16.
        QVERIFY(program.link.send(exam_definition_request("ana", exam("1111", "Bob's ;;; --- test"), false)));
        QList<QStringList> list = program.next_list();
        QCOMPARE(list.size(), 1);
        // The client made the name safe and doubled its quote; the server undid the doubling only.
        QCOMPARE(list[0][7], QString("Bob's ;  -  test"));
        QCOMPARE(list[0][9], exam("1111", "").QS_id_title);
        QCOMPARE(list[0][12], exam("1111", "").QS_test_title);
        QCOMPARE(list[0][13], exam("1111", "").QS_test_enunciado);
        QCOMPARE(program.next(kCmdUserExDate), QString("2026-03-05"));

        // The server dates a save by the fixture's day, which can be changed while it runs. The
        // survey gets the 9th and the exam keeps the 5th.
        fixture->today = QDate(2026, 3, 9);
        QVERIFY(program.link.send(survey_definition_request("ana", survey("1112"), false)));
        list = program.next_list();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[1].size(), 24);
        // The 20 single fields take indexes 0 to 19; the questions are at 20 and 21 and the
        // subjects at 22 and 23.
        QCOMPARE(list[1].mid(20), QStringList() << survey("").vec_questions << survey("").vec_subjects);
        QCOMPARE(list[1][7], survey("").QS_name);
        QCOMPARE(program.next(kCmdUserExDate), QString("2026-03-05---2026-03-09"));

        // Selecting the exam and saving it again unchanged stores exactly the same texts.
        const QStringList before = list[0];
        // An edit moves the date even when no text changes: the record compares equal below while
        // its date goes from the 5th to the 10th. The last argument, true, asks for an edit; with
        // false the code in use would be refused.
        fixture->today = QDate(2026, 3, 10);
        QVERIFY(program.link.send(exam_definition_request("ana", exam_from_fields(before), true)));
        list = program.next_list();
        QCOMPARE(list[0], before);
        QCOMPARE(program.next(kCmdUserExDate), QString("2026-03-10---2026-03-09"));

        // An edit keeps the test's place in the list.
        exam_parameters changed = exam_from_fields(before);
        changed.QS_num_quest = "40";
        QVERIFY(program.link.send(exam_definition_request("ana", changed, true)));
        list = program.next_list();
        QCOMPARE(list[0][0], QString("1111"));
        QCOMPARE(list[0][1], QString("40"));

        // The deletion must take the record and its date together, since the two lists are matched
        // by position. The survey moves from index 1 to index 0 in both.
        QVERIFY(program.link.send(delete_test_request("ana", "1111")));
        list = program.next_list();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0][0], QString("1112"));
        QCOMPARE(program.next(kCmdUserExDate), QString("2026-03-09"));
    }

    void refused_definition_gets_a_notice_and_the_list() {
        Program program;
        QVERIFY(program.sign_in(fixture->port(), "ana", "secret"));
        QVERIFY(program.link.send(exam_definition_request("ana", exam("1111", "One"), false)));
        QCOMPARE(program.next_list().size(), 1);
        // The same code is sent as a new test, not as an edit, so it must be refused and the
        // stored name must stay "One".
        QVERIFY(program.link.send(exam_definition_request("ana", exam("1111", "Two"), false)));
        // The notice has to be read before the list, because next_list() would pass over it.
        const std::optional<QString> notice = program.next(kCmdValidation);
        QVERIFY(notice && notice->size() > 2); // the main window shows it
        const QList<QStringList> list = program.next_list();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0][7], QString("One"));
    }

    void answer_keys_and_people_round_trip() {
        Program program;
        QVERIFY(program.sign_in(fixture->port(), "ana", "secret"));
        QVERIFY(program.link.send(exam_definition_request("ana", exam("1111", "Keys"), false)));
        QVERIFY(program.next(kCmdUserExams));
        QVERIFY(program.link.send(answers_request("ana", "1111")));
        // An empty payload says the test exists but has no keys; "NULL", below, says the user has
        // no test with that code.
        QCOMPARE(program.next(kCmdUserExAns), QString());
        QVERIFY(program.link.send(answers_request("ana", "9999")));
        QCOMPARE(program.next(kCmdUserExAns), QString("NULL"));

        QVERIFY(program.link.send(answers_upload_request(
            "ana", "1111",
            {answer_key_row("1", "03", {"A", "C", "B"}), answer_key_row("2", "03", {"D", "", "A"})})));
        QVERIFY(program.link.send(names_upload_request(
            "ana", "1111",
            {person_row({QString::fromUtf8("Jos\u00e9"), "O'Neil", "123", "1", "03", "", "j@x.org"}),
             person_row({"Ana", "Ruiz+Gil", "456", "2", "03", "2014", ""})})));
        // Both requests go out before either answer is read. The reads below follow the order of
        // the requests, or the first would drop the other's answer.
        QVERIFY(program.link.send(answers_request("ana", "1111")));
        QVERIFY(program.link.send(names_request("ana", "1111")));
        QList<permutations_answers> keys;
        parse_permutations(*program.next(kCmdUserExAns), 1, 1, keys);
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys[0].code, 1);
        QCOMPARE(keys[0].group, 3);
        QCOMPARE(keys[0].answers, QByteArray("ACB"));
        // The blank second answer is kept as a zero byte so that later answers stay in place. The
        // length 3 is needed because the literal would otherwise end at that byte and compare as
        // "D".
        QCOMPARE(keys[1].answers, QByteArray("D\0A", 3));
        QList<evaluated_person> people;
        parse_names(*program.next(kCmdUserExNam), 1, 1, people);
        QCOMPARE(people.size(), 2);
        QCOMPARE(people[0].name, QString::fromUtf8("Jos\u00e9"));
        QCOMPARE(people[0].surname, QString("O'Neil"));
        QCOMPARE(people[0].date, QString(" "));
        // "+++" separates the fields of a row, and a plus sign within a field comes back as a dot.
        // The first person's empty date likewise comes back as one space.
        QCOMPARE(people[1].surname, QString("Ruiz.Gil"));
        QCOMPARE(people[1].group, 3);

        // Uploading again replaces the whole list.
        QVERIFY(program.link.send(names_upload_request("ana", "1111", {})));
        QVERIFY(program.link.send(names_request("ana", "1111")));
        // Empty and not "NULL", as the test itself is still there.
        QCOMPARE(program.next(kCmdUserExNam), QString());
    }

    void image_block_is_consumed() {
        Program program;
        QVERIFY(program.sign_in(fixture->port(), "ana", "secret"));
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        // The image holds line ends and something shaped like a request, followed by 5000 zero
        // bytes. The server has to skip the block by its length, not by line ends; the answer to
        // the next request shows it resumed at the right byte.
        png += QByteArray("\n\rCAN:x\n\r") + QByteArray(5000, '\0');
        QVERIFY(program.link.sendBytes(image_block(png)));
        QVERIFY(program.link.send(answers_request("ana", "1111")));
        QCOMPARE(program.next(kCmdUserExAns), QString("NULL"));
        QVERIFY(program.link.isConnected());
    }

    void another_users_test_is_neither_read_nor_deleted() {
        Program owner;
        QVERIFY(owner.sign_in(fixture->port(), "ana", "secret"));
        QVERIFY(owner.link.send(exam_definition_request("ana", exam("1111", "Ana's"), false)));
        QVERIFY(owner.next(kCmdUserExams));
        QVERIFY(owner.link.send(answers_upload_request("ana", "1111", {answer_key_row("1", "1", {"A"})})));

        Program other;
        const QString name = QString::fromUtf8("Jos\u00e9 Mar\u00eda");
        QVERIFY(other.sign_in(fixture->port(), name, QString::fromUtf8("contrase\u00f1a")));
        QVERIFY(other.link.send(answers_request(name, "1111")));
        QCOMPARE(other.next(kCmdUserExAns), QString("NULL"));
        QVERIFY(other.link.send(names_request(name, "1111")));
        QCOMPARE(other.next(kCmdUserExNam), QString("NULL"));
        QVERIFY(other.link.send(delete_test_request(name, "1111")));
        // Deleting a code the user does not have is answered with the user's own list, which is
        // empty here. That the owner's test survived is shown further down, by its keys still
        // being readable.
        QCOMPARE(other.next(kCmdUserExams), QString());
        // Requests in the other user's name are not served.
        QVERIFY(other.link.send(delete_test_request("ana", "1111")));
        QVERIFY(other.link.send(answers_request("ana", "1111")));

        QVERIFY(owner.link.send(answers_request("ana", "1111")));
        QCOMPARE(owner.next(kCmdUserExAns), QString("1+++1+++A"));
        QVERIFY(owner.link.send(delete_test_request("ana", "4242")));
        QCOMPARE(owner.next_list().size(), 1);
        // Gives a stray answer time to arrive, since the check below uses a timeout of 0. Neither
        // link may hold a further answer to the request José María's link sent in ana's name.
        QTest::qWait(50);
        QVERIFY(!owner.next(kCmdUserExAns, 0) && !other.next(kCmdUserExAns, 0));
    }

    void malformed_and_oversize_lines() {
        Program program;
        QVERIFY(program.sign_in(fixture->port(), "ana", "secret"));
        for (const char* line :
             {"nonsense\n\r", "ANS:ana\n\r", "ANS:an---1111\n\r", "USER_EXAMS:\n\r", "ANS:\n\r"})
            QVERIFY(program.link.send(QString::fromLatin1(line)));
        // A well-formed request after the bad lines shows that the link is still in step. "NULL"
        // is the right answer, as no test 1111 was made.
        QVERIFY(program.link.send(answers_request("ana", "1111")));
        QCOMPARE(program.next(kCmdUserExAns), QString("NULL"));
        QVERIFY(program.messages.isEmpty());

        // A line over 1 MiB ends the connection; the user signs in again and finds the data.
        program.link.send(QStringLiteral("NAM_MOD:ana---1111---") + QString((1 << 20) + 8, 'x'));
        // The text sent has no line end, and its 1,048,584 filler characters alone exceed the
        // 1,048,576 of 1 MiB. The server must therefore act on the bytes it has gathered without
        // waiting for the line to finish.
        QVERIFY(QTest::qWaitFor([&] { return program.lost.count() > 0; }, 10000));
        Program again;
        QVERIFY(again.sign_in(fixture->port(), "ana", "secret"));
    }

    void restart_with_a_file_database_keeps_everything() {
        // This test runs two servers of its own, so the one from init() is ended first. cleanup()
        // then resets an empty pointer, which does nothing.
        fixture.reset();
        // Declared before the servers and the links, so the folder is removed only after they have
        // been destroyed.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("server.sqlite"));
        QStringList listed;
        {
            ServerFixture first;
            QVERIFY(first.start(database));
            QVERIFY(first.add_user("ana", "secret"));
            Program program;
            QVERIFY(program.sign_in(first.port(), "ana", "secret"));
            QVERIFY(program.link.send(survey_definition_request("ana", survey("1200"), false)));
            listed = program.next_list().value(0);
            QVERIFY(program.link.send(
                answers_upload_request("ana", "1200", {answer_key_row("0", "0", {"A", "B", "C", "D"})})));
            // The wait for this answer makes sure the upload sent before it on the same link was
            // handled before the first server is destroyed at the end of the block.
            QVERIFY(program.link.send(answers_request("ana", "1200")));
            QVERIFY(program.next(kCmdUserExAns));
        }
        ServerFixture second;
        // No account is added this time: the login below succeeds only if the user was read from
        // the file.
        QVERIFY(second.start(database));
        Program program;
        // connect_as() and not sign_in(), which would drop the list sent at login, the very
        // message this test compares.
        QVERIFY(program.connect_as(second.port(), "ana", "secret"));
        const std::optional<QString> list = program.next(kCmdUserExams);
        QVERIFY(list);
        QCOMPARE(test_records_from_list(QString(), *list).value(0).mid(1), listed);
        QVERIFY(program.link.send(answers_request("ana", "1200")));
        QCOMPARE(program.next(kCmdUserExAns), QString("0+++0+++A;B;C;D"));
    }

private:
    std::unique_ptr<ServerFixture> fixture;
};

SCORVO_TEST_CLASS(TestServerWithClient)
#include "test_server_with_client.moc"
