#include "model/ui/typing_windows.h"

#include "model/ui/window_modality.h"

#include <QApplication>
#include <QDialog>
#include <QList>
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
        const auto* typing = dynamic_cast<TypingWindow*>(window.data());
        if (typing->holds_unsaved_typing()) {
            unsaved << typing->unsaved_typing_text();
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
        if (window && let_in(window) && dynamic_cast<TypingWindow*>(window.data())->holds_unsaved_typing())
            ++count;
    return count;
}
