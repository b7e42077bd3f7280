#include "omr/align_sheet.h"

#include "model/sheet_geometry.h"
#include "omr/corner_marks.h"
#include "omr/image_classes.h"
#include "omr/orientation.h"
#include "omr/paper_flattening.h"
#include "omr/pixel_operations.h"
#include "squares/region_labelling.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using CandidateLists = std::vector<std::vector<struct_CC>>;

// Two candidates of two zones and the distance between their centroids.
struct PairEntry {
    int kk;  // first zone
    int hh;  // index in the first zone's list
    int kk2; // second zone
    int hh2; // index in the second zone's list
    double distance;
};

// Two opposite sides of one combination of four candidates: top against bottom (kind 0, pairs of
// zones 0-1 and 2-3) or left against right (kind 1, pairs 0-2 and 1-3), and how far their lengths
// disagree (longer over shorter).
struct RatioEntry {
    int kind;
    PairEntry first;
    PairEntry second;
    double ratio;
};

// The candidate index of every zone named by a ratio entry.
struct Choice {
    int index[4];
};

Choice choice_of(const RatioEntry& e) {
    if (e.kind == 0)
        return {{e.first.hh, e.first.hh2, e.second.hh, e.second.hh2}};
    return {{e.first.hh, e.second.hh, e.first.hh2, e.second.hh2}};
}

// Removes white specks and thin white gaps inside black areas, then turns white every black feature
// that holds no full k x k square (print, grid lines), so that only solid blobs such as the marks stay.
// An image that is a band of rows of a larger one is treated as an image of its own: the band's
// edges are replicated, never read past.
void open_and_close(cv::Mat& image, cv::Mat& scratch, int k) {
    constexpr int kBorder = cv::BORDER_REPLICATE | cv::BORDER_ISOLATED;
    const cv::Mat small = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3), cv::Point(1, 1));
    for (int i = 0; i < 2; ++i) {
        cv::erode(image, scratch, small, cv::Point(1, 1), 1, kBorder);
        cv::dilate(scratch, image, small, cv::Point(1, 1), 1, kBorder);
    }
    const cv::Mat element =
        cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k), cv::Point(k / 2, k / 2));
    cv::dilate(image, scratch, element, cv::Point(k / 2, k / 2), 1, kBorder);
    cv::erode(scratch, image, element, cv::Point(k / 2, k / 2), 1, kBorder);
}

// How far a pixel of open_and_close's result can lie from the pixels it depends on.
int open_and_close_reach(int k) {
    return 4 + k;
}

bool is_grey(int b, int g, int r) {
    return std::abs(b - g) <= 50 && std::abs(b - r) <= 50 && std::abs(g - r) <= 50;
}

#if CV_SIMD128
// 255 in every byte whose pixel is grey: no two of its bytes more than 50 apart.
cv::v_uint8x16 grey_pixels(const cv::v_uint8x16& b, const cv::v_uint8x16& g, const cv::v_uint8x16& r) {
    const cv::v_uint8x16 spread = cv::v_setall_u8(50);
    return (cv::v_absdiff(b, g) <= spread) & (cv::v_absdiff(b, r) <= spread) &
           (cv::v_absdiff(g, r) <= spread);
}

// 255 in every byte whose pixel is below `level` in every byte.
cv::v_uint8x16 all_below(const cv::v_uint8x16& b, const cv::v_uint8x16& g, const cv::v_uint8x16& r,
                         uchar level) {
    const cv::v_uint8x16 limit = cv::v_setall_u8(level);
    return (b < limit) & (g < limit) & (r < limit);
}

// 255 in every byte whose pixel is above `level` in every byte.
cv::v_uint8x16 all_above(const cv::v_uint8x16& b, const cv::v_uint8x16& g, const cv::v_uint8x16& r,
                         uchar level) {
    const cv::v_uint8x16 limit = cv::v_setall_u8(level);
    return (b > limit) & (g > limit) & (r > limit);
}
#endif

