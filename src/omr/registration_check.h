#pragma once
// Whether the alignment of a sheet can be trusted: the sheet already carries the evidence, in its
// fourth corner mark and in the small squares printed at every box. A sheet whose evidence lies
// past the limits below is refused instead of being read with boxes off their print.

#include "model/sheet_geometry.h"
#include "omr/align_sheet.h"

#include <opencv2/core.hpp>

// The printed boxes of one area of the sheet (the answer rows, or the rows of the identity grids)
// against their template places.
struct SquareAgreement {
    int boxes = 0; // boxes of the template
    int found = 0; // with a printed square near their place
    // The farthest any row of boxes lies off its print: per row with at least kLeastRowSquares
    // squares found, the median distance (pixels of the sheet, the larger of the two axes) of its
    // squares from their template places; the largest of these medians.
    double worst_row_offset = 0.0;
};

struct RegistrationEvidence {
    // How far the fourth corner mark lies from the parallelogram of the other three (design units).
    double fourth_corner_offset = 0.0;
    SquareAgreement answers;
    SquareAgreement identity;
};

// The evidence of one aligned sheet: `squares` is the picture of its printed squares (795 x 1124,
// 3 channels, white squares on black, as green_square_image makes it), the boxes those of the
// template; identity rows of one digit value (ID, code and group side by side) make one row.
RegistrationEvidence registration_evidence(const AlignmentReport& alignment, const cv::Mat& squares,
                                           const box_rows& answer_rows, const box_rows& identity_rows);

// Limits, set from measurement (docs/accuracy.md): a sheet past any of them is refused.
// The fourth corner mark may lie this far off (design units): a keystone of 2 % puts it about 16 off.
constexpr double kFourthCornerLimit = 30.0;
// Identity boxes are read where the alignment puts them: the reading window of an 8-pixel box leaves
// its mark beyond 3 pixels.
constexpr double kIdentityOffsetLimit = 3.0;
// Answer boxes are moved onto their squares, but a box whose square its mark hides stays where the
// alignment put it, and its 10-pixel box leaves the reading window beyond 4 pixels.
constexpr double kAnswerOffsetLimit = 4.0;
// A row with fewer squares found than this says nothing about its place.
constexpr int kLeastRowSquares = 3;

bool registration_doubtful(const RegistrationEvidence& evidence);
