#include "omr/align_sheet.h"

#include "model/sheet_geometry.h"
#include "omr/corner_marks.h"
#include "omr/image_classes.h"
#include "omr/orientation.h"
#include "omr/paper_flattening.h"
#include "omr/pixel_operations.h"
#include "squares/region_labelling.h"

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
void open_and_close(cv::Mat& image, cv::Mat& scratch, int k) {
    const cv::Mat small = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3), cv::Point(1, 1));
    for (int i = 0; i < 2; ++i) {
        cv::erode(image, scratch, small, cv::Point(1, 1), 1, cv::BORDER_REPLICATE);
        cv::dilate(scratch, image, small, cv::Point(1, 1), 1, cv::BORDER_REPLICATE);
    }
    const cv::Mat element =
        cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k), cv::Point(k / 2, k / 2));
    cv::dilate(image, scratch, element, cv::Point(k / 2, k / 2), 1, cv::BORDER_REPLICATE);
    cv::erode(scratch, image, element, cv::Point(k / 2, k / 2), 1, cv::BORDER_REPLICATE);
}

// The cleaning of the scan in one pass. Coloured pixels (two bytes more than 50 apart) become black
// in the scan and white in a colour-free copy; pixels below 170 in every byte become black in both;
// the two are then binarised (white where every byte exceeds 180). Both binary images have three
// equal channels, so they are made here as one channel each:
//   ink:         grey and every byte above 180
//   colour_free: coloured, or every byte above 180
//   dark:        255 where the colour-free copy is at most 149 in every byte: grey and below 170
// `input` is left cleaned in place, as the warp reads it.
void clean_scan(cv::Mat& input, cv::Mat& ink, cv::Mat& colour_free, cv::Mat& dark) {
    cv::parallel_for_(cv::Range(0, input.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uint8_t* in = input.ptr<uint8_t>(y);
            uint8_t* ink_row = ink.ptr<uint8_t>(y);
            uint8_t* free_row = colour_free.ptr<uint8_t>(y);
            uint8_t* dark_row = dark.ptr<uint8_t>(y);
            for (int x = 0; x < input.cols; ++x, in += 3) {
                const int b = in[0];
                const int g = in[1];
                const int r = in[2];
                const bool grey = std::abs(b - g) <= 50 && std::abs(b - r) <= 50 && std::abs(g - r) <= 50;
                const bool below_170 = b < 170 && g < 170 && r < 170;
                const bool above_180 = b > 180 && g > 180 && r > 180;
                ink_row[x] = grey && above_180 ? 255 : 0;
                free_row[x] = !grey || above_180 ? 255 : 0;
                dark_row[x] = grey && below_170 ? 255 : 0;
                if (!grey || below_170)
                    in[0] = in[1] = in[2] = 0;
            }
        }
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
    // light falling off are divided out first. Then cleaning, and black-and-white copies in which
    // only solid blobs of at least k x k pixels stay black.
    flatten_paper(input);
    AlignmentBuffers own;
    AlignmentBuffers& b = buffers ? *buffers : own;
    cv::Mat& ink = b.ink.shape(h, w, CV_8UC1);
    // The mark mask (black in the colour-free copy) later takes the copy's place.
    cv::Mat& mark_mask = b.colour_free.shape(h, w, CV_8UC1);
    cv::Mat& scratch = b.scratch.shape(h, w, CV_8UC1);
    ImageMask dark_mask;
    dark_mask = b.dark.shape(h, w, CV_8UC1);
    clean_scan(input, ink, mark_mask, dark_mask);
    const int k = mark_kernel_width(w, h);
    open_and_close(ink, scratch, k);
    open_and_close(mark_mask, scratch, k);

    cv::compare(mark_mask, 0, mark_mask, cv::CMP_EQ);
    cv::Mat& output = b.warped.shape(h, w, CV_8UC3);
    cv::cvtColor(ink, output, cv::COLOR_GRAY2BGR);

    cv::Point pTI(9999999, 9999999), pTD(0, 9999999), pDI(9999999, 0), pDD(0, 0);
    cv::Point corner_pTI, corner_pTD, corner_pDI, corner_pDD;
    bool b_pTI = false, b_pTD = false, b_pDI = false, b_pDD = false;
    std::vector<unsigned int> corner_widths(4, 0), corner_heights(4, 0);
    CandidateLists zone_candidates(4), centre_candidates(2);

    std::vector<std::vector<cv::Point>> regions;
    detect_CCs_clearing(mark_mask, regions, 8);
    find_corner_mark_candidates(output, regions, zone_candidates, corner_widths, corner_heights, pTI, pTD,
                                pDI, pDD, corner_pTI, corner_pTD, corner_pDI, corner_pDD, b_pTI, b_pTD, b_pDI,
                                b_pDD);
    find_top_centre_mark(output, regions, centre_candidates);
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

    const cv::Scalar centre_lines(255, 0, 0);
    const cv::Scalar corner_lines(0, 0, 255);
    cv::line(output, pTI, pTD, centre_lines, 1, cv::LINE_8);
    cv::line(output, pTD, pDD, centre_lines, 1, cv::LINE_8);
    cv::line(output, pDD, pDI, centre_lines, 1, cv::LINE_8);
    cv::line(output, pDI, pTI, centre_lines, 1, cv::LINE_8);
    cv::line(output, corner_pTI, corner_pTD, corner_lines, 1, cv::LINE_8);
    cv::line(output, corner_pTD, corner_pDD, corner_lines, 1, cv::LINE_8);
    cv::line(output, corner_pDD, corner_pDI, corner_lines, 1, cv::LINE_8);
    cv::line(output, corner_pDI, corner_pTI, corner_lines, 1, cv::LINE_8);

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
    // Pixels whose source lies outside the scan keep the black-and-white image and its guide lines.
    if (geometry.perspective) {
        // A keystone: no parallelogram holds all four marks.
        const cv::Mat perspective = cv::getPerspectiveTransform(from, to);
        cv::warpPerspective(input, output, perspective, output.size(), cv::INTER_LINEAR,
                            cv::BORDER_TRANSPARENT);
    } else {
        cv::Mat affine;
        affine_exact.convertTo(affine, CV_32F);
        cv::warpAffine(input, output, affine, output.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    }

    if (resizedOutput.empty())
        resizedOutput.create(h, w, CV_8UC3);
    cv::resize(output, resizedOutput, resizedOutput.size(), 0, 0, cv::INTER_CUBIC);
    if (i_isRotated == 1) {
        cv::Mat resizedRotatedOutput(resizedOutput.size(), resizedOutput.type());
        mirror_rgb_rows(resizedOutput, resizedRotatedOutput);
        resizedRotatedOutput.copyTo(resizedOutput);
    }
    return i_isRotated == 1 ? kAlignedTurned : kAlignedUpright;
}
