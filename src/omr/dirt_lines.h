#pragma once
// Lines of dirt through the digit grids: a speck on a feeder's glass draws a streak straight down
// every sheet it feeds, a hair on the glass lies across a box. Such a line runs on through the paper
// between the boxes, where a pupil's mark stops at its box's outline (a fill over the edge spreads
// as a band along it, not as a line across the gap).

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

#include <vector>

// Per box of `columns` (each a digit column, its boxes top to bottom, as printed), whether a line of
// ink runs through it: across the paper above and the paper below it, or across the paper on its
// left and on its right, on `measuring` (make_measuring_copy: paper is white). A side is crossed
// where, in the middle of the paper beside the box, 1 to `widest` neighbouring pixel columns (rows,
// on the left and right) are ink all the way across: a line, not a band.
std::vector<std::vector<bool>> lines_through_boxes(const box_rows& columns, const cv::Mat& measuring,
                                                   int widest);
