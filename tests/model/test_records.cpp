/*
 * Checks the helpers around the result records: turning an answer letter or byte into a number,
 * emptying a record for reuse, and copying an answer key. Answers count from 1, and 1000 stands
 * for anything that is not a valid answer, so code using these numbers must test for it before
 * treating one as an index.
 */
#include "model/test_records.h"
#include "test_registry.h"

#include <QTest>

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void letter_to_number_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("number");
        QTest::newRow("A") << "A" << 1;
        QTest::newRow("C") << "C" << 3;
        // M is the last letter accepted: A is 1, so M is 13, and N already gives 1000.
        QTest::newRow("M") << "M" << 13;
        QTest::newRow("N") << "N" << 1000;
        // Matching is exact: lower case, blanks and longer texts are not tidied up first.
        QTest::newRow("lower a") << "a" << 1000;
        QTest::newRow("lower m") << "m" << 1000;
        QTest::newRow("empty") << "" << 1000;
        QTest::newRow("leading blank") << " A" << 1000;
        QTest::newRow("trailing blank") << "A " << 1000;
        QTest::newRow("two letters") << "AB" << 1000;
        QTest::newRow("question mark") << "?" << 1000;
    }
    void letter_to_number() {
        QFETCH(QString, letter);
        QFETCH(int, number);
        // Starts at a value no row expects, so a call that leaves out untouched fails.
        int out = -7;
        answer_letter_to_number(letter, out);
        QCOMPARE(out, number);
    }

    void byte_zero_is_no_answer() {
        QCOMPARE(answer_byte_to_number('\0'), 1000);
        QCOMPARE(answer_byte_to_number('B'), 2);
    }

    void clear_empties_lists_and_counters() {
        struct_correction record;
        // Filled first, since clearing an already empty record would prove nothing.
        for (int i = 0; i < 3; ++i) {
            record.marks << 5.0;
            record.correct << 1;
            record.wrong << 2;
            record.blank << 3;
            record.id_digits << QStringList{"1", "2"};
            record.code_digits << QStringList{"3"};
            record.group_digits << QStringList{"0", "4"};
            record.image_paths << "a.png";
            record.vec_respuestas << "AB";
            record.answer_numbers << QVector<int32_t>{1, 2};
        }
        record.num_overall_exams = 3;
        record.num_overall_exams_has_permutation = 2;
        record.code_group_counts = QVector<QVector<int>>(11, QVector<int>(101, 0));
        clear_result_record(record);
        QVERIFY(record.marks.isEmpty() && record.correct.isEmpty() && record.wrong.isEmpty());
        QVERIFY(record.blank.isEmpty() && record.id_digits.isEmpty() && record.image_paths.isEmpty());
        QVERIFY(record.vec_respuestas.isEmpty() && record.answer_numbers.isEmpty());
        QCOMPARE(record.num_overall_exams, 0u);
        QCOMPARE(record.num_overall_exams_has_permutation, 0u);
        // The table must lose its 11 rows, not just have its counts set to zero.
        QVERIFY(record.code_group_counts.isEmpty());
    }

    void key_copy_shares_nothing() {
        permutations_answers source;
        source.answers = "ABC";
        permutations_answers copy = source;
        // Writing to the copy must leave the source alone; a key held through a shared raw pointer
        // would change both.
        copy.answers[0] = 'D';
        QCOMPARE(source.answers, QByteArray("ABC"));
    }
};

SCORVO_TEST_CLASS(TestRecords)
#include "test_records.moc"
