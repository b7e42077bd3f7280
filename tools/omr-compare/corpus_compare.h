#pragma once
// Compares what a correction run wrote for a synthetic corpus (the result file and the box files)
// with the corpus's truth, field by field, and measures how far every answer box lay from the
// sheet's threshold.

#include "truth_table.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace omr_compare {

// Identity digits, position by position.
struct DigitTally {
    long right = 0;
    long wrong = 0;   // another digit read
    long unread = 0;  // "?" read where a digit was marked
    long phantom = 0; // a digit read where the column was blank or marked twice
    long errors() const { return wrong + unread + phantom; }
};

// Answers, field by field: a letter, "" (blank) or "?" (several marks).
struct AnswerTally {
    long right = 0;
    long missed = 0;       // a letter marked, blank read
    long phantom = 0;      // blank marked, a letter read
    long wrong = 0;        // another letter read
    long false_double = 0; // "?" read where one letter or none was marked
    long lost_double = 0;  // several marked, one letter or blank read
    long errors() const { return missed + phantom + wrong + false_double + lost_double; }
};

// Distances of the box luminances from their sheet's threshold, in luminance steps: positive when the
// box fell on the side the truth wants (marked below, blank above).
struct MarginTally {
    std::vector<double> marked;
    std::vector<double> blank;
};

struct CompareReport {
    int sheets = 0;
    int expected_corrected = 0;
    int corrected = 0;         // expected corrected and given a row
    int missed_sheets = 0;     // expected corrected, no row
    int other_test = 0;        // printed for another test
    int other_test_read = 0;   // ... and given a row anyway
    int missing_mark = 0;      // a corner mark gone
    int missing_mark_read = 0; // ... and given a row anyway
    int unknown_rows = 0;      // rows of images the truth does not list
    int exact_rows = 0;        // rows equal to the truth in every field
    long page_right = 0;
    long page_wrong = 0;
    DigitTally id;
    DigitTally code;
    DigitTally group;
    AnswerTally answers;
    MarginTally margins;
    int measured_sheets = 0;
    // One line per sheet that came out other than its truth, with the defects it was made with.
    QStringList problems;

    bool all_right() const;
};

struct CompareOptions {
    // Re-measure every box of the box files on the scans against the sheet's threshold.
    bool margins = false;
    // When set, every measured box is written there: image, row, box, marked, luminance, threshold.
    QString margins_csv;
};

// Adds the comparison of one corpus folder (scans, truth.csv, test.txt) with the folder a run wrote
// for it. False with `error` set when a file cannot be read.
bool compare_corpus(const QString& corpus_dir, const QString& results_dir, const CompareOptions& options,
                    CompareReport& report, QString* error);

// The report as text: sheet outcomes, per-field counts, margins and the problem lines.
QString report_text(const CompareReport& report);

} // namespace omr_compare
