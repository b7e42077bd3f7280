#pragma once
// Widget pieces that the definition forms and the model chooser share: the picture areas that show
// a sheet, the click test on them, and flags read from check boxes.

#include <QString>

class QCheckBox;
class QImage;
class QLabel;
class QPointF;
class QRect;
class QScrollArea;
class QWidget;
class my_QScrollArea;

// A picture area laid over the rectangle of a form's placeholder, styled and shown.
my_QScrollArea* make_picture_area(QWidget* parent, const QRect& geometry);
// Shows image in area through label: scaled to the whole area without keeping its proportions, or
// as it is when fill is off.
void show_picture(QLabel* label, QScrollArea* area, const QImage& image, bool fill = true);
// True when at lies in area counting both ends: the column right of it and the row below it too.
bool within_picture(const QPointF& at, const QRect& area);

// "1" when the box is checked, else "0" (a partly checked box too).
QString flag_of(const QCheckBox* box);
