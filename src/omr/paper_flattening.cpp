#include "omr/paper_flattening.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The grid of the paper level: cells of about 1/200 of the scan's shorter side (four design units
// of the sheet), and a window of a tenth of it, wider than any solid ink the sheet carries (marks,
// filled boxes, bold titles) but narrow enough to follow light that falls off across the page.
constexpr double kCellsAcross = 200.0;
constexpr int kWindowFraction = 10;

// Where pixel `i` of a row of `full` pixels falls between the centres of the `coarse` cells: the two
// cells and the weight of the second, as a bilinear resize places them.
struct Blend {
    int first;
    int second;
    float weight;
};

Blend blend_at(int i, int full, int coarse) {
    const double f = (i + 0.5) * coarse / full - 0.5;
    if (f <= 0.0)
        return {0, 0, 0.0f};
    const int first = std::min(int(f), coarse - 1);
    const int second = std::min(first + 1, coarse - 1);
    return {first, second, float(f - first)};
}

} // namespace

cv::Mat estimate_paper_level(const cv::Mat& scan, int* cell_size) {
    const int cell = std::max(1, int(std::lround(std::min(scan.cols, scan.rows) / kCellsAcross)));
    if (cell_size)
        *cell_size = cell;
    cv::Mat coarse;
    cv::resize(scan, coarse, cv::Size((scan.cols + cell - 1) / cell, (scan.rows + cell - 1) / cell), 0, 0,
               cv::INTER_AREA);
    const int window = std::max(3, std::min(coarse.cols, coarse.rows) / kWindowFraction) | 1;
    const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(window, window));
    cv::dilate(coarse, coarse, element, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    cv::erode(coarse, coarse, element, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    cv::Mat level;
    coarse.convertTo(level, CV_32FC3);
    cv::GaussianBlur(level, level, cv::Size(0, 0), window / 3.0, 0.0, cv::BORDER_REPLICATE);
    return level;
}

bool flatten_paper(cv::Mat& scan) {
    if (scan.empty() || scan.type() != CV_8UC3)
        return false;
    const cv::Mat level = estimate_paper_level(scan);
    double darkest = 0.0;
    cv::minMaxLoc(level.reshape(1), &darkest);
    if (darkest >= kFlatPaperLevel)
        return false;

    // The gain of every cell and channel: 1 where the paper is bright enough.
    cv::Mat gain(level.size(), CV_32FC3);
    for (int y = 0; y < level.rows; ++y) {
        const float* in = level.ptr<float>(y);
        float* out = gain.ptr<float>(y);
        for (int i = 0; i < level.cols * 3; ++i)
            out[i] = in[i] >= kFlatPaperLevel
                         ? 1.0f
                         : float(kFlatPaperLevel) / std::max(in[i], float(kDarkestPaperLevel));
    }

    std::vector<Blend> columns(size_t(scan.cols));
    for (int x = 0; x < scan.cols; ++x)
        columns[size_t(x)] = blend_at(x, scan.cols, gain.cols);
    cv::parallel_for_(cv::Range(0, scan.rows), [&](const cv::Range& rows) {
        std::vector<float> row_gain(size_t(gain.cols) * 3);
        for (int y = rows.start; y < rows.end; ++y) {
            const Blend b = blend_at(y, scan.rows, gain.rows);
            const float* upper = gain.ptr<float>(b.first);
            const float* lower = gain.ptr<float>(b.second);
            for (size_t i = 0; i < row_gain.size(); ++i)
                row_gain[i] = upper[i] + (lower[i] - upper[i]) * b.weight;
            uint8_t* pixel = scan.ptr<uint8_t>(y);
            for (int x = 0; x < scan.cols; ++x, pixel += 3) {
                const Blend& c = columns[size_t(x)];
                const float* left = &row_gain[size_t(c.first) * 3];
                const float* right = &row_gain[size_t(c.second) * 3];
                for (int k = 0; k < 3; ++k) {
                    const float g = left[k] + (right[k] - left[k]) * c.weight;
                    if (g > 1.0f)
                        pixel[k] = uint8_t(std::min(255.0f, pixel[k] * g + 0.5f));
                }
            }
        }
    });
    return true;
}
