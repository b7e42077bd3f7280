#pragma once
// Editing a sheet's answers: which answer a clicked box stands for; what choosing an answer does to the
// answer cell and to the rings on the sheet is results/answer_rings.h.

#include "results/answer_rings.h"

#include <QString>
#include <QVector>
#include <optional>

// An exam box: answer a (from 0) of box row r. With the double-file option question q has rows 2q
// and 2q + 1.
struct ExamBox {
    int answer = 0;
    int row = 0;
};
// Box index k of an exam of `answers` options: a = k mod A, r = k div A. None when A is not above 0 or
// k is negative, and for the second row of a double-file question, which changes no answer.
std::optional<ExamBox> decode_exam_box(int index, int answers, bool double_file);
// The question of box row r: r, or r div 2 with the double-file option.
int question_of_row(int row, bool double_file);

// A survey box: answer a of subject s of question q, all from 0.
struct SurveyBox {
    int answer = 0;
    int question = 0;
    int subject = 0;
};
// Box index k = K (S q + s) + a of a survey of K boxes per subject, S subjects and Q questions. None
// when a count is not above 0 or k is negative.
std::optional<SurveyBox> decode_survey_box(int index, int boxes_per_subject, int subjects, int questions);

// The longest ID, code and group texts a sheet can hold.
constexpr int kLongestId = 8;
constexpr int kLongestCode = 1;
constexpr int kLongestGroup = 2;
// Whether text can stand for a sheet's ID, code or group: one to `longest` characters, each a digit or
// "?" (a digit the reading could not tell).
bool is_identity_text(const QString& text, int longest);
