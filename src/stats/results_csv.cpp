/*
 * Turns the results table into CSV lines: exam code and threshold, a block of discarded questions
 * if there are any, then the header and the rows, with blank lines between the blocks.
 */
#include "stats/results_csv.h"

#include "stats/statistics_helpers.h"

namespace {

using T = StatisticsTexts;

QString discard_line(const str_discard_questions& record) {
    QString line = T::tr("CodE: ") + record.code + T::tr("  GrOUp: ") + record.group +
                   T::tr("  ->  Questions evaluated: ") + QString::number(record.evaluated_questions.size()) +
                   T::tr("     Questions discarded: ") + QString::number(record.discarded_questions.size()) +
                   QStringLiteral(" (");
    // Each question brings its own leading space: 3 and 7 give ( 3 7), and an empty list gives ().
    for (const QString& question : record.discarded_questions)
        line += QLatin1Char(' ') + question;
    return line + QLatin1Char(')');
}

QString fields_line(const QStringList& cells) {
    QString line;
    for (const QString& cell : cells)
        line += csv_field(cell) + QLatin1Char(';');
    return line;
}

} // namespace

QStringList results_csv_lines(const ResultsCsvInput& in) {
    QStringList lines;
    lines << T::tr("Exam Code: ") + in.test_code << QString()
          << T::tr("Threshold mark pass/fail: ") + csv_number(in.threshold, in.decimal_separator)
          << QString();
    if (!in.discards.isEmpty()) {
        lines << T::tr("Questions discarded for each permutation:");
        for (const str_discard_questions& record : in.discards)
            lines << discard_line(record);
    }
    lines << QString() << fields_line(in.header);
    // Each row is taken by value, because its mark cell is edited while the input is const.
    for (QStringList cells : in.rows) {
        // A negative column, or one past the end of a short row, leaves the row unchanged. With a
        // comma as separator, 7.5 becomes 7,5 before csv_field sees it.
        if (in.mark_column >= 0 && in.mark_column < cells.size())
            cells[in.mark_column].replace(QLatin1Char('.'), in.decimal_separator);
        lines << fields_line(cells);
    }
    return lines;
}
