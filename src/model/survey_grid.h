#pragma once
// The survey grid: 128 answer rows in one to four blocks, drawn on the sheet and the mask,
// before the cell layout keeps the rows that a survey uses.

#include "model/sheet_geometry.h"

#include <opencv2/core/mat.hpp>

class QPainter;

// Survey answer boxes and spacing on the sheet image (PDF: times the page scales).
constexpr int kSurveyBoxWidth = 20;
constexpr int kSurveyBoxHeight = 10;
constexpr int kSurveyBoxGap = 10;
constexpr int kSurveyRowSpacing = 16;
constexpr int kSurveyGridTop = 250;

// Length of a survey answer row of `boxes` boxes on the image: 25 + 30 boxes - 10.
int survey_row_width(int boxes);
// Whether `blocks` rows of `boxes` boxes fit across the page (the same rule on the image and on PDF).
bool survey_grid_fits(int blocks, int boxes);

// Lays out `total_rows` rows in k blocks, draws each on the sheet and the mask, and appends one
// box list per row to `rows_out` in slot order.
void layout_survey_grid(QPainter& painter, cv::Mat& mask, int blocks, int row_width, int row_spacing,
                        int total_rows, int boxes, int box_width, int box_height, int gap, int top_y,
                        box_rows& rows_out);
// Draws one answer row on the sheet (boxes and option letters), not on the mask.
void draw_survey_row(QPainter& painter, int boxes, int box_width, int box_height, int gap, int x0, int y);

// The PDF twin of layout_survey_grid, in page units.
void layout_survey_grid_pdf(QPainter& painter, double page_width, double x_scale, double y_scale, int blocks,
                            double row_width, double row_spacing, int total_rows, int boxes, double box_width,
                            double box_height, double gap, double top_y, box_rowsf& rows_out);
// Draws one answer row on a PDF page and returns its boxes in `row_out`, which it empties first.
void draw_survey_row_pdf(QPainter& painter, double x_scale, int boxes, double box_width, double box_height,
                         double gap, double x0, double y, box_rowf& row_out);