// The masks the mark search needs of one row of the flattened scan, both one channel:
//   colour_free: 255 where a pixel is coloured (two bytes more than 50 apart) or every byte is
//                above 180; the marks are its black blobs
//   dark:        255 where a pixel is grey and every byte is below 170
void mark_mask_row(const uint8_t* in, uint8_t* free_row, uint8_t* dark_row, int cols) {
    int x = 0;
#if CV_SIMD128
    for (; x + 16 <= cols; x += 16) {
        cv::v_uint8x16 b, g, r;
        cv::v_load_deinterleave(in + 3 * x, b, g, r);
        const cv::v_uint8x16 grey = grey_pixels(b, g, r);
        cv::v_store(free_row + x, ~grey | all_above(b, g, r, 180));
        cv::v_store(dark_row + x, grey & all_below(b, g, r, 170));
    }
#endif
    for (; x < cols; ++x) {
        const int b = in[3 * x];
        const int g = in[3 * x + 1];
        const int r = in[3 * x + 2];
        const bool grey = is_grey(b, g, r);
        const bool above_180 = b > 180 && g > 180 && r > 180;
        free_row[x] = !grey || above_180 ? 255 : 0;
        dark_row[x] = grey && b < 170 && g < 170 && r < 170 ? 255 : 0;
    }
}

// The cleaning the warp reads, of one row: coloured pixels and pixels below 170 in every byte
// become black.
void blacken_row(uint8_t* in, int cols) {
    int x = 0;
#if CV_SIMD128
    for (; x + 16 <= cols; x += 16) {
        cv::v_uint8x16 b, g, r;
        cv::v_load_deinterleave(in + 3 * x, b, g, r);
        const cv::v_uint8x16 keep = grey_pixels(b, g, r) & ~all_below(b, g, r, 170);
        cv::v_store_interleave(in + 3 * x, b & keep, g & keep, r & keep);
    }
#endif
    for (; x < cols; ++x) {
        uint8_t* pixel = in + 3 * x;
        const int b = pixel[0];
        const int g = pixel[1];
        const int r = pixel[2];
        if ((b < 170 && g < 170 && r < 170) || !is_grey(b, g, r))
            pixel[0] = pixel[1] = pixel[2] = 0;
    }
}

// The grey, light pixels of the cleaned scan (every byte above 180): after the cleaning only grey
// pixels keep their bytes, so these are the grey pixels of the scan that were above 180.
void light_grey_pixels(const cv::Mat& cleaned, cv::Mat& ink) {
    cv::parallel_for_(cv::Range(0, cleaned.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            const uint8_t* in = cleaned.ptr<uint8_t>(y);
            uint8_t* ink_row = ink.ptr<uint8_t>(y);
            for (int x = 0; x < cleaned.cols; ++x, in += 3)
                ink_row[x] = in[0] > 180 && in[1] > 180 && in[2] > 180 ? 255 : 0;
        }
    });
}

// The rows in which a mark can lie. A mark is taken only with its centre in the top or bottom eighth
// of the scan and at most a twentieth of the scan high (corner_marks.h), so it lies wholly within
// rows [0, top_end - 2) or [bottom_start + 2, h). Each band is labelled as an image of its own, whose
// frame is cleared: a blob that goes on past the band is cut there, and every part of it keeps a
// pixel in the row next to the cut (top_end - 2, or bottom_start + 1), which puts its centre outside
// the eighth or makes it too high, so no part is ever taken for a mark. When the bands would meet,
// the whole scan is one band.
struct MarkBands {
    int top_end;
    int bottom_start;
    bool whole() const { return top_end >= bottom_start; }
    // Whether row y is needed, `reach` rows round the bands, to make the bands' mark masks.
    bool masked(int y, int reach) const {
        return whole() || y < top_end + reach || y >= bottom_start - reach;
    }
};

MarkBands mark_bands(int h, int k) {
    const int reach = open_and_close_reach(k);
    MarkBands bands{h / 8 + h / 20 + 2, h - h / 8 - h / 20 - 1};
    if (bands.top_end + reach >= bands.bottom_start - reach)
        return {h, 0};
    return bands;
}

// Flattens the paper of the scan, makes the mark masks of the rows round the bands and cleans the
// scan, in one pass over its rows: each row is still at hand for the next step.
void flatten_mask_and_clean(cv::Mat& input, cv::Mat& colour_free, cv::Mat& dark, const MarkBands& bands,
                            int reach) {
    const PaperGain paper(input);
    cv::parallel_for_(cv::Range(0, input.rows), [&](const cv::Range& rows) {
        PaperGain::RowWork work;
        for (int y = rows.start; y < rows.end; ++y) {
            uint8_t* row = input.ptr<uint8_t>(y);
            paper.raise_row(row, y, work);
            if (bands.masked(y, reach))
                mark_mask_row(row, colour_free.ptr<uint8_t>(y), dark.ptr<uint8_t>(y), input.cols);
            blacken_row(row, input.cols);
        }
    });
}

