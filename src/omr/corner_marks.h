#pragma once
// Candidates for the printed alignment marks of a scanned sheet: the four corner circles and the
// square at the centre of the top edge (or of the bottom edge on a sheet scanned upside down).

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

// One connected dark region that has the size and shape of a mark.
struct struct_CC {
    uint32_t ui32_centroid_x = 0;
    uint32_t ui32_centroid_y = 0;
    uint32_t ui32_area = 0;   // pixel count
    uint32_t ui32_width = 0;  // largest column minus smallest column
    uint32_t ui32_height = 0; // largest row minus smallest row
    int32_t i32_min_x = 0;
    int32_t i32_max_x = 0;
    int32_t i32_min_y = 0;
    int32_t i32_max_y = 0;
    uint32_t ui32_corner_x = 0; // outer corner of the box, towards the sheet corner of its zone
    uint32_t ui32_corner_y = 0;
    bool b_selected = false; // the retained candidate of its corner zone
};

// Corner zones and their lists are indexed 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right;
// centre lists 0 top centre, 1 bottom centre.
enum MarkZone { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };

// Sorts the mark-like components into the corner zones of `image` (only its size is read) and
// retains one per zone. The caller sizes the four-entry vectors and resets the flags; the routine
// appends to `zone_candidates`, sets the retained centroids and sizes, sets a flag when its zone
// gets a candidate, and writes each zone's most recently appended outer corner.
void find_corner_mark_candidates(const cv::Mat& image, const std::vector<std::vector<cv::Point>>& components,
                                 std::vector<std::vector<struct_CC>>& zone_candidates,
                                 std::vector<unsigned int>& corner_widths,
                                 std::vector<unsigned int>& corner_heights, cv::Point& pTI, cv::Point& pTD,
                                 cv::Point& pDI, cv::Point& pDD, cv::Point& corner_pTI, cv::Point& corner_pTD,
                                 cv::Point& corner_pDI, cv::Point& corner_pDD, bool& b_pTI, bool& b_pTD,
                                 bool& b_pDI, bool& b_pDD);

// Appends the mark-like components near the top centre of `image` to list 0 of
// `centre_candidates` and those near the bottom centre to list 1 (two lists, sized by the caller).
void find_top_centre_mark(const cv::Mat& image, const std::vector<std::vector<cv::Point>>& components,
                          std::vector<std::vector<struct_CC>>& centre_candidates);
