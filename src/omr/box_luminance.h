#pragma once
// The mean luminance of the boxes of a sheet and the one threshold against which a sheet's boxes
// are judged.
//
// The engine takes the pixels x1 <= x < x2, y1 <= y < y2 as a box (the second corner just outside),
// and the luminance of a pixel as 0.299 R + 0.587 G + 0.114 B.

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

#include <vector>

// One luminance per box, of exactly the shape of the layout it was measured from.
using LuminanceTable = std::vector<std::vector<double>>;

// Three-channel image, in place: grey, stretched so that its darkest pixel becomes 0 and its
// brightest 255 (or 254 where rounding leaves it just below). An image of one luminance becomes 0.
void stretch_luminance(cv::Mat& image);

// Three-channel grey image, in place: every pixel of at least `level` becomes white (255), so that
// a light film on the paper, such as what an eraser leaves, weighs on no mean.
void lift_paper(cv::Mat& image, int level);

// The mean luminance of the box on a three-channel image. Only pixels inside the image are read and
// the sum is divided by their number; a box with no pixel inside the image is not a number, and a
// box with x2 <= x1 or y2 <= y1 gives 0 / ((y2 - y1) * (x2 - x1)).
double box_luminance(const cv::Mat& image, int x1, int y1, int x2, int y2);

// box_luminance of every box of the layout, row by row (an empty row stays an empty row).
LuminanceTable luminance_vectors(const box_rows& layout, const cv::Mat& image);

// The sheet's threshold: (darkest + brightest) / 2 over the table, where the darkest starts at 100
// and the brightest at 0; so 50 for an empty table. Entries that are not a number are left out.
double dummy_threshold(const LuminanceTable& table);
