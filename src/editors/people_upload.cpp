/*
 * Checks the people table before an upload, words the messages about shared entries, and builds
 * the line that carries the rows. The checks return row numbers counted from zero, which the
 * message functions turn into numbers counted from one. The upload line and the payload both take
 * their rows from safe_rows, so they carry the same row text. Nothing here sends or refuses
 * anything: the caller has to run the checks and act on the results.
 */
#include "editors/people_upload.h"

#include "app/server_protocol.h"
#include "editors/people_cells.h"

namespace {

QString cell(const PeopleRow& row, int column) {
    // value gives an empty string for a column the row lacks, so a short row reads as having that
    // cell unset.
    return row.value(column);
}

bool is_set(const QString& text) {
    return !text.isEmpty() && text != kBlankCell;
}

QString one_based(int row) {
    return QString::number(row + 1);
}

// Latin-1 ends at 0xff: U+00F1 passes, U+20AC does not, and both halves of a surrogate pair lie
// above the limit.
bool is_latin1(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

} // namespace

std::optional<RowPair> first_shared_id(const QList<PeopleRow>& rows) {
    for (int a = 0; a < rows.size(); ++a) {
        const QString id = cell(rows[a], kPeopleId);
        if (!is_set(id))
            continue;
        for (int b = a + 1; b < rows.size(); ++b)
            if (cell(rows[b], kPeopleId) == id)
                return RowPair{a, b};
    }
    return std::nullopt;
}

QList<RowPair> shared_names(const QList<PeopleRow>& rows) {
    QList<RowPair> pairs;
    for (int a = 0; a < rows.size(); ++a) {
        const QString name = cell(rows[a], kPeopleName);
        const QString surname = cell(rows[a], kPeopleSurname);
        if (!is_set(name) || !is_set(surname))
            continue;
        // The scan does not stop at the first match: rows 0, 1 and 2 with one name give (0,1),
        // (0,2) and (1,2). The comparison is exact, letter case included.
        for (int b = a + 1; b < rows.size(); ++b)
            if (cell(rows[b], kPeopleName) == name && cell(rows[b], kPeopleSurname) == surname)
                pairs << RowPair{a, b};
    }
    return pairs;
}

QString shared_id_message(const QList<PeopleRow>& rows, const RowPair& pair) {
    const auto entry = [&](int row) {
        return QStringLiteral("Entry ") + one_based(row) + QStringLiteral("-> Name: ") +
               cell(rows[row], kPeopleName) + QStringLiteral("  Surname: ") +
               cell(rows[row], kPeopleSurname) + QStringLiteral("  ID: ") + cell(rows[row], kPeopleId) +
               QStringLiteral("\n");
    };
    return QStringLiteral("There are two entries with the same ID in lines: ") + one_based(pair.first) +
           QStringLiteral(" and ") + one_based(pair.second) + QStringLiteral(". The two entries are: \n\n ") +
           entry(pair.first) + entry(pair.second) + QStringLiteral("\nPlease, correct it!!!");
}

QString shared_names_message(const QList<PeopleRow>& rows, const QList<RowPair>& pairs) {
    const auto entry = [&](int row) {
        return QStringLiteral("Entry ") + one_based(row) + QStringLiteral("-> ") +
               cell(rows[row], kPeopleName) + QLatin1Char(' ') + cell(rows[row], kPeopleSurname) +
               QLatin1Char(' ') + cell(rows[row], kPeopleId) + QStringLiteral(" \n");
    };
    QString text = QStringLiteral("There are entries with the same Name and Surname in lines: \n\n");
    for (const RowPair& pair : pairs)
        text += entry(pair.first) + entry(pair.second) + QLatin1Char('\n');
    return text;
}

// Here a RowPair holds a row and a column, so its usual rule of first < second does not apply.
QList<RowPair> cells_outside_latin1(const QList<PeopleRow>& rows) {
    QList<RowPair> found;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!is_latin1(rows[r][c]))
                found << RowPair{r, c};
    return found;
}

namespace {

QStringList safe_rows(const QList<PeopleRow>& rows) {
    QStringList safe;
    for (const PeopleRow& row : rows)
        safe << person_row(row);
    return safe;
}

} // namespace

QString people_upload_line(const QString& user, const QString& code, const QList<PeopleRow>& rows) {
    return names_upload_request(user, code, safe_rows(rows));
}

QString people_rows_payload(const QList<PeopleRow>& rows) {
    return safe_rows(rows).join(kRowSeparator);
}

bool upload_line_fits(const QString& line) {
    // Latin-1 takes one byte per character, so the string size can stand for the byte count:
    // 1048576 characters before the terminator still fit, one more does not.
    return line.size() - kLineTerminator.size() <= kMaxUploadLineBytes;
}
