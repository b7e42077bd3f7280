#pragma once
// The cells of the answer-key table: one row per version of a test (Code, Group, then one answer
// letter per question, or per question and subject of a survey), the forms every edited cell is
// brought to, and the rows and column headers the editor starts with.

#include "model/test_records.h"

#include <QList>
#include <QString>
#include <QStringList>

// Columns before the answers.
constexpr int kCodeColumn = 0;
constexpr int kGroupColumn = 1;
constexpr int kFirstAnswerColumn = 2;

// Code: one digit "0".."9" stays, anything else becomes "0"; empty when the test has no code block.
QString normal_code_cell(const QString& text, int use_code);
// Group: the text read as a number (blanks around it allowed, no number reads as 0); 0..99 become
// two digits, anything else "00"; empty when the test has no group block.
QString normal_group_cell(const QString& text, int use_group);
// Answer: the capital of the first character when it is one of the first num_answers letters in
// either case, alone; anything else (an empty cell too) becomes "A".
QString normal_answer_cell(const QString& text, int num_answers);
// The normal form of a cell of this column.
QString normal_key_cell(int column, const QString& text, int use_code, int use_group, int num_answers);

// A stored key as the table first shows it: its code, its group in two digits (a blank for a block
// that is not used), then answer_columns answer cells: its letters in order, "A" past the last one,
// an empty cell for a letter stored empty.
QStringList key_row_cells(const permutations_answers& key, int use_code, int use_group, int answer_columns);

// The column headers: "Code", "Group", then Q1, Q2, ... for an exam, or Q1_<subject 1>,
// Q1_<subject 2>, ..., Q2_<subject 1>, ... for a survey (translated in the editor's context).
QStringList exam_key_headers(int questions);
QStringList survey_key_headers(int questions, int subjects, const QStringList& subject_texts);
