#pragma once
// The statistics of an exam's result set: the overall and per-key pass rates and mark histograms,
// the right, wrong and blank shares of every question per key and over all keys, and the answer
// spread of every question per code and group combination and over all of them, with and without
// the unanswered questions (NC); as pages and as CSV lines.

#include "model/test_records.h"
#include "results/marking.h"
#include "stats/statistics_build.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct ExamStatisticsInput {
    // Marks and answers of every sheet, in file order.
    struct_correction record;
    // The code and group text of every sheet, as the result file holds them.
    QStringList codes;
    QStringList groups;
    // Per answer key and question: the sheets of that key that got it right, blank and wrong.
    KeyQuestionCounts counts;
    QVector<permutations_answers> keys;
    int num_questions = 0; // Q
    int num_answers = 0;   // A, the options of a question
    double threshold = 5.0;
    double max_mark = 10.0;
    // Numeric marks are binned on 0 to max_mark, letter marks (style.letters) on 0 to 10.
    MarkStyle style;
    QString decimal_separator = QStringLiteral(".");
};

// Page 0 (overall and per-key results), one marks page per key and one over all keys, then the
// distribution pages of every combination and over all, with NC and again without: K + 4 + 2S pages.
StatisticsBuild build_exam_statistics(const ExamStatisticsInput& input);
