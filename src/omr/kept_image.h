#pragma once
// An image buffer that keeps its pages from sheet to sheet. The scans of one folder differ by a few
// pixels, so a buffer reallocated to each scan's exact size would take fresh pages for every sheet
// (and scatter the allocator's memory): this one shapes each image on the bytes it already holds
// and grows them only for a larger image.

#include <opencv2/core.hpp>

class KeptImage {
public:
    // The image, rows x cols of `type`, on the kept bytes; its pixels are whatever was there.
    cv::Mat& shape(int rows, int cols, int type);
    // The image last shaped (or assigned).
    cv::Mat& image() { return view_; }

private:
    cv::Mat bytes_; // one row of bytes
    cv::Mat view_;  // a header on bytes_ (or an image of its own, when assigned one)
};
