#pragma once
// The answer grid of an exam sheet: one row per question (two with the double-file option), each
// the question's number and one lettered box per option, in one to four columns below the header.
// List j of the answer rows belongs to question j (2j - 1 and 2j with the double-file option) and
// box i of a list to option i.

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

class QPainter;

// Questions per column: 32, or 16 with the double-file option.
constexpr unsigned kQuestionsPerColumn = 32;
constexpr unsigned kQuestionsPerColumnDoubleFile = 16;
// The most questions a sheet holds: four columns.
constexpr unsigned kMaxSheetQuestions = 4 * kQuestionsPerColumn;
constexpr unsigned kMaxSheetQuestionsDoubleFile = 4 * kQuestionsPerColumnDoubleFile;

// Number of answer columns a test needs (1 to 4).
unsigned exam_answer_columns(unsigned questions, bool double_file);
// Width of one column in design units: the number and the answer boxes with their gaps.
unsigned exam_column_pitch(unsigned answers);
// How many columns of this many answers fit across the page: (795 - 80) / pitch.
unsigned exam_columns_that_fit(unsigned answers);
// True when the test's answer grid can be drawn: at least one question and one answer, at most
// 128 questions (64 with the double-file option), and its columns fit across the page.
bool exam_grid_fits(unsigned questions, unsigned answers, bool double_file);

// Image path: k columns of pitch cw, rows rg apart below each other's bottom edge, q questions of
// n boxes w x h with gap between them, the first row of every column at top. Draws on the sheet,
// fills the boxes on the mask and appends one list per row to answer_rows. The page width is the
// mask's. k outside 1..4 draws nothing.
void layout_answer_grid(QPainter& painter, cv::Mat& mask, unsigned k, unsigned cw, unsigned rg, unsigned q,
                        unsigned n, unsigned w, unsigned h, unsigned gap, unsigned top,
                        box_rows& answer_rows);
// The double-file grid: 16 questions per column, every question a numbered row and an unnumbered
// row 23 units below it.
void layout_answer_grid_double(QPainter& painter, cv::Mat& mask, unsigned k, unsigned cw, unsigned rg,
                               unsigned q, unsigned n, unsigned w, unsigned h, unsigned gap, unsigned top,
                               box_rows& answer_rows);
// PDF path, in page units: page_width is in design units (795.0), the sizes already scaled.
void layout_answer_grid_pdf(QPainter& painter, double page_width, double xs, double ys, unsigned k, double cw,
                            double rg, unsigned q, unsigned n, double w, double h, double gap, double top,
                            box_rowsf& answer_rows);
void layout_answer_grid_double_pdf(QPainter& painter, double page_width, double xs, double ys, unsigned k,
                                   double cw, double rg, unsigned q, unsigned n, double w, double h,
                                   double gap, double top, box_rowsf& answer_rows);

// One answer row on the sheet image (not the mask); a number above 1000 prints as a blank.
void draw_answer_row(QPainter& painter, unsigned number, unsigned n, int w, int h, int gap, int x0, int y);
// One answer row on the PDF page; row is emptied and receives the row's boxes.
void draw_answer_row_pdf(QPainter& painter, double xs, double ys, unsigned number, unsigned n, double w,
                         double h, double gap, double x0, double y, box_rowf& row);
