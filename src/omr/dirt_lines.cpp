#include "omr/dirt_lines.h"

#include "omr/box_luminance.h"
#include "omr/digit_grids.h"
#include "omr/registration_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The line geometry's tuning (kDigitGridTuning, where each is measured).
constexpr int kNearest = kDigitGridTuning.paper_nearest;
constexpr int kFarthest = kDigitGridTuning.paper_farthest;
// The middle of the paper beside a box, where a line is taken to cross it.
constexpr int kMiddle = (kNearest + kFarthest) / 2;
constexpr uchar kWhite = 255;
constexpr int kLineEdge = kDigitGridTuning.line_edge;
constexpr double kDriftPerPixel = kDigitGridTuning.drift_per_pixel;
constexpr int kCarried = kDigitGridTuning.carried;
constexpr int kFilled = kDigitGridTuning.filled;
constexpr int kBandMargin = kDigitGridTuning.band_margin;
constexpr int kBandMarginAcross = kDigitGridTuning.band_margin_across;
constexpr int kOffOutline = kDigitGridTuning.off_outline;
constexpr int kDropReach = kDigitGridTuning.drop_reach;
constexpr int kDropBody = kDigitGridTuning.drop_body;
constexpr int kInsideNearest = kDigitGridTuning.inside_nearest;
constexpr int kInsideFarthest = kDigitGridTuning.inside_farthest;
constexpr int kInsideMiddle = (kInsideNearest + kInsideFarthest) / 2;
constexpr double kTickRise = kDigitGridTuning.tick_rise;
// How far the print of an identity box may lie off its place: past it the sheet is refused.
constexpr int kIdentityPrintOff = int(kIdentityOffsetLimit);

bool inked(const cv::Mat& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.cols && y < image.rows && image.ptr<uchar>(y)[3 * x] != kWhite;
}

struct Run {
    int from = 0;
    int to = 0;
};

// Where a line across a row is seen beside or inside a box: `run`, at pixel column `at`.
struct SeenRun {
    Run run;
    int at = 0;
};

// The darkest pixel of `image` at pixel column `x` over the rows of `run`.
int darkest_along(const cv::Mat& image, int x, const Run& run) {
    int darkest = kWhite;
    if (x < 0 || x >= image.cols)
        return darkest;
    for (int y = std::max(run.from, 0); y <= std::min(run.to, image.rows - 1); ++y)
        darkest = std::min(darkest, int(image.ptr<uchar>(y)[3 * x]));
    return darkest;
}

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

// Inside the box, past its left (dx -1) or right (dx 1) outline, crossed from top to bottom between
// its top and bottom outlines, with the box's own paper on both sides, a pixel (x, y) being ink where
// `ink(x, y)`. The box's paper lies between its top and bottom edges, and between the rows `paper` where
// they lie further out.
template <typename Ink>
std::vector<Run> runs_inside_by(const box_rect& box, int dx, int widest, const Run& paper, Ink ink) {
    const int edge = dx < 0 ? box.x1 : box.x2;
    return line_runs(
        box.y1 + 1, box.y2 - 1, widest,
        [&](int y) {
            for (int d = kInsideNearest; d <= kInsideFarthest; ++d)
                if (!ink(edge - dx * d, y))
                    return false;
            return true;
        },
        [&](int y) {
            return y >= std::min(box.y1 + 1, paper.from) && y <= std::max(box.y2 - 1, paper.to) &&
                   !ink(edge - dx * kInsideMiddle, y);
        });
}

// Where a line runs on into the box rather than stopping at its outline (a fill over the box leaves no
// paper beside it): runs_inside_by with the ink of `image`.
std::vector<Run> runs_inside(const cv::Mat& image, const box_rect& box, int dx, int widest,
                             const Run& paper) {
    return runs_inside_by(box, dx, widest, paper, [&](int x, int y) { return inked(image, x, y); });
}
std::vector<Run> runs_inside(const cv::Mat& image, const box_rect& box, int dx, int widest) {
    return runs_inside(image, box, dx, widest, {box.y1 + 1, box.y2 - 1});
}

bool in_line(const Run& a, const Run& b, int distance) {
    const int drift = 1 + int(std::abs(distance) * kDriftPerPixel);
    return a.from - drift <= b.to && b.from - drift <= a.to;
}

bool any_in_line(const std::vector<Run>& runs, const Run& run, int distance) {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const Run& other) { return in_line(other, run, distance); });
}

// The paper on both sides of one box along a line of boxes (a column top to bottom, a row left to
// right): the runs crossing it before the box (at `near_at`) and after it (at `far_at`).
struct BoxCrossings {
    std::vector<Run> near_runs;
    int near_at = 0;
    std::vector<Run> far_runs;
    int far_at = 0;
    // Across a row: the runs inside the box past its near and far outlines (runs_inside).
    std::vector<Run> near_inside;
    int near_inside_at = 0;
    std::vector<Run> far_inside;
    int far_inside_at = 0;
    // Across a row: the runs inside the box past its near outline with its paper reaching to the printed
    // top and bottom outlines: a print off the box's place by a pixel and a half leaves a row of paper at
    // the box's edge.
    std::vector<Run> near_inside_to_print;
    // Across a row: the box itself.
    box_rect box;
    // Across a row: the runs inside the box past its near and far outlines that lie against its printed
    // top or bottom outline, where a line crossing the paper on that side runs on into the box
    // (runs_inside_against_print).
    std::vector<Run> near_against;
    std::vector<Run> far_against;
};

// How many boxes beyond box `b` of `boxes`, `step` (-1 before it, 1 after it) at a time, a line
// crossing the paper at `from` (on the side of box `b` facing them, at `from_at`) runs on through:
// it crosses the paper on both sides of each of them, in line. Counted up to `enough`.
int boxes_run_through(const std::vector<BoxCrossings>& boxes, int b, int step, const Run& from, int from_at,
                      int enough) {
    const int next = b + step;
    if (enough <= 0 || next < 0 || next >= int(boxes.size()))
        return 0;
    const BoxCrossings& box = boxes[size_t(next)];
    const std::vector<Run>& facing = step > 0 ? box.near_runs : box.far_runs;
    const std::vector<Run>& beyond = step > 0 ? box.far_runs : box.near_runs;
    const int facing_at = step > 0 ? box.near_at : box.far_at;
    const int beyond_at = step > 0 ? box.far_at : box.near_at;
    int most = 0;
    for (const Run& in : facing) {
        if (!in_line(from, in, facing_at - from_at))
            continue;
        for (const Run& out : beyond)
            if (in_line(in, out, beyond_at - facing_at))
                most = std::max(most, 1 + boxes_run_through(boxes, next, step, out, beyond_at, enough - 1));
        if (most >= enough)
            break;
    }
    return most;
}

// What a line of each kind in a box is (a line across one box lying in it alone among them).
constexpr std::pair<LineKind, LineIs> kKindsInBox[] = {
    {LineKind::kDirt, LineIs::kDirt},
    {LineKind::kAcrossTwoBoxes, LineIs::kAcrossTwoBoxes},
    {LineKind::kAcrossOneBox, LineIs::kAcrossOneBox},
    {LineKind::kAcrossOneBox, LineIs::kInOneBox},
    {LineKind::kTickStrokes, LineIs::kTickStrokes},
};

// The kind a line that `is` what it is lies in a box as; none where it is no line.
std::optional<LineKind> kind_in_box(LineIs is) {
    for (const auto& [kind, line_is] : kKindsInBox)
        if (line_is == is)
            return kind;
    return std::nullopt;
}

// The lines through box `b` of `boxes` (in line, its neighbours on either side): a line crossing the
// paper on both its sides, in line, as line_kind makes it of how many boxes it runs through.
void add_lines(bool down, const std::vector<BoxCrossings>& boxes, int b, std::vector<BoxLine>& lines) {
    const int others = kDigitGridTuning.least_boxes_crossed - 1;
    const BoxCrossings& box = boxes[size_t(b)];
    for (const Run& near : box.near_runs)
        for (const Run& far : box.far_runs) {
            if (!in_line(near, far, box.far_at - box.near_at))
                continue;
            const int before = boxes_run_through(boxes, b, -1, near, box.near_at, others);
            const int after = boxes_run_through(boxes, b, 1, far, box.far_at, others - before);
            LineFacts facts;
            facts.found = LineFound::kThroughBoxes;
            facts.boxes_crossed = 1 + before + after;
            const std::optional<LineKind> kind = kind_in_box(line_kind(facts));
            if (!kind)
                continue;
            lines.push_back({down, box.near_at, near.from, near.to, box.far_at, far.from, far.to, *kind});
        }
}

// The run of `runs` (at `runs_at`) in line with `run` (at `at`), if any.
std::optional<Run> run_in_line(const std::vector<Run>& runs, int runs_at, const Run& run, int at) {
    for (const Run& other : runs)
        if (in_line(other, run, runs_at - at))
            return other;
    return std::nullopt;
}

double middle(const Run& run) {
    return 0.5 * (run.from + run.to);
}

// Whether a line crossing the paper on the `near` side of `box` (else its far side) at `run` (at
// `run_at`) runs on into the box past its outline: it crosses the paper on the box's other side, or
// runs on inside it, in line. A pupil's dash through the box beside that stops in this box's outline
// does neither.
bool runs_into(const BoxCrossings& box, bool near, const Run& run, int run_at) {
    const std::vector<Run>& other_side = near ? box.far_runs : box.near_runs;
    const int other_at = near ? box.far_at : box.near_at;
    const std::vector<Run>& inside = near ? box.near_inside : box.far_inside;
    const int inside_at = near ? box.near_inside_at : box.far_inside_at;
    if (run_in_line(other_side, other_at, run, run_at) ||
        run_in_line(near ? box.near_against : box.far_against, inside_at, run, run_at))
        return true;
    // Inside the box the line is no wider than where it crosses the paper, but for its grey edges: a
    // patch of fill it touches is.
    return std::any_of(inside.begin(), inside.end(), [&](const Run& in) {
        return in_line(in, run, inside_at - run_at) && in.to - in.from <= run.to - run.from + 2 * kLineEdge;
    });
}

// Whether a line crossing the paper on the side of box `b` away from `step` (at `run`, `run_at`) runs
// over that paper to the outline of the box there.
bool reaches_box_behind(const std::vector<BoxCrossings>& boxes, int b, int step, const Run& run, int run_at) {
    const int behind = b - step;
    if (behind < 0 || behind >= int(boxes.size()))
        return false;
    const BoxCrossings& box = boxes[size_t(behind)];
    return step > 0 ? bool(run_in_line(box.far_runs, box.far_at, run, run_at))
                    : bool(run_in_line(box.near_runs, box.near_at, run, run_at));
}

