#pragma once
// Turns the digit columns of a read exam sheet into digits and scores the sheet's answers against
// the answer key of its version (the key whose code and group the sheet carries).

#include "model/sheet_geometry.h"
#include "model/test_records.h"
#include "omr/sheet_reader_core.h"

#include <QVector>
#include <opencv2/core.hpp>

#include <optional>
#include <vector>

// In place, for all three lists: row 0..8 becomes the digit 1..9, row 9 the digit 0, -1 stays -1.
void box_indices_to_digits(std::vector<int>& id_digits, std::vector<int>& group_digits,
                           std::vector<int>& code_digits);

// The number whose decimal digits these are, the first the most significant; none when the list is
// empty or a digit was not read (-1).
std::optional<int> digits_to_number(const std::vector<int>& digits);

// The first key whose code and group are those of the sheet's digits (after box_indices_to_digits),
// or null when the test has no code or group column, a digit of either was not read, or no key has
// them.
const permutations_answers* find_version_key(const std::vector<int>& group_digits,
                                             const std::vector<int>& code_digits,
                                             const QVector<permutations_answers>& keys);

struct ExamScore {
    bool has_key = false; // false: no version found, all counts 0
    unsigned num_ok = 0;
    unsigned num_wrong = 0;
    unsigned num_blank = 0;
};

// Counts every question as blank (empty entry), right or wrong against the key of the sheet's
// version (a key letter the key lacks matches nothing) and circles every right answer in green on
// `annotated` at its box of `answer_boxes` (row q, or 2q with double_file).
ExamScore score_exam(const std::vector<int>& group_digits, const std::vector<int>& code_digits,
                     const DecidedAnswers& answers, const QVector<permutations_answers>& keys,
                     const box_rows& answer_boxes, cv::Mat& annotated, bool double_file);
