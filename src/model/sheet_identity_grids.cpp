/*
 * Draws grids of outlined digit boxes with their label columns, and records where the boxes lie.
 * The image path paints a row and then enters the same boxes on the mask; the PDF path paints and
 * records in one loop. Fonts and grey come from the shared drawing state and the global font
 * offset at the time of the call, so both must be set beforehand.
 */
#include "model/sheet_identity_grids.h"

#include "model/global_settings.h"
#include "model/sheet_box_rows.h"
#include "model/sheet_drawing_state.h"

#include <QPainter>

namespace {

const QColor kBlack(0, 0, 0, 255);
constexpr int kCentredWrapped = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

QString digit_text(int digit) {
    return digit == 10 ? QStringLiteral("0") : QString::number(digit);
}

QFont digit_font(bool pdf) {
    // With an offset of 0 the image size is 7, or 9 in bold for big letters. On a PDF page with an
    // offset of -4 the extra 2 gives 5 and 7.
    const bool big = sheet_drawing_state().big_letters_mode;
    const int extra = (pdf ? 2 : 0) + (big ? 2 : 0);
    return sheet_font(sheet_font_sizes[kFontGridDigit] + font_size_offset + extra, big);
}

QFont label_font(bool pdf) {
    const int extra = (pdf ? 1 : 0) + (sheet_drawing_state().big_letters_mode ? 1 : 0);
    return sheet_font(sheet_font_sizes[kFontDigitLabel] + font_size_offset + extra);
}

// Box outlines only: the inside stays white whatever brush the painter holds.
template <typename Rect> void outline(QPainter& painter, const Rect& rect) {
    const QBrush kept = painter.brush();
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.setBrush(kept);
}

} // namespace

void draw_identity_grid(QPainter& painter, cv::Mat& mask, int first_row_y, int first_box_x, unsigned rows,
                        unsigned columns, int box_width, int box_height, int gap_across, int gap_down,
                        box_rows& out_rows) {
    for (unsigned r = 0; r < rows; ++r) {
        // Row 0 prints 1 and row 9 passes 10, which prints as 0. Boxes 8 high with gaps of 6 lie
        // 14 apart, so a grid starting at 72 has its last row at 198.
        const int y = first_row_y + int(r) * (box_height + gap_down);
        draw_digit_box_row(painter, columns, box_width, box_height, gap_across, first_box_x, y, int(r) + 1);
        box_row row;
        // Sheet and mask take the same figures; changing one call alone would move the mask boxes
        // away from the printed ones.
        push_mask_box_row(mask, columns, box_width, box_height, gap_across, first_box_x, y, row);
        out_rows.push_back(row);
    }
}

void draw_digit_box_row(QPainter& painter, unsigned columns, int box_width, int box_height, int gap_across,
                        int first_box_x, int y, int digit) {
    const QColor grey = sheet_drawing_state().sheet_grey();
    painter.setFont(digit_font(false));
    painter.setPen(QPen(kBlack));
    painter.setPen(QPen(grey));
    const QString text = digit_text(digit);
    for (unsigned k = 0; k < columns; ++k) {
        const int x = first_box_x + int(k) * (box_width + gap_across);
        painter.setPen(QPen(kBlack));
        outline(painter, QRect(x, y, box_width, box_height));
        painter.setPen(QPen(grey));
        painter.drawText(QRect(x + 1, y + 1, box_width, box_height), kCentredWrapped, text);
        // The pen is left black, and the header draws the block's frame with it.
        painter.setPen(QPen(kBlack));
    }
}

void draw_digit_labels(QPainter& painter, int x, int y) {
    painter.setFont(label_font(false));
    painter.setPen(QPen(kBlack));
    // The step of 14 is fixed and must equal the grid's box height plus gap. From y = 73 the
    // baselines run from 80 to 206, which are the lower edges of boxes 8 high in rows starting at
    // 72.
    for (int k = 0; k < 10; ++k)
        painter.drawText(QPoint(x, y + 7 + 14 * k), digit_text(k + 1));
}

void draw_identity_grid_pdf(QPainter& painter, double first_row_y, double first_box_x, unsigned rows,
                            unsigned columns, double box_width, double box_height, double gap_across,
                            double gap_down, box_rowsf& out_rows) {
    for (unsigned r = 0; r < rows; ++r) {
        const double y = first_row_y + r * (box_height + gap_down);
        box_rowf row;
        draw_digit_box_row_pdf(painter, columns, box_width, box_height, gap_across, first_box_x, y,
                               int(r) + 1, row);
        out_rows.push_back(row);
    }
}

void draw_digit_box_row_pdf(QPainter& painter, unsigned columns, double box_width, double box_height,
                            double gap_across, double first_box_x, double y, int digit, box_rowf& out_row) {
    const QColor grey = sheet_drawing_state().sheet_grey();
    // The text area is 2 units taller than the box and starts this far above it, so its centre
    // lies 0.2 below the box's centre, or 0.7 with big letters.
    const double text_shift = sheet_drawing_state().big_letters_mode ? 0.3 : 0.8;
    painter.setFont(digit_font(true));
    painter.setPen(QPen(kBlack));
    painter.setPen(QPen(grey));
    const QString text = digit_text(digit);
    for (unsigned k = 0; k < columns; ++k) {
        const double x = first_box_x + k * (box_width + gap_across);
        out_row.push_back(box_rectf{x, y, x + box_width, y + box_height});
        painter.setPen(QPen(kBlack));
        outline(painter, QRectF(x, y, box_width, box_height));
        painter.setPen(QPen(grey));
        painter.drawText(QRectF(x, y - text_shift, box_width, box_height + 2.0), kCentredWrapped, text);
        painter.setPen(QPen(kBlack));
    }
}

void draw_digit_labels_pdf(QPainter& painter, double x, const box_rowsf& grid_rows) {
    painter.setFont(label_font(true));
    painter.setPen(QPen(kBlack));
    // The spacing comes from the recorded boxes, so unlike the image labels these assume no row
    // height.
    for (int i = 0; i < grid_rows.size(); ++i) {
        // A skipped row still counts, so the labels after it keep their digits.
        if (grid_rows[i].isEmpty())
            continue;
        const box_rectf& first = grid_rows[i].first();
        const QString text = i < 9 ? QString::number(i + 1) : QStringLiteral("0");
        // The label's centre lies 1.1 units below the box's: -7.9 + 18 / 2.
        painter.drawText(QRectF(x, first.y1 - 7.9, 30.0, (first.y2 - first.y1) + 18.0),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
