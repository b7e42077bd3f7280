#pragma once
// A list told in a box: its first items and how many more there are ("a.png, b.png and 292 more"), so
// that a box stays within the screen, its buttons reachable, however large the class. The count of the
// items left out is always exact; the "and N more" is translated in the context "short_list".

#include <QString>
#include <QStringList>

// How many items a list names before it counts the rest: short names (sheets, files, lines).
constexpr int kListedNames = 8;
// The same for long entries, such as a pupil with the sheets it stands on.
constexpr int kListedEntries = 4;
// The same within one entry: the sheets one pupil stands on, the fields one row takes from others.
constexpr int kListedPlaces = 3;

// The first `shown` items joined by `separator`, followed by " and N more" when there are more (on a
// line of its own when the separator breaks lines); a list of one item more than `shown` is named whole.
QString short_list(const QStringList& items, int shown = kListedNames,
                   const QString& separator = QStringLiteral(", "));
