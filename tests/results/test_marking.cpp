/*
 * Checks how scanned answers become marks. Comma-separated result rows are loaded against answer
 * keys, giving one entry per sheet in the correct, wrong and blank lists and tallies by question
 * for each key; questions discarded for a version are left out. obtain_final_punctuation then
 * turns the counts into marks, which has to happen before row_mark_cells formats a row's mark,
 * verdict and counts. Other tests cover rounding, letter grades, moving entries between numeric
 * lists and the texts that name an exam version.
 */
#include "results/discard_questions.h"
#include "results/marking.h"
#include "results/numeric_lists.h"
#include "results/result_file.h"
#include "test_registry.h"

#include <QTest>
#include <cmath>

namespace {

permutations_answers key(int code, int group, const QByteArray& letters) {
    permutations_answers k;
    k.code = code;
    k.group = group;
    k.answers = letters;
    return k;
}

// Joins a line in the column order the loader expects: file third, code and group fifth and sixth,
// then the answers. With code "1", group "02" and answers "1" and "?" the line ends in 1,02,1,?.
// Answers are option numbers from 1, where 1 stands for A, and an empty one is a blank.
QString row(const QString& code, const QString& group, const QString& file, const QStringList& answers) {
    return QStringList{"0", "1", file, link_cell(file), code, group}.join(',') + ',' + answers.join(',');
}

// Loads rows the way the results window does and counts them.
LoadedResults count_rows(const QStringList& rows, const QVector<permutations_answers>& keys,
                         const QVector<str_discard_questions>* discards, KeyQuestionCounts& counts) {
    LoadedResults results;
    for (const QString& r : rows) {
        if (process_line(r, "/res/", keys, results) >= 0)
            ++results.record.num_overall_exams;
    }
    // Runs once all lines are loaded. The counting itself happens here, not just the sizing of the
    // lists, since this is the call that gets the discards. A null pointer means that no question
    // is left out.
    init_mark_vectors(results.record, results.codes, results.groups, keys, discards, counts);
    return results;
}

} // namespace

