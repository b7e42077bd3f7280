/*
 * Plain checks on values the caller passes in, with no state of their own. The code test is shared
 * by the full input check, which reports the first problem it meets and stops there.
 */
#include "forms/definition_checks.h"

#include "model/exam_answer_grid.h"

#include <algorithm>

std::optional<int> free_test_code(const std::vector<int>& test_codes) {
    for (int code = kFirstFormTestCode; code <= kLastFormTestCode; ++code)
        if (std::find(test_codes.begin(), test_codes.end(), code) == test_codes.end())
            return code;
    return std::nullopt;
}

bool test_code_taken(int code, const std::vector<int>& test_codes, bool editing, int own_code) {
    // When editing, entries equal to own_code are skipped; a new test has no such exception.
    for (const int taken : test_codes)
        if (taken == code && !(editing && taken == own_code))
            return true;
    return false;
}

DefinitionProblem check_definition_input(int code, const QString& name, std::initializer_list<int> counts,
                                         const std::vector<int>& test_codes, bool editing, int own_code,
                                         const std::vector<int>& deleted_codes) {
    // deleted_codes is consulted only for a code already found taken, and merely changes which
    // problem is reported.
    if (test_code_taken(code, test_codes, editing, own_code))
        return std::find(deleted_codes.begin(), deleted_codes.end(), code) != deleted_codes.end()
                   ? DefinitionProblem::CodeOfDeletedTest
                   : DefinitionProblem::CodeTaken;
    // A count of 0 means an unfilled field.
    if (name.isEmpty() || std::find(counts.begin(), counts.end(), 0) != counts.end())
        return DefinitionProblem::NotFilled;
    return DefinitionProblem::None;
}

int exam_answers_maximum(int questions, bool correct_file) {
    static constexpr int kMaximumPerColumns[] = {12, 11, 7, 5};
    const int per_column = int(correct_file ? kQuestionsPerColumnDoubleFile : kQuestionsPerColumn);
    // Rounds up to whole columns: 40 questions need (40 + 31) / 32 = 2, giving 11 answers, or with
    // the correction file (40 + 15) / 16 = 3, giving 7. Zero or negative counts are treated as one
    // question, and anything beyond four columns gets 5.
    const int columns = std::clamp((std::max(questions, 1) + per_column - 1) / per_column, 1, 4);
    return kMaximumPerColumns[columns - 1];
}

bool latin1_can_carry(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}
