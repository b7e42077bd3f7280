/*
 * Turns tables of luminance values into decisions: which boxes count as marked, and from those the
 * bit lists, digit rows and answer letters. Each decision goes through one bounds-checked test
 * against a threshold, so a row or position absent from the table reads as unmarked. Layouts and
 * tables are matched by index, and the functions that take an image draw X markers on it.
 */
#include "omr/mark_decisions.h"

#include <iostream>

namespace {

bool entry_marked(const LuminanceTable& table, size_t row, size_t position, double threshold) {
    return row < table.size() && position < table[row].size() && is_marked(table[row][position], threshold);
}

// The first row sets the width for the functions that use this: extra entries in longer rows are
// ignored, and gaps in shorter rows read as unmarked.
size_t first_row_size(const LuminanceTable& table) {
    return table.empty() ? 0 : table.front().size();
}

void draw_marker_at(cv::Mat& image, const box_rect& box, const MarkColour& colour) {
    // A negative centre becomes a huge unsigned value in the call below, and the bounds test in
    // draw_x_marker then drops the whole marker.
    const cv::Point centre = box_centre(box);
    draw_x_marker(image, static_cast<unsigned int>(image.cols), static_cast<unsigned long long>(image.rows),
                  kMarkerSize, static_cast<unsigned int>(centre.x), static_cast<unsigned int>(centre.y),
                  colour);
}

} // namespace

void draw_x_marker(cv::Mat& image, unsigned int width, unsigned long long height, unsigned long long size,
                   unsigned int x, unsigned int y, const MarkColour& colour) {
    if (image.dims != 2 || image.type() != CV_8UC3)
        return;
    const unsigned long long columns = std::min<unsigned long long>(width, static_cast<unsigned>(image.cols));
    const unsigned long long rows = std::min<unsigned long long>(height, static_cast<unsigned>(image.rows));
    // Worked in 64 bits, so that a step left of column 0 or above row 0 lands far outside instead
    // of wrapping back in.
    const auto set = [&](unsigned long long column, unsigned long long row) {
        if (column < columns && row < rows)
            image.ptr<cv::Vec3b>(static_cast<int>(row))[column] = colour;
    };
    const unsigned long long cx = x;
    const unsigned long long cy = y;
    // The centre is the first step of each arm: size 3 at column 10 reaches columns 8 to 12.
    for (unsigned long long i = 0; i < size; ++i) {
        set(cx - i, cy + i);
        set(cx + i, cy + i);
        set(cx + i, cy - i);
        set(cx - i, cy - i);
    }
}

void draw_box_markers(const box_rows& layout, const LuminanceTable& table, cv::Mat& image, double threshold) {
    for (int i = 0; i < layout.size(); ++i)
        for (int j = 0; j < layout[i].size(); ++j)
            if (entry_marked(table, static_cast<size_t>(i), static_cast<size_t>(j), threshold))
                draw_marker_at(image, layout[i][j], kMarkerBlack);
}

std::vector<bool> marks_from_threshold(const LuminanceTable& table, double threshold) {
    std::vector<bool> marks;
    const size_t positions = first_row_size(table);
    marks.reserve(positions * table.size());
    // Positions run outside, rows inside: with 10 rows, row 3 at position 2 lands at index 23.
    for (size_t j = 0; j < positions; ++j)
        for (size_t i = 0; i < table.size(); ++i)
            marks.push_back(entry_marked(table, i, j, threshold));
    return marks;
}

std::vector<bool> marks_from_threshold_per_question(const LuminanceTable& table, double threshold) {
    std::vector<bool> marks;
    const size_t positions = first_row_size(table);
    marks.reserve(positions * table.size());
    // Rows run outside: with 4 positions, row 2 at position 1 lands at index 9.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = 0; j < positions; ++j)
            marks.push_back(entry_marked(table, i, j, threshold));
    return marks;
}

void bits_to_number(unsigned int n, const std::vector<bool>& bits, int* number) {
    int64_t value = 0;
    // Bit 0 is the least significant: {1, 0, 1} gives 1 + 4 = 5. The limit of 63 keeps the shift
    // within a signed 64-bit value.
    for (unsigned int i = 0; i < n && i < bits.size() && i < 63; ++i) {
        if (!bits[i])
            continue;
        const int64_t weight = int64_t(1) << i;
        std::cout << "bit num: " << i << "  num_decimal_aux:  " << weight << std::endl;
        value += weight;
    }
    *number = static_cast<int>(value);
}

std::vector<int> read_digit_columns(const LuminanceTable& table, double threshold) {
    std::vector<int> digits;
    const size_t positions = first_row_size(table);
    digits.reserve(positions);
    for (size_t j = 0; j < positions; ++j) {
        int count = 0;
        int last_row = -1;
        for (size_t i = 0; i < table.size(); ++i) {
            if (entry_marked(table, i, j, threshold)) {
                ++count;
                last_row = static_cast<int>(i);
            }
        }
        // A column needs exactly one mark: row 3 alone gives 3, while rows 3 and 7 together, or no
        // mark, give -1. These are row indices, which box_indices_to_digits turns into digits.
        digits.push_back(count == 1 ? last_row : -1);
    }
    return digits;
}

std::vector<std::vector<char>>
answers_and_option_indices(const box_rows& layout, const LuminanceTable& table, cv::Mat& image,
                           double threshold, std::vector<std::vector<unsigned char>>& option_indices) {
    LuminanceTable thresholds;
    for (const std::vector<double>& row : table)
        thresholds.emplace_back(row.size(), threshold);
    return answers_and_option_indices(layout, table, image, thresholds, option_indices);
}

// Gives one list per layout row, empty when nothing is marked, so answers[i] stays the entry of
// row i. option_indices is appended to and not cleared: it lines up with the answers only if
// passed in empty.
std::vector<std::vector<char>>
answers_and_option_indices(const box_rows& layout, const LuminanceTable& table, cv::Mat& image,
                           const LuminanceTable& thresholds,
                           std::vector<std::vector<unsigned char>>& option_indices) {
    std::vector<std::vector<char>> answers;
    answers.reserve(static_cast<size_t>(layout.size()));
    for (int i = 0; i < layout.size(); ++i) {
        std::vector<char> letters;
        std::vector<unsigned char> indices;
        for (int j = 0; j < layout[i].size(); ++j) {
            const size_t row = static_cast<size_t>(i);
            const size_t position = static_cast<size_t>(j);
            if (row >= thresholds.size() || position >= thresholds[row].size() ||
                !entry_marked(table, row, position, thresholds[row][position]))
                continue;
            letters.push_back(static_cast<char>('A' + j));
            draw_marker_at(image, layout[i][j], kMarkerAnswer);
            indices.push_back(static_cast<unsigned char>(j));
        }
        answers.push_back(std::move(letters));
        option_indices.push_back(std::move(indices));
    }
    return answers;
}

// Reads a single character, so no terminator is needed. A gives 1 and M gives 13; the 1000 for
// anything else lies outside the 1..13 that score_exam tests for.
void omr_answer_letter_to_number(const char* letter, int* number) {
    const char c = *letter;
    *number = (c >= 'A' && c <= 'M') ? c - 'A' + 1 : 1000;
}
