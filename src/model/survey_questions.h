#pragma once
// The answer area of a survey sheet once its rows are kept: every kept box outlined and
// lettered, each question's text above its first row, and the subject captions.

#include "model/sheet_geometry.h"
#include "model/test_records.h"

class QPainter;

// Rows per question in the first block, which decides where the question texts stand.
int survey_text_rows_per_question(int subjects);

// Draws on the sheet image (the mask is not touched). `questions` is already capped by the builder.
void draw_survey_questions_image(const box_rows& rows, unsigned questions, int subjects,
                                 const survey_texts& texts, QPainter& painter);
// The same on a PDF page, in page units.
void draw_survey_questions_pdf(const box_rowsf& rows, double x_scale, double y_scale, unsigned questions,
                               int subjects, const survey_texts& texts, QPainter& painter);
