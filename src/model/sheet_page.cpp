#include "model/sheet_page.h"

#include "model/sheet_geometry.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

QImage make_sheet_image() {
    QImage image(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(kSheetDotsPerMetre);
    image.setDotsPerMeterY(kSheetDotsPerMetre);
    image.fill(QColor(255, 255, 255, 255));
    return image;
}

cv::Mat make_sheet_mask() {
    return cv::Mat(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(255));
}

void prepare_sheet_pdf_writer(QPdfWriter& writer) {
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
}
