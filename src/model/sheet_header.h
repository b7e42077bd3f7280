#pragma once
// The page header of every answer sheet, exam or survey: title, identity blocks, title box,
// statement, digit labels, test-code line, footer, test-code marks and (image path) the margin
// cells that exist on the mask only. It also sets big_letters_mode and the working grey.

#include "model/sheet_geometry.h"

#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

class QPainter;

// What the header shows of a test. A block is drawn only when its flag is exactly 1.
struct SheetHeaderValues {
    int use_id = 0;
    int use_code = 0;
    int use_group = 0;
    QString id_caption;
    QString code_caption;
    QString group_caption;
    QString title;
    QString statement;
    int test_code = 0;
    // 1 draws a big-letters sheet, 0 a normal one; another value keeps the previous sheet's grey.
    int big_letters = 0;
    // Surveys: the identity captions go under their blocks, clear of the page-number cells that
    // run across the header just above the blocks.
    bool captions_below_blocks = false;
};

// The rows the identity captions are drawn in (design units): above the blocks, or under them.
constexpr int kCaptionTop = 45;
constexpr int kCaptionBottom = 65;
constexpr int kCaptionBelowTop = 209;
constexpr int kCaptionBelowBottom = 229;

// Image path. Appends to code_marks, id_rows, code_rows, group_rows and margin_cells of geometry
// (the builder empties them) and writes its title fields; answer_rows is left alone.
void draw_exam_header_image(QPainter& painter, cv::Mat& mask, int box_width, int box_height, int gap_across,
                            int gap_down, const SheetHeaderValues& values, SheetGeometry& geometry);
// PDF path, in page units; also draws the logo of logo_path (nothing when it does not load).
void draw_exam_header_pdf(QPainter& painter, double x_scale, double y_scale, double box_width,
                          double box_height, double page_width, double gap_across, double gap_down,
                          const QString& logo_path, const SheetHeaderValues& values,
                          SheetGeometryF& geometry);

// The identity captions alone, black on a white page image, in the rows above the blocks where every
// sheet printed them before surveys moved them under their blocks: there a survey's captions ran
// through the page-number cells, and a reader tells their ink from page-number marks by it.
QImage identity_captions_above_blocks(const SheetHeaderValues& values);

// Sets big_letters_mode and the working grey from a test's big-letters value.
void apply_big_letters(int big_letters);
