#pragma once
// The plain value records that carry a test from window to window, and the answer coding
// shared by the result files, the results window and the reading engine.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// An exam definition: the 19 fields of an exam's definition line, in order.
struct exam_parameters {
    QString QS_code_in;
    QString QS_num_quest;
    QString QS_num_answers;
    QString QS_use_id;
    QString QS_use_code;
    QString QS_use_group;
    QString QS_correct_file;
    QString QS_name;
    QString QS_test_type;
    QString QS_id_title;
    QString QS_code_title;
    QString QS_group_title;
    QString QS_test_title;
    QString QS_test_enunciado;
    QString QS_logo;
    QString QS_field_name;
    QString QS_field_surname;
    QString QS_field_date;
    QString QS_big_letters;
};

// A survey definition: the 20 fixed fields, then the question and subject texts.
struct encuesta_parameters {
    QString QS_code_in;
    QString QS_num_quest;
    QString QS_num_ans;
    QString QS_use_id;
    QString QS_use_code;
    QString QS_use_group;
    QString QS_correct_file;
    QString QS_name;
    QString QS_test_type;
    QString QS_num_casillas_answers;
    QStringList vec_questions;
    QStringList vec_subjects;
    QString QS_id_title;
    QString QS_code_title;
    QString QS_group_title;
    QString QS_test_title;
    QString QS_test_enunciado;
    QString QS_logo;
    QString QS_field_name;
    QString QS_field_surname;
    QString QS_field_date;
    QString QS_big_letters;
};

// The answer key of one version: one capital letter per question, byte 0 for an empty answer.
struct permutations_answers {
    int32_t exam_id = 0;
    int32_t code = -1000;
    int32_t group = -1000;
    QByteArray answers;
};

// One evaluated person; code and group are -1000 when the test uses the block but the text is not a number.
struct evaluated_person {
    QString name;
    QString surname;
    QString id;
    int32_t code = -1000;
    int32_t group = -1000;
    QString date;
    QString mail;
};

// The question and subject texts of a survey as the sheet renderer takes them (UTF-8 bytes).
struct survey_texts {
    QList<QByteArray> questions;
    QList<QByteArray> subjects;
};

// The per-sheet results of the results window, every list in the order of the result file's rows.
struct struct_correction {
    QVector<double> marks;
    QVector<double> correct;
    QVector<double> wrong;
    QVector<double> blank;
    QVector<QStringList> id_digits;
    QVector<QStringList> code_digits;
    QVector<QStringList> group_digits;
    QStringList image_paths;
    // Each row's page id as the file holds it: a survey sheet's page, empty where it is not known.
    QStringList page_ids;
    QVector<QByteArray> vec_respuestas;
    QVector<QVector<int32_t>> answer_numbers;
    uint32_t num_overall_exams_has_permutation = 0;
    uint32_t num_overall_exams = 0;
    uint32_t counter_3 = 0;
    uint32_t counter_4 = 0;
    // Sheets per code 0..9 (row 10: no or unread code) and group 0..99 (column 100: unread group).
    QVector<QVector<int>> code_group_counts;
};

// Sets number to 1..13 when letter is exactly one of "A".."M", else to 1000.
void answer_letter_to_number(const QString& letter, int& number);
// The same rule for an answer held as one byte (byte 0 included): 1..13 or 1000.
int answer_byte_to_number(char letter);

// Empties every per-sheet list and zeroes the counters; code_group_counts is left with no rows.
void clear_result_record(struct_correction& record);

// Answer coding: integers 1..13 stand for options "A".."M"; this stands for no answer or an unused box.
constexpr int kNoAnswer = 1000;