// The mark mask of rows [from, to): black blobs of the colour-free mask that hold a k x k square,
// as 255. The mask is cleaned `reach` rows beyond the band where the scan goes on, so that the
// band's own rows come out as they would for the whole scan.
void band_mark_mask(cv::Mat& mark_mask, cv::Mat& scratch, int from, int to, int k) {
    const int reach = open_and_close_reach(k);
    const int first = std::max(0, from - reach);
    const int end = std::min(mark_mask.rows, to + reach);
    cv::Mat band = mark_mask.rowRange(first, end);
    cv::Mat band_scratch = scratch.rowRange(first, end);
    open_and_close(band, band_scratch, k);
    cv::Mat rows = mark_mask.rowRange(from, to);
    cv::compare(rows, 0, rows, cv::CMP_EQ);
}

// The regions of the mark mask's rows [from, to), in scan coordinates, appended in raster order.
void band_regions(cv::Mat& mark_mask, int from, int to, std::vector<std::vector<cv::Point>>& regions) {
    cv::Mat band = mark_mask.rowRange(from, to);
    const size_t first = regions.size();
    detect_CCs_clearing(band, regions, 8);
    for (size_t i = first; i < regions.size(); ++i)
        for (cv::Point& p : regions[i])
            p.y += from;
}

// True when every pixel of the warped image takes its value from inside the scan, with room for
// the interpolation: the pixels the warp leaves (the background) are then never seen.
bool warp_stays_inside(const cv::Point2f (&from)[4], bool perspective, int w, int h) {
    const cv::Point2f fourth = perspective ? from[3] : from[1] + from[2] - from[0];
    const cv::Point2f corners[4] = {from[0], from[1], from[2], fourth};
    return std::all_of(std::begin(corners), std::end(corners), [&](const cv::Point2f& p) {
        return p.x >= 2.0f && p.y >= 2.0f && p.x <= float(w - 3) && p.y <= float(h - 3);
    });
}

double distance(const cv::Point& a, const cv::Point& b) {
    const int64_t dx = int64_t(a.x) - b.x;
    const int64_t dy = int64_t(a.y) - b.y;
    return std::sqrt(double(dx * dx + dy * dy));
}

double longer_over_shorter(double a, double b) {
    return a < b ? b / a : a / b;
}

std::vector<PairEntry> pair_table(const CandidateLists& zones, int i, int j) {
    std::vector<PairEntry> table;
    for (size_t a = 0; a < zones[i].size(); ++a) {
        for (size_t b = 0; b < zones[j].size(); ++b) {
            const struct_CC& p = zones[i][a];
            const struct_CC& q = zones[j][b];
            const cv::Point pa(int(p.ui32_centroid_x), int(p.ui32_centroid_y));
            const cv::Point pb(int(q.ui32_centroid_x), int(q.ui32_centroid_y));
            table.push_back({i, int(a), j, int(b), distance(pa, pb)});
        }
    }
    return table;
}

// The entry of the given kind with the lowest ratio (the first among equals) and its score: its
// ratio plus that of the other kind's entry for the same four candidates.
std::pair<size_t, double> best_of_kind(const std::vector<RatioEntry>& ratios, int kind) {
    size_t best = ratios.size();
    double best_ratio = 9999;
    for (size_t i = 0; i < ratios.size(); ++i) {
        if (ratios[i].kind == kind && ratios[i].ratio < best_ratio) {
            best = i;
            best_ratio = ratios[i].ratio;
        }
    }
    if (best == ratios.size())
        return {best, 1e300};
    const Choice c = choice_of(ratios[best]);
    for (const RatioEntry& other : ratios) {
        if (other.kind != kind) {
            const Choice o = choice_of(other);
            if (std::equal(o.index, o.index + 4, c.index))
                return {best, best_ratio + other.ratio};
        }
    }
    return {best, 1e300};
}