// Whether row `y` of `image` is ink all along the middle of `box`.
bool ink_all_along(const cv::Mat& image, const box_rect& box, int y) {
    if (y < 0 || y >= image.rows)
        return false;
    for (int x = std::max(box.x1 + kInsideNearest, 0); x <= std::min(box.x2 - kInsideNearest, image.cols - 1);
         ++x)
        if (image.ptr<uchar>(y)[3 * x] == kWhite)
            return false;
    return true;
}

// How many pixel rows below its place (negative: above) `box` is printed: the nearest shift, up to
// kIdentityPrintOff (past it the sheet is refused), at which its top and bottom rows are both ink all
// along its middle; 0 where none is. The outline of the box above or below, printed as far off, may lie
// as near to this box's place as its own.
int print_shift_down(const cv::Mat& image, const box_rect& box) {
    for (int off = 0; off <= kIdentityPrintOff; ++off)
        for (int shift : {-off, off})
            if (ink_all_along(image, box, box.y1 + shift) && ink_all_along(image, box, box.y2 + shift))
                return shift;
    return 0;
}

// Whether pixel column `x` of `image` is ink all along the height of `box`, off its top and bottom rows.
bool ink_all_down(const cv::Mat& image, const box_rect& box, int x) {
    if (x < 0 || x >= image.cols)
        return false;
    for (int y = std::max(box.y1 + 1, 0); y <= std::min(box.y2 - 1, image.rows - 1); ++y)
        if (image.ptr<uchar>(y)[3 * x] == kWhite)
            return false;
    return true;
}

// `box` moved to where it is printed: as many pixel rows down (print_shift_down) and then pixel columns
// right as its printed outlines lie off its place, the nearest shift up to kIdentityPrintOff at which
// its left and right columns are both ink all along its height. A print within kLineEdge of the box's
// place is in place: its outline's grey edge lies a pixel this way or that from box to box.
box_rect where_printed(const cv::Mat& image, const box_rect& box) {
    const auto off_place = [](int shift) { return std::abs(shift) > kLineEdge ? shift : 0; };
    const int down = off_place(print_shift_down(image, box));
    const box_rect moved{box.x1, box.y1 + down, box.x2, box.y2 + down};
    for (int off = 0; off <= kIdentityPrintOff; ++off)
        for (int right : {-off, off})
            if (ink_all_down(image, moved, box.x1 + right) && ink_all_down(image, moved, box.x2 + right))
                return {box.x1 + off_place(right), moved.y1, box.x2 + off_place(right), moved.y2};
    return moved;
}

// The pixel row of the printed outline of `box` at its top (dy -1) or bottom (dy 1): the outermost row
// of it and its blur (print_shift_down) that is ink all along the box's middle, else, where the box is
// printed nowhere within reach, the outermost row within kOffOutline of the box's edge that is, else
// the edge. A line lying along the outline inside the box is ink all along too.
int printed_row(const cv::Mat& image, const box_rect& box, int dy) {
    const int edge = dy < 0 ? box.y1 : box.y2;
    const int shift = print_shift_down(image, box);
    if (ink_all_along(image, box, edge + shift))
        return ink_all_along(image, box, edge + shift + dy) ? edge + shift + dy : edge + shift;
    for (int d = kOffOutline; d >= -kOffOutline; --d) {
        const int y = edge + dy * d;
        if (ink_all_along(image, box, y))
            return y;
    }
    return edge;
}

// The innermost row of the printed top (dy -1) or bottom (dy 1) outline of `box` and its blur: from the
// printed row (printed_row) inwards, the rows ink all along the box's middle.
int inner_edge_of_print(const cv::Mat& image, const box_rect& box, int dy) {
    int y = printed_row(image, box, dy);
    while (ink_all_along(image, box, y - dy) && (dy < 0 ? y - dy < box.y2 : y - dy > box.y1))
        y -= dy;
    return y;
}

// Whether a line crossing the paper between box `b` of `row` and the box `side` from it (-1 before it, 1
// after it), in line with `run` (at pixel column `run_at`), runs on through that box to where a line is
// looked for inside it past its other outline: ink at every pixel column of the way, in the rows where
// it crosses the paper before the box, between the box's printed top and bottom outlines and their blur,
// or darker than halfway from the paper to the line there. The printed digit is ink too; a line that
// stops inside the box leaves paper in line with it, and one lying along the box's top or bottom outline
// only its blur.
bool runs_through_box_beside(const cv::Mat& image, const std::vector<BoxCrossings>& row, int b, int side,
                             const Run& run, int run_at) {
    const int next = b + side;
    if (next < 0 || next >= int(row.size()))
        return false;
    const BoxCrossings& beside = row[size_t(next)];
    const auto entering = side > 0 ? run_in_line(beside.near_runs, beside.near_at, run, run_at)
                                   : run_in_line(beside.far_runs, beside.far_at, run, run_at);
    if (!entering)
        return false;
    const Run inside{std::max(entering->from, inner_edge_of_print(image, beside.box, -1) + 1),
                     std::min(entering->to, inner_edge_of_print(image, beside.box, 1) - 1)};
    const int half_dark = (kWhite + darkest_along(image, run_at, run)) / 2;
    const int from = side > 0 ? beside.box.x1 : beside.box.x2;
    const int to = side > 0 ? beside.far_inside_at : beside.near_inside_at;
    for (int x = from; x != to + side; x += side)
        if ((inside.from > inside.to || darkest_along(image, x, inside) == kWhite) &&
            darkest_along(image, x, *entering) > half_dark)
            return false;
    return true;
}

// Whether a line seen at `near` and `far` is seen at every pixel column of `box` between its outlines,
// in the rows it takes from the one to the other: darker there than halfway from the paper to its
// darkest where it is seen. The printed digit is lighter than a pen's stroke.
bool ink_all_across(const cv::Mat& image, const box_rect& box, const SeenRun& near, const SeenRun& far) {
    const int darkest =
        std::min(darkest_along(image, near.at, near.run), darkest_along(image, far.at, far.run));
    const int half_dark = (kWhite + darkest) / 2;
    const double span = std::max(1, far.at - near.at);
    for (int x = box.x1; x <= box.x2; ++x) {
        const double t = (x - near.at) / span;
        const int from = int(std::lround(near.run.from + t * (far.run.from - near.run.from)));
        const int to = int(std::lround(near.run.to + t * (far.run.to - near.run.to)));
        if (darkest_along(image, x, {from, to}) > half_dark)
            return false;
    }
    return true;
}

// Where the row's printed digit, lighter than the measuring copy's paper level, shows in a box on the
// working copy (faint_print_about): per pixel of the box and of the pixel column beside each of its sides.
class FaintPrint {
public:
    explicit FaintPrint(const box_rect& box)
        : origin_(box.x1 - 1, box.y1),
          shown_(box.y2 - box.y1 + 1, box.x2 - box.x1 + 3, CV_8UC1, cv::Scalar(0)) {}
    void set(int x, int y) { shown_.at<uchar>(y - origin_.y, x - origin_.x) = 1; }
    bool at(int x, int y) const {
        const int px = x - origin_.x;
        const int py = y - origin_.y;
        return px >= 0 && py >= 0 && px < shown_.cols && py < shown_.rows && shown_.at<uchar>(py, px);
    }

private:
    cv::Point origin_;
    cv::Mat shown_;
};

// How thick a line seen at `near` and `far` (by the outlines of `box`, inside it) is: per pixel column,
// the run of rows about it darker than halfway from the paper to its darkest where it is seen, between
// the box's printed top and bottom outlines and their blur. `seen`: at its thickest where it is looked
// for inside the box by its outlines, and no less than its run there (grey edges and all); `across`: in the
// median across the box between those places, where the row's printed digit leaves the box's paper
// (`print_free`, per pixel column of `box`; every column where it leaves none). The printed digit's strokes
// meet a line; a pupil's part fill (an oval, a blob), seen at its thin ends, grows towards its middle.
// `ink_across`: as `across`, the rows of the run and the row beside each of its edges each weighed by how
// dark it is from the paper to that darkest (a row half covered counts half). A count of rows darker than
// halfway takes a dark line 2.5 pixels thick whose blurred edges fall across two rows for 4 pixels, as it
// does a pale pencil fill whose dark core lies between soft edges lighter than halfway. A line thicker
// across the middle than where it is seen only at pixel columns where the row's faint printed digit
// (`faint`) lies under an edge row of its run, within a pixel column, is no thicker there than where it is
// seen: the measuring copy lifts that print to paper, but under a line's blurred edge row it darkens the row
// past halfway. A part fill grows towards its middle off the print too.
struct Thickness {
    int seen = 0;
    int across = 0;
    double ink_across = 0.0;
};
Thickness thickness_of(const cv::Mat& image, const box_rect& box, const SeenRun& near, const SeenRun& far,
                       const std::vector<bool>& print_free, const FaintPrint& faint) {
    const int darkest =
        std::min(darkest_along(image, near.at, near.run), darkest_along(image, far.at, far.run));
    const int half_dark = (kWhite + darkest) / 2;
    const double span = std::max(1, far.at - near.at);
    // Between the box's printed top and bottom outlines and their blur: a line along one of them is not
    // counted with it.
    const int top = std::max(inner_edge_of_print(image, box, -1) + 1, 0);
    const int bottom = std::min(inner_edge_of_print(image, box, 1) - 1, image.rows - 1);
    // A fill dark from the box's printed top outline to its bottom one is ink all along the box, and
    // inner_edge_of_print takes it for the print's blur, leaving nothing between: such a fill is measured
    // between the printed outlines themselves.
    const int outline_top = std::max(printed_row(image, box, -1) + 1, 0);
    const int outline_bottom = std::min(printed_row(image, box, 1) - 1, image.rows - 1);
    const auto dark = [&](int x, int y) { return int(image.ptr<uchar>(y)[3 * x]) <= half_dark; };
    // The run of rows at pixel column `x` about the line, darker than halfway, within rows `from` to `to`;
    // empty where it is not.
    const auto run_within = [&](int x, int from, int to) {
        const double t = (x - near.at) / span;
        const int middle_row =
            int(std::lround(0.5 * (near.run.from + near.run.to) +
                            t * (0.5 * (far.run.from + far.run.to - near.run.from - near.run.to))));
        if (x < 0 || x >= image.cols || middle_row < from || middle_row > to || !dark(x, middle_row))
            return Run{0, -1};
        Run run{middle_row, middle_row};
        while (run.from > from && dark(x, run.from - 1))
            --run.from;
        while (run.to < to && dark(x, run.to + 1))
            ++run.to;
        return run;
    };
    // Between the printed outlines' blur; from outline to outline where it fills the box there.
    const auto run_at = [&](int x) {
        const Run whole = run_within(x, outline_top, outline_bottom);
        return whole.from == outline_top && whole.to == outline_bottom ? whole : run_within(x, top, bottom);
    };
    const auto thickness_at = [&](int x) {
        const Run run = run_at(x);
        return run.to - run.from + 1;
    };
    const auto on_faint_print = [&](int x) {
        const Run run = run_at(x);
        for (int dx = -kLineEdge; dx <= kLineEdge; ++dx)
            if (faint.at(x + dx, run.from) || faint.at(x + dx, run.to))
                return true;
        return false;
    };
    const auto ink_at = [&](int x) {
        const Run run = run_at(x);
        if (run.to < run.from)
            return 0.0;
        double ink = 0.0;
        for (int y = std::max(run.from - 1, std::min(top, run.from));
             y <= std::min(run.to + 1, std::max(bottom, run.to)); ++y)
            ink += std::clamp(double(kWhite - image.ptr<uchar>(y)[3 * x]) / std::max(kWhite - darkest, 1),
                              0.0, 1.0);
        return ink;
    };
    // Where it is seen it is as wide as its run there, grey edges and all, at the least; and as wide as it
    // is a pixel past the windows, where a line stopping in a window is past its thinner blurred end.
    int seen = std::max(near.run.to - near.run.from, far.run.to - far.run.from) + 1;
    for (int d = kInsideNearest; d <= kInsideFarthest + kLineEdge; ++d)
        seen = std::max({seen, thickness_at(box.x1 + d), thickness_at(box.x2 - d)});
    const int from = box.x1 + kInsideFarthest + 1;
    const int to = box.x2 - kInsideFarthest - 1;
    bool any_free = false;
    for (int x = from; x <= to; ++x)
        any_free = any_free || print_free[size_t(x - box.x1)];
    std::vector<int> thickness;
    std::vector<double> ink;
    bool thicker_off_faint_print = false;
    for (int x = from; x <= to; ++x)
        if (!any_free || print_free[size_t(x - box.x1)]) {
            thickness.push_back(thickness_at(x));
            ink.push_back(ink_at(x));
            thicker_off_faint_print =
                thicker_off_faint_print || (thickness.back() > seen && !on_faint_print(x));
        }
    if (thickness.empty())
        return {seen, seen, double(seen)};
    const auto median = thickness.begin() + long(thickness.size() / 2);
    std::nth_element(thickness.begin(), median, thickness.end());
    const auto ink_median = ink.begin() + long(ink.size() / 2);
    std::nth_element(ink.begin(), ink_median, ink.end());
    return {seen, thicker_off_faint_print ? *median : std::min(*median, seen), *ink_median};
}

