/*
 * Drives a running server through raw sockets and checks the exact replies, the stored data and
 * which connections stay open. Each test starts from a fresh fixture holding alice and bob, signs
 * in, sends lines and takes replies by key; a few reach into the store directly for what the wire
 * cannot set up. Taking a reply removes it from the client's messages, so what is left over can be
 * checked too. Replies on one connection come in the order of its requests, and many tests use a
 * later reply as proof that earlier requests were handled.
 */
#include "raw_client.h"
#include "server_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// Lines end with LF and then CR, the reverse of the usual pair. A lone LF is therefore ordinary
// text inside a line.
const QByteArray kTerminator("\n\r", 2);

} // namespace

// The server as a bare client sees it: every byte on the wire is written by the test.
class TestServerProtocol : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees what
    // another one stored. Bob is added last, which a_deleted_account_ends_its_sessions relies on.
    void init() {
        fixture = std::make_unique<ServerFixture>();
        QVERIFY(fixture->start());
        QVERIFY(fixture->add_user("alice", "wonder"));
        QVERIFY(fixture->add_user("bob", "builder"));
    }
    // Runs after failed tests as well. Tests that have already dropped the fixture to start their
    // own server lose nothing here, since resetting an empty pointer does nothing.
    void cleanup() { fixture.reset(); }

    // The dates are the last reply to a login, so once they are taken the three messages before
    // them must be in. Reading those by index, not with take, is what checks their order.
    void accepted_login_sends_notice_path_list_and_dates_in_order() {
        RawClient client;
        QVERIFY(client.connect_to(fixture->port()));
        client.send_login("alice", "wonder");
        QVERIFY(client.take("USER_EX_DATE"));
        QCOMPARE(client.messages.size(), 3);
        QCOMPARE(client.messages[0].key, QByteArray("VALIDATION"));
        QCOMPARE(client.messages[0].payload, QByteArray());
        QCOMPARE(client.messages[1].key, QByteArray("USER_PATH"));
        QCOMPARE(client.messages[1].payload, QByteArray("user/my_tests/alice"));
        QCOMPARE(client.messages[2].key, QByteArray("USER_EXAMS"));
        QCOMPARE(client.messages[2].payload, QByteArray());
    }

    // The accepted form is CAN, VER, CON in this order with an exact name and password. Each row
    // departs from it in one way, or sends something else before the login is complete.
    void refused_login_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("wrong password") << QList<QByteArray>{"CAN:wonder!", "VER:1.5", "CON:alice"};
        QTest::newRow("unknown user") << QList<QByteArray>{"CAN:wonder", "VER:1.5", "CON:carol"};
        QTest::newRow("another user's password") << QList<QByteArray>{"CAN:builder", "VER:1.5", "CON:alice"};
        QTest::newRow("empty password") << QList<QByteArray>{"CAN:", "VER:1.5", "CON:alice"};
        QTest::newRow("name with a blank more") << QList<QByteArray>{"CAN:wonder", "VER:1.5", "CON:alice "};
        QTest::newRow("lines out of order") << QList<QByteArray>{"VER:1.5", "CAN:wonder", "CON:alice"};
        QTest::newRow("request before login") << QList<QByteArray>{"ANS:alice---1111"};
        QTest::newRow("not a key") << QList<QByteArray>{"hello"};
    }
    void refused_login() {
        QFETCH(QList<QByteArray>, lines);
        RawClient client;
        QVERIFY(client.connect_to(fixture->port()));
        for (const QByteArray& line : lines)
            client.send_line(line);
        QVERIFY(client.take("NOT_CONNECTED"));
        QVERIFY(client.wait_closed());
        // A refusal must come without a trace of the account: neither the path nor the list may
        // have been sent before the connection closed.
        for (const ServerMessage& message : client.messages)
            QVERIFY2(message.key != "USER_PATH" && message.key != "USER_EXAMS", message.key.constData());
    }

    // Follows one list through creation, edit, deletion and reuse of a code. Each change is
    // answered with the whole list and a parallel list of dates, where the nth date belongs to the
    // nth test, so both are checked after most steps.
    void create_edit_delete_keep_creation_order_and_dates() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        const QList<QByteArray> first = exam_fields("1111", "First");
        const QList<QByteArray> second = survey_fields("1112", 2, 1);
        const QList<QByteArray> third = exam_fields("1113", "Third");
        client.send_line(request("CIN:", "alice", joined(first)));
        QCOMPARE(client.take("USER_EXAMS"), joined(first));
        QCOMPARE(client.take("USER_EX_DATE"), QByteArray("2026-03-05"));
        // The server's day is set by the test. It starts as 2026-03-05, so moving it between
        // requests shows which test got which date.
        fixture->today = QDate(2026, 3, 6);
        client.send_line(request("CUN:", "alice", joined(second)));
        QCOMPARE(client.take("USER_EXAMS"), joined(first) + "---" + joined(second));
        QCOMPARE(client.take("USER_EX_DATE"), QByteArray("2026-03-05---2026-03-06"));
        client.send_line(request("CIN:", "alice", joined(third)));
        QVERIFY(client.take("USER_EXAMS"));
        QVERIFY(client.take("USER_EX_DATE"));

        // An edit keeps the test's place and gives it the day of the edit.
        fixture->today = QDate(2026, 4, 1);
        QList<QByteArray> edited = first;
        edited[1] = "25";
        client.send_line(request("CEN:", "alice", joined(edited)));
        QCOMPARE(client.take("USER_EXAMS"), joined(edited) + "---" + joined(second) + "---" + joined(third));
        QCOMPARE(client.take("USER_EX_DATE"), QByteArray("2026-04-01---2026-03-06---2026-03-06"));

        // Deletes the middle test: its date has to leave the second place together with it, giving
        // 2026-04-01 and 2026-03-06.
        client.send_line(request("DIN:", "alice", "1112"));
        QCOMPARE(client.take("USER_EXAMS"), joined(edited) + "---" + joined(third));
        QCOMPARE(client.take("USER_EX_DATE"), QByteArray("2026-04-01---2026-03-06"));

        // A code freed by a deletion can be used again; the new test comes last.
        client.send_line(request("CUN:", "alice", joined(second)));
        QCOMPARE(client.take("USER_EXAMS"), joined(edited) + "---" + joined(third) + "---" + joined(second));
        QVERIFY(client.take("USER_EX_DATE"));
        // Successful changes clear an earlier notice.
        for (const ServerMessage& message : client.messages)
            QCOMPARE(message.payload, QByteArray());
    }

    // Each row is one line sent while alice has a single exam, 1111. Apart from the one thing its
    // name tells, a row is a proper request, so the refusal can be put down to that.
    void refused_changes_store_nothing_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("code in use") << request("CIN:", "alice", joined(exam_fields("1111", "Again")));
        QTest::newRow("survey on an exam's code")
            << request("CUN:", "alice", joined(survey_fields("1111", 1, 1)));
        QTest::newRow("edit of an unknown code") << request("CEN:", "alice", joined(exam_fields("1999")));
        QTest::newRow("exam edited as a survey")
            << request("BEN:", "alice", joined(survey_fields("1111", 1, 1)));
        // An exam has 19 fields; this one stops after 15.
        QTest::newRow("field count") << request("CIN:", "alice", joined(exam_fields("1200").mid(0, 15)));
        QList<QByteArray> bad_flag = exam_fields("1200");
        bad_flag[3] = "yes";
        QTest::newRow("flag") << request("CIN:", "alice", joined(bad_flag));
        // A survey has 20 fields plus one for each text counted in its second and third fields.
        // With 3 and 3 that makes 26, and the cut leaves 25, one text short of what the counts
        // announce.
        QTest::newRow("survey texts missing")
            << request("CUN:", "alice", joined(survey_fields("1200", 3, 3).mid(0, 25)));
        // Three dashes separate the tests of a list, so a name holding them would make one test
        // read as two.
        QTest::newRow("dashes in a name") << request("CIN:", "alice", joined(exam_fields("1200", "a---b")));
        QTest::newRow("delete of an unknown code") << request("DIN:", "alice", "1200");
    }
    void refused_changes_store_nothing() {
        QFETCH(QByteArray, line);
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        const QByteArray exam = joined(exam_fields("1111", "Kept"));
        client.send_line(request("CIN:", "alice", exam));
        QCOMPARE(client.take("USER_EXAMS"), exam);
        // Drops the creation's empty notice, which would otherwise be the first one found below.
        // The creation's dates may still arrive after this, which does no harm: they hold the same
        // single day as those sent with the refusal.
        client.messages.clear();
        client.send_line(line);
        const std::optional<QByteArray> notice = client.take("VALIDATION");
        QVERIFY(notice);
        // Success is told by an empty notice and refusal by a text. A refused change still sends
        // the list and the dates, which must show the exam as it was.
        QVERIFY2(notice->size() >= 3, notice->constData());
        QCOMPARE(client.take("USER_EXAMS"), exam);
        QCOMPARE(client.take("USER_EX_DATE"), QByteArray("2026-03-05"));
    }

    // Uses a server of its own with a tiny limit, next to the one from init, each on its own port.
    void test_list_stays_below_its_limit() {
        // A list of 3 exams fits the limit, a fourth does not; edits may not grow the list past it.
        const qsizetype one = joined(exam_fields("1111")).size();
        // Three exams of equal size plus the two separators of 3 bytes between them fill the limit
        // to the byte, so the third exam shows that a list exactly at the limit is still accepted.
        ServerFixture small;
        small.max_list_bytes = 3 * one + 2 * 3;
        QVERIFY(small.start());
        QVERIFY(small.add_user("alice", "wonder"));
        RawClient client;
        QVERIFY(client.sign_in(small.port(), "alice", "wonder"));
        for (const char* code : {"1111", "1112", "1113", "1114"})
            client.send_line(request("CIN:", "alice", joined(exam_fields(code))));
        client.send_line(request("CEN:", "alice", joined(exam_fields("1111", "Longer name"))));
        client.send_line(request("CEN:", "alice", joined(exam_fields("1111", "Ex"))));
        QList<QByteArray> notices;
        QByteArray list;
        // Six requests give six notices in the order sent. Creations 1 to 3 pass, the fourth is
        // refused, the edit to a longer name is refused and the edit to a short one passes: four
        // empty notices, with texts at indexes 3 and 4. A missing reply becomes "?", which counts
        // as neither, being one byte long.
        for (int i = 0; i < 6; ++i) {
            notices << client.take("VALIDATION").value_or("?");
            list = client.take("USER_EXAMS").value_or("?");
        }
        QCOMPARE(notices.count(QByteArray()), 4);
        QVERIFY(notices[3].size() >= 3 && notices[4].size() >= 3);
        QCOMPARE(list, joined(exam_fields("1111", "Ex")) + "---" + joined(exam_fields("1112")) + "---" +
                           joined(exam_fields("1113")));
    }

    // Takes the keys and people of one test through reading, upload, replacement, edit and
    // deletion. An empty payload and NULL mean different things throughout: nothing stored yet, as
    // against no such test.
    void answer_keys_and_people_round_trip() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("1111"))));
        QVERIFY(client.take("USER_EXAMS"));
        // A test without keys answers with an empty payload; an unknown test with NULL.
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray());
        client.send_line(request("NAM:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_NAM"), QByteArray());
        client.send_line(request("ANS:", "alice", "4242"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("NULL"));
        client.send_line(request("NAM:", "alice", "4242"));
        QCOMPARE(client.take("USER_EX_NAM"), QByteArray("NULL"));

        // Rows are separated by "|" and cells by "+++", three cells to a key row. The leading zero
        // of 03 and the empty answers in ";;D" must survive, so cells have to be kept as text.
        const QByteArray keys = "1+++03+++A;B;C|2+++03+++C;A;B|3+++0+++;;D";
        // Every reply to the creation is in by now, because later requests have been answered.
        // Clearing here leaves only what the uploads cause, which the check for an empty message
        // list below needs.
        client.messages.clear();
        // Seven cells to a person, where a single blank stands in cells without a value. The quote
        // in O'Neil is sent single and comes back single, unlike the doubled quotes of a test
        // definition, and the Latin-1 byte of the other name stays one byte.
        const QByteArray people =
            "Ana+++Ruiz+++123+++1+++03+++ +++ana@x.org|Jos\xe9+++O'Neil+++ +++ +++ +++1.2+++ ";
        client.send_line(request("ANS_MOD:", "alice", "1111---" + keys));
        client.send_line(request("NAM_MOD:", "alice", "1111---" + people));
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), keys);
        client.send_line(request("NAM:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_NAM"), people);
        // Each stored upload is confirmed by an empty notice, and by nothing else.
        QCOMPARE(client.take("VALIDATION"), QByteArray());
        QCOMPARE(client.take("VALIDATION"), QByteArray());
        QVERIFY2(client.messages.isEmpty(), "an upload is confirmed by one empty notice");

        // An upload replaces the whole set; an edit of the definition keeps it.
        client.send_line(request("ANS_MOD:", "alice", "1111---9+++01+++D"));
        // Nothing after the separator is a valid upload of no rows: it empties the people, as the
        // read below shows.
        client.send_line(request("NAM_MOD:", "alice", "1111---"));
        client.send_line(request("CEN:", "alice", joined(exam_fields("1111", "Renamed"))));
        QVERIFY(client.take("USER_EXAMS"));
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("9+++01+++D"));
        client.send_line(request("NAM:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_NAM"), QByteArray());

        // Deleting a test deletes its keys: a new test of the same code starts without them.
        client.send_line(request("DIN:", "alice", "1111"));
        QVERIFY(client.take("USER_EXAMS"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("1111"))));
        QVERIFY(client.take("USER_EXAMS"));
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray());
    }

    // The first two rows have a wrong number of cells, two where a key row needs three and six
    // where a person needs seven. The third has no "---" and so names no test, and the last names
    // one that alice does not have.
    void malformed_uploads_are_refused_with_a_notice_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("key row of two cells") << request("ANS_MOD:", "alice", "1111---1+++A;B");
        QTest::newRow("person of six cells") << request("NAM_MOD:", "alice", "1111---a+++b+++c+++d+++e+++f");
        QTest::newRow("no test code") << request("ANS_MOD:", "alice", "1+++0+++A");
        QTest::newRow("unknown test") << request("ANS_MOD:", "alice", "4242---1+++0+++A");
    }
    void malformed_uploads_are_refused_with_a_notice() {
        QFETCH(QByteArray, line);
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("1111"))));
        QVERIFY(client.take("USER_EXAMS"));
        // The dates close the replies to the creation. Waiting for them before clearing makes sure
        // that no late message is mixed up with those of the uploads.
        QVERIFY(client.take("USER_EX_DATE"));
        client.messages.clear();
        // A good upload first, so that the final read can tell a refused upload that left the keys
        // alone from one that wiped or replaced them.
        client.send_line(request("ANS_MOD:", "alice", "1111---1+++0+++A"));
        QCOMPARE(client.take("VALIDATION"), QByteArray());
        client.messages.clear();
        client.send_line(line);
        const std::optional<QByteArray> notice = client.take("VALIDATION");
        QVERIFY(notice && notice->size() >= 3);
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("1+++0+++A"));
    }

    void texts_come_back_byte_for_byte() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        // As the exam form sends them: the name in Latin-1, the captions, title and statement as
        // UTF-8 bytes, every quote of a free text doubled, the logo name untouched.
        QList<QByteArray> sent = exam_fields("1111", "Examen de Mar\xed"
                                                     "a y Jos\xe9 ''A''");
        sent[9] = "N\xc3\xba"
                  "mero d''identit\xc3\xa9";
        sent[12] = "T\xc3\xadtulo-";
        // Comes as close to the separators as a text may: an LF without CR, two semicolons and two
        // dashes. None of them may end the line, the field or the test.
        sent[13] = "L\xc3\xadnea 1\nl\xc3\xadnea 2 ;; --";
        // This field keeps its doubled quote on the way back, so stored does not change it, while
        // fields 7 and 9 come back with single quotes.
        sent[14] = "mi''logo\xf1.png";
        sent[17] = "\xe2\x82\xac";
        client.send_line(request("CIN:", "alice", joined(sent)));
        QList<QByteArray> stored = sent;
        // The literal is split after \xed because the following "a" is a hex digit and would be
        // read as part of the escape.
        stored[7] = "Examen de Mar\xed"
                    "a y Jos\xe9 'A'";
        stored[9] = "N\xc3\xba"
                    "mero d'identit\xc3\xa9";
        QCOMPARE(client.take("USER_EXAMS"), joined(stored));

        // The client reads the list back and saves it again with its quotes doubled: nothing grows.
        QList<QByteArray> resent = stored;
        // These numbers count from 1, hence the subtraction: 8 is index 7, the name. Number 15,
        // the logo name at index 14, is left out because its quotes are never undoubled; doubling
        // them would make the name grow with each save.
        for (int field : {8, 10, 11, 12, 13, 14, 16, 17, 18})
            resent[field - 1].replace("'", "''");
        client.send_line(request("CEN:", "alice", joined(resent)));
        QCOMPARE(client.take("USER_EXAMS"), joined(stored));

        // With counts 2 and 1 the survey has 23 fields, and its texts are at indexes 20 to 22. One
        // is left empty to show that it keeps its place.
        QList<QByteArray> survey = survey_fields("1112", 2, 1);
        survey[20] = "\xbfQu\xe9 tal?";
        survey[21] = "";
        // The last field ends in LF, so the line closes with LF LF CR. Only the second LF belongs
        // to the terminator; the first has to be kept as text.
        survey[22] = "Matem\xe1ticas d''\xe1lgebra\n";
        client.send_line(request("CUN:", "alice", joined(survey)));
        survey[22] = "Matem\xe1ticas d'\xe1lgebra\n";
        QCOMPARE(client.take("USER_EXAMS"), joined(stored) + "---" + joined(survey));
    }

    // An image block is read by its length, not by its line ends. The picture here contains a
    // terminator followed by what looks like a further block and request, none of which may be
    // acted on.
    void image_block_is_read_past() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        QByteArray block(4, '\0');
        const QByteArray png = QByteArray(1000, '\x89') + "\n\rIMG:ANS:alice---1111" + kTerminator;
        // The length is big-endian and counts the picture and the closing terminator, but neither
        // itself nor the key. Here that is 1000 + 2 + 20 + 2 = 1024 bytes of picture, plus 2.
        qToBigEndian<qint32>(qint32(png.size() + 2), block.data());
        client.send_raw(block + "IMG:" + png + kTerminator);
        client.send_line(request("ANS:", "alice", "4242"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("NULL"));
        // If the text inside the picture had been served, a second NULL would turn up now.
        QVERIFY(client.quiet_for(50));
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
    }

    // Both users use code 1111, so a lookup by code alone would mix up their tests. Alice tries to
    // read, delete and overwrite under her own name and then under bob's, and bob's data is read
    // again at the end.
    void another_users_tests_are_out_of_reach() {
        RawClient bob;
        QVERIFY(bob.sign_in(fixture->port(), "bob", "builder"));
        const QByteArray bobs = joined(exam_fields("1111", "Bob's"));
        bob.send_line(request("CIN:", "bob", bobs));
        QCOMPARE(bob.take("USER_EXAMS"), bobs);
        bob.send_line(request("ANS_MOD:", "bob", "1111---1+++0+++A"));

        RawClient alice;
        QCOMPARE(alice.sign_in(fixture->port(), "alice", "wonder"), QByteArray());
        alice.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(alice.take("USER_EX_ANS"), QByteArray("NULL"));
        alice.send_line(request("DIN:", "alice", "1111"));
        QVERIFY(alice.take("VALIDATION")->size() >= 3);
        QCOMPARE(alice.take("USER_EXAMS"), QByteArray());
        alice.send_line(request("ANS_MOD:", "alice", "1111---2+++0+++B"));
        QVERIFY(alice.take("VALIDATION")->size() >= 3);
        // Naming the other user in a request gets nothing at all.
        alice.messages.clear();
        // Under a foreign name there is not even a notice, unlike the refusals above, which come
        // for a code that alice does not have.
        alice.send_line(request("ANS:", "bob", "1111"));
        alice.send_line(request("DIN:", "bob", "1111"));
        alice.send_line(request("CEN:", "bob", joined(exam_fields("1111", "Stolen"))));
        QVERIFY(alice.quiet_for(100));
        // The same code is free for alice.
        const QByteArray alices = joined(exam_fields("1111", "Alice's"));
        alice.send_line(request("CIN:", "alice", alices));
        QCOMPARE(alice.take("USER_EXAMS"), alices);

        bob.send_line(request("ANS:", "bob", "1111"));
        QCOMPARE(bob.take("USER_EX_ANS"), QByteArray("1+++0+++A"));
        // Deleting an unknown code changes nothing but is answered with the current list, a way to
        // read it without signing in again.
        bob.send_line(request("DIN:", "bob", "4242"));
        QCOMPARE(bob.take("USER_EXAMS"), bobs);
    }

    // Wrong case, a missing separator, a name that is not exactly alice's, an unknown key or login
    // lines after the login: such lines get no reply and do not end the session. The request sent
    // afterwards is answered, and with nothing else left over.
    void malformed_lines_are_ignored() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        const QList<QByteArray> lines{
            "garbage",           "",
            "ans:alice---1111",  "ANS:alice",
            "ANS:alic---1111",   "ANS:alice ---1111",
            "ANS:-alice---1111", "UNKNOWN:alice---x",
            "CAN:wonder",        "CON:bob",
            "IAMHERE:alice---",  "IAMHERE:alice",
        };
        for (const QByteArray& line : lines)
            client.send_line(line);
        QVERIFY(client.quiet_for(100));
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("NULL"));
        QVERIFY(client.messages.isEmpty());
    }

    // The client would cut the text at the NUL byte; an upload holding one is refused aloud, so that it
    // is never taken for a save.
    void a_line_holding_nul_is_refused_with_a_notice_data() {
        QTest::addColumn<QByteArray>("line");
        // The size is passed because a plain C string would end at the NUL. The literal is split
        // because the digits after \0 would otherwise be read as part of an octal escape.
        QTest::newRow("request") << QByteArray("ANS:alice---1\0"
                                               "111",
                                               18);
        // The row has its seven cells, 38 bytes with the code, and names an existing test, so the
        // NUL is the only ground for refusing it.
        QTest::newRow("people") << request("NAM_MOD:", "alice",
                                           QByteArray("5151---Ana\0+++Ruiz+++1+++ +++ +++ +++ ", 38));
    }
    void a_line_holding_nul_is_refused_with_a_notice() {
        QFETCH(QByteArray, line);
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("5151"))));
        QVERIFY(client.take("USER_EXAMS"));
        QVERIFY(client.take("USER_EX_DATE"));
        client.messages.clear();
        client.send_line(line);
        const std::optional<QByteArray> notice = client.take("VALIDATION");
        QVERIFY(notice && notice->size() >= 3);
        client.send_line(request("NAM:", "alice", "5151"));
        // No people at all: not even the part in front of the NUL was stored. The deletion that
        // follows shows that the session is still served.
        QCOMPARE(client.take("USER_EX_NAM"), QByteArray());
        client.send_line(request("DIN:", "alice", "5151"));
        QVERIFY(client.take("USER_EXAMS"));
    }

    void oversize_input_drops_only_that_connection_data() {
        QTest::addColumn<QByteArray>("bytes");
        // No terminator is sent, so the server has to give up on the length alone and cannot wait
        // for the end of the line.
        QTest::newRow("line over 1 MiB")
            << QByteArray("NAM_MOD:alice---1111---") + QByteArray((1 << 20) + 16, 'x');
        QByteArray header(4, '\0');
        // The length includes the 2 bytes of the terminator, so + 3 announces a picture one byte
        // over 8 MiB. Only 1000 bytes follow: the announced size must be enough to end the
        // connection.
        qToBigEndian<qint32>(qint32((8 << 20) + 3), header.data());
        QTest::newRow("image over 8 MiB") << header + "IMG:" + QByteArray(1000, 'p');
        // The length, 5, fits "abc" and its terminator, which leaves the key as the thing that is
        // wrong.
        QTest::newRow("binary block without image key") << QByteArray("\0\0\0\5XYZ:abc\n\r", 14);
    }
    void oversize_input_drops_only_that_connection() {
        QFETCH(QByteArray, bytes);
        RawClient other;
        QVERIFY(other.sign_in(fixture->port(), "bob", "builder"));
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        client.send_raw(bytes);
        QVERIFY(client.wait_closed());
        // Bob signed in before the oversize bytes were sent, and his session must still answer
        // after alice's connection is closed.
        other.send_line(request("ANS:", "bob", "1"));
        QCOMPARE(other.take("USER_EX_ANS"), QByteArray("NULL"));
    }

    void client_that_never_reads_is_cut_off() {
        const qint64 id = fixture->store.find_user("alice")->id;
        const CheckedDefinition exam = check_definition(TestKind::Exam, joined(exam_fields("1111")));
        QVERIFY(fixture->store.create_test(id, TestKind::Exam, exam, fixture->today));
        // A row takes 1006 bytes of cells and 18 of separators, 1024 in all, so a thousand rows
        // make an answer of about 1 MB. They are put straight into the store, without an upload.
        const QList<QByteArray> person{QByteArray(1000, 'n'), "s", "1", "1", "1", "d", "m"};
        QVERIFY(
            fixture->store.set_people(fixture->store.find_test(id, "1111")->id, PayloadRows(1000, person)));

        RawClient other;
        QVERIFY(other.sign_in(fixture->port(), "bob", "builder"));
        QTcpSocket stalled;
        stalled.setReadBufferSize(1024); // stops taking bytes from the network once this is full
        stalled.connectToHost(QHostAddress(QHostAddress::LocalHost), fixture->port());
        QVERIFY(stalled.waitForConnected(5000));
        QByteArray requests =
            "CAN:wonder" + kTerminator + "VER:1.5" + kTerminator + "CON:alice" + kTerminator;
        // Eighty requests are a few bytes to send but ask for some 80 MB of answers, far more than
        // the client's 1024-byte buffer takes in, so the answers pile up on the server's side.
        for (int i = 0; i < 80; ++i)
            requests += request("NAM:", "alice", "1111") + kTerminator;
        stalled.write(requests);
        QVERIFY(QTest::qWaitFor([&] { return fixture->server->session_count() == 1; }, 20000));
        other.send_line(request("ANS:", "bob", "1"));
        QCOMPARE(other.take("USER_EX_ANS"), QByteArray("NULL"));
    }

    void line_of_just_under_1_mib_is_served() {
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("1111"))));
        QVERIFY(client.take("USER_EXAMS"));
        QByteArray rows;
        const QByteArray row = "Ana+++Ruiz+++12345678+++1+++01+++2014+++ana@example.org";
        // A row is 55 bytes, or 56 with its "|", and the loop stops at 18723 rows, 1048487 bytes.
        // The 64 bytes held back leave room for the 23 bytes in front of the rows and the
        // terminator, so the line stays just below 1048576.
        while (rows.size() + row.size() + 1 < (1 << 20) - 64)
            rows += (rows.isEmpty() ? QByteArray() : QByteArray("|")) + row;
        client.send_line(request("NAM_MOD:", "alice", "1111---" + rows));
        client.send_line(request("NAM:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_NAM"), rows);
    }

    // Login and request go out in one write, so the request reaches the server before the password
    // can have been checked. It has to be kept until then, and the login's own notice must still
    // come first.
    void requests_right_behind_the_login_are_served() {
        RawClient client;
        QVERIFY(client.connect_to(fixture->port()));
        client.send_raw("CAN:wonder" + kTerminator + "VER:1.5" + kTerminator + "CON:alice" + kTerminator +
                        request("ANS:", "alice", "1") + kTerminator);
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("NULL"));
        QCOMPARE(client.messages.first().key, QByteArray("VALIDATION"));
    }

    void data_survives_a_restart() {
        fixture.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Only the temporary folder exists; the "data" folder inside it has to be made when the
        // server starts.
        const QString database = folder.filePath(QStringLiteral("data/server.sqlite"));
        const QByteArray exam = joined(exam_fields("1111", "Kept"));
        {
            // The block ends the client and then the first server before the second one opens the
            // same file.
            ServerFixture first;
            QVERIFY(first.start(database));
            QVERIFY(first.add_user("alice", "wonder"));
            RawClient client;
            QVERIFY(client.sign_in(first.port(), "alice", "wonder"));
            client.send_line(request("CIN:", "alice", exam));
            QVERIFY(client.take("USER_EXAMS"));
            client.send_line(request("ANS_MOD:", "alice", "1111---1+++2+++A;B"));
            // The answer to this read shows that the upload before it has been handled, so the
            // server is not stopped with the upload still on its way.
            client.send_line(request("ANS:", "alice", "1111"));
            QVERIFY(client.take("USER_EX_ANS"));
        }
        // The file holds accounts and people's data, so neither the group nor others may read it.
        QCOMPARE(QFile::permissions(database) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        ServerFixture second;
        QVERIFY(second.start(database));
        RawClient client;
        QCOMPARE(client.sign_in(second.port(), "alice", "wonder"), exam);
        client.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("1+++2+++A;B"));
    }

    // An empty payload tells the client that a test has no rows. When the rows cannot be read it
    // must get NULL and a notice instead, or a failure would look like an empty set.
    void unreadable_rows_are_not_reported_as_none_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("answer keys") << QByteArray("answer_keys") << QByteArray("ANS:");
        QTest::newRow("people") << QByteArray("people") << QByteArray("NAM:");
    }
    void unreadable_rows_are_not_reported_as_none() {
        QFETCH(QByteArray, table);
        QFETCH(QByteArray, key);
        fixture.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("server.sqlite"));
        ServerFixture server;
        QVERIFY(server.start(database));
        QVERIFY(server.add_user("alice", "wonder"));
        RawClient client;
        QVERIFY(client.sign_in(server.port(), "alice", "wonder"));
        client.send_line(request("CIN:", "alice", joined(exam_fields("1111"))));
        QVERIFY(client.take("USER_EXAMS"));
        client.send_line(request("ANS_MOD:", "alice", "1111---1+++0+++A"));
        client.send_line(request("NAM_MOD:", "alice", "1111---a+++b+++c+++1+++0+++d+++e"));
        // Waits until both uploads have been handled, so that the table is dropped under a server
        // that has already written to it.
        client.send_line(request("NAM:", "alice", "1111"));
        QVERIFY(client.take("USER_EX_NAM"));
        {
            // A second, named connection to the same file removes the table behind the running
            // server's back. Both it and the query must be gone before removeDatabase, which
            // expects the connection to be out of use; hence the block.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
            other.setDatabaseName(database);
            QVERIFY(other.open());
            QSqlQuery query(other);
            QVERIFY(query.exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        client.messages.clear();
        client.send_line(request(key, "alice", "1111"));
        QCOMPARE(client.take(key == "ANS:" ? "USER_EX_ANS" : "USER_EX_NAM"), QByteArray("NULL"));
        const std::optional<QByteArray> notice = client.take("VALIDATION");
        QVERIFY(notice && notice->size() >= 3);
    }

    // Four clients share a server with short times: one signed in, one silent, one with two of the
    // three login lines sent and one with a wrong password. The refusal delay of 400 ms is below
    // the login time of 600 ms, so the wrong password is still answered with a refusal.
    void logins_are_slowed_and_timed_out() {
        ServerFixture quick;
        quick.failed_login_delay_ms = 400;
        quick.login_timeout_ms = 600;
        QVERIFY(quick.start());
        QVERIFY(quick.add_user("alice", "wonder"));
        RawClient member;
        QVERIFY(member.sign_in(quick.port(), "alice", "wonder"));
        RawClient silent;
        QVERIFY(silent.connect_to(quick.port()));
        RawClient halfway;
        QVERIFY(halfway.connect_to(quick.port()));
        halfway.send_line("CAN:wonder");
        halfway.send_line("VER:1.5");

        QElapsedTimer clock;
        clock.start();
        RawClient guesser;
        QVERIFY(guesser.connect_to(quick.port()));
        guesser.send_login("alice", "guess");
        QVERIFY(guesser.take("NOT_CONNECTED"));
        QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));

        QVERIFY(silent.wait_closed(5000));
        QVERIFY(halfway.wait_closed(5000));
        // Running out of time closes the connection without a message, unlike a wrong password.
        QVERIFY(silent.messages.isEmpty() && halfway.messages.isEmpty());
        // A signed-in session is not subject to the login time.
        member.send_line(request("ANS:", "alice", "1111"));
        QCOMPARE(member.take("USER_EX_ANS"), QByteArray("NULL"));
    }

    void what_follows_the_login_waits_outside_the_buffer_while_checked() {
        // The password check is held on its thread while more than the buffer limit follows it.
        fixture->checks.hold("wonder");
        RawClient client;
        QVERIFY(client.connect_to(fixture->port()));
        QByteArray flood = "CAN:wonder" + kTerminator + "VER:1.5" + kTerminator + "CON:alice" + kTerminator;
        // A line that is ignored once signed in, because it names another user. At 64 KiB it stays
        // well under the limit for one line, so only the sum of the lines is large: about 272 of
        // them make 17 MiB.
        const QByteArray ignored = request("IAMHERE:", "nobody", QByteArray(64 * 1024, 'x')) + kTerminator;
        while (flood.size() < (qsizetype(17) << 20))
            flood += ignored;
        client.send_raw(flood + request("ANS:", "alice", "1111") + kTerminator);
        // Waits until the check has really begun; otherwise the quiet time below could pass before
        // the login was even read.
        QVERIFY(QTest::qWaitFor([&] { return fixture->checks.started("wonder") == 1; }, 10000));
        // The flood meets the server while the check is held; nothing is answered meanwhile.
        QVERIFY(client.quiet_for(300));
        fixture->checks.let_go("wonder");
        // The request is the last thing in the flood, so its answer shows that everything in front
        // of it was read and nothing was cut off. The longer wait allows for 17 MiB to pass.
        QCOMPARE(client.take("USER_EX_ANS", 30000), QByteArray("NULL"));
    }

    void image_block_before_the_login_ends_the_connection() {
        // Its data would be held whole before the client has shown who it is.
        RawClient client;
        QVERIFY(client.connect_to(fixture->port()));
        QByteArray header(4, '\0');
        // Announces a picture of 1 MiB plus terminator, far below the 8 MiB allowed after a login,
        // so it is the missing login and not the size that ends the connection.
        qToBigEndian<qint32>(qint32((1 << 20) + 2), header.data());
        client.send_raw(header + "IMG:" + QByteArray(1000, 'p'));
        QVERIFY(client.wait_closed(5000));
        QVERIFY(client.messages.isEmpty());
    }

    // Bob's session is still open when his account goes and carol may get his old id. A session
    // that trusted the id alone would now read and delete carol's test 1111, which is why she is
    // given one with a key.
    void a_deleted_account_ends_its_sessions() {
        RawClient bob;
        QVERIFY(bob.sign_in(fixture->port(), "bob", "builder"));
        QCOMPARE(fixture->store.delete_user("bob"), ServerStore::Result::Ok);
        // Bob's row was the last one: the next account usually takes over its id.
        QVERIFY(fixture->add_user("carol", "singer"));
        const qint64 carol = fixture->store.find_user("carol")->id;
        const CheckedDefinition exam =
            check_definition(TestKind::Exam, joined(exam_fields("1111", "Carol's")));
        QVERIFY(fixture->store.create_test(carol, TestKind::Exam, exam, fixture->today));
        const qint64 test = fixture->store.find_test(carol, "1111")->id;
        QVERIFY(fixture->store.set_answer_keys(test, {{"1", "0", "A"}}));

        bob.send_line(request("ANS:", "bob", "1111"));
        bob.send_line(request("DIN:", "bob", "1111"));
        QVERIFY(bob.wait_closed());
        for (const ServerMessage& message : bob.messages)
            QVERIFY2(message.key != "USER_EX_ANS" && message.key != "USER_EXAMS", message.key.constData());
        // Neither request may have had an effect: the test is still there and so is its one key.
        QVERIFY(fixture->store.find_test(carol, "1111"));
        QCOMPARE(fixture->store.answer_keys(test)->size(), 1);
    }

