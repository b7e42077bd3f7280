#pragma once
// Printed sheets filled in as pupils fill them: a PDF page rendered as a printer would at a given
// resolution, boxes darkened with a pencil, and the page scanned (turned a little, blurred, noisy,
// JPEG). Where the boxes are comes from the sheet builders, as the test knows what it defined.

#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"
#include "model/test_records.h"
#include "printed_pages.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace endtoend {

using scorvo_test::pdf_page_count;
using scorvo_test::render_pdf_page;

// The boxes of a test's sheet in the sheet's design grid.
SheetGeometry exam_sheet_geometry(const exam_parameters& exam);
// table receives which answer rows belong to which question.
SheetGeometry survey_sheet_geometry(const encuesta_parameters& survey, const survey_texts& texts,
                                    answer_box_table* table);

// What a pupil marks on an exam sheet; "" leaves a digit row or a question blank.
struct ExamFilling {
    QString id;
    QString code;
    QString group;
    QStringList answers; // one letter or "" per question
};

// Darkens the boxes on a printed page rendered at any resolution, as a pencil fills them (not to their
// edges).
void fill_exam_sheet(QImage& page, const SheetGeometry& geometry, const ExamFilling& filling);
// answers[q][s]: the letter of subject s of question q ("" blank).
void fill_survey_sheet(QImage& page, const SheetGeometry& geometry, const answer_box_table& table,
                       const QList<QStringList>& answers);

// Writes the scan of a filled page as a scanner would deliver it; false when it cannot be written.
bool write_pupil_scan(const QImage& page, const QString& path, unsigned seed);

} // namespace endtoend
