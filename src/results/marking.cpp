/*
 * Turns the answers of each sheet into counts, then a mark, then the text cells of a results row.
 * The stages share only the record, indexed by sheet number: init_mark_vectors fills its counts,
 * obtain_final_punctuation derives the marks from them, and row_mark_cells reads both, so they
 * must run in that order. A sheet whose three counts are all zero has no mark, and the later
 * stages rely on that sign.
 */
#include "results/marking.h"

#include "model/conversions.h"
#include "results/discard_questions.h"
#include "results/result_file.h"

#include <QLocale>
#include <cmath>

namespace {

// Replaces each row instead of adding to it, so counting again after a change of keys starts from
// zero with rows of the right length.
void zero_rows(QVector<QVector<int>>& table, const QVector<permutations_answers>& keys) {
    table.resize(keys.size());
    for (int k = 0; k < keys.size(); ++k)
        table[k] = QVector<int>(keys.at(k).answers.size(), 0);
}

QString blank_cell() {
    return QStringLiteral(" ");
}

} // namespace

void init_mark_vectors(struct_correction& record, const QStringList& codes, const QStringList& groups,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards, KeyQuestionCounts& counts) {
    // The three tables have the same type, so swapping blank and wrong here would still compile.
    init_mark_vectors(record, codes, groups, keys, discards, counts.correct, counts.blank, counts.wrong);
}

void init_mark_vectors(struct_correction& record, const QStringList& codes, const QStringList& groups,
                       const QVector<permutations_answers>& keys,
                       const QVector<str_discard_questions>* discards,
                       QVector<QVector<int>>& perm_question_correct,
                       QVector<QVector<int>>& perm_question_blank,
                       QVector<QVector<int>>& perm_question_wrong) {
    const int sheets = int(record.num_overall_exams);
    // The vectors grow but never shrink here; entries past the sheet count keep their old values.
    record.correct.resize(std::max<int>(record.correct.size(), sheets));
    record.wrong.resize(std::max<int>(record.wrong.size(), sheets));
    record.blank.resize(std::max<int>(record.blank.size(), sheets));
    for (int s = 0; s < sheets; ++s) {
        record.correct[s] = 0;
        record.wrong[s] = 0;
        record.blank[s] = 0;
    }
    zero_rows(perm_question_correct, keys);
    zero_rows(perm_question_blank, keys);
    zero_rows(perm_question_wrong, keys);

    // Sheets beyond the shorter text list keep the zero counts set above and so stay unscored.
    for (int s = 0; s < sheets && s < codes.size() && s < groups.size(); ++s) {
        // The index k picks both the key and its row in the three per-question tables, so those
        // must keep the order of keys.
        const int k = find_answer_key(codes.at(s), groups.at(s), keys);
        if (k < 0)
            continue;
        const permutations_answers& key = keys.at(k);
        const QByteArray answers = record.vec_respuestas.value(s);
        for (int q = 0; q < key.answers.size(); ++q) {
            // A discarded question enters no count, so the others weigh more: 2 of 20 discarded
            // makes the step 10 / 18 instead of 10 / 20.
            if (discards && is_question_discarded(*discards, key.code, key.group, q))
                continue;
            const char answer = q < answers.size() ? answers.at(q) : ' ';
            if (answer == key.answers.at(q)) {
                ++record.correct[s];
                ++perm_question_correct[k][q];
            } else if (answer == ' ') {
                ++record.blank[s];
                ++perm_question_blank[k][q];
            } else {
                ++record.wrong[s];
                ++perm_question_wrong[k][q];
            }
        }
    }
}

bool sheet_is_scored(const struct_correction& record, int sheet) {
    return int(record.correct.value(sheet)) + int(record.wrong.value(sheet)) +
               int(record.blank.value(sheet)) >
           0;
}

// Wrong and blank weights are subtracted, so positive ones lower the mark. With the default
// weights, 8 right, 1 wrong and 1 blank give step 1 and 8 - 0.33 - 0 = 7.67. Nothing clamps the
// result: 10 wrong answers give -3.3.
std::optional<double> compute_mark(int correct, int wrong, int blank, const str_punctuation& weights) {
    const int n = correct + wrong + blank;
    if (n <= 0)
        return std::nullopt;
    const double step = 10.0 / n;
    return step * weights.correct_score * correct - step * weights.wrong_score * wrong -
           step * weights.blank_score * blank;
}

