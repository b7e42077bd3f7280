#pragma once
// The statistics of a survey's result set: the overall and per-key pass rates and mark histograms,
// the right, wrong and blank shares of every answer cell (a question asked of one subject) per key and
// over all keys, and how the sheets of every code and group combination, and of all of them, spread
// over each cell's boxes, with and without the unanswered cells (NC); as pages and as CSV lines, laid
// out question by question or subject by subject.

#include "stats/statistics_build.h"
#include "stats/statistics_input.h"

#include <QStringList>

struct SurveyStatisticsInput : StatisticsInput {
    // The question and subject texts as the test holds them; cell q x S + s is question q of subject s.
    QStringList questions;
    QStringList subjects;
    // B, the answer boxes of every cell; taken from 0 to 12.
    int boxes = 0;
    // Question by question (a title per question, a chart per subject), else subject by subject.
    bool order_by_question = true;
};

// The most answer boxes a survey cell can have.
constexpr int kMaxSurveyCellBoxes = 12;

// Page 0 (overall and per-key results), one marks page per key and one over all keys, then the
// distribution pages of every combination and over all, with NC and again without: K + 4 + 2S pages.
StatisticsBuild build_survey_statistics(const SurveyStatisticsInput& input);
