#pragma once
// The statistics of an exam's result set: the overall and per-key pass rates and mark histograms,
// the right, wrong and blank shares of every question per key and over all keys, and the answer
// spread of every question per code and group combination and over all of them, with and without
// the unanswered questions (NC); as pages and as CSV lines.

#include "stats/statistics_build.h"
#include "stats/statistics_input.h"

struct ExamStatisticsInput : StatisticsInput {
    int num_questions = 0; // Q
    int num_answers = 0;   // A, the options of a question
};

// Page 0 (overall and per-key results), one marks page per key and one over all keys, then the
// distribution pages of every combination and over all, with NC and again without: K + 4 + 2S pages.
StatisticsBuild build_exam_statistics(const ExamStatisticsInput& input);
