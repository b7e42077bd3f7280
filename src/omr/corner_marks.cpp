/*
 * Filters connected components by size and shape, then sorts them by centroid into corner zones or
 * centre bands. Both searches rest on measure_mark, whose limits scale with the image, so they
 * hold at any resolution. The corner search also retains one candidate per zone, while the centre
 * search only collects. Results are appended to lists the caller has sized, so lists reused
 * without clearing keep their earlier candidates.
 */
#include "omr/corner_marks.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The measures of a component when it has the size and shape of a mark on an image of w x h.
std::optional<struct_CC> measure_mark(const std::vector<cv::Point>& component, int w, int h) {
    const size_t n = component.size();
    // The least area follows the image: on 2480 x 3508 pixels it is about 652.5, so a component
    // needs 653 pixels.
    if (n == 0 || !(double(n) > double(w) * double(h) * 7.5e-5))
        return std::nullopt;
    uint64_t sum_x = 0;
    uint64_t sum_y = 0;
    int min_x = std::numeric_limits<int>::max();
    int min_y = std::numeric_limits<int>::max();
    int max_x = std::numeric_limits<int>::min();
    int max_y = std::numeric_limits<int>::min();
    for (const cv::Point& p : component) {
        sum_x += uint64_t(p.x);
        sum_y += uint64_t(p.y);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    struct_CC cc;
    // The centroid is the mean of all pixels rounded down, not the middle of the bounding box; the
    // two differ for a lopsided component.
    cc.ui32_centroid_x = uint32_t(sum_x / n);
    cc.ui32_centroid_y = uint32_t(sum_y / n);
    cc.ui32_area = uint32_t(n);
    // Width and height are one less than the columns and rows covered: a mark over columns 10 to
    // 39 has width 29, a single pixel 0.
    cc.ui32_width = uint32_t(max_x - min_x);
    cc.ui32_height = uint32_t(max_y - min_y);
    cc.i32_min_x = min_x;
    cc.i32_max_x = max_x;
    cc.i32_min_y = min_y;
    cc.i32_max_y = max_y;
    // At most a tenth of the image's width and a twentieth of its height: 248 and 175 on 2480 x
    // 3508. Larger dark regions are no marks.
    if (cc.ui32_width > uint32_t(w / 10) || cc.ui32_height > uint32_t(h / 20))
        return std::nullopt;
    // A 0 x 0 box gives 0 / 0, which is no reason to refuse it.
    const double squareness =
        double(std::min(cc.ui32_width, cc.ui32_height)) / double(std::max(cc.ui32_width, cc.ui32_height));
    // The shorter side must be at least half the longer: 20 x 40 gives 0.5 and stays, 19 x 40
    // gives 0.475 and goes.
    if (squareness < 0.5)
        return std::nullopt;
    return cc;
}

// Gives the corner zone of a centroid, or -1 outside all four. On 1000 x 800 the left zones take x
// below 200, the right ones x above 800, the top ones y below 100 and the bottom ones y above 700;
// the limits themselves belong to no zone.
int zone_of(int64_t x, int64_t y, int w, int h) {
    const bool left = x < w / 5;
    const bool right = x > w - w / 5;
    const bool top = y < h / 8;
    const bool bottom = y > h - h / 8;
    if (left && top)
        return kTopLeft;
    if (right && top)
        return kTopRight;
    if (left && bottom)
        return kBottomLeft;
    if (right && bottom)
        return kBottomRight;
    return -1;
}

} // namespace

