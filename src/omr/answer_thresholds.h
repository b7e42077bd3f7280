#pragma once
// The threshold of every answer box of a sheet, taken from the blank boxes of its own option and
// from the sheet's own marks.
//
// An option prints the same letter in every row, so its blank boxes measure alike, and a box is
// judged by its share: how far it lies from them towards the sheet's dark reference. A mark comes
// at least kMarkShare of the way; so do a partial fill of 40 % of the box, a cross and light pencil,
// which a threshold halfway from the paper missed. An erasure residue stays lighter on a normal
// print, but on a heavy one (the blank boxes darker, the printed letter under the residue painted
// black by the cleaning) it can come as far as a cross. Such a box, short of kSureMarkShare and with
// its clear paper mostly uncovered (omr/paper_ink.h), counts only where the sheet's own marks are as
// light: a box lighter than kOwnMarksRatio of the sheet's typical mark is taken for residue.

#include "omr/box_luminance.h"

constexpr double kMarkShare = 0.3;
constexpr double kSureMarkShare = 0.5;
// The share of its option's clear paper a box must cover to count below kSureMarkShare by its paper.
constexpr double kPaperCover = 0.55;
constexpr double kOwnMarksRatio = 0.75;
// The blank boxes an option needs for a reference of its own; with fewer, the blank boxes of every
// option of the sheet give it.
constexpr int kLeastBlankBoxes = 3;

// The dark reference of a sheet: its darkest code mark, never above 100 (as for its threshold).
double dark_reference(const LuminanceTable& code_table);

// One share per entry of `answers`, of its shape: how far it lies from its option's blank boxes
// towards `dark` (0 at their level, 1 at the dark reference); 0 on a sheet without any blank box.
LuminanceTable answer_shares(const LuminanceTable& answers, double sheet_threshold, double dark);

// One threshold per entry of `answers`, of its shape: the luminance of kMarkShare, or 0 (nothing
// counts) for a box taken for residue. The blank boxes are those the sheet's threshold leaves
// unmarked; on a sheet without any, every box keeps the sheet's threshold. `paper_cover` is
// paper_ink_shares of the same boxes (not a number: unknown, taken as covered).
LuminanceTable answer_thresholds(const LuminanceTable& answers, double sheet_threshold, double dark,
                                 const LuminanceTable& paper_cover);
