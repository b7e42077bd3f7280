#pragma once
// The scroll area in which sheet images are shown: a pointing hand while the pointer is inside,
// and a flag that tells the results window whether a press happened over the sheet.

#include <QScrollArea>

class QEnterEvent;
class QEvent;

class my_QScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit my_QScrollArea(QWidget* parent = nullptr);

    // True from the pointer's entering the area until it leaves.
    bool mouse_inside = false;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
