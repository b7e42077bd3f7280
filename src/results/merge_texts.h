#pragma once
// What a merge of result files tells the user, read from the same finding the plan keeps rows by
// (merge_plan.h): the question of what to keep when the inputs hold one sheet or one pupil more than
// once, the question for each sheet or pupil whose files hold different values, and the end box's
// details. Inputs are called files and named by their number ("file 2") and, where a choice is asked
// between them, by their folder and date; texts are translated in the context "combine_results".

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

// The question, or none (no buttons) when no sheet and no pupil is held more than once and no ID read
// in part may be a pupil of another file.
MergeQuestion merge_question(const QVector<MergeInput>& inputs, const InputRows& read,
                             const MergeFindings& findings);

// The question for one group of rows (a sheet, or a pupil's scans) whose files hold values no hand
// correction settles.
struct ConflictQuestion {
    int group = 0; // the group's carrier row, as MergeChoice::conflict_inputs keys it
    QString text;
    QStringList buttons;  // the first the default
    QVector<int> answers; // per button: the input whose values the row keeps, or kKeepAllItsRows
};

// The groups kept by the rule that ask, in the order of their rows, each told as "sheet k of n"; none
// for "all rows".
QVector<ConflictQuestion> conflict_questions(const QVector<MergeInput>& inputs, const InputRows& read,
                                             const MergeFindings& findings, KeepRule rule);
// The check box under a conflict question: its answer then goes for every question after it.
QString same_for_all_text();

// Each pupil on more than one sheet of one file: "<ID> (<sheet> in file <n>, …)".
QStringList pupils_in_file_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                   const MergeFindings& findings);
// Each pupil the merged file holds on more than one row: "<ID> (<sheet> in file <n>, …)", each row
// named by the input row it comes from.
QStringList several_rows_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                 const QVector<PupilRows>& pupils);
// Each sheet with an ID read in part beside the other file's sheet whose ID agrees with it:
// "<ID> (<sheet> in file <n>) and <ID> (<sheet> in file <n>)".
QStringList partly_read_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                const MergeFindings& findings);

// The end box's details: the sheets whose image does not show the answers their row keeps (each
// named), how many hand corrections were carried over from other files to the rows kept, the pupils
// the combined file holds on more than one row, the pupils on several sheets of one file and the sheets
// whose ID read in part may be another row's pupil (each pair named), and the sheets kept under a name
// of their own.
QString merge_details(const QStringList& renamed, int carried_corrections,
                      const QStringList& pupils_on_several_rows = {}, const QStringList& pupils_in_file = {},
                      const QStringList& partly_read = {}, const QStringList& images_not_showing_rows = {});

// Each path as its file name after as many of its last folders as tell it from every other path of the
// list, at least one ("2026-12-14/1234_scorvo_result_global.qz"): two days' result files share their
// name. A path that only its whole tells apart is shown whole.
QStringList telling_paths(const QStringList& paths);
