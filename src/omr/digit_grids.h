#pragma once
// The identity digit grids (ID, group, code) judged box by box, by the rule the answer boxes are
// judged by (omr/answer_thresholds.h).
//
// A grid prints its row's digit in every box of the row, as an option prints its letter in every
// answer row: the columns of all the grids in use are read as rows of ten options, so that each box
// is judged against the blank boxes of its own digit and the sheet's dark reference.
//
// One place explains a column's ink before any box is judged: the lines of dirt through the columns
// are found (a feeder's streak down a column, a hair across a row of boxes: omr/dirt_lines.h) and
// their ink is taken out of the boxes they run through; what is left in each box is judged as any
// box is (omr/digit_box_judgement.h): a mark, erasure residue, its print, ink spattered on the glass,
// or a doubt. A pupil's second mark in or over one box (a dot, a narrow fill, a tick or a cross over
// its outline, the program's own X) is no line and no spatter: it is a mark or a doubt, and so is a
// tick or a light fill under a streak. A line across one box running on past both its sides (a
// pupil's strike past them, or dirt) makes its box a doubt where the line alone would be a mark. A
// line across two boxes of a row is neither dirt nor a pupil's mark for sure: the boxes it lies in are
// doubts where the line alone would be a mark or lies darker than the print, and a column under it
// reads its one clear mark, or "?". A pupil's stroke through its box that only reaches the outline of
// the box beside is its own box's mark, and so are the strokes of two neighbouring columns ticked on
// one digit that line up across the second tick's box.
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
    // How far from its digit's blank boxes towards the dark reference a box short of kMarkShare and
    // of `trace_cover` may come and still be its print: on print twice as heavy such blank boxes come
    // 0.09 of the way at most, narrow upright fills, crosses past the corners and ticks larger than
    // the box laid over the printed digit beside a solid mark 0.21 and more (they cover little or
    // none of its clear paper).
    double print_share = 0.15;
    // The widest line (pixels of the reading copy) taken for dirt running through a box: a streak
    // 1 mm wide spreads over 6 to 8 pixels with the blur of a 150 dpi scan.
    int widest_line = 8;
    // How far past a line's band (pixels of the reading copy, each side) a box's paper is out of sight
    // when what the line leaves of a mark is measured: the grey edges of a streak that the band leaves.
    int sight_margin = 2;
    // The line geometry (omr/dirt_lines.h), in pixels of the reading copy. The paper beside a box is
    // looked at from `paper_nearest` off its outline (the outline's own blur lies nearer) to
    // `paper_farthest`, short of the next box's outline: the digit rows lie 6 pixels apart.
    int paper_nearest = 2;
    int paper_farthest = 4;
    // A line across a row runs on into a box where it is seen `inside_nearest` to `inside_farthest`
    // pixels inside its side's outline (or crosses the paper on its other side): a hair ending 4 units
    // and more inside the box does; a pupil's dash through the box beside that stops 0.3 to 1.5 units
    // inside this box's outline, with its round end and the outline's blur, does not.
    int inside_nearest = 3;
    int inside_farthest = 5;
    // A line seen level through a box that runs on over the paper past both its printed outlines at
    // least `one_box_reach` pixels of the reading copy is no pupil's dash of that box alone, but a line
    // of dirt across that one box or a strike past both its sides (a doubt where the line alone would
    // be a mark); unless it runs `dash_run` pixels and more past one side and less than `strike_reach`
    // past the other, as a pupil's dash runs on across the gap towards the next box. The reading copy
    // is 795 pixels wide whatever the scan's resolution: a pixel is a design unit. The reach is counted
    // from the outline as the copy shows it (the print lies up to the alignment's limit off the box's
    // place, this way or that), the pixel next to it only where the line is darker there than halfway from
    // the paper to its darkest inside the box. Measured on lines 2.5 units thick, grey 40, across one blank
    // box, ending from 3 units inside to 5 units past both outlines a quarter unit apart: a pixel past
    // both from 1.25 units past on at 300 dpi, at 150 dpi from 2 units (and at 1.25 and 1.75, but for
    // 2 of 4 lines at 1.5), less on one side or both up to 1 unit past; lines 1.8 units thick of grey
    // 80 and 2.5 of grey 120 from 2 units past at both resolutions. Pupils' dashes 2-4 units thick from
    // a unit before their box's outline to 1-3 units short of the next box or into it (624 dashes, 150
    // to 300 dpi): a pixel past that outline at most, 6 pixels and more past the other (with 7, 11
    // columns of 1,584 took dashes for strikes). A dash starting 3 units before its outline reaches 2
    // or 3 pixels past it. A line seen inside the box that runs less than `dash_run` past either outline
    // lies in that box alone: ink alone does not tell a hair's end from a pupil's short dash, and it is a
    // doubt too (lines 2.5 units thick, grey 40, from 3 units inside both outlines to 1.5 past them).
    int one_box_reach = 1;
    int dash_run = 6;
    int strike_reach = 4;
    // More than this share of a sheet's digit columns holding one stroke each, level through the middle
    // of one box alone (OneBoxLineFacts::columns_dashed), are marked by a pupil who dashes: a pupil marks
    // every column alike, while a line of dirt lies in one box of one column, or runs on across a row
    // of them. A pupil's short dash, and one running 1-3 units past both outlines, is such a stroke; a
    // line of dirt over one blank box alone in 4 or 5 columns of 11 is not.
    double dashed_columns = 0.5;
    // A line seen only between two boxes of a row, from inside the one over the paper into the other,
    // that rises this many pixels to the right from where it is seen inside the left box to where it
    // is seen inside the right one (19 pixels on) is a pupil's tick running on into the box beside:
    // the long strokes of ticks running 5.5 units into it rise 0.5 to 2.5; hairs and pupils' pen
    // lines across two boxes cross one of them side to side.
    double tick_rise = 1.0;
    // How far past a line's run across the paper its grey edge may reach before the paper shows.
    int line_edge = 1;
    // How far two crossings of one line may lie out of line: a pixel, and one more per 12 pixels
    // between them (a streak straight down a scan turned up to 4 degrees, a hair a little askew).
    double drift_per_pixel = 1.0 / 12.0;
    // How much darker than the row's blank print (luminance steps) a pixel beside a line must be for
    // the mark it shows to be carried into the line's band: the noise of a scan and the grey edge of
    // a line are lighter.
    int carried = 24;
    // How much darker than the row's blank print a box must be about a line, on average, for a fill
    // under it to be carried into the band where nothing beside it lies inside the box: a fill or
    // pencil over most of the box is (pencil of grey 150 lies 100 below the paper); the strokes of a
    // tick are lighter (spread over the band, their darkening would be a film, taken for residue).
    // Under a line of dirt along a row, whose band leaves little of the box beside it, the same step
    // between the band inside the box and the band over the paper beside it tells a fill under it.
    int filled = 64;
    // A line's band in a box reaches this far past where it crosses the paper beside the box: the
    // grey edges of its blur, and a pixel of drift; a pixel across a box only 9 pixels tall.
    int band_margin = 2;
    int band_margin_across = 1;
    // The box's outline, whose blur lies a pixel this way or that from box to box, is left out where
    // a mark beside a band is looked for.
    int off_outline = 2;
    // Drops beside a box are looked for `drop_reach` off its outline: a fill running over the outline
    // of the box beside it reaches 2 pixels past it, 4 from this box's. A pixel is part of a drop's
    // body with `drop_body` of the nine pixels about it (itself among them) inked.
    int drop_reach = 3;
    int drop_body = 6;
    // A line through this many boxes in a row (down a column, or across a row of boxes) is dirt: a
    // streak runs down the whole column and the page, a hair on the glass across several boxes. A
    // line across fewer (a hair across two boxes, one that ends inside a box or stops just past one, a
    // pupil's pen line through the same digit of two neighbouring columns, 65 to 68 design units, 2 to
    // 6 past their outer sides, or 1 to 4 mm past the row's outer box) is no dirt: the boxes it lies in
    // are doubts where the line alone would be a mark (omr/digit_box_judgement.h).
    int least_boxes_crossed = 3;
    // Ink spattered on the glass: ink on a box's clear paper reaching less than `blot_span` of the box
    // across and holding `blot_core` pixels of solid ink (paper_ink_cores), with `spatter_beside`
    // pixels of ink or more on the paper just beside the box (drops_beside_boxes): drops of 0.3 to
    // 1 mm spread over 1 to 2.5 mm. Ticks reaching so little hold 2 such pixels at most. A lone spot
    // inside the box, however solid, is a pupil's dot as well as a speck: a doubt.
    double blot_span = 0.45;
    double blot_core = 3.0;
    double spatter_beside = 2.0;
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
