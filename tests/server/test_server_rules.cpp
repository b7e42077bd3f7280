/*
 * Checks the server's rules for test definitions, user names, row payloads and password hashes by
 * calling the rule functions directly and comparing their results. Where a slot has a partner
 * ending in _data, Qt Test runs the partner first and then the slot once for each row it added.
 * Most rows for definitions start from a valid field list and spoil one thing, so a refusal can be
 * traced to that change. The slots share no state and can run singly or in any order.
 */
#include "password_hash.h"
#include "row_payload.h"
#include "server_fixture.h"
#include "test_definition.h"
#include "test_registry.h"
#include "user_names.h"

#include <QTest>

class TestServerRules : public QObject {
    Q_OBJECT
private slots:
    // The kind travels as an int, a type Qt's meta-type system already knows, and definitions()
    // casts it back to TestKind.
    void definitions_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("accepted");
        const int exam = int(TestKind::Exam);
        const int survey = int(TestKind::Survey);
        // Field numbers count from 1 here, so exam_with(19, "1") sets fields[18], the last of an
        // exam's 19. A number outside the list would index out of range.
        auto exam_with = [](int field, const QByteArray& value) {
            QList<QByteArray> fields = exam_fields("1111");
            fields[field - 1] = value;
            return joined(fields);
        };
        // The base survey has 25 fields, 20 fixed ones and then 3 + 2 texts, so field 25 is its
        // last text.
        auto survey_with = [](int field, const QByteArray& value) {
            QList<QByteArray> fields = survey_fields("1112", 3, 2);
            fields[field - 1] = value;
            return joined(fields);
        };
        QTest::newRow("exam") << exam << joined(exam_fields("1111")) << true;
        QTest::newRow("exam of 18 fields") << exam << joined(exam_fields("1111").mid(0, 18)) << false;
        QTest::newRow("exam of 20 fields") << exam << joined(exam_fields("1111") << "x") << false;
        // The same bytes pass in the first row; only the kind they are checked against differs.
        QTest::newRow("exam sent as a survey") << survey << joined(exam_fields("1111")) << false;
        QTest::newRow("code not a number") << exam << exam_with(1, "11a1") << false;
        QTest::newRow("code empty") << exam << exam_with(1, "") << false;
        // Read as a number, 0111 would equal 111; refusing it leaves each code a single spelling.
        QTest::newRow("code with leading zero") << exam << exam_with(1, "0111") << false;
        QTest::newRow("questions not a number") << exam << exam_with(2, "ten") << false;
        QTest::newRow("questions negative") << exam << exam_with(2, "-1") << false;
        QTest::newRow("ID flag 2") << exam << exam_with(4, "2") << false;
        QTest::newRow("code flag empty") << exam << exam_with(5, "") << false;
        QTest::newRow("big letters yes") << exam << exam_with(19, "1") << true;
        QTest::newRow("big letters x") << exam << exam_with(19, "x") << false;
        // Field 9 has to agree with the kind: 2 is refused in an exam, as 1 is in a survey further
        // down.
        QTest::newRow("type 2 in an exam") << exam << exam_with(9, "2") << false;
        QTest::newRow("empty captions and blanks") << exam << exam_with(10, "") << true;
        QTest::newRow("name holding ---") << exam << exam_with(8, "a---b") << false;
        QTest::newRow("survey") << survey << joined(survey_fields("1112", 3, 2)) << true;
        QTest::newRow("survey without questions") << survey << joined(survey_fields("1112", 0, 0)) << true;
        QTest::newRow("survey one text short")
            << survey << joined(survey_fields("1112", 3, 2).mid(0, 24)) << false;
        QTest::newRow("survey one text more")
            << survey << joined(survey_fields("1112", 3, 2) << "x") << false;
        QTest::newRow("survey boxes not a number") << survey << survey_with(10, "five") << false;
        QTest::newRow("survey type 1") << survey << survey_with(9, "1") << false;
        // One dash at the end is enough for a refusal, while two inside a text pass. A final dash
        // would lengthen any "---" that came after it.
        QTest::newRow("survey last text ending in a dash") << survey << survey_with(25, "Maths -") << false;
        QTest::newRow("survey last text with inner dashes") << survey << survey_with(25, "a--b") << true;
        QTest::newRow("empty question text") << survey << survey_with(22, "") << true;
        QTest::newRow("empty payload") << exam << QByteArray() << false;
    }
    void definitions() {
        QFETCH(int, kind);
        QFETCH(QByteArray, payload);
        QFETCH(bool, accepted);
        const CheckedDefinition checked = check_definition(TestKind(kind), payload);
        QCOMPARE(checked.ok, accepted);
        if (!accepted)
            QVERIFY(checked.notice.size() >= 3); // the client shows notices of three characters or more
    }

    // List indexes count from 0 here, unlike the field numbers in the rows above: sent[12] is
    // field 13.
    void doubled_quotes_undone_in_free_texts_only() {
        QList<QByteArray> sent = exam_fields("1111", "Bob''s test");
        // Each pair becomes one quote in a single pass, so the four at the end leave two.
        // Repeating the replacement until no pair was left would wrongly leave one.
        sent[12] = "l''ID ''''";  // title
        sent[14] = "o''logo.png"; // logo file name: not a free text
        const CheckedDefinition checked = check_definition(TestKind::Exam, joined(sent));
        // Must come before the fields are read: it ends the test on a refusal, when the list may
        // not hold these indexes.
        QVERIFY(checked.ok);
        QCOMPARE(checked.fields[7], QByteArray("Bob's test"));
        QCOMPARE(checked.fields[12], QByteArray("l'ID ''"));
        QCOMPARE(checked.fields[14], QByteArray("o''logo.png"));
        QCOMPARE(checked.code, QByteArray("1111"));

        // With counts of 1 and 1 the texts are at indexes 20 and 21, right after the 20 fixed
        // fields.
        QList<QByteArray> survey = survey_fields("1200", 1, 1);
        survey[20] = "it''s";
        survey[21] = "Mr O''Neil";
        survey[15] = "x''.png";
        const CheckedDefinition texts = check_definition(TestKind::Survey, joined(survey));
        QVERIFY(texts.ok);
        QCOMPARE(texts.fields[20], QByteArray("it's"));
        QCOMPARE(texts.fields[21], QByteArray("Mr O'Neil"));
        QCOMPARE(texts.fields[15], QByteArray("x''.png"));
    }

    void user_names_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << QByteArray("alice") << true;
        QTest::newRow("blanks inside and around") << QByteArray(" ana maria ") << true;
        // A lone byte 0xE9 is é in Latin-1 but not valid UTF-8, so a check that decoded names as
        // UTF-8 would fail this row.
        QTest::newRow("Latin-1 letter") << QByteArray("jos\xe9") << true;
        QTest::newRow("inner dashes") << QByteArray("a-b--c") << true;
        QTest::newRow("dash first") << QByteArray("-a") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("blanks only") << QByteArray("   ") << false;
        QTest::newRow("three dashes") << QByteArray("a---b") << false;
        QTest::newRow("three semicolons") << QByteArray("a;;;b") << false;
        QTest::newRow("slash") << QByteArray("a/b") << false;
        QTest::newRow("backslash") << QByteArray("a\\b") << false;
        QTest::newRow("two dots") << QByteArray("a..b") << false;
        QTest::newRow("one dot") << QByteArray(".") << false;
        QTest::newRow("tab") << QByteArray("a\tb") << false;
        QTest::newRow("line feed") << QByteArray("a\nb") << false;
        // 0x85 lies in the control range 0x80 to 0x9F, so accepting high bytes such as 0xE9 must
        // not let this one through.
        QTest::newRow("C1 control") << QByteArray("a\x85") << false;
        QTest::newRow("trailing dash") << QByteArray("alice-") << false;
    }
    void user_names() {
        QFETCH(QByteArray, name);
        QFETCH(bool, accepted);
        // The function returns the problem found, so an empty result means the name is accepted.
        QCOMPARE(user_name_problem(name).isEmpty(), accepted);
    }

    void rows_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("rows"); // -1 when refused
        // Nothing sent means zero rows, which is a valid answer and differs from a refusal.
        QTest::newRow("empty payload") << QByteArray() << 3 << 0;
        QTest::newRow("two keys") << QByteArray("1+++2+++A;C;B|2+++0+++B") << 3 << 2;
        QTest::newRow("key of two cells") << QByteArray("1+++A;B") << 3 << -1;
        // The gap between the two bars counts as a row with too few cells and refuses the whole
        // payload; it is not skipped.
        QTest::newRow("empty row between") << QByteArray("1+++2+++A||2+++0+++B") << 3 << -1;
        QTest::newRow("NULL") << QByteArray("NULL") << 3 << -1;
        QTest::newRow("person") << QByteArray("Ana+++Ruiz+++123+++1+++2+++ +++a@b.c") << 7 << 1;
        // The blank after the last +++ is a cell of its own, which makes six where seven are
        // required.
        QTest::newRow("person of six cells") << QByteArray("Ana+++Ruiz+++123+++1+++2+++ ") << 7 << -1;
    }
    void rows() {
        QFETCH(QByteArray, payload);
        QFETCH(int, cells);
        QFETCH(int, rows);
        const std::optional<PayloadRows> split = split_rows(payload, cells);
        // A refusal is mapped to -1 so that it can't be mistaken for an accepted payload of 0
        // rows.
        QCOMPARE(split ? int(split->size()) : -1, rows);
        // Joining must give back the exact bytes, so a split that trimmed cells would fail on the
        // blank sixth cell of "person".
        if (split)
            QCOMPARE(join_rows(*split), payload);
    }

    void password_hashes() {
        const PasswordHash first = hash_password("s3cret", 50);
        const PasswordHash second = hash_password("s3cret", 50);
        // Each call draws its own salt, so the same password gives different hashes, and both
        // still verify below.
        QVERIFY(first.salt != second.salt);
        QVERIFY(first.hash != second.hash);
        QVERIFY(verify_password("s3cret", first));
        QVERIFY(verify_password("s3cret", second));
        QVERIFY(!verify_password("s3cret ", first));
        QVERIFY(!verify_password("", first));
        PasswordHash damaged = first;
        // Salt and hash stay as they were. Verification takes the count from the record, so 51
        // rounds give another hash than the 50 it was made with.
        damaged.iterations = 51;
        QVERIFY(!verify_password("s3cret", damaged));
        QVERIFY(equal_in_constant_time("abc", "abc"));
        QVERIFY(!equal_in_constant_time("abc", "abd"));
        // A comparison that stopped at the shorter length would call these equal.
        QVERIFY(!equal_in_constant_time("abc", "ab"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below it; Qt Test
// finds the slots through the meta-object defined there.
SCORVO_TEST_CLASS(TestServerRules)
#include "test_server_rules.moc"
