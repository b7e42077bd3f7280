#pragma once
// Checks the definition payload of a create or edit request (exam or survey fields joined by
// ";;;") and turns it into what the server stores.

#include <QByteArray>
#include <QList>

enum class TestKind { Exam = 1, Survey = 2 };

constexpr int kExamFields = 19;
constexpr int kSurveyFixedFields = 20;

struct CheckedDefinition {
    bool ok = false;
    QByteArray notice;         // why the definition was refused, for the "VALIDATION:" message
    QByteArray code;           // field 1
    QList<QByteArray> fields;  // every field, free texts with their doubled quotes undone
    QByteArray stored() const; // the fields joined by ";;;" as the test list carries them
};

CheckedDefinition check_definition(TestKind kind, const QByteArray& payload);

// Whether the text is a test code as the definitions carry it: a positive decimal number.
bool is_test_code(const QByteArray& text);
