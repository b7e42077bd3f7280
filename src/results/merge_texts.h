#pragma once
// What a merge of result files tells the user, read from the same finding the plan keeps rows by
// (merge_plan.h): the question of what to keep when the inputs hold one sheet or one pupil more than
// once, the question for each sheet whose files hold different values, and the end box's details.
// Inputs are called files and named by their number ("file 2"); texts are translated in the context
// "combine_results".

#include "results/merge_plan.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct MergeQuestion {
    QString text;
    QStringList buttons;     // the rule buttons, the first the default; Cancel is the box's own
    QVector<KeepRule> rules; // the rule of each button
    bool asked() const { return !buttons.isEmpty(); }
};

// The question, or none (no buttons) when no sheet and no pupil is held more than once.
MergeQuestion merge_question(const QVector<MergeInput>& inputs, const InputRows& read,
                             const MergeFindings& findings);

// The question for one scan whose files hold values no hand correction settles.
struct ConflictQuestion {
    int scan = 0;
    QString text;
    QStringList buttons;
    QVector<int> answers; // per button: the input whose values the row keeps, or kKeepAllItsRows
};

// The scans kept by the rule that ask, in the order of their rows; none for "all rows".
QVector<ConflictQuestion> conflict_questions(const QVector<MergeInput>& inputs, const InputRows& read,
                                             const MergeFindings& findings, KeepRule rule);

// The end box's details: how many hand corrections were carried over from other files to the rows
// kept, the pupils kept on several rows that no question named, and the sheets kept under a name of
// their own.
QString merge_details(const QStringList& renamed, int carried_corrections,
                      const QStringList& pupils_not_asked = {});

// The first names of a list, and how many more there are, ended by ".".
QString short_list(const QStringList& names);
