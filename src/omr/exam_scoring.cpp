/*
 * Finds the answer key that belongs to a sheet and counts the sheet's answers against it. Row
 * indices from the digit columns are shifted into digits in place, then joined into a code and a
 * group number that together select the key. Scoring goes by question index, which picks both the
 * key letter and the row of boxes to circle. The shift has to run once before the lookup, which
 * does not do it itself.
 */
#include "omr/exam_scoring.h"

#include "omr/annotation.h"
#include "omr/mark_decisions.h"

namespace {

constexpr int kDigitRows = 10;

void indices_to_digits(std::vector<int>& indices) {
    // Negative entries are skipped because (-1 + 1) % 10 would turn an unread column into the
    // digit 0. A second pass would shift again: row 3 becomes 4, then 5.
    for (int& value : indices)
        if (value >= 0)
            value = (value + 1) % kDigitRows;
}

} // namespace

void box_indices_to_digits(std::vector<int>& id_digits, std::vector<int>& group_digits,
                           std::vector<int>& code_digits) {
    indices_to_digits(id_digits);
    indices_to_digits(group_digits);
    indices_to_digits(code_digits);
}

std::optional<int> digits_to_number(const std::vector<int>& digits) {
    if (digits.empty())
        return std::nullopt;
    int number = 0;
    for (int digit : digits) {
        if (digit < 0 || digit > 9)
            return std::nullopt;
        // {0, 4, 2} gives 0, 4, 42, so leading zeros leave no trace.
        number = number * 10 + digit;
    }
    return number;
}

// The result points into `keys`, so it holds only while that vector lives unchanged.
const permutations_answers* find_version_key(const std::vector<int>& group_digits,
                                             const std::vector<int>& code_digits,
                                             const QVector<permutations_answers>& keys) {
    // An unread digit must not pick the key of another version.
    const std::optional<int> code = digits_to_number(code_digits);
    const std::optional<int> group = digits_to_number(group_digits);
    if (!code || !group)
        return nullptr;
    for (const permutations_answers& key : keys)
        if (key.code == *code && key.group == *group)
            return &key;
    return nullptr;
}

ExamScore score_exam(const std::vector<int>& group_digits, const std::vector<int>& code_digits,
                     const DecidedAnswers& answers, const QVector<permutations_answers>& keys,
                     const box_rows& answer_boxes, cv::Mat& annotated, bool double_file) {
    ExamScore score;
    const permutations_answers* key = find_version_key(group_digits, code_digits, keys);
    if (key == nullptr)
        return score;
    score.has_key = true;
    for (size_t q = 0; q < answers.size(); ++q) {
        const std::vector<char>& entry = answers[q];
        if (entry.empty()) {
            ++score.num_blank;
            continue;
        }
        // A key shorter than the test has no letter for the last questions: nothing matches there.
        const bool has_letter = q < size_t(key->answers.size());
        bool right = false;
        // The counts grow per letter: with key letter B, the entry {A, B} adds one wrong and one
        // ok.
        for (char c : entry) {
            if (has_letter && c == key->answers.at(int(q))) {
                ++score.num_ok;
                right = true;
            } else {
                ++score.num_wrong;
            }
        }
        if (!right)
            continue;
        // Question index 3 has its boxes in row 6 with double_file, in row 3 without.
        const int row = int(double_file ? 2 * q : q);
        int option = 0;
        omr_answer_letter_to_number(&entry.front(), &option);
        const int box = option >= 1 && option <= 13 ? option - 1 : 0;
        if (row < answer_boxes.size() && box < answer_boxes[row].size()) {
            const cv::Point c = box_centre(answer_boxes[row][box]);
            draw_box_circle(annotated, c.x, c.y, kCircleGreen);
        }
    }
    return score;
}
