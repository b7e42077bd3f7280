/*
 * Measures how much ink each box carries on pixels that are blank paper in most boxes of the same
 * option, so that print common to those boxes drops out. An option is one position j across the
 * rows of `windows`. per_clear_paper drives the public measures: it gathers the option's usable
 * boxes, finds the paper they share and asks a callback for one value per box. The callbacks
 * differ in what they count: inked pixels, inked pixels in sight, film, the width spanned or solid
 * cores.
 */
#include "omr/paper_ink.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Fewer clear paper pixels than this in an option, and its boxes are not told by their paper.
constexpr int kLeastPaperPixels = 12;
constexpr uchar kWhite = 255;

// x2 and y2 are exclusive, so a box may end exactly at the image's edge.
bool inside(const box_rect& box, const cv::Mat& image) {
    return box.x1 >= 0 && box.y1 >= 0 && box.x2 <= image.cols && box.y2 <= image.rows && box.x2 > box.x1 &&
           box.y2 > box.y1;
}

// Reads the first of three interleaved channels, so the image must be CV_8UC3; x and y count from
// the box's own corner.
uchar level_at(const cv::Mat& image, const box_rect& box, int x, int y) {
    return image.ptr<uchar>(box.y1 + y)[3 * (box.x1 + x)];
}

bool white_at(const cv::Mat& image, const box_rect& box, int x, int y) {
    return level_at(image, box, x, y) == kWhite;
}

// The boxes of one option, all measured over the size they share (a pixel more or less apart).
struct OptionBoxes {
    // Indices into `windows` of the boxes kept; they may have gaps.
    std::vector<int> rows;
    int width = std::numeric_limits<int>::max();
    int height = std::numeric_limits<int>::max();
};

// Leaves out rows too short for the option and boxes not wholly inside the image. The shared size
// shrinks to the smallest box kept, so loops over it stay inside each of them. With no box kept
// the size stays at the largest int, so the number of rows must be checked before the size is
// used.
OptionBoxes option_boxes(const box_rows& windows, int option, const cv::Mat& image) {
    OptionBoxes boxes;
    for (int r = 0; r < windows.size(); ++r) {
        if (option >= windows[r].size() || !inside(windows[r][option], image))
            continue;
        const box_rect& box = windows[r][option];
        boxes.rows.push_back(r);
        boxes.width = std::min(boxes.width, box.x2 - box.x1);
        boxes.height = std::min(boxes.height, box.y2 - box.y1);
    }
    return boxes;
}

// Clear paper: white in more than half of the option's boxes, and so are its four neighbours (the
// blurred edge of a printed stroke darkens under any film).
std::vector<bool> clear_paper(const box_rows& windows, int option, const OptionBoxes& boxes,
                              const cv::Mat& image) {
    const int w = boxes.width;
    std::vector<bool> white(size_t(w * boxes.height), false);
    for (int y = 0; y < boxes.height; ++y)
        for (int x = 0; x < w; ++x) {
            size_t count = 0;
            for (int r : boxes.rows)
                count += white_at(image, windows[r][option], x, y);
            // A strict majority: 3 white boxes of 5 pass (6 > 5), 2 of 4 do not (4 > 4). A pen
            // mark in a minority of the boxes therefore leaves the pixel counted as paper, and the
            // mark can be measured on it.
            white[size_t(y * w + x)] = 2 * count > boxes.rows.size();
        }
    std::vector<bool> clear(white.size(), false);
    // The outermost pixels lack a neighbour and stay not clear, which also keeps the index
    // arithmetic in range.
    for (int y = 1; y + 1 < boxes.height; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const size_t i = size_t(y * w + x);
            clear[i] =
                white[i] && white[i - 1] && white[i + 1] && white[i - size_t(w)] && white[i + size_t(w)];
        }
    return clear;
}

