/*
 * Turns a survey's marks and answer counts into chart pages and the CSV rows that go with them.
 * One builder runs through the whole build: overall results, marks per key and over the keys, then
 * the distributions with NC and again without. Marks and distribution pages share one path: the
 * grid gives positions, fill() writes the titles and hands each chart position to a callback, and
 * the callback looks up the cell's numbers and adds the pie. The layout, the header rows and the
 * cell columns follow order_by_question together, so a change to one order has to reach them all.
 */
#include "stats/survey_statistics.h"

#include "stats/statistics_builder.h"
#include "stats/statistics_painter.h"
#include "stats/survey_grid.h"

#include <algorithm>

namespace {

using T = StatisticsTexts;

// Rows of charts three chart heights apart, while their legends fit.
constexpr int kBaseRowStep = 300;

// The number of cells the builder is set up with and the distribution pages lay out; both must
// agree, as cells are looked up by their number.
int cell_count(const SurveyStatisticsInput& in) {
    return int(in.questions.size()) * int(in.subjects.size());
}

// Holds the input by reference, so the input has to outlive the builder.
class SurveyBuilder : StatisticsBuilder {
public:
    // The box count is limited before the base class sees it: -1 becomes 0 and 15 becomes 12.
    // survey_ keeps the same input in its full type, for the texts and the order.
    explicit SurveyBuilder(const SurveyStatisticsInput& in)
        : StatisticsBuilder(in, cell_count(in), std::clamp(in.boxes, 0, kMaxSurveyCellBoxes)), survey_(in) {}

    // The order of these calls is the order of the pages. The result is moved out at the end, so a
    // builder serves for one build only.
    StatisticsBuild build() {
        overall_results(T::tr("Overall results:    Number of exams:    "));
        marks_per_key();
        overall_marks();
        distributions(true);
        distributions(false);
        set_section_starts();
        return std::move(out_);
    }

private:
    int questions() const { return int(survey_.questions.size()); }
    int subjects() const { return int(survey_.subjects.size()); }
    // The reverse of the split the layout makes: with 4 subjects, question 1 and subject 2 give
    // cell 6, and 6 / 4 and 6 % 4 give them back.
    int cell_of(const SurveyGridItem& item) const { return item.question * subjects() + item.subject; }

    SurveyGrid grid(int cells, int top_y, int widest_x, int row_step = kBaseRowStep) const {
        return lay_out_survey_cells(questions(), subjects(), cells, survey_.order_by_question, top_y,
                                    widest_x, row_step);
    }

    // The columns of a cell's CSV row before its shares: question number and subject, in the order.
    QString cell_columns(const SurveyGridItem& item) const {
        const QString question = QString::number(item.question + 1) + QLatin1Char(';');
        // A subject is free text and may hold a semicolon or a quote, so it is escaped; the
        // question column is a plain number, counted from 1.
        const QString subject = csv_field(survey_.subjects.at(item.subject)) + QLatin1Char(';');
        return survey_.order_by_question ? question + subject : subject + question;
    }

    // A chart names what its block's title does not: the subject under a question, the question under
    // a subject.
    QString chart_title(const SurveyGridItem& item) const {
        return survey_.order_by_question ? T::tr("Subject: ") + survey_.subjects.at(item.subject)
                                         : T::tr("Question ") + QString::number(item.question + 1);
    }

    QString marks_header() const {
        const QString question = T::tr("Question") + QLatin1Char(';');
        const QString subject = T::tr("Subject") + QLatin1Char(';');
        // Five empty columns come first, then question and subject in the same order as in
        // cell_columns, so that each heading stands above its values.
        return QStringLiteral(";;;;;") +
               (survey_.order_by_question ? question + subject : subject + question) + T::tr("correct") +
               QStringLiteral(" % ;") + T::tr("wrong") + QStringLiteral(" % ;") + T::tr("blank") +
               QStringLiteral(" %");
    }

    // Appends the grid's question and subject titles to page, and each of its charts through chart.
    // A title longer than the page is wide wraps onto more lines, and what follows it moves down by
    // them: returns how far the page grew.
    template <typename Chart> int fill(StatisticsPage& page, const SurveyGrid& grid, Chart chart) {
        const QFont font = page_chart_font();
        // Measured with the same font that the title lines get below; another font would break
        // lines at the wrong places and shift the charts by the wrong amount.
        const int line_spacing = page_line_spacing(font);
        int pushed_down = 0;
        // Works on a copy of the item, as its y changes here while the layout stays as computed.
        for (SurveyGridItem item : grid.items) {
            item.y += pushed_down;
            if (item.kind == SurveyGridItem::Kind::Chart) {
                // The callback receives the shifted position and adds to the same page, so titles
                // and charts end up on it in layout order.
                chart(item);
                continue;
            }
            const QString title = item.kind == SurveyGridItem::Kind::QuestionTitle
                                      ? T::tr("Question ") + QString::number(item.question + 1) +
                                            QStringLiteral(": ") + survey_.questions.at(item.question)
                                      : T::tr("Subject: ") + survey_.subjects.at(item.subject);
            // As much room on the right of the page as on the left of the title.
            const QStringList lines = page_text_lines(title, font, grid.page_width() - 2 * item.x);
            for (int i = 0; i < lines.size(); ++i) {
                draw_record text = text_item(item.x, item.y + i * line_spacing, lines.at(i));
                // Replaces the larger text font that text_item sets.
                text.font = font;
                page.push_back(text);
            }
            // The layout has already allowed for one line, so only the further ones count: a title
            // of three lines moves what follows by two line spacings. The shifts of several titles
            // add up.
            pushed_down += int(lines.size() - 1) * line_spacing;
        }
        return pushed_down;
    }

