/*
 * Builds an exam's statistics as chart pages, with CSV lines written alongside. The steps run in a
 * fixed order: overall results, marks per question, then the answer distributions with NC and
 * again without. Each per-question section goes through its keys or combinations first and closes
 * with a page pooled over all of them. A question page is laid out by advancing a ChartGrid once
 * per question and drawing a pie at its position; the finished page is then moved into out_ with
 * the grid's size.
 */
#include "stats/exam_statistics.h"

#include "stats/statistics_builder.h"

namespace {

using T = StatisticsTexts;

constexpr int kChartSize = 100;

// Keeps a reference to the input, so it must not outlive it; build_exam_statistics uses it as a
// temporary within one expression.
class ExamBuilder : StatisticsBuilder {
public:
    explicit ExamBuilder(const ExamStatisticsInput& in)
        : StatisticsBuilder(in, in.num_questions, in.num_answers), exam_(in) {}

    // Meant for a single call: out_ is moved from at the end, so a second run would append to a
    // moved-from object.
    StatisticsBuild build() {
        overall_results(T::tr("Overall results:    Number of tests:    "));
        marks_per_question();
        distributions(true);
        distributions(false);
        set_section_starts();
        return std::move(out_);
    }

private:
    static QString question_column(int q) { return QString::number(q + 1) + QLatin1Char(';'); }

    // Five empty cells come first, which puts the question title in the sixth column;
    // distributions starts its header the same way.
    QString marks_header() const {
        return QStringLiteral(";;;;;") + T::tr("Question") + QLatin1Char(';') + T::tr("correct") +
               QStringLiteral(" % ;") + T::tr("wrong") + QStringLiteral(" % ;") + T::tr("blank") +
               QStringLiteral(" %");
    }

    void marks_per_question() {
        csv() << T::tr("Marks per question: \n");
        const KeyQuestionCounts& counts = in_.counts;
        // The key pages share one width: the widest of them so far, and at least 1200.
        int widest = 800;
        for (int k = 0; k < in_.keys.size(); ++k) {
            StatisticsPage page = key_page(k, marks_header());
            ChartGrid grid(150, kChartSize, widest);
            for (int q = 0; q < exam_.num_questions; ++q) {
                // The grid is advanced before its position is read, for the first chart too.
                grid.next();
                marks_pie(page, grid.x(), grid.y(), T::tr("Question: ") + QString::number(q + 1),
                          question_column(q), counts.correct.value(k).value(q),
                          counts.wrong.value(k).value(q), counts.blank.value(k).value(q), key_sheets(k));
            }
            widest = grid.widest_x();
            out_.append_page(std::move(page), grid.page_width(), grid.page_height());
        }

        StatisticsPage page =
            overall_page(T::tr("Overall results taking into account all the permutations!!"), marks_header());
        // Without a key the page keeps its title alone, sized by the per-key charts' 200.
        ChartGrid grid(100, in_.keys.isEmpty() ? 200 : kChartSize);
        if (!in_.keys.isEmpty()) {
            for (int q = 0; q < exam_.num_questions; ++q) {
                // Counts are added up rather than percentages averaged, so a key with more sheets
                // weighs more: 8 correct under one key and 10 under another pass 18 to the pie.
                double correct = 0;
                double wrong = 0;
                double blank = 0;
                for (int k = 0; k < in_.keys.size(); ++k) {
                    correct += counts.correct.value(k).value(q);
                    wrong += counts.wrong.value(k).value(q);
                    blank += counts.blank.value(k).value(q);
                }
                grid.next();
                marks_pie(page, grid.x(), grid.y(), T::tr("Question ") + QString::number(q + 1),
                          question_column(q), correct, wrong, blank, sheets_with_key());
            }
        }
        out_.append_page(std::move(page), grid.page_width(), grid.page_height());
    }

    void distributions(bool use_nc) {
        open_distributions(use_nc);
        const QString header =
            QStringLiteral(";;;;;") + exam_distribution_header(QString::number(exam_.num_answers), use_nc);
        // Computed once per run, so the combination pages and the overall page share the same row
        // step.
        const int row_step = distribution_row_step(use_nc, 3 * kChartSize);
        for (const Combination& combination : count_.combinations) {
            StatisticsPage page = version_page(combination.code, combination.group, combination.sheets);
            csv() << header;
            ChartGrid grid(150, kChartSize, 0, row_step);
            for (int q = 0; q < exam_.num_questions; ++q) {
                grid.next();
                // Indexed without a check: every combination must hold an entry for each of the
                // num_questions questions.
                const std::vector<uint32_t>& counts = combination.boxes[size_t(q)];
                distribution_pie(page, grid.x(), grid.y(), T::tr("Question ") + QString::number(q + 1),
                                 question_column(q), std::vector<double>(counts.begin(), counts.end()),
                                 combination.sheets, use_nc, false);
            }
            out_.append_page(std::move(page), grid.page_width(), grid.page_height());
        }

        StatisticsPage page = overall_page(distributions_title(use_nc), header);
        ChartGrid grid(100, kChartSize, 0, row_step);
        for (int q = 0; q < exam_.num_questions; ++q) {
            // Starts at 0 for each question and goes through pooled_boxes, which has to run before
            // the pie reads it.
            double sheets = 0;
            const std::vector<double> pooled = pooled_boxes(q, sheets);
            grid.next();
            distribution_pie(page, grid.x(), grid.y(), T::tr("Question ") + QString::number(q + 1),
                             question_column(q), pooled, sheets, use_nc, true);
        }
        out_.append_page(std::move(page), grid.page_width(), grid.page_height());
    }

    const ExamStatisticsInput& exam_;
};

} // namespace

StatisticsBuild build_exam_statistics(const ExamStatisticsInput& input) {
    return ExamBuilder(input).build();
}
