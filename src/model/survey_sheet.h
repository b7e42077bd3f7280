#pragma once
// The survey answer sheet: the page header, the survey grid kept to the survey's rows with their
// letters, question texts and subject captions, and the registration marks; as a page image with
// its mask, or on a PDF page.

#include "model/exam_sheet_builders.h"
#include "model/sheet_geometry.h"
#include "model/survey_cell_layout.h"
#include "model/test_records.h"

#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

class QPainter;

// Everything a survey sheet is drawn from.
struct SurveySheetInput {
    unsigned questions = 0;
    int subjects = 0;
    // Answer boxes per subject: the options of every question.
    int boxes = 0;
    // A block is drawn only when its flag is exactly 1.
    int use_id = 0;
    int use_code = 0;
    int use_group = 0;
    ExamSheetTexts texts;
    int test_code = 0;
    // 1 draws big letters, 0 a normal sheet; the geometry is the same.
    int big_letters = 0;
    // The question and subject texts (UTF-8 bytes); only the first questions and subjects are read.
    survey_texts survey;
};

// Whether the sheet can hold the survey: 1..12 subjects, at least one box, and 1 to 10, 7 or 6
// questions for 1-4, 5-8 and 9-12 subjects. The builders refuse any other survey.
bool survey_sheet_is_valid(const SurveySheetInput& input);

// What the image builder returns besides the six box lists and title fields.
struct SurveySheetLayout {
    // Blocks (columns) of the answer grid.
    int blocks = 0;
    // One flag per grid slot: true after the call for the kept slots only (none when the sheet
    // has no answer rows).
    grid_row_flags flags = make_grid_row_flags();
    // The 13 page-number marks, one list of one box each, filled when page marks are drawn.
    box_rows page_marks;
};

// Draws the sheet into a new page image and mask (copied into `mask`); the answer rows of `geometry`
// hold the kept rows, block by block, question by question, top to bottom. With `draw_texts` off
// (as the reading engine asks) the kept boxes are on the mask only. `page_marks` draws
// `page_number` as 13 marks along the top. With `skip_page` no page is drawn and `mask` receives a
// blank mask. Returns false when the survey is refused (nothing drawn) or its grid does not fit
// across the page (the sheet is drawn without answer rows).
bool draw_survey_sheet_image(QImage& image, cv::Mat& mask, const SurveySheetInput& input, bool draw_texts,
                             bool page_marks, int page_number, SheetGeometry& geometry,
                             SurveySheetLayout& layout, bool skip_page = false);

// Draws the same sheet on the caller's PDF page, in page units, with the logo of logo_path.
// `flags` receives the grid row flags as in the image builder. Returns false as the image builder does.
bool draw_survey_sheet_pdf(QPainter& painter, const SurveySheetInput& input, const QString& logo_path,
                           grid_row_flags& flags, SheetGeometryF& geometry);

// Entry points for the forms, the editors and the main window. The code text is read with
// test_code_from_text; the test name is not drawn. Each returns false as the builders do.
bool create_survey_template_image(const QByteArray& code_text, const QByteArray& test_name, int num_quest,
                                  int num_subjects, int num_boxes, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                  const ExamSheetTexts& texts, bool draw_texts, int big_letters,
                                  const survey_texts& survey, QImage& image);
bool create_survey_template_image_geometry(const QByteArray& code_text, const QByteArray& test_name,
                                           int num_quest, int num_subjects, int num_boxes, bool DNI_ID,
                                           bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts,
                                           bool draw_texts, int big_letters, const survey_texts& survey,
                                           QImage& image, SheetGeometry& geometry);
bool create_survey_template_pdf(QPainter& painter, const QByteArray& code_text, const QByteArray& test_name,
                                int num_quest, int num_subjects, int num_boxes, bool DNI_ID, bool CODI_ID,
                                bool GROUP_ID, const ExamSheetTexts& texts, int big_letters,
                                const QString& logo_path, const survey_texts& survey);
bool create_survey_template_pdf_geometry(QPainter& painter, const QByteArray& code_text,
                                         const QByteArray& test_name, int num_quest, int num_subjects,
                                         int num_boxes, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                         const ExamSheetTexts& texts, int big_letters,
                                         const QString& logo_path, const survey_texts& survey,
                                         SheetGeometryF& geometry);
