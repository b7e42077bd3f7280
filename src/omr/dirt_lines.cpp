#include "omr/dirt_lines.h"

#include <algorithm>

namespace {

// The paper beside a box is looked at from this far off its outline (the outline's own blur lies
// nearer) to this far, short of the next box's outline: the digit rows lie 6 pixels apart.
constexpr int kNearest = 2;
constexpr int kFarthest = 4;
constexpr uchar kWhite = 255;

bool inked(const cv::Mat& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.cols && y < image.rows && image.ptr<uchar>(y)[3 * x] != kWhite;
}

// Whether the longest run of neighbouring positions along [from, to] where `across`(position) holds
// is a line: 1 to `widest` long.
template <typename Across> bool crossed_by_line(int from, int to, int widest, Across across) {
    int longest = 0;
    int run = 0;
    for (int p = from; p <= to; ++p) {
        run = across(p) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest >= 1 && longest <= widest;
}

// The paper above (dy -1) or below (dy 1) the box, crossed from top to bottom.
bool crossed_down(const cv::Mat& image, const box_rect& box, int dy, int widest) {
    const int edge = dy < 0 ? box.y1 : box.y2;
    return crossed_by_line(box.x1, box.x2, widest, [&](int x) {
        for (int d = kNearest; d <= kFarthest; ++d)
            if (!inked(image, x, edge + dy * d))
                return false;
        return true;
    });
}

// The paper left (dx -1) or right (dx 1) of the box, crossed from side to side.
bool crossed_across(const cv::Mat& image, const box_rect& box, int dx, int widest) {
    const int edge = dx < 0 ? box.x1 : box.x2;
    return crossed_by_line(box.y1, box.y2, widest, [&](int y) {
        for (int d = kNearest; d <= kFarthest; ++d)
            if (!inked(image, edge + dx * d, y))
                return false;
        return true;
    });
}

} // namespace

std::vector<std::vector<bool>> lines_through_boxes(const box_rows& columns, const cv::Mat& measuring,
                                                   int widest) {
    std::vector<std::vector<bool>> lines;
    for (const box_row& column : columns) {
        std::vector<bool>& line = lines.emplace_back();
        for (const box_rect& box : column)
            line.push_back(
                measuring.type() == CV_8UC3 &&
                ((crossed_down(measuring, box, -1, widest) && crossed_down(measuring, box, 1, widest)) ||
                 (crossed_across(measuring, box, -1, widest) && crossed_across(measuring, box, 1, widest))));
    }
    return lines;
}
