#pragma once
// The result file as a correction run writes it: the settings block and column header when the run
// starts, then one comma-separated row per corrected sheet, appended as the sheet is done.
//
// The whole-file writers tell what became of their file; the row writers return false when the row
// cannot be appended.

#include "model/save_file.h"
#include "model/survey_answer_box_table.h"
#include "model/test_records.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Per digit column the row index 0..9 of its one marked box, or -1: written "1".."9" for 0..8,
// "0" for 9 and "?" for -1, run together; any other value writes nothing.
QString digit_field(const std::vector<int>& columns);
// An answer as a field: "A".."M" as 1..13, any other character as itself, run together.
QString answer_field(const std::vector<char>& answer);

// One exam row (no line end): page id, ID digits, file name, link cell, code digits, group digits,
// then one field per question.
QString exam_result_line(int page_id, const std::vector<int>& id_columns,
                         const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                         const QString& image_name, const std::vector<std::vector<char>>& answers);
// One survey row: the same six fields, then one field per filled slot of the table, question by
// question, within a question slot by slot and within a slot block by block.
QString survey_result_line(int page_id, const std::vector<int>& id_columns,
                           const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                           const QString& image_name, const std::vector<std::vector<char>>& answers,
                           const answer_box_table& table);

// The text a new result file starts with: the default settings block with the three texts as typed,
// then the exam column header with the questions numbered from 0 ("Q0," ... ) and its line end.
QByteArray exam_results_header_text(unsigned question_count, const QString& test_code,
                                    const QString& num_questions, const QString& num_answers);
// The same for a survey, with the column header write_survey_results_header tells.
QByteArray survey_results_header_text(const answer_box_table& table, const survey_texts& texts,
                                      bool question_major, int first_question, const QString& test_code,
                                      const QString& num_questions, const QString& num_subjects);

// Creates (or empties) the result file: the default settings block with the three texts as typed,
// then the exam column header with the questions numbered from 0 ("Q0," ... ).
SaveOutcome write_exam_results_header(const QString& path, unsigned question_count, const QString& test_code,
                                      const QString& num_questions, const QString& num_answers);
// The same for a survey: one label per question and subject caption, "Q<n> <caption>" question by
// question (question_major) or "<caption> Q<n>" caption by caption, n from first_question on. The
// captions are the first subjects of texts, as many as the table's first question has filled slots,
// each "," of a caption written as ";".
SaveOutcome write_survey_results_header(const QString& path, const answer_box_table& table,
                                        const survey_texts& texts, bool question_major, int first_question,
                                        const QString& test_code, const QString& num_questions,
                                        const QString& num_subjects);

// Appends one row and its line end to the result file, opened and closed for this row alone. A row
// that cannot be written whole is cut off again, so the file keeps only whole rows.
bool append_result_line(const QString& path, const QString& line);
bool append_exam_result_line(int page_id, const std::vector<int>& id_columns,
                             const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                             const QString& image_name, const std::vector<std::vector<char>>& answers,
                             const QString& path);
bool append_survey_result_line(int page_id, const std::vector<int>& id_columns,
                               const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                               const std::vector<std::vector<char>>& answers, const QString& path,
                               const QString& image_name, const answer_box_table& table);
