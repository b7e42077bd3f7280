#pragma once
// The answer sheet of the people editor's test: the blank sheet with its logo and box geometry,
// drawn once for the preview, and the personalised page of one person as a PDF file.

#include "editors/person_sheet_drawing.h"
#include "editors/student_sheet.h"
#include "model/sheet_geometry.h"
#include "model/test_record_parser.h"

#include <QImage>
#include <QString>

class QPainter;

// The blank sheet of the test, 795 x 1124 with the logo painted in, and its box geometry in pixels.
// A record that could not be read gives a blank page and no boxes.
void draw_people_template_image(const ParsedTestRecord& test, QImage& image, SheetGeometry& geometry);

// The whole sheet of the test on a painter open on an A4 page at 120 dpi (see
// prepare_sheet_pdf_writer), logo included, and its geometry in page units.
void draw_people_template_pdf(QPainter& painter, const ParsedTestRecord& test, SheetGeometryF& geometry);

// The personalised page: the sheet, then the person on it.
void paint_personal_sheet_pdf(QPainter& painter, const ParsedTestRecord& test,
                              const student_sheet_data& person, const PersonPrintOptions& options,
                              SheetGeometryF& geometry);

// Writes the personalised page as a one-page A4 PDF file at path, replacing a file of that name.
// False when the file could not be written; error then says why.
bool write_personal_sheet_pdf(const QString& path, const ParsedTestRecord& test,
                              const student_sheet_data& person, const PersonPrintOptions& options,
                              QString* error = nullptr);
