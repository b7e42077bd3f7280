#pragma once
// The exam sheet reader: the shared sheet reader with an exam's boxes (no page number).

#include "model/sheet_geometry.h"
#include "omr/sheet_reader_core.h"

#include <opencv2/core.hpp>

#include <vector>

// 1 when the sheet was read, 0 when its printed code is not `test_code`. The digit lists are
// replaced only for the fields in use, and nothing but `annotated` is written on 0.
int read_exam_sheet(const cv::Mat& sheet, const cv::Mat& mask, int use_id, int use_group, int use_code,
                    int test_code, bool double_file, const box_rows& code_marks, const box_rows& id_rows,
                    const box_rows& code_rows, const box_rows& group_rows, const box_rows& answer_rows,
                    cv::Mat& annotated, std::vector<int>& id_indices, std::vector<int>& group_indices,
                    std::vector<int>& code_indices, DecidedAnswers& row_letters, DecidedAnswers& answers);
