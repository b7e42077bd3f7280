/*
 * Places the 128 answer slots of a survey and draws them, on the page image with its mask or on a
 * PDF page. Both layout functions turn a slot into a block and a place, take x from the block's
 * left edge and y from the place, and append one row of boxes per slot. A row's index is therefore
 * its slot number, which the cell layout relies on when it later erases rows by slot. The row
 * drawers outline the first box in whatever pen they find and go back to black after each letter.
 */
#include "model/survey_grid.h"

#include "model/global_settings.h"
#include "model/sheet_box_rows.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_texts.h"
#include "model/survey_cell_layout.h"

#include <QPainter>
#include <cstdint>

namespace {

const QColor kBlack(0, 0, 0, 255);

// Sets a fresh QPen, so a width or style set earlier is lost along with the colour.
void set_pen_colour(QPainter& painter, const QColor& colour) {
    QPen pen;
    pen.setColor(colour);
    painter.setPen(pen);
}

} // namespace

int survey_row_width(int boxes) {
    // There is one gap fewer than boxes: 5 boxes give 25 + 100 + 40 = 165.
    return 25 + boxes * kSurveyBoxWidth + (boxes - 1) * kSurveyBoxGap;
}

bool survey_grid_fits(int blocks, int boxes) {
    if (blocks < 1 || boxes < 1)
        return false;
    // In 64 bits: a huge box count must not overflow into a narrow row.
    const int64_t row_width = 25 + int64_t(boxes) * (kSurveyBoxWidth + kSurveyBoxGap) - kSurveyBoxGap;
    // Whole-number division counts the rows that fit in the page width less 80: at 5 boxes a row
    // is 165 wide, so four blocks need 660.
    return (kSheetWidth - 80) / row_width >= blocks;
}

void layout_survey_grid(QPainter& painter, cv::Mat& mask, int blocks, int row_width, int row_spacing,
                        int total_rows, int boxes, int box_width, int box_height, int gap, int top_y,
                        box_rows& rows_out) {
    // Without edges nothing is appended, and the cell layout then refuses the grid because it does
    // not have 128 rows.
    const QVector<int> edges = survey_block_left_edges(blocks, row_width, mask.cols);
    if (edges.isEmpty())
        return;
    box_row row;
    for (int slot = 0; slot < total_rows; ++slot) {
        int block = 0;
        int place = 0;
        survey_slot_place(slot, blocks, block, place);
        // With the survey's sizes (10 high, 16 between) rows are 26 apart, so place 31 starts at
        // 250 + 31 * 26 = 1056.
        const int y = top_y + place * (box_height + row_spacing);
        if (place < kSurveySlotsPerBlock) {
            draw_survey_row(painter, boxes, box_width, box_height, gap, edges[block], y);
            push_mask_answer_row(mask, unsigned(boxes), box_width, box_height, gap, edges[block], y, row);
        } else {
            // Slots past a block's 32nd are always erased; drawing them would only mark the footer.
            row.clear();
            // The boxes are still listed, so that the slot keeps its entry; with one block this
            // covers slots 32 to 127.
            for (int i = 0; i < boxes; ++i) {
                const int x1 = edges[block] + 25 + i * (box_width + gap);
                row.append(box_rect{x1, y, x1 + box_width, y + box_height});
            }
        }
        rows_out.append(row);
    }
}

void draw_survey_row(QPainter& painter, int boxes, int box_width, int box_height, int gap, int x0, int y) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const QFont font =
        sheet_font(sheet_font_sizes[kFontOptionLetter] + font_size_offset + (big ? 4 : 0), big);
    for (int i = 0; i < boxes; ++i) {
        const int x1 = x0 + 25 + i * (box_width + gap);
        painter.drawRect(x1, y, box_width, box_height);
        set_pen_colour(painter, sheet_drawing_state().sheet_grey());
        if (big)
            draw_option_letter(painter, font, x1 - 3 + box_width / 2, y + 10, i);
        else
            draw_option_letter(painter, font, x1 - 2 + box_width / 2, y + 8, i);
        set_pen_colour(painter, kBlack);
    }
}

void layout_survey_grid_pdf(QPainter& painter, double page_width, double x_scale, double y_scale, int blocks,
                            double row_width, double row_spacing, int total_rows, int boxes, double box_width,
                            double box_height, double gap, double top_y, box_rowsf& rows_out) {
    Q_UNUSED(y_scale);
    // Only the page width is scaled here: row_width, top_y and the box sizes must arrive in page
    // units.
    const QVector<double> edges = survey_block_left_edges_f(blocks, row_width, page_width * x_scale);
    if (edges.isEmpty())
        return;
    box_rowf row;
    for (int slot = 0; slot < total_rows; ++slot) {
        int block = 0;
        int place = 0;
        survey_slot_place(slot, blocks, block, place);
        const double y = top_y + place * (box_height + row_spacing);
        if (place < kSurveySlotsPerBlock) {
            draw_survey_row_pdf(painter, x_scale, boxes, box_width, box_height, gap, edges[block], y, row);
        } else {
            row.clear();
            for (int i = 0; i < boxes; ++i) {
                const double x1 = edges[block] + 25 * x_scale + i * (box_width + gap);
                row.append(box_rectf{x1, y, x1 + box_width, y + box_height});
            }
        }
        rows_out.append(row);
    }
}

void draw_survey_row_pdf(QPainter& painter, double x_scale, int boxes, double box_width, double box_height,
                         double gap, double x0, double y, box_rowf& row_out) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const QFont font =
        sheet_font(sheet_font_sizes[kFontOptionLetter] + font_size_offset + (big ? 6 : 2), big);
    row_out.clear();
    double x1 = x0 + 25 * x_scale;
    for (int i = 0; i < boxes; ++i) {
        painter.drawRect(QRectF(x1, y, box_width, box_height));
        set_pen_colour(painter, sheet_drawing_state().sheet_grey());
        // The letter's rectangle starts a little above the box and is 3 units taller; the box
        // stored below keeps the true outline.
        draw_option_letter_pdf(painter, font, QRectF(x1, y - (big ? 1.0 : 1.53), box_width, box_height + 3.0),
                               i);
        set_pen_colour(painter, kBlack);
        row_out.append(box_rectf{x1, y, x1 + box_width, y + box_height});
        x1 += box_width + gap;
    }
}