// Whether a line over box `b` of `row`, seen at `near` before its near outline or inside past it and
// at `far` likewise by its far outline, that runs over the paper to the boxes on both its sides, may be
// two strokes meeting in this box rather than one across it: it runs on through one of those boxes (the
// dash of that column meeting this column's), or paper lies in its way across this box (a tick's long
// stroke from the box before, meeting this box's tick). One stroke across this box alone that stops in
// both boxes beside, or short of them, is a line across one box.
bool strokes_meeting(const cv::Mat& image, const std::vector<BoxCrossings>& row, int b, const SeenRun& near,
                     const SeenRun& far) {
    if (!reaches_box_behind(row, b, 1, near.run, near.at) || !reaches_box_behind(row, b, -1, far.run, far.at))
        return false;
    return runs_through_box_beside(image, row, b, -1, near.run, near.at) ||
           runs_through_box_beside(image, row, b, 1, far.run, far.at) ||
           !ink_all_across(image, row[size_t(b)].box, near, far);
}

// Whether a line crossing the paper on both sides of box `middle_box` of `boxes` (at `near_run` before
// it, `far_run` after it) is the strokes of two neighbouring columns ticked on one digit lining up:
// the first tick's long stroke runs from the box before over the paper into this box, where it meets
// this box's own tick (no line of its own past this box's near outline), and this tick's long stroke
// runs on over the paper after it, into the next box at most. A line across the box is seen inside it
// past its outline (over a blank box), or runs on across the box before it or the box after it.
bool two_ticks_across(const std::vector<BoxCrossings>& boxes, int middle_box, const Run& near_run,
                      const Run& far_run) {
    if (middle_box < 1 || middle_box + 1 >= int(boxes.size()))
        return false;
    const BoxCrossings& first = boxes[size_t(middle_box - 1)];
    const BoxCrossings& box = boxes[size_t(middle_box)];
    const BoxCrossings& after = boxes[size_t(middle_box + 1)];
    if (run_in_line(box.near_inside_to_print, box.near_inside_at, near_run, box.near_at) ||
        run_in_line(box.near_against, box.near_inside_at, near_run, box.near_at))
        return false;
    const auto tail = run_in_line(first.far_runs, first.far_at, near_run, box.near_at);
    if (!tail || run_in_line(first.near_runs, first.near_at, *tail, first.far_at))
        return false;
    const auto end = run_in_line(after.near_runs, after.near_at, far_run, box.far_at);
    return !end || !run_in_line(after.far_runs, after.far_at, *end, after.near_at);
}

// Whether a line crossing the paper between box `left` of `boxes` and the box after it (at `left_run`
// beside the one, `right_run` beside the other) is a pupil's tick running on from the one box into
// the other: it crosses the paper on the far side of neither box, and from where it is seen inside
// the left box to where it is seen inside the right one it rises kTickRise pixels or more. A hair or
// a pen line across two boxes crosses one of them side to side or lies level.
bool tick_running_on(const std::vector<BoxCrossings>& boxes, int left, const Run& left_run,
                     const Run& right_run) {
    const BoxCrossings& box = boxes[size_t(left)];
    const BoxCrossings& next = boxes[size_t(left + 1)];
    if (run_in_line(box.near_runs, box.near_at, left_run, box.far_at) ||
        run_in_line(next.far_runs, next.far_at, right_run, next.near_at))
        return false;
    const auto in = run_in_line(box.far_inside, box.far_inside_at, left_run, box.far_at);
    const auto in_next = run_in_line(next.near_inside, next.near_inside_at, right_run, next.near_at);
    return in && in_next && middle(*in) - middle(*in_next) >= kTickRise;
}

// Whether the line crossing the paper between box `left` of `boxes` and the box after it (as
// tick_running_on) crosses one of them side to side as two ticks on one digit side by side do
// (two_ticks_across).
bool two_ticks_in_line(const std::vector<BoxCrossings>& boxes, int left, const Run& left_run,
                       const Run& right_run) {
    const BoxCrossings& box = boxes[size_t(left)];
    const BoxCrossings& next = boxes[size_t(left + 1)];
    const auto before = run_in_line(box.near_runs, box.near_at, left_run, box.far_at);
    const auto after = run_in_line(next.far_runs, next.far_at, right_run, next.near_at);
    if (before && after)
        return false;
    if (after)
        return two_ticks_across(boxes, left + 1, right_run, *after);
    return before && two_ticks_across(boxes, left, *before, left_run);
}

// The lines across the row that lie in box `b` of `boxes` and run on over the paper between it and
// the box beside it, in line with that box's crossing, and are no dirt (no line of `lines` crosses
// that paper in line with them), as line_kind makes them of what is measured: a glass hair across two
// boxes, one that starts or ends inside a box or stops just past one, a pupil's pen line through the
// same digit of two columns, a streak across this box that stops in the other box's outline or just
// inside it. A stroke that only reaches the other box's outline from inside this box is its own box's mark. A
// line of dirt that runs across the box to its other outline and stops there (a hair along the row
// running past the row's end by less than the paper beside its outer box) lies in it as dirt. The band runs
// through the box from where the line crosses the paper beside it, at its slant through the box beside (level
// when nothing else of it is seen), to the paper on the other side. Whether a pupil's stroke of this box
// alone runs over that paper (a tick running on into the next box, a dash to its outline).
bool add_short_lines(const cv::Mat& image, const std::vector<BoxCrossings>& boxes, int b,
                     std::vector<BoxLine>& lines) {
    const int others = kDigitGridTuning.least_boxes_crossed - 1;
    const BoxCrossings& box = boxes[size_t(b)];
    std::vector<BoxLine> found;
    bool stroke = false;
    for (int step : {-1, 1}) {
        const int next = b + step;
        if (next < 0 || next >= int(boxes.size()))
            continue;
        const BoxCrossings& beside = boxes[size_t(next)];
        const std::vector<Run>& toward = step > 0 ? box.far_runs : box.near_runs;
        const std::vector<Run>& away = step > 0 ? box.near_runs : box.far_runs;
        const int toward_at = step > 0 ? box.far_at : box.near_at;
        const int away_at = step > 0 ? box.near_at : box.far_at;
        const std::vector<Run>& facing = step > 0 ? beside.near_runs : beside.far_runs;
        const std::vector<Run>& beyond = step > 0 ? beside.far_runs : beside.near_runs;
        const int facing_at = step > 0 ? beside.near_at : beside.far_at;
        const int beyond_at = step > 0 ? beside.far_at : beside.near_at;
        for (const Run& run : toward) {
            const auto across_the_gap = run_in_line(facing, facing_at, run, toward_at);
            if (!across_the_gap)
                continue;
            const bool dirt = std::any_of(lines.begin(), lines.end(), [&](const BoxLine& line) {
                return !line.down &&
                       in_line(step > 0 ? Run{line.far_from, line.far_to} : Run{line.near_from, line.near_to},
                               run, 0);
            });
            if (dirt)
                continue;
            // A line of dirt that runs on across this box to its other outline and stops there (it
            // runs on through enough boxes the other way) is dirt here too; else the line must run
            // into both boxes past their outlines (line_kind).
            const std::vector<Run>& away_inside = step > 0 ? box.near_inside : box.far_inside;
            const std::vector<Run>& away_against = step > 0 ? box.near_against : box.far_against;
            const int away_inside_at = step > 0 ? box.near_inside_at : box.far_inside_at;
            LineFacts facts;
            facts.found = LineFound::kAcrossRow;
            facts.boxes_crossed = 1 + boxes_run_through(boxes, b, step, run, toward_at, others);
            facts.row.inside_other_outline = run_in_line(away_inside, away_inside_at, run, toward_at) ||
                                             run_in_line(away_against, away_inside_at, run, toward_at);
            // A line across the box and on over the paper to the next box's outline is no pupil's
            // stroke of this box alone either, however far into the next box it runs, unless it is
            // two strokes meeting in it (strokes_meeting).
            const auto through = run_in_line(away, away_at, run, toward_at);
            const SeenRun toward_seen{run, toward_at};
            const SeenRun away_seen{through.value_or(run), away_at};
            const bool across_box =
                through && !(step > 0 ? strokes_meeting(image, boxes, b, away_seen, toward_seen)
                                      : strokes_meeting(image, boxes, b, toward_seen, away_seen));
            const bool into_both = runs_into(box, step < 0, run, toward_at) &&
                                   runs_into(beside, step > 0, *across_the_gap, facing_at);
            const int left = step > 0 ? b : next;
            const Run& left_run = step > 0 ? run : *across_the_gap;
            const Run& right_run = step > 0 ? *across_the_gap : run;
            facts.row.across_box = across_box;
            facts.row.into_both = into_both;
            facts.row.tick_running_on = tick_running_on(boxes, left, left_run, right_run);
            facts.row.two_ticks = two_ticks_in_line(boxes, left, left_run, right_run);
            const LineIs is = line_kind(facts);
            stroke = stroke || is == LineIs::kPupilsStroke;
            const std::optional<LineKind> kind = kind_in_box(is);
            if (!kind)
                continue;
            Run other_side = run;
            if (through) {
                other_side = *through;
            } else if (const auto on = run_in_line(beyond, beyond_at, *across_the_gap, facing_at)) {
                const double slope = (middle(*on) - middle(run)) / double(beyond_at - toward_at);
                const int shift = int(std::lround(slope * (away_at - toward_at)));
                other_side = {run.from + shift, run.to + shift};
            }
            const Run& near = step > 0 ? other_side : run;
            const Run& far = step > 0 ? run : other_side;
            found.push_back({false, box.near_at, near.from, near.to, box.far_at, far.from, far.to, *kind});
        }
    }
    lines.insert(lines.end(), found.begin(), found.end());
    return stroke;
}

