/*
 * Turns a normalised sheet into its test code, page number, identity digits and answers by
 * comparing the luminance of each box with thresholds. read_sheet drives it: a contrast-stretched
 * working copy serves the code marks and page cells, and a further copy with the paper lifted
 * serves the answers. The threshold from the code marks comes first, as all later decisions build
 * on it. A wrong code or a doubtful page number ends the reading before any digit or answer is
 * read. The annotated picture is painted at the start and drawn on along the way, so a refused
 * sheet has one too.
 */
#include "omr/sheet_reader_core.h"

#include "omr/annotation.h"
#include "omr/answer_thresholds.h"
#include "omr/box_luminance.h"
#include "omr/digit_grids.h"
#include "omr/mark_decisions.h"
#include "omr/page_number_cells.h"
#include "omr/paper_ink.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Thirteen bits hold 0 to 8191; the test code and the page number share this width.
constexpr int kCodeBits = 13;
constexpr uchar kAnswerBoxMaskLevel = 24;
constexpr uchar kAnswerBoxRed = 150;

// The darkest reference of a sheet's threshold never lies above this level.
constexpr double kDarkReference = 100.0;

// A level of exactly 100 does not count as light, nor does NaN, which compares false. An empty
// table has no light box.
bool has_light_box(const LuminanceTable& table) {
    for (const std::vector<double>& row : table)
        for (double value : row)
            if (value > kDarkReference)
                return true;
    return false;
}

// The row must not be empty, as first() and last() need a box. With a first x1 of 100 and a last
// x2 of 180, the centre lies at x = 140.
cv::Point row_centre(const box_row& row) {
    const box_rect& first = row.first();
    const box_rect& last = row.last();
    return {(first.x1 + last.x2) / 2, (first.y1 + last.y2) / 2};
}

void circle_box(const box_row& row, unsigned char option, cv::Mat& annotated) {
    if (option < row.size()) {
        const cv::Point c = box_centre(row[option]);
        draw_box_circle(annotated, c.x, c.y, kCircleRed);
    }
}

} // namespace

// Shrinks each box to leave its printed outline out of the measurement. With inset 2, a box from
// 10 to 20 becomes 12 to 19: the far edge moves one pixel less. A box with a side of 2 * inset + 1
// or less keeps its full size, so a shrunk side is never below 3.
box_rows measured_windows(const box_rows& layout, int inset) {
    box_rows windows = layout;
    for (box_row& row : windows)
        for (box_rect& box : row)
            if (box.x2 - box.x1 > 2 * inset + 1 && box.y2 - box.y1 > 2 * inset + 1)
                box = box_rect{box.x1 + inset, box.y1 + inset, box.x2 - inset + 1, box.y2 - inset + 1};
    return windows;
}

namespace {

// The median, over boxes, of how much darker the window of the given inset measures than that of
// kHeavyOutlineInset. Most boxes of a sheet are blank: the median is the outline's ink, not a mark's.
double outline_ink(const box_rows& boxes, const cv::Mat& working, int inset) {
    const LuminanceTable near = measure_boxes(boxes, working, inset);
    const LuminanceTable far = measure_boxes(boxes, working, kHeavyOutlineInset);
    // Boxes without a measurement are NaN and must stay out: NaN has no place in an ordering, and
    // nth_element needs one.
    std::vector<double> ink;
    for (size_t r = 0; r < near.size(); ++r)
        for (size_t b = 0; b < near[r].size(); ++b)
            if (!std::isnan(near[r][b]) && !std::isnan(far[r][b]))
                ink.push_back(far[r][b] - near[r][b]);
    if (ink.empty())
        return 0.0;
    // With an even count this is the upper of the two middle values: of 4, the third smallest.
    const auto middle = ink.begin() + long(ink.size() / 2);
    std::nth_element(ink.begin(), middle, ink.end());
    return *middle;
}

} // namespace

// Tries the narrowest inset first and widens it while the outline still darkens the windows, so no
// more of a box is given up than needed. Each step uses its own limit, and a value equal to the
// limit passes.
int outline_inset(const box_rows& boxes, const cv::Mat& working) {
    if (outline_ink(boxes, working, kOutlineInset) <= kHeavyOutlineInk)
        return kOutlineInset;
    if (outline_ink(boxes, working, kOutlineInset + 1) <= kOutlineInkLeft)
        return kOutlineInset + 1;
    return kHeavyOutlineInset;
}

LuminanceTable measure_boxes(const box_rows& layout, const cv::Mat& working, int inset) {
    return luminance_vectors(measured_windows(layout, inset), working);
}

cv::Mat make_working_copy(const cv::Mat& sheet) {
    cv::Mat working = sheet.clone();
    stretch_luminance(working);
    return working;
}

cv::Mat make_measuring_copy(const cv::Mat& working) {
    cv::Mat measuring = working.clone();
    lift_paper(measuring, kPaperLevel);
    return measuring;
}

// Tints the boxes by replacing the red channel alone (index 2 in BGR), so marks stay visible:
// white turns to (255, 255, 150), black to (0, 0, 150). Where mask and sheet differ in size, the
// shared area is tinted.
void paint_annotated_base(const cv::Mat& working, const cv::Mat& mask, cv::Mat& annotated) {
    annotated = working.clone();
    const int w = std::min(mask.cols, annotated.cols);
    const int h = std::min(mask.rows, annotated.rows);
    for (int y = 0; y < h; ++y) {
        const uchar* mask_row = mask.ptr<uchar>(y);
        cv::Vec3b* row = annotated.ptr<cv::Vec3b>(y);
        for (int x = 0; x < w; ++x)
            if (mask_row[x] <= kAnswerBoxMaskLevel)
                row[x][2] = kAnswerBoxRed;
    }
}

