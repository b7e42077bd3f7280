#pragma once
// The survey answer sheet: the page header, the survey grid kept to the survey's rows with their
// letters, question texts and subject captions, and the registration marks; as a page image with
// its mask, or on a PDF page.

#include "model/sheet_geometry.h"
#include "model/sheet_header.h"
#include "model/survey_cell_layout.h"
#include "model/test_records.h"

#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

class QPainter;

// What a survey sheet shows.
struct SurveySheetValues {
    unsigned questions = 0;
    int subjects = 0;
    // Answer boxes per subject: the options of every question.
    int boxes = 0;
    SheetHeaderValues header;
    QString name_caption;
    QString surname_caption;
    QString date_caption;
    survey_texts texts;
};

// Whether the survey's questions fit the grid for its subjects (1..12 subjects, 1..capacity
// questions, at least one box): the builders refuse any other survey.
bool survey_sheet_is_valid(const SurveySheetValues& values);

// What the image builder returns besides the six box lists and title fields.
struct SurveySheetLayout {
    // Blocks (columns) of the answer grid.
    int blocks = 0;
    // One flag per grid slot, all true before the call; true afterwards for the kept slots only.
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
bool draw_survey_sheet_image(QImage& image, cv::Mat& mask, const SurveySheetValues& values, bool draw_texts,
                             bool page_marks, int page_number, SheetGeometry& geometry,
                             SurveySheetLayout& layout, bool skip_page = false);

// Draws the same sheet on the caller's PDF page, in page units, with the logo of logo_path.
// `flags` as in the image builder. Returns false as the image builder does.
bool draw_survey_sheet_pdf(QPainter& painter, const SurveySheetValues& values, const QString& logo_path,
                           grid_row_flags& flags, SheetGeometryF& geometry);