class TestMarking : public QObject {
    Q_OBJECT
private slots:
    void mark_example_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("max_mark");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 12 right, 5 wrong at 0.33 each and 3 blank: (12 - 1.65) / 20 * 10 = 5.175, shown as 5.18
        // with two decimals.
        QTest::newRow("2 decimals") << 5 << 10.0 << 2 << "5.18";
        QTest::newRow("3 decimals") << 5 << 10.0 << 3 << "5.175";
        QTest::newRow("max 20") << 5 << 20.0 << 2 << "10.35";
        QTest::newRow("max 20, 3 decimals") << 5 << 20.0 << 3 << "10.350";
    }
    void mark_example() {
        QFETCH(int, wrong);
        QFETCH(double, max_mark);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        struct_correction record;
        record.num_overall_exams = 1;
        record.correct << 12;
        record.wrong << wrong;
        record.blank << 3;
        obtain_final_punctuation(record, str_punctuation{1.0, 0.33, 0.0}, true, max_mark);
        MarkStyle style;
        style.decimals = decimals;
        QCOMPARE(mark_text(record.marks.at(0), style), text);
    }

    void marks_can_be_negative() {
        QCOMPARE(compute_mark(0, 20, 0, str_punctuation{1.0, 0.33, 0.0}).value(), -3.3);
        // Without any question there is nothing to divide by, so no value comes back.
        QVERIFY(!compute_mark(0, 0, 0, str_punctuation{}).has_value());
    }

    void letter_style_keeps_the_ten_scale() {
        struct_correction record;
        record.num_overall_exams = 1;
        record.correct << 12;
        record.wrong << 5;
        record.blank << 3;
        // With false as the third argument the maximum of 20 is ignored and the mark stays on the
        // scale to 10, the range the letter groups below are written for.
        obtain_final_punctuation(record, str_punctuation{1.0, 0.33, 0.0}, false, 20.0);
        QCOMPARE(record.marks.at(0), 5.175);
    }

    void answers_are_counted() {
        KeyQuestionCounts counts;
        // Two keys share code 1 and group 2; the first in the list is used, so the answers are
        // compared with ABCD and not with DDDD.
        const QVector<permutations_answers> keys{key(1, 2, "ABCD"), key(1, 2, "DDDD"), key(3, 12, "AAAAA")};
        // The first row gives one right, two wrong and one blank: 1 is A, "?" counts as wrong, the
        // empty cell is blank, and 3 is C where the key has D. Groups "02" and "2" mean the same.
        // The last two rows lack a usable code or group; they stay in the lists with zeros, so
        // sheet numbers do not shift.
        const LoadedResults r = count_rows(
            {row("1", "02", "a.png", {"1", "?", "", "3"}), row("1", "2", "b.png", {"1", "2"}),
             row("3", "12", "c.png", {"1", "1", "1", "1", "1"}), row("?", "2", "d.png", {"1", "2", "3", "4"}),
             row("1", "", "e.png", {"1", "2", "3", "4"})},
            keys, nullptr, counts);
        const struct_correction& rec = r.record;
        QCOMPARE(rec.correct, (QVector<double>{1, 2, 5, 0, 0}));
        QCOMPARE(rec.wrong, (QVector<double>{2, 0, 0, 0, 0})); // "?" and a wrong letter
        QCOMPARE(rec.blank, (QVector<double>{1, 2, 0, 0, 0})); // a short row's missing answers are blank
        QCOMPARE(counts.correct.at(0), (QVector<int>{2, 1, 0, 0}));
        QCOMPARE(counts.wrong.at(0), (QVector<int>{0, 1, 0, 1}));
        QCOMPARE(counts.blank.at(0), (QVector<int>{0, 0, 2, 1}));
        QCOMPARE(counts.correct.at(1), (QVector<int>{0, 0, 0, 0})); // the second equal key gets nothing
        QCOMPARE(counts.correct.at(2).size(), 5);                   // sized by its own key
        QVERIFY(!sheet_is_scored(rec, 3) && !sheet_is_scored(rec, 4));
    }

    void discarded_questions_are_left_out() {
        KeyQuestionCounts counts;
        const QVector<permutations_answers> keys{key(2, 1, "ABCD"), key(2, 3, "ABCD")};
        QVector<str_discard_questions> records = make_discard_records(keys, 4);
        // The first list holds the questions kept, the second those discarded. "x" is no number
        // and 9 lies beyond the four questions, so neither changes the counts.
        QVERIFY(store_discard_lists(records, discard_version_of("2 | 01"), {"1", "3"}, {"2", "4", "x", "9"}));
        // Both sheets answer A, A, C, A against ABCD: questions 2 and 4 are wrong, and exactly
        // these are discarded for group 1 but not for group 3.
        const QStringList rows{row("2", "1", "a.png", {"1", "1", "3", "1"}),
                               row("2", "3", "b.png", {"1", "1", "3", "1"})};
        LoadedResults r = count_rows(rows, keys, &records, counts);
        QCOMPARE(r.record.correct, (QVector<double>{2, 2}));
        QCOMPARE(r.record.wrong, (QVector<double>{0, 2}));
        QCOMPARE(counts.wrong.at(0), (QVector<int>{0, 0, 0, 0}));
        obtain_final_punctuation(r.record, str_punctuation{1.0, 0.0, 0.0}, true, 10.0);
        QCOMPARE(r.record.marks, (QVector<double>{10.0, 5.0}));
        // Without the discards every question counts.
        r = count_rows(rows, keys, nullptr, counts);
        QCOMPARE(r.record.wrong, (QVector<double>{2, 2}));
    }

    void all_discarded_gives_no_mark() {
        KeyQuestionCounts counts;
        const QVector<permutations_answers> keys{key(0, 0, "AB")};
        QVector<str_discard_questions> records = make_discard_records(keys, 2);
        store_discard_lists(records, {"0", "00"}, {}, {"1", "2"});
        LoadedResults r = count_rows({row("0", "00", "a.png", {"1", "1"})}, keys, &records, counts);
        obtain_final_punctuation(r.record, str_punctuation{}, true, 10.0);
        // No question remains, so right, wrong and blank add up to 0. The stored mark must still
        // be a number, and sheet_is_scored tells that it does not count.
        QVERIFY(!std::isnan(r.record.marks.at(0)));
        QVERIFY(!sheet_is_scored(r.record, 0));
        // The sheet is looked up by its corrected image: the folder given to process_line, the
        // file name, then _corrected.jpg.
        const auto cells = row_mark_cells("0", "00", "/res/a.png_corrected.jpg", r.record, keys, MarkStyle(),
                                          5.0, "Pass", "Failed");
        QVERIFY(cells.has_value());
        QCOMPARE(cells->mark, QStringLiteral(" "));
        QCOMPARE(cells->pass_fail, QStringLiteral(" "));
    }

    void row_cells() {
        KeyQuestionCounts counts;
        const QVector<permutations_answers> keys{key(1, 1, "ABCD")};
        LoadedResults r = count_rows({row("1", "01", "a.png", {"1", "2", "", "4"})}, keys, nullptr, counts);
        obtain_final_punctuation(r.record, str_punctuation{1.0, 0.33, 0.0}, true, 10.0);
        auto cells = row_mark_cells("1", "1", "/res/a.png_corrected.jpg", r.record, keys, MarkStyle(), 5.0,
                                    "Pass", "Failed");
        QVERIFY(cells.has_value());
        QCOMPARE(cells->mark, QStringLiteral("7.50"));
        QCOMPARE(cells->pass_fail, QStringLiteral("Pass"));
        QCOMPARE(cells->correct, QStringLiteral("3"));
        QCOMPARE(cells->wrong, QStringLiteral("0"));
        QCOMPARE(cells->blank, QStringLiteral("1"));
        // Code 5 has no key: the sheet is still found, so cells come back, but blank. An unknown
        // image, as below, gives no cells at all.
        cells =
            row_mark_cells("5", "1", "/res/a.png_corrected.jpg", r.record, keys, MarkStyle(), 5.0, "P", "F");
        QCOMPARE(cells->correct, QStringLiteral(" "));
        QVERIFY(!row_mark_cells("1", "1", "/res/other.png_corrected.jpg", r.record, keys, MarkStyle(), 5.0,
                                "P", "F"));
    }

    // A merged file can hold one sheet name twice: by its number each row gets its own sheet's cells.
    void row_cells_by_sheet() {
        KeyQuestionCounts counts;
        const QVector<permutations_answers> keys{key(1, 1, "ABCD")};
        LoadedResults r = count_rows(
            {row("1", "01", "a.png", {"1", "2", "", "4"}), row("1", "01", "a.png", {"1", "2", "3", "4"})},
            keys, nullptr, counts);
        obtain_final_punctuation(r.record, str_punctuation{1.0, 0.33, 0.0}, true, 10.0);
        // Sheet numbers start at 0 in load order: sheet 0 has one blank and gets 3 / 4 * 10 =
        // 7.50, sheet 1 is all right and gets 10.00. The image name would not tell them apart.
        QCOMPARE(row_mark_cells(0, "1", "1", r.record, keys, MarkStyle(), 5.0, "P", "F")->mark,
                 QStringLiteral("7.50"));
        QCOMPARE(row_mark_cells(1, "1", "1", r.record, keys, MarkStyle(), 5.0, "P", "F")->mark,
                 QStringLiteral("10.00"));
        QCOMPARE(row_mark_cells(1, "5", "1", r.record, keys, MarkStyle(), 5.0, "P", "F")->mark,
                 QStringLiteral(" "));
        QVERIFY(!row_mark_cells(2, "1", "1", r.record, keys, MarkStyle(), 5.0, "P", "F"));
        QVERIFY(!row_mark_cells(-1, "1", "1", r.record, keys, MarkStyle(), 5.0, "P", "F"));
    }

    void pass_verdict_data() {
        QTest::addColumn<double>("mark");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<bool>("pass");
        QTest::newRow("equal passes") << 5.0 << 2 << 5.0 << true;
        QTest::newRow("below fails") << 4.99 << 2 << 5.0 << false;
        // The mark is rounded to the chosen decimals before comparing: 4.995 becomes 5.00 and
        // passes, so the verdict agrees with the printed mark.
        QTest::newRow("rounds up to it") << 4.995 << 2 << 5.0 << true;
        QTest::newRow("3 decimals keeps it below") << 4.9994 << 3 << 5.0 << false;
        QTest::newRow("negative") << -3.3 << 2 << 0.0 << false;
    }
    void pass_verdict() {
        QFETCH(double, mark);
        QFETCH(int, decimals);
        QFETCH(double, threshold);
        QFETCH(bool, pass);
        QCOMPARE(is_pass(mark, decimals, threshold), pass);
    }

    void letter_marks_data() {
        QTest::addColumn<double>("mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("6.99") << 6.99 << "B";
        QTest::newRow("10") << 10.0 << "A";
        // The mark is cut toward zero, so -0.5 becomes 0 and falls in the F group, while -1.2
        // becomes -1, which no group holds.
        QTest::newRow("-0.5") << -0.5 << "F";
        QTest::newRow("-1.2") << -1.2 << "";
        // 5.5 becomes 5, which stands in the third and the fourth group; the earlier one wins and
        // gives C, not D.
        QTest::newRow("first group that holds it") << 5.5 << "C";
    }
    void letter_marks() {
        QFETCH(double, mark);
        QFETCH(QString, text);
        MarkStyle style;
        style.numeric = false;
        style.letters = true;
        // Group and text belong together by position, so both lists have 11 entries and unused
        // ones stay empty.
        style.correspondence_groups = correspondence_groups_from(
            {{"9", "10"}, {"6", "7", "8"}, {"5"}, {"5"}, {"0", "1", "2", "3", "4"}, {}, {}, {}, {}, {}, {}});
        style.correspondence_texts = QStringList{"A", "B", "C", "D", "F", "", "", "", "", "", ""};
        QCOMPARE(mark_text(mark, style), text);
        style.correspondence_groups.clear();
        style.correspondence_texts.clear();
        QCOMPARE(mark_text(mark, style), QString()); // before any group was applied
        style.letters = false;
        QCOMPARE(mark_text(mark, style), QString());
    }

    void correspondence_from_lists() {
        // Text that is no number becomes 0, and an empty list stays as an empty group, which keeps
        // the positions in step with the letters.
        QCOMPARE(correspondence_groups_from({{"3", "x"}, {}}), (QVector<QVector<int>>{{3, 0}, {}}));
    }

    void numeric_moves_data() {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("source_after");
        QTest::addColumn<QStringList>("target_after");
        const QStringList pool = default_mark_pool();
        // The selection holds row positions in the source, in any order; in the pool, position and
        // value are the same.
        QTest::newRow("3, 7, 10 in any order")
            << pool << QStringList{} << QList<int>{10, 3, 7}
            << QStringList{"0", "1", "2", "4", "5", "6", "8", "9"} << QStringList{"3", "7", "10"};
        QTest::newRow("5 back into the pool")
            << QStringList{"5"} << QStringList{"0", "1", "2", "3", "4", "6", "7", "8", "9", "10"}
            << QList<int>{0} << QStringList{} << pool;
        QTest::newRow("10 goes last") << QStringList{"10"} << QStringList{"2", "9"} << QList<int>{0}
                                      << QStringList{} << QStringList{"2", "9", "10"};
        QTest::newRow("1 goes first") << QStringList{"1"} << QStringList{"2", "9"} << QList<int>{0}
                                      << QStringList{} << QStringList{"1", "2", "9"};
        QTest::newRow("equal goes after") << QStringList{"2"} << QStringList{"2", "9"} << QList<int>{0}
                                          << QStringList{} << QStringList{"2", "2", "9"};
        QTest::newRow("whole pool") << pool << QStringList{} << QList<int>{4, 0, 10, 1, 2, 3, 5, 6, 7, 8, 9}
                                    << QStringList{} << pool;
        QTest::newRow("nothing selected")
            << QStringList{"1"} << QStringList{} << QList<int>{} << QStringList{"1"} << QStringList{};
        // "x" counts as 0 and lands behind the "0" already there, which shows, as two equal texts
        // cannot, that a new entry goes after its equals.
        QTest::newRow("not a number sorts as 0") << QStringList{"x"} << QStringList{"0", "3"} << QList<int>{0}
                                                 << QStringList{} << QStringList{"0", "x", "3"};
        QTest::newRow("questions 7, 3, 12")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"} << QStringList{}
            << QList<int>{6, 2, 11} << QStringList{"1", "2", "4", "5", "6", "8", "9", "10", "11"}
            << QStringList{"3", "7", "12"};
    }
    void numeric_moves() {
        QFETCH(QStringList, source);
        QFETCH(QStringList, target);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, source_after);
        QFETCH(QStringList, target_after);
        move_in_numeric_order(source, target, selected);
        QCOMPARE(source, source_after);
        QCOMPARE(target, target_after);
    }

    void discard_versions() {
        // The group is padded to two digits, the code is not.
        QCOMPARE(discard_chooser_text(key(3, 5, "")), QStringLiteral("3 | 05"));
        QCOMPARE(discard_chooser_text(key(4, 12, "")), QStringLiteral("4 | 12"));
        const DiscardVersion a = discard_version_of("4 | 12");
        const DiscardVersion b = discard_version_of("4|12");
        QCOMPARE(a.code, QStringLiteral("4"));
        QCOMPARE(a.group, QStringLiteral("12"));
        QCOMPARE(b.code, a.code);
        QCOMPARE(b.group, a.group);
        QVector<str_discard_questions> records = make_discard_records({key(4, 12, "")}, 2);
        // No record exists for group 02, so storing fails and leaves the record for group 12 as it
        // was.
        QVERIFY(!store_discard_lists(records, discard_version_of("4 | 02"), {}, {"1"}));
        QVERIFY(records.at(0).discarded_questions.isEmpty());
        // The fields are code, group, kept and discarded questions. The group has to match as a
        // whole, so 2 does not match 12.
        QVERIFY(is_question_discarded({{"4", "12", {"2"}, {"1"}}}, 4, 12, 1));
        QVERIFY(!is_question_discarded({{"4", "12", {"2"}, {"1"}}}, 4, 2, 1));
    }
};

SCORVO_TEST_CLASS(TestMarking)
#include "test_marking.moc"
