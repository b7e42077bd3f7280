/*
 * Counts the table's rows by turning each into its written form with window_result_row and passing
 * that to process_line, which gathers into the same loaded value throughout.
 */
#include "review/table_reading.h"

LoadedResults read_table_rows(const QVector<ResultTableRow>& rows, const QString& result_folder,
                              const QVector<permutations_answers>& keys) {
    LoadedResults loaded;
    for (const ResultTableRow& row : rows) {
        const int matched = process_line(window_result_row(row), result_folder, keys, loaded);
        // A negative result counts no exam, 0 counts one, and 1 counts it also among those with a
        // permutation.
        if (matched < 0)
            continue;
        ++loaded.record.num_overall_exams;
        if (matched == 1)
            ++loaded.record.num_overall_exams_has_permutation;
    }
    return loaded;
}
