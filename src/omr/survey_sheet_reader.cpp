/*
 * Packs a survey's boxes and settings into one SheetReaderInput, runs read_sheet on it and hands
 * the reading back through the caller's references. The reading is collected in a local
 * SheetReading and copied out only once the outcome is known.
 */
#include "omr/survey_sheet_reader.h"

int read_survey_sheet(const cv::Mat& sheet, const cv::Mat& mask, int use_id, int use_group, int use_code,
                      int test_code, bool double_file, const box_rows& code_marks, const box_rows& id_rows,
                      const box_rows& code_rows, const box_rows& group_rows, const box_rows& answer_rows,
                      const box_rows& page_marks, cv::Mat& annotated, int& page_number,
                      std::vector<int>& id_indices, std::vector<int>& group_indices,
                      std::vector<int>& code_indices, DecidedAnswers& cell_answers) {
    SheetReaderInput input;
    input.test_code = test_code;
    input.use_id = use_id;
    input.use_group = use_group;
    input.use_code = use_code;
    input.double_file = double_file;
    input.read_page_number = true;
    input.code_marks = code_marks;
    input.id_rows = id_rows;
    input.code_rows = code_rows;
    input.group_rows = group_rows;
    input.answer_rows = answer_rows;
    input.page_marks = page_marks;

    SheetReading reading;
    const ReadOutcome outcome = read_sheet(sheet, mask, input, annotated, reading);
    // The enum value itself becomes the return code, so renumbering ReadOutcome would change what
    // callers receive.
    if (outcome != kSheetRead)
        return outcome;
    page_number = reading.page_number;
    // The reader fills only the lists of fields in use; copying an unused one would empty the
    // caller's list.
    if (use_id != 0)
        id_indices = reading.id_indices;
    if (use_group != 0)
        group_indices = reading.group_indices;
    if (use_code != 0)
        code_indices = reading.code_indices;
    cell_answers = reading.answers;
    return 1;
}
