#pragma once
// What both definition forms check before they preview or save a test: a free code for a new
// test, the code against the user's other tests, the filled fields, the counts the exam sheet
// holds, and texts that the Latin-1 server link can carry.

#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

// The codes a definition form offers for a new test.
constexpr int kFirstFormTestCode = 1111;
constexpr int kLastFormTestCode = 1399;

// The lowest code from 1111 to 1399 that none of the user's tests has; nothing when all are taken.
std::optional<int> free_test_code(const std::vector<int>& test_codes);

// A new test takes a code that any of the user's tests has; an edited test may keep its own.
bool test_code_taken(int code, const std::vector<int>& test_codes, bool editing, int own_code);

enum class DefinitionProblem {
    None,
    CodeTaken,
    // Taken all the same: the code is of a test deleted since the list was last given in full (an
    // empty list leaves the codes as they were), which frees it at the next sign-in.
    CodeOfDeletedTest,
    NotFilled,
};

// The checks in the order the forms run them: first the code, then whether the code text, the
// name and every count are filled (a name of blanks is filled). counts: questions and answers
// (a survey: questions, subjects and boxes per subject). deleted_codes: those of test_codes that no
// listed test has.
DefinitionProblem check_definition_input(int code, const QString& name, std::initializer_list<int> counts,
                                         const std::vector<int>& test_codes, bool editing, int own_code,
                                         const std::vector<int>& deleted_codes = {});

// The most answers per question an exam sheet holds for this many questions: 12, 11, 7 or 5 for
// one to four answer columns (32 questions a column, 16 with the correction file).
int exam_answers_maximum(int questions, bool correct_file);

// True when every character of text has a Latin-1 byte, so it reaches the server as typed.
bool latin1_can_carry(const QString& text);
