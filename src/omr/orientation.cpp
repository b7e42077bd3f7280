#include "omr/orientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The larger of two distances over the smaller: infinite (or not a number) when the smaller is 0,
// which fails every limit.
double spread(double a, double b) {
    return std::max(a, b) / std::min(a, b);
}

// The centre mark is printed on the line of its side's corner marks. Candidates further from that
// line than a fortieth of the corner marks' distance (about a mark's size) are other blobs: on an
// upside-down sheet the heavy marks of the last answer rows come out in the top band, and alone there
// they would pass for the mark and the sheet would not be turned.
bool off_the_marks_line(int64_t offset, const cv::Point& left, const cv::Point& right) {
    const double length = std::hypot(double(right.x) - left.x, double(right.y) - left.y);
    return double(std::llabs(offset)) > length / 40.0;
}

} // namespace

int is_rotated(ImageMask& line_mask, const std::vector<std::vector<struct_CC>>& centre_candidates,
               const cv::Point& pTI, const cv::Point& pTD, const cv::Point& pDI, const cv::Point& pDD) {
    if (cv::countNonZero(line_mask) == 0)
        return -1;

    // The horizontal term measures from half the distance between the side's corner marks, not from
    // their midpoint; the squared vertical offset decides between candidates all the same. Without it
    // a filled box below the marks' line (the top rows of an upside-down sheet's identity digits)
    // could lie nearer that shifted line than the mark and be judged in its place.
    const int half_top = (pTD.x - pTI.x) / 2;
    const int mid_top_y = (pTI.y + pTD.y) / 2;
    const int half_bottom = (pDD.x - pDI.x) / 2;
    const int mid_bottom_y = (pDI.y + pDD.y) / 2;

    uint32_t smallest = 999999;
    bool chosen = false;
    double ratio_1 = 0.0;
    double ratio_2 = 0.0;
    for (const struct_CC& cc : centre_candidates[0]) {
        const int64_t x = cc.ui32_centroid_x;
        const int64_t y = cc.ui32_centroid_y;
        if (off_the_marks_line(mid_top_y - y, pTI, pTD))
            continue;
        const uint32_t distance = uint32_t((mid_top_y - y) * (mid_top_y - y) + std::llabs(half_top - x));
        if (distance < smallest) {
            smallest = distance;
            chosen = true;
            const double a = double(std::llabs(pTI.x - x));
            const double b = double(std::llabs(pTD.x - x));
            ratio_1 = spread(a, b);
            ratio_2 = spread(a, half_top);
        }
    }
    if (chosen && ratio_1 < 1.25 && ratio_2 < 1.25)
        return 0;

    if (centre_candidates[1].empty())
        return -1;
    smallest = 999999;
    chosen = false;
    for (const struct_CC& cc : centre_candidates[1]) {
        const int64_t x = cc.ui32_centroid_x;
        const int64_t y = cc.ui32_centroid_y;
        if (off_the_marks_line(mid_bottom_y - y, pDI, pDD))
            continue;
        const uint32_t distance =
            uint32_t((mid_bottom_y - y) * (mid_bottom_y - y) + std::llabs(half_bottom - x));
        if (distance < smallest) {
            smallest = distance;
            chosen = true;
            const double a = double(std::llabs(pDI.x - x));
            const double b = double(std::llabs(pDD.x - x));
            ratio_1 = spread(a, b);
            ratio_2 = spread(a, half_bottom);
        }
    }
    return chosen && ratio_1 < 1.2 && ratio_2 < 1.2 ? 1 : -1;
}
