#pragma once
// What every statistics build reads of a marked result set: its sheets with their codes, groups,
// marks and answers, the answer keys with their per-cell counts, and how marks are judged and shown.

#include "model/test_records.h"
#include "results/marking.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct StatisticsInput {
    // Marks and answers of every sheet, in file order.
    struct_correction record;
    // The code and group text of every sheet, as the result file holds them.
    QStringList codes;
    QStringList groups;
    // Per answer key and answer cell: the sheets of that key that got it right, blank and wrong.
    KeyQuestionCounts counts;
    QVector<permutations_answers> keys;
    // False for a test whose sheets carry neither code nor group: its sheets make one version.
    bool has_versions = true;
    double threshold = 5.0;
    double max_mark = 10.0;
    // Numeric marks are binned on 0 to max_mark, letter marks (style.letters) on 0 to 10.
    MarkStyle style;
    QString decimal_separator = QStringLiteral(".");
};
