/*
 * Fits the shared import window to answer keys, leaving it to the answer-key CSV functions to
 * decide which lines stay and which corrections to announce. The test's numbers are stored before
 * set_up runs, because set_up may already call keep_line. Splitting and appending follow the base
 * class's defaults.
 */
#include "editors/ui/open_csv_delimiters_permutations.h"

#include "editors/answer_key_csv.h"

open_csv_delimiters_permutations::open_csv_delimiters_permutations(
    const QStringList& lines, const QString& delimiter, QTableWidget* table_answers,
    const QList<QWidget*>& buttons, bool* preview_on, const QStringList& header_labels, int use_code,
    int use_group, int num_answers)
    : use_code_(use_code), use_group_(use_group), num_answers_(num_answers) {
    setupUi(this);
    // The braces fill CsvImportWidgets and CsvImportTarget by position, so the order must follow
    // their fields; two swapped radio buttons would still compile.
    set_up({radioButton_puntocoma, radioButton_tab, radioButton_other, lineEdit_other_delimiter, textEdit,
            table_data, pushButton_accept, pushButton_cancel},
           lines, delimiter, {table_answers, buttons, preview_on}, header_labels);
}

bool open_csv_delimiters_permutations::keep_line(const QStringList& fields) const {
    return keep_answer_key_line(fields, use_code_, use_group_);
}

QString open_csv_delimiters_permutations::import_notice(const QList<QStringList>& written_rows) const {
    const AnswerKeyImportCorrections corrections = answer_key_import_corrections(written_rows, num_answers_);
    QStringList parts;
    if (corrections.long_code_or_group)
        parts << tr("There are code or group numbers that didn't match the specifications. They have been "
                    "corrected to standard code and group. Please, verify the table.");
    if (corrections.rows_with_answers_set_to_a > 0)
        parts << tr("%1 rows lacked answers or held letters that this test does not use. Those answers have "
                    "been set to A. Please, verify the table.")
                     .arg(corrections.rows_with_answers_set_to_a);
    // Two notices are parted by an empty line. With none the result is empty, and save_data shows
    // no message.
    return parts.join(QStringLiteral("\n\n"));
}
