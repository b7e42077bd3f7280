#pragma once
// Where the titles and charts of a survey statistics page go. A page lays out answer cells (question
// q asked of subject s is cell q x S + s) question by question, a title per question and its
// subjects' charts below it, or subject by subject, a title per subject and its questions' charts:
// three 100 x 100 charts to a row, at x 300, 800 and 1300, each row a row step below the charts above
// it (300, or more for long legends).

#include <vector>

struct SurveyGridItem {
    enum class Kind { QuestionTitle, SubjectTitle, Chart };
    Kind kind = Kind::Chart;
    int x = 0;
    int y = 0;
    // Counted from 0; a question title leaves subject 0, a subject title question 0.
    int question = 0;
    int subject = 0;
};

struct SurveyGrid {
    std::vector<SurveyGridItem> items;
    // Where the layout ends: the last chart row (question order) or the end of the last subject
    // (subject order); the top when nothing was laid out.
    int bottom_y = 0;
    // The largest x given to a chart, and never less than the widest x the layout started from.
    int widest_x = 0;
    // The room the page keeps below bottom_y: a row step below the last row of charts.
    int space_below = 300;

    int page_height() const { return bottom_y + space_below; }
    int page_width() const { return widest_x + 400; }
};

// Lays out the first cells answer cells (at most questions x subjects) of a page whose items before
// them end at top_y; widest_x carries the widest chart x of the pages before that share the width.
// In subject order every subject gets its title, also one with no cell laid out. row_step is the step
// below a row of charts (chart_row_step of their legends).
SurveyGrid lay_out_survey_cells(int questions, int subjects, int cells, bool order_by_question, int top_y,
                                int widest_x = 0, int row_step = 300);
