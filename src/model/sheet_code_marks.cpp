/*
 * Turns a number into bits and draws those bits as black marks, stacked down the page for a code
 * or side by side for a page. On the image a mark is painted only when its bit is set, while its
 * place is filled on the mask and listed either way. Entry k of the rows a call adds therefore
 * belongs to bit k.
 */
#include "model/sheet_code_marks.h"

#include "model/sheet_box_rows.h"

#include <QPainter>
#include <cmath>

namespace {

// Marks beyond the end of bits count as unset, so a short list is not read past its end.
bool bit_at(const QVector<bool>& bits, unsigned index) {
    return index < unsigned(bits.size()) && bits[int(index)];
}

} // namespace

// The result has its lowest bit first: 5 in 4 bits is found from the top as 0, 1, 0, 1 and stored
// as 1, 0, 1, 0. A value too large for count does not wrap but sets every bit, as 9 in 3 bits
// gives 1, 1, 1.
void int_to_bits(uint32_t value, int count, QVector<bool>& bits) {
    bits.clear();
    if (count <= 0)
        return;
    // A double holds every 32-bit value exactly, and powers above the 31st need no integer shift.
    double remaining = value;
    QVector<bool> from_top;
    from_top.reserve(count);
    for (int i = count - 1; i >= 0; --i) {
        const double power = std::ldexp(1.0, i);
        if (remaining >= power) {
            from_top.push_back(true);
            remaining -= power;
        } else {
            from_top.push_back(false);
        }
    }
    for (int i = count - 1; i >= 0; --i)
        bits.push_back(from_top[i]);
}

void draw_code_marks(QPainter& painter, cv::Mat& mask, int first_y, int first_x, unsigned marks,
                     unsigned boxes_per_mark, int box_width, int box_height, int gap_across, int gap_down,
                     const QVector<bool>& bits, box_rows& out_rows) {
    for (unsigned k = 0; k < marks; ++k) {
        const int y = first_y + int(k) * (box_height + gap_down);
        if (bit_at(bits, k)) {
            // Thrown away: the mask row below records the same corners, and for unset marks too.
            box_row drawn;
            push_box_row(painter, boxes_per_mark, box_width, box_height, gap_across, first_x, y, drawn);
        }
        box_row row;
        push_mask_box_row(mask, boxes_per_mark, box_width, box_height, gap_across, first_x, y, row);
        out_rows.push_back(row);
    }
}

void draw_code_marks_pdf(QPainter& painter, int first_y, double first_x, unsigned marks,
                         unsigned boxes_per_mark, double box_width, double box_height, double gap_across,
                         double gap_down, const QVector<bool>& bits, box_rowsf& out_rows) {
    for (unsigned k = 0; k < marks; ++k) {
        const double y = first_y + k * (box_height + gap_down);
        box_rowf row;
        if (bit_at(bits, k))
            push_box_row_f(painter, boxes_per_mark, box_width, box_height, gap_across, first_x, y, row);
        // An unset mark adds an empty row here, which keeps the row index equal to the bit index.
        out_rows.push_back(row);
    }
}

void draw_page_marks(QPainter& painter, cv::Mat& mask, int y, int first_x, int box_width, int box_height,
                     int gap_across, const QVector<bool>& bits, box_rows& out_rows) {
    // Unlike the code marks, which add to out_rows, this starts the list afresh.
    out_rows.clear();
    for (int k = 0; k < bits.size(); ++k) {
        const int x = first_x + k * (box_width + gap_across);
        if (bits[k]) {
            box_row drawn;
            push_box_row(painter, 1, box_width, box_height, gap_across, x, y, drawn);
        }
        box_row row;
        push_mask_box_row(mask, 1, box_width, box_height, gap_across, x, y, row);
        out_rows.push_back(row);
    }
}
