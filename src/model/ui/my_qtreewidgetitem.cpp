/*
 * Compares tree rows by their text in the sort column, or in column 0 while the row belongs to no
 * tree.
 */
#include "model/ui/my_qtreewidgetitem.h"

#include <QTreeWidget>

my_QTreeWidgetItem::my_QTreeWidgetItem(QTreeWidget* tree, int type) : QTreeWidgetItem(tree, type) {}

my_QTreeWidgetItem::my_QTreeWidgetItem(QTreeWidgetItem* parent, int type) : QTreeWidgetItem(parent, type) {}

bool my_QTreeWidgetItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    if (childCount() == 0)
        return false;
    const QString mine = text(column);
    // A childless row counts as empty text, and nothing sorts below that, so the result is then
    // false.
    const QString theirs = other.childCount() > 0 ? other.text(column) : QString();
    if (mine.isEmpty())
        return false;
    // Locale-independent: upper-cased UTF-16 code units.
    return mine.toUpper() < theirs.toUpper();
}