// Gives one entry per question: empty for no mark, a letter for one, '?' for several. With
// double_file, rows go in pairs of answer and correction, so entry n belongs to row 2n. If row 0
// has A and C marked and row 1 has C, the entry is 'A'. A mark found in the correction row alone
// adds nothing.
DecidedAnswers decide_answers(const box_rows& answer_rows,
                              const std::vector<std::vector<unsigned char>>& marked_options, bool double_file,
                              cv::Mat& annotated) {
    DecidedAnswers answers;
    const int rows = std::min(int(answer_rows.size()), int(marked_options.size()));
    const int step = double_file ? 2 : 1;
    for (int r = 0; r < rows; r += step) {
        std::vector<unsigned char> counted;
        for (unsigned char option : marked_options[size_t(r)]) {
            // A mark repeated in the correction row takes the answer back.
            const bool cancelled = double_file && r + 1 < int(marked_options.size()) &&
                                   std::count(marked_options[size_t(r + 1)].begin(),
                                              marked_options[size_t(r + 1)].end(), option);
            if (!cancelled)
                counted.push_back(option);
        }
        std::vector<char> entry;
        for (unsigned char option : counted) {
            entry.push_back(char('A' + option));
            circle_box(answer_rows[r], option, annotated);
        }
        // The letters were already circled one by one; the ellipse around the row comes on top of
        // them.
        if (counted.size() > 1) {
            entry.assign(1, '?');
            if (!answer_rows[r].isEmpty()) {
                const cv::Point c = row_centre(answer_rows[r]);
                draw_box_ellipse(annotated, c.x, c.y, kCircleRed);
            }
        }
        answers.push_back(entry);
    }
    return answers;
}

ReadOutcome read_sheet(const cv::Mat& sheet, const cv::Mat& mask, const SheetReaderInput& input,
                       cv::Mat& annotated, SheetReading& reading) {
    const cv::Mat working = make_working_copy(sheet);
    paint_annotated_base(working, mask, annotated);

    // Judged on the answer boxes alone, then used for every group of boxes, so all levels are
    // measured with the same margin.
    const int inset = outline_inset(input.answer_rows, working);
    const cv::Mat measuring = make_measuring_copy(working);
    const LuminanceTable code_table = measure_boxes(input.code_marks, working, inset);
    const LuminanceTable answer_table = measure_boxes(input.answer_rows, measuring, inset);
    double threshold = dummy_threshold(code_table);
    if (!has_light_box(code_table)) {
        // Every bit of the code is set (8191): no code mark shows the paper, so the blank answer
        // boxes give the light level instead of refusing the sheet as another test.
        const LuminanceTable answers_as_printed = measure_boxes(input.answer_rows, working, inset);
        // The joined table serves the threshold only; the dark reference below still comes from
        // the code marks.
        LuminanceTable both = code_table;
        both.insert(both.end(), answers_as_printed.begin(), answers_as_printed.end());
        threshold = dummy_threshold(both);
    }
    reading.threshold = threshold;
    draw_box_markers(input.code_marks, code_table, annotated, threshold);
    int code = 0;
    bits_to_number(kCodeBits, marks_from_threshold(code_table, threshold), &code);
    reading.code_read = code;
    // On this return the reading holds just the threshold and the code; the rest stays as the
    // caller passed it.
    if (code != input.test_code)
        return kSheetOfAnotherTest;

    if (input.read_page_number) {
        const LuminanceTable page_table =
            measure_page_cells(input.page_marks, working, inset, input.page_mark_caption_ink);
        const std::vector<bool> under_captions =
            page_cells_under_captions(input.page_marks, inset, input.page_mark_caption_ink);
        // Must be settled before the bits are turned into a number; in doubt, reading.page_number
        // is left untouched.
        if (!page_cells_decided(page_table, threshold, dark_reference(code_table), under_captions))
            return kPageNumberDoubtful;
        bits_to_number(kCodeBits, marks_from_threshold_per_question(page_table, threshold),
                       &reading.page_number);
    }
    // Each entry points into the input and the reading, so both must outlive the call below. A
    // grid whose flag is 0 is left out, and its digit list is not touched.
    std::vector<DigitGrid> grids;
    if (input.use_id != 0)
        grids.push_back({&input.id_rows, &reading.id_indices});
    if (input.use_group != 0)
        grids.push_back({&input.group_rows, &reading.group_indices});
    if (input.use_code != 0)
        grids.push_back({&input.code_rows, &reading.code_indices});
    read_digit_grids(grids, working, measuring, inset, threshold, dark_reference(code_table), annotated);

    // Must come before the answer thresholds, which take these shares as input.
    reading.answer_paper_ink = paper_ink_shares(measured_windows(input.answer_rows, inset), measuring);
    reading.answer_thresholds =
        answer_thresholds(answer_table, threshold, dark_reference(code_table), reading.answer_paper_ink);
    std::vector<std::vector<unsigned char>> marked_options;
    reading.row_letters = answers_and_option_indices(input.answer_rows, answer_table, annotated,
                                                     reading.answer_thresholds, marked_options);
    reading.answers = decide_answers(input.answer_rows, marked_options, input.double_file, annotated);
    return kSheetRead;
}
