#pragma once
// The answer-key and people lists as the protocol carries them: rows joined by "|", cells of a
// row joined by "+++".

#include <QByteArray>
#include <QList>
#include <optional>

using PayloadRows = QList<QList<QByteArray>>;

constexpr int kAnswerKeyCells = 3; // code, group, answers
constexpr int kPersonCells = 7;    // name, surname, ID, code, group, date, mail

// The rows of a payload, each of exactly `cells` cells; nothing when a row has another count.
// An empty payload is an empty list.
std::optional<PayloadRows> split_rows(const QByteArray& payload, int cells);
QByteArray join_rows(const PayloadRows& rows);
// The bytes of the rows' cells, as the store keeps them.
qint64 payload_bytes(const PayloadRows& rows);

// Splits at every occurrence of the separator, keeping empty parts.
QList<QByteArray> split_keeping_empty(const QByteArray& text, const QByteArray& separator);