    // Adds one page per key, with charts for as many cells as that key has counts for.
    void marks_per_key() {
        csv() << T::tr("Marks per question: \n");
        const KeyQuestionCounts& counts = in_.counts;
        // The key pages share one width with page 0 and with each other: the widest chart so far.
        int widest = 800;
        for (int k = 0; k < in_.keys.size(); ++k) {
            StatisticsPage page = key_page(k, marks_header());
            const SurveyGrid layout = grid(int(counts.correct.value(k).size()), 150, widest);
            const int pushed_down = fill(page, layout, [&](const SurveyGridItem& item) {
                const int c = cell_of(item);
                marks_pie(page, item.x, item.y, chart_title(item), cell_columns(item),
                          counts.correct.value(k).value(c), counts.wrong.value(k).value(c),
                          counts.blank.value(k).value(c), key_sheets(k));
            });
            // Carries the width on to the next key, so pages can grow wider but not narrower:
            // starting from 800 a page is at least 1200 wide, and once a chart has stood at 1300
            // the later ones are 1700.
            widest = layout.widest_x;
            // The layout knows nothing of wrapped titles, so their growth is added here; without
            // it the lowest charts could fall off the page.
            out_.append_page(std::move(page), layout.page_width(), layout.page_height() + pushed_down);
        }
    }

    // Pools the keys into one page. The first key's number of cells sets the layout, and the sums
    // run over each key for these cells.
    void overall_marks() {
        const KeyQuestionCounts& counts = in_.counts;
        StatisticsPage page =
            overall_page(T::tr("Overall results taking into account all the permutations!!"), marks_header());
        // Without a key no sheet has a mark: the page keeps its title alone.
        const SurveyGrid layout = in_.keys.isEmpty()
                                      ? lay_out_survey_cells(0, 0, 0, survey_.order_by_question, 100)
                                      : grid(int(counts.correct.value(0).size()), 100, 0);
        const int pushed_down = fill(page, layout, [&](const SurveyGridItem& item) {
            const int c = cell_of(item);
            double correct = 0;
            double wrong = 0;
            double blank = 0;
            // Adds up sheets, not percentages, so a key weighs by the sheets it has: 9 right of 10
            // and 10 right of 40 are passed on as 19 of 50, which is 38 %, while the mean of 90 %
            // and 25 % would be 57.5 %.
            for (int k = 0; k < in_.keys.size(); ++k) {
                correct += counts.correct.value(k).value(c);
                wrong += counts.wrong.value(k).value(c);
                blank += counts.blank.value(k).value(c);
            }
            marks_pie(page, item.x, item.y, chart_title(item), cell_columns(item), correct, wrong, blank,
                      sheets_with_key());
        });
        out_.append_page(std::move(page), layout.page_width(), layout.page_height() + pushed_down);
    }

    // Adds one whole section: a page per code and group combination, then one over all of them. It
    // runs twice, and use_nc has to reach the header, the row step and the pies alike, or columns
    // and legends would not fit the shares.
    void distributions(bool use_nc) {
        open_distributions(use_nc);
        const QString header =
            QStringLiteral(";;;;;") +
            survey_distribution_header(QString::number(boxes_), survey_.order_by_question, use_nc);
        // NC takes a legend row of its own, so the section with it can need a larger step than the
        // one without: nine options fit the base step alone, but not together with NC.
        const int row_step = distribution_row_step(use_nc, kBaseRowStep);
        // The combinations' pages of a section share one width: the widest chart so far.
        int widest = 0;
        for (const Combination& combination : count_.combinations) {
            StatisticsPage page = version_page(combination.code, combination.group, combination.sheets);
            csv() << header;
            const SurveyGrid layout = grid(cell_count(survey_), 150, widest, row_step);
            const int pushed_down = fill(page, layout, [&](const SurveyGridItem& item) {
                // The index is not checked: it holds because the grid is laid out from the same
                // cell_count that the base class was constructed with.
                const std::vector<uint32_t>& counts = combination.boxes[size_t(cell_of(item))];
                // The whole-number counts are turned into doubles, the form in which the pooled
                // counts of the last page come as well.
                distribution_pie(page, item.x, item.y, chart_title(item), cell_columns(item),
                                 std::vector<double>(counts.begin(), counts.end()), combination.sheets,
                                 use_nc, false);
            });
            widest = layout.widest_x;
            out_.append_page(std::move(page), layout.page_width(), layout.page_height() + pushed_down);
        }

        // The page over all combinations starts its width afresh, and overall_page takes the
        // header that the combination pages write themselves.
        StatisticsPage page = overall_page(distributions_title(use_nc), header);
        const SurveyGrid layout = grid(cell_count(survey_), 100, 0, row_step);
        const int pushed_down = fill(page, layout, [&](const SurveyGridItem& item) {
            double sheets = 0;
            // Also sets sheets through its reference argument, so it needs a statement of its own
            // before the pie reads that value; within one call the order of evaluation would not
            // be certain.
            const std::vector<double> pooled = pooled_boxes(cell_of(item), sheets);
            distribution_pie(page, item.x, item.y, chart_title(item), cell_columns(item), pooled, sheets,
                             use_nc, true);
        });
        out_.append_page(std::move(page), layout.page_width(), layout.page_height() + pushed_down);
    }

    const SurveyStatisticsInput& survey_;
};

} // namespace

// The builder lives for this one expression and the result is returned by value, so the input is
// needed only during the call.
StatisticsBuild build_survey_statistics(const SurveyStatisticsInput& input) {
    return SurveyBuilder(input).build();
}
