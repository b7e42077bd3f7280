/*
 * Checks the arithmetic that places survey answer rows: rows per block, question capacity, block
 * edges, the slots kept from the 128-slot grid, and the table that leads from a question back to
 * its rows. The layout tests build a full grid with grid_rows, let survey_cell_layout erase the
 * slots the survey does not use, and compare the remaining rows, flags and erased ranges. The
 * answer-box table is built after that step, since its entries are indexes into the shortened row
 * list.
 */
#include "model/survey_answer_box_table.h"
#include "model/survey_cell_layout.h"
#include "model/test_records.h"
#include "test_registry.h"

#include <QTest>

namespace {

using GridRows = box_rows;

// The 128 grid rows as the survey grid lays them out: the row's first box and its top edge.
GridRows grid_rows(int subjects, int boxes) {
    const int blocks = survey_block_count(subjects);
    // A block is a lead of 25 pixels, boxes 20 wide and gaps of 10: 25 + 20 b + 10 (b - 1) = 30 b
    // + 15, so 105 for three boxes.
    const QVector<int> edges = survey_block_left_edges(blocks, 30 * boxes + 15, 795);
    GridRows rows;
    for (int slot = 0; slot < kSurveyGridSlots; ++slot) {
        // Slots past the last block stay in it and run on downwards. With two blocks, slot 64
        // gives min(2, 1) = block 1 and place 32, at y 1082, instead of an index past the edges.
        const int block = qMin(slot / kSurveySlotsPerBlock, blocks - 1);
        const int place = slot - kSurveySlotsPerBlock * block;
        rows.append({box_rect{edges[block] + 25, 250 + 26 * place, edges[block] + 45, 260 + 26 * place}});
    }
    return rows;
}

QVector<int> kept_slots(const grid_row_flags& flags) {
    QVector<int> kept;
    for (int i = 0; i < flags.size(); ++i)
        if (flags[i])
            kept.append(i);
    return kept;
}

using Place = std::array<int, 3>;
const int N = kNoAnswer;

} // namespace

