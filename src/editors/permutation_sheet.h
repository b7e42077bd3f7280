#pragma once
// One version's key drawn on the test's sheet: the code and group marked in their digit blocks and
// written in the title box, and the box of every correct answer blackened, on the sheet image or on
// a PDF page. Also the name of the PDF file of a version.

#include "editors/editor_sheet.h"
#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"

#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

// One version as the sheet drawing needs it.
struct permutation_sheet_data {
    int code = 0;
    int group_tens = 0;
    int group_units = 0;
    std::vector<int> answers; // per answer column, the option: 0 for "A" ... 12 for "M"
};

// Reads a table row (code, group, answers): a code or group that is no number reads as 0, an answer
// that does not start with "A".."M" as option 0.
permutation_sheet_data permutation_sheet_from_cells(const QStringList& cells);

// What decides which marks are drawn.
struct PermutationMarks {
    bool survey = false;
    bool double_file = false; // exams: two answer rows per question, the answer in the first
    int use_code = 0;         // the code is drawn when 1
    int use_group = 0;        // the group is drawn when 1
    answer_box_table table;   // surveys: per question the answer rows of its subjects
};

// Draws the marks of a version on the sheet image whose boxes are geometry, or on a PDF page whose
// boxes are geometry in page units. Marks the geometry does not hold are skipped.
void draw_permutation_marks(QPainter& painter, const PermutationMarks& marks, const SheetGeometry& geometry,
                            const permutation_sheet_data& data);
void draw_permutation_marks(QPainter& painter, const PermutationMarks& marks, const SheetGeometryF& geometry,
                            const permutation_sheet_data& data);

// <base>_permutation_tests_<code>_<tens><units>_<row + 1>.pdf
QString permutation_pdf_file_name(const QString& base, const permutation_sheet_data& data, int row);