void find_corner_mark_candidates(const cv::Mat& image, const std::vector<std::vector<cv::Point>>& components,
                                 std::vector<std::vector<struct_CC>>& zone_candidates,
                                 std::vector<unsigned int>& corner_widths,
                                 std::vector<unsigned int>& corner_heights, cv::Point& pTI, cv::Point& pTD,
                                 cv::Point& pDI, cv::Point& pDD, cv::Point& corner_pTI, cv::Point& corner_pTD,
                                 cv::Point& corner_pDI, cv::Point& corner_pDD, bool& b_pTI, bool& b_pTD,
                                 bool& b_pDI, bool& b_pDD) {
    const int w = image.cols;
    const int h = image.rows;
    // Each start lies on the inner side of its zone, so the first candidate there wins on both
    // axes. A zone without one keeps this start value, so the point means something only with its
    // flag set.
    pTI = cv::Point(9999999, 9999999);
    pTD = cv::Point(0, 9999999);
    pDI = cv::Point(9999999, 0);
    pDD = cv::Point(0, 0);
    // These arrays are indexed by MarkZone, so their order must follow the enum.
    cv::Point* const retained[4] = {&pTI, &pTD, &pDI, &pDD};
    cv::Point* const outer[4] = {&corner_pTI, &corner_pTD, &corner_pDI, &corner_pDD};
    bool* const found[4] = {&b_pTI, &b_pTD, &b_pDI, &b_pDD};
    // Per zone, the direction of its sheet corner on each axis.
    const int towards_x[4] = {-1, +1, -1, +1};
    const int towards_y[4] = {-1, -1, +1, +1};

    for (const auto& component : components) {
        std::optional<struct_CC> mark = measure_mark(component, w, h);
        if (!mark)
            continue;
        struct_CC& cc = *mark;
        const int64_t x = cc.ui32_centroid_x;
        const int64_t y = cc.ui32_centroid_y;
        const int zone = zone_of(x, y, w, h);
        if (zone < 0)
            continue;
        cv::Point& p = *retained[zone];
        std::vector<struct_CC>& list = zone_candidates[zone];
        const bool further_x = towards_x[zone] < 0 ? x < p.x : x > p.x;
        const bool further_y = towards_y[zone] < 0 ? y < p.y : y > p.y;
        // A candidate replaces the retained one only when strictly nearer the sheet corner on both
        // axes. With (100, 100) retained at the top left, (80, 90) takes over but (80, 120) does
        // not, so the order of the components can decide.
        if (further_x && further_y) {
            p = cv::Point(int(x), int(y));
            corner_widths[zone] = cc.ui32_width;
            corner_heights[zone] = cc.ui32_height;
            // Clears the earlier choice so that one entry at most stays selected in the list; `cc`
            // itself joins it only further down.
            for (struct_CC& other : list)
                other.b_selected = false;
            cc.b_selected = true;
            *found[zone] = true;
        }
        // Signed 64-bit halves keep the subtraction towards the left and top from wrapping. A
        // top-left mark centred at (100, 120) and sized 31 x 29 gets the corner (85, 106).
        const int64_t half_w = cc.ui32_width / 2;
        const int64_t half_h = cc.ui32_height / 2;
        cc.ui32_corner_x = uint32_t(x + towards_x[zone] * half_w);
        cc.ui32_corner_y = uint32_t(y + towards_y[zone] * half_h);
        *outer[zone] = cv::Point(int(x + towards_x[zone] * half_w), int(y + towards_y[zone] * half_h));
        // The list takes a copy, so the selection and the corner must be set before this.
        list.push_back(cc);
    }
}

// Collects every match without choosing one: b_selected stays false and the corner fields stay 0
// in these entries.
void find_top_centre_mark(const cv::Mat& image, const std::vector<std::vector<cv::Point>>& components,
                          std::vector<std::vector<struct_CC>>& centre_candidates) {
    const int w = image.cols;
    const int h = image.rows;
    for (const auto& component : components) {
        std::optional<struct_CC> mark = measure_mark(component, w, h);
        if (!mark)
            continue;
        const int64_t x = mark->ui32_centroid_x;
        const int64_t y = mark->ui32_centroid_y;
        // The band is a tenth of the width to either side of the middle, limits excluded: 401 to
        // 599 on a width of 1000, clear of the corner zones.
        if (!(x > w / 2 - w / 10 && x < w / 2 + w / 10))
            continue;
        if (y < h / 8)
            centre_candidates[0].push_back(*mark);
        else if (y > h - h / 8)
            centre_candidates[1].push_back(*mark);
    }
}
