#pragma once
// The identity digit grids (ID, group, code) judged box by box, by the rule the answer boxes are
// judged by (omr/answer_thresholds.h).
//
// A grid prints its row's digit in every box of the row, as an option prints its letter in every
// answer row: the columns of all the grids in use are read as rows of ten options, so that each box
// is judged against the blank boxes of its own digit and the sheet's dark reference. A box that comes
// kMarkShare of the way, that the sheet's threshold marks on the working copy (as every digit box was
// judged before), or whose ink covers some of its digit's clear paper, is a mark, erasure residue or a
// doubt:
// - a mark when it comes kMarkShare of the way and the answers' rule keeps it, or covers its digit's
//   clear paper (a cross's strokes run through that paper corner to corner, also where the answers'
//   rule would doubt a cross lighter than the sheet's solid marks);
// - erasure residue when a light film lies over most of its clear paper (omr/paper_ink.h): on a heavy
//   print the residue beside a digit darkens the printed digit under it as far as a light mark, and
//   spreads over the paper around it as a film of grey 180 and lighter, where a pen leaves strokes;
// - else a mark when it comes kMarkShare of the way and the sheet's threshold marks it on the working
//   copy too: its ink is strokes, not a film;
// - else, short of kMarkShare, no mark when its clear paper holds no more than the spread of its
//   print (a heavy print comes as dark as the sheet's threshold), or when its ink is dirt: a line
//   running on through the paper above and below the box or on both its sides (a streak down the
//   page, a hair), or a solid blot within a small part of the box (a speck, ink spatter);
// - else a doubt: neither the strokes of a pen nor rubbed-out residue for sure.
// A column reads the row of its one mark when it holds no doubt; none, two marks and more, or a
// doubt give -1: "?" in the place of a digit, never a digit in the place of "?".

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// The digit grids' own tuning, beside the answers' rule they build on.
struct DigitGridTuning {
    // The share of its digit's clear paper a box the answers' rule sets aside must cover to count:
    // crosses of a pen of 1 to 2 design units cover 0.38 and more of it at 150 and 300 dpi, erasure
    // residue on print up to twice as heavy 0.29 at most.
    double stroke_cover = 0.35;
    // The share of its digit's clear paper a box's ink must cover to be no blank box, however light:
    // crosses of the thinnest pen that come short of kMarkShare cover 0.3 and more, blank boxes 0.08
    // at most.
    double ink_cover = 0.25;
    // How far below its digit's paper level (luminance steps) a pixel of the working copy must lie
    // to be under a film: residue of grey 235 lies about 20 below, the noise of a scan a few steps.
    double film_depth = 10.0;
    // The darkest level of a film: the alignment's cleaning paints grey below 170 black; under a
    // pencil mark of grey 175 most of the clear paper lies darker than this, under residue of 180 and
    // lighter most of it lies lighter.
    double darkest_film = 175.0;
    // The share of its clear paper a film must darken for a box that does not count to be taken for
    // erasure residue: residue of grey 200 to 235 measures 0.57 and more, of 180 0.42 and more (all
    // but one of 102 boxes above 0.5); the strokes of crosses, ticks and fills with their grey edges
    // 0.42 at most, pencil of 175 0.43 at most.
    double residue_film = 0.5;
    // The share of its digit's clear paper a box short of kMarkShare must cover to be more than its
    // print: on print twice as heavy at 150 dpi blank boxes come as dark as the sheet's threshold with
    // 0.03 of it covered at most, ticks of a pen of 1 to 2 design units beside a solid mark cover 0.19
    // and more.
    double trace_cover = 0.15;
    // The widest line (pixels of the reading copy) taken for dirt running through a box: a streak
    // 1 mm wide spreads over 6 to 8 pixels with the blur of a 150 dpi scan.
    int widest_line = 8;
    // A blot of dirt: ink on a box's clear paper that reaches less than `blot_span` of the box across
    // and holds `blot_core` pixels of solid ink (paper_ink_cores). Specks of 1 to 1.5 mm reach 0.41
    // at most with 2 to 9 such pixels; ticks reaching so little (the thinnest beside a heavy print's
    // digit) hold 2 at most, ticks and fills reaching further 0.45 and more.
    double blot_span = 0.45;
    double blot_core = 3.0;
};
inline constexpr DigitGridTuning kDigitGridTuning{};

// One grid: ten rows (digits 1..9, 0) of one box per column.
struct DigitGrid {
    const box_rows* rows = nullptr;
    std::vector<int>* indices = nullptr; // out: per column the row 0..9 of its one mark, else -1
};

// Reads every grid on `measuring` (make_measuring_copy of `working`, the working copy) with windows
// of `inset`, against the sheet's threshold and dark reference. Every box that is a mark or a doubt
// gets a black X on `annotated`.
void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& working, const cv::Mat& measuring,
                      int inset, double sheet_threshold, double dark, cv::Mat& annotated);
