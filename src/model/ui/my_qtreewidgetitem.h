#pragma once
// A row of the main window's test tree. Only rows that have child rows (the tests) are ordered,
// by their upper-cased text in the sort column; field rows keep their insertion order.

#include <QTreeWidgetItem>

class my_QTreeWidgetItem : public QTreeWidgetItem {
public:
    // A top-level row (tests use type 0).
    my_QTreeWidgetItem(QTreeWidget* tree, int type);
    // A row under another row (the fields of a test use type 1111).
    my_QTreeWidgetItem(QTreeWidgetItem* parent, int type);

    bool operator<(const QTreeWidgetItem& other) const override;
};
