/*
 * Groups a file's sheets by pupil and words the groups of two or more as one sentence.
 * sheets_sharing_ids builds the groups under the key that pupil_key gives, and shared_ids_text
 * takes its result, shortened or whole.
 */
#include "results/shared_ids.h"

#include "model/short_list.h"

#include <QCoreApplication>
#include <QHash>

QVector<SharedId> sheets_sharing_ids(const QVector<SheetOfId>& sheets, bool survey) {
    QVector<SharedId> shared;
    QHash<QString, int> index_of_key; // the pupil: the entry in shared
    for (const SheetOfId& sheet : sheets) {
        const QString key = pupil_key(sheet.pupil, survey);
        if (key.isEmpty())
            continue;
        const auto found = index_of_key.constFind(key);
        if (found == index_of_key.constEnd()) {
            // The size before the append is the index the new entry gets.
            index_of_key.insert(key, int(shared.size()));
            shared << SharedId{sheet.pupil.id, {sheet.name}};
        } else {
            shared[found.value()].names << sheet.name;
        }
    }
    // A second sheet can come at any place in the list, so groups of one are dropped only now.
    QVector<SharedId> held_twice;
    for (const SharedId& id : shared) {
        if (id.names.size() > 1)
            held_twice << id;
    }
    return held_twice;
}

QString shared_ids_text(const QVector<SharedId>& shared, bool whole) {
    if (shared.isEmpty())
        return QString();
    // Pupils with 2 and 3 sheets give 5 for %1, while %n, which also picks the plural form, is 2.
    int sheets = 0;
    QStringList ids;
    for (const SharedId& id : shared) {
        sheets += int(id.names.size());
        ids << id.id + QStringLiteral(": ") +
                   (whole ? id.names.join(QStringLiteral(", ")) : short_list(id.names, kListedPlaces));
    }
    // The sentence counts the IDs, as the list does that follows it (and cuts short).
    return QCoreApplication::translate("QObject",
                                       "%n complete ID(s) on more than one sheet, %1 sheets in all (the same "
                                       "paper scanned twice, or an ID misread): ",
                                       nullptr, int(shared.size()))
               .arg(sheets) +
           (whole ? ids.join(QStringLiteral("; ")) : short_list(ids, kListedEntries, QStringLiteral("; "))) +
           QLatin1Char('.');
}
