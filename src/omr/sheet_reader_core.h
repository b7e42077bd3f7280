#pragma once
// Reads every box of one aligned, normalised sheet (exam or survey): the test code that says whether
// the sheet belongs to the test, the survey page number, the identity digit columns and the answer
// rows; and paints what it read on the sheet's annotated image. The exam and survey readers are this
// one reader with their own boxes.

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <vector>

// The answers of one row or question: empty for no mark, one letter "A" + j for the one mark that
// counts, "?" when several count.
using DecidedAnswers = std::vector<std::vector<char>>;

// What a sheet is read against.
struct SheetReaderInput {
    int test_code = 0; // the test's code, 0 to 8191
    // Nonzero: read the ID, group or code digit columns.
    int use_id = 0;
    int use_group = 0;
    int use_code = 0;
    // The answer rows come in pairs, the second row of a pair cancelling marks of the first.
    bool double_file = false;
    bool read_page_number = false; // surveys: read page_marks as the page number

    box_rows code_marks; // 13 rows of one box, the first worth 1
    box_rows id_rows;    // digit columns: ten rows (digits 1..9, 0), one box per column
    box_rows code_rows;
    box_rows group_rows;
    box_rows answer_rows; // as moved onto the printed squares of this sheet
    box_rows page_marks;  // 13 rows of one box, the first worth 1
    // Surveys: where older prints carry the identity captions' ink in the page-number cells, left out
    // of their measure (page_cell_caption_ink); empty for none.
    cv::Mat page_mark_caption_ink;
};

enum ReadOutcome {
    kSheetOfAnotherTest = 0, // the code printed on the sheet is not the test's
    kSheetRead = 1,
    // Surveys: a page-number cell is neither marked nor blank (page_cells_decided); the sheet is not
    // read further and its page number is left 0.
    kPageNumberDoubtful = 2,
};

struct SheetReading {
    // Always written.
    int code_read = 0;
    double threshold = 0.0;           // of the code marks and the page number
    LuminanceTable answer_thresholds; // per answer box (written only when the sheet was read)
    LuminanceTable answer_paper_ink;  // per answer box, omr/paper_ink.h
    // Written only when the sheet was read; digit lists only for the fields in use.
    int page_number = 0;
    std::vector<int> id_indices; // per column the row 0..9 of its one marked box, else -1
    std::vector<int> group_indices;
    std::vector<int> code_indices;
    DecidedAnswers row_letters; // every marked letter of every answer row
    DecidedAnswers answers;     // per question (per row pair with double_file)
};

// What of a box the reader measures: the inside of its printed outline, an inset of pixels in from
// both outline strokes (the box's first row and column and the row and column just past it).
// At the outline's normal weight the inset is kOutlineInset: the ink the stroke spreads next to it
// stays in the measure of every box, as when whole boxes were measured, and a light pencil mark at
// the cleaning's level reads only with it. A heavy print or a low scan resolution makes the outline
// as wide as a third of a box, and blank boxes would measure as dark as a light mark: the window
// then steps one pixel further in, or to kHeavyOutlineInset where the stroke reaches further still.
// Boxes too small for an inset are measured whole.
constexpr int kOutlineInset = 1;
constexpr int kHeavyOutlineInset = 3;
// How much darker, in the median over a sheet's boxes, the window of kOutlineInset measures than
// that of kHeavyOutlineInset when the outlines count as heavy: printed outlines measure up to about
// 28 steps, outlines twice as heavy at 150 dpi 22 to 62 (either inset reads those exactly).
constexpr double kHeavyOutlineInk = 32.0;
// How much darker, likewise, the window one pixel further in may measure and still be taken.
constexpr double kOutlineInkLeft = 10.0;
box_rows measured_windows(const box_rows& layout, int inset = kHeavyOutlineInset);
// The inset a sheet's boxes are measured with: kOutlineInset, one pixel more, or kHeavyOutlineInset.
int outline_inset(const box_rows& boxes, const cv::Mat& working);
// The luminance table of the measured windows of a layout.
LuminanceTable measure_boxes(const box_rows& layout, const cv::Mat& working, int inset = kHeavyOutlineInset);

// The three-channel sheet copied and stretched to grey: every luminance of a sheet is measured on it.
cv::Mat make_working_copy(const cv::Mat& sheet);

// The answer boxes are measured on a copy of the working copy whose pixels of kPaperLevel and lighter
// are paper: the cleaning leaves ink, pencil and coloured marks black, while erasure residue (grey
// 200 and lighter on its paper) stays light and would otherwise darken a blank box, on a heavily
// printed sheet as much as a light mark does.
constexpr int kPaperLevel = 180;
cv::Mat make_measuring_copy(const cv::Mat& working);

// `annotated` becomes the working copy, with the red byte set to 150 where the mask is 24 or less
// (the answer boxes of this sheet).
void paint_annotated_base(const cv::Mat& working, const cv::Mat& mask, cv::Mat& annotated);

// Decides every question from the marked option indices of its row (double_file: of its row pair,
// where an option also marked in the second row does not count), circling each counted mark in
// red on `annotated` and ringing every row whose entry became "?".
DecidedAnswers decide_answers(const box_rows& answer_rows,
                              const std::vector<std::vector<unsigned char>>& marked_options, bool double_file,
                              cv::Mat& annotated);

// Reads one sheet (8-bit, 3 channels, 795 x 1124) with its box mask (one channel, 0 on the answer
// boxes of this sheet). The code marks and page number are judged against one threshold taken from
// the code marks (with the answer boxes as the light reference when every code mark is dark); the
// answer boxes against the thresholds of their options (omr/answer_thresholds.h), and the digit boxes
// by the same rule (omr/digit_grids.h).
// `annotated` is replaced by the picture of the reading, also for a sheet of another test.
ReadOutcome read_sheet(const cv::Mat& sheet, const cv::Mat& mask, const SheetReaderInput& input,
                       cv::Mat& annotated, SheetReading& reading);
