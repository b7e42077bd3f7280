#pragma once
// What a user sees of the program's windows, found the way the forms name them: a top-level window
// by its object name, a widget of it by its object name, an action by its text, a column by its
// header; and what a user does to them: click, type, choose.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace endtoend {

// The visible top-level windows whose object name is name.
inline QList<QWidget*> shown_windows(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == name)
            found << widget;
    return found;
}

// The one visible window of that name, waited for; null when none (or several) showed.
inline QWidget* wait_for_window(const QString& name, int timeout_ms = 20000) {
    if (!QTest::qWaitFor([&] { return shown_windows(name).size() == 1; }, timeout_ms))
        return nullptr;
    return shown_windows(name).first();
}

inline bool window_gone(const QString& name, int timeout_ms = 10000) {
    return QTest::qWaitFor([&] { return shown_windows(name).isEmpty(); }, timeout_ms);
}

// A widget of a window by its object name; null when it has none or another kind of widget.
template <typename Widget = QWidget> Widget* part(QWidget* window, const QString& name) {
    return window ? window->findChild<Widget*>(name) : nullptr;
}

inline QString without_mnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// An action of the window's menus or tool bar by its text as shown (mnemonic left out); actions that
// no menu or bar shows are not the user's to choose.
inline QAction* menu_action(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (without_mnemonic(action->text()) == text && !action->associatedObjects().isEmpty())
            return action;
    return nullptr;
}

// Clicks a button where a user would: in its middle.
inline void click(QAbstractButton* button) {
    QVERIFY2(button, "no such button");
    QVERIFY2(button->isVisible() && button->isEnabled(),
             qPrintable(button->objectName() + " cannot be clicked"));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Types text key by key; letters beyond ASCII come as the keyboard sends them, their text with their key.
inline void type_keys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        const ushort upper = c.toUpper().unicode();
        const Qt::Key key = upper <= 0xff ? Qt::Key(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Replaces a line edit's text by typing it.
inline void type_into(QLineEdit* edit, const QString& text) {
    QVERIFY2(edit, "no such field");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type_keys(edit, text);
}

// Types into a table cell through its cell editor and commits it with Return.
inline void type_into_cell(QTableWidget* table, int row, int column, const QString& text) {
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    QPointer<QLineEdit> editor = table->findChild<QLineEdit*>();
    QVERIFY2(editor, "the cell has no editor");
    editor->selectAll();
    type_keys(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text to the table on a later turn of the event loop.
    QTRY_VERIFY(editor.isNull());
}

inline int header_column(const QTableWidget* table, const QString& text) {
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c) && table->horizontalHeaderItem(c)->text() == text)
            return c;
    return -1;
}

inline int header_column(const QTreeWidget* tree, const QString& text) {
    for (int c = 0; c < tree->columnCount(); ++c)
        if (tree->headerItem()->text(c) == text)
            return c;
    return -1;
}

inline QStringList table_row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

} // namespace endtoend
