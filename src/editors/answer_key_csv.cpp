/*
 * Turns the answer-key table into CSV lines, decides which split lines of an import are versions,
 * and counts what the cell rules will change in them. The count asks normal_answer_cell itself, so
 * the notice follows the rule the editor applies.
 */
#include "editors/answer_key_csv.h"

#include "editors/answer_key_cells.h"

#include <QCoreApplication>

namespace {

bool is_whole_number(const QString& text) {
    bool ok = false;
    text.trimmed().toInt(&ok, 10);
    return ok;
}

bool is_blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// An answer that the editor's cell rule turns into "A" though it was not an "A".
bool answer_set_to_a(const QString& text, int num_answers) {
    // With 4 answers "E" and an empty cell count as set to "A"; "a" and "Abc" do not.
    const bool was_a = text.startsWith(QLatin1Char('A')) || text.startsWith(QLatin1Char('a'));
    return !was_a && normal_answer_cell(text, num_answers) == QLatin1String("A");
}

} // namespace

QStringList answer_key_csv_lines(const QString& test_code, const QStringList& headers,
                                 const QList<QStringList>& rows) {
    QStringList lines;
    lines << QCoreApplication::translate("set_permutations", "Permutations for ") +
                 QStringLiteral("Test ID: ") + test_code;
    lines << QString();
    lines << headers.join(QLatin1Char(';'));
    for (const QStringList& row : rows)
        lines << row.join(QLatin1Char(';'));
    return lines;
}

bool keep_answer_key_line(const QStringList& fields, int use_code, int use_group) {
    if (fields.size() < 2)
        return false;
    const QString& code = fields.at(kCodeColumn);
    const QString& group = fields.at(kGroupColumn);
    // A number of several digits passes here and is only reported later. The exported header line
    // is dropped because "Code" is neither a number nor blank.
    const bool code_fits = is_whole_number(code) || (use_code != 1 && is_blank(code));
    const bool group_fits = !group.isEmpty() || use_group != 1;
    return code_fits && group_fits;
}

AnswerKeyImportCorrections answer_key_import_corrections(const QList<QStringList>& rows, int num_answers) {
    AnswerKeyImportCorrections corrections;
    for (const QStringList& row : rows) {
        // value() gives an empty text for a missing column, so short rows are harmless here.
        if (row.value(kCodeColumn).size() > 1 || row.value(kGroupColumn).size() > 2)
            corrections.long_code_or_group = true;
        for (int c = kFirstAnswerColumn; c < row.size(); ++c)
            if (answer_set_to_a(row.at(c), num_answers)) {
                ++corrections.rows_with_answers_set_to_a;
                // Stops at the first hit, since rows are counted and not cells.
                break;
            }
    }
    return corrections;
}
