#pragma once
// The blank answer sheet of a test as the main window previews, shows and exports it.

#include "model/test_record_parser.h"

#include <QImage>
#include <QString>

class QPainter;

// The sheet of a test whose record the parser accepted, as a page image with the logo of the logo
// store painted in; when pdf_page is given (a painter open on an A4 page, full page, 120 dpi), the
// same sheet is drawn on it, logo included. A sheet that carries the ID block prints no statement.
QImage draw_test_template(const ParsedTestRecord& test, QPainter* pdf_page = nullptr);

// Writes the sheet as a one-page PDF file, whole or not at all, placed inside the printer's reach
// (place_sheet_on_printed_page), and gives its page image. False when
// the file could not be written (any earlier file at path is then left as it was).
bool write_test_template_pdf(const QString& path, const ParsedTestRecord& test, QImage& image);
