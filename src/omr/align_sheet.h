#pragma once
// Brings a scanned answer sheet into the template frame on its four printed corner marks.

#include "omr/image_classes.h"
#include "omr/kept_image.h"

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

// Design units (pixels of the 795 x 1124 sheet) by which the fourth corner mark may lie off the
// parallelogram of the other three before the sheet is warped by the perspective of all four.
constexpr double kPerspectiveTolerance = 2.0;

// What the alignment found out about the geometry of a sheet it aligned.
struct AlignmentReport {
    // How far the fourth outer corner (the scan's bottom right) lies from where the affine warp of
    // the other three puts it, in design units of the sheet.
    double fourth_corner_offset = 0.0;
    // The sheet was warped by the perspective of the four corners instead of the affine warp.
    bool perspective = false;
};

// The scan-sized images of the alignment. A run keeps one set for all its sheets, so that each sheet
// reuses their pixels instead of fresh pages of memory; their contents do not carry over.
struct AlignmentBuffers {
    KeptImage ink;         // one channel: the grey, light pixels (a scan the warp does not cover)
    KeptImage colour_free; // one channel: the coloured or light pixels, then the mark mask (bands)
    KeptImage scratch;     // one channel: the other half of every morphology step, then the line mask
    KeptImage warped;      // three channels: what shows where the warp does not reach, at the scan's size
    KeptImage dark;        // one channel: the dark grey pixels (bands)
};

// Side of the square element whose closing keeps only solid blobs on a scan of width x height:
// 14 at 2480 x 3508, 7 at 1240 x 1754, never below 1.
int mark_kernel_width(int width, int height);

// Aligns `input` (8-bit, 3 channels) so that the outer corners of its top-left, top-right and
// bottom-left marks fall on the image corners, warping it straight into `resizedOutput` (8-bit,
// 3 channels, allocated by the caller at the size wanted), and turns it upright when it was scanned
// upside down.
// `input` is flattened (its paper brought to one white level, see paper_flattening.h) and cleaned
// (coloured and dark pixels made black) in place on every path, and the warp reads it so.
// `resizedOutput` is written only on success. `detect_marks` false refuses the sheet.
// A sheet whose fourth outer corner lies more than kPerspectiveTolerance off the parallelogram of
// the other three (a keystone) is warped by the perspective of all four instead.
// `buffers`, when given, hold the scan-sized work images (see AlignmentBuffers). `report`, when
// given, receives the geometry of an aligned sheet.
int align_sheet(cv::Mat& input, cv::Mat& resizedOutput, bool detect_marks,
                AlignmentBuffers* buffers = nullptr, AlignmentReport* report = nullptr);
