#pragma once
// Brings the paper of a scan to one white level before any fixed grey level judges its pixels: tinted
// or grey paper and light falling off towards a side or a corner are divided out, so that ink, pencil
// and erasure residue are judged against their own paper, not against absolute grey.

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

// Paper at least this bright (per channel) is left exactly as scanned; darker paper is raised to it.
constexpr int kFlatPaperLevel = 245;
// Paper is never taken to be darker than this: a dark scanner bed or a large dark print is not paper,
// and raising it further would only amplify its noise.
constexpr int kDarkestPaperLevel = 128;

// The paper's white level of `scan` (8-bit, 3 channels), per channel, on a coarse grid: the scan
// averaged into cells of about 1/200 of its width, closed (largest, then smallest value over a window
// of about a tenth of the width, so that ink narrower than that window disappears) and smoothed.
// `cell` receives the cell size in scan pixels.
cv::Mat estimate_paper_level(const cv::Mat& scan, int* cell = nullptr);

// Divides the paper level out of `scan` (8-bit, 3 channels) in place, channel by channel: a pixel
// becomes pixel x kFlatPaperLevel / paper where its paper is darker than kFlatPaperLevel (never
// counting paper darker than kDarkestPaperLevel), and stays as it is elsewhere. Returns false and
// leaves the scan untouched when its paper is everywhere at least kFlatPaperLevel.
bool flatten_paper(cv::Mat& scan);

// flatten_paper row by row, for callers that do more with each row while it is at hand.
class PaperGain {
public:
    // The work arrays of one thread.
    struct RowWork {
        std::vector<float> row_gain;
        std::vector<float> byte_gain;
    };

    // Estimates the paper of `scan` (8-bit, 3 channels); flat() when there is nothing to raise.
    explicit PaperGain(const cv::Mat& scan);
    bool flat() const { return gain_.empty(); }
    // Raises row `y` of the scan (its cols x 3 bytes at `row`) as flatten_paper does.
    void raise_row(uint8_t* row, int y, RowWork& work) const;

private:
    cv::Mat gain_; // per coarse cell and channel, CV_32FC3; empty when flat
    int rows_ = 0;
    std::vector<int> first_cell_;
    std::vector<int> second_cell_;
    std::vector<float> column_weight_;
};
