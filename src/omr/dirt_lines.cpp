#include "omr/dirt_lines.h"

#include <algorithm>
#include <cmath>

namespace {

// The paper beside a box is looked at from this far off its outline (the outline's own blur lies
// nearer) to this far, short of the next box's outline: the digit rows lie 6 pixels apart.
constexpr int kNearest = 2;
constexpr int kFarthest = 4;
// The middle of that paper, where a line is taken to cross it.
constexpr int kMiddle = 3;
constexpr uchar kWhite = 255;
// How far past a line's run across the paper its grey edge may reach before the paper shows.
constexpr int kLineEdge = 1;
// How far two crossings of one line may lie out of line: a pixel, and one more per this many pixels
// between them (a streak straight down a scan turned up to 4 degrees, a hair a little askew).
constexpr double kDriftPerPixel = 1.0 / 12.0;
// How much darker than the row's blank boxes a pixel beside a line must be for the mark it shows to be
// carried into the line's band: the noise of a scan and the grey edge of a line are lighter.
constexpr int kCarried = 24;
// How much darker than the row's blank boxes a box must be about a line, on average, for a fill under
// it to be carried into the band where nothing beside it lies inside the box: a fill or pencil over
// most of the box is (pencil of grey 150 lies 100 below the paper); the strokes of a tick are lighter
// (spread over the band, their darkening would be a film, taken for erasure residue).
constexpr int kFilled = 64;
// A line's band in a box reaches this far past where it crosses the paper beside the box: the grey
// edges of its blur, and a pixel of drift; a pixel across a box only 9 pixels tall.
constexpr int kBandMargin = 2;
constexpr int kBandMarginAcross = 1;
// The box's outline, whose blur lies a pixel this way or that from box to box, is left out.
constexpr int kOffOutline = 2;
// Drops beside a box are looked for this far off its outline: a fill running over the outline of the
// box beside it reaches 2 pixels past it, 4 from this box's.
constexpr int kDropReach = 3;
// The pixels of ink about a pixel (itself among the nine) that make it part of a drop's body.
constexpr int kDropBody = 6;

bool inked(const cv::Mat& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.cols && y < image.rows && image.ptr<uchar>(y)[3 * x] != kWhite;
}

struct Run {
    int from = 0;
    int to = 0;
};

// The runs of 1 to `widest` neighbouring positions along [from, to] where `across`(position) holds,
// and that end in paper on both sides, where `paper`(position) holds within kLineEdge positions (the
// grey edge of a line's blur): the ragged edge of a streak running along the paper beside a box is
// no line across it.
template <typename Across, typename Paper>
std::vector<Run> line_runs(int from, int to, int widest, Across across, Paper paper) {
    const auto ends_in_paper = [&](int p, int step) {
        for (int d = 1; d <= kLineEdge + 1; ++d)
            if (paper(p + step * d))
                return true;
        return false;
    };
    std::vector<Run> runs;
    int start = -1;
    for (int p = from; p <= to + 1; ++p) {
        const bool on = p <= to && across(p);
        if (on && start < 0)
            start = p;
        if (!on && start >= 0) {
            if (p - start <= widest && ends_in_paper(start, -1) && ends_in_paper(p - 1, 1))
                runs.push_back({start, p - 1});
            start = -1;
        }
    }
    return runs;
}

// The paper above (dy -1) or below (dy 1) the box, crossed from top to bottom.
std::vector<Run> runs_down(const cv::Mat& image, const box_rect& box, int dy, int widest) {
    const int edge = dy < 0 ? box.y1 : box.y2;
    return line_runs(
        box.x1, box.x2, widest,
        [&](int x) {
            for (int d = kNearest; d <= kFarthest; ++d)
                if (!inked(image, x, edge + dy * d))
                    return false;
            return true;
        },
        [&](int x) { return !inked(image, x, edge + dy * kMiddle); });
}

// The paper left (dx -1) or right (dx 1) of the box, crossed from side to side.
std::vector<Run> runs_across(const cv::Mat& image, const box_rect& box, int dx, int widest) {
    const int edge = dx < 0 ? box.x1 : box.x2;
    return line_runs(
        box.y1, box.y2, widest,
        [&](int y) {
            for (int d = kNearest; d <= kFarthest; ++d)
                if (!inked(image, edge + dx * d, y))
                    return false;
            return true;
        },
        [&](int y) { return !inked(image, edge + dx * kMiddle, y); });
}

bool in_line(const Run& a, const Run& b, int distance) {
    const int drift = 1 + int(std::abs(distance) * kDriftPerPixel);
    return a.from - drift <= b.to && b.from - drift <= a.to;
}

bool any_in_line(const std::vector<Run>& runs, const Run& run, int distance) {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const Run& other) { return in_line(other, run, distance); });
}

