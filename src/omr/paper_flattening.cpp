#include "omr/paper_flattening.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Every byte whose gain is above 1 becomes byte x gain, rounded and at most 255.
void raise_bytes(uint8_t* bytes, const float* gains, size_t count) {
    size_t i = 0;
#if CV_SIMD128
    const cv::v_float32x4 one = cv::v_setall_f32(1.0f);
    const cv::v_float32x4 half = cv::v_setall_f32(0.5f);
    const cv::v_float32x4 top = cv::v_setall_f32(255.0f);
    for (; i + 16 <= count; i += 16) {
        cv::v_uint16x8 low;
        cv::v_uint16x8 high;
        cv::v_expand(cv::v_load(bytes + i), low, high);
        cv::v_uint32x4 quarters[4];
        cv::v_expand(low, quarters[0], quarters[1]);
        cv::v_expand(high, quarters[2], quarters[3]);
        cv::v_int32x4 raised[4];
        for (int q = 0; q < 4; ++q) {
            const cv::v_int32x4 value = cv::v_reinterpret_as_s32(quarters[q]);
            const cv::v_float32x4 gain = cv::v_load(gains + i + size_t(q) * 4);
            // A multiplication and an addition, never fused: the scalar loop below gives the same.
            const cv::v_float32x4 product = cv::v_cvt_f32(value) * gain;
            const cv::v_int32x4 result = cv::v_trunc(cv::v_min(product + half, top));
            raised[q] = cv::v_select(cv::v_reinterpret_as_s32(gain > one), result, value);
        }
        const cv::v_int16x8 first = cv::v_pack(raised[0], raised[1]);
        const cv::v_int16x8 second = cv::v_pack(raised[2], raised[3]);
        cv::v_store(bytes + i, cv::v_pack_u(first, second));
    }
#endif
    for (; i < count; ++i)
        if (gains[i] > 1.0f)
            bytes[i] = uint8_t(std::min(255.0f, bytes[i] * gains[i] + 0.5f));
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

    // Where each byte of a row takes its gain from: the cells and weight of its column, per channel.
    const size_t row_bytes = size_t(scan.cols) * 3;
    std::vector<int> first_cell(row_bytes);
    std::vector<int> second_cell(row_bytes);
    std::vector<float> column_weight(row_bytes);
    for (int x = 0; x < scan.cols; ++x) {
        const Blend c = blend_at(x, scan.cols, gain.cols);
        for (int k = 0; k < 3; ++k) {
            const size_t i = size_t(x) * 3 + size_t(k);
            first_cell[i] = c.first * 3 + k;
            second_cell[i] = c.second * 3 + k;
            column_weight[i] = c.weight;
        }
    }
    cv::parallel_for_(cv::Range(0, scan.rows), [&](const cv::Range& rows) {
        std::vector<float> row_gain(size_t(gain.cols) * 3);
        std::vector<float> byte_gain(row_bytes);
        for (int y = rows.start; y < rows.end; ++y) {
            const Blend b = blend_at(y, scan.rows, gain.rows);
            const float* upper = gain.ptr<float>(b.first);
            const float* lower = gain.ptr<float>(b.second);
            bool raised = false;
            for (size_t i = 0; i < row_gain.size(); ++i) {
                row_gain[i] = upper[i] + (lower[i] - upper[i]) * b.weight;
                raised = raised || row_gain[i] > 1.0f;
            }
            // Gains are never below 1: a row whose cells are all 1 has nothing to raise.
            if (!raised)
                continue;
            for (size_t i = 0; i < row_bytes; ++i) {
                const float left = row_gain[size_t(first_cell[i])];
                byte_gain[i] = left + (row_gain[size_t(second_cell[i])] - left) * column_weight[i];
            }
            raise_bytes(scan.ptr<uint8_t>(y), byte_gain.data(), row_bytes);
        }
    });
    return true;
}
