#pragma once
// What the luminance table of a sheet says: marked boxes, 13-bit numbers, identity digit columns and
// answer letters, with the X markers that show on the annotated sheet which boxes were taken as marked.
//
// A box is marked when its luminance is strictly below the sheet's threshold; one that equals the
// threshold or is not a number is not. Entries a table lacks next to its layout or its first row
// count as not marked.

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// Colours as (blue, green, red) bytes.
using MarkColour = cv::Vec3b;
const MarkColour kMarkerBlack(0, 0, 0);
const MarkColour kMarkerAnswer(255, 50, 0);
constexpr unsigned kMarkerSize = 10;

inline bool is_marked(double luminance, double threshold) {
    return luminance < threshold;
}

// The centre of a box, each sum halved with integer division.
inline cv::Point box_centre(const box_rect& box) {
    return {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
}

// An X of `size` - 1 pixels per arm around (x, y) on a three-channel image; pixels whose column is
// not below `width` or whose row is not below `height` (or outside the image) are skipped.
void draw_x_marker(cv::Mat& image, unsigned int width, unsigned long long height, unsigned long long size,
                   unsigned int x, unsigned int y, const MarkColour& colour);

// A black X of size 10 at the centre of every marked box.
void draw_box_markers(const box_rows& layout, const LuminanceTable& table, cv::Mat& image, double threshold);

// Marked or not, position by position: entry [i][j] at j * rows + i (n positions from the first row).
std::vector<bool> marks_from_threshold(const LuminanceTable& table, double threshold);
// Marked or not, row by row: entry [i][j] at i * n + j (n positions from the first row).
std::vector<bool> marks_from_threshold_per_question(const LuminanceTable& table, double threshold);

// Sum of 2^i over the first n bits that are set: the first box is worth 1. Missing bits are clear.
void bits_to_number(unsigned int n, const std::vector<bool>& bits, int* number);

// Per position (column) of a digit layout, the row index of its only marked box, else -1.
std::vector<int> read_digit_columns(const LuminanceTable& table, double threshold);

// Per layout row, the letters "A" + j of its marked boxes j in box order; the indices j are appended
// as one row to `option_indices`. Every marked box gets an X in kMarkerAnswer.
std::vector<std::vector<char>>
answers_and_option_indices(const box_rows& layout, const LuminanceTable& table, cv::Mat& image,
                           double threshold, std::vector<std::vector<unsigned char>>& option_indices);

// The same with a threshold per box: `thresholds` of the shape of `table` (a missing entry marks
// nothing).
std::vector<std::vector<char>>
answers_and_option_indices(const box_rows& layout, const LuminanceTable& table, cv::Mat& image,
                           const LuminanceTable& thresholds,
                           std::vector<std::vector<unsigned char>>& option_indices);

// 1 for "A" up to 13 for "M"; 1000 for any other character. Only *letter is read.
void omr_answer_letter_to_number(const char* letter, int* number);
