/*
 * Counts a sheet's cells against the key of its version and turns such counts into a mark, its
 * text and a verdict. score_sheet finds the key first and then settles one question after another;
 * sheet_mark takes the three totals and applies scale, decimals and letters. No state is kept
 * between calls, so a changed cell or setting takes effect when the functions are called again.
 */
#include "review/sheet_score.h"

#include "results/discard_questions.h"
#include "results/result_file.h"

#include <cmath>

bool code_and_group_unread(const QString& code, const QString& group) {
    return code.contains(QLatin1Char('?')) && group.contains(QLatin1Char('?'));
}

char cell_answer(const QString& cell) {
    // The whole text has to be "?": a cell such as "?A" falls through to blank.
    if (cell == QLatin1String("?"))
        return '?';
    if (!cell.isEmpty() && cell.at(0) >= QLatin1Char('A') && cell.at(0) <= QLatin1Char('O'))
        return cell.at(0).toLatin1();
    return ' ';
}

SheetScore score_sheet(const QStringList& cells, const QString& code, const QString& group,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards) {
    SheetScore score;
    // Filled beforehand, so that cells past the key, and all cells when no key is met, need no
    // further step.
    score.outcomes.fill(CellOutcome::NotCounted, cells.size());
    score.key = find_answer_key(code, group, keys);
    if (score.key < 0)
        return score;
    const permutations_answers& key = keys.at(score.key);
    for (int q = 0; q < key.answers.size(); ++q) {
        CellOutcome outcome;
        // With a key of 5 letters and 3 cells, questions 3 and 4 add to the blanks but get no
        // outcome, as outcomes has one entry per cell.
        const char answer = q < cells.size() ? cell_answer(cells.at(q)) : ' ';
        // Tested before the answer, so that a discarded question adds to no total even where the
        // cell matches the key.
        if (discards && is_question_discarded(*discards, key.code, key.group, q)) {
            outcome = CellOutcome::Discarded;
        } else if (answer == key.answers.at(q)) {
            outcome = CellOutcome::Correct;
            ++score.correct;
        } else if (answer == ' ') {
            outcome = CellOutcome::Blank;
            ++score.blank;
        } else {
            outcome = CellOutcome::Wrong;
            ++score.wrong;
        }
        if (q < cells.size())
            score.outcomes[q] = outcome;
    }
    return score;
}

const str_discard_questions* discard_record_of(const QVector<str_discard_questions>& records,
                                               const permutations_answers& key) {
    for (const str_discard_questions& record : records) {
        bool code_ok = false;
        bool group_ok = false;
        // Compared as numbers, "01" meets version 1; a text that is no number meets no key.
        const int code = record.code.toInt(&code_ok, 10);
        const int group = record.group.toInt(&group_ok, 10);
        // The pointer leads into records and holds only while that list is neither changed nor
        // destroyed.
        if (code_ok && group_ok && code == key.code && group == key.group)
            return &record;
    }
    return nullptr;
}

SheetMark sheet_mark(int correct, int wrong, int blank, const SheetMarkSettings& settings) {
    SheetMark result;
    const std::optional<double> mark = compute_mark(correct, wrong, blank, settings.weights);
    if (!mark)
        return result;
    result.scored = true;
    // The computed mark is on the 0 to 10 scale: 7.5 with a max_mark of 20 becomes 15.
    result.mark = settings.numeric ? settings.max_mark * *mark / 10.0 : *mark;
    result.text = mark_number_text(result.mark, settings.decimals);
    if (!settings.numeric) {
        const QString letters = letter_mark_text(result.mark, settings.letter_groups, settings.letter_texts);
        // A mark that no letter group holds keeps its number as text.
        if (!letters.isEmpty())
            result.text = letters;
    }
    result.pass = is_pass(result.mark, settings.decimals, settings.threshold);
    return result;
}
