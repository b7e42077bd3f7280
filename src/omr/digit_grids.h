#pragma once
// The identity digit grids (ID, group, code) judged box by box, by the rule the answer boxes are
// judged by (omr/answer_thresholds.h).
//
// A grid prints its row's digit in every box of the row, as an option prints its letter in every
// answer row: the columns of all the grids in use are read as rows of ten options, so that each box
// is judged against the blank boxes of its own digit and the sheet's dark reference. A column whose
// boxes count once gives that row; none, or two and more (the weaker counting by that rule), give -1.
// So does a column with one mark beside a box that comes kMarkShare of the way but that the answers'
// paper rule takes for erasure residue: in a digit column a doubted second mark makes the column
// unread rather than let the other mark's digit stand alone.

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// One grid: ten rows (digits 1..9, 0) of one box per column.
struct DigitGrid {
    const box_rows* rows = nullptr;
    std::vector<int>* indices = nullptr; // out: per column the row 0..9 of its one mark, else -1
};

// Reads every grid on `measuring` (make_measuring_copy) with windows of `inset`, against the sheet's
// threshold and dark reference; a box the sheet's threshold marks on `working` (the working copy) counts
// as well, as every digit box was judged before. Every box that counts gets a black X on `annotated`.
void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& working, const cv::Mat& measuring,
                      int inset, double sheet_threshold, double dark, cv::Mat& annotated);
