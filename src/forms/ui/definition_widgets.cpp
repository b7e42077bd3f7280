/*
 * Builds the framed scroll areas in which the forms show a sheet, puts pictures into them, and
 * tests whether a click fell on one. A form makes the area once and then calls show_picture for
 * each new image.
 */
#include "forms/ui/definition_widgets.h"

#include "model/ui/my_qscrollarea.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QRect>

namespace {

// Without a selector, the style also reaches the widgets inside the area.
const QString kPictureAreaStyle = QStringLiteral(
    "background: qlineargradient(spread:reflect, x1:0.553, y1:0, x2:0.568, y2:1, stop:0 rgba(255, 255, 255, "
    "255), stop:0.495146 rgba(245, 245, 245, 255), stop:1 rgba(255, 255, 255, 255));border: 1px solid "
    "gray;border-radius: 5px;");

} // namespace

my_QScrollArea* make_picture_area(QWidget* parent, const QRect& geometry) {
    auto* area = new my_QScrollArea(parent);
    area->setGeometry(geometry);
    area->setStyleSheet(kPictureAreaStyle);
    area->show();
    return area;
}

void show_picture(QLabel* label, QScrollArea* area, const QImage& image, bool fill) {
    label->setBackgroundRole(QPalette::Base);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(fill);
    area->setBackgroundRole(QPalette::Dark);
    // Handing over the label makes the area its owner, which is needed once.
    if (area->widget() != label)
        area->setWidget(label);
    label->setPixmap(QPixmap::fromImage(image));
}

// An area at x 704 with width 181 accepts 704 to 885, while QRect::contains would stop at 884.
bool within_picture(const QPointF& at, const QRect& area) {
    return at.x() >= area.x() && at.x() <= area.x() + area.width() && at.y() >= area.y() &&
           at.y() <= area.y() + area.height();
}

QString flag_of(const QCheckBox* box) {
    return box->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}
