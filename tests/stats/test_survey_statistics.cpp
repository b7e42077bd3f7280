/*
 * These tests feed small sets of answer keys and sheets to build_survey_statistics and check the
 * pages and CSV lines it returns; the grid that places the charts is also tested alone through
 * lay_out_survey_cells. The expected pages follow a fixed order: overall results, one page per
 * key, one over all keys, one per pair of code and group, one over all pairs, then the pair pages
 * and their overall page again without NC. Many checks pick pages, texts, charts and CSV lines by
 * position, so a change in the builder's order shows up in several tests at once.
 */
#include "statistics_fixtures.h"
#include "stats/statistics_helpers.h"
#include "stats/survey_grid.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QTest>

// QVector of these types can be a test table column only when the types are known to Qt's
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(permutations_answers)
Q_DECLARE_METATYPE(TestSheet)

namespace {

// A grid's items as "Q1 100,450" (question title), "S2 100,250" (subject title) and "q1s4 300,500"
// (chart of question 1, subject 4), numbers counted from 1.
QStringList grid_items(const SurveyGrid& grid) {
    // The items keep the grid's own order, so comparing the lists checks the sequence of titles
    // and charts as well as their places.
    QStringList items;
    for (const SurveyGridItem& item : grid.items) {
        const QString at = QStringLiteral(" %1,%2").arg(item.x).arg(item.y);
        switch (item.kind) {
        case SurveyGridItem::Kind::QuestionTitle:
            items << QStringLiteral("Q%1").arg(item.question + 1) + at;
            break;
        case SurveyGridItem::Kind::SubjectTitle:
            items << QStringLiteral("S%1").arg(item.subject + 1) + at;
            break;
        case SurveyGridItem::Kind::Chart:
            items << QStringLiteral("q%1s%2").arg(item.question + 1).arg(item.subject + 1) + at;
            break;
        }
    }
    return items;
}

// The charts keep their order on the page, so the tests can index the result: on a page of one
// cell, entry 0 is that cell's chart.
std::vector<draw_record> charts_of(const StatisticsPage& page) {
    std::vector<draw_record> charts;
    for (const draw_record& item : page) {
        if (item.is_chart)
            charts.push_back(item);
    }
    return charts;
}

// On the pages of a key or a pair, entry 0 names the code and group, and entry 2 is the title of
// the first block. The tests rely on these positions.
std::vector<draw_record> texts_of(const StatisticsPage& page) {
    std::vector<draw_record> texts;
    for (const draw_record& item : page) {
        if (!item.is_chart)
            texts.push_back(item);
    }
    return texts;
}

// Gives a null string when no line matches; a following comparison or startsWith check then fails
// instead of reading past the list.
QString line_starting(const QStringList& lines, const QString& start) {
    for (const QString& line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// Widths and heights run parallel to the pages, one entry each, which page_plan checks.
QSize page_size(const StatisticsBuild& build, uint32_t page) {
    return QSize(build.widths.at(page), build.heights.at(page));
}

// Makes one sheet per answer list, all with the mark 5, for tests in which only the answers
// matter.
QVector<TestSheet> sheets_answering(const QString& code, const QString& group,
                                    const QVector<QByteArray>& answers) {
    QVector<TestSheet> sheets;
    for (const QByteArray& answer : answers)
        sheets << TestSheet{code, group, 5, answer};
    return sheets;
}

} // namespace

// The survey statistics builder and its grid on small result sets: pages, their sizes, titles and
// charts, and the CSV lines, in question and in subject order.
class TestSurveyStatistics : public QObject {
    Q_OBJECT
private slots:
    void grid_layout_data() {
        QTest::addColumn<QVector<int>>("shape"); // questions, subjects, cells, by question, top y, widest x
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QSize>("page");

        // Charts stand three to a row at x 300, 800 and 1300, with rows 300 apart. In question
        // order a title stands 300 below the top y or the last row, and its charts 50 lower: 150 +
        // 300 = 450, charts at 500 and 800, next title at 1100. The page ends 400 to the right of
        // the widest chart and 300 below the last row: 1300 + 400 by 1450 + 300.
        QTest::newRow("key page, question order, Q 2 S 4")
            << QVector<int>{2, 4, 8, 1, 150, 800}
            << QStringList{"Q1 100,450",  "q1s1 300,500",  "q1s2 800,500",  "q1s3 1300,500",  "q1s4 300,800",
                           "Q2 100,1100", "q2s1 300,1150", "q2s2 800,1150", "q2s3 1300,1150", "q2s4 300,1450"}
            << QSize(1700, 1750);
        // In subject order the first title stands 100 below the top y, its charts 200 lower, and
        // the next title 400 below the last row: 250, then 450 and 750, then 1150. The page ends
        // 600 below the last row, 1650 + 600 = 2250.
        QTest::newRow("key page, subject order, S 2 Q 4")
            << QVector<int>{4, 2, 8, 0, 150, 800}
            << QStringList{"S1 100,250",  "q1s1 300,450",  "q2s1 800,450",  "q3s1 1300,450",  "q4s1 300,750",
                           "S2 100,1150", "q1s2 300,1350", "q2s2 800,1350", "q3s2 1300,1350", "q4s2 300,1650"}
            << QSize(1700, 2250);
        // The single column of charts would need only 300 + 400 = 700. The widest x passed in,
        // 800, keeps the page at 1200.
        QTest::newRow("key page, S 1 Q 2")
            << QVector<int>{2, 1, 2, 1, 150, 800}
            << QStringList{"Q1 100,450", "q1s1 300,500", "Q2 100,800", "q2s1 300,850"} << QSize(1200, 1150);
        QTest::newRow("overall marks, question order, Q 2 S 4")
            << QVector<int>{2, 4, 8, 1, 100, 0}
            << QStringList{"Q1 100,400",  "q1s1 300,450",  "q1s2 800,450",  "q1s3 1300,450",  "q1s4 300,750",
                           "Q2 100,1050", "q2s1 300,1100", "q2s2 800,1100", "q2s3 1300,1100", "q2s4 300,1400"}
            << QSize(1700, 1700);
        QTest::newRow("overall marks, subject order, S 2 Q 4")
            << QVector<int>{4, 2, 8, 0, 100, 0}
            << QStringList{"S1 100,200",  "q1s1 300,400",  "q2s1 800,400",  "q3s1 1300,400",  "q4s1 300,700",
                           "S2 100,1100", "q1s2 300,1300", "q2s2 800,1300", "q3s2 1300,1300", "q4s2 300,1600"}
            << QSize(1700, 2200);
        QTest::newRow("overall, two questions of two subjects")
            << QVector<int>{2, 2, 4, 1, 100, 0} << QStringList{"Q1 100,400", "q1s1 300,450", "q1s2 800,450",
                                                               "Q2 100,750", "q2s1 300,800", "q2s2 800,800"}
            << QSize(1200, 1100);
        // Subjects keep their titles, 400 apart, even with no chart below them. Titles do not
        // widen the page, which is 0 + 400 wide.
        QTest::newRow("subjects without a question")
            << QVector<int>{0, 2, 0, 0, 100, 0} << QStringList{"S1 100,200", "S2 100,600"}
            << QSize(400, 1200);
        // Without subjects the question titles go too, and the height is just the top y plus 300.
        QTest::newRow("no subject") << QVector<int>{2, 0, 0, 1, 150, 0} << QStringList{} << QSize(400, 450);
        // Three counts for four cells: the cell of question 2 and subject 2 is left out, in this
        // order and in subject order below. Its block keeps the title and the chart that does have
        // a count.
        QTest::newRow("fewer counts than cells, question order")
            << QVector<int>{2, 2, 3, 1, 150, 0}
            << QStringList{"Q1 100,450", "q1s1 300,500", "q1s2 800,500", "Q2 100,800", "q2s1 300,850"}
            << QSize(1200, 1150);
        QTest::newRow("fewer counts than cells, subject order")
            << QVector<int>{2, 2, 3, 0, 100, 0}
            << QStringList{"S1 100,200", "q1s1 300,400", "q2s1 800,400", "S2 100,800", "q1s2 300,1000"}
            << QSize(1200, 1600);
    }

    void grid_layout() {
        QFETCH(QVector<int>, shape);
        QFETCH(QStringList, items);
        QFETCH(QSize, page);
        // The table holds the shape as plain integers, so the order flag is stored as 1 for
        // question order and 0 for subject order.
        const SurveyGrid grid =
            lay_out_survey_cells(shape[0], shape[1], shape[2], shape[3] == 1, shape[4], shape[5]);
        QCOMPARE(grid_items(grid), items);
        QCOMPARE(QSize(grid.page_width(), grid.page_height()), page);
    }

    void page_plan_data() {
        QTest::addColumn<QVector<permutations_answers>>("keys");
        QTest::addColumn<QVector<TestSheet>>("sheets");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QVector<int>>("starts");

        // The overall pages exist even with nothing to count. An empty group of pages starts where
        // its overall page starts, hence the equal numbers in pairs.
        QTest::newRow("no key, no sheet")
            << QVector<permutations_answers>{} << QVector<TestSheet>{} << 4 << QVector<int>{1, 1, 2, 2, 3, 3};
        // With k keys and p pairs there are 4 + k + 2p pages, here 4 + 2 + 6 = 12. Pairs come from
        // the sheets, so code 3 with group 05 gets its pages although no key has it.
        QTest::newRow("two keys, three pairs")
            << QVector<permutations_answers>{test_key(1, 1, "AB"), test_key(2, 1, "BA")}
            << QVector<TestSheet>{{"1", "01", 6, "AB"}, {"2", "01", 4, "BA"}, {"3", "05", 5, "AA"}} << 12
            << QVector<int>{1, 3, 4, 7, 8, 11};
    }

    void page_plan() {
        QFETCH(QVector<permutations_answers>, keys);
        QFETCH(QVector<TestSheet>, sheets);
        QFETCH(int, pages);
        QFETCH(QVector<int>, starts);
        const StatisticsBuild build = build_survey_statistics(survey_test_input(keys, sheets, 1, 2, 2));
        QCOMPARE(int(build.pages.size()), pages);
        QCOMPARE(build.widths.size(), build.pages.size());
        QCOMPARE(build.heights.size(), build.pages.size());
        const QVector<int> found{int(build.start_perm_res),
                                 int(build.start_overall_perm_res),
                                 int(build.start_stat_perm_res),
                                 int(build.start_stat_overall_perm_res),
                                 int(build.start_stat_perm_res_no_NC),
                                 int(build.start_stat_overall_perm_res_no_NC)};
        QCOMPARE(found, starts);
    }

    void overall_results_page() {
        const QVector<permutations_answers> keys{test_key(3, 7, "AB"), test_key(3, 12, "AB")};
        QVector<TestSheet> sheets = sheets_with_marks("3", "07", {1, 7.5, 6}, "AB");
        sheets << TestSheet{"3", "12", 2, "AB"};
        SurveyStatisticsInput input = survey_test_input(keys, sheets, 1, 2, 2);
        input.max_mark = 7.5;
        const StatisticsBuild numeric = build_survey_statistics(input);
        // The height leaves room for three blocks: all sheets together and one for each of the two
        // keys.
        QCOMPARE(page_size(numeric, 0), QSize(1700, 1800));
        QCOMPARE(texts_of(numeric.pages[0])[0].title,
                 QStringLiteral("Overall results:    Number of exams:    4 (4 with an answer key)       "
                                "Percentage tests approved >= 5:"));
        QCOMPARE(numeric.csv_lines.value(2), QStringLiteral(";Number of tests:    4;(4 with an answer key)"));
        const std::vector<draw_record> charts = charts_of(numeric.pages[0]);
        // Two charts for each block: first the overall ones, then those of group 07 from index 2
        // and those of group 12 from index 4. In each block the second chart shows how the marks
        // are spread.
        QCOMPARE(int(charts.size()), 6);
        // The ten bins divide the highest mark, so each is 7.5 / 10 = 0.75 wide. The highest mark
        // itself would land in an eleventh bin (7.5 / 0.75 = 10) and is counted in the last one.
        QCOMPARE(charts[1].small_titles.front(), QStringLiteral("0-0.75"));
        QCOMPARE(charts[2].title,
                 QStringLiteral("Overall mark permutation: code 3    group: 07   Number of tests: 3"));
        QCOMPARE(QPoint(charts[4].x, charts[4].y), QPoint(200, 1200));
        // Marks 1, 7.5 and 6 of 7.5 fall in bins 1, 9 and 8; two of three pass.
        QCOMPARE(line_starting(numeric.csv_lines, ";3;07;"),
                 QStringLiteral(";3;07;3;66.7;33.3;0;33.3;0;0;0;0;0;0;33.3;33.3;"));
        // The one sheet of group 12 has the mark 2, below 5: no pass, all failed.
        QVERIFY(line_starting(numeric.csv_lines, ";3;12;1;0;100;").startsWith(";3;12;1;0;100;"));

        input.style.numeric = false;
        input.style.letters = true;
        // The third group has no marks in it, so its text C must appear neither in the CSV heading
        // nor among the chart's titles.
        input.style.correspondence_groups = {{9, 10}, {7, 8}, {}};
        input.style.correspondence_texts = {"A", "B", "C"};
        const StatisticsBuild letters = build_survey_statistics(input);
        QCOMPARE(letters.csv_lines.value(6), QStringLiteral(";;A;B;"));
        QCOMPARE(charts_of(letters.pages[0])[1].small_titles, (std::vector<QString>{"A", "B"}));
    }

    // The mark is rounded to the shown decimals before it is compared with 5, so a sheet shown as
    // 5.00 cannot be listed as failed. The row holds the share of passes, then that of fails.
    void pass_follows_the_shown_mark_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shares");
        QTest::newRow("2 decimals: 5.00 passes") << 2 << ";100;0";
        QTest::newRow("3 decimals: 4.996 fails") << 3 << ";0;100";
    }

    void pass_follows_the_shown_mark() {
        QFETCH(int, decimals);
        QFETCH(QString, shares);
        SurveyStatisticsInput input =
            survey_test_input({test_key(1, 1, "A")}, sheets_with_marks("1", "01", {4.996}, "A"), 1, 1, 2);
        input.style.decimals = decimals;
        QCOMPARE(build_survey_statistics(input).csv_lines.value(4), shares);
    }

    // With the same cells, a page for one key or one pair is 50 taller than the page over all of
    // them, because its grid starts 50 lower.
    void page_sizes_data() {
        QTest::addColumn<QVector<int>>("shape");   // questions, subjects, by question
        QTest::addColumn<QVector<QSize>>("sizes"); // key page, overall marks, pair page, overall pair page
        QTest::newRow("question order, Q 2 S 4")
            << QVector<int>{2, 4, 1}
            << QVector<QSize>{{1700, 1750}, {1700, 1700}, {1700, 1750}, {1700, 1700}};
        QTest::newRow("subject order, S 2 Q 4")
            << QVector<int>{4, 2, 0}
            << QVector<QSize>{{1700, 2250}, {1700, 2200}, {1700, 2250}, {1700, 2200}};
        // One subject gives one column, so three of the pages are 300 + 400 = 700 wide. The key
        // page does not go below 1200, which also shows in the row without subjects.
        QTest::newRow("S 1 Q 2") << QVector<int>{2, 1, 1}
                                 << QVector<QSize>{{1200, 1150}, {700, 1100}, {700, 1150}, {700, 1100}};
        QTest::newRow("S 2 Q 2") << QVector<int>{2, 2, 1}
                                 << QVector<QSize>{{1200, 1150}, {1200, 1100}, {1200, 1150}, {1200, 1100}};
        QTest::newRow("S 4 Q 1") << QVector<int>{1, 4, 1}
                                 << QVector<QSize>{{1700, 1100}, {1700, 1050}, {1700, 1100}, {1700, 1050}};
        QTest::newRow("subject order, S 1 Q 4")
            << QVector<int>{4, 1, 0}
            << QVector<QSize>{{1700, 1350}, {1700, 1300}, {1700, 1350}, {1700, 1300}};
        QTest::newRow("no subject") << QVector<int>{2, 0, 1}
                                    << QVector<QSize>{{1200, 450}, {400, 400}, {400, 450}, {400, 400}};
    }

    void page_sizes() {
        QFETCH(QVector<int>, shape);
        QFETCH(QVector<QSize>, sizes);
        // One answer per cell, so the key and the sheet both cover the whole grid; the list is
        // empty when there is no subject.
        const QByteArray answers(shape[0] * shape[1], 'A');
        SurveyStatisticsInput input =
            survey_test_input({test_key(1, 1, answers)}, {{"1", "01", 5, answers}}, shape[0], shape[1], 2);
        input.order_by_question = shape[2] == 1;
        const StatisticsBuild build = build_survey_statistics(input);
        // One key and one pair give 4 + 1 + 2 = 7 pages, so pages 1 to 4 are the key's, the one
        // over all keys, the pair's and the one over all pairs.
        QCOMPARE(int(build.pages.size()), 7);
        const QVector<QSize> found{page_size(build, 1), page_size(build, 2), page_size(build, 3),
                                   page_size(build, 4)};
        QCOMPARE(found, sizes);
    }

    void marks_rows_data() {
        QTest::addColumn<bool>("by_question");
        QTest::addColumn<QStringList>("lines");  // header and row
        QTest::addColumn<QStringList>("titles"); // block title and chart title
        QTest::newRow("question order")
            << true
            << QStringList{";;;;;Question;Subject;correct % ;wrong % ;blank %", ";;;;;1;S1;25;66,7;8,3"}
            << QStringList{"Question 1: Q1?", "Subject: S1"};
        QTest::newRow("subject order")
            << false
            << QStringList{";;;;;Subject;Question;correct % ;wrong % ;blank %", ";;;;;S1;1;25;66,7;8,3"}
            << QStringList{"Subject: S1", "Question 1"};
    }

    void marks_rows() {
        QFETCH(bool, by_question);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, titles);
        // Twelve sheets against the key A: 3 correct, 8 wrong and 1 blank, which is 25, 66.7 and
        // 8.3 percent.
        QVector<QByteArray> answers(3, "A");
        answers += QVector<QByteArray>(8, "B");
        answers << " ";
        SurveyStatisticsInput input =
            survey_test_input({test_key(1, 1, "A")}, sheets_answering("1", "01", answers), 1, 1, 2);
        input.order_by_question = by_question;
        input.decimal_separator = ",";
        const StatisticsBuild build = build_survey_statistics(input);
        // The line feed is part of the entry and puts a blank line before the block in the written
        // file. indexOf compares whole entries, so the title must match in full, count of sheets
        // included.
        const int key_line = int(build.csv_lines.indexOf(
            QStringLiteral("\n;Permutation->;Code: 1;Group: 01;Permutation num_exams: 12")));
        QVERIFY(key_line > 0);
        QCOMPARE(build.csv_lines.mid(key_line + 1, 2), lines);
        // The same row over all keys.
        const int overall = int(build.csv_lines.indexOf(
            QStringLiteral("\n;Overall results taking into account all the permutations!!")));
        QCOMPARE(build.csv_lines.mid(overall + 1, 2), lines);

        const StatisticsPage& page = build.pages[1];
        QCOMPARE(texts_of(page)[0].title, QStringLiteral("Permutation code:  1   Permutation group: 01"));
        QCOMPARE(texts_of(page)[1].title, QStringLiteral("Permutation num_exams: 12"));
        QCOMPARE(texts_of(page)[2].title, titles[0]);
        QCOMPARE(texts_of(page)[2].font, page_chart_font());
        const draw_record pie = charts_of(page)[0];
        QCOMPARE(pie.title, titles[1]);
        QCOMPARE(pie.small_titles, (std::vector<QString>{"correct", "wrong", "blank"}));
        // The chart gets shares already rounded to one decimal, since the vectors are compared
        // exactly: 66.7, not 66.666. The decimal comma affects only the CSV text.
        QCOMPARE(pie.percentages, (std::vector<float>{25, 66.7f, 8.3f}));
        QCOMPARE(pie.colors, (std::vector<QColor>{QColor(Qt::green), QColor(Qt::red), QColor(Qt::yellow)}));
        QCOMPARE(QSize(pie.width, pie.height), QSize(100, 100));
        QCOMPARE(pie.chart_type, 1);
    }