// The pixel column of the printed outline of `box` on its left (dx -1) or right (dx 1) side: of the
// columns within kIdentityPrintOff of the box's edge that are ink all along the box's height, the one
// whose lightest pixel there is darkest (the outermost of those as dark), else the edge. The print lies
// up to the alignment's limit off the box's place on the reading copy (the boxes of a row lie 12 pixels
// apart); the outline's grey blur, with a line across it, may be ink all along the column beside it too.
int printed_outline(const cv::Mat& image, const box_rect& box, int dx) {
    const int edge = dx < 0 ? box.x1 : box.x2;
    int outline = edge;
    int darkest = kWhite;
    for (int d = -kIdentityPrintOff; d <= kIdentityPrintOff; ++d) {
        const int x = edge + dx * d;
        if (x < 0 || x >= image.cols)
            continue;
        int lightest = 0;
        for (int y = std::max(box.y1 + 1, 0); y <= std::min(box.y2 - 1, image.rows - 1); ++y)
            lightest = std::max(lightest, int(image.ptr<uchar>(y)[3 * x]));
        if (lightest < kWhite && lightest <= darkest) {
            darkest = lightest;
            outline = x;
        }
    }
    return outline;
}

// Where `box` is printed on `image`: its printed outlines (printed_outline, printed_row).
box_rect printed_box(const cv::Mat& image, const box_rect& box) {
    return {printed_outline(image, box, -1), printed_row(image, box, -1), printed_outline(image, box, 1),
            printed_row(image, box, 1)};
}

// How many pixel columns past the printed outline of `box` on its left (dx -1) or right (dx 1) side
// a line seen inside the box at `run` (at pixel column `run_at`) runs on level over the paper, up to
// `most`: at each of them it crosses the paper in line with `run`, 1 to `widest` pixels across. Next
// to the outline the line counts where it is darker than halfway from the paper to its darkest inside
// the box: the blurred end of a line stopping a unit past the outline or nearer is lighter; the
// outline's own blur may hide the line there, and the line is then looked for past it.
int reach_past_outline(const cv::Mat& image, const box_rect& box, int dx, const Run& run, int run_at,
                       int most, int widest) {
    const int outline = printed_outline(image, box, dx);
    const int half_dark = (kWhite + darkest_along(image, run_at, run)) / 2;
    int reach = 0;
    for (int d = 1; d <= most; ++d) {
        const int x = outline + dx * d;
        const std::vector<Run> runs = line_runs(
            box.y1 - kFarthest, box.y2 + kFarthest, widest, [&](int y) { return inked(image, x, y); },
            [&](int y) { return !inked(image, x, y); });
        const auto seen = run_in_line(runs, x, run, run_at);
        if (seen && (d > 1 || darkest_along(image, x, *seen) <= half_dark))
            reach = d;
        else if (d > 1)
            break;
    }
    return reach;
}

// A line seen level through a box: where it is seen by its near and far outlines; `inside`: seen inside
// the box past one of them or both, not only over the paper beside it.
struct LevelLine {
    SeenRun near;
    SeenRun far;
    bool inside = false;
};

// A line seen level through box `b` of `row`: inside it past both its outlines, in line; or inside it
// past one of them only, and taken to lie level on past the other, where a stroke of the printed digit
// (the flag of a 1, the foot of a 9) or the blur of the box's top or bottom outline meets the line and
// leaves no paper beside it; or over the paper on both its sides only, in line, and dark all across the
// box (ink_all_across), where the blur of its top or bottom outline meets the line past both outlines.
// Such a line that may be two strokes meeting in this box (strokes_meeting: the dashes of two
// neighbouring columns marked on one digit) is left out.
std::vector<LevelLine> seen_level_through(const cv::Mat& image, const std::vector<BoxCrossings>& row, int b) {
    const BoxCrossings& crossings = row[size_t(b)];
    const int distance = crossings.far_inside_at - crossings.near_inside_at;
    std::vector<LevelLine> seen;
    for (const Run& near : crossings.near_inside)
        for (const Run& far : crossings.far_inside)
            if (in_line(near, far, distance))
                seen.push_back({{near, crossings.near_inside_at}, {far, crossings.far_inside_at}, true});
    const auto seen_on_one_side = [&](const Run& run, int at) {
        const LevelLine level{{run, crossings.near_inside_at}, {run, crossings.far_inside_at}, true};
        if (!strokes_meeting(image, row, b, level.near, level.far))
            seen.push_back(level);
    };
    for (const Run& near : crossings.near_inside)
        if (!any_in_line(crossings.far_inside, near, distance))
            seen_on_one_side(near, crossings.near_inside_at);
    for (const Run& far : crossings.far_inside)
        if (!any_in_line(crossings.near_inside, far, distance))
            seen_on_one_side(far, crossings.far_inside_at);
    const int across = crossings.far_at - crossings.near_at;
    for (const Run& near : crossings.near_runs)
        for (const Run& far : crossings.far_runs) {
            const SeenRun near_seen{near, crossings.near_at};
            const SeenRun far_seen{far, crossings.far_at};
            if (!in_line(near, far, across) ||
                any_in_line(crossings.near_inside, near, crossings.near_inside_at - crossings.near_at) ||
                any_in_line(crossings.far_inside, far, crossings.far_at - crossings.far_inside_at))
                continue;
            if (ink_all_across(image, crossings.box, near_seen, far_seen) &&
                !strokes_meeting(image, row, b, near_seen, far_seen))
                seen.push_back({near_seen, far_seen});
        }
    return seen;
}

// What was measured of a line seen level through one box alone; `added`: taken for a line across that
// box (else a pupil's stroke).
struct SeenInOneBox {
    OneBoxLineFacts facts;
    bool added = false;
};

// Row `row` of the digit columns `columns`, and the place of the box of one of them in it.
struct RowOfBoxes {
    const box_rows& columns;
    int row = 0;
    box_rect place;
    // The working copy, where the print fainter than the measuring copy's paper level shows; empty where
    // it is not known.
    const cv::Mat& working;
};

// Per pixel column `from` to `to` off the left outline of the box of `boxes` by its place: whether the
// row's printed digit (as its boxes show it in the median) leaves the box's paper there, off the rows
// of its printed outlines.
std::vector<bool> print_free_columns(const RowOfBoxes& boxes, int from, int to, const cv::Mat& image);

// Where the row's printed digit shows about `box` (a box of `boxes`' row) on the working copy and not on
// `measuring`, as the row's boxes show it in the median: `film_depth` (kDigitGridTuning) darker than their
// paper inside them (its median there) where `measuring` shows paper, off the rows of their printed
// outlines (ink all along the box's middle).
FaintPrint faint_print_about(const RowOfBoxes& boxes, const box_rect& box, const cv::Mat& measuring);

