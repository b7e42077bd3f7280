/*
 * Keeps the hover flag and the cursor in step as the pointer enters and leaves the area.
 */
#include "model/ui/my_qscrollarea.h"

#include <QEnterEvent>

my_QScrollArea::my_QScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
}

void my_QScrollArea::enterEvent(QEnterEvent*) {
    mouse_inside = true;
    setCursor(Qt::PointingHandCursor);
}

void my_QScrollArea::leaveEvent(QEvent*) {
    mouse_inside = false;
    setCursor(Qt::ArrowCursor);
}