// Chooses one candidate per zone: the combination whose opposite sides agree best in length.
// Every zone list must be non-empty.
Choice choose_marks(const CandidateLists& zones) {
    const std::vector<PairEntry> top = pair_table(zones, 0, 1);
    const std::vector<PairEntry> bottom = pair_table(zones, 2, 3);
    const std::vector<PairEntry> left = pair_table(zones, 0, 2);
    const std::vector<PairEntry> right = pair_table(zones, 1, 3);
    std::vector<RatioEntry> ratios;
    ratios.reserve(top.size() * bottom.size() + left.size() * right.size());
    for (const PairEntry& p : top)
        for (const PairEntry& q : bottom)
            ratios.push_back({0, p, q, longer_over_shorter(p.distance, q.distance)});
    for (const PairEntry& p : left)
        for (const PairEntry& q : right)
            ratios.push_back({1, p, q, longer_over_shorter(p.distance, q.distance)});

    const auto [top_bottom, top_bottom_score] = best_of_kind(ratios, 0);
    const auto [left_right, left_right_score] = best_of_kind(ratios, 1);
    const size_t chosen = left_right_score < top_bottom_score ? left_right : top_bottom;
    return choice_of(ratios[chosen < ratios.size() ? chosen : 0]);
}

// A scan cropped at the paper's edge can cut off part of a corner mark, which then measures its
// outer corner on the cut instead of the paper's corner. On an axis where a mark reaches the scan's
// edge, its outer edge is taken from its inner edge and the extent the marks have where they are
// whole: the marks are round, so their whole widths and heights all give it. Marks not cut keep the
// corners they have.
void restore_cut_corners(const struct_CC (&marks)[4], int w, int h, cv::Point* const (&corners)[4]) {
    bool cut_x[4];
    bool cut_y[4];
    std::vector<int> whole;
    for (int z = 0; z < 4; ++z) {
        const bool left = z == kTopLeft || z == kBottomLeft;
        const bool top = z == kTopLeft || z == kTopRight;
        // The region labelling leaves the outermost rows and columns empty.
        cut_x[z] = left ? marks[z].i32_min_x <= 1 : marks[z].i32_max_x >= w - 2;
        cut_y[z] = top ? marks[z].i32_min_y <= 1 : marks[z].i32_max_y >= h - 2;
        if (!cut_x[z])
            whole.push_back(int(marks[z].ui32_width));
        if (!cut_y[z])
            whole.push_back(int(marks[z].ui32_height));
    }
    if (whole.size() == 8 || whole.empty())
        return;
    std::nth_element(whole.begin(), whole.begin() + long(whole.size() / 2), whole.end());
    const int extent = whole[whole.size() / 2];
    for (int z = 0; z < 4; ++z) {
        const bool left = z == kTopLeft || z == kBottomLeft;
        const bool top = z == kTopLeft || z == kTopRight;
        if (cut_x[z])
            corners[z]->x = left ? marks[z].i32_max_x - extent : marks[z].i32_min_x + extent;
        if (cut_y[z])
            corners[z]->y = top ? marks[z].i32_max_y - extent : marks[z].i32_min_y + extent;
    }
}

