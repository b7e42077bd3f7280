#pragma once
// Connected regions of equal pixel value, each handed back as the list of its pixels.
//
// Both routines label with an explicit stack: regions come in the row-by-row order of their first
// pixel (the seed, which is also the region's first point); within a region the points follow the
// order in which they were labelled. `labels` is rebuilt as a flat row-major grid (index
// y * columns + x), 0 for no region and k for the k-th region of this call; `regions` is appended to.
// A connectivity of 4 joins only horizontal and vertical neighbours; any other value joins all eight.

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

using RegionList = std::vector<std::vector<cv::Point>>;

// Regions of nonzero pixels of a one-channel 8-bit mask (an ImageMask). The mask's one-pixel frame
// is cleared to 0 first, and the caller's mask keeps that change. Adjacent nonzero pixels of
// different values fall into different regions. A mask of another type yields no region.
void detect_CCs(cv::Mat& mask, std::vector<int32_t>& labels, RegionList& regions, int connectivity);

// The regions of detect_CCs, as the same point lists in the same order, found without a label grid:
// every pixel is cleared to 0 as it is labelled, so the mask ends all 0. For a caller that needs
// the regions only (the grid would be four bytes per pixel more).
void detect_CCs_clearing(cv::Mat& mask, RegionList& regions, int connectivity);

// Regions of every colour of a three-channel 8-bit image, background included: every pixel belongs
// to exactly one region, and the first region of the call holds pixel (0, 0). The image is not
// changed. An image of another type yields no region.
void label_regions_b(const cv::Mat& image, std::vector<int32_t>& labels, RegionList& regions,
                     int connectivity);

// The regions of nonzero pixels of a one-channel 8-bit mask by cv::connectedComponentsWithStats,
// renumbered so that label k (1, 2, ...) is the k-th region in the row-by-row order of its first
// pixel, as the routines above number them; `stats` and `centroids` rows follow the new labels
// (row 0 the background). `labels` is CV_32S, 0 off the regions. Returns the label count, background
// included. A mask of another type yields no region (returns 0).
int label_regions_in_raster_order(const cv::Mat& mask, cv::Mat& labels, cv::Mat& stats, cv::Mat& centroids,
                                  int connectivity);