class TestSurveyLayout : public QObject {
    Q_OBJECT
private slots:
    // The layout's own table: the other survey tests lay rows out by it, so it is pinned here.
    void rows_per_block_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QVector<int>>("rows");
        // Entry s - 1 holds the rows per question in blocks 1 to 4 and adds up to s. Extra rows do
        // not simply fill from the left: five subjects put the second row in block 1, but six put
        // one in each middle block, {1, 2, 2, 1}.
        const QVector<QVector<int>> table = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1},
                                             {2, 1, 1, 1}, {1, 2, 2, 1}, {2, 2, 2, 1}, {2, 2, 2, 2},
                                             {3, 2, 2, 2}, {2, 3, 3, 2}, {3, 3, 3, 2}, {3, 3, 3, 3}};
        for (int s = 1; s <= 12; ++s)
            QTest::addRow("%d subjects", s) << s << table[s - 1];
        QTest::newRow("0 subjects") << 0 << QVector<int>{0, 0, 0, 0};
        QTest::newRow("13 subjects") << 13 << QVector<int>{0, 0, 0, 0};
    }
    void rows_per_block() {
        QFETCH(int, subjects);
        QFETCH(QVector<int>, rows);
        QVector<int> actual;
        for (int c = 1; c <= 4; ++c)
            actual << survey_rows_per_question(subjects, c);
        QCOMPARE(actual, rows);
    }

    void capacity_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("capacity");
        // Questions start 3, 4 or 5 slots apart for up to 4, 8 or 12 subjects. The limits agree
        // with the 31 slots after the blank first one: 31 / 3 = 10, 31 / 4 = 7, 31 / 5 = 6.
        QTest::newRow("1") << 1 << 10;
        QTest::newRow("4") << 4 << 10;
        QTest::newRow("5") << 5 << 7;
        QTest::newRow("8") << 8 << 7;
        QTest::newRow("9") << 9 << 6;
        QTest::newRow("12") << 12 << 6;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("13") << 13 << 0;
    }
    void capacity() {
        QFETCH(int, subjects);
        QFETCH(int, capacity);
        QCOMPARE(survey_question_capacity(subjects), capacity);
    }

    void cell_segments_example() {
        row_ranges ranges;
        // A range is its first slot and one past its last, so {2, 5} and {6, 9} leave slot 5
        // standing, while {6, 9} and {9, 32} meet without a gap.
        cell_segments(ranges, 3, 32, 2, 2, 2, 1);
        QCOMPARE(ranges, (row_ranges{{2, 5}, {6, 9}, {9, 32}}));
    }

    void erase_ranges_last_first() {
        QStringList rows{"A", "B", "C", "D", "E"};
        // The ranges count positions in the untouched list, so the last one has to go first. With
        // {0, 1} erased first, {2, 4} would then take D and E and leave B and C.
        erase_row_ranges(rows, row_ranges{{0, 1}, {2, 4}});
        QCOMPARE(rows, (QStringList{"B", "E"}));
    }

    void block_edges_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QVector<int>>("edges");
        // One, three and four blocks have equal spaces around them: three of 165 leave 300 pixels,
        // 75 for each of four spaces. Two blocks are centred near the quarters of the page
        // instead: at width 105 they have 147 outside on both sides and 291 between.
        QTest::newRow("s1 b5") << 1 << 5 << QVector<int>{315};
        QTest::newRow("s2 b3") << 2 << 3 << QVector<int>{147, 543};
        QTest::newRow("s3 b5") << 3 << 5 << QVector<int>{75, 315, 555};
        QTest::newRow("s4 b5") << 4 << 5 << QVector<int>{27, 219, 411, 603};
    }
    void block_edges() {
        QFETCH(int, subjects);
        QFETCH(int, boxes);
        QFETCH(QVector<int>, edges);
        QCOMPARE(survey_block_left_edges(survey_block_count(subjects), 30 * boxes + 15, 795), edges);
    }

    void worked_example_two_subjects() {
        GridRows rows = grid_rows(2, 3);
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(survey_cell_layout(rows, ranges, flags, 2, 2, 2));
        QCOMPARE(
            ranges,
            (row_ranges{{0, 1}, {2, 4}, {5, 7}, {7, 32}, {32, 33}, {34, 36}, {37, 39}, {39, 64}, {64, 128}}));
        // Slots 1 and 4 stand between the ranges of block 1, and 33 and 36 are the same places in
        // block 2; {64, 128} removes what lies beyond the two blocks. Slot 4 is at 250 + 26 x 4 =
        // 354.
        QCOMPARE(kept_slots(flags), (QVector<int>{1, 4, 33, 36}));
        QCOMPARE(rows.size(), 4);
        const int xs[] = {172, 172, 568, 568};
        const int ys[] = {276, 354, 276, 354};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i].front().x1, xs[i]);
            QCOMPARE(rows[i].front().y1, ys[i]);
        }
    }

    // Every valid survey keeps q x s rows, in block, question, row order, and the answer-box
    // table names every kept row exactly once per question.
    void every_survey_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        for (int s = 1; s <= 12; ++s)
            for (int q = 1; q <= survey_question_capacity(s); ++q)
                QTest::addRow("s%d q%d", s, q) << s << q;
    }
    void every_survey() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        GridRows rows = grid_rows(subjects, 2);
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(survey_cell_layout(rows, ranges, flags, questions, subjects, survey_block_count(subjects)));
        QCOMPARE(rows.size(), questions * subjects);
        QCOMPARE(kept_slots(flags).size(), questions * subjects);

        // Rebuilds the kept slots from the spacing rule, with the first slot of a block left
        // blank. Six subjects, block 2, second question, second row: 32 + 1 + 4 + 1 = slot 38, at
        // height 250 + 26 x 6 = 406.
        QVector<int> expected_slots;
        const int g = survey_group_spacing(subjects);
        for (int c = 1; c <= survey_block_count(subjects); ++c)
            for (int i = 0; i < questions; ++i)
                for (int j = 0; j < survey_rows_per_question(subjects, c); ++j)
                    expected_slots.append(32 * (c - 1) + 1 + i * (g + 2) + j);
        for (int r = 0; r < rows.size(); ++r) {
            const int slot = expected_slots[r];
            QCOMPARE(rows[r].front().y1, 250 + 26 * (slot % 32));
        }
        QCOMPARE(kept_slots(flags), [&] {
            QVector<int> sorted = expected_slots;
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        }());

        answer_box_table table;
        build_answer_box_table(rows, unsigned(questions), subjects, table);
        QCOMPARE(table.size(), questions);
        QVector<int> seen;
        for (int i = 0; i < questions; ++i) {
            // For six subjects the rows of a question may differ by less than 52 pixels in height
            // while questions stand 104 apart, so a row taken from the next question is caught.
            const QVector<int> order = answer_box_reading_order(table, i);
            QCOMPARE(order.size(), subjects);
            // The subjects of a question all start at its own height in every block.
            for (int row : order)
                QCOMPARE(rows[row].front().y1 - rows[order.front()].front().y1 < 26 * g, true);
            seen += order;
        }
        // There are q x s entries in all, so a sorted list that reads 0, 1, 2 and so on rules out
        // both missing and doubled rows.
        std::sort(seen.begin(), seen.end());
        for (int r = 0; r < seen.size(); ++r)
            QCOMPARE(seen[r], r);
    }

    void six_subjects_seven_questions() {
        GridRows rows = grid_rows(6, 4);
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(survey_cell_layout(rows, ranges, flags, 7, 6, 4));
        QCOMPARE(rows.size(), 42);
        // Blocks hold 7, 14, 14 and 7 rows; question i starts at 276 + 104 i in each.
        const int block_start[] = {0, 7, 21, 35};
        const int per_question[] = {1, 2, 2, 1};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 7; ++i)
                QCOMPARE(rows[block_start[c] + i * per_question[c]].front().y1, 276 + 104 * i);
    }

    void beyond_capacity_is_refused_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        QTest::newRow("1 subject, 11 questions") << 1 << 11;
        QTest::newRow("4 subjects, 11 questions") << 4 << 11;
        QTest::newRow("5 subjects, 8 questions") << 5 << 8;
        QTest::newRow("9 subjects, 7 questions") << 9 << 7;
        QTest::newRow("no questions") << 3 << 0;
        QTest::newRow("no subjects") << 0 << 1;
        QTest::newRow("13 subjects") << 13 << 1;
    }
    void beyond_capacity_is_refused() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        // The grid is built for a count from 1 to 12 so that rows exist, while survey_cell_layout
        // gets the unbounded 0 or 13.
        GridRows rows = grid_rows(qBound(1, subjects, 12), 3);
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(!survey_cell_layout(rows, ranges, flags, questions, subjects, survey_block_count(subjects)));
        // A refused survey must change nothing: all 128 rows stay, all flags stay set, no range is
        // added.
        QCOMPARE(rows.size(), kSurveyGridSlots);
        QCOMPARE(kept_slots(flags).size(), kSurveyGridSlots);
        QVERIFY(ranges.isEmpty());
    }

    void grid_that_did_not_fit_is_refused() {
        GridRows rows;
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(!survey_cell_layout(rows, ranges, flags, 2, 4, 4));
        QVERIFY(rows.isEmpty());
        QCOMPARE(kept_slots(flags).size(), kSurveyGridSlots);
    }

    void table_examples_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QVector<int>>("edges");
        QTest::addColumn<answer_box_table>("expected");
        answer_box_table two;
        // Equal left edges mean the same block. Rows 0 and 1 share edge 172, so they are questions
        // 1 and 2 in block 1; rows 2 and 3 are the same in block 2, and the other two blocks stay
        // at N.
        two.append({Place{0, N, N}, Place{2, N, N}, Place{N, N, N}, Place{N, N, N}});
        two.append({Place{1, N, N}, Place{3, N, N}, Place{N, N, N}, Place{N, N, N}});
        QTest::newRow("2 subjects") << 2 << 2 << QVector<int>{172, 172, 568, 568} << two;
        answer_box_table six;
        six.append({Place{0, N, N}, Place{2, 3, N}, Place{6, 7, N}, Place{10, N, N}});
        six.append({Place{1, N, N}, Place{4, 5, N}, Place{8, 9, N}, Place{11, N, N}});
        QTest::newRow("6 subjects") << 6 << 2 << QVector<int>{1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4} << six;
        answer_box_table twelve;
        twelve.append({Place{0, 1, 2}, Place{3, 4, 5}, Place{6, 7, 8}, Place{9, 10, 11}});
        QTest::newRow("12 subjects") << 12 << 1 << QVector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4} << twelve;
        const auto empty_entry =
            std::array<Place, 4>{Place{N, N, N}, Place{N, N, N}, Place{N, N, N}, Place{N, N, N}};
        // Without rows, or with a subject count outside 1 to 12, the table still has one entry per
        // question, filled with N.
        QTest::newRow("no rows") << 3 << 2 << QVector<int>{} << answer_box_table(2, empty_entry);
        QTest::newRow("0 subjects") << 0 << 1 << QVector<int>{5, 6} << answer_box_table(1, empty_entry);
        QTest::newRow("13 subjects") << 13 << 1 << QVector<int>{5, 6} << answer_box_table(1, empty_entry);
        QTest::newRow("0 questions") << 2 << 0 << QVector<int>{5, 6} << answer_box_table();
    }
    void table_examples() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        QFETCH(QVector<int>, edges);
        QFETCH(answer_box_table, expected);
        answer_box_table table(5); // replaced, not extended
        build_answer_box_table_from_edges(edges, unsigned(questions), subjects, table);
        QCOMPARE(table, expected);
    }

    void six_subjects_reading_order() {
        answer_box_table table;
        build_answer_box_table_from_edges({1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}, 2, 6, table);
        // The order goes across the blocks before it goes down: first rows 0, 2, 6 and 10 of the
        // four blocks, then the second rows 3 and 7 of the middle ones.
        QCOMPARE(answer_box_reading_order(table, 0), (QVector<int>{0, 2, 6, 10, 3, 7}));
    }

    void questions_beyond_the_sheet_stay_unused() {
        GridRows rows = grid_rows(9, 3);
        row_ranges ranges;
        grid_row_flags flags = make_grid_row_flags();
        QVERIFY(survey_cell_layout(rows, ranges, flags, 6, 9, 4));
        answer_box_table table;
        // Ten questions are asked of 54 rows, which hold six; the last four entries exist but list
        // no rows.
        build_answer_box_table(rows, 10, 9, table);
        QCOMPARE(table.size(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(answer_box_reading_order(table, i).size(), i < 6 ? 9 : 0);
    }
};

SCORVO_TEST_CLASS(TestSurveyLayout)
#include "test_survey_layout.moc"
