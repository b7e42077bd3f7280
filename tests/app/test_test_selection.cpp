// Which tests of a list get a row, which row is made current after a list, and what making a test
// current reads from its record.

#include "app/test_list.h"
#include "app/test_selection.h"
#include "test_registry.h"

#include <QTest>

namespace {

// An exam record as the main window keeps it: the user's folder, then `size - 1` fields.
QStringList exam_fixture(int size) {
    // Element 1 is the code, 2 the number of questions, 3 the answers per question, 4 to 6 the use
    // of ID, code and group, 8 the name and 9 the type, 1 for an exam. The tests below change or
    // cut elements by these positions, so a field put in the middle would shift their meaning.
    QStringList record{"user/my_tests/ana",
                       "1111",
                       "20",
                       "4",
                       "1",
                       "0",
                       "1",
                       "0",
                       "Maths",
                       "1",
                       "ID",
                       "CoDe",
                       "GRouP",
                       "Title",
                       "Answer",
                       "logo.png",
                       "Nom",
                       "Ape",
                       "Fec",
                       "1"};
    // A smaller size drops fields from the end: 9 elements stop at the name, 16 at the logo, 19 at
    // the date caption, and 20 keep the last flag too. A size above 20 still gives 20 elements.
    return record.mid(0, size);
}

// A survey record of q questions and s subjects; fixed is 17, 20 or 21 (the elements before the texts).
QStringList survey_fixture(int fixed, int q, int s) {
    // Up to element 9 the order is that of the exam record. Element 10 is the number of answer
    // boxes, so the captions and the logo stand one place later than in an exam: the logo is
    // element 16 here and 15 there.
    QStringList record{"user/my_tests/ana",
                       "1200",
                       QString::number(q),
                       QString::number(s),
                       "0",
                       "1",
                       "0",
                       "0",
                       "Encuesta",
                       "2",
                       "5",
                       "ID",
                       "CoDe",
                       "GRouP",
                       "Title",
                       "Stmt",
                       "logo.png",
                       "Nom",
                       "Ape",
                       "Fec",
                       "1"};
    // The cut has to come before the texts are added, so that the first question's text lands at
    // index `fixed`. 17 stops after the logo, 20 after the date caption, and 21 keeps the last
    // flag.
    record = record.mid(0, fixed);
    for (int k = 1; k <= q; ++k)
        record << QStringLiteral("Q%1").arg(k);
    // Subjects follow all the questions. With fixed 17, q 3 and s 2 the record has 22 elements: Q1
    // to Q3 at 17 to 19, S1 and S2 at 20 and 21.
    for (int k = 1; k <= s; ++k)
        record << QStringLiteral("S%1").arg(k);
    return record;
}

} // namespace

// Qt Test runs a slot whose name ends in `_data` before the slot of the same name, which then runs
// once for each row and fetches that row's columns. The two names must therefore stay in step.
class TestTestSelection : public QObject {
    Q_OBJECT
private slots:
    void fields_are_read_within_the_record() {
        const QStringList record{"path", "12x", "3"};
        QCOMPARE(record_field(record, 1), "12x");
        // Index 3 is one past the end of a three-element record and -1 lies before its start; both
        // give an empty string instead of reading outside the list.
        QCOMPARE(record_field(record, 3), QString());
        QCOMPARE(record_field(record, -1), QString());
        // The whole text has to be a number: "12x" gives 0, not 12. A record without a code gives
        // 0 as well, so 0 means that there is no usable code.
        QCOMPARE(record_test_code(record), 0);
        QCOMPARE(record_test_code({"path", "1234"}), 1234);
        QCOMPARE(record_test_code({"path"}), 0);
    }

