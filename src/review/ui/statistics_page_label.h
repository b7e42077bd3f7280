#pragma once
// The label that shows a statistics page in the results window: a left press on it asks to open
// the page on its own.

#include <QLabel>

class QMouseEvent;

class StatisticsPageLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatisticsPageLabel(QWidget* parent = nullptr);

signals:
    void left_pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
