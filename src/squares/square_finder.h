#pragma once
// Finds the small printed squares of an aligned sheet and paints each one found as a filled
// pure-green rectangle, so that the squares can be told from everything else by colour.

#include <opencv2/core.hpp>

#include <vector>

// The finder's work images, built once per run and reused for every sheet. The searched area is
// (0, 0, width, height) of the sheet; width and height are even, so that one pyramid step down and
// back up returns exactly that size.
struct squares_workspace {
    int width = 0;
    int height = 0;
    cv::Mat contour_image; // 1 channel, width x height: edges or threshold of the grey sheet
    cv::Mat half_image;    // 1 channel, width/2 x height/2: the pyramid step down
    cv::Mat plane_image;   // 1 channel, width x height: the sheet's grey image, smoothed
};

// A workspace for sheets of this one's size (rounded down to even numbers), with its work images.
squares_workspace make_squares_workspace(const cv::Mat& sheet);

// The cosine of the angle at pt0 between the directions to pt1 and pt2 (0 when two points coincide).
double square_corner_cosine(cv::Point pt1, cv::Point pt2, cv::Point pt0);

// The threshold that level 1..10 of the search applies to the grey sheet: (level + 1) * 255 / 11.
int square_level_threshold(int level);

// Four corners per square found on the three-channel sheet, in the order of the approximated
// polygon (the first and third are opposite). A square found on several levels is
// listed each time. The work images are the workspace's own (it shares them with the caller).
std::vector<cv::Point> find_squares(const cv::Mat& image, squares_workspace workspace);

// Paints a filled green rectangle between the first and third corner of every group of four.
void draw_squares(cv::Mat& image, const std::vector<cv::Point>& squares);

// find_squares on `image`, then draw_squares on `canvas` (the same image may be given for both).
std::vector<cv::Point> detect_squares(const cv::Mat& image, cv::Mat& canvas, squares_workspace* workspace);
