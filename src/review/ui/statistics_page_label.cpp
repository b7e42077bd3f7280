/*
 * Accepts a left press before emitting left_pressed, so the press stops here; other buttons go to
 * QLabel.
 */
#include "review/ui/statistics_page_label.h"

#include <QMouseEvent>

StatisticsPageLabel::StatisticsPageLabel(QWidget* parent) : QLabel(parent) {}

void StatisticsPageLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    emit left_pressed();
}
