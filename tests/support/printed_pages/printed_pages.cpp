/*
 * Renders PDF pages to images and maps design coordinates onto their pixels, so that tests can
 * check what is printed where. A raster from render_pdf_page goes into the other functions, which
 * take it to show one whole A4 page and work out their scales from its size, so they hold for any
 * dpi.
 */
#include "printed_pages.h"

#include "model/sheet_geometry.h"
#include "model/sheet_page.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>

namespace scorvo_test {
namespace {

QSizeF a4_mm() {
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
}

// Raster pixels per PDF page unit (the builders' 120 dpi).
QTransform page_units_to_raster(const QSize& raster_size) {
    // Millimetres become inches and then page units: 210 mm at 120 units per inch are about 992
    // units, so a raster 1984 pixels wide gives a scale of about 2.
    const double units_wide = a4_mm().width() * kPdfResolution / 25.4;
    const double units_high = a4_mm().height() * kPdfResolution / 25.4;
    return QTransform::fromScale(raster_size.width() / units_wide, raster_size.height() / units_high);
}

} // namespace

// Pages count from zero. A file that does not load, a page past the end and a failed rendering all
// give a null image.
QImage render_pdf_page(const QString& path, int page, int dpi) {
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || page >= document.pageCount())
        return QImage();
    const QSizeF points = document.pagePointSize(page);
    // A point is 1/72 inch: 595 points at 150 dpi make 1240 pixels.
    const QSize size(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    const QImage rendered = document.render(page, size);
    if (rendered.isNull())
        return QImage();
    // The page may come with a transparent background: paper is white.
    QImage paper(rendered.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before the drawing.
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, rendered);
    painter.end();
    return paper;
}

int pdf_page_count(const QString& path) {
    QPdfDocument document;
    return document.load(path) == QPdfDocument::Error::None ? document.pageCount() : 0;
}

// QTransform applies the left factor first: design to page units, then the placement on the sheet,
// then pixels. Another order would give other positions.
QTransform printed_design_to_raster(const QSize& raster_size) {
    return QTransform::fromScale(kPdfScaleX, kPdfScaleY) * printed_sheet_placement(a4_mm()) *
           page_units_to_raster(raster_size);
}

QTransform full_page_design_to_raster(const QSize& raster_size) {
    return QTransform::fromScale(kPdfScaleX, kPdfScaleY) * page_units_to_raster(raster_size);
}

// Paints over the raster in place. For 5 mm on a raster 1240 wide, each side strip is 5 * 1240 /
// 210, rounded to 30 pixels.
void blank_paper_border(QImage& raster, double mm) {
    const int across = qRound(mm * raster.width() / a4_mm().width());
    const int down = qRound(mm * raster.height() / a4_mm().height());
    QPainter painter(&raster);
    // A pen would draw an outline around the strips and leave dark lines in the picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, raster.width(), down);
    painter.drawRect(0, raster.height() - down, raster.width(), down);
    painter.drawRect(0, 0, across, raster.height());
    painter.drawRect(raster.width() - across, 0, across, raster.height());
}

double ink_distance_from_edge_mm(const QImage& raster) {
    const QImage grey = raster.convertToFormat(QImage::Format_Grayscale8);
    const double mm_per_x = a4_mm().width() / grey.width();
    const double mm_per_y = a4_mm().height() / grey.height();
    // A page without ink returns this start value, 105 mm, which is as far from the nearest edge
    // as a point on upright A4 can be.
    double nearest = a4_mm().width() / 2;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            // Only pixels darker than mid-grey count as ink, so pale shades pass as paper.
            if (line[x] >= 128)
                continue;
            // Takes the nearer of the two opposite edges: at x 1230 of 1240 that is 9 pixels from
            // the right, about 1.5 mm.
            const double from_x = std::min(x, grey.width() - 1 - x) * mm_per_x;
            const double from_y = std::min(y, grey.height() - 1 - y) * mm_per_y;
            nearest = std::min(nearest, std::min(from_x, from_y));
        }
    }
    return nearest;
}

} // namespace scorvo_test
