/*
 * Checks where the statistics pages put their charts, legends and titles when there are many
 * options or long questions. Small helpers make up answer sheets, the exam or survey builder turns
 * them into a StatisticsBuild, and the tests look up a page in it by one of its start indices. A
 * page is a list of draw records, with its width and height stored under the same index. The tests
 * then compare positions, or the boxes the records take up, against the page and against each
 * other.
 */
#include "statistics_fixtures.h"
#include "statistics_page_boxes.h"
#include "stats/statistics_helpers.h"
#include "stats/statistics_painter.h"
#include "stats/survey_grid.h"
#include "test_registry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace scorvo_test;

namespace {

// Names an item in failure messages by its title and position.
QString where(const draw_record& item) {
    return QStringLiteral("%1 at %2,%3").arg(item.title).arg(item.x).arg(item.y);
}

// Every chart's legend lists its pieces, and no legend row strays off the page or into another item.
void check_legends(const StatisticsBuild& build, uint32_t page_index, int legend_pieces) {
    // A failing check in here returns from this helper only, not from the test that called it. The
    // index is tested first because the vectors below are read without bounds checks.
    QVERIFY(page_index < build.pages.size());
    const StatisticsPage& page = build.pages[page_index];
    const int width = build.widths[page_index];
    const int height = build.heights[page_index];
    int charts = 0;
    for (const draw_record& chart : page) {
        if (!chart.is_chart)
            continue;
        ++charts;
        QCOMPARE(int(chart.small_titles.size()), legend_pieces);
        // legend_rows yields two entries for each piece, so 13 pieces must give 26. A smaller
        // number means that part of the legend is not painted.
        QCOMPARE(legend_rows(chart, width, height).size(), 2 * legend_pieces);
    }
    // Without a minimum, a page with no charts would pass, since the loop would have checked
    // nothing.
    QVERIFY(charts >= 4);
    // An empty string means that no row strays; otherwise the text describes the row and becomes
    // the failure message.
    const QString stray = stray_legend_row(page, width, height);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
}

// answers options a question; every sheet marks each in turn.
ExamStatisticsInput exam_of(int questions, int answers) {
    QVector<TestSheet> sheets;
    // Sheet s gives the letter 'A' + s to all questions. With three answers and two questions the
    // sheets are AA, BB and CC, so each option is chosen once per question and no chart lacks a
    // piece.
    for (int s = 0; s < answers; ++s)
        sheets << TestSheet{"1", "01", 5, QByteArray(questions, char('A' + s))};
    return test_input({test_key(1, 1, QByteArray(questions, 'A'))}, sheets, questions, answers);
}

SurveyStatisticsInput survey_of(int questions, int subjects, int boxes, bool by_question) {
    QVector<TestSheet> sheets;
    // A sheet holds one mark per question and subject: 4 questions with 2 subjects take 8 letters,
    // all the same on one sheet.
    for (int s = 0; s < boxes; ++s)
        sheets << TestSheet{"1", "01", 5, QByteArray(questions * subjects, char('A' + s))};
    SurveyStatisticsInput input = survey_test_input({}, sheets, questions, subjects, boxes);
    input.order_by_question = by_question;
    return input;
}

// Places are returned in the order of the page's records, so comparing two lists also compares the
// order of the charts.
QVector<QPoint> chart_places(const StatisticsPage& page) {
    QVector<QPoint> places;
    for (const draw_record& item : page) {
        if (item.is_chart)
            places << QPoint(item.x, item.y);
    }
    return places;
}

// A question of length characters: words of five letters and a blank.
QString long_question(int length) {
    // The text overshoots and is then cut: for 400 it grows to 402, is cut to 399 and gets the
    // question mark. The length must be at least 1.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("words ");
    text.truncate(length - 1);
    return text + QLatin1Char('?');
}

} // namespace

