#pragma once
// The results table as a CSV file: the test code, the pass mark and each version's discarded
// questions, then the table's header and rows, fields followed by ";".

#include "results/settings_block.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct ResultsCsvInput {
    QString test_code;
    double threshold = 5.0;
    QString decimal_separator = QStringLiteral(".");
    QVector<str_discard_questions> discards; // one per answer key; none in a survey
    QStringList header;                      // the table's column titles
    QVector<QStringList> rows;               // each row's cells, in the table's order
    int mark_column = 5;                     // its "." is written as the decimal separator
};

QStringList results_csv_lines(const ResultsCsvInput& input);
