#include "model/short_list.h"

#include <QCoreApplication>
#include <algorithm>

QString short_list(const QStringList& items, int shown, const QString& separator) {
    shown = std::max(shown, 1);
    // "and 1 more" takes the room of the item it counts: it is named instead.
    if (items.size() == shown + 1)
        ++shown;
    QString list = items.mid(0, shown).join(separator);
    const int more = int(items.size()) - shown;
    if (more <= 0)
        return list;
    const QString and_more = QCoreApplication::translate("short_list", " and %n more", nullptr, more);
    // A list of lines counts the rest on a line of its own.
    return separator.contains(QLatin1Char('\n')) ? list + separator + and_more.trimmed() : list + and_more;
}
