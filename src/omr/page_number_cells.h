#pragma once
// The page-number cells of a survey sheet measured without the identity captions' ink: sheets
// printed before the captions went under their blocks carry the captions through the cells.

#include "model/sheet_geometry.h"
#include "model/test_records.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// Where a survey's identity captions printed their ink on older sheets: 255 there, 0 elsewhere
// (795 x 1124, one channel).
cv::Mat page_cell_caption_ink(const encuesta_parameters& survey);

// The mean luminance of every cell's window (measured_windows of inset) on the working sheet, with
// the captions' known ink left out: a window whose share s of pixels caption_ink marks measures
// L / (1 - s), what its other pixels show when the captions' ink is as dark as the sheet's darkest
// (0 on the stretched working copy). A blank cell under a caption so measures as paper, whatever
// blur and misfit did to the strokes, and a page-number mark, black through, stays black. A window
// the captions mostly cover is measured as it is; an empty caption_ink changes nothing.
LuminanceTable measure_page_cells(const box_rows& cells, const cv::Mat& working, int inset,
                                  const cv::Mat& caption_ink);

// A page-number mark is printed solid black, as the code marks are: a cell the sheet's threshold counts
// as marked lies all the way from the paper to the sheet's dark reference (the code marks' darkest,
// never above 100), scanned at any resolution the reader takes (0.975 and more of the way on the hard
// surveys). A cell past the threshold but short of kMarkedCellShare of the way is no mark a page
// prints: captions printed heavier than their known ink (a dark printer, weight 1.5 and more; at three
// times the weight they come up to 0.89 of the way), a smudge, a stroke through the cell. Its page
// number would be a guess.
constexpr double kMarkedCellShare = 0.93;
// A blank cell lies near the paper (0.04 of the way at most on the hard surveys, 0.13 beside captions
// printed three times as heavy). One short of the threshold but more than kBlankCellShare of the way
// is as much a guess: a page mark printed light (the alignment's cleaning blackens grey up to 170;
// grey 175 to 200 stays 0.35 to 0.21 of the way), or a smudge. A cell the identity captions cross on
// older prints may be darker, up to the threshold: a heavier printer spreads the captions past their
// known ink (0.3 to 0.55 of the way at weight 1.5), and the cell still reads blank.
constexpr double kBlankCellShare = 0.2;

// Per cell of `cells`, row by row: whether the captions' known ink (page_cell_caption_ink) reaches into
// its window (measured_windows of inset); all false for an empty caption_ink.
std::vector<bool> page_cells_under_captions(const box_rows& cells, int inset, const cv::Mat& caption_ink);

// Whether every cell of `cells` (measure_page_cells) is blank or marked as a printed page number
// is, the paper taken as the light reference of the sheet's threshold ((dark + paper) / 2). A cell that
// is not a number is neither. `under_captions` (page_cells_under_captions; missing entries false) lets
// a cell the captions cross be as dark as the threshold and still blank.
bool page_cells_decided(const LuminanceTable& cells, double threshold, double dark,
                        const std::vector<bool>& under_captions = {});
