#pragma once
// Exam result sets for the statistics tests: sheets with their code, group, mark and answers,
// counted against their keys by the marking core as the results window counts them.

#include "results/marking.h"
#include "stats/exam_statistics.h"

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

inline ExamStatisticsInput test_input(const QVector<permutations_answers>& keys,
                                      const QVector<TestSheet>& sheets, int questions, int answers,
                                      const QVector<str_discard_questions>* discards = nullptr) {
    ExamStatisticsInput input;
    input.keys = keys;
    input.num_questions = questions;
    input.num_answers = answers;
    for (const TestSheet& sheet : sheets) {
        input.codes << sheet.code;
        input.groups << sheet.group;
        input.record.marks << sheet.mark;
        input.record.vec_respuestas << sheet.answers;
    }
    input.record.num_overall_exams = uint32_t(sheets.size());
    init_mark_vectors(input.record, input.codes, input.groups, keys, discards, input.counts);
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