// The lines through a box whose paper on its near side is crossed by `near_runs` (at `near_at`), on
// its far side by `far_runs` (at `far_at`), and beyond the next box on either side by `before` (at
// `before_at`) and `after` (at `after_at`).
void add_lines(bool down, const std::vector<Run>& before, int before_at, const std::vector<Run>& near_runs,
               int near_at, const std::vector<Run>& far_runs, int far_at, const std::vector<Run>& after,
               int after_at, std::vector<BoxLine>& lines) {
    for (const Run& near : near_runs)
        for (const Run& far : far_runs) {
            if (!in_line(near, far, far_at - near_at))
                continue;
            if (!any_in_line(before, near, near_at - before_at) &&
                !any_in_line(after, far, after_at - far_at))
                continue;
            lines.push_back({down, near_at, near.from, near.to, far_at, far.from, far.to});
        }
}

// The box of row `row` nearest to `box` on its left (dx -1) or right (dx 1) among all the columns,
// or nullptr.
const box_rect* beside(const box_rows& columns, int row, const box_rect& box, int dx) {
    const box_rect* nearest = nullptr;
    for (const box_row& column : columns) {
        if (row >= column.size())
            continue;
        const box_rect& other = column[row];
        const bool on_side = dx < 0 ? other.x2 < box.x1 : other.x1 > box.x2;
        const bool level = other.y1 <= box.y2 && box.y1 <= other.y2;
        if (!on_side || !level)
            continue;
        if (!nearest || (dx < 0 ? other.x2 > nearest->x2 : other.x1 < nearest->x1))
            nearest = &other;
    }
    return nearest;
}

// A pixel of `image` as the boxes of `row` show it `dx`, `dy` from their top-left corners: the median
// of each channel over the columns.
cv::Vec3b row_pixel(const box_rows& columns, int row, int dx, int dy, const cv::Mat& image) {
    std::vector<uchar> channels[3];
    for (const box_row& column : columns) {
        if (row >= column.size())
            continue;
        const int x = column[row].x1 + dx;
        const int y = column[row].y1 + dy;
        if (x < 0 || y < 0 || x >= image.cols || y >= image.rows)
            continue;
        const cv::Vec3b pixel = image.at<cv::Vec3b>(y, x);
        for (int c = 0; c < 3; ++c)
            channels[c].push_back(pixel[c]);
    }
    cv::Vec3b median(kWhite, kWhite, kWhite);
    for (int c = 0; c < 3; ++c) {
        if (channels[c].empty())
            continue;
        const auto middle = channels[c].begin() + long(channels[c].size() / 2);
        std::nth_element(channels[c].begin(), middle, channels[c].end());
        median[c] = *middle;
    }
    return median;
}

// Where the line's band lies at `at` (a row down, a pixel column across), kBandMargin (down) or
// kBandMarginAcross wider on each side.
std::pair<int, int> band_at(const BoxLine& line, int at) {
    const double t = double(at - line.near_at) / double(line.far_at - line.near_at);
    const double from = line.near_from + t * (line.far_from - line.near_from);
    const double to = line.near_to + t * (line.far_to - line.near_to);
    const int margin = line.down ? kBandMargin : kBandMarginAcross;
    return {int(std::floor(from)) - margin, int(std::ceil(to)) + margin};
}

} // namespace

