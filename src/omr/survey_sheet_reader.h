#pragma once
// The survey sheet reader: the shared sheet reader with a survey's boxes and its page number.

#include "model/sheet_geometry.h"
#include "omr/sheet_reader_core.h"

#include <opencv2/core.hpp>

#include <vector>

// 1 when the sheet was read, 0 when its printed code is not `test_code`, 2 when its page number cannot
// be told (kPageNumberDoubtful). On 1 the page number is
// written, the digit lists are replaced only for the fields in use and `cell_answers` is refilled;
// nothing but `annotated` is written on 0 or 2.
int read_survey_sheet(const cv::Mat& sheet, const cv::Mat& mask, int use_id, int use_group, int use_code,
                      int test_code, bool double_file, const box_rows& code_marks, const box_rows& id_rows,
                      const box_rows& code_rows, const box_rows& group_rows, const box_rows& answer_rows,
                      const box_rows& page_marks, cv::Mat& annotated, int& page_number,
                      std::vector<int>& id_indices, std::vector<int>& group_indices,
                      std::vector<int>& code_indices, DecidedAnswers& cell_answers);
