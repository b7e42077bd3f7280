#pragma once
// The answer sheet of the test an editor works on: what it is drawn from (taken from the test's
// record), the blank sheet image with its box geometry, and the same sheet on a PDF page. The
// editors draw the marks of one row (a version's key, a person's identity) over it.

#include "model/exam_sheet_builders.h"
#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"
#include "model/test_records.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;

// The number a record field or a table cell stands for: a decimal number with blanks around it
// allowed; 0 when it is no number.
int field_number(const QString& text);

// What an editor draws its test's sheet from.
struct EditorSheetTest {
    // False when the record could not be read: there is no sheet to draw.
    bool valid = false;
    bool survey = false;
    QByteArray code_text;
    QByteArray name;
    int questions = 0;
    int options = 0;  // exam: answers per question; survey: answer boxes per subject
    int subjects = 0; // surveys only
    int use_id = 0;
    int use_code = 0;
    int use_group = 0;
    bool double_file = false;
    // With the ID block in use the statement is a single blank: it is not printed.
    ExamSheetTexts texts;
    int big_letters = 0;
    // The logo's file name in the logo store.
    QString logo;
    survey_texts survey_captions;
};

// The sheet of a test record as the main window keeps it (element 0 is not part of the definition).
EditorSheetTest editor_sheet_test(const QStringList& test_record);

// The blank sheet of a test, with the logo, and where its boxes lie.
struct EditorSheetImage {
    QImage image; // 795 x 1124; plain white when the test has no valid record
    SheetGeometry geometry;
    answer_box_table table; // surveys: per question the answer rows of its subjects
};
EditorSheetImage build_editor_sheet_image(const EditorSheetTest& test);

// Draws the blank sheet, with the logo, on a PDF page painter (A4, full page, 120 dpi) and returns
// its boxes in page units. Nothing is drawn for a test without a valid record.
SheetGeometryF draw_editor_sheet_pdf(QPainter& painter, const EditorSheetTest& test);
