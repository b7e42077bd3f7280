#pragma once
// The square finder's search limited to windows round the places where squares are expected: on
// an aligned sheet the printed squares lie within a few pixels of their template places, so most
// of the sheet never needs the finder's 33 passes.

#include "squares/square_finder.h"

#include <opencv2/core.hpp>

#include <vector>

// How a windowed search went.
struct WindowedSquares {
    std::vector<cv::Point> squares; // four corners per square, as find_squares lists them
    int windows = 0;                // expected squares searched for
    int found = 0;                  // windows where a square of the expected size was found
    std::vector<bool> agreed;       // per expected square: found (false for one off the sheet)
};

// Searches round every expected square (its printed outline in sheet pixels): the window is the
// rectangle grown by `margin` pixels on every side, searched plane by plane and level by level as
// find_squares searches the whole sheet, until a level finds a square of the expected size (each
// side within a quarter of the expected one, at least 3 pixels) whose centre lies within `margin`
// of the expected centre; every square a searched pass finds in the window is listed. The sheet is
// smoothed as find_squares smooths it, in the workspace's images.
WindowedSquares find_squares_in_windows(const cv::Mat& image, const std::vector<cv::Rect>& expected,
                                        int margin, squares_workspace& workspace);
