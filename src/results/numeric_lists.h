#pragma once
// Lists of numbers that the user edits by moving items (question numbers, integer marks): each moved
// item goes before the first item of greater value, so lists in ascending order stay so.

#include <QList>
#include <QString>
#include <QStringList>

// The item text as a decimal integer, 0 when it is not one.
int numeric_item_value(const QString& item);
// The row of target before which item goes: the first row of greater value, else the end.
int numeric_insert_row(const QStringList& target, const QString& item);
// Moves the items at selected_rows of source (rows as they stood before the move, in the order the
// selection gives them) into target, each at its numeric place.
void move_in_numeric_order(QStringList& source, QStringList& target, const QList<int>& selected_rows);