// Pages of many options: where their charts stand and what the legends cover.
class TestStatisticsLayout : public QObject {
    Q_OBJECT
private slots:
    void legends_stay_off_the_next_chart_data() {
        QTest::addColumn<bool>("survey");
        QTest::addColumn<bool>("by_question");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("use_nc");
        QTest::addColumn<bool>("overall");
        // Ten legend rows and more: nine options and NC, or ten options without it, up to twelve and NC.
        for (const bool use_nc : {true, false}) {
            const QString nc = use_nc ? "with NC" : "without NC";
            for (const bool overall : {false, true}) {
                const QString page = overall ? ", overall" : "";
                // Values must follow the order of the columns above. An exam has no question or
                // subject order, so its by_question value is a filler that the test does not use.
                QTest::addRow("exam, 12 options, %s%s", qPrintable(nc), qPrintable(page))
                    << false << true << 12 << use_nc << overall;
            }
        }
        // These two rows sit at the lower limit of ten legend rows: nine options plus NC, and ten
        // options alone.
        QTest::newRow("exam, 9 options, with NC") << false << true << 9 << true << false;
        QTest::newRow("exam, 10 options, without NC") << false << true << 10 << false << false;
        // A survey has twelve boxes with one subject, eleven with two.
        for (const bool by_question : {true, false}) {
            const QString order = by_question ? "question order" : "subject order";
            QTest::addRow("survey, 12 boxes, %s", qPrintable(order))
                << true << by_question << 12 << true << false;
            QTest::addRow("survey, 12 boxes, %s, overall", qPrintable(order))
                << true << by_question << 12 << true << true;
            QTest::addRow("survey, 11 boxes, %s", qPrintable(order))
                << true << by_question << 11 << true << false;
            QTest::addRow("survey, 10 boxes, %s, without NC", qPrintable(order))
                << true << by_question << 10 << false << false;
        }
    }

    void legends_stay_off_the_next_chart() {
        QFETCH(bool, survey);
        QFETCH(bool, by_question);
        QFETCH(int, boxes);
        QFETCH(bool, use_nc);
        QFETCH(bool, overall);
        // The number of subjects follows from the boxes: 12 boxes go with one subject, the smaller
        // counts with two.
        const StatisticsBuild build =
            survey ? build_survey_statistics(survey_of(4, boxes == 12 ? 1 : 2, boxes, by_question))
                   : build_exam_statistics(exam_of(7, boxes));
        uint32_t page = 0;
        // The two flags select one of four start indices, so each row looks at exactly one page of
        // the build.
        if (use_nc)
            page = overall ? build.start_stat_overall_perm_res : build.start_stat_perm_res;
        else
            page = overall ? build.start_stat_overall_perm_res_no_NC : build.start_stat_perm_res_no_NC;
        // NC is a piece of its own in the legend: 12 boxes make 13 pieces with it and 12 without.
        check_legends(build, page, boxes + (use_nc ? 1 : 0));
    }

    // Eight options and NC fit the layout every page has had: the pies stand where they always stood.
    void eight_options_keep_their_places() {
        // Seven questions give seven charts, three to a row, 500 apart across and 300 apart down,
        // with the seventh alone in the third row. Dropping NC must not move them, so both pages
        // are compared with the same list.
        const StatisticsBuild exam = build_exam_statistics(exam_of(7, 8));
        for (const uint32_t page : {exam.start_stat_perm_res, exam.start_stat_perm_res_no_NC}) {
            QCOMPARE(
                chart_places(exam.pages[page]),
                (QVector<QPoint>{
                    {300, 450}, {800, 450}, {1300, 450}, {300, 750}, {800, 750}, {1300, 750}, {300, 1050}}));
            QCOMPARE(QSize(exam.widths[page], exam.heights[page]), QSize(1700, 1350));
        }
        for (const bool by_question : {true, false}) {
            const StatisticsBuild survey = build_survey_statistics(survey_of(4, 2, 8, by_question));
            // The survey's expected places come from the grid function and are not written out.
            // The arguments must match those of survey_of above, or the two would describe
            // different pages.
            const SurveyGrid grid = lay_out_survey_cells(4, 2, 8, by_question, 150);
            QVector<QPoint> places;
            for (const SurveyGridItem& item : grid.items) {
                // The grid also holds items other than charts; only the charts' corners are
                // compared, in grid order.
                if (item.kind == SurveyGridItem::Kind::Chart)
                    places << QPoint(item.x, item.y);
            }
            const uint32_t page = survey.start_stat_perm_res;
            QCOMPARE(chart_places(survey.pages[page]), places);
            QCOMPARE(QSize(survey.widths[page], survey.heights[page]),
                     QSize(grid.page_width(), grid.page_height()));
        }
    }

