#include "squares/region_labelling.h"

#include <cstring>

namespace {

struct Step {
    int dx;
    int dy;
};

// Neighbours column by column from the left, top to bottom within a column.
constexpr Step kEightNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
constexpr Step kFourNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

struct Neighbourhood {
    const Step* steps;
    int count;
};

Neighbourhood neighbourhood(int connectivity) {
    if (connectivity == 4)
        return {kFourNeighbours, 4};
    return {kEightNeighbours, 8};
}

// The fill shared by both routines. `same(p, q)` tells whether pixels p and q have one value;
// `inside(x, y)` whether a neighbour may be looked at.
template <typename Same, typename Inside>
void fill_region(cv::Point seed, int32_t label, int64_t x_size, std::vector<int32_t>& labels,
                 std::vector<cv::Point>& region, std::vector<cv::Point>& stack, Neighbourhood around,
                 Same same, Inside inside) {
    stack.push_back(seed);
    while (!stack.empty()) {
        const cv::Point p = stack.back();
        stack.pop_back();
        int32_t& own = labels[static_cast<size_t>(p.y * x_size + p.x)];
        if (own == 0) {
            own = label;
            region.push_back(p);
        }
        for (int i = 0; i < around.count; ++i) {
            const cv::Point q(p.x + around.steps[i].dx, p.y + around.steps[i].dy);
            if (!inside(q))
                continue;
            int32_t& other = labels[static_cast<size_t>(q.y * x_size + q.x)];
            if (other != 0 || !same(p, q))
                continue;
            other = label;
            region.push_back(q);
            stack.push_back(q);
        }
    }
}

} // namespace

void detect_CCs(cv::Mat& mask, std::vector<int32_t>& labels, RegionList& regions, int connectivity) {
    const int64_t x_size = mask.cols;
    const int64_t y_size = mask.rows;
    labels.assign(static_cast<size_t>(x_size * y_size), 0);
    if (mask.dims != 2 || mask.type() != CV_8UC1 || x_size <= 0 || y_size <= 0)
        return;

    mask.row(0).setTo(0);
    mask.row(static_cast<int>(y_size - 1)).setTo(0);
    mask.col(0).setTo(0);
    mask.col(static_cast<int>(x_size - 1)).setTo(0);

    // With the frame cleared every nonzero pixel lies inside it, so all its neighbours are in the image.
    uint8_t* const data = mask.data;
    const size_t step = mask.step[0];
    const auto value = [&](cv::Point p) { return data[p.y * step + p.x]; };
    const auto same = [&](cv::Point p, cv::Point q) { return value(p) == value(q); };
    const auto inside = [](cv::Point) { return true; };

    const Neighbourhood around = neighbourhood(connectivity);
    std::vector<cv::Point> stack;
    int32_t label = 1;
    for (int y = 1; y < y_size - 1; ++y) {
        const uint8_t* row = mask.ptr<uint8_t>(y);
        const int32_t* row_labels = labels.data() + y * x_size;
        for (int x = 1; x < x_size - 1; ++x) {
            if (row[x] == 0 || row_labels[x] != 0)
                continue;
            regions.emplace_back();
            fill_region(cv::Point(x, y), label, x_size, labels, regions.back(), stack, around, same, inside);
            ++label;
        }
    }
}

void label_regions_b(const cv::Mat& image, std::vector<int32_t>& labels, RegionList& regions,
                     int connectivity) {
    const int64_t x_size = image.cols;
    const int64_t y_size = image.rows;
    labels.assign(static_cast<size_t>(x_size * y_size), 0);
    if (image.dims != 2 || image.type() != CV_8UC3 || x_size <= 0 || y_size <= 0)
        return;

    const uint8_t* const data = image.data;
    const size_t step = image.step[0];
    const auto same = [&](cv::Point p, cv::Point q) {
        return std::memcmp(data + p.y * step + 3 * p.x, data + q.y * step + 3 * q.x, 3) == 0;
    };
    const auto inside = [&](cv::Point q) { return q.x >= 0 && q.y >= 0 && q.x < x_size && q.y < y_size; };

    const Neighbourhood around = neighbourhood(connectivity);
    std::vector<cv::Point> stack;
    int32_t label = 1;
    for (int y = 0; y < y_size; ++y) {
        const int32_t* row_labels = labels.data() + y * x_size;
        for (int x = 0; x < x_size; ++x) {
            if (row_labels[x] != 0)
                continue;
            regions.emplace_back();
            fill_region(cv::Point(x, y), label, x_size, labels, regions.back(), stack, around, same, inside);
            ++label;
        }
    }
}
