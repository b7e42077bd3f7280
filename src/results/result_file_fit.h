#pragma once
// Whether a result file was written for the test it is opened with: its test code and everything that
// lays out its answer columns against the test's. A file of another shape read into the results window
// would be rewritten in the test's shape, losing or shifting its answers; such a file is shown as it
// states itself, and marked only by answer keys that fit it.

#include "model/test_records.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What a result file states about its test.
struct ResultFileShape {
    QString test_code;          // empty when the file states none
    int block_questions = -1;   // "NUM_QUESTIONS" of the settings block; -1 without one
    int block_answers = -1;     // "NUM_ANSWERS" of the block (exam: options, survey: subjects); -1 without
    int answer_columns = -1;    // answer columns of the column header; -1 without a header
    QString column_header;      // the column header as it stands; empty without one
    int first_sheet_boxes = -1; // box lines of the first row's box file; -1 without a row or its file
};

// The shape of the file at path; every field unknown when it cannot be read.
ResultFileShape read_result_file_shape(const QString& path);

// The test a results window holds.
struct TestShape {
    QString test_code;
    int questions = 0;      // the test's question count
    int answer_columns = 0; // answer columns of its rows (exam: questions; survey: questions x subjects)
    bool survey = false;
    int subjects = 0; // survey only
    int boxes = 0;    // survey only: answer boxes per subject
    int options = 0;  // exam only: answers per question
};

// The test as its definition states it, as the results window holds it.
TestShape exam_test_shape(const exam_parameters& exam);
TestShape survey_test_shape(const encuesta_parameters& survey);
// The test as the combine window is given it: its code, kind (1 exam, 2 survey), questions, answers
// per question (exam) or subjects (survey), and a survey's boxes per subject (0 when not known).
TestShape counted_test_shape(const QString& test_code, int test_kind, int questions, int answers,
                             int boxes_per_subject);

// The first thing a result file states that contradicts the test, compared one by one in this order.
enum class FileMisfit {
    None,
    Code,      // another code (compared as texts, or as numbers when both are decimal numbers)
    Questions, // the block's question count
    Subjects,  // survey: the block's subject count
    Columns,   // exam: the header's answer columns; survey: more header columns than the survey has cells
    Boxes,     // survey: where the first sheet's box file tells, its boxes per subject
};
FileMisfit result_file_misfit(const ResultFileShape& file, const TestShape& test);

// True when nothing the file states contradicts the test: the same code, the block's question count;
// for an exam the header's answer columns, for a survey the block's subject count, no more header
// columns than the survey has cells (the engine writes only the subjects its sheet uses) and, where a
// box file tells and the test's boxes per subject are known (above 0), the boxes per subject. The
// results window and the combine window decide by this alike.
bool result_file_fits(const ResultFileShape& file, const TestShape& test);

// True when the file states no test code or the test's own.
bool result_file_code_fits(const ResultFileShape& file, const TestShape& test);

// The layout a result file states of itself, as far as it does: -1 where it does not.
struct StatedLayout {
    int questions = -1;
    int subjects = -1;         // survey only
    int answers_per_row = -1;  // exam: questions; survey: questions x subjects
    int boxes = -1;            // survey: answer boxes per subject, as its first box file tells
    QStringList subject_texts; // survey: the subjects its header names, when it names them all
};
StatedLayout stated_layout(const ResultFileShape& file, bool survey);

// True when there is at least one key and every key holds exactly answers_per_row answers: keys of
// another length would mark the file against a test it was not graded with.
bool answer_keys_fit(const QVector<permutations_answers>& keys, int answers_per_row);