void obtain_final_punctuation(struct_correction& record, const str_punctuation& weights, bool numeric,
                              double max_mark) {
    const int sheets = int(record.num_overall_exams);
    record.marks.resize(std::max<int>(record.marks.size(), sheets));
    for (int s = 0; s < sheets; ++s) {
        const std::optional<double> mark = compute_mark(
            int(record.correct.value(s)), int(record.wrong.value(s)), int(record.blank.value(s)), weights);
        double value = mark.value_or(0.0);
        // Numeric marks are rescaled, 7.67 with max_mark 20 becoming 15.34; otherwise they stay on
        // the scale of 10 that compute_mark uses.
        if (numeric)
            value = max_mark * value / 10.0;
        record.marks[s] = value;
    }
}

QString mark_number_text(double mark, int decimals) {
    return decimals == 3 ? number_to_text_3_decimals(mark) : number_to_text_2_decimals(mark);
}

QString letter_mark_text(double mark, const QVector<QVector<int>>& groups, const QStringList& texts) {
    // Truncates rather than rounds, so 6.99 looks for a group holding 6. If several groups hold
    // it, the earliest wins.
    const double whole = std::trunc(mark);
    for (int k = 0; k < groups.size(); ++k) {
        for (const int value : groups.at(k)) {
            if (value == whole)
                return texts.value(k);
        }
    }
    return QString();
}

QString mark_text(double mark, const MarkStyle& style) {
    if (style.numeric)
        return mark_number_text(mark, style.decimals);
    if (style.letters)
        return letter_mark_text(mark, style.correspondence_groups, style.correspondence_texts);
    return QString();
}

bool is_pass(double mark, int decimals, double threshold) {
    bool ok = false;
    // Judges the formatted text, so the verdict agrees with the digits a numeric mark shows. The C
    // locale reads "." as the decimal point whatever the user's locale.
    double value = QLocale::c().toDouble(mark_number_text(mark, decimals), &ok);
    if (!ok)
        value = 0.0;
    return value >= threshold;
}

QVector<QVector<int>> correspondence_groups_from(const QVector<QStringList>& lists) {
    QVector<QVector<int>> groups;
    for (const QStringList& list : lists) {
        // An empty list still yields an empty group, which keeps later groups lined up with their
        // texts by position.
        QVector<int> group;
        for (const QString& item : list) {
            bool ok = false;
            const int value = item.toInt(&ok, 10);
            group << (ok ? value : 0);
        }
        groups << group;
    }
    return groups;
}

std::optional<MarkCells> row_mark_cells(const QString& code, const QString& group, const QString& image_path,
                                        const struct_correction& record,
                                        const QVector<permutations_answers>& keys, const MarkStyle& style,
                                        double threshold, const QString& text_approved,
                                        const QString& text_failed) {
    // An unknown path gives -1, which the other overload handles after its key check; a repeated
    // path means its first sheet.
    return row_mark_cells(int(record.image_paths.indexOf(image_path)), code, group, record, keys, style,
                          threshold, text_approved, text_failed);
}

std::optional<MarkCells> row_mark_cells(int sheet, const QString& code, const QString& group,
                                        const struct_correction& record,
                                        const QVector<permutations_answers>& keys, const MarkStyle& style,
                                        double threshold, const QString& text_approved,
                                        const QString& text_failed) {
    const MarkCells blanks{blank_cell(), blank_cell(), blank_cell(), blank_cell(), blank_cell()};
    // Checked before the sheet number, so a row without a key is blanked even when its sheet is
    // unknown.
    if (find_answer_key(code, group, keys) < 0)
        return blanks;
    if (sheet < 0 || sheet >= int(record.num_overall_exams))
        return std::nullopt;
    // Without this check the 0 stored for an unscored sheet would appear as a real mark with a
    // verdict.
    if (!sheet_is_scored(record, sheet))
        return blanks;
    const double mark = record.marks.value(sheet);
    MarkCells cells;
    cells.mark = mark_text(mark, style);
    // The threshold must be on the scale of the stored marks, which is that of max_mark in the
    // numeric style.
    cells.pass_fail = is_pass(mark, style.decimals, threshold) ? text_approved : text_failed;
    // The 'g' format drops needless decimals, so a count of 12 reads "12".
    cells.correct = QString::number(record.correct.value(sheet), 'g', 6);
    cells.wrong = QString::number(record.wrong.value(sheet), 'g', 6);
    cells.blank = QString::number(record.blank.value(sheet), 'g', 6);
    return cells;
}
