#pragma once
// One scanned sheet through the reading engine, stage by stage: align -> normalise -> undistort ->
// read -> score. Nothing is written to disk; the correction run writes what the result holds.

#include "model/test_records.h"
#include "omr/exam_scoring.h"
#include "omr/sheet_reader_core.h"
#include "omr/sheet_template.h"
#include "omr/undistort_squares.h"
#include "squares/square_finder.h"

#include <QVector>
#include <opencv2/core.hpp>

// The working image a scan is aligned into.
constexpr int kAlignedWidth = 1488;
constexpr int kAlignedHeight = 2105;

// Working images of a correction run, made once and reused for every sheet.
struct ReaderWorkspace {
    cv::Mat aligned; // kAlignedWidth x kAlignedHeight, 8-bit, 3 channels
    squares_workspace squares;
};
ReaderWorkspace make_reader_workspace();

enum class SheetOutcome {
    kNotAligned = -1, // corner marks missing or orientation undecided: skipped
    kOtherTest = 0,   // the printed test code is not the test's: skipped
    kRead = 1,        // read (and, for an exam, scored)
};

struct SheetResult {
    SheetOutcome outcome = SheetOutcome::kNotAligned;
    int alignment_result = 0; // what align_sheet returned
    SheetReading reading;     // digit lists as box indices (rows 0..9, -1 unread)
    box_rows moved_boxes;     // the answer boxes as moved onto this sheet's printed squares
    MissingSquares missing;
    cv::Mat annotated; // 795 x 1124 picture of the reading; empty when not aligned
    // Exams only, when read: the digit lists as digits, and the score against the sheet's version.
    std::vector<int> id_digits;
    std::vector<int> group_digits;
    std::vector<int> code_digits;
    ExamScore score;
};

// Aligns `scan` (cleaned in place on the way) into workspace.aligned; align_sheet's result, with a
// scan that cannot be aligned at all (no pixels, or a failure inside) as missing corner marks.
int align_scan(cv::Mat& scan, ReaderWorkspace& workspace);

// The aligned sheet scaled bilinearly to the template frame, 795 x 1124.
cv::Mat normalise_sheet(const cv::Mat& aligned);

// The boxes and test values a sheet of this template is read with, its answers at `answer_rows`.
SheetReaderInput reader_input(const SheetTemplate& sheet, const box_rows& answer_rows);

// The whole reading of one loaded scan (8-bit, 1, 3 or 4 channels; changed) against the run's
// template. Exams are scored against `keys`; surveys are not scored.
SheetResult read_scanned_sheet(cv::Mat& scan, const SheetTemplate& sheet, ReaderWorkspace& workspace,
                               const QVector<permutations_answers>& keys);
