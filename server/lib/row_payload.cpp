/*
 * Turns payload bytes into rows of cells and back by splitting and joining on two separators.
 * Nothing is escaped, so a cell that holds a separator comes back as several parts.
 */
#include "row_payload.h"

namespace {

const QByteArray kRowSeparator("|");
const QByteArray kCellSeparator("+++");

} // namespace

QList<QByteArray> split_keeping_empty(const QByteArray& text, const QByteArray& separator) {
    QList<QByteArray> parts;
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(separator, from);
        // The rest after the last separator is a part too, even when empty: "a|" gives "a" and "".
        if (at < 0) {
            parts << text.mid(from);
            return parts;
        }
        parts << text.mid(from, at - from);
        from = at + separator.size();
    }
}

std::optional<PayloadRows> split_rows(const QByteArray& payload, int cells) {
    PayloadRows rows;
    // Splitting empty text would give one row with one empty cell, not an empty list.
    if (payload.isEmpty())
        return rows;
    for (const QByteArray& row : split_keeping_empty(payload, kRowSeparator)) {
        QList<QByteArray> parts = split_keeping_empty(row, kCellSeparator);
        if (parts.size() != cells)
            return std::nullopt;
        rows << parts;
    }
    return rows;
}

QByteArray join_rows(const PayloadRows& rows) {
    QList<QByteArray> lines;
    lines.reserve(rows.size());
    for (const QList<QByteArray>& row : rows)
        lines << row.join(kCellSeparator);
    return lines.join(kRowSeparator);
}

qint64 payload_bytes(const PayloadRows& rows) {
    // Separators are not counted: "a+++b|c+++d" gives 4.
    qint64 bytes = 0;
    for (const QList<QByteArray>& row : rows)
        for (const QByteArray& cell : row)
            bytes += cell.size();
    return bytes;
}
