/*
 * Makes the blank surfaces for sheets and writes sheets to PDF files. Drawing code works in the
 * sheet's own page units, and a transform fits the result between the margins of the paper. It
 * must be set before anything is drawn.
 */
#include "model/sheet_page.h"

#include "model/sheet_geometry.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

QImage make_sheet_image() {
    QImage image(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(kSheetDotsPerMetre);
    image.setDotsPerMeterY(kSheetDotsPerMetre);
    // A new QImage has undefined pixels, so the fill is required.
    image.fill(QColor(255, 255, 255, 255));
    return image;
}

cv::Mat make_sheet_mask() {
    return cv::Mat(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(255));
}

void prepare_sheet_pdf_writer(QPdfWriter& writer) {
    writer.setResolution(kPdfResolution);
    // Zero margins put the origin at the paper's corner, as the placement, computed from the full
    // paper size, expects.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
}

QTransform printed_sheet_placement(const QSizeF& paper_mm) {
    const double units_per_mm = kPdfResolution / kMillimetresPerInch;
    const double paper_width = paper_mm.width() * units_per_mm;
    const double paper_height = paper_mm.height() * units_per_mm;
    const double margin = (kPrintedMarginMm + kPrintedStrokeAllowanceMm) * units_per_mm;
    const double sheet_width = kSheetWidth * kPdfScaleX;
    const double sheet_height = kSheetHeight * kPdfScaleY;
    // The smaller ratio fits both directions, and a single factor keeps the boxes' proportions.
    const double scale =
        std::min((paper_width - 2 * margin) / sheet_width, (paper_height - 2 * margin) / sheet_height);
    QTransform placement;
    // With this order points are scaled first and then shifted, so the offset stays in paper
    // units.
    placement.translate((paper_width - scale * sheet_width) / 2, (paper_height - scale * sheet_height) / 2);
    placement.scale(scale, scale);
    return placement;
}

void place_sheet_on_printed_page(QPainter& painter) {
    QSizeF paper_mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // A device without pages is treated as A4.
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(painter.device()))
        paper_mm = paged->pageLayout().fullRect(QPageLayout::Millimeter).size();
    painter.setWorldTransform(printed_sheet_placement(paper_mm), true);
}

bool write_sheet_pdf(const QString& path, const std::function<void(QPainter&)>& draw) {
    // The file at path is replaced on commit, so a failure before that leaves an existing one as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        // The inner block destroys the writer before the file is flushed and committed.
        QPdfWriter writer(&file);
        prepare_sheet_pdf_writer(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return false;
        }
        place_sheet_on_printed_page(painter);
        draw(painter);
        painted = painter.end();
    }
    if (!painted || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
