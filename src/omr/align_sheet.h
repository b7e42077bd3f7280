#pragma once
// Brings a scanned answer sheet into the template frame on its four printed corner marks.

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

// Result of align_sheet: 0 aligned, 1 aligned after a half turn, negative when the sheet is refused.
enum AlignmentResult {
    kAlignedUpright = 0,
    kAlignedTurned = 1,
    kAxesDisagree = -1,      // the top and bottom distances between the corner marks differ by over 2 %
    kCornerMarkMissing = -2, // a corner zone holds no mark-like blob
    kOrientationUnknown = -3 // neither the top nor the bottom centre mark could be confirmed
};

// Side of the square element whose closing keeps only solid blobs on a scan of width x height:
// 14 at 2480 x 3508, 7 at 1240 x 1754, never below 1.
int mark_kernel_width(int width, int height);

// Aligns `input` (8-bit, 3 channels) so that the outer corners of its top-left, top-right and
// bottom-left marks fall on the image corners, scales it into `resizedOutput` (8-bit, 3 channels,
// allocated by the caller at the size wanted) and turns it upright when it was scanned upside down.
// `input` is flattened (its paper brought to one white level, see paper_flattening.h) and cleaned
// (coloured and dark pixels made black) in place on every path, and the warp reads it so.
// `resizedOutput` is written only on success. `detect_marks` false refuses the sheet.
// `label_grid`, when given, is the buffer the mark search labels the scan's regions in; a run keeps
// one for all its sheets instead of allocating a grid as large as the scan for each.
int align_sheet(cv::Mat& input, cv::Mat& resizedOutput, bool detect_marks,
                std::vector<int32_t>* label_grid = nullptr);
