/*
 * Moves picked items between two number lists, turning each selected row into its present position
 * and placing the item by its value.
 */
#include "results/numeric_lists.h"

int numeric_item_value(const QString& item) {
    bool ok = false;
    const int value = item.toInt(&ok, 10);
    return ok ? value : 0;
}

int numeric_insert_row(const QStringList& target, const QString& item) {
    const int value = numeric_item_value(item);
    for (int row = 0; row < target.size(); ++row) {
        if (numeric_item_value(target.at(row)) > value)
            return row;
    }
    return int(target.size());
}

void move_in_numeric_order(QStringList& source, QStringList& target, const QList<int>& selected_rows) {
    QList<int> removed;
    for (const int original : selected_rows) {
        if (original < 0 || removed.contains(original))
            continue;
        int row = original;
        // Rows already taken from above shift this one up: with rows 1 and 3 selected, row 1 goes
        // first and original row 3 is then found at row 2.
        for (const int gone : removed) {
            if (gone < original)
                --row;
        }
        if (row >= source.size())
            continue;
        const QString item = source.takeAt(row);
        removed << original;
        target.insert(numeric_insert_row(target, item), item);
    }
}
