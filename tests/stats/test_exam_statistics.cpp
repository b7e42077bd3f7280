/*
 * Feeds small hand-made result sets to the statistics builders and checks what comes back: pages
 * with their sizes and draw records, and the lines of the CSV export. A test usually starts from
 * test_input, which also runs the marking, so the counts are fixed before the builder sees them.
 * Decimal separator, style and has_versions are set on the input afterwards and reach the builder
 * alone. The pages are then read through charts_of and texts_of, whose indexes count within one
 * kind of item, and the CSV by fixed line number or by line start. Result sets are small enough to
 * work out each expected share by hand.
 */
#include "statistics_fixtures.h"
#include "stats/statistics_helpers.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>

// Declaring the element types is enough for Qt to carry QVector of them through addColumn and
// QFETCH. The macro specialises a Qt template, so both lines have to stay at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(permutations_answers)
Q_DECLARE_METATYPE(TestSheet)

namespace {

// Gives the first match, so the prefix has to be narrow enough to skip headings and other tables.
// Without a match the result is a null string, and the comparison in the test fails there instead
// of reading a missing line.
QString line_starting(const QStringList& lines, const QString& start) {
    for (const QString& line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// The chart items of a page, in painting order.
std::vector<draw_record> charts_of(const StatisticsPage& page) {
    std::vector<draw_record> charts;
    for (const draw_record& item : page) {
        if (item.is_chart)
            charts.push_back(item);
    }
    return charts;
}

// The counterpart of charts_of: an index counts captions alone, however many charts are painted
// between them. Index 0 of a key or combination page is its version title and index 1 its number
// of sheets.
std::vector<QString> texts_of(const StatisticsPage& page) {
    std::vector<QString> texts;
    for (const draw_record& item : page) {
        if (!item.is_chart)
            texts.push_back(item.title);
    }
    return texts;
}

} // namespace

// The exam statistics builder on small result sets: pages, their sizes and charts, and CSV lines.
class TestExamStatistics : public QObject {
    Q_OBJECT
private slots:
    void pages_and_section_starts_data() {
        QTest::addColumn<QVector<permutations_answers>>("keys");
        QTest::addColumn<QVector<TestSheet>>("sheets");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QVector<int>>("starts");
        QTest::addColumn<QSize>("first_page");
        QTest::addColumn<QSize>("second_page");

        // Three sheets give three combinations but just two of them have a key. The 12 pages are
        // page 0, two key pages (1 and 2), their overall page (3), three distribution pages (4 to
        // 6) with an overall (7), and the same again without NC (8 to 10 and 11).
        const QVector<permutations_answers> two_keys{test_key(1, 1, "ABC"), test_key(2, 1, "CBA")};
        QTest::newRow("two keys, three combinations")
            << two_keys
            << QVector<TestSheet>{{"1", "01", 6, "ABC"}, {"2", "01", 4, "CBA"}, {"3", "05", 5, "AAA"}} << 12
            << QVector<int>{1, 3, 4, 7, 8, 11} << QSize(1700, 1800) << QSize(1700, 750);
        // With nothing to list, each section shrinks to its overall page. The start of a section
        // then equals the start of its overall page, which gives the pairs 1, 1, 2, 2, 3, 3 and
        // four pages in all.
        QTest::newRow("no key, no sheet")
            << QVector<permutations_answers>{} << QVector<TestSheet>{} << 4 << QVector<int>{1, 1, 2, 2, 3, 3}
            << QSize(1700, 1000) << QSize(800, 700);
    }

    void pages_and_section_starts() {
        QFETCH(QVector<permutations_answers>, keys);
        QFETCH(QVector<TestSheet>, sheets);
        QFETCH(QVector<int>, starts);
        QFETCH(int, pages);
        QFETCH(QSize, first_page);
        QFETCH(QSize, second_page);
        const StatisticsBuild build = build_exam_statistics(test_input(keys, sheets, 3, 4));
        // A failed QCOMPARE leaves the test function, so these size checks also protect the reads
        // of index 0 and 1 further down.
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
        QCOMPARE(QSize(build.widths[0], build.heights[0]), first_page);
        QCOMPARE(QSize(build.widths[1], build.heights[1]), second_page);
    }

    void key_line_of_page_zero_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("line");
        // After code, group and count come pass and fail shares, then ten bins. Of 12 marks 8
        // pass: 8/12 is 66.7 and 4/12 is 33.3. One mark in a bin is 1/12 or 8.3, two are 16.7 and
        // three are 25.
        QTest::newRow("point") << "."
                               << ";3;05;12;66.7;33.3;0;0;8.3;8.3;16.7;25;16.7;8.3;8.3;8.3;";
        // The decimal separator changes inside the numbers while the cells stay divided by
        // semicolons, so a comma cannot split a cell.
        QTest::newRow("comma") << ","
                               << ";3;05;12;66,7;33,3;0;0;8,3;8,3;16,7;25;16,7;8,3;8,3;8,3;";
    }

    void key_line_of_page_zero() {
        QFETCH(QString, separator);
        QFETCH(QString, line);
        // Bins 0, 0, 1, 1, 2, 3, 2, 1, 1, 1; eight marks of 5 or more.
        const QVector<double> marks{2.5, 3.5, 4.1, 4.2, 5.5, 5.5, 5.5, 6.5, 6.5, 7.5, 8.5, 9.5};
        ExamStatisticsInput input =
            test_input({test_key(3, 5, "AB")}, sheets_with_marks("3", "05", marks), 2, 2);
        input.decimal_separator = separator;
        const StatisticsBuild build = build_exam_statistics(input);
        QCOMPARE(line_starting(build.csv_lines, ";3;"), line);

        const std::vector<draw_record> charts = charts_of(build.pages[0]);
        // Charts come in pairs of pass shares and mark histogram. The first pair covers all keys
        // together and the second belongs to the single key, hence indexes 2 and 3.
        QCOMPARE(int(charts.size()), 4);
        QCOMPARE(charts[2].title,
                 QStringLiteral("Overall mark permutation: code 3    group: 05   Number of tests: 12"));
        QCOMPARE(QPoint(charts[2].x, charts[2].y), QPoint(200, 800));
        QCOMPARE(QPoint(charts[3].x, charts[3].y), QPoint(800, 800));
        QCOMPARE(charts[2].percentages, (std::vector<float>{66.7f, 33.3f}));
        // Bin 5 holds the three marks of 5.5, and 3 of 12 is 25.
        QCOMPARE(charts[3].percentages[5], 25.0f);
    }

    // 40 sheets, of which 2 with an unread code: the shares count 38, and page 0 and the CSV say so.
    void page_zero_says_what_its_shares_count_data() {
        QTest::addColumn<bool>("survey");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("csv");
        const QString percentage = QStringLiteral("       Percentage tests approved >= 5:");
        QTest::newRow("exam") << false << true
                              << "Overall results:    Number of tests:    40 (38 with an answer key)" +
                                     percentage
                              << ";Number of tests:    40;(38 with an answer key)";
        QTest::newRow("survey") << true << true
                                << "Overall results:    Number of exams:    40 (38 with an answer key)" +
                                       percentage
                                << ";Number of tests:    40;(38 with an answer key)";
        // Without any key there is no smaller number to explain, so the bracketed note is left out
        // of both the page and the CSV, and the pass and fail cells stay empty.
        QTest::newRow("exam without keys")
            << false << false << "Overall results:    Number of tests:    40" + percentage
            << ";Number of tests:    40";
    }

    void page_zero_says_what_its_shares_count() {
        QFETCH(bool, survey);
        QFETCH(bool, keys);
        QFETCH(QString, totals);
        QFETCH(QString, csv);
        // 19 passing and 19 failing sheets with a key make exactly 50 and 50. If the two unread
        // sheets entered the divisor, the pass share would be 19/40 or 47.5, so the round figure
        // shows that they stayed out.
        QVector<TestSheet> sheets = sheets_with_marks("1", "01", QVector<double>(19, 6.0), "A");
        sheets += sheets_with_marks("1", "01", QVector<double>(19, 3.0), "B");
        sheets += sheets_with_marks("?", "01", {0, 0}, "A");
        const QVector<permutations_answers> key_list =
            keys ? QVector<permutations_answers>{test_key(1, 1, "A")} : QVector<permutations_answers>{};
        // Exam and survey go through different builders with the same sheets. The expected title
        // differs in "tests" and "exams", while the CSV line is the same for both.
        const StatisticsBuild build =
            survey ? build_survey_statistics(survey_test_input(key_list, sheets, 1, 1, 2))
                   : build_exam_statistics(test_input(key_list, sheets, 1, 2));
        QCOMPARE(build.pages[0][0].title, totals);
        QCOMPARE(build.csv_lines.value(2), csv);
        // The next lines stand where they stood: the shares, of the 38 sheets with a key.
        QCOMPARE(build.csv_lines.value(4), keys ? QStringLiteral(";50;50") : QStringLiteral(";;"));
    }

    // 23 of 80 is 28.75 and 57 of 80 is 71.25, which become 28.8 and 71.3. They add up to 100.1 on
    // purpose: taking the second as 100 minus the first would give 71.2.
    void pass_rate_is_rounded_on_its_own() {
        QVector<double> marks(23, 6.0);
        marks += QVector<double>(57, 2.0);
        const StatisticsBuild build = build_exam_statistics(
            test_input({test_key(1, 1, "A")}, sheets_with_marks("1", "01", marks), 1, 2));
        QCOMPARE(build.csv_lines.value(4), QStringLiteral(";28.8;71.3"));
        QCOMPARE(charts_of(build.pages[0])[0].percentages, (std::vector<float>{28.8f, 71.3f}));
    }

    void mark_falls_in_its_bin_data() {
        QTest::addColumn<double>("mark");
        QTest::addColumn<int>("bin");
        // A mark on a boundary belongs to the bin that starts there, so 1.0 goes to bin 1 and not
        // to bin 0.
        QTest::newRow("1") << 1.0 << 1;
        // Mark 10 would start an eleventh bin and is put in the last one instead.
        QTest::newRow("10") << 10.0 << 9;
        // A negative mark counts in the lowest bin.
        QTest::newRow("-1") << -1.0 << 0;
        // A mark above 10 falls in no bin. The -1 never equals a bin index in the loops below, so
        // all ten bins are expected to be 0.
        QTest::newRow("10.5") << 10.5 << -1;
    }

    void mark_falls_in_its_bin() {
        QFETCH(double, mark);
        QFETCH(int, bin);
        const StatisticsBuild build = build_exam_statistics(
            test_input({test_key(1, 1, "A")}, sheets_with_marks("1", "01", {mark}), 1, 2));
        const std::vector<float> bins = charts_of(build.pages[0])[1].percentages;
        QCOMPARE(int(bins.size()), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(bins[size_t(i)], i == bin ? 100.0f : 0.0f);
        QString bin_cells;
        for (int i = 0; i < 10; ++i)
            bin_cells += (i == bin ? QStringLiteral("100;") : QStringLiteral("0;"));
        // Comparing just the end of the line leaves out the pass and fail cells before the bins,
        // which change with the mark of the row.
        QVERIFY(line_starting(build.csv_lines, ";1;01;1;").endsWith(bin_cells));
    }

    void letter_groups_share_the_key_sheets() {
        ExamStatisticsInput input =
            test_input({test_key(1, 1, "A")}, sheets_with_marks("1", "01", {3.5, 6.2, 9.5, 10}), 1, 2);
        input.style.numeric = false;
        input.style.letters = true;
        // Of the four marks, 3.5 belongs to F, 6.2 to D, and 9.5 and 10 to the last group, giving
        // 25, 25 and 50. The empty third group gets no bar, and its text "-" has to disappear with
        // it or the later names would stand under the wrong bars.
        input.style.correspondence_groups = {{0, 1, 2, 3, 4}, {5, 6}, {}, {7, 8, 9, 10}};
        input.style.correspondence_texts = {"F", "D", "-", "A;+"};
        const StatisticsBuild build = build_exam_statistics(input);
        // One key holds all the sheets, so the overall histogram (index 1) and the key's own
        // (index 3) must agree. Colours follow the bars that are kept: the last group takes colour
        // 2, although it is the fourth in the style.
        for (const draw_record& histogram : {charts_of(build.pages[0])[1], charts_of(build.pages[0])[3]}) {
            QCOMPARE(histogram.small_titles, (std::vector<QString>{"F", "D", "A;+"}));
            QCOMPARE(histogram.percentages, (std::vector<float>{25, 25, 50}));
            const QStringList colours = chart_colors();
            QCOMPARE(histogram.colors,
                     (std::vector<QColor>{QColor(colours[0]), QColor(colours[1]), QColor(colours[2])}));
        }
        // A name holding ";" stays one field of the headings.
        QCOMPARE(build.csv_lines.value(6), QStringLiteral(";;F;D;\"A;+\";"));
        QCOMPARE(build.csv_lines.value(7), QStringLiteral("; ;25;25;50;"));
    }

    // Seven questions need a third row of charts. Index 5 closes the second row at x 1300 and
    // index 6 opens the third at x 300, 300 lower, and the page has to be tall enough for it.
    void marks_per_question_pages() {
        const QByteArray key = "ABCDABC";
        const StatisticsBuild build = build_exam_statistics(test_input(
            {test_key(1, 1, key), test_key(2, 1, key)},
            {{"1", "01", 5, "ABCDABC"}, {"1", "01", 5, "ABCD   "}, {"2", "01", 5, "BBCDABC"}}, 7, 4));
        for (int page = 1; page <= 2; ++page) {
            QCOMPARE(QSize(build.widths[size_t(page)], build.heights[size_t(page)]), QSize(1700, 1350));
            const std::vector<draw_record> charts = charts_of(build.pages[size_t(page)]);
            QCOMPARE(int(charts.size()), 7);
            QCOMPARE(QPoint(charts[6].x, charts[6].y), QPoint(300, 1050));
            QCOMPARE(QPoint(charts[5].x, charts[5].y), QPoint(1300, 750));
        }
        // The overall page is 50 shorter than a key page and its charts stand 50 higher, as the
        // last row at 1000 against 1050 shows.
        QCOMPARE(QSize(build.widths[3], build.heights[3]), QSize(1700, 1300));
        QCOMPARE(charts_of(build.pages[3])[6].y, 1000);
        QCOMPARE(texts_of(build.pages[1])[0], QStringLiteral("Permutation code:  1   Permutation group: 01"));
        QCOMPARE(texts_of(build.pages[1])[1], QStringLiteral("Permutation num_exams: 2"));
        // Key 1, question 5: one right, one blank of two; all keys, question 1: two right of three.
        QCOMPARE(charts_of(build.pages[1])[4].percentages, (std::vector<float>{50, 0, 50}));
        // Shares are ordered right, wrong, blank. The sheet of key 2 answers B where A is right,
        // so question 1 has two right and one wrong out of three.
        QCOMPARE(charts_of(build.pages[3])[0].percentages, (std::vector<float>{66.7f, 33.3f, 0}));
        QVERIFY(build.csv_lines.contains(QStringLiteral(";;;;;5;50;0;50")));
    }

    void distribution_rows_with_and_without_NC() {
        // Eight sheets for one question: three A, two B and three that count as NC, namely a
        // space, a "?" and an answer string too short to reach the question.
        QVector<TestSheet> sheets;
        for (const QByteArray answer : {"A", "A", "A", "B", "B", " ", "?", ""})
            sheets << TestSheet{"4", "12", 0, answer};
        const StatisticsBuild build = build_exam_statistics(test_input({}, sheets, 1, 4));
        // With NC the divisor is all 8 sheets: 3/8 is 37.5, 2/8 is 25 and NC is 3/8 again.
        QCOMPARE(build.csv_lines.count(QStringLiteral(";;;;;1;37.5;25;0;0;37.5")),
                 2); // combination and overall
        // Without NC the divisor drops to the 5 answered sheets, so 3/5 is 60 and 2/5 is 40. All
        // the sheets are one combination, so its rows and the overall rows are equal and each
        // occurs twice.
        QCOMPARE(build.csv_lines.count(QStringLiteral(";;;;;1;60;40;0;0;")), 2);
        QVERIFY(build.csv_lines.contains(QStringLiteral(";;;;;Question ;A %;B %;C %;D %;NC %;")));
        QVERIFY(build.csv_lines.contains(QStringLiteral(";;;;;Question ;A %;B %;C %;D %;")));
        QVERIFY(build.csv_lines.contains(
            QStringLiteral("\n;Permutation->;Code: 4;Group: 12;Permutation num_exams: 8")));
        const draw_record pie = charts_of(build.pages[build.start_stat_perm_res])[0];
        QCOMPARE(pie.small_titles, (std::vector<QString>{"A", "B", "C", "D", "NC"}));
        QCOMPARE(pie.colors.back(), QColor(Qt::black));
        QCOMPARE(pie.percentages, (std::vector<float>{37.5f, 25, 0, 0, 37.5f}));
        QCOMPARE(QSize(build.widths[build.start_stat_perm_res], build.heights[build.start_stat_perm_res]),
                 QSize(700, 750));
    }

    // The pages say versions in words and "?": no number that only stands for "none" or "unread" in
    // the tables (-1, -1000) reaches a caption or a CSV line.
    void no_placeholder_numbers_data() {
        QTest::addColumn<bool>("has_versions");
        QTest::addColumn<QVector<permutations_answers>>("keys");
        QTest::addColumn<QString>("version_title");
        QTest::newRow("test without code or group")
            << false << QVector<permutations_answers>{} << "Tests without code or group";
        // The key carries -1000 for both numbers while the exam has no versions. The caption must
        // stay in words even though a key with these numbers exists.
        QTest::newRow("key kept without code or group")
            << false << QVector<permutations_answers>{test_key(-1000, -1000, "AB")}
            << "Tests without code or group";
        QTest::newRow("unread code") << true << QVector<permutations_answers>{test_key(-1000, -1000, "AB")}
                                     << "Permutation code:  ?   Permutation group: ?";
    }
    void no_placeholder_numbers() {
        QFETCH(bool, has_versions);
        QFETCH(QVector<permutations_answers>, keys);
        QFETCH(QString, version_title);
        const QString code = has_versions ? "?" : "";
        const QString group = has_versions ? "?" : "";
        ExamStatisticsInput input =
            test_input(keys, {{code, group, 0, "AB"}, {code, group, 0, "BA"}, {code, group, 0, ""}}, 2, 2);
        input.has_versions = has_versions;
        const StatisticsBuild build = build_exam_statistics(input);
        // Collects all that a reader could see as text: the CSV lines and the title of each item
        // on each page, charts included.
        QStringList shown = build.csv_lines;
        for (const StatisticsPage& page : build.pages)
            for (const draw_record& item : page)
                shown << item.title;
        // Finds a minus directly before a digit unless a letter or digit precedes it. A cell such
        // as ";-1" is caught, while "Permutation->" is not, because no digit follows its minus.
        static const QRegularExpression negative(QStringLiteral("(^|[^0-9A-Za-z])-\\d"));
        for (const QString& text : shown)
            QVERIFY2(!text.contains(negative), qPrintable(text));
        QCOMPARE(texts_of(build.pages[build.start_stat_perm_res])[0], version_title);
        // The sheet with no answers at all is still counted, so the combination has three.
        QCOMPARE(texts_of(build.pages[build.start_stat_perm_res])[1],
                 QStringLiteral("Permutation num_exams: 3"));
    }

    void sheets_without_a_key() {
        // One sheet of the key, a passing one whose code was not read and a passing one of no key.
        const StatisticsBuild build = build_exam_statistics(
            test_input({test_key(0, 2, "AB")},
                       {{"0", "02", 8, "AB"}, {"?", "02", 9, "BA"}, {"5", "05", 9, "AA"}}, 2, 2));
        // Exactly one sheet has a key and it passes, which is 100. Dividing by all three sheets
        // would give 33.3, and adding the two other passes over the one keyed sheet would give
        // 300.
        QCOMPARE(build.csv_lines.value(4), QStringLiteral(";100;0"));
        // Sheets left out of the pass share still form combinations of their own. Code 0 is an
        // ordinary code here and finds its key.
        QCOMPARE(build.num_combinations, 3u);
        QCOMPARE(texts_of(build.pages[1])[1], QStringLiteral("Permutation num_exams: 1"));
        // The combination with the unread code comes last, after code 5, although its sheet is
        // second in the input. Its one sheet answers BA, so question 1 shows all of B.
        const StatisticsPage& unread = build.pages[build.start_stat_perm_res + 2];
        QCOMPARE(texts_of(unread)[0], QStringLiteral("Permutation code:  ?   Permutation group: 02"));
        QCOMPARE(charts_of(unread)[0].percentages, (std::vector<float>{0, 100, 0}));
        QCOMPARE(charts_of(build.pages[build.start_stat_perm_res])[0].percentages,
                 (std::vector<float>{100, 0, 0}));
    }

    void empty_shares_leave_no_number() {
        // The discards have to be filled in before test_input is called, because the marking that
        // reads them runs inside it.
        QVector<str_discard_questions> discards = make_discard_records({test_key(1, 1, "AB")}, 2);
        discards[0].discarded_questions = QStringList{"1"};
        ExamStatisticsInput discarded =
            test_input({test_key(1, 1, "AB"), test_key(2, 2, "AB")},
                       sheets_with_marks("1", "01", {5, 6, 7}, "AB"), 2, 2, &discards);
        const StatisticsBuild with_key = build_exam_statistics(discarded);
        QCOMPARE(texts_of(with_key.pages[1])[1], QStringLiteral("Permutation num_exams: 3"));
        QCOMPARE(charts_of(with_key.pages[1])[1].percentages, (std::vector<float>{100, 0, 0}));
        // A discarded question still has three sheets behind it, so its shares are real zeros.
        // Compare the empty cells of the key without sheets below, where there is nothing to
        // divide by.
        QVERIFY(with_key.csv_lines.contains(QStringLiteral(";;;;;1;0;0;0")));
        // The key without sheets: its shares have no number and its cells stay empty.
        QVERIFY(std::isnan(charts_of(with_key.pages[0])[4].percentages[0]));
        // The twelve semicolons end twelve empty cells: pass, fail and ten bins. The count before
        // them is still written as 0.
        QCOMPARE(line_starting(with_key.csv_lines, ";2;"),
                 QStringLiteral(";2;02;0;") + QString(12, QLatin1Char(';')));
        QVERIFY(with_key.csv_lines.contains(QStringLiteral(";;;;;1;;;")));

        // One sheet with both questions blank and no key. It leaves two divisors at zero: the
        // sheets with a key and, in the tables without NC, the answered sheets. With NC counted
        // the divisor is 1 and NC is 100.
        const StatisticsBuild without_key =
            build_exam_statistics(test_input({}, sheets_with_marks("1", "01", {5}, "  "), 2, 2));
        QCOMPARE(without_key.csv_lines.value(4), QStringLiteral(";;"));
        QVERIFY(without_key.csv_lines.contains(QStringLiteral(";;;;;1;;;"))); // no answered sheet
        QVERIFY(without_key.csv_lines.contains(QStringLiteral(";;;;;1;0;0;100")));
        for (const StatisticsBuild* build : {&with_key, &without_key}) {
            // Looks for nan or inf at the start of a cell, with or without a minus, since a number
            // that could not be computed may be printed either way.
            const QRegularExpression no_number(QStringLiteral("(^|;)-?(nan|inf)"),
                                               QRegularExpression::CaseInsensitiveOption);
            for (const QString& line : build->csv_lines)
                QVERIFY2(!no_number.match(line).hasMatch(), qPrintable(line));
        }
    }

    // The same constant input is built twice, so a builder that kept counts or lines from the
    // first call would show it here as longer or different output.
    void rebuild_gives_the_same_statistics() {
        const ExamStatisticsInput input =
            test_input({test_key(1, 1, "AB")}, sheets_with_marks("1", "01", {5, 6}, "AB"), 2, 2);
        const StatisticsBuild first = build_exam_statistics(input);
        const StatisticsBuild second = build_exam_statistics(input);
        QCOMPARE(second.csv_lines, first.csv_lines);
        QCOMPARE(second.widths, first.widths);
        QCOMPARE(second.heights, first.heights);
    }

    void distribution_header_rows_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        // The headings are made while the rows are set up, and the test itself just compares two
        // strings. The number of options arrives as text: "3" gives the letters A to C.
        QTest::newRow("exam") << exam_distribution_header("3", false) << "Question ;A %;B %;C %;";
        QTest::newRow("exam with NC") << exam_distribution_header("3", true) << "Question ;A %;B %;C %;NC %;";
        // Text that is not a number gives no letter columns, but the NC column still follows its
        // own flag.
        QTest::newRow("no number") << exam_distribution_header("x", true) << "Question ;NC %;";
        // The second argument decides whether Question or Subjects leads, and the third adds NC.
        QTest::newRow("survey by question")
            << survey_distribution_header("2", true, false) << "Question ;Subjects ;A %;B %;";
        QTest::newRow("survey by subject")
            << survey_distribution_header("2", false, true) << "Subjects ;Question ;A %;B %;NC %;";
    }

    void distribution_header_rows() {
        QFETCH(QString, row);
        QFETCH(QString, expected);
        QCOMPARE(row, expected);
    }
};
// The class with Q_OBJECT lives in a source file, so the generated moc code is included at its
// end, where the class is already defined.
SCORVO_TEST_CLASS(TestExamStatistics)

#include "test_exam_statistics.moc"
