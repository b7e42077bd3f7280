#pragma once
// Printed A4 pages for the tests: a PDF page rendered as a printer would at a given resolution,
// where the sheet's design grid lands on such a page, and the blank border a printer leaves.

#include <QImage>
#include <QSize>
#include <QString>
#include <QTransform>

namespace scorvo_test {

// Page `page` of a PDF file at `dpi`, on white; a null image when the file cannot be read.
QImage render_pdf_page(const QString& path, int page, int dpi);
// The number of pages of a PDF file (0 when it cannot be read).
int pdf_page_count(const QString& path);

// Maps the sheet's design grid (795 x 1124) onto a raster of its printed A4 page of raster_size
// pixels: the sheet as the program places it inside the printer's reach.
QTransform printed_design_to_raster(const QSize& raster_size);
// The same for a sheet drawn over the whole page, as PDF files were written before.
QTransform full_page_design_to_raster(const QSize& raster_size);

// Whites out the outer band of a raster of A4 paper, `mm` millimetres wide on every side.
void blank_paper_border(QImage& raster, double mm);
// The distance in millimetres from the paper's nearest edge to the nearest pixel darker than 128 on
// a raster of A4 paper; the paper's half width when there is none.
double ink_distance_from_edge_mm(const QImage& raster);

} // namespace scorvo_test
