#include "model/ui/window_modality.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char kLetIn[] = "scorvo_let_in";

// Window first, then its shown child windows. Dialogs that run their own event loop are left out:
// hiding one would end it.
QList<QPointer<QWidget>> window_and_children(QWidget* window) {
    QList<QPointer<QWidget>> windows{window};
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible() && !qobject_cast<QDialog*>(child))
            windows << child;
    return windows;
}

// Hides the shown ones, changes them and shows them again: the children last, above their window.
void show_changed(const QList<QPointer<QWidget>>& windows, Qt::WindowModality modality, bool detach) {
    QList<bool> shown;
    for (const QPointer<QWidget>& each : windows)
        shown << each->isVisible();
    for (qsizetype k = windows.size() - 1; k >= 0; --k)
        if (shown[k])
            windows[k]->hide();
    for (qsizetype k = 0; k < windows.size(); ++k) {
        QWidget* each = windows[k];
        if (!each)
            continue;
        if (detach && k == 0 && each->parentWidget())
            each->setParent(nullptr, each->windowFlags());
        each->setWindowModality(modality);
        if (shown[k])
            each->show();
    }
}

} // namespace

void let_other_windows_in(QWidget* window) {
    const QList<QPointer<QWidget>> windows = window_and_children(window);
    show_changed(windows, Qt::NonModal, true);
    window->setProperty(kLetIn, true);
    if (window->isVisible())
        window->lower();
}

void block_other_windows(QWidget* window) {
    const QList<QPointer<QWidget>> windows = window_and_children(window);
    show_changed(windows, Qt::ApplicationModal, false);
    window->setProperty(kLetIn, false);
    for (const QPointer<QWidget>& each : windows) {
        if (each && each->isVisible()) {
            each->raise();
            each->activateWindow();
        }
    }
}

bool let_in(const QWidget* window) {
    return window && window->property(kLetIn).toBool();
}
