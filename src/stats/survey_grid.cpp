/*
 * Computes where the titles and charts of a survey page go, without drawing anything. Both orders
 * walk the same cells, numbered question by question, and emit items from top to bottom, so a
 * caller can shift later items by what earlier ones grew. The largest chart x and the end of the
 * layout are kept for the page size.
 */
#include "stats/survey_grid.h"

#include <algorithm>

namespace {

constexpr int kChartSize = 100;
constexpr int kFirstColumn = 300;
constexpr int kTitleX = 100;
constexpr int kChartsPerRow = 3;

} // namespace

SurveyGrid lay_out_survey_cells(int questions, int subjects, int cells, bool order_by_question, int top_y,
                                int widest_x, int row_step) {
    using Kind = SurveyGridItem::Kind;
    SurveyGrid grid;
    grid.widest_x = widest_x;
    grid.bottom_y = top_y;
    questions = std::max(questions, 0);
    subjects = std::max(subjects, 0);
    // Without a question or a subject there is no cell, and no division by either.
    const int laid_out = std::clamp(cells, 0, questions * subjects);
    int y = top_y;
    if (order_by_question) {
        int x = kFirstColumn;
        int in_row = 0;
        // With 4 subjects, top_y 150 and row_step 300, the first title stands at 450 and its
        // charts at 500; the fourth chart wraps to 800, and the next title follows at 1100 with
        // charts at 1150.
        for (int c = 0; c < laid_out; ++c) {
            const int q = c / subjects;
            const int s = c % subjects;
            if (in_row % kChartsPerRow == 0 || s == 0) {
                // The first row stands below the page's own titles, every other one below a row of charts.
                y += c == 0 ? 3 * kChartSize : row_step;
                x = kFirstColumn;
                in_row = 0;
                if (s == 0) {
                    grid.items.push_back({Kind::QuestionTitle, kTitleX, y, q, 0});
                    y += 50;
                }
            } else {
                x += 5 * kChartSize;
            }
            grid.widest_x = std::max(grid.widest_x, x);
            grid.items.push_back({Kind::Chart, x, y, q, s});
            ++in_row;
        }
    } else {
        for (int s = 0; s < subjects; ++s) {
            int row_y = y + kChartSize;
            grid.items.push_back({Kind::SubjectTitle, kTitleX, row_y, 0, s});
            int x = kFirstColumn;
            int in_row = 0;
            // The cell number grows with q, so the loop can stop at the first cell left out: with
            // 3 subjects and 4 cells, subject 0 gets questions 0 and 1, the others question 0
            // alone.
            for (int q = 0; q < questions && q * subjects + s < laid_out; ++q) {
                // True for the subject's first chart only, as a wrap resets the count and the
                // increment below lifts it to 1 again.
                if (in_row == 0) {
                    row_y += 2 * kChartSize;
                } else if (in_row % kChartsPerRow == 0) {
                    row_y += row_step;
                    in_row = 0;
                    x = kFirstColumn;
                } else {
                    x += 5 * kChartSize;
                }
                grid.widest_x = std::max(grid.widest_x, x);
                grid.items.push_back({Kind::Chart, x, row_y, q, s});
                ++in_row;
            }
            y = row_y + (in_row > 0 ? row_step : 3 * kChartSize);
        }
    }
    grid.bottom_y = y;
    // Here bottom_y is the last chart row itself, so the room for its legends is still to be
    // added; in subject order y has already moved past that row.
    if (order_by_question && laid_out > 0)
        grid.space_below = row_step;
    return grid;
}
