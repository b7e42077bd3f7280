#pragma once
// The sheet page of the image path (the page image and its mask) and the set-up of a PDF page
// on which the PDF builders draw.

#include <QImage>
#include <opencv2/core.hpp>

class QPdfWriter;

// A new page image: 795 x 1124, RGB32, 2835 dots per metre (a font point is a pixel), opaque white.
QImage make_sheet_image();
// A new mask: 1124 rows of 795 one-channel 8-bit pixels, all 255 (no box).
cv::Mat make_sheet_mask();
// Prepares a PDF writer as the PDF builders expect their page: A4, full page (no margins), 120 dpi.
void prepare_sheet_pdf_writer(QPdfWriter& writer);