// One share per box of `windows`, not a number where an option shows too little clear paper to
// tell; `option_shares`(option's boxes, option, its clear paper) gives an option's boxes theirs,
// in the order of boxes.rows.
template <typename OptionShares>
LuminanceTable per_clear_paper(const box_rows& windows, const cv::Mat& measuring,
                               OptionShares option_shares) {
    LuminanceTable shares;
    int options = 0;
    for (const box_row& row : windows) {
        // Each row of the result is as long as its row of windows, and entries not filled in later
        // stay not a number.
        shares.emplace_back(size_t(row.size()), std::numeric_limits<double>::quiet_NaN());
        options = std::max(options, int(row.size()));
    }
    // An empty image ends here as well, which paper_film_shares uses to get a table without any
    // answer.
    if (measuring.type() != CV_8UC3)
        return shares;

    for (int j = 0; j < options; ++j) {
        const OptionBoxes boxes = option_boxes(windows, j, measuring);
        // With two boxes a pixel would have to be white in both, so ink in either would remove the
        // very paper it lies on.
        if (boxes.rows.size() < 3)
            continue;
        const std::vector<bool> paper = clear_paper(windows, j, boxes, measuring);
        // Also guarantees the callbacks some paper: shares_of_paper divides by its pixel count and
        // paper_level takes a median of it.
        if (std::count(paper.begin(), paper.end(), true) < kLeastPaperPixels)
            continue;
        const std::vector<double> option = option_shares(boxes, j, paper);
        // Values come back by position in boxes.rows and are put back at the row each box came
        // from.
        for (size_t b = 0; b < boxes.rows.size(); ++b)
            shares[size_t(boxes.rows[b])][size_t(j)] = option[b];
    }
    return shares;
}

// Per box of one option, the share of its clear paper where `counts`(box, x, y) holds.
template <typename Counts>
std::vector<double> shares_of_paper(const box_rows& windows, int option, const OptionBoxes& boxes,
                                    const std::vector<bool>& paper, Counts counts) {
    const long paper_pixels = std::count(paper.begin(), paper.end(), true);
    std::vector<double> shares;
    for (int r : boxes.rows) {
        const box_rect& box = windows[r][option];
        long counted = 0;
        for (int y = 0; y < boxes.height; ++y)
            for (int x = 0; x < boxes.width; ++x)
                counted += paper[size_t(y * boxes.width + x)] && counts(box, x, y);
        // The divisor is the same for all boxes of the option, so their shares compare directly.
        shares.push_back(double(counted) / double(paper_pixels));
    }
    return shares;
}

// The paper level of one option on `image`: the median of its clear paper over its boxes.
double paper_level(const box_rows& windows, int option, const OptionBoxes& boxes,
                   const std::vector<bool>& paper, const cv::Mat& image) {
    std::vector<uchar> levels;
    for (int r : boxes.rows)
        for (int y = 0; y < boxes.height; ++y)
            for (int x = 0; x < boxes.width; ++x)
                if (paper[size_t(y * boxes.width + x)])
                    levels.push_back(level_at(image, windows[r][option], x, y));
    // For an even number of levels this is the upper of the two middle ones: index 2 of 4.
    // nth_element puts the right value there without sorting the rest.
    const auto middle = levels.begin() + long(levels.size() / 2);
    std::nth_element(levels.begin(), middle, levels.end());
    return double(*middle);
}

} // namespace

LuminanceTable paper_ink_shares(const box_rows& windows, const cv::Mat& measuring) {
    return per_clear_paper(
        windows, measuring, [&](const OptionBoxes& boxes, int j, const std::vector<bool>& paper) {
            return shares_of_paper(windows, j, boxes, paper, [&](const box_rect& box, int x, int y) {
                // Ink here is whatever is not exactly 255, however faint.
                return !white_at(measuring, box, x, y);
            });
        });
}

// Shares as in paper_ink_shares, but over the clear paper that `hidden` leaves at 0. Without a
// one-channel mask of the same size, the whole-paper shares are returned.
LuminanceTable paper_ink_shares_in_sight(const box_rows& windows, const cv::Mat& measuring,
                                         const cv::Mat& hidden) {
    const LuminanceTable whole = paper_ink_shares(windows, measuring);
    if (hidden.type() != CV_8UC1 || hidden.size() != measuring.size())
        return whole;
    LuminanceTable in_sight = per_clear_paper(
        windows, measuring, [&](const OptionBoxes& boxes, int j, const std::vector<bool>& paper) {
            std::vector<double> shares;
            for (int r : boxes.rows) {
                const box_rect& box = windows[r][j];
                long seen = 0;
                long inked = 0;
                for (int y = 0; y < boxes.height; ++y)
                    for (int x = 0; x < boxes.width; ++x) {
                        // A hidden pixel leaves both counts. Of 100 clear pixels with 40 hidden
                        // and 15 of the other 60 inked, the share is 15 / 60 = 0.25.
                        if (!paper[size_t(y * boxes.width + x)] || hidden.at<uchar>(box.y1 + y, box.x1 + x))
                            continue;
                        ++seen;
                        inked += !white_at(measuring, box, x, y);
                    }
                // Not a number marks a box with too little in sight, which the loop further down
                // replaces.
                shares.push_back(seen >= kLeastPaperPixels ? double(inked) / double(seen)
                                                           : std::numeric_limits<double>::quiet_NaN());
            }
            return shares;
        });
    // Where too little is in sight to tell, the share over the whole clear paper.
    for (size_t r = 0; r < whole.size() && r < in_sight.size(); ++r)
        for (size_t j = 0; j < whole[r].size() && j < in_sight[r].size(); ++j)
            if (std::isnan(in_sight[r][j]) || std::isnan(whole[r][j]))
                in_sight[r][j] = whole[r][j];
    return in_sight;
}

