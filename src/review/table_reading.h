#pragma once
// The results window's table read as the result file would hold it once saved: while the table keeps
// changes the file does not (a save refused or that could not be written), its marks, counts and
// statistics are counted from it, so that no row shows answers beside a mark of other answers.

#include "results/result_file.h"

#include <QString>
#include <QVector>

// The rows in table order, each read back from the very row the rewrite would write for it.
LoadedResults read_table_rows(const QVector<ResultTableRow>& rows, const QString& result_folder,
                              const QVector<permutations_answers>& keys);
