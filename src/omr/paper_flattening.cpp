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
// Cells of at least this many scan pixels are averaged from a copy of half the scan's size.
constexpr int kHalvedCell = 4;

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
    const cv::Size cells((scan.cols + cell - 1) / cell, (scan.rows + cell - 1) / cell);
    cv::Mat coarse;
    if (cell >= kHalvedCell) {
        // The paper level is smooth: averaged over a copy of half the size first (an even number of
        // rows and columns halves by whole pixels, the quick way), the cells come out the same but
        // for rounding, at a fraction of the reads of the whole scan.
        cv::Mat half;
        cv::resize(scan(cv::Rect(0, 0, scan.cols & ~1, scan.rows & ~1)), half,
                   cv::Size(scan.cols / 2, scan.rows / 2), 0, 0, cv::INTER_AREA);
        cv::resize(half, coarse, cells, 0, 0, cv::INTER_AREA);
    } else {
        cv::resize(scan, coarse, cells, 0, 0, cv::INTER_AREA);
    }
    const int window = std::max(3, std::min(coarse.cols, coarse.rows) / kWindowFraction) | 1;
    const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(window, window));
    cv::dilate(coarse, coarse, element, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    cv::erode(coarse, coarse, element, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    cv::Mat level;
    coarse.convertTo(level, CV_32FC3);
    cv::GaussianBlur(level, level, cv::Size(0, 0), window / 3.0, 0.0, cv::BORDER_REPLICATE);
    return level;
}

PaperGain::PaperGain(const cv::Mat& scan) {
    if (scan.empty() || scan.type() != CV_8UC3)
        return;
    const cv::Mat level = estimate_paper_level(scan);
    double darkest = 0.0;
    cv::minMaxLoc(level.reshape(1), &darkest);
    if (darkest >= kFlatPaperLevel)
        return;

    // The gain of every cell and channel: 1 where the paper is bright enough.
    gain_.create(level.size(), CV_32FC3);
    for (int y = 0; y < level.rows; ++y) {
        const float* in = level.ptr<float>(y);
        float* out = gain_.ptr<float>(y);
        for (int i = 0; i < level.cols * 3; ++i)
            out[i] = in[i] >= kFlatPaperLevel
                         ? 1.0f
                         : float(kFlatPaperLevel) / std::max(in[i], float(kDarkestPaperLevel));
    }
    rows_ = scan.rows;
    // Where each byte of a row takes its gain from: the cells and weight of its column, per channel.
    const size_t row_bytes = size_t(scan.cols) * 3;
    first_cell_.resize(row_bytes);
    second_cell_.resize(row_bytes);
    column_weight_.resize(row_bytes);
    for (int x = 0; x < scan.cols; ++x) {
        const Blend c = blend_at(x, scan.cols, gain_.cols);
        for (int k = 0; k < 3; ++k) {
            const size_t i = size_t(x) * 3 + size_t(k);
            first_cell_[i] = c.first * 3 + k;
            second_cell_[i] = c.second * 3 + k;
            column_weight_[i] = c.weight;
        }
    }
}

void PaperGain::raise_row(uint8_t* row, int y, RowWork& work) const {
    if (flat())
        return;
    work.row_gain.resize(size_t(gain_.cols) * 3);
    work.byte_gain.resize(first_cell_.size());
    const Blend b = blend_at(y, rows_, gain_.rows);
    const float* upper = gain_.ptr<float>(b.first);
    const float* lower = gain_.ptr<float>(b.second);
    bool raised = false;
    for (size_t i = 0; i < work.row_gain.size(); ++i) {
        work.row_gain[i] = upper[i] + (lower[i] - upper[i]) * b.weight;
        raised = raised || work.row_gain[i] > 1.0f;
    }
    // Gains are never below 1: a row whose cells are all 1 has nothing to raise.
    if (!raised)
        return;
    for (size_t i = 0; i < first_cell_.size(); ++i) {
        const float left = work.row_gain[size_t(first_cell_[i])];
        work.byte_gain[i] = left + (work.row_gain[size_t(second_cell_[i])] - left) * column_weight_[i];
    }
    raise_bytes(row, work.byte_gain.data(), first_cell_.size());
}

bool flatten_paper(cv::Mat& scan) {
    const PaperGain paper(scan);
    if (paper.flat())
        return false;
    cv::parallel_for_(cv::Range(0, scan.rows), [&](const cv::Range& rows) {
        PaperGain::RowWork work;
        for (int y = rows.start; y < rows.end; ++y)
            paper.raise_row(scan.ptr<uint8_t>(y), y, work);
    });
    return true;
}
