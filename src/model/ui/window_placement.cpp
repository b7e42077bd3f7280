#include "model/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centred_on_parent_position(const QRect& parent_geometry, const QSize& frame_size) {
    return QPoint(parent_geometry.x() + parent_geometry.width() / 2 - frame_size.width() / 2,
                  parent_geometry.y() + parent_geometry.height() / 2 - frame_size.height() / 2);
}

QPoint centred_on_screen_position(const QSize& screen_size, const QSize& frame_size) {
    return QPoint((screen_size.width() - frame_size.width()) / 2,
                  (screen_size.height() - frame_size.height()) / 2);
}

void center_child(QWidget* parent, QWidget* child) {
    if (parent == nullptr || child == nullptr)
        return;
    child->move(centred_on_parent_position(parent->geometry(), child->frameGeometry().size()));
}

void center_on_screen(QWidget* window) {
    if (window == nullptr)
        return;
    // With one screen the desktop is that screen; otherwise the first screen is used.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    window->move(
        centred_on_screen_position(screens.first()->geometry().size(), window->frameGeometry().size()));
}