// How far the affine warp puts the fourth outer corner from the image's bottom-right corner, in design
// units of the sheet.
double fourth_corner_offset(const cv::Mat& affine, const cv::Point& fourth, int w, int h) {
    const double x =
        affine.at<double>(0, 0) * fourth.x + affine.at<double>(0, 1) * fourth.y + affine.at<double>(0, 2);
    const double y =
        affine.at<double>(1, 0) * fourth.x + affine.at<double>(1, 1) * fourth.y + affine.at<double>(1, 2);
    const double dx = (x - (w - 1)) * kSheetWidth / std::max(1, w - 1);
    const double dy = (y - (h - 1)) * kSheetHeight / std::max(1, h - 1);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

int mark_kernel_width(int width, int height) {
    const int k = int(std::sqrt(double(int64_t(double(int64_t(width) * int64_t(height)) * 2.5e-5))));
    return k < 2 ? 1 : k;
}

int align_sheet(cv::Mat& input, cv::Mat& resizedOutput, bool detect_marks, AlignmentBuffers* buffers,
                AlignmentReport* report) {
    if (input.empty() || input.type() != CV_8UC3 || !detect_marks)
        return kCornerMarkMissing;
    const int w = input.cols;
    const int h = input.rows;

    // The fixed grey levels of the cleaning judge a pixel against its own paper: tinted paper and
    // light falling off are divided out first. The marks are then searched in black-and-white copies
    // of the top and bottom bands in which only solid blobs of at least k x k pixels stay black.
    AlignmentBuffers own;
    AlignmentBuffers& b = buffers ? *buffers : own;
    cv::Mat& mark_mask = b.colour_free.shape(h, w, CV_8UC1);
    cv::Mat& scratch = b.scratch.shape(h, w, CV_8UC1);
    ImageMask dark_mask;
    dark_mask = b.dark.shape(h, w, CV_8UC1);
    const int k = mark_kernel_width(w, h);
    const MarkBands bands = mark_bands(h, k);
    flatten_mask_and_clean(input, mark_mask, dark_mask, bands, open_and_close_reach(k));
    std::vector<std::vector<cv::Point>> regions;
    if (bands.whole()) {
        band_mark_mask(mark_mask, scratch, 0, h, k);
        band_regions(mark_mask, 0, h, regions);
    } else {
        band_mark_mask(mark_mask, scratch, 0, bands.top_end, k);
        band_mark_mask(mark_mask, scratch, bands.bottom_start, h, k);
        band_regions(mark_mask, 0, bands.top_end, regions);
        band_regions(mark_mask, bands.bottom_start, h, regions);
    }

    cv::Point pTI(9999999, 9999999), pTD(0, 9999999), pDI(9999999, 0), pDD(0, 0);
    cv::Point corner_pTI, corner_pTD, corner_pDI, corner_pDD;
    bool b_pTI = false, b_pTD = false, b_pDI = false, b_pDD = false;
    std::vector<unsigned int> corner_widths(4, 0), corner_heights(4, 0);
    CandidateLists zone_candidates(4), centre_candidates(2);

    find_corner_mark_candidates(input, regions, zone_candidates, corner_widths, corner_heights, pTI, pTD, pDI,
                                pDD, corner_pTI, corner_pTD, corner_pDI, corner_pDD, b_pTI, b_pTD, b_pDI,
                                b_pDD);
    find_top_centre_mark(input, regions, centre_candidates);
    regions.clear();

    // The candidate each zone retained, kept for its extent; the choice below may replace it.
    struct_CC retained[4];
    for (int z = 0; z < 4; ++z)
        for (const struct_CC& cc : zone_candidates[size_t(z)])
            if (cc.b_selected)
                retained[z] = cc;

    // A printed mark is solid: a blob whose centre is light in the scan (a ring, a hook) is not one.
    for (auto& list : zone_candidates) {
        for (size_t i = list.size(); i-- > 0;) {
            if (dark_mask(list[i].ui32_centroid_x, list[i].ui32_centroid_y) != 255)
                list.erase(list.begin() + long(i));
        }
    }
    const bool all_zones_filled =
        std::all_of(zone_candidates.begin(), zone_candidates.end(),
                    [](const std::vector<struct_CC>& list) { return !list.empty(); });
    if (all_zones_filled) {
        const Choice choice = choose_marks(zone_candidates);
        cv::Point* const centres[4] = {&pTI, &pTD, &pDI, &pDD};
        for (int z = 0; z < 4; ++z) {
            const struct_CC& cc = zone_candidates[z][size_t(choice.index[z])];
            retained[z] = cc;
            *centres[z] = cv::Point(int(cc.ui32_centroid_x), int(cc.ui32_centroid_y));
            corner_widths[z] = cc.ui32_width;
            corner_heights[z] = cc.ui32_height;
        }
    }
    if (!b_pTI || !b_pTD || !b_pDI || !b_pDD)
        return kCornerMarkMissing;

    const int half_w[4] = {int(corner_widths[0] / 2), int(corner_widths[1] / 2), int(corner_widths[2] / 2),
                           int(corner_widths[3] / 2)};
    const int half_h[4] = {int(corner_heights[0] / 2), int(corner_heights[1] / 2), int(corner_heights[2] / 2),
                           int(corner_heights[3] / 2)};
    corner_pTI = cv::Point(pTI.x - half_w[0], pTI.y - half_h[0]);
    corner_pTD = cv::Point(pTD.x + half_w[1], pTD.y - half_h[1]);
    corner_pDI = cv::Point(pDI.x - half_w[2], pDI.y + half_h[2]);
    corner_pDD = cv::Point(pDD.x + half_w[3], pDD.y + half_h[3]);
    cv::Point* const corners[4] = {&corner_pTI, &corner_pTD, &corner_pDI, &corner_pDD};
    restore_cut_corners(retained, w, h, corners);

    // The marks were printed on a rectangle: a large difference between the top and bottom distances
    // means a wrong mark was taken or the sheet is badly distorted.
    if (longer_over_shorter(distance(pTI, pTD), distance(pDI, pDD)) > 1.02)
        return kAxesDisagree;

    // The morphology's scratch image is free by now.
    ImageMask line_mask;
    line_mask = b.scratch.shape(h, w, CV_8UC1);
    line_mask.setTo(0);
    cv::line(line_mask, pTI, pTD, cv::Scalar(255), 3, cv::LINE_8);
    cv::line(line_mask, pDI, pDD, cv::Scalar(255), 3, cv::LINE_8);
    cv::line(line_mask, pTI, pDD, cv::Scalar(255), 3, cv::LINE_8);
    cv::line(line_mask, pDI, pTD, cv::Scalar(255), 3, cv::LINE_8);
    const int i_isRotated = is_rotated(line_mask, centre_candidates, pTI, pTD, pDI, pDD);
    if (i_isRotated != 0 && i_isRotated != 1)
        return kOrientationUnknown;

    if (resizedOutput.empty())
        resizedOutput.create(h, w, CV_8UC3);
    const cv::Point2f from[4] = {cv::Point2f(corner_pTI), cv::Point2f(corner_pTD), cv::Point2f(corner_pDI),
                                 cv::Point2f(corner_pDD)};
    const cv::Point2f to[4] = {cv::Point2f(0, 0), cv::Point2f(float(w - 1), 0), cv::Point2f(0, float(h - 1)),
                               cv::Point2f(float(w - 1), float(h - 1))};
    const cv::Mat affine_exact = cv::getAffineTransform(from, to);
    AlignmentReport geometry;
    geometry.fourth_corner_offset = fourth_corner_offset(affine_exact, corner_pDD, w, h);
    geometry.perspective = geometry.fourth_corner_offset > kPerspectiveTolerance;
    if (report)
        *report = geometry;
    // Pixels whose source lies outside the scan keep a black-and-white image of the scan's light grey
    // pixels (solid blobs only) with the marks' guide lines.
    if (!warp_stays_inside(from, geometry.perspective, w, h)) {
        cv::Mat& ink = b.ink.shape(h, w, CV_8UC1);
        light_grey_pixels(input, ink);
        open_and_close(ink, scratch, k);
        cv::Mat& background = b.warped.shape(h, w, CV_8UC3);
        cv::cvtColor(ink, background, cv::COLOR_GRAY2BGR);
        const cv::Scalar centre_lines(255, 0, 0);
        const cv::Scalar corner_lines(0, 0, 255);
        cv::line(background, pTI, pTD, centre_lines, 1, cv::LINE_8);
        cv::line(background, pTD, pDD, centre_lines, 1, cv::LINE_8);
        cv::line(background, pDD, pDI, centre_lines, 1, cv::LINE_8);
        cv::line(background, pDI, pTI, centre_lines, 1, cv::LINE_8);
        cv::line(background, corner_pTI, corner_pTD, corner_lines, 1, cv::LINE_8);
        cv::line(background, corner_pTD, corner_pDD, corner_lines, 1, cv::LINE_8);
        cv::line(background, corner_pDD, corner_pDI, corner_lines, 1, cv::LINE_8);
        cv::line(background, corner_pDI, corner_pTI, corner_lines, 1, cv::LINE_8);
        cv::resize(background, resizedOutput, resizedOutput.size(), 0, 0, cv::INTER_CUBIC);
    }
    // One warp straight to the working size.
    const int out_w = resizedOutput.cols;
    const int out_h = resizedOutput.rows;
    const cv::Point2f working[4] = {cv::Point2f(0, 0), cv::Point2f(float(out_w - 1), 0),
                                    cv::Point2f(0, float(out_h - 1)),
                                    cv::Point2f(float(out_w - 1), float(out_h - 1))};
    if (geometry.perspective) {
        // A keystone: no parallelogram holds all four marks.
        const cv::Mat perspective = cv::getPerspectiveTransform(from, working);
        cv::warpPerspective(input, resizedOutput, perspective, resizedOutput.size(), cv::INTER_LINEAR,
                            cv::BORDER_TRANSPARENT);
    } else {
        cv::Mat affine;
        cv::getAffineTransform(from, working).convertTo(affine, CV_32F);
        cv::warpAffine(input, resizedOutput, affine, resizedOutput.size(), cv::INTER_LINEAR,
                       cv::BORDER_TRANSPARENT);
    }
    if (i_isRotated == 1) {
        cv::Mat resizedRotatedOutput(resizedOutput.size(), resizedOutput.type());
        mirror_rgb_rows(resizedOutput, resizedRotatedOutput);
        resizedRotatedOutput.copyTo(resizedOutput);
    }
    return i_isRotated == 1 ? kAlignedTurned : kAlignedUpright;
}
