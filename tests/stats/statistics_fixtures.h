#pragma once
// Exam and survey result sets for the statistics tests: sheets with their code, group, mark and
// answers, counted against their keys by the marking core as the results window counts them.

#include "results/marking.h"
#include "stats/exam_statistics.h"
#include "stats/survey_statistics.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct TestSheet {
    QString code;
    QString group;
    double mark = 0;
    QByteArray answers;
};

inline permutations_answers test_key(int code, int group, const QByteArray& letters) {
    permutations_answers key;
    key.code = code;
    key.group = group;
    key.answers = letters;
    return key;
}

inline void add_test_sheets(StatisticsInput& input, const QVector<permutations_answers>& keys,
                            const QVector<TestSheet>& sheets,
                            const QVector<str_discard_questions>* discards = nullptr) {
    input.keys = keys;
    for (const TestSheet& sheet : sheets) {
        input.codes << sheet.code;
        input.groups << sheet.group;
        input.record.marks << sheet.mark;
        input.record.vec_respuestas << sheet.answers;
    }
    input.record.num_overall_exams = uint32_t(sheets.size());
    init_mark_vectors(input.record, input.codes, input.groups, keys, discards, input.counts);
}

inline ExamStatisticsInput test_input(const QVector<permutations_answers>& keys,
                                      const QVector<TestSheet>& sheets, int questions, int answers,
                                      const QVector<str_discard_questions>* discards = nullptr) {
    ExamStatisticsInput input;
    input.num_questions = questions;
    input.num_answers = answers;
    add_test_sheets(input, keys, sheets, discards);
    return input;
}

// A survey of questions "Q1?", "Q2?"... and subjects "S1", "S2"...; a sheet's answers are one letter
// per cell, question by question.
inline SurveyStatisticsInput survey_test_input(const QVector<permutations_answers>& keys,
                                               const QVector<TestSheet>& sheets, int questions, int subjects,
                                               int boxes) {
    SurveyStatisticsInput input;
    for (int q = 1; q <= questions; ++q)
        input.questions << QStringLiteral("Q%1?").arg(q);
    for (int s = 1; s <= subjects; ++s)
        input.subjects << QStringLiteral("S%1").arg(s);
    input.boxes = boxes;
    add_test_sheets(input, keys, sheets);
    return input;
}

// The sheets' marks one per sheet, each with the same code, group and answers.
inline QVector<TestSheet> sheets_with_marks(const QString& code, const QString& group,
                                            const QVector<double>& marks, const QByteArray& answers = {}) {
    QVector<TestSheet> sheets;
    for (const double mark : marks)
        sheets << TestSheet{code, group, mark, answers};
    return sheets;
}
