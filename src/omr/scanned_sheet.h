#pragma once
// One scanned sheet through the reading engine, stage by stage: align -> normalise -> undistort ->
// read -> score. Nothing is written to disk; the correction run writes what the result holds.

#include "model/test_records.h"
#include "omr/align_sheet.h"
#include "omr/exam_scoring.h"
#include "omr/registration_check.h"
#include "omr/sheet_reader_core.h"
#include "omr/sheet_template.h"
#include "omr/undistort_squares.h"
#include "squares/square_finder.h"

#include <QVector>
#include <opencv2/core.hpp>
#include <vector>

// The working image a scan is aligned into.
constexpr int kAlignedWidth = 1488;
constexpr int kAlignedHeight = 2105;

// Working images of a correction run, made once and reused for every sheet.
// Every scan-sized buffer lives here, so that a sheet reuses the pages of the one before.
struct ReaderWorkspace {
    KeptImage scan;  // the decoded scan (see decode_scan)
    cv::Mat aligned; // kAlignedWidth x kAlignedHeight, 8-bit, 3 channels
    squares_workspace squares;
    AlignmentBuffers alignment;
};
ReaderWorkspace make_reader_workspace();

enum class SheetOutcome {
    kAlignmentDoubtful = -2, // aligned, but the printed squares do not agree with it: skipped
    kNotAligned = -1,        // corner marks missing or orientation undecided: skipped
    kOtherTest = 0,          // the printed test code is not the test's: skipped
    kRead = 1,               // read (and, for an exam, scored)
    kPageNumberDoubtful = 2, // a survey sheet whose page number cannot be told: skipped
};

struct SheetResult {
    SheetOutcome outcome = SheetOutcome::kNotAligned;
    int alignment_result = 0; // what align_sheet returned
    AlignmentReport alignment;
    // Undistortion: the answer boxes as moved onto this sheet's printed squares, and the box mask
    // drawn from them (795 x 1124, one channel, 0 on the boxes).
    box_rows moved_boxes;
    MissingSquares missing;
    cv::Mat mask;
    cv::Mat printed_squares; // the squares found, white on black, 795 x 1124
    RegistrationEvidence registration;
    SheetReading reading; // digit lists as box indices (rows 0..9, -1 unread)
    cv::Mat annotated;    // 795 x 1124 picture of the reading; empty when not read
    // Exams only, when read: the digit lists as digits, and the score against the sheet's version.
    std::vector<int> id_digits;
    std::vector<int> group_digits;
    std::vector<int> code_digits;
    ExamScore score;
};

// Align: `scan` (8-bit, 1, 3 or 4 channels; cleaned in place on the way) into workspace.aligned.
// align_sheet's result; a scan that cannot be aligned at all (no pixels, or a failure inside) counts
// as one with missing corner marks.
int align_scan(cv::Mat& scan, ReaderWorkspace& workspace, AlignmentReport* report = nullptr);

// Normalise: the aligned sheet scaled bilinearly to the template frame, 795 x 1124. Taken before
// the undistortion paints on the aligned sheet.
cv::Mat normalise_sheet(const cv::Mat& aligned);

// Undistort: finds the printed squares on `aligned` (painting them green) and fills the printed
// squares, the moved boxes, the missing squares and the mask of `result`.
void undistort_sheet(cv::Mat& aligned, const SheetTemplate& sheet, ReaderWorkspace& workspace,
                     SheetResult& result);

// Check: the registration evidence of an undistorted sheet (its fourth corner, and its printed
// squares against the template's answer and identity boxes). False, with the outcome set to
// kAlignmentDoubtful, when the sheet must not be read.
bool registration_sound(const SheetTemplate& sheet, SheetResult& result);

// The boxes and test values a sheet of this template is read with, its answers at `answer_rows`.
SheetReaderInput reader_input(const SheetTemplate& sheet, const box_rows& answer_rows);

// Read: the normalised sheet with the boxes and mask of the undistortion; sets the outcome (read or
// another test), the reading and the annotated picture.
void read_sheet_boxes(const cv::Mat& normalised, const SheetTemplate& sheet, SheetResult& result);

// Score: for a read exam sheet, the digits and the score against the key of its version, right
// answers circled on the annotated picture at the template boxes. Surveys are not scored.
void score_sheet(const SheetTemplate& sheet, const QVector<permutations_answers>& keys, SheetResult& result);

// All of the above for one loaded scan: align -> normalise -> undistort -> check -> read -> score.
SheetResult read_scanned_sheet(cv::Mat& scan, const SheetTemplate& sheet, ReaderWorkspace& workspace,
                               const QVector<permutations_answers>& keys);