    void text_lines_fit_their_width_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joiner");
        // A count of 0 stands for any number above one, because the exact number of lines depends
        // on the font's metrics.
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << "Question 1: Q1?"
                               << " " << 1;
        // The joiner is what a line break swallows: one blank between words, nothing inside a word
        // that had to be split.
        QTest::newRow("words") << long_question(120) << " " << 0;
        QTest::newRow("one long word") << QString(120, QLatin1Char('x')) << "" << 0;
    }

    void text_lines_fit_their_width() {
        QFETCH(QString, text);
        QFETCH(QString, joiner);
        QFETCH(int, lines);
        const QFont font = page_chart_font();
        constexpr int kWidth = 300;
        const QStringList found = page_text_lines(text, font, kWidth);
        if (lines > 0)
            QCOMPARE(found.size(), lines);
        else
            QVERIFY(found.size() > 1);
        // Joining the lines must give back the input exactly, which catches characters that are
        // lost, doubled or moved at a break.
        QCOMPARE(found.join(joiner), text);
        // Text width depends on the resolution of the device. The lines are measured for a device
        // with the pages' dpi, as screen metrics could give other widths.
        RecordingPaintDevice device(1000, 1000, kStatisticsPageDpi);
        const QFontMetrics metrics(font, &device);
        for (const QString& line : found)
            QVERIFY2(metrics.horizontalAdvance(line) <= kWidth, qPrintable(line));
    }

    void long_questions_wrap_inside_the_page_data() {
        QTest::addColumn<int>("subjects");
        QTest::newRow("one subject") << 1;
        QTest::newRow("three subjects") << 3;
    }

    // A 400-character question, titled question by question.
    void long_questions_wrap_inside_the_page() {
        QFETCH(int, subjects);
        // Question order is set so that the question texts appear as titles on the page, with 2
        // questions and 3 boxes.
        SurveyStatisticsInput input = survey_of(2, subjects, 3, true);
        const QString question = long_question(400);
        // Only the first question becomes long. The second keeps its short text, so the test also
        // sees what follows a wrapped title.
        input.questions[0] = question;
        const StatisticsBuild build = build_survey_statistics(input);
        const uint32_t index = build.start_stat_perm_res;
        const StatisticsPage& page = build.pages[index];
        const int width = build.widths[index];
        const int height = build.heights[index];
        const QRectF sheet(0, 0, width, height);

        // The titles of the questions stand at x 100, the page's own headings further right.
        QStringList titles;
        QVector<QRectF> boxes;
        for (const draw_record& item : page) {
            const QRectF box = painted_box(item, width, height);
            // Boxes are stored for all items, headings too, so that boxes[a] belongs to page[a] in
            // the messages further down.
            boxes << box;
            // The page's own headings are left out of this check, but they still take part in the
            // overlap check below.
            if (item.is_chart || item.x == 100)
                QVERIFY2(sheet.contains(box), qPrintable(where(item) + " goes off the page"));
            if (!item.is_chart && item.x == 100)
                titles << item.title;
        }
        // The title's lines hold the whole text, in order, and nothing stands on another.
        QVERIFY(titles.size() > 2);
        // Wrapping drops the blank at each break, so joining with blanks restores both titles. A
        // line that was missing or out of order would show here.
        QCOMPARE(titles.join(' '), "Question 1: " + question + " Question 2: Q2?");
        // Each pair is compared once. QRectF::intersects is false for boxes that only share an
        // edge, so lines may stand directly below one another.
        for (int a = 0; a < boxes.size(); ++a) {
            for (int b = a + 1; b < boxes.size(); ++b)
                QVERIFY2(!boxes[a].intersects(boxes[b]), qPrintable(where(page[a]) + " / " + where(page[b])));
        }
        // The CSV lines keep their columns: they are those of a short question.
        input.questions[0] = QStringLiteral("Q1?");
        // Building again from the same sheets with a short question must give identical lines, so
        // neither the length of the text nor its wrapping may reach the CSV.
        QCOMPARE(build_survey_statistics(input).csv_lines, build.csv_lines);
    }
};

SCORVO_TEST_CLASS(TestStatisticsLayout)
#include "test_statistics_layout.moc"
