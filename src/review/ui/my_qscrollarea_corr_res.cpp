/*
 * Sets one flag on enter, clears it on leave, and lets the content follow the area's size.
 */
#include "review/ui/my_qscrollarea_corr_res.h"

my_QScrollArea_corr_res::my_QScrollArea_corr_res(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
}

void my_QScrollArea_corr_res::enterEvent(QEnterEvent*) {
    pointer_inside = true;
}

void my_QScrollArea_corr_res::leaveEvent(QEvent*) {
    pointer_inside = false;
}
