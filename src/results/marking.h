#pragma once
// The marking rules: counting every sheet against the answer key of its version, the mark from the
// counts and three weights, the mark text (numeric or letters) and the pass or fail verdict.

#include "model/test_records.h"
#include "results/settings_block.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The weights of a mark, in this order: right answer, wrong answer, blank answer.
struct str_punctuation {
    double correct_score = 1.0;
    double wrong_score = 0.33;
    double blank_score = 0.0;
};

// Per answer key (in key order) and question: sheets that got it right, blank and wrong.
struct KeyQuestionCounts {
    QVector<QVector<int>> correct;
    QVector<QVector<int>> blank;
    QVector<QVector<int>> wrong;
};

// Counts right, wrong and blank answers of every sheet of record (its code and group texts in codes
// and groups) and of every key and question. A sheet meets no key when its code or group is empty,
// holds "?" or is no number; discards (nullptr: none) leave questions out of their version. A sheet
// shorter than its key counts the missing answers as blank; "?" counts as wrong.
void init_mark_vectors(struct_correction& record, const QStringList& codes, const QStringList& groups,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards, KeyQuestionCounts& counts);
// The same with the three per-key tables held apart, as the results window holds them.
void init_mark_vectors(struct_correction& record, const QStringList& codes, const QStringList& groups,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards,
                       QVector<QVector<int>>& perm_question_correct,
                       QVector<QVector<int>>& perm_question_blank,
                       QVector<QVector<int>>& perm_question_wrong);

// Whether the sheet has at least one evaluated question, so that it has a mark.
bool sheet_is_scored(const struct_correction& record, int sheet);

// The mark on the 0 to 10 scale: step 10 / (right + wrong + blank), then the weighted counts; none
// when no question was evaluated.
std::optional<double> compute_mark(int correct, int wrong, int blank, const str_punctuation& weights);

// Fills marks of every sheet; in the numeric style scaled to max_mark. A sheet without evaluated
// questions gets 0 and is told apart by sheet_is_scored.
void obtain_final_punctuation(struct_correction& record, const str_punctuation& weights, bool numeric,
                              double max_mark);

// What decides how a mark is shown.
struct MarkStyle {
    bool numeric = true;
    bool letters = false;
    int decimals = 2;
    QVector<QVector<int>> correspondence_groups;
    QStringList correspondence_texts;
};

// The mark with 2 or 3 decimals, "." as the point.
QString mark_number_text(double mark, int decimals);
// The text of the first letter group that holds the mark's whole part; empty when none.
QString letter_mark_text(double mark, const QVector<QVector<int>>& groups, const QStringList& texts);
// The mark as the results show it: numeric, letters, or empty when neither style is chosen.
QString mark_text(double mark, const MarkStyle& style);
// A pass when the mark's 2- or 3-decimal text, read as a number, is at least the threshold.
bool is_pass(double mark, int decimals, double threshold);

// The letter groups as integer marks (a text that is no number counts as 0).
QVector<QVector<int>> correspondence_groups_from(const QVector<QStringList>& lists);

// The cells of one results row: mark, pass or fail, and the three counts.
struct MarkCells {
    QString mark;
    QString pass_fail;
    QString correct;
    QString wrong;
    QString blank;
};

// The cells of the row with these code, group and image path texts: blanks when the row meets no
// key or its sheet has no evaluated question; none (leave the row) when no sheet has that path.
std::optional<MarkCells> row_mark_cells(const QString& code, const QString& group, const QString& image_path,
                                        const struct_correction& record,
                                        const QVector<permutations_answers>& keys, const MarkStyle& style,
                                        double threshold, const QString& text_approved,
                                        const QString& text_failed);
// The same for the row of sheet number sheet of the record: none when the record holds no such sheet.
std::optional<MarkCells> row_mark_cells(int sheet, const QString& code, const QString& group,
                                        const struct_correction& record,
                                        const QVector<permutations_answers>& keys, const MarkStyle& style,
                                        double threshold, const QString& text_approved,
                                        const QString& text_failed);
