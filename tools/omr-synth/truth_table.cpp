/*
 * Converts rows describing scans to and from a comma-separated UTF-8 text table. The header starts
 * with a fixed set of columns, and one column per named condition follows. Writing takes the
 * condition names from the first row; reading takes them from the header, so a reader needs no
 * prior list of them. No quoting is done in either direction.
 */
#include "truth_table.h"

#include "model/save_file.h"

#include <QFile>
#include <QTextStream>

namespace omr_synth {
namespace {

// Lists inside a cell are joined by ";" (no field of a truth table holds a comma).
const QLatin1Char kListSeparator(';');
// The order is shared by the cell list in write_truth and the indices 0 to 7 in read_truth: change
// all three together.
const QStringList kFixedColumns{"image", "expected", "page", "id", "code", "group", "answers", "row_marks"};

} // namespace

// The first entry of that name wins; an unknown name gives a null string, which write_truth puts
// out as an empty cell.
QString TruthRow::condition(const QString& name) const {
    for (const auto& entry : conditions) {
        if (entry.first == name)
            return entry.second;
    }
    return QString();
}

bool write_truth(const QString& path, const QVector<TruthRow>& rows) {
    QStringList header = kFixedColumns;
    // A condition that only a later row has gets no column. Without rows, just the fixed header is
    // written.
    if (!rows.isEmpty()) {
        for (const auto& entry : rows.first().conditions)
            header << entry.first;
    }
    QString text = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const TruthRow& row : rows) {
        QStringList cells{
            row.image, row.expected, QString::number(row.page),        row.id,
            row.code,  row.group,    row.answers.join(kListSeparator), row.row_marks.join(kListSeparator)};
        for (int c = kFixedColumns.size(); c < header.size(); ++c)
            cells << row.condition(header[c]);
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return save_file_outcome(path, text.toUtf8()) == SaveOutcome::kSaved;
}

bool read_truth(const QString& path, QVector<TruthRow>& rows, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split(QLatin1Char(','));
    if (header.mid(0, kFixedColumns.size()) != kFixedColumns) {
        if (error)
            *error = QStringLiteral("not a truth table: ") + path;
        return false;
    }
    // Up to here a failure leaves the caller's rows untouched; a bad line further down leaves
    // those read before it.
    rows.clear();
    int line_number = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++line_number;
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() != header.size()) {
            if (error)
                *error = QStringLiteral("%1:%2: %3 cells, expected %4")
                             .arg(path)
                             .arg(line_number)
                             .arg(cells.size())
                             .arg(header.size());
            return false;
        }
        TruthRow row;
        row.image = cells[0];
        row.expected = cells[1];
        // Text that is not a number becomes page 0, without an error.
        row.page = cells[2].toInt();
        row.id = cells[3];
        row.code = cells[4];
        row.group = cells[5];
        // An empty cell splits into a list of one empty string.
        row.answers = cells[6].split(kListSeparator);
        row.row_marks = cells[7].split(kListSeparator);
        for (int c = kFixedColumns.size(); c < header.size(); ++c)
            row.conditions.append({header[c], cells[c]});
        rows.append(row);
    }
    return true;
}

} // namespace omr_synth
