#pragma once
// The page-number cells of a survey sheet measured without the identity captions' ink: sheets
// printed before the captions went under their blocks carry the captions through the cells.

#include "model/sheet_geometry.h"
#include "model/test_records.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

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
// never above 100), scanned at any resolution the reader takes. A cell past the threshold but short
// of kMarkedCellShare of the way is no mark a page prints: captions printed heavier than their known
// ink (a dark printer, weight 1.5 and more), a smudge, a stroke through the cell. Its page number
// would be a guess.
constexpr double kMarkedCellShare = 0.85;

// Whether every cell of `cells` (measure_page_cells) is blank or marked as a printed page number
// is, the paper taken as the light reference of the sheet's threshold ((dark + paper) / 2). A cell
// that is not a number is neither.
bool page_cells_decided(const LuminanceTable& cells, double threshold, double dark);
