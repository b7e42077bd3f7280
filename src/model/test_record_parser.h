#pragma once
// Turns a test's record, as the server lists it, into the definition records of an exam or a
// survey, refusing counts that the answer sheets cannot hold.

#include "model/test_records.h"

#include <QString>
#include <QStringList>

// The field separator of a test record.
inline const QString kRecordSeparator = QStringLiteral(";;;");

// Splits a record at every ";;;", keeping empty fields (also a leading or trailing one).
QStringList split_test_record(const QString& record);

// What a record turns into. On failure only ok and error are meaningful.
struct ParsedTestRecord {
    bool ok = false;
    // A translated sentence saying why the record was refused.
    QString error;
    // Field 9 read as a number: 1 exam, 2 survey, 0 when not a number. Every type but 2 is read as an exam.
    int test_type = 0;
    exam_parameters exam;
    encuesta_parameters survey;
    // The survey's question and subject texts as UTF-8 bytes, for the sheet builders.
    survey_texts texts;
    // Survey only: the field at which the question texts begin (17, 20 or 21).
    int first_question_field = 0;

    bool is_survey() const { return test_type == 2; }
};

// Reads a test record whose element 0 is not part of the definition (the server's own field, or
// the user's folder that the main window puts in front). Records that end early get the
// translated captions "NamE", "SurnamE", "DatE" and the big-letters flag "0".
ParsedTestRecord parse_test_record(const QStringList& record);

// The limits of the sheets that the parser enforces.
constexpr int kMaxTestCode = 8190;
constexpr int kMaxExamQuestions = 128;
constexpr int kMaxExamQuestionsDoubleFile = 64;
constexpr int kMinExamAnswers = 2;
constexpr int kMaxExamAnswers = 12;
constexpr int kMaxSurveyQuestions = 10;
constexpr int kMaxSurveySubjects = 12;
constexpr int kMinSurveyBoxes = 2;

// The most questions a survey of this many subjects can hold (0 for an impossible subject count).
int max_survey_questions(int subjects);
// The most subjects a survey of this many questions can hold (0 for an impossible question count).
int max_survey_subjects(int questions);
// The most answer boxes per subject that a survey of this many subjects can hold.
int max_survey_boxes(int subjects);
