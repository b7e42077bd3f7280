#pragma once
// What the people editor checks before it saves its table to the server, and the one "NAM_MOD:" line
// that carries the table.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// One table row: its seven cell texts in column order.
using PeopleRow = QStringList;
// Two zero-based row numbers, first < second.
using RowPair = std::pair<int, int>;

// The longest line the server takes: a longer one makes it drop the link.
constexpr qsizetype kMaxUploadLineBytes = qsizetype(1) << 20;

// The first pair of rows, in scan order (a, then every b > a), whose IDs are equal, not empty and
// not one blank; nothing when every ID is its own.
std::optional<RowPair> first_shared_id(const QList<PeopleRow>& rows);
// Every pair of rows whose names and surnames are equal, neither empty nor one blank, in scan order.
QList<RowPair> shared_names(const QList<PeopleRow>& rows);

// The refusal of a shared ID, naming both rows (one-based) with their cells as they stand.
QString shared_id_message(const QList<PeopleRow>& rows, const RowPair& pair);
// The warning that lists every pair of rows sharing name and surname.
QString shared_names_message(const QList<PeopleRow>& rows, const QList<RowPair>& pairs);

// The cells, as (row, column) in table order, that hold characters a Latin-1 line cannot carry:
// the server would keep a "?" for each of them.
QList<RowPair> cells_outside_latin1(const QList<PeopleRow>& rows);

// "NAM_MOD:" + user + "---" + code + "---" + the rows made safe, joined by "|", then the terminator.
QString people_upload_line(const QString& user, const QString& code, const QList<PeopleRow>& rows);
// The rows as that line carries them, which is how the server gives them back ("USER_EX_NAM:").
QString people_rows_payload(const QList<PeopleRow>& rows);
// Whether the line fits the server's limit once written as Latin-1, terminator excluded.
bool upload_line_fits(const QString& line);
