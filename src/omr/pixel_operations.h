#pragma once
// Small in-place operations on 8-bit scans that separate ink from paper before marks are looked for.
// None of them keeps state or reports an error; each uses the whole image (no region of interest).

#include <opencv2/core.hpp>

// Writes `src` turned by half a turn into the top-left src.cols x src.rows pixels of `dst` (a
// different image of the same type, at least as large); the rest of `dst` is not touched.
void mirror_rgb_rows(const cv::Mat& src, cv::Mat& dst);

// Three-channel image, in place: white where all three bytes exceed `threshold`, black elsewhere.
void binarize_rgb(cv::Mat& image, int threshold);

// Scans the window from (x0, y0), included, towards (x1, y1), excluded, and stores in `corner` the
// column nearest to x0 and the row nearest to y0 that hold a dark pixel (every channel 9 or less;
// one byte per pixel on a one-channel image), taken independently; (x1, y1) when there is none.
// Pixels of the window outside the image are not dark.
void find_dark_bounds_corner(const cv::Mat& image, int x0, int y0, int x1, int y1, cv::Point* corner);

// Every pixel of `src` that is not grey (two of its bytes differ by more than `max_difference`)
// becomes black in `colour_to_black` and white in `colour_to_white`; grey pixels are not written.
// The three images are three-channel and of one size; `src` may be one of the outputs.
void grey_filter_rgb(const cv::Mat& src, cv::Mat& colour_to_black, cv::Mat& colour_to_white,
                     int max_difference);

// Three-channel image, in place: black where all three bytes are below `threshold`.
void clear_dark_pixels(cv::Mat& image, int threshold);
