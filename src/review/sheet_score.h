#pragma once
// How a shown sheet scores against the answer key of its version: the same counting rules as the
// results' columns, cell by cell, and the mark with its text and verdict.

#include "model/test_records.h"
#include "results/marking.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Whether both the code and the group text hold "?": such a sheet is shown as it was read.
bool code_and_group_unread(const QString& code, const QString& group);

// The answer a cell stands for: '?' for exactly "?", its first character when it is "A" to "O", else
// a blank ' '.
char cell_answer(const QString& cell);

enum class CellOutcome {
    Correct,
    Wrong,
    Blank,
    Discarded,  // left out of the sheet's version
    NotCounted, // past the key's letters, or the sheet meets no key
};

struct SheetScore {
    int key = -1;                  // the sheet's answer key in the key list, -1 when it meets none
    QVector<CellOutcome> outcomes; // one per cell
    int correct = 0;
    int wrong = 0;
    int blank = 0;
};

// The cells of a sheet against the key its code and group meet (find_answer_key): one question per key
// letter, a missing cell blank, "?" and a letter other than the key's wrong; questions that discards
// (nullptr: none) leave out of the key's version are not counted.
SheetScore score_sheet(const QStringList& cells, const QString& code, const QString& group,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards);

// The discard record of a key's version, its code and group compared by value; nullptr when none.
const str_discard_questions* discard_record_of(const QVector<str_discard_questions>& records,
                                               const permutations_answers& key);

// What decides a sheet's mark and its text, as the marking panel holds it when the sheet is drawn.
struct SheetMarkSettings {
    str_punctuation weights;
    bool numeric = true; // scaled to max_mark; otherwise letters, on the 0 to 10 scale
    double max_mark = 10.0;
    int decimals = 2;
    QVector<QVector<int>> letter_groups;
    QStringList letter_texts;
    double threshold = 5.0;
};

struct SheetMark {
    bool scored = false; // false when no question was counted: no mark and no verdict
    double mark = 0.0;
    QString text;      // 2 or 3 decimals; in the letter style the group's text when a group holds it
    bool pass = false; // the numeric mark, as its text shows it, at least the threshold
};
SheetMark sheet_mark(int correct, int wrong, int blank, const SheetMarkSettings& settings);
