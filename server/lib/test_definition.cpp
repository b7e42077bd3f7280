/*
 * Checks a test definition sent by a client and turns it into fields ready to store.
 * check_definition splits the payload at ";;;", checks the field count before it reads fields by
 * position, and returns at the first fault with a notice for the user. Only when all checks pass
 * are the doubled quotes of free texts undone and the fields handed over; stored() joins them
 * again with the same separator.
 */
#include "test_definition.h"

#include "row_payload.h"

namespace {

const QByteArray kFieldSeparator(";;;");
constexpr int kMaxCount = 100000;

// At most six digits, so toInt cannot overflow; leading zeros pass, and `value` is untouched on a
// refusal. "1000000" fails here, while "100001" is read and then refused by kMaxCount.
bool is_number(const QByteArray& text, int& value) {
    if (text.isEmpty() || text.size() > 6)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    value = text.toInt();
    return true;
}

bool is_flag(const QByteArray& text) {
    return text == "0" || text == "1";
}

CheckedDefinition refuse(const QByteArray& why) {
    CheckedDefinition out;
    out.notice = "Test not saved: " + why;
    return out;
}

// Field numbers (from 1) of the free texts, in which the client doubles every quote.
bool is_free_text(TestKind kind, int field) {
    if (kind == TestKind::Exam)
        return field == 8 || (field >= 10 && field <= 14) || (field >= 16 && field <= 18);
    return field == 8 || (field >= 11 && field <= 15) || (field >= 17 && field <= 19) ||
           field > kSurveyFixedFields;
}

} // namespace

// One to nine digits with no leading zero: "0" and "012" are refused, and the largest code,
// 999999999, still fits a 32-bit int.
bool is_test_code(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 9 || text.at(0) == '0')
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

QByteArray CheckedDefinition::stored() const {
    return fields.join(kFieldSeparator);
}

CheckedDefinition check_definition(TestKind kind, const QByteArray& payload) {
    // The test list joins tests with "---" after their last field: a "---" inside a definition, or
    // a last field ending in "-", would cut the list in the wrong place on the client.
    if (payload.contains("---"))
        return refuse("a field holds \"---\".");
    if (payload.endsWith('-'))
        return refuse("the last field ends with \"-\".");

    QList<QByteArray> fields = split_keeping_empty(payload, kFieldSeparator);

    const bool exam = kind == TestKind::Exam;
    const int fixed = exam ? kExamFields : kSurveyFixedFields;
    // Must come before the checks below, which index fields up to `fixed` without looking at the
    // size again. A survey may have more fields; its exact count is checked once its numbers are
    // known.
    if (fields.size() < fixed)
        return refuse(QByteArray(exam ? "an exam" : "a survey") + " needs " + QByteArray::number(fixed) +
                      " fields, this one has " + QByteArray::number(fields.size()) + ".");
    if (!is_test_code(fields[0]))
        return refuse("the code must be a positive whole number.");
    int questions = 0;
    int second = 0;
    if (!is_number(fields[1], questions) || !is_number(fields[2], second))
        return refuse("the numbers of questions and answers must be whole numbers.");
    if (questions > kMaxCount || second > kMaxCount)
        return refuse("too many questions.");
    // Field numbers count from 1, as in the notices, hence the index field - 1.
    for (int field : {4, 5, 6, 7, fixed})
        if (!is_flag(fields[field - 1]))
            return refuse("field " + QByteArray::number(field) + " must be 0 or 1.");
    if (fields[8] != (exam ? "1" : "2"))
        return refuse("field 9 must be " + QByteArray(exam ? "1" : "2") + ".");
    if (exam) {
        if (fields.size() != kExamFields)
            return refuse("an exam needs 19 fields, this one has " + QByteArray::number(fields.size()) + ".");
    } else {
        int boxes = 0;
        if (!is_number(fields[9], boxes))
            return refuse("the number of answer boxes must be a whole number.");
        // One more field per question and per subject: 3 questions and 2 subjects need five beyond
        // the fixed ones.
        const qsizetype expected = kSurveyFixedFields + qsizetype(questions) + second;
        if (fields.size() != expected)
            return refuse("a survey of " + QByteArray::number(questions) + " questions and " +
                          QByteArray::number(second) + " subjects needs " + QByteArray::number(expected) +
                          " fields, this one has " + QByteArray::number(fields.size()) + ".");
    }

    CheckedDefinition out;
    // Each pair of quotes becomes one, so "it''s" is kept as "it's". Other fields stay as they
    // arrived.
    for (int i = 0; i < fields.size(); ++i)
        if (is_free_text(kind, i + 1))
            fields[i].replace("''", "'");
    out.ok = true;
    out.code = fields[0];
    out.fields = fields;
    return out;
}
