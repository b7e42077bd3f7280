#pragma once
// The identity digit grids (ID, group, code) judged box by box, by the rule the answer boxes are
// judged by (omr/answer_thresholds.h).
//
// A grid prints its row's digit in every box of the row, as an option prints its letter in every
// answer row: the columns of all the grids in use are read as rows of ten options, so that each box
// is judged against the blank boxes of its own digit and the sheet's dark reference. A box counts when
// it comes kMarkShare of the way, unless the answers' paper rule takes it for erasure residue and it
// leaves its digit's clear paper white: on a heavy print the residue beside a digit darkens the
// printed digit under it as far as a light mark, never the paper around it. A cross's strokes run
// through that paper corner to corner, so a cross counts even where the answers' rule would doubt it.
// A column whose boxes count once gives that row; none, or two and more, give -1.

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// The share of its digit's clear paper (omr/paper_ink.h) a box must cover for the paper rule not to
// set it aside: crosses of a pen of 1 to 2 design units cover 0.38 and more of it at 150 and 300 dpi,
// erasure residue on print up to twice as heavy 0.29 at most.
constexpr double kDigitStrokeCover = 0.35;

// One grid: ten rows (digits 1..9, 0) of one box per column.
struct DigitGrid {
    const box_rows* rows = nullptr;
    std::vector<int>* indices = nullptr; // out: per column the row 0..9 of its one mark, else -1
};

// Reads every grid on `measuring` (make_measuring_copy) with windows of `inset`, against the sheet's
// threshold and dark reference. Every box that counts gets a black X on `annotated`.
void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& measuring, int inset,
                      double sheet_threshold, double dark, cv::Mat& annotated);
