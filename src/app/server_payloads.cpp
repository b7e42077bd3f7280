/*
 * Cuts a payload into rows and rows into cells, and appends a record for each row with enough
 * cells. Both parsers add to the caller's list without clearing it, so parsing a second reply into
 * the same list keeps the records of the first.
 */
#include "app/server_payloads.h"

#include "app/server_protocol.h"

namespace {

constexpr int kKeyCells = 3;
constexpr int kPersonCells = 7;
constexpr int kNoPersonNumber = -1000;

QStringList split_rows(const QString& payload) {
    return payload.split(kRowSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList split_cells(const QString& row) {
    return row.split(kCellSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// The whole cell must be a number: "12" gives 12 and "12a" gives -1000. That keeps a missing
// number apart from a real 0, which the answer keys' plain toInt does not.
int person_number(const QString& cell) {
    bool ok = false;
    const int value = cell.toInt(&ok, 10);
    return !cell.isEmpty() && ok ? value : kNoPersonNumber;
}

} // namespace

void parse_permutations(const QString& payload, const int& use_code, const int& use_group,
                        QList<permutations_answers>& keys) {
    if (payload.isEmpty())
        return;
    for (const QString& row : split_rows(payload)) {
        const QStringList cells = split_cells(row);
        if (cells.size() < kKeyCells)
            continue;
        permutations_answers key;
        if (use_code == 1)
            key.code = cells.at(0).toInt(nullptr, 10);
        if (use_group == 1)
            key.group = cells.at(1).toInt(nullptr, 10);
        // "A;;C" gives the bytes 'A', 0 and 'C'. An empty cell still gives a single byte 0,
        // because splitting an empty text with empty parts kept yields one empty part. Only the
        // first character of an answer counts, and one outside Latin-1 also becomes 0.
        for (const QString& answer :
             cells.at(2).split(kAnswerSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive))
            key.answers.append(answer.isEmpty() ? '\0' : answer.at(0).toLatin1());
        keys.append(key);
    }
}

void parse_names(const QString& payload, const int& use_code, const int& use_group,
                 QList<evaluated_person>& persons) {
    if (payload.isEmpty())
        return;
    for (const QString& row : split_rows(payload)) {
        const QStringList cells = split_cells(row);
        if (cells.size() < kPersonCells)
            continue;
        evaluated_person person;
        person.name = cells.at(0);
        person.surname = cells.at(1);
        person.id = cells.at(2);
        if (use_code == 1)
            person.code = person_number(cells.at(3));
        if (use_group == 1)
            person.group = person_number(cells.at(4));
        person.date = cells.at(5);
        person.mail = cells.at(6);
        persons.append(person);
    }
}
