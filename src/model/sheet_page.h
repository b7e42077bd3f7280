#pragma once
// The sheet page of the image path (the page image and its mask) and the set-up of a PDF page
// on which the PDF builders draw.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <functional>
#include <opencv2/core.hpp>

class QPainter;
class QPdfWriter;

// A new page image: 795 x 1124, RGB32, 2835 dots per metre (a font point is a pixel), opaque white.
QImage make_sheet_image();
// A new mask: 1124 rows of 795 one-channel 8-bit pixels, all 255 (no box).
cv::Mat make_sheet_mask();
// Prepares a PDF writer as the PDF builders expect their page: A4, full page (no margins), 120 dpi.
void prepare_sheet_pdf_writer(QPdfWriter& writer);

// The least distance between any printed mark and the paper's edge: office printers leave their
// outer 3 to 5 mm blank, and the reader needs every corner mark whole.
constexpr double kPrintedMarginMm = 6.0;
// The layout's own edge lies this much further in, so that the strokes centred on it and the edge
// pixels a printer or renderer adds keep that distance too (they reach about 0.25 mm at 150 dpi).
constexpr double kPrintedStrokeAllowanceMm = 0.5;
// Where a sheet goes on printed paper of paper_mm: the builders' page (page units, 120 dpi) scaled
// about the paper's centre so that the whole layout lies kPrintedMarginMm + kPrintedStrokeAllowanceMm
// inside the nearer edges (about 94 % on A4).
QTransform printed_sheet_placement(const QSizeF& paper_mm);
// Applies that placement to a painter open on a PDF writer prepared as above; the builders then draw
// in their own page units as before.
void place_sheet_on_printed_page(QPainter& painter);
// Writes a one-page PDF prepared and placed as above, which draw paints into path. The file is
// replaced only when it was written whole; false otherwise.
bool write_sheet_pdf(const QString& path, const std::function<void(QPainter&)>& draw);
