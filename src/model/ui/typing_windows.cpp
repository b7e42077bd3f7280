#include "model/ui/typing_windows.h"

#include "model/ui/window_modality.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

namespace {

QList<QPointer<QWidget>> shown_typing_windows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && dynamic_cast<TypingWindow*>(window))
            windows << window;
    return windows;
}

// True when a cell editor open in window holds another text than its cell: what is being typed into a
// table reaches the cell only when the editor closes, which a lost link does not wait for.
bool typing_in_open_cell(const QWidget* window) {
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QModelIndex cell = view->currentIndex();
        const QWidget* editor = cell.isValid() ? view->indexWidget(cell) : nullptr;
        const QMetaProperty typed = editor ? editor->metaObject()->userProperty() : QMetaProperty();
        if (typed.isValid() && typed.read(editor).toString() != cell.data(Qt::EditRole).toString())
            return true;
    }
    return false;
}

bool holds_typing(const QWidget* window) {
    return dynamic_cast<const TypingWindow*>(window)->holds_unsaved_typing() || typing_in_open_cell(window);
}

} // namespace

QStringList keep_typing_windows_over_sign_out() {
    // A window closed while a dialog or a menu runs its own event loop could be deleted before that
    // loop returns to the window's code: such windows stay, beside the main window, holding nothing.
    const bool loop_running =
        qobject_cast<QDialog*>(QApplication::activeModalWidget()) || QApplication::activePopupWidget();
    QStringList unsaved;
    for (const QPointer<QWidget>& window : shown_typing_windows()) {
        if (!window)
            continue;
        if (holds_typing(window)) {
            unsaved << dynamic_cast<TypingWindow*>(window.data())->unsaved_typing_text();
            let_other_windows_in(window);
            continue;
        }
        if (!loop_running)
            window->close();
        // One left open, or holding its close until its own dialog returns, blocks nothing meanwhile.
        if (window && window->isVisible())
            let_other_windows_in(window);
    }
    return unsaved;
}

void resume_typing_windows(const QString& user) {
    for (const QPointer<QWidget>& window : shown_typing_windows())
        if (window && let_in(window) && dynamic_cast<TypingWindow*>(window.data())->typing_user() == user)
            block_other_windows(window);
}

int kept_windows_holding_typing() {
    int count = 0;
    for (const QPointer<QWidget>& window : shown_typing_windows())
        if (window && let_in(window) && holds_typing(window))
            ++count;
    return count;
}