ColumnLines lines_through_boxes(const box_rows& columns, const cv::Mat& measuring, int widest) {
    ColumnLines lines(size_t(columns.size()));
    if (measuring.type() != CV_8UC3)
        return lines;
    for (int c = 0; c < columns.size(); ++c) {
        const box_row& boxes = columns[c];
        const int n = boxes.size();
        lines[size_t(c)].resize(size_t(n));
        // The paper above every box, and below the last.
        std::vector<std::vector<Run>> strips;
        std::vector<int> strip_at;
        for (int k = 0; k < n; ++k) {
            strips.push_back(runs_down(measuring, boxes[k], -1, widest));
            strip_at.push_back(boxes[k].y1 - kMiddle);
        }
        if (n > 0) {
            strips.push_back(runs_down(measuring, boxes[n - 1], 1, widest));
            strip_at.push_back(boxes[n - 1].y2 + kMiddle);
        }
        const std::vector<Run> none;
        for (int k = 0; k < n; ++k) {
            std::vector<BoxLine>& through = lines[size_t(c)][size_t(k)];
            add_lines(true, k > 0 ? strips[size_t(k - 1)] : none, k > 0 ? strip_at[size_t(k - 1)] : 0,
                      strips[size_t(k)], strip_at[size_t(k)], strips[size_t(k + 1)], strip_at[size_t(k + 1)],
                      k + 2 <= n ? strips[size_t(k + 2)] : none, k + 2 <= n ? strip_at[size_t(k + 2)] : 0,
                      through);
            const box_rect& box = boxes[k];
            const box_rect* left = beside(columns, k, box, -1);
            const box_rect* right = beside(columns, k, box, 1);
            add_lines(false, left ? runs_across(measuring, *left, -1, widest) : none,
                      left ? left->x1 - kMiddle : 0, runs_across(measuring, box, -1, widest),
                      box.x1 - kMiddle, runs_across(measuring, box, 1, widest), box.x2 + kMiddle,
                      right ? runs_across(measuring, *right, 1, widest) : none,
                      right ? right->x2 + kMiddle : 0, through);
        }
    }
    return lines;
}

cv::Mat without_lines(const box_rows& columns, const ColumnLines& lines, const cv::Mat& image) {
    const bool any = std::any_of(lines.begin(), lines.end(), [](const auto& column) {
        return std::any_of(column.begin(), column.end(), [](const auto& box) { return !box.empty(); });
    });
    if (!any || image.type() != CV_8UC3)
        return image;
    cv::Mat clean = image.clone();
    for (size_t c = 0; c < lines.size() && c < size_t(columns.size()); ++c)
        for (size_t k = 0; k < lines[c].size() && k < size_t(columns[int(c)].size()); ++k) {
            const box_rect& box = columns[int(c)][int(k)];
            const int row = int(k);
            const auto blank = [&](int x, int y) {
                return row_pixel(columns, row, x - box.x1, y - box.y1, image);
            };
            for (const BoxLine& line : lines[c][k]) {
                const auto in_band = [&](int x, int y) {
                    const auto [from, to] = band_at(line, line.down ? y : x);
                    const int across = line.down ? x : y;
                    return across >= from && across <= to;
                };
                const auto interior = [&](int x, int y) {
                    return x >= box.x1 + kOffOutline && x <= box.x2 - kOffOutline &&
                           y >= box.y1 + kOffOutline && y <= box.y2 - kOffOutline && x < image.cols &&
                           y < image.rows;
                };
                // The darkest of the blank boxes about a pixel: their print lies a pixel this way or
                // that from box to box.
                const auto darkest_blank = [&](int x, int y) {
                    int darkest = kWhite;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            darkest = std::min(darkest, int(blank(x + dx, y + dy)[0]));
                    return darkest;
                };
                // How much darker than the row's blank boxes the box is beside the band, off its
                // outline, on average: a fill or pencil over most of the box.
                double seen = 0.0;
                double expected = 0.0;
                int pixels = 0;
                for (int y = box.y1 + kOffOutline; y <= box.y2 - kOffOutline; ++y)
                    for (int x = box.x1 + kOffOutline; x <= box.x2 - kOffOutline; ++x)
                        if (!in_band(x, y) && interior(x, y)) {
                            seen += image.at<cv::Vec3b>(y, x)[0];
                            expected += blank(x, y)[0];
                            ++pixels;
                        }
                const double darker = pixels > 0 ? (seen - expected) / pixels : 0.0;
                const double fill_shift = darker < -kFilled ? darker : 0.0;
                // The band is taken out of the paper about the box too, where drops beside it are
                // looked for. In the box, a pixel of the band gets the row's blank print, and a mark
                // beside the band (a tick's stroke, a fill) is carried into it: the darkest of the
                // pixels just beside the band and of those as far beside it as the pixel lies in it;
                // where none is a mark, a fill over most of the box is carried as its average.
                for (int y = box.y1 - kFarthest; y <= box.y2 + kFarthest; ++y)
                    for (int x = box.x1 - kFarthest; x <= box.x2 + kFarthest; ++x) {
                        if (x < 0 || y < 0 || x >= clean.cols || y >= clean.rows || !in_band(x, y))
                            continue;
                        const cv::Vec3b under = blank(x, y);
                        cv::Vec3b& out = clean.at<cv::Vec3b>(y, x);
                        out = under;
                        if (x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2)
                            continue;
                        const auto [from, to] = band_at(line, line.down ? y : x);
                        const int across = line.down ? x : y;
                        const int mirrors[] = {from - 1, to + 1, from - 1 - (across - from),
                                               to + 1 + (to - across)};
                        double best = 0.0;
                        cv::Point carried(-1, -1);
                        for (int m : mirrors) {
                            const cv::Point p = line.down ? cv::Point(m, y) : cv::Point(x, m);
                            if (!interior(p.x, p.y))
                                continue;
                            const double shade =
                                double(image.at<cv::Vec3b>(p.y, p.x)[0]) - darkest_blank(p.x, p.y);
                            if (shade < -kCarried && shade < best) {
                                best = shade;
                                carried = p;
                            }
                        }
                        if (carried.x >= 0) {
                            const cv::Vec3b mark = image.at<cv::Vec3b>(carried.y, carried.x);
                            const cv::Vec3b paper = blank(carried.x, carried.y);
                            for (int ch = 0; ch < 3; ++ch)
                                out[ch] = cv::saturate_cast<uchar>(under[ch] + double(mark[ch]) - paper[ch]);
                        } else {
                            for (int ch = 0; ch < 3; ++ch)
                                out[ch] = cv::saturate_cast<uchar>(under[ch] + fill_shift);
                        }
                    }
            }
        }
    return clean;
}