// Clear paper is found on `measuring`, but the levels are compared on `working`, so both must have
// the same size for a pixel position to mean the same spot.
LuminanceTable paper_film_shares(const box_rows& windows, const cv::Mat& working, const cv::Mat& measuring,
                                 double depth, double darkest) {
    const bool comparable = working.type() == CV_8UC3 && working.size() == measuring.size();
    return per_clear_paper(windows, comparable ? measuring : cv::Mat(),
                           [&](const OptionBoxes& boxes, int j, const std::vector<bool>& paper) {
                               // The limit follows the option's own paper: with a median of 240, a
                               // depth of 20 and `darkest` 100, levels from 100 to 220 count, and
                               // darker ones are left out.
                               const double lightest = paper_level(windows, j, boxes, paper, working) - depth;
                               return shares_of_paper(
                                   windows, j, boxes, paper, [&](const box_rect& box, int x, int y) {
                                       const double level = double(level_at(working, box, x, y));
                                       return level <= lightest && level >= darkest;
                                   });
                           });
}

LuminanceTable paper_ink_spans(const box_rows& windows, const cv::Mat& measuring) {
    return per_clear_paper(
        windows, measuring, [&](const OptionBoxes& boxes, int j, const std::vector<bool>& paper) {
            std::vector<double> spans;
            for (int r : boxes.rows) {
                const box_rect& box = windows[r][j];
                // Starting values that no ink would leave crossed, which gives a span of 0 below.
                int left = boxes.width;
                int right = -1;
                for (int y = 0; y < boxes.height; ++y)
                    for (int x = 0; x < boxes.width; ++x)
                        if (paper[size_t(y * boxes.width + x)] && !white_at(measuring, box, x, y)) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                // Gaps count as spanned: ink at columns 4 and 13 alone, in a width of 20, gives 10
                // / 20 = 0.5.
                spans.push_back(right < left ? 0.0 : double(right - left + 1) / double(boxes.width));
            }
            return spans;
        });
}

// Gives a count of pixels per box, not a share: those on clear paper whose whole 3 x 3
// neighbourhood is inked.
LuminanceTable paper_ink_cores(const box_rows& windows, const cv::Mat& measuring) {
    return per_clear_paper(windows, measuring,
                           [&](const OptionBoxes& boxes, int j, const std::vector<bool>& paper) {
                               std::vector<double> cores;
                               for (int r : boxes.rows) {
                                   const box_rect& box = windows[r][j];
                                   // Positions outside the shared size count as not inked, so a
                                   // pixel on its border is never a core.
                                   const auto inked = [&](int x, int y) {
                                       return x >= 0 && y >= 0 && x < boxes.width && y < boxes.height &&
                                              !white_at(measuring, box, x, y);
                                   };
                                   int core = 0;
                                   for (int y = 0; y < boxes.height; ++y)
                                       for (int x = 0; x < boxes.width; ++x) {
                                           // Only the centre must be clear paper; its neighbours
                                           // need just be inked. A block of 5 x 4 inked pixels on
                                           // clear paper has 3 x 2 = 6 cores, a straight upright
                                           // line two pixels wide none.
                                           bool solid = paper[size_t(y * boxes.width + x)];
                                           for (int dy = -1; solid && dy <= 1; ++dy)
                                               for (int dx = -1; solid && dx <= 1; ++dx)
                                                   solid = inked(x + dx, y + dy);
                                           core += solid;
                                       }
                                   cores.push_back(core);
                               }
                               return cores;
                           });
}
