#pragma once
// Builders of a whole exam answer sheet (page header, answer grid, registration marks) as a page
// image with its mask and box geometry, or on a PDF page; and the template entry points that the
// forms, the editors and the main window call. The reading engine calls draw_exam_sheet_image
// itself, so the geometry it reads against is the one that was printed.

#include "model/sheet_geometry.h"
#include "model/test_records.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

class QPainter;

// The eight texts of an exam sheet.
struct ExamSheetTexts {
    QString id_caption;
    QString code_caption;
    QString group_caption;
    QString title;
    QString statement;
    QString name_caption;
    QString surname_caption;
    QString date_caption;
};

// The eight texts of a test's definition, in the order above.
ExamSheetTexts exam_sheet_texts(const exam_parameters& exam);

// Everything an exam sheet is drawn from.
struct ExamSheetInput {
    unsigned questions = 0;
    unsigned answers = 0; // options per question
    // A block is drawn only when its flag is exactly 1.
    int use_id = 0;
    int use_code = 0;
    int use_group = 0;
    ExamSheetTexts texts;
    // The double-file correction option: two rows per question, 16 questions per column.
    bool correct_option = false;
    // Passed as true by the entry points and false by the reading engine; changes nothing drawn.
    bool exam_mask = true;
    int test_code = 0;
    // 1 draws big letters, 0 a normal sheet; the geometry is the same.
    int big_letters = 0;
};

// The test code a code text stands for: its leading decimal digits after blanks and an optional
// sign ("0123" gives 123); 0 when no digit follows.
int test_code_from_text(const QByteArray& code_text);

// Replaces image by the sheet, writes its mask into mask, the number of answer columns into
// columns and every box into geometry (its lists emptied first). False when the answer grid cannot
// be drawn (see exam_grid_fits): the sheet then has its header and marks but no answer boxes.
bool draw_exam_sheet_image(QImage& image, cv::Mat& mask, const ExamSheetInput& input, unsigned& columns,
                           SheetGeometry& geometry);
// The same sheet on the caller's PDF page (A4, full page, 120 dpi), boxes in page units; also
// draws the logo of logo_path. The painter is neither ended nor paged.
bool draw_exam_sheet_pdf(QPainter& painter, const ExamSheetInput& input, const QString& logo_path,
                         SheetGeometryF& geometry);

// Entry points. The code text is read with test_code_from_text; the test name is not drawn.
// Each returns false when the answer grid could not be drawn, as the builders do.
bool create_exam_template_image(const QByteArray& code_text, const QByteArray& test_name, int num_quest,
                                int num_answers, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                const ExamSheetTexts& texts, bool correct_option, int big_letters,
                                bool exam_mask, QImage& image);
bool create_exam_template_image_geometry(const QByteArray& code_text, const QByteArray& test_name,
                                         int num_quest, int num_answers, bool DNI_ID, bool CODI_ID,
                                         bool GROUP_ID, const ExamSheetTexts& texts, bool correct_option,
                                         int big_letters, bool exam_mask, QImage& image,
                                         SheetGeometry& geometry);
bool create_exam_template_pdf(QPainter& painter, const QByteArray& code_text, const QByteArray& test_name,
                              int num_quest, int num_answers, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                              const ExamSheetTexts& texts, bool correct_option, int big_letters,
                              bool exam_mask, const QString& logo_path);
bool create_exam_template_pdf_geometry(QPainter& painter, const QByteArray& code_text,
                                       const QByteArray& test_name, int num_quest, int num_answers,
                                       bool DNI_ID, bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts,
                                       bool correct_option, int big_letters, bool exam_mask,
                                       const QString& logo_path, SheetGeometryF& geometry);