cv::Mat line_bands(const box_rows& columns, const ColumnLines& lines, cv::Size size, int wider) {
    cv::Mat bands(size, CV_8UC1, cv::Scalar(0));
    for (size_t c = 0; c < lines.size() && c < size_t(columns.size()); ++c)
        for (size_t k = 0; k < lines[c].size() && k < size_t(columns[int(c)].size()); ++k) {
            const box_rect& box = columns[int(c)][int(k)];
            for (const BoxLine& line : lines[c][k])
                for (int y = std::max(box.y1, 0); y <= box.y2 && y < size.height; ++y)
                    for (int x = std::max(box.x1, 0); x <= box.x2 && x < size.width; ++x) {
                        const auto [from, to] = band_at(line, line.down ? y : x);
                        const int across = line.down ? x : y;
                        if (across >= from - wider && across <= to + wider)
                            bands.at<uchar>(y, x) = 255;
                    }
        }
    return bands;
}

std::vector<std::vector<int>> drops_beside_boxes(const box_rows& columns, const cv::Mat& measuring) {
    std::vector<std::vector<int>> drops(size_t(columns.size()));
    if (measuring.type() != CV_8UC3)
        return drops;
    for (int c = 0; c < columns.size(); ++c)
        for (int k = 0; k < columns[c].size(); ++k) {
            const box_rect& box = columns[c][k];
            int count = 0;
            // A drop is a body of ink: most of the pixels about it are ink, where a thin stroke (the
            // program's own X on an annotated picture, a hair's end) inks a few.
            const auto body = [&](int x, int y) {
                int inked_about = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        inked_about += inked(measuring, x + dx, y + dy);
                return inked_about >= kDropBody;
            };
            const auto look = [&](int x, int y) {
                if (inked(measuring, x, y) && body(x, y) &&
                    row_pixel(columns, k, x - box.x1, y - box.y1, measuring)[0] == kWhite)
                    ++count;
            };
            for (int x = box.x1; x <= box.x2; ++x) {
                look(x, box.y1 - kDropReach);
                look(x, box.y2 + kDropReach);
            }
            for (int y = box.y1; y <= box.y2; ++y) {
                look(box.x1 - kDropReach, y);
                look(box.x2 + kDropReach, y);
            }
            drops[size_t(c)].push_back(count);
        }
    return drops;
}
