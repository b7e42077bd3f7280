// Lines assembled at random from the protocol's own pieces: whatever a signed-in client sends, the
// server goes on serving, and every test list it sends splits back into whole tests.
// SCORVO_FUZZ_ROUNDS=N runs longer.

#include "raw_client.h"
#include "row_payload.h"
#include "server_fixture.h"
#include "test_definition.h"
#include "test_registry.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

class TestServerFuzz : public QObject {
    Q_OBJECT
private slots:
    void random_requests_keep_the_server_serving() {
        ServerFixture fixture;
        QVERIFY(fixture.start());
        QVERIFY(fixture.add_user("ana", "pw"));
        QVERIFY(fixture.add_user("bob", "pw"));
        const int rounds = qEnvironmentVariableIntValue("SCORVO_FUZZ_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("SCORVO_FUZZ_ROUNDS")
                               : 10;
        const QList<QByteArray> keys{"CIN:",     "CEN:",     "CUN:",     "BEN:", "DIN:", "ANS:", "NAM:",
                                     "ANS_MOD:", "NAM_MOD:", "IAMHERE:", "CAN:", "CON:", "X:",   ""};
        const QList<QByteArray> pieces{"---", ";;;", "+++", "|",   "'",    "''",   QByteArray(1, '\0'),
                                       "\n",  "\r",  "0",   "1",   "2",    "1111", "1112",
                                       "19",  "-",   "ana", "bob", "NULL", "\xe9", "\xc3\xa9",
                                       " ",   ";",   "+"};
        QRandomGenerator random(14);
        RawClient client;
        QVERIFY(client.sign_in(fixture.port(), "ana", "pw"));
        for (int round = 0; round < rounds; ++round) {
            for (int line = 0; line < 400; ++line) {
                QByteArray text;
                if (random.bounded(2) == 0) {
                    // A nearly valid definition: one field given a piece more, or replaced by it.
                    const bool exam = random.bounded(2) == 0;
                    const QByteArray code = "111" + QByteArray::number(random.bounded(5));
                    QList<QByteArray> fields =
                        exam ? exam_fields(code) : survey_fields(code, random.bounded(3), random.bounded(3));
                    // The last field meets the "---" between listed tests: it gets half of the pieces.
                    QByteArray& field =
                        random.bounded(2) ? fields.last() : fields[random.bounded(int(fields.size()))];
                    const QByteArray& piece = pieces[random.bounded(int(pieces.size()))];
                    field = random.bounded(2) ? field + piece : piece;
                    const bool create = random.bounded(2) == 0;
                    text = request(exam ? (create ? "CIN:" : "CEN:") : (create ? "CUN:" : "BEN:"), "ana",
                                   joined(fields));
                } else {
                    text = keys[random.bounded(int(keys.size()))];
                    if (random.bounded(4) != 0)
                        text += "ana---";
                    const int count = random.bounded(30);
                    for (int i = 0; i < count; ++i)
                        text += pieces[random.bounded(int(pieces.size()))];
                }
                // One line each: a terminator inside would start a new line, and only an image block
                // starts with a NUL byte (any other such line ends the connection).
                while (text.contains("\n\r"))
                    text.replace("\n\r", "\n");
                if (text.startsWith('\0'))
                    text.prepend('X');
                client.send_line(text);
            }
            // A test of a code that no noise can make marks the end of the round's replies.
            const QByteArray marker = QByteArray::number(2000 + round) + ";;;";
            client.send_line(request("CIN:", "ana", joined(exam_fields(QByteArray::number(2000 + round)))));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return std::any_of(client.messages.begin(), client.messages.end(),
                                       [&](const ServerMessage& m) {
                                           return m.key == "USER_EXAMS" && m.payload.contains(marker);
                                       });
                },
                20000));
            client.send_line(request("DIN:", "ana", QByteArray::number(2000 + round)));
            // Every list sent meanwhile splits, as the client splits it, into whole tests.
            int lists = 0;
            for (const ServerMessage& message : client.messages) {
                if (message.key != "USER_EXAMS" || message.payload.isEmpty())
                    continue;
                ++lists;
                for (const QByteArray& test : split_keeping_empty(message.payload, "---")) {
                    const QList<QByteArray> fields = split_keeping_empty(test, ";;;");
                    const bool exam = fields.value(8) == "1";
                    QVERIFY2(is_test_code(fields[0]), test.constData());
                    QVERIFY2(exam || fields.value(8) == "2", test.constData());
                    QVERIFY2(fields.size() == (exam ? 19 : 20 + fields[1].toInt() + fields[2].toInt()),
                             test.constData());
                }
            }
            QVERIFY(lists > 0);
            client.messages.clear();
        }
        // Replies come in order: this one follows the last deletion's.
        client.send_line(request("ANS:", "ana", "999"));
        QCOMPARE(client.take("USER_EX_ANS"), QByteArray("NULL"));

        // Whatever was accepted splits back, as the client splits the list, into the stored tests.
        RawClient reader;
        const std::optional<QByteArray> list = reader.sign_in(fixture.port(), "ana", "pw");
        QVERIFY(list);
        const QList<StoredTest> stored = fixture.store.tests(fixture.store.find_user("ana")->id);
        QVERIFY(!stored.isEmpty());
        const QList<QByteArray> tests = split_keeping_empty(*list, "---");
        QCOMPARE(tests.size(), stored.size());
        for (int i = 0; i < tests.size(); ++i) {
            const QList<QByteArray> fields = split_keeping_empty(tests[i], ";;;");
            QCOMPARE(fields, split_keeping_empty(stored[i].definition, ";;;"));
            const bool exam = fields.value(8) == "1";
            QCOMPARE(fields.size(), exam ? 19 : 20 + fields[1].toInt() + fields[2].toInt());
        }

        // Nothing sent in ana's session reached bob's tests.
        RawClient other;
        QCOMPARE(other.sign_in(fixture.port(), "bob", "pw"), QByteArray());
    }
};

SCORVO_TEST_CLASS(TestServerFuzz)
#include "test_server_fuzz.moc"