#ifdef Q_OS_LINUX
    // Server and clients live in this process and share its descriptors, so lowering the limit
    // here makes accepting fail.
    void accepting_goes_on_after_running_out_of_descriptors() {
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
        const auto open_now = QDir(QStringLiteral("/proc/self/fd"))
                                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                  .size();
        rlimit tight = saved;
        // Leaves about six free descriptors, while ten clients need up to twenty, one at each end
        // of a connection. Only the soft limit is lowered, so it can be raised again without
        // special rights.
        tight.rlim_cur = rlim_t(open_now + 6);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &tight) == 0);
        {
            // More clients than descriptors: the server cannot accept some of them.
            std::vector<std::unique_ptr<QTcpSocket>> crowd;
            for (int i = 0; i < 10; ++i) {
                crowd.push_back(std::make_unique<QTcpSocket>());
                crowd.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), fixture->port());
            }
            // Runs the event loop so that the server tries to accept and fails. There is no
            // QVERIFY in this block: one that failed would return from the test with the low limit
            // still in force.
            QTest::qWait(300);
        }
        QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
        RawClient client;
        QVERIFY(client.sign_in(fixture->port(), "alice", "wonder"));
    }
#endif

private:
    // Held by pointer so that init can build a new one for each test and a test can drop it before
    // starting a server on its own database.
    std::unique_ptr<ServerFixture> fixture;
};

SCORVO_TEST_CLASS(TestServerProtocol)
#include "test_server_protocol.moc"
