#pragma once
// Snaps the answer boxes of an aligned sheet onto the small squares printed at their places, so that
// local distortion of paper or scan does not shift a box off its printed outline, and rebuilds the
// box mask from the moved boxes.

#include "model/sheet_geometry.h"
#include "squares/square_finder.h"

#include <opencv2/core.hpp>

#include <vector>

// Per answer row, one entry per box of the first row: 1 where no printed square was found for the
// box (it kept its place), 0 where the box was moved onto its square.
using MissingSquares = std::vector<std::vector<int>>;

// Finds the printed squares of the aligned sheet (8-bit, 3 channels) and paints each one found in
// pure green on the sheet itself.
void paint_printed_squares(cv::Mat& sheet, squares_workspace* workspace);

// The painted sheet scaled bilinearly to `size`, white where it is pure green (blue < 20,
// green > 200, red < 20) and black elsewhere.
cv::Mat green_square_image(const cv::Mat& painted_sheet, cv::Size size);

// Moves every box onto the white square region with the most pixels strictly inside it (more than
// 20; the lower region wins a tie), centred on that region's centroid with its half sizes kept. A
// box without such a region stays. `squares` is the image of green_square_image.
MissingSquares snap_boxes_to_squares(const cv::Mat& squares, box_rows& boxes);

// The second stage, only for question positions whose exclusion flag is clear: every box takes the
// template box moved by its own offset, or, when its square was missing, by the mean offset of its
// found neighbours in the grid (rows_per_column rows per column, `columns` columns). Rows beyond
// the grid and positions without a flag are left as they are.
void spread_square_offsets(box_rows& boxes, const box_rows& template_boxes, const MissingSquares& missing,
                           int boxes_per_row, int rows_per_column, int columns,
                           const std::vector<bool>& exclusion_flags);

// `mask` becomes a one-channel image of kSheetWidth x kSheetHeight, 255 everywhere but the pixels
// x1 <= x < x2, y1 <= y < y2 of every box (clipped to the image), which are 0.
void draw_box_mask(cv::Mat& mask, const box_rows& boxes);

// The whole step for one aligned sheet: paints the squares on `sheet`, moves `boxes` (which hold the
// template boxes on entry) onto them, runs the second stage and rebuilds `mask` from the moved boxes.
// `printed_squares`, when given, receives the picture of the squares found (green_square_image).
MissingSquares correct_distortion_squares(cv::Mat& sheet, cv::Mat& mask, box_rows& boxes,
                                          const box_rows& template_boxes, squares_workspace* workspace,
                                          int boxes_per_row, int rows_per_column, int columns,
                                          const std::vector<bool>& exclusion_flags,
                                          cv::Mat* printed_squares = nullptr);
