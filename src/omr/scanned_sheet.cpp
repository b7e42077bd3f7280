/*
 * Takes one loaded scan from raw pixels to a scored result, each stage leaving its findings in one
 * SheetResult for the next. The result starts as not aligned, and a stage that turns the sheet
 * down keeps the later ones from running, so their fields keep their defaults. The workspace is
 * overwritten by each sheet, so sheets that share one must be read one after another.
 */
#include "omr/scanned_sheet.h"

#include "omr/align_sheet.h"

#include <opencv2/imgproc.hpp>

#include <exception>

ReaderWorkspace make_reader_workspace() {
    ReaderWorkspace workspace;
    workspace.aligned = cv::Mat(kAlignedHeight, kAlignedWidth, CV_8UC3, cv::Scalar::all(255));
    workspace.squares = make_squares_workspace(workspace.aligned);
    return workspace;
}

int align_scan(cv::Mat& scan, ReaderWorkspace& workspace, AlignmentReport* report) {
    if (scan.empty() || scan.depth() != CV_8U)
        return kCornerMarkMissing;
    // The conversion writes back into the caller's scan: a grey or four-channel scan leaves here
    // with three channels even when the alignment then fails.
    if (scan.channels() == 1)
        cv::cvtColor(scan, scan, cv::COLOR_GRAY2BGR);
    else if (scan.channels() == 4)
        cv::cvtColor(scan, scan, cv::COLOR_BGRA2BGR);
    try {
        return align_sheet(scan, workspace.aligned, true, &workspace.alignment, report);
    } catch (const std::exception&) {
        // A throw, OpenCV's own errors included, becomes an ordinary result code, so the caller
        // can go on to the next sheet. workspace.aligned may be half written by then.
        return kCornerMarkMissing;
    }
}

cv::Mat normalise_sheet(const cv::Mat& aligned) {
    cv::Mat sheet;
    // Both sides shrink by nearly the same factor, 795/1488 = 0.534 and 1124/2105 = 0.534, so
    // shapes keep their proportions. The result has pixels of its own, which later painting on the
    // aligned sheet does not reach.
    cv::resize(aligned, sheet, cv::Size(kSheetWidth, kSheetHeight), 0, 0, cv::INTER_LINEAR);
    return sheet;
}

SheetReaderInput reader_input(const SheetTemplate& sheet, const box_rows& answer_rows) {
    SheetReaderInput input;
    input.test_code = sheet.test_code;
    input.use_id = sheet.use_id;
    input.use_group = sheet.use_group;
    input.use_code = sheet.use_code;
    input.double_file = sheet.double_file;
    input.read_page_number = sheet.kind == SheetKind::kSurvey;
    input.code_marks = sheet.geometry.code_marks;
    input.id_rows = sheet.geometry.id_rows;
    input.code_rows = sheet.geometry.code_rows;
    input.group_rows = sheet.geometry.group_rows;
    // The answer rows come from the caller, so they can be the moved ones; the identity grids and
    // the code marks stay where the template puts them.
    input.answer_rows = answer_rows;
    input.page_marks = sheet.page_marks;
    input.page_mark_caption_ink = sheet.page_mark_caption_ink;
    return input;
}

void undistort_sheet(cv::Mat& aligned, const SheetTemplate& sheet, ReaderWorkspace& workspace,
                     SheetResult& result) {
    // Starts as the template's boxes, so the call below gets a copy it may shift beside the
    // untouched originals.
    result.moved_boxes = sheet.geometry.answer_rows;
    result.missing =
        correct_distortion_squares(aligned, result.mask, result.moved_boxes, sheet.geometry.answer_rows,
                                   &workspace.squares, sheet.boxes_per_row, kSquareRowsPerColumn,
                                   sheet.answer_columns, sheet.square_flags, &result.printed_squares);
}

bool registration_sound(const SheetTemplate& sheet, SheetResult& result) {
    // The digit rows of the three grids lie side by side: one row of boxes per digit value.
    box_rows identity;
    for (const box_rows* grid :
         {&sheet.geometry.id_rows, &sheet.geometry.code_rows, &sheet.geometry.group_rows})
        for (int r = 0; r < grid->size(); ++r) {
            // Row r joins the r-th rows of the three grids: with 8, 3 and 1 boxes it holds 12. A
            // grid with fewer rows adds nothing to the later ones.
            if (identity.size() <= r)
                identity.append(box_row());
            identity[r] += (*grid)[r];
        }
    // Uses the alignment report and the printed squares, so both earlier stages must have filled
    // this result.
    result.registration =
        registration_evidence(result.alignment, result.printed_squares, sheet.geometry.answer_rows, identity);
    if (!registration_doubtful(result.registration))
        return true;
    result.outcome = SheetOutcome::kAlignmentDoubtful;
    return false;
}

void read_sheet_boxes(const cv::Mat& normalised, const SheetTemplate& sheet, SheetResult& result) {
    const ReadOutcome read = read_sheet(normalised, result.mask, reader_input(sheet, result.moved_boxes),
                                        result.annotated, result.reading);
    result.outcome = read == kSheetRead            ? SheetOutcome::kRead
                     : read == kPageNumberDoubtful ? SheetOutcome::kPageNumberDoubtful
                                                   : SheetOutcome::kOtherTest;
}

void score_sheet(const SheetTemplate& sheet, const QVector<permutations_answers>& keys, SheetResult& result) {
    if (sheet.kind != SheetKind::kExam || result.outcome != SheetOutcome::kRead)
        return;
    // Copies are converted, since box_indices_to_digits changes its arguments; the reading keeps
    // its box indices.
    result.id_digits = result.reading.id_indices;
    result.group_digits = result.reading.group_indices;
    result.code_digits = result.reading.code_indices;
    box_indices_to_digits(result.id_digits, result.group_digits, result.code_digits);
    // Right answers are circled at the template boxes, where the reading circled the moved ones.
    result.score = score_exam(result.group_digits, result.code_digits, result.reading.answers, keys,
                              sheet.geometry.answer_rows, result.annotated, sheet.double_file);
}

SheetResult read_scanned_sheet(cv::Mat& scan, const SheetTemplate& sheet, ReaderWorkspace& workspace,
                               const QVector<permutations_answers>& keys) {
    SheetResult result;
    result.alignment_result = align_scan(scan, workspace, &result.alignment);
    if (result.alignment_result < 0)
        return result;
    const cv::Mat normalised = normalise_sheet(workspace.aligned);
    undistort_sheet(workspace.aligned, sheet, workspace, result);
    if (!registration_sound(sheet, result))
        return result;
    read_sheet_boxes(normalised, sheet, result);
    score_sheet(sheet, keys, result);
    return result;
}