// A line that runs level through `box`, box `b` of `row` (seen_level_through), and on over the paper past
// both its printed outlines, and that no line of `lines` explains: a line across this one box that is no
// pupil's dash (one_box_reach, dash_run, strike_reach) nor dirt, as line_kind makes it of what is
// measured. A pupil's strike past both sides of the box looks alike: the box is a doubt where the line
// alone would be a mark. Whether any line is seen level through the box at all (the box's printed top
// or bottom outline is none); `found`: what was measured of the line added, else of the first pupil's
// stroke seen.
bool add_one_box_line(const cv::Mat& image, const box_rect& box, const RowOfBoxes& boxes_row,
                      const std::vector<BoxCrossings>& row, int b, int widest, std::vector<BoxLine>& lines,
                      std::optional<SeenInOneBox>& found) {
    const DigitGridTuning& tuning = kDigitGridTuning;
    // The box between where a line is looked for inside it by its two outlines.
    const box_rect between_windows{box.x1 + kInsideFarthest, box.y1, box.x2 - kInsideFarthest, box.y2};
    // Whether `run` lies on the rows of the box's printed top or bottom outline and their blur.
    const int top_print = printed_row(image, box, -1);
    const int top_inner = inner_edge_of_print(image, box, -1);
    const int bottom_inner = inner_edge_of_print(image, box, 1);
    const int bottom_print = printed_row(image, box, 1);
    const auto on_print = [&](const Run& run) {
        return (run.from >= top_print && run.to <= top_inner) ||
               (run.from >= bottom_inner && run.to <= bottom_print);
    };
    bool seen = false;
    for (const LevelLine& level : seen_level_through(image, row, b)) {
        const SeenRun& near = level.near;
        const SeenRun& far = level.far;
        const bool explained = std::any_of(lines.begin(), lines.end(), [&](const BoxLine& line) {
            return !line.down && in_line(Run{line.near_from, line.near_to}, near.run, 0);
        });
        if (explained) {
            seen = true;
            continue;
        }
        LineFacts line_facts;
        line_facts.found = LineFound::kInOneBox;
        OneBoxLineFacts& facts = line_facts.one_box;
        facts.reach_left = reach_past_outline(image, box, -1, near.run, near.at, tuning.dash_run, widest);
        facts.reach_right = reach_past_outline(image, box, 1, far.run, far.at, tuning.dash_run, widest);
        facts.inside = level.inside;
        facts.dark_all_across = ink_all_across(image, between_windows, near, far);
        const Thickness thickness = thickness_of(
            image, box, near, far,
            print_free_columns(boxes_row, box.x1 - boxes_row.place.x1, box.x2 - boxes_row.place.x1, image),
            faint_print_about(boxes_row, box, image));
        facts.thickness_seen = thickness.seen;
        facts.thickness = thickness.across;
        facts.ink_across = thickness.ink_across;
        facts.box_height = box.y2 - box.y1;
        facts.on_outline = on_print(near.run) && on_print(far.run);
        const LineIs is = line_kind(line_facts);
        if (is == LineIs::kNothing)
            continue;
        seen = true;
        const std::optional<LineKind> kind = kind_in_box(is);
        if (!kind) {
            if (is == LineIs::kPupilsStroke && !found)
                found = SeenInOneBox{facts, false};
            continue;
        }
        lines.push_back({false, near.at, near.run.from, near.run.to, far.at, far.run.from, far.run.to, *kind,
                         is == LineIs::kInOneBox});
        found = SeenInOneBox{facts, true};
        break;
    }
    return seen;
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

std::vector<bool> print_free_columns(const RowOfBoxes& boxes, int from, int to, const cv::Mat& image) {
    const box_rect& place = boxes.place;
    const int reach = kIdentityPrintOff;
    const int width = place.x2 - place.x1;
    const auto inked_at = [&](int dx, int dy) {
        return row_pixel(boxes.columns, boxes.row, dx, dy, image)[0] != kWhite;
    };
    std::vector<bool> free(size_t(std::max(to - from + 1, 0)), true);
    for (int dy = -reach; dy <= place.y2 - place.y1 + reach; ++dy) {
        // A printed top or bottom outline is ink all along the box's middle.
        bool all_along = true;
        for (int dx = kInsideNearest; dx <= width - kInsideNearest && all_along; ++dx)
            all_along = inked_at(dx, dy);
        if (all_along)
            continue;
        for (int dx = from; dx <= to; ++dx)
            if (free[size_t(dx - from)] && inked_at(dx, dy))
                free[size_t(dx - from)] = false;
    }
    return free;
}

FaintPrint faint_print_about(const RowOfBoxes& boxes, const box_rect& box, const cv::Mat& measuring) {
    FaintPrint faint(box);
    const cv::Mat& working = boxes.working;
    if (working.type() != CV_8UC3)
        return faint;
    const box_rect& place = boxes.place;
    const auto shown = [&](int x, int y, const cv::Mat& image) {
        return int(row_pixel(boxes.columns, boxes.row, x - place.x1, y - place.y1, image)[0]);
    };
    std::vector<int> inside;
    for (int y = box.y1 + kOffOutline; y <= box.y2 - kOffOutline; ++y)
        for (int x = box.x1 + kInsideNearest; x <= box.x2 - kInsideNearest; ++x)
            inside.push_back(shown(x, y, working));
    if (inside.empty())
        return faint;
    const auto middle = inside.begin() + long(inside.size() / 2);
    std::nth_element(inside.begin(), middle, inside.end());
    const double print_below = *middle - kDigitGridTuning.film_depth;
    for (int y = box.y1; y <= box.y2; ++y) {
        bool all_along = true;
        for (int x = box.x1 + kInsideNearest; x <= box.x2 - kInsideNearest && all_along; ++x)
            all_along = shown(x, y, working) <= print_below;
        if (all_along)
            continue;
        for (int x = box.x1 - 1; x <= box.x2 + 1; ++x)
            if (shown(x, y, working) <= print_below && shown(x, y, measuring) == kWhite)
                faint.set(x, y);
    }
    return faint;
}

// Where the line's band lies at `at` (a row down, a pixel column across), kBandMargin (down) or
// kBandMarginAcross wider on each side.
std::pair<int, int> band_at(const BoxLine& line, int at) {
    // Seen at one place only (a box too narrow to see it apart by both outlines): level.
    const double t =
        line.far_at == line.near_at ? 0.0 : double(at - line.near_at) / double(line.far_at - line.near_at);
    const double from = line.near_from + t * (line.far_from - line.near_from);
    const double to = line.near_to + t * (line.far_to - line.near_to);
    const int margin = line.down ? kBandMargin : kBandMarginAcross;
    return {int(std::floor(from)) - margin, int(std::ceil(to)) + margin};
}

// How far about a box the print of its row is looked up: the paper the band is taken out of, and a
// pixel more for the print's blur.
constexpr int kPrintReach = kFarthest + 1;

// Whether (x, y) lies in the band of one of `box_lines`, or `wider` pixels beside it.
bool in_any_band(const std::vector<BoxLine>& box_lines, int x, int y, int wider) {
    return std::any_of(box_lines.begin(), box_lines.end(), [&](const BoxLine& line) {
        const auto [from, to] = band_at(line, line.down ? y : x);
        const int across = line.down ? x : y;
        return across >= from - wider && across <= to + wider;
    });
}

// The print of a row's blank boxes about one box of the row: per pixel of the box and of the paper
// about it, the median of each channel over the boxes of the row known to be blank, leaving out the
// pixels of theirs that a line's band (or its grey edge) runs over. Unknown where no such box shows
// the pixel: a median over every box of the row is a mark where most columns mark the row's digit.
class RowPrint {
public:
    RowPrint(const box_rows& columns, const ColumnLines& lines, const BlankBoxes& blank, int row,
             const box_rect& box, const cv::Mat& image)
        : origin_(box.x1 - kPrintReach, box.y1 - kPrintReach),
          print_(box.y2 - box.y1 + 1 + 2 * kPrintReach, box.x2 - box.x1 + 1 + 2 * kPrintReach, CV_8UC3,
                 cv::Scalar::all(kWhite)),
          known_(print_.size(), CV_8UC1, cv::Scalar(0)) {
        std::vector<const box_rect*> shown;
        std::vector<const std::vector<BoxLine>*> shown_lines;
        for (int c = 0; c < columns.size(); ++c)
            if (row < columns[c].size() && size_t(c) < blank.size() &&
                size_t(row) < blank[size_t(c)].size() && blank[size_t(c)][size_t(row)]) {
                shown.push_back(&columns[c][row]);
                shown_lines.push_back(&lines[size_t(c)][size_t(row)]);
            }
        std::vector<uchar> channels[3];
        for (int py = 0; py < print_.rows; ++py)
            for (int px = 0; px < print_.cols; ++px) {
                for (auto& channel : channels)
                    channel.clear();
                for (size_t b = 0; b < shown.size(); ++b) {
                    const int x = shown[b]->x1 - kPrintReach + px;
                    const int y = shown[b]->y1 - kPrintReach + py;
                    if (x < 0 || y < 0 || x >= image.cols || y >= image.rows ||
                        in_any_band(*shown_lines[b], x, y, kLineEdge))
                        continue;
                    const cv::Vec3b pixel = image.at<cv::Vec3b>(y, x);
                    for (int ch = 0; ch < 3; ++ch)
                        channels[ch].push_back(pixel[ch]);
                }
                if (channels[0].empty())
                    continue;
                cv::Vec3b& median = print_.at<cv::Vec3b>(py, px);
                for (int ch = 0; ch < 3; ++ch) {
                    const auto middle = channels[ch].begin() + long(channels[ch].size() / 2);
                    std::nth_element(channels[ch].begin(), middle, channels[ch].end());
                    median[ch] = *middle;
                }
                known_.at<uchar>(py, px) = 1;
            }
    }

    // The print at (x, y) of the image (in the box or up to kPrintReach about it), unknown elsewhere.
    std::optional<cv::Vec3b> at(int x, int y) const {
        const int px = x - origin_.x;
        const int py = y - origin_.y;
        if (px < 0 || py < 0 || px >= print_.cols || py >= print_.rows || !known_.at<uchar>(py, px))
            return std::nullopt;
        return print_.at<cv::Vec3b>(py, px);
    }

private:
    cv::Point origin_;
    cv::Mat print_;
    cv::Mat known_;
};

// Whether the band of `line` holds ink at pixel column `x`.
bool band_inked(const BoxLine& line, int x, const cv::Mat& image) {
    const auto [from, to] = band_at(line, x);
    for (int y = std::max(from, 0); y <= std::min(to, image.rows - 1); ++y)
        if (image.at<cv::Vec3b>(y, x)[0] != kWhite)
            return true;
    return false;
}

// Whether the band of `line`, a line of dirt across the row through `box`, lies on a fill inside the
// box: row by row of the band (counted from its edge), off the box's outline and its blur, the box is
// darker on average than where the line lies over the paper beside it, by `filled` luminance steps
// over those rows, each pixel counted by how much darker it is than the row's blank print (`print`;
// paper where it is unknown): the print may lie up to the alignment's limit off the box's place, its
// outline in the band. The line's grey edges, paper beside the box, lie on the fill inside it; over a
// blank box they lie on its paper and its printed digit. Paper beside the box that the line does not
// reach (it stops on the box's outline or just past it) tells nothing of it.
bool fill_under_band(const box_rect& box, const BoxLine& line, const RowPrint& print, const cv::Mat& image) {
    std::vector<double> inside, beside;
    std::vector<int> inside_count, beside_count;
    for (int x = std::max(box.x1 - kFarthest, 0); x <= std::min(box.x2 + kFarthest, image.cols - 1); ++x) {
        const bool in_box = x >= box.x1 + kOffOutline && x <= box.x2 - kOffOutline;
        const bool on_paper = (x >= box.x1 - kFarthest && x <= box.x1 - kNearest) ||
                              (x >= box.x2 + kNearest && x <= box.x2 + kFarthest);
        if ((!in_box && !on_paper) || (on_paper && !band_inked(line, x, image)))
            continue;
        const auto [from, to] = band_at(line, x);
        for (int y = std::max(from, 0); y <= std::min(to, image.rows - 1); ++y) {
            if (in_box && (y < box.y1 + kOffOutline || y > box.y2 - kOffOutline))
                continue;
            const size_t r = size_t(y - from);
            std::vector<double>& sums = in_box ? inside : beside;
            std::vector<int>& counts = in_box ? inside_count : beside_count;
            if (sums.size() <= r) {
                sums.resize(r + 1, 0.0);
                counts.resize(r + 1, 0);
            }
            const std::optional<cv::Vec3b> blank = print.at(x, y);
            sums[r] += double(image.at<cv::Vec3b>(y, x)[0]) - (blank ? (*blank)[0] : kWhite);
            ++counts[r];
        }
    }
    double darker = 0.0;
    int rows = 0;
    for (size_t r = 0; r < inside.size() && r < beside.size(); ++r)
        if (inside_count[r] > 0 && beside_count[r] > 0) {
            darker += inside[r] / inside_count[r] - beside[r] / beside_count[r];
            ++rows;
        }
    return rows > 0 && darker / rows < -kFilled;
}

// Takes the ink of `box_lines` out of `box` and the paper about it (up to kFarthest off its outline)
// on `clean`: a pixel of a line's band gets the row's blank print (`print`; paper where it is
// unknown), darkened by what a mark under the line shows on either side of the band.
void take_out_lines(const box_rect& box, const RowPrint& print, const std::vector<BoxLine>& box_lines,
                    const cv::Mat& image, cv::Mat& clean) {
    const cv::Vec3b paper(kWhite, kWhite, kWhite);
    const auto interior = [&](int x, int y) {
        return x >= box.x1 + kOffOutline && x <= box.x2 - kOffOutline && y >= box.y1 + kOffOutline &&
               y <= box.y2 - kOffOutline && x >= 0 && y >= 0 && x < image.cols && y < image.rows;
    };
    // The darkest of the blank print about a pixel: it lies a pixel this way or that from box to box.
    // Unknown where none of it is known.
    const auto darkest_blank = [&](int x, int y) -> std::optional<int> {
        std::optional<int> darkest;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (const auto blank = print.at(x + dx, y + dy))
                    darkest = std::min(darkest.value_or(kWhite), int((*blank)[0]));
        return darkest;
    };
    for (const BoxLine& line : box_lines) {
        const auto in_band = [&](int x, int y) {
            const auto [from, to] = band_at(line, line.down ? y : x);
            const int across = line.down ? x : y;
            return across >= from && across <= to;
        };
        // How much darker than the row's blank print the box is beside the band, off its outline, on
        // average: a fill or pencil over most of the box.
        double seen = 0.0;
        double expected = 0.0;
        int pixels = 0;
        for (int y = box.y1 + kOffOutline; y <= box.y2 - kOffOutline; ++y)
            for (int x = box.x1 + kOffOutline; x <= box.x2 - kOffOutline; ++x) {
                const auto blank = print.at(x, y);
                if (!in_band(x, y) && interior(x, y) && blank) {
                    seen += image.at<cv::Vec3b>(y, x)[0];
                    expected += (*blank)[0];
                    ++pixels;
                }
            }
        const double darker = pixels > 0 ? (seen - expected) / pixels : 0.0;
        // Across a box only 9 pixels tall the band leaves a row of it beside, where the outline's blur,
        // a pixel off from box to box, is darker than the row's print as a fill is: there a fill is
        // carried from beside the band alone.
        const double fill_shift = line.down && darker < -kFilled ? darker : 0.0;
        // A line of dirt along a row runs through the fills of every column that marks the row's
        // digit, and its band leaves little or nothing of the box beside it: where the band is much
        // darker in the box than where the line crosses the paper on both sides of it, a fill or a
        // pupil's blob lies under the line, and the band is left as it is.
        if (!line.down && line.kind == LineKind::kDirt && fill_under_band(box, line, print, image))
            continue;
        // The band is taken out of the paper about the box too, where drops beside it are looked for.
        // In the box, a mark beside the band (a tick's stroke, a fill) is carried into it: the darkest
        // of the pixels just beside the band and of those as far beside it as the pixel lies in it;
        // where none is a mark, a fill over most of the box is carried as its average.
        for (int y = box.y1 - kFarthest; y <= box.y2 + kFarthest; ++y)
            for (int x = box.x1 - kFarthest; x <= box.x2 + kFarthest; ++x) {
                if (x < 0 || y < 0 || x >= clean.cols || y >= clean.rows || !in_band(x, y))
                    continue;
                const cv::Vec3b under = print.at(x, y).value_or(paper);
                cv::Vec3b& out = clean.at<cv::Vec3b>(y, x);
                out = under;
                if (x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2)
                    continue;
                const auto [from, to] = band_at(line, line.down ? y : x);
                const int across = line.down ? x : y;
                const int mirrors[] = {from - 1, to + 1, from - 1 - (across - from), to + 1 + (to - across)};
                double best = 0.0;
                cv::Point carried(-1, -1);
                for (int m : mirrors) {
                    const cv::Point p = line.down ? cv::Point(m, y) : cv::Point(x, m);
                    if (!interior(p.x, p.y) || !print.at(p.x, p.y))
                        continue;
                    const auto darkest = darkest_blank(p.x, p.y);
                    const double shade = double(image.at<cv::Vec3b>(p.y, p.x)[0]) - *darkest;
                    if (shade < -kCarried && shade < best) {
                        best = shade;
                        carried = p;
                    }
                }
                if (carried.x >= 0) {
                    const cv::Vec3b mark = image.at<cv::Vec3b>(carried.y, carried.x);
                    const cv::Vec3b blank = *print.at(carried.x, carried.y);
                    for (int ch = 0; ch < 3; ++ch)
                        out[ch] = cv::saturate_cast<uchar>(under[ch] + double(mark[ch]) - blank[ch]);
                } else {
                    for (int ch = 0; ch < 3; ++ch)
                        out[ch] = cv::saturate_cast<uchar>(under[ch] + fill_shift);
                }
            }
    }
}

// `working` with the paper about the boxes of `columns` (the median of the paper beside them) white: a
// film, `film_depth` darker than it, is ink on it as a mark is.
cv::Mat film_copy(const box_rows& columns, const cv::Mat& working) {
    if (working.type() != CV_8UC3)
        return working;
    std::vector<uchar> paper;
    for (const box_row& column : columns)
        for (const box_rect& box : column)
            for (const cv::Point& p : {cv::Point(box.x1 - kMiddle, (box.y1 + box.y2) / 2),
                                       cv::Point(box.x2 + kMiddle, (box.y1 + box.y2) / 2),
                                       cv::Point((box.x1 + box.x2) / 2, box.y1 - kMiddle),
                                       cv::Point((box.x1 + box.x2) / 2, box.y2 + kMiddle)})
                if (p.x >= 0 && p.y >= 0 && p.x < working.cols && p.y < working.rows)
                    paper.push_back(working.at<cv::Vec3b>(p)[0]);
    cv::Mat film = working.clone();
    if (paper.empty())
        return film;
    const auto middle = paper.begin() + long(paper.size() / 2);
    std::nth_element(paper.begin(), middle, paper.end());
    lift_paper(film, int(*middle) - int(kDigitGridTuning.film_depth) + 1);
    return film;
}

// Whether the print of the boxes of `row` (row_pixel, about the box at `row.place`) is paper at (x, y) of
// `image`, at the pixels beside it along the row and at those `rows` above and below them.
bool print_paper_about(const RowOfBoxes& row, int x, int y, const cv::Mat& image, int rows = 0) {
    for (int dy = -rows; dy <= rows; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (row_pixel(row.columns, row.row, x + dx - row.place.x1, y + dy - row.place.y1, image)[0] !=
                kWhite)
                return false;
    return true;
}

// Inside `box`, past its left (dx -1) or right (dx 1) outline, the runs as runs_inside finds them that
// lie against the box's printed top or bottom outline with no paper between (a hair along it, the print
// a pixel or two off the box's place): where the row's print (`row`) shows paper the run is ink, where it
// shows ink (the outline and its blur) it ends as in paper. Those in line with a run of `beside` (at
// `beside_at`, the paper on that side) that run along the outline as a line does: the line crossing that
// paper runs on into the box.
std::vector<Run> runs_inside_against_print(const cv::Mat& image, const box_rect& box, int dx, int widest,
                                           const RowOfBoxes& row, const std::vector<Run>& beside,
                                           int beside_at) {
    if (beside.empty())
        return {};
    std::vector<Run> runs = runs_inside_by(box, dx, widest, {box.y1 + 1, box.y2 - 1}, [&](int x, int y) {
        return inked(image, x, y) && print_paper_about(row, x, y, image);
    });
    const int inside_at = (dx < 0 ? box.x1 : box.x2) - dx * kInsideMiddle;
    // A hair along the outline is a row thick and a row of grey edge at most (the outline's blur is print),
    // leaves the box's paper past one of its edges all along the box (a pixel of grey edge apart), but for
    // the print (a pixel this way or that from box to box), and lies level along the box (one of its rows
    // ink all along it): a pen's stroke or a fill against the outline is thicker, a tick's body holds ink
    // past it, its stroke slants.
    const auto paper_along = [&](int y) {
        if (inked(image, inside_at, y))
            return false;
        for (int x = box.x1 + kInsideNearest; x <= box.x2 - kInsideNearest; ++x)
            if (inked(image, x, y) && print_paper_about(row, x, y, image, 1))
                return false;
        return true;
    };
    const auto paper_past = [&](const Run& run) {
        for (int d = 1; d <= kLineEdge + 1; ++d)
            if (paper_along(run.from - d) || paper_along(run.to + d))
                return true;
        return false;
    };
    const auto level_along = [&](const Run& run) {
        for (int y = run.from; y <= run.to; ++y)
            if (ink_all_along(image, box, y))
                return true;
        return false;
    };
    const auto along_the_outline = [&](const Run& run) {
        return run_in_line(beside, beside_at, run, inside_at) && run.to - run.from <= kLineEdge &&
               paper_past(run) && level_along(run);
    };
    runs.erase(
        std::remove_if(runs.begin(), runs.end(), [&](const Run& run) { return !along_the_outline(run); }),
        runs.end());
    return runs;
}

// The paper on both sides of `box` and inside it past its outlines, crossed along its row (`row`, the
// box's row and its place in it).
BoxCrossings crossings_across(const cv::Mat& measuring, const box_rect& box, int widest,
                              const RowOfBoxes& row) {
    BoxCrossings crossings{
        runs_across(measuring, box, -1, widest),
        box.x1 - kMiddle,
        runs_across(measuring, box, 1, widest),
        box.x2 + kMiddle,
        runs_inside(measuring, box, -1, widest),
        box.x1 + kInsideMiddle,
        runs_inside(measuring, box, 1, widest),
        box.x2 - kInsideMiddle,
        runs_inside(measuring, box, -1, widest,
                    {printed_row(measuring, box, -1) + 1, printed_row(measuring, box, 1) - 1}),
        box};
    crossings.near_against =
        runs_inside_against_print(measuring, box, -1, widest, row, crossings.near_runs, crossings.near_at);
    crossings.far_against =
        runs_inside_against_print(measuring, box, 1, widest, row, crossings.far_runs, crossings.far_at);
    return crossings;
}

// What a line across the row over the paper between a box and the box beside it is (line_kind).
LineIs row_line_kind(const RowLineFacts& facts, int boxes_crossed) {
    if (boxes_crossed >= kDigitGridTuning.least_boxes_crossed && facts.inside_other_outline)
        return LineIs::kDirt;
    if ((!facts.across_box && !facts.into_both) || facts.tick_running_on)
        return LineIs::kPupilsStroke;
    if (facts.two_ticks)
        return LineIs::kTickStrokes;
    return facts.into_both ? LineIs::kAcrossTwoBoxes : LineIs::kAcrossOneBox;
}

// Whether a line seen level through one box alone runs across the box's middle as a stroke does, off
// its printed top and bottom outlines: as thick there as half its thickness where it is seen by the
// box's outlines, or thicker (a stroke keeps its thickness along its length; the blur of a box's
// outline printed off its place, seen thick by the outlines, leaves little or nothing there).
bool across_the_middle(const OneBoxLineFacts& facts) {
    return !facts.on_outline && facts.thickness > 0 && 2 * facts.thickness >= facts.thickness_seen;
}

// What a line seen level through one box alone is (line_kind): nothing seen, a pupil's stroke, a line
// past both outlines, or one in that box alone.
enum class OneBoxLine { kNothing, kPupilsStroke, kPastBoth, kInOneBox };
OneBoxLine one_box_line(const OneBoxLineFacts& facts) {
    const DigitGridTuning& tuning = kDigitGridTuning;
    const int shorter = std::min(facts.reach_left, facts.reach_right);
    const int longer = std::max(facts.reach_left, facts.reach_right);
    const bool past_both = shorter >= tuning.one_box_reach;
    if (!past_both && facts.on_outline)
        return OneBoxLine::kNothing;
    // A dash; or a fill, thicker across the box's middle than half the box's height (a line of dirt is
    // thinner).
    if ((longer >= tuning.dash_run && shorter < tuning.strike_reach) ||
        2 * facts.thickness > facts.box_height)
        return OneBoxLine::kPupilsStroke;
    // A line in the box alone holds no more ink across it than half the box's height: a pale pencil fill,
    // whose soft edges the count of rows darker than halfway leaves out, holds more.
    const bool as_a_line = facts.inside && longer < tuning.dash_run && facts.dark_all_across &&
                           facts.thickness <= facts.thickness_seen &&
                           2 * facts.ink_across <= facts.box_height;
    if (!past_both && !as_a_line)
        return OneBoxLine::kPupilsStroke;
    if (facts.columns_dashed && across_the_middle(facts))
        return OneBoxLine::kPupilsStroke;
    return past_both ? OneBoxLine::kPastBoth : OneBoxLine::kInOneBox;
}

} // namespace

LineIs line_kind(const LineFacts& facts) {
    switch (facts.found) {
    case LineFound::kThroughBoxes:
        return facts.boxes_crossed >= kDigitGridTuning.least_boxes_crossed ? LineIs::kDirt : LineIs::kNothing;
    case LineFound::kAcrossRow:
        return row_line_kind(facts.row, facts.boxes_crossed);
    case LineFound::kInOneBox:
        switch (one_box_line(facts.one_box)) {
        case OneBoxLine::kNothing:
            return LineIs::kNothing;
        case OneBoxLine::kPupilsStroke:
            return LineIs::kPupilsStroke;
        case OneBoxLine::kPastBoth:
            return LineIs::kAcrossOneBox;
        case OneBoxLine::kInOneBox:
            return LineIs::kInOneBox;
        }
        break;
    }
    return LineIs::kNothing;
}

namespace {

// What was seen level through box `box` of column `column` alone (add_one_box_line).
struct LineInOneBox {
    int column = 0;
    int box = 0;
    SeenInOneBox seen;
};

// Whether a line seen level through one box alone is a pupil's dash where the sheet's columns are
// dashed: a stroke across the box's middle (across_the_middle), no fill.
bool dash_where_columns_dashed(const OneBoxLineFacts& facts) {
    LineFacts dashed;
    dashed.found = LineFound::kInOneBox;
    dashed.one_box = facts;
    dashed.one_box.columns_dashed = true;
    return across_the_middle(facts) && 2 * facts.thickness <= facts.box_height &&
           line_kind(dashed) == LineIs::kPupilsStroke;
}

// `lines` without the lines across one box alone (`found`, each the last line of its box) that are a
// pupil's dashes: where more than `dashed_columns` of the `columns` digit columns hold one dash each,
// seen level through one box alone (a line across it, or a pupil's stroke), the pupil marks by dashes.
void take_out_dashes(const std::vector<LineInOneBox>& found, int columns, ColumnLines& lines) {
    std::vector<int> per_column(size_t(columns), 0);
    for (const LineInOneBox& line : found)
        if (dash_where_columns_dashed(line.seen.facts))
            ++per_column[size_t(line.column)];
    const long dashed = std::count(per_column.begin(), per_column.end(), 1);
    if (double(dashed) <= kDigitGridTuning.dashed_columns * columns)
        return;
    for (const LineInOneBox& line : found)
        if (line.seen.added && per_column[size_t(line.column)] == 1 &&
            dash_where_columns_dashed(line.seen.facts))
            lines[size_t(line.column)][size_t(line.box)].pop_back();
}

} // namespace

LinesOverBox lines_over_box(const std::vector<BoxLine>& through, bool pale) {
    if (through.empty())
        return pale ? LinesOverBox::kPale : LinesOverBox::kNone;
    const auto short_of_dirt = [](const BoxLine& line) { return line.short_of_dirt(); };
    if (std::none_of(through.begin(), through.end(), short_of_dirt))
        return LinesOverBox::kDirt;
    const bool ticks = std::all_of(through.begin(), through.end(), [](const BoxLine& line) {
        return !line.short_of_dirt() || line.kind == LineKind::kTickStrokes;
    });
    return ticks ? LinesOverBox::kTickStrokes : LinesOverBox::kShortOfDirt;
}

namespace {

// Per column, per box of the column: a pupil's stroke of that box alone runs over the paper beside it
// (add_short_lines).
using StrokesAcross = std::vector<std::vector<bool>>;

// The lines through the boxes of `columns` (lines_through_boxes), looked for about the boxes as given,
// and the boxes a pupil's stroke runs out of. A line in one box alone is not looked for in the boxes of
// `strokes_seen` (where they are printed, a pupil's stroke was seen running out of them).
std::pair<ColumnLines, StrokesAcross> lines_about(const box_rows& columns, const cv::Mat& measuring,
                                                  const cv::Mat& working, int widest,
                                                  const StrokesAcross& strokes_seen) {
    ColumnLines lines(size_t(columns.size()));
    StrokesAcross strokes(size_t(columns.size()));
    std::vector<LineInOneBox> in_one_box;
    for (int c = 0; c < columns.size(); ++c) {
        const box_row& boxes = columns[c];
        const int n = boxes.size();
        lines[size_t(c)].resize(size_t(n));
        // Down the column: the paper above every box is the paper below the box above it.
        std::vector<BoxCrossings> down(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            BoxCrossings& box = down[size_t(k)];
            box.near_runs = runs_down(measuring, boxes[k], -1, widest);
            box.near_at = boxes[k].y1 - kMiddle;
            if (k > 0) {
                down[size_t(k - 1)].far_runs = box.near_runs;
                down[size_t(k - 1)].far_at = box.near_at;
            }
        }
        if (n > 0) {
            down[size_t(n - 1)].far_runs = runs_down(measuring, boxes[n - 1], 1, widest);
            down[size_t(n - 1)].far_at = boxes[n - 1].y2 + kMiddle;
        }
        for (int k = 0; k < n; ++k) {
            std::vector<BoxLine>& through = lines[size_t(c)][size_t(k)];
            add_lines(true, down, k, through);
            // Across the row: the box and the boxes beside it, left to right, among all the columns,
            // as far as a line must run to be dirt. Past the row's outer box lies paper, no box: a
            // line through two boxes is one at the row's ends as in its middle.
            std::vector<box_rect> row{boxes[k]};
            int b = 0;
            for (int step = 0; step + 1 < kDigitGridTuning.least_boxes_crossed; ++step) {
                if (const box_rect* left = beside(columns, k, row.front(), -1)) {
                    row.insert(row.begin(), *left);
                    ++b;
                }
                if (const box_rect* right = beside(columns, k, row.back(), 1))
                    row.push_back(*right);
            }
            std::vector<BoxCrossings> across;
            for (const box_rect& box : row)
                across.push_back(crossings_across(measuring, box, widest, {columns, k, box, working}));
            add_lines(false, across, b, through);
            strokes[size_t(c)].push_back(add_short_lines(measuring, across, b, through));
            if (size_t(c) < strokes_seen.size() && size_t(k) < strokes_seen[size_t(c)].size() &&
                strokes_seen[size_t(c)][size_t(k)])
                continue;
            // A line seen level through the box nowhere by its place is looked for where the box is
            // printed: the print lies a pixel or two off the box's place, and a line in this box alone
            // may lie against its printed outlines.
            const RowOfBoxes row_of_boxes{columns, k, boxes[k], working};
            std::optional<SeenInOneBox> found;
            if (!add_one_box_line(measuring, boxes[k], row_of_boxes, across, b, widest, through, found)) {
                const box_rect printed = printed_box(measuring, boxes[k]);
                across[size_t(b)] = crossings_across(measuring, printed, widest, row_of_boxes);
                add_one_box_line(measuring, printed, row_of_boxes, across, b, widest, through, found);
            }
            if (found)
                in_one_box.push_back({c, k, *found});
        }
    }
    take_out_dashes(in_one_box, int(columns.size()), lines);
    return {lines, strokes};
}

// Twice the middle of the shifts, up to kIdentityPrintOff each way, at which both of a box's printed
// outlines (`printed_at`(shift)) are ink; none where no shift is.
template <typename PrintedAt> std::optional<int> twice_middle_shift(PrintedAt printed_at) {
    std::optional<int> least, most;
    for (int shift = -kIdentityPrintOff; shift <= kIdentityPrintOff; ++shift)
        if (printed_at(shift)) {
            if (!least)
                least = shift;
            most = shift;
        }
    if (!least)
        return std::nullopt;
    return *least + *most;
}

// The median of `twice` halved, to the nearest pixel (a half to the even one), 0 within kLineEdge: the
// outline's grey edge lies a pixel this way or that from box to box.
int shift_of_most(std::vector<int> twice) {
    if (twice.empty())
        return 0;
    const auto middle = twice.begin() + long(twice.size() / 2);
    std::nth_element(twice.begin(), middle, twice.end());
    const int shift = int(std::nearbyint(*middle / 2.0));
    return std::abs(shift) > kLineEdge ? shift : 0;
}

} // namespace

box_rows boxes_where_most_are_printed(const box_rows& columns, const cv::Mat& measuring) {
    std::vector<int> down;
    for (const box_row& column : columns)
        for (const box_rect& box : column)
            if (const auto twice = twice_middle_shift([&](int shift) {
                    return ink_all_along(measuring, box, box.y1 + shift) &&
                           ink_all_along(measuring, box, box.y2 + shift);
                }))
                down.push_back(*twice);
    const int below = shift_of_most(down);
    // The side outlines are looked for along the boxes moved down: off their print, the ends of the
    // boxes' height lie in the paper above or below them.
    box_rows moved = columns;
    std::vector<int> across;
    for (box_row& column : moved)
        for (box_rect& box : column) {
            box = {box.x1, box.y1 + below, box.x2, box.y2 + below};
            if (const auto twice = twice_middle_shift([&](int shift) {
                    return ink_all_down(measuring, box, box.x1 + shift) &&
                           ink_all_down(measuring, box, box.x2 + shift);
                }))
                across.push_back(*twice);
        }
    const int right = shift_of_most(across);
    for (box_row& column : moved)
        for (box_rect& box : column)
            box = {box.x1 + right, box.y1, box.x2 + right, box.y2};
    return moved;
}

ColumnLines lines_through_boxes(const box_rows& columns, const cv::Mat& measuring, int widest,
                                const cv::Mat& working) {
    if (measuring.type() != CV_8UC3)
        return ColumnLines(size_t(columns.size()));
    const cv::Mat faint_print_on = working.size() == measuring.size() ? working : cv::Mat();
    // The print may lie up to the alignment's limit off the boxes' places, and the paper beside a box
    // and inside its outlines with it: the lines are looked for about the boxes where they are printed.
    box_rows printed = columns;
    for (box_row& column : printed)
        for (box_rect& box : column)
            box = where_printed(measuring, box);
    std::pair<ColumnLines, StrokesAcross> by_print =
        lines_about(printed, measuring, faint_print_on, widest, {});
    ColumnLines& lines = by_print.first;
    if (printed == columns)
        return lines;
    // A line of dirt lies where it lies whatever the print (a hair along a box's printed outline is seen
    // inside the box by its place): a box that lines found about its place make a doubt of, or where
    // none is found about its print, keeps those. A box that a pupil's stroke runs out of where it is
    // printed holds no line in it alone by its place: there its printed top or bottom outline lies inside
    // the box, and the stroke meeting it (a tick's) is seen along it as a line.
    const ColumnLines by_place =
        lines_about(columns, measuring, faint_print_on, widest, by_print.second).first;
    for (size_t c = 0; c < lines.size(); ++c)
        for (size_t k = 0; k < lines[c].size(); ++k) {
            const LinesOverBox seen = lines_over_box(lines[c][k], false);
            if (seen == LinesOverBox::kNone ||
                (lines_over_box(by_place[c][k], false) == LinesOverBox::kShortOfDirt &&
                 seen != LinesOverBox::kShortOfDirt))
                lines[c][k] = by_place[c][k];
        }
    return lines;
}

ColumnLines without_lines_over_pale(ColumnLines lines, const std::vector<std::vector<bool>>& pale) {
    for (size_t c = 0; c < lines.size() && c < pale.size(); ++c)
        for (size_t k = 0; k < lines[c].size() && k < pale[c].size(); ++k)
            if (pale[c][k]) {
                std::vector<BoxLine>& through = lines[c][k];
                through.erase(std::remove_if(through.begin(), through.end(),
                                             [](const BoxLine& line) { return line.in_one_box; }),
                              through.end());
            }
    return lines;
}

std::vector<std::vector<bool>> under_pale_lines(const box_rows& columns, const cv::Mat& working,
                                                const cv::Mat& measuring, int widest) {
    std::vector<std::vector<bool>> under(size_t(columns.size()));
    if (working.type() != CV_8UC3 || measuring.type() != CV_8UC3 || measuring.size() != working.size())
        return under;
    const cv::Mat film = film_copy(columns, working);
    // The runs at pixel column `x` that the measuring copy leaves as paper all across.
    const auto pale = [&](std::vector<Run> runs, int x) {
        runs.erase(std::remove_if(runs.begin(), runs.end(),
                                  [&](const Run& run) {
                                      for (int y = run.from; y <= run.to; ++y)
                                          if (inked(measuring, x, y))
                                              return true;
                                      return false;
                                  }),
                   runs.end());
        return runs;
    };
    for (int c = 0; c < columns.size(); ++c)
        for (const box_rect& box : columns[c]) {
            const int near_at = box.x1 - kMiddle;
            const int far_at = box.x2 + kMiddle;
            const std::vector<Run> near = pale(runs_across(film, box, -1, widest), near_at);
            const std::vector<Run> far = pale(runs_across(film, box, 1, widest), far_at);
            const std::vector<Run> near_inside =
                pale(runs_inside(film, box, -1, widest), box.x1 + kInsideMiddle);
            const std::vector<Run> far_inside =
                pale(runs_inside(film, box, 1, widest), box.x2 - kInsideMiddle);
            // A line that crosses the paper on one side only runs on into the box: past its outline, pale
            // with the box's paper on both its sides, or over a mark that fills the box there.
            const auto runs_into = [&](const Run& run, int at, int dx) {
                const int edge = dx < 0 ? box.x1 : box.x2;
                const std::vector<Run>& inside = dx < 0 ? near_inside : far_inside;
                if (run_in_line(inside, edge - dx * kInsideMiddle, run, at))
                    return true;
                // The mark reaches past the line's grey edges on both its sides (a hair running on into
                // the box does not).
                const int from = std::max(run.from - kLineEdge - 1, box.y1 + 1);
                const int to = std::min(run.to + kLineEdge + 1, box.y2 - 1);
                for (int y = from; y <= to; ++y)
                    for (int d = kInsideNearest; d <= kInsideFarthest; ++d)
                        if (!inked(film, edge - dx * d, y))
                            return false;
                return true;
            };
            const bool crossed =
                std::any_of(near.begin(), near.end(),
                            [&](const Run& run) {
                                return run_in_line(far, far_at, run, near_at) || runs_into(run, near_at, -1);
                            }) ||
                std::any_of(far.begin(), far.end(),
                            [&](const Run& run) { return runs_into(run, far_at, 1); });
            under[size_t(c)].push_back(crossed);
        }
    return under;
}

cv::Mat without_lines(const box_rows& columns, const ColumnLines& lines, const BlankBoxes& blank,
                      const cv::Mat& image) {
    const bool any = std::any_of(lines.begin(), lines.end(), [](const auto& column) {
        return std::any_of(column.begin(), column.end(), [](const auto& box) { return !box.empty(); });
    });
    if (!any || image.type() != CV_8UC3)
        return image;
    cv::Mat clean = image.clone();
    for (size_t c = 0; c < lines.size() && c < size_t(columns.size()); ++c)
        for (size_t k = 0; k < lines[c].size() && k < size_t(columns[int(c)].size()); ++k) {
            if (!lines[c][k].empty())
                take_out_lines(columns[int(c)][int(k)],
                               RowPrint(columns, lines, blank, int(k), columns[int(c)][int(k)], image),
                               lines[c][k], image, clean);
        }
    return clean;
}

std::vector<std::vector<bool>> short_lines_darker_than_print(const box_rows& columns,
                                                             const ColumnLines& lines,
                                                             const BlankBoxes& blank,
                                                             const cv::Mat& measuring) {
    std::vector<std::vector<bool>> darker(lines.size());
    for (size_t c = 0; c < lines.size() && c < size_t(columns.size()); ++c)
        for (size_t k = 0; k < lines[c].size() && k < size_t(columns[int(c)].size()); ++k) {
            const std::vector<BoxLine>& box_lines = lines[c][k];
            const bool any_short = std::any_of(box_lines.begin(), box_lines.end(),
                                               [](const BoxLine& line) { return line.short_of_dirt(); });
            darker[c].push_back(false);
            if (!any_short || measuring.type() != CV_8UC3)
                continue;
            const box_rect& box = columns[int(c)][int(k)];
            const RowPrint print(columns, lines, blank, int(k), box, measuring);
            const int x1 = std::max(box.x1 + kOffOutline, 0);
            const int x2 = std::min(box.x2 - kOffOutline, measuring.cols - 1);
            const int y1 = std::max(box.y1 + 1, 0);
            const int y2 = std::min(box.y2 - 1, measuring.rows - 1);
            // The printed digit, off the outline and its blur.
            int darkest_print = kWhite;
            for (int y = std::max(box.y1 + kOffOutline, 0);
                 y <= std::min(box.y2 - kOffOutline, measuring.rows - 1); ++y)
                for (int x = x1; x <= x2; ++x)
                    darkest_print =
                        std::min(darkest_print, int(print.at(x, y).value_or(cv::Vec3b::all(kWhite))[0]));
            for (const BoxLine& line : box_lines) {
                if (!line.short_of_dirt() || line.kind == LineKind::kAcrossOneBox)
                    continue;
                // Per pixel column of the box, the darkest pixel of the line's run across it.
                std::vector<int> ridge;
                for (int x = x1; x <= x2; ++x) {
                    const auto [from, to] = band_at(line, x);
                    int darkest = kWhite;
                    for (int y = std::max(from + kBandMarginAcross, y1);
                         y <= std::min(to - kBandMarginAcross, y2); ++y)
                        darkest = std::min(darkest, int(measuring.at<cv::Vec3b>(y, x)[0]));
                    ridge.push_back(darkest);
                }
                if (ridge.empty())
                    continue;
                const auto middle = ridge.begin() + long(ridge.size() / 2);
                std::nth_element(ridge.begin(), middle, ridge.end());
                if (*middle < kWhite && *middle <= darkest_print)
                    darker[c].back() = true;
            }
        }
    return darker;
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
