#pragma once
// Whether a result file was written for the test it is opened with: its test code and its question
// count against the test's. A file of another shape read into the results window would be rewritten
// in the test's shape, losing the answers beyond the test's questions.

#include <QString>

// What a result file states about its test.
struct ResultFileShape {
    QString test_code;        // empty when the file states none
    int block_questions = -1; // "NUM_QUESTIONS" of the settings block; -1 without one
    int answer_columns = -1;  // answer columns of the column header; -1 without a header
};

// The shape of the file at path; every field unknown when it cannot be read.
ResultFileShape read_result_file_shape(const QString& path);

// The test a results window holds.
struct TestShape {
    QString test_code;
    int questions = 0;      // the test's question count
    int answer_columns = 0; // answer columns of its rows (exam: questions; survey: questions x subjects)
    bool survey = false;
};

// True when nothing the file states contradicts the test: the same code (as texts, or as numbers when
// both are decimal numbers), the block's question count and, for an exam, the header's answer columns.
// A survey's header is not counted: the engine writes only the subjects its sheet uses.
bool result_file_fits(const ResultFileShape& file, const TestShape& test);
