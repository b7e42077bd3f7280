#pragma once
// Draws one person onto an answer sheet of the test: name, surname, ID, code, group and date in the
// writing fields of the title box, and the ID, code and group boxes filled in black as the person
// would mark them. The same drawing serves the sheet image (preview) and the PDF page.

#include "editors/editor_sheet.h"
#include "editors/people_cells.h"
#include "editors/student_sheet.h"
#include "model/sheet_geometry.h"

#include <array>

class QPainter;

// Which parts of a person a sheet prints (the editor's four "Print" boxes), and the test's blocks.
struct PersonPrintOptions {
    bool name_surname = true;
    bool id = true;
    bool code_group = true;
    bool date = true;
    int use_code = 0;
    int use_group = 0;
};

// The ID as the sheet prints and marks it: as the table keeps it (normalised_person_id), so that
// the reader gives back the table's ID.
QString printed_person_id(const QString& id);
// The digit marked in each of the eight ID columns: the digits of the printed ID, 0 everywhere for
// an ID that is not eight digits.
std::array<int, kPersonIdDigits> id_mark_digits(const QString& id);

// On a sheet image, in the pixel geometry of its builder. Boxes are filled only where the builder
// returned them, and texts written only in the fields the sheet has.
void draw_person_on_sheet_image(QPainter& painter, const SheetGeometry& geometry,
                                const student_sheet_data& person, const PersonPrintOptions& options);
// On a PDF page, in the page-unit geometry of its builder: ID, code and group texts 2 units higher
// than their fields, name, surname and date fields 1 unit deeper.
void draw_person_on_sheet_pdf(QPainter& painter, const SheetGeometryF& geometry,
                              const student_sheet_data& person, const PersonPrintOptions& options);

// The personalised page on a PDF page painter (A4, full page, 120 dpi): the test's sheet, then the
// person on it.
void paint_personal_sheet_pdf(QPainter& painter, const EditorSheetTest& test,
                              const student_sheet_data& person, const PersonPrintOptions& options);
// Writes that page as a one-page PDF file at path, whole or not at all; false when it was not written.
bool write_personal_sheet_pdf(const QString& path, const EditorSheetTest& test,
                              const student_sheet_data& person, const PersonPrintOptions& options);