    void records_too_short_to_name_a_test_get_no_row() {
        // The name is element 8, so a record of 8 elements ends just before it and one of 9 is the
        // shortest that is listed.
        const QList<QStringList> records{exam_fixture(20), {"path"}, exam_fixture(8), exam_fixture(9)};
        const QList<ListedTest> listed = listed_tests(records);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].list_index, 0);
        // `list_index` counts places in the full list, not among the rows. The second row comes
        // from the fourth record, so its index is 3 although its row number is 1.
        QCOMPARE(listed[1].list_index, 3);
        QCOMPARE(listed[1].record, exam_fixture(9));
    }

    void only_codes_of_digits_get_a_row_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("listed");
        QTest::newRow("digits") << "1111" << true;
        // Digits are checked as text, so leading zeros are allowed and must still be there in the
        // listed record.
        QTest::newRow("leading zero") << "0042" << true;
        QTest::newRow("climbs out of the folder") << "../../x" << false;
        QTest::newRow("a folder below") << "11/22" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank after") << "1111 " << false;
        QTest::newRow("sign") << "-5" << false;
        // The last character is a digit in Unicode but not one of 0 to 9, so a check that accepts
        // every Unicode digit would fail this row.
        QTest::newRow("other script's digit") << QString::fromUtf8("11٣") << false;
    }
    void only_codes_of_digits_get_a_row() {
        QFETCH(QString, code);
        QFETCH(bool, listed);
        // Apart from the code this is a complete record, so the number of rows depends on the code
        // alone.
        QStringList hostile = exam_fixture(20);
        hostile[1] = code;
        // The ordinary record in front shows that a refused code removes its own row and leaves
        // the others in place.
        const QList<ListedTest> rows = listed_tests({exam_fixture(20), hostile});
        QCOMPARE(rows.size(), listed ? 2 : 1);
        QCOMPARE(rows.first().list_index, 0);
        if (listed)
            QCOMPARE(rows.last().record.value(1), code);
    }

    void test_made_current_after_a_list_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("reselect");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("reselect_after");
        QTest::addColumn<bool>("last_after");
        const QStringList codes{"1111", "1200", "1112"};
        // With neither flag set the first row is chosen, even though the current code "1112"
        // stands at row 2.
        QTest::newRow("first") << codes << "1112" << false << false << 0 << false << false;
        // Row -1 means that no test is made current.
        QTest::newRow("empty list") << QStringList() << "" << false << false << -1 << false << false;
        // The current code is found at index 2, and the pending flag is cleared because the
        // request has been met.
        QTest::newRow("again by code") << codes << "1112" << true << false << 2 << false << false;
        // A code that is not in the list chooses nothing and leaves the flag set, so the search is
        // repeated with the next list.
        QTest::newRow("code gone: wait") << codes << "1300" << true << false << -1 << true << false;
        // When both flags are set, reselecting by code goes first and uses up only its own flag.
        // Row 1 is chosen now, and the choice of the last row waits for the next list.
        QTest::newRow("again before last") << codes << "1200" << true << true << 1 << false << true;
        // The last of three rows is index 2; the current code, found at row 0, plays no part.
        QTest::newRow("last after New") << codes << "1111" << false << true << 2 << false << false;
        // Unlike a code that is not found, a request for the last row is cleared even when the
        // list is empty.
        QTest::newRow("New, empty list") << QStringList() << "" << false << true << -1 << false << false;
        // As numbers 01111 and 1111 are equal, but as text they differ, so the code counts as
        // missing and the request stays pending.
        QTest::newRow("code compared as text") << codes << "01111" << true << false << -1 << true << false;
    }
    void test_made_current_after_a_list() {
        QFETCH(QStringList, codes);
        QFETCH(QString, current);
        QFETCH(bool, reselect);
        QFETCH(bool, last);
        const ListSelection selection = choose_test_after_list(codes, current, reselect, last);
        QTEST(selection.row, "row");
        QTEST(selection.reselect_pending, "reselect_after");
        QTEST(selection.select_last_pending, "last_after");
    }

    void exam_record_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("name_caption");
        QTest::addColumn<QString>("big_letters");
        // A record that ends at the logo has no captions of its own, so the default "NamE" is
        // expected, and "0" for the big letters.
        QTest::newRow("16 elements") << 16 << "NamE"
                                     << "0";
        // The captions at 16 to 18 are there, but the flag at 19 is not, so it takes its default
        // "0".
        QTest::newRow("19 elements") << 19 << "Nom"
                                     << "0";
        QTest::newRow("20 elements") << 20 << "Nom"
                                     << "1";
    }
    void exam_record() {
        QFETCH(int, size);
        const TestSelection test = select_test_record(exam_fixture(size));
        QCOMPARE(test.type, 1);
        QCOMPARE(test.code, "1111");
        QCOMPARE(test.name, "Maths");
        QCOMPARE(test.use_id, 1);
        QCOMPARE(test.use_code, 0);
        QCOMPARE(test.use_group, 1);
        QVERIFY(test.is_test());
        QVERIFY2(test.sheet.ok, qPrintable(test.sheet.error));
        QCOMPARE(test.exam.QS_code_in, "1111");
        QCOMPARE(test.exam.QS_num_answers, "4");
        QCOMPARE(test.exam.QS_logo, "logo.png");
        QTEST(test.exam.QS_field_name, "name_caption");
        // The date caption is element 18, so a record needs at least 19 elements to supply it; a
        // shorter one gets the default "DatE".
        QCOMPARE(test.exam.QS_field_date, size >= 19 ? QString("Fec") : QString("DatE"));
        QTEST(test.exam.QS_big_letters, "big_letters");
        QCOMPARE(test.record, exam_fixture(size));
    }

    void survey_record_data() {
        QTest::addColumn<int>("fixed");
        QTest::addColumn<QString>("name_caption");
        QTest::addColumn<QString>("big_letters");
        QTest::newRow("17 + q + s") << 17 << "NamE"
                                    << "0";
        QTest::newRow("20 + q + s") << 20 << "Nom"
                                    << "0";
        QTest::newRow("21 + q + s") << 21 << "Nom"
                                    << "1";
    }
    void survey_record() {
        QFETCH(int, fixed);
        const TestSelection test = select_test_record(survey_fixture(fixed, 3, 2));
        QCOMPARE(test.type, 2);
        QVERIFY2(test.sheet.ok, qPrintable(test.sheet.error));
        // With three questions and two subjects the records have 22, 25 and 26 elements, and the
        // texts must be found from 17, 20 and 21 on. A wrong start would take captions for
        // questions or lose the first texts.
        QCOMPARE(test.sheet.first_question_field, fixed);
        QCOMPARE(test.survey.QS_num_casillas_answers, "5");
        QCOMPARE(test.survey.QS_logo, "logo.png");
        QTEST(test.survey.QS_field_name, "name_caption");
        QTEST(test.survey.QS_big_letters, "big_letters");
        QCOMPARE(test.survey.vec_questions, (QStringList{"Q1", "Q2", "Q3"}));
        QCOMPARE(test.survey.vec_subjects, (QStringList{"S1", "S2"}));
        QCOMPARE(test.sheet.texts.questions, (QList<QByteArray>{"Q1", "Q2", "Q3"}));
        // The exam record is not filled for a survey.
        QCOMPARE(test.exam.QS_code_in, QString());
    }

    // A record that the sheets cannot be drawn from is still read field by field, never past its end.
    void records_the_sheets_refuse_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<int>("type");
        QStringList too_many = exam_fixture(20);
        // The record keeps its full 20 elements, so it is the number of questions that gets it
        // refused, not its length.
        too_many[2] = "500";
        QStringList huge_survey = survey_fixture(17, 2, 1);
        // The count claims two billion questions while the record has 20 elements. Reading has to
        // stop at the record's end, not at the claimed count.
        huge_survey[2] = "2000000000";
        QTest::newRow("exam of 12 elements") << exam_fixture(12) << 1;
        QTest::newRow("exam of 500 questions") << too_many << 1;
        // The full record has 26 elements. Cutting it to 24 leaves Q1 to Q3 at 21 to 23 and
        // removes both subjects.
        QTest::newRow("survey missing texts") << survey_fixture(21, 3, 2).mid(0, 24) << 2;
        QTest::newRow("survey of a huge count") << huge_survey << 2;
        // Element 9 is "z", which is read as type 0. Such a record takes the exam branch of the
        // checks below.
        QTest::newRow("type not a number")
            << QStringList{"p", "1", "2", "3", "0", "0", "0", "0", "X", "z"} << 0;
    }
    void records_the_sheets_refuse() {
        QFETCH(QStringList, record);
        const TestSelection test = select_test_record(record);
        QTEST(test.type, "type");
        QVERIFY(!test.sheet.ok);
        QVERIFY(!test.sheet.error.isEmpty());
        QCOMPARE(test.code, record.at(1));
        QCOMPARE(test.record, record);
        // A survey cannot yield more texts than the record has elements, whatever its counts say.
        // For the other types the name caption is element 16, or the default when the record ends
        // before it.
        if (test.type == 2)
            QVERIFY(test.survey.vec_questions.size() + test.survey.vec_subjects.size() <= record.size());
        else
            QCOMPARE(test.exam.QS_field_name, record.size() > 16 ? record.at(16) : QString("NamE"));
    }
};

SCORVO_TEST_CLASS(TestTestSelection)
#include "test_test_selection.moc"
