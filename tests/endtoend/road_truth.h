#pragma once
// What the teacher of the end-to-end test defines and what the pupils mark: the exam and the survey as
// typed into the forms, two answer keys, three people, every sheet's filling, and the marks and
// shares those give, worked out here from the filling alone.

#include "pupil_sheets.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace endtoend {

constexpr int kQuestions = 40;
constexpr int kOptions = 5;
constexpr double kPassMark = 5.0;

// The exam's name holds a letter outside ASCII.
inline const QString kExamName = QStringLiteral("Qu\u00edmica");
inline const QString kSurveyName = QStringLiteral("Opini\u00f3n");

struct Version {
    QString code;  // as typed and as the results show it
    QString group; // two digits
    QString answers;
};
QList<Version> answer_keys();

struct Person {
    QString name;
    QString surname;
    QString id;
    QString code;
    QString group;
};
QList<Person> people();

// One scanned exam sheet: where it was printed, at what resolution, and what its pupil marked.
struct ExamSheet {
    QString scan_name; // the scan's file name
    QString person_id; // the person whose personalised sheet it is; empty for the template
    int dpi = 200;
    ExamFilling filling;     // id, code and group marked by the pupil (empty when printed)
    QString id, code, group; // what the sheet carries, printed or marked
};
QList<ExamSheet> exam_sheets();

// The counts and mark of one sheet against its version's key, questions in `discarded` (from 1) left out.
struct Score {
    int correct = 0;
    int wrong = 0;
    int blank = 0;
};
Score score(const QStringList& answers, const QString& key, const QSet<int>& discarded = {});
// The mark out of max_mark: right answers earn right_score, wrong and blank ones lose their deduction,
// each weighed by 1 / (counted questions) of 10.
double mark(const Score& s, double right_score, double wrong_deduct, double blank_deduct, double max_mark);

// The survey: its counts as typed and its answers per sheet (question by question, subject by subject).
constexpr int kSurveyQuestions = 3;
constexpr int kSurveySubjects = 2;
constexpr int kSurveyBoxes = 4;
QStringList survey_questions();
QStringList survey_subjects();
QList<QList<QStringList>> survey_answers(); // [sheet][question][subject]

} // namespace endtoend
