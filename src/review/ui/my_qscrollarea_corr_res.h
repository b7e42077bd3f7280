#pragma once
// The scroll area in which the results window shows the selected sheet: it only records whether the
// pointer is inside it and leaves the cursor to the window, which sets it by edit mode and box.

#include <QScrollArea>

class QEnterEvent;
class QEvent;

class my_QScrollArea_corr_res : public QScrollArea {
    Q_OBJECT
public:
    explicit my_QScrollArea_corr_res(QWidget* parent = nullptr);

    // True from the pointer's entering the area until it leaves.
    bool pointer_inside = false;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