    void distribution_rows_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("with_nc");
        QTest::addColumn<QString>("without_nc");
        QTest::newRow("point") << "."
                               << ";;;;;1;S1;33.3;33.3;0;33.3"
                               << ";;;;;1;S1;50;50;0;";
        QTest::newRow("comma") << ","
                               << ";;;;;1;S1;33,3;33,3;0;33,3"
                               << ";;;;;1;S1;50;50;0;";
    }

    void distribution_rows() {
        QFETCH(QString, separator);
        QFETCH(QString, with_nc);
        QFETCH(QString, without_nc);
        // One sheet each for A, B and blank, with three boxes. Counting the blank, the shares are
        // 1 of 3; without NC the blank leaves the total too, so A and B become 1 of 2. Box C keeps
        // its column at 0.
        SurveyStatisticsInput input =
            survey_test_input({}, sheets_answering("1", "01", {"A", "B", " "}), 1, 1, 3);
        input.decimal_separator = separator;
        const StatisticsBuild build = build_survey_statistics(input);
        // The pair's page and the page over all pairs.
        QCOMPARE(build.csv_lines.count(with_nc), 2);
        QCOMPARE(build.csv_lines.count(without_nc), 2);
        QCOMPARE(build.csv_lines.count(";;;;;Question ;Subjects ;A %;B %;C %;NC %;"), 2);
        QCOMPARE(build.csv_lines.count(";;;;;Question ;Subjects ;A %;B %;C %;"), 2);
        const draw_record pie = charts_of(build.pages[build.start_stat_perm_res])[0];
        QCOMPARE(pie.title, QStringLiteral("Subject: S1"));
        QCOMPARE(pie.small_titles, (std::vector<QString>{"A", "B", "C", "NC"}));
        QCOMPARE(pie.percentages, (std::vector<float>{33.3f, 33.3f, 0, 33.3f}));
        const QStringList colours = chart_colors();
        // Boxes take the chart colours in order, while NC has black to itself.
        QCOMPARE(pie.colors, (std::vector<QColor>{QColor(colours[0]), QColor(colours[1]), QColor(colours[2]),
                                                  QColor(Qt::black)}));
    }

    void pooled_distribution_data() {
        QTest::addColumn<bool>("by_question");
        QTest::addColumn<QString>("with_nc");
        QTest::addColumn<QString>("without_nc");
        QTest::newRow("question order") << true << ";;;;;1;S1;53,3;26,7;20"
                                        << ";;;;;1;S1;66,7;33,3;";
        QTest::newRow("subject order") << false << ";;;;;S1;1;53,3;26,7;20"
                                       << ";;;;;S1;1;66,7;33,3;";
    }

    // The overall shares come from the summed counts, not from the mean of the pairs' shares. The
    // pairs have 10 and 5 sheets: A was chosen 6 + 2 times, 8 of 15 or 53.3 percent, whereas the
    // mean of 60 and 40 would be 50. The "?" counts as NC, giving 3 of 15. Without NC, A has 8 of
    // 12.
    void pooled_distribution() {
        QFETCH(bool, by_question);
        QFETCH(QString, with_nc);
        QFETCH(QString, without_nc);
        QVector<QByteArray> first(6, "A");
        first += QVector<QByteArray>(3, "B");
        first << " ";
        QVector<TestSheet> sheets = sheets_answering("1", "01", first);
        sheets += sheets_answering("2", "01", {"A", "A", "B", " ", "?"});
        SurveyStatisticsInput input = survey_test_input({}, sheets, 1, 1, 2);
        input.order_by_question = by_question;
        input.decimal_separator = ",";
        const StatisticsBuild build = build_survey_statistics(input);
        QCOMPARE(build.num_combinations, 2u);
        const QString title = QStringLiteral("\n;Overall results taking into account all the permutations!!");
        // The last entry with this title opens the section on chosen boxes; the heading follows it
        // and then the row, hence the 2 added below.
        const int overall = int(build.csv_lines.lastIndexOf(title));
        QCOMPARE(build.csv_lines.value(overall + 2), with_nc);
        const int overall_no_nc = int(build.csv_lines.indexOf(
            QStringLiteral("\n;Overall results taking into account all the permutations without NC!!!")));
        QCOMPARE(build.csv_lines.value(overall_no_nc + 2), without_nc);
        QCOMPARE(charts_of(build.pages[build.start_stat_overall_perm_res])[0].percentages,
                 (std::vector<float>{53.3f, 26.7f, 20}));
        QCOMPARE(charts_of(build.pages[build.start_stat_overall_perm_res_no_NC])[0].percentages,
                 (std::vector<float>{66.7f, 33.3f}));
    }

    void sheets_without_a_key() {
        // A failing sheet of the key, a passing one whose code was not read and a passing one of no key.
        const StatisticsBuild build = build_survey_statistics(survey_test_input(
            {test_key(1, 1, "A")}, {{"1", "01", 2, "A"}, {"?", "2", 9, "B"}, {"5", "05", 9, "A"}}, 1, 1, 2));
        // Only the sheet with a key enters these shares, so 1 of 1 failed. Counting all three
        // sheets would give 66.7 and 33.3.
        QCOMPARE(build.csv_lines.value(4), QStringLiteral(";0;100"));
        QCOMPARE(build.num_combinations, 3u);
        QStringList pairs;
        for (uint32_t page = build.start_stat_perm_res; page < build.start_stat_overall_perm_res; ++page)
            pairs << texts_of(build.pages[page])[0].title;
        // Pairs are listed by code, the unread one last, although its sheet came second. The group
        // "2" is shown with two digits.
        QCOMPARE(pairs, (QStringList{"Permutation code:  1   Permutation group: 01",
                                     "Permutation code:  5   Permutation group: 05",
                                     "Permutation code:  ?   Permutation group: 02"}));
        // Choices need no key to be counted: the sheet with the unread code still shows its B as
        // 100 percent.
        QCOMPARE(charts_of(build.pages[build.start_stat_perm_res + 2])[0].percentages,
                 (std::vector<float>{0, 100, 0}));
    }

    void no_key_leaves_no_number() {
        const StatisticsBuild build = build_survey_statistics(
            survey_test_input({}, sheets_answering("1", "01", {"  ", "  "}), 1, 2, 2));
        // With no sheet under a key there is nothing to divide by, so both shares stay empty
        // rather than 0.
        QCOMPARE(build.csv_lines.value(4), QStringLiteral(";;"));
        // Over all keys there is no mark to show: the page keeps its title.
        QCOMPARE(int(build.pages[1].size()), 1);
        QCOMPARE(page_size(build, 1), QSize(400, 400));
        // No sheet answered a box: the shares without NC have no number.
        QCOMPARE(build.csv_lines.count(";;;;;1;S1;;;"), 2);
        QCOMPARE(build.csv_lines.count(";;;;;1;S1;0;0;100"), 2);
        // Matches at the start of a field, with or without a minus sign, in either case, so that a
        // failed division such as ";-nan" is found in any line.
        const QRegularExpression no_number(QStringLiteral("(^|;)-?(nan|inf)"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const QString& line : build.csv_lines)
            QVERIFY2(!no_number.match(line).hasMatch(), qPrintable(line));
    }

    void box_count_is_bounded_data() {
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("row");
        // The boxes stop at 12, A to L. The sheet chose L, the last one kept, so the 100 follows
        // eleven zeros and NC stays 0.
        QTest::newRow("more than 12")
            << 20 << ";;;;;Question ;Subjects ;A %;B %;C %;D %;E %;F %;G %;H %;I %;J %;K %;L %;NC %;"
            << ";;;;;1;S1;0;0;0;0;0;0;0;0;0;0;0;100;0";
        // A negative count is taken as no boxes. The L then matches none of them and goes to NC.
        QTest::newRow("negative") << -1 << ";;;;;Question ;Subjects ;NC %;"
                                  << ";;;;;1;S1;100";
    }

    void box_count_is_bounded() {
        QFETCH(int, boxes);
        QFETCH(QString, header);
        QFETCH(QString, row);
        const StatisticsBuild build =
            build_survey_statistics(survey_test_input({}, sheets_answering("1", "01", {"L"}), 1, 1, boxes));
        QVERIFY2(build.csv_lines.contains(header), qPrintable(build.csv_lines.join('|')));
        QVERIFY2(build.csv_lines.contains(row), qPrintable(build.csv_lines.join('|')));
    }

    void outside_data_is_bounded() {
        // A key beyond the count table shows its own sheets; its short answer list gives one cell of
        // two; the short answer list of a sheet leaves its second cell unanswered.
        const StatisticsBuild build = build_survey_statistics(
            survey_test_input({test_key(12, 3, "A")}, {{"12", "03", 5, "A"}}, 1, 2, 2));
        // The row of results keeps the key's code 12, while the title of the pair's page below
        // shows "?" for it.
        QVERIFY(line_starting(build.csv_lines, ";12;03;").startsWith(";12;03;1;"));
        // Page 1 is the key's and page 2 the one over all keys; both have only the cell that the
        // key's single answer covers. Page 3 is the pair's and has both cells.
        QCOMPARE(int(charts_of(build.pages[1]).size()), 1);
        QCOMPARE(int(charts_of(build.pages[2]).size()), 1);
        QCOMPARE(int(charts_of(build.pages[3]).size()), 2);
        QCOMPARE(build.csv_lines.count(";;;;;1;S2;0;0;100"), 2);
        QCOMPARE(texts_of(build.pages[3])[0].title,
                 QStringLiteral("Permutation code:  ?   Permutation group: 03"));
    }

    void texts_are_kept_and_fields_quoted() {
        SurveyStatisticsInput input = survey_test_input({}, sheets_answering("1", "01", {"A"}), 1, 1, 2);
        input.questions = QStringList{QString::fromUtf8("¿Qué tal?")};
        input.subjects = QStringList{"Art; music"};
        const StatisticsBuild build = build_survey_statistics(input);
        const StatisticsPage& page = build.pages[build.start_stat_perm_res];
        QCOMPARE(texts_of(page)[2].title, QString::fromUtf8("Question 1: ¿Qué tal?"));
        // Page titles carry the subject as it was given. Only the CSV field is put in quotes,
        // because the semicolon would otherwise split it in two.
        QCOMPARE(charts_of(page)[0].title, QStringLiteral("Subject: Art; music"));
        QCOMPARE(build.csv_lines.count(";;;;;1;\"Art; music\";100;0;0"), 2);
    }

    // Nothing may carry over from one build to the next: sheets still counted from the first call
    // would turn the number of tests from 2 into 4 in the second one's lines.
    void rebuild_gives_the_same_statistics() {
        const SurveyStatisticsInput input =
            survey_test_input({test_key(1, 1, "AB")}, sheets_with_marks("1", "01", {5, 6}, "AB"), 1, 2, 2);
        const StatisticsBuild first = build_survey_statistics(input);
        const StatisticsBuild second = build_survey_statistics(input);
        QCOMPARE(second.csv_lines, first.csv_lines);
        QCOMPARE(second.widths, first.widths);
        QCOMPARE(second.heights, first.heights);
    }
};
SCORVO_TEST_CLASS(TestSurveyStatistics)

#include "test_survey_statistics.moc"
