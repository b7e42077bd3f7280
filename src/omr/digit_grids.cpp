#include "omr/digit_grids.h"

#include "omr/answer_thresholds.h"
#include "omr/mark_decisions.h"
#include "omr/paper_ink.h"
#include "omr/sheet_reader_core.h"

namespace {

// The columns of every grid, one after the other, each as the row of its ten boxes.
box_rows columns_of(const std::vector<DigitGrid>& grids) {
    box_rows columns;
    for (const DigitGrid& grid : grids) {
        const box_rows& rows = *grid.rows;
        const int count = rows.isEmpty() ? 0 : int(rows[0].size());
        for (int c = 0; c < count; ++c) {
            box_row column;
            for (const box_row& row : rows)
                if (c < row.size())
                    column.append(row[c]);
            columns.append(column);
        }
    }
    return columns;
}

} // namespace

void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& measuring, int inset,
                      double sheet_threshold, double dark, cv::Mat& annotated) {
    const box_rows columns = columns_of(grids);
    const LuminanceTable table = measure_boxes(columns, measuring, inset);
    const LuminanceTable cover = paper_ink_shares(measured_windows(columns, inset), measuring);
    // Without the paper rule every threshold lies kMarkShare of the way; with it, a box taken for
    // residue has 0.
    const LuminanceTable thresholds = answer_thresholds(table, sheet_threshold, dark, LuminanceTable());
    const LuminanceTable answer_rule = answer_thresholds(table, sheet_threshold, dark, cover);

    int column = 0;
    for (const DigitGrid& grid : grids) {
        const int count = grid.rows->isEmpty() ? 0 : int((*grid.rows)[0].size());
        grid.indices->assign(size_t(count), -1);
        for (int c = 0; c < count; ++c, ++column) {
            const size_t k = size_t(column);
            int marks = 0;
            for (int d = 0; d < columns[column].size(); ++d) {
                const size_t j = size_t(d);
                const double luminance = table[k][j];
                if (!is_marked(luminance, thresholds[k][j]))
                    continue;
                // A box the paper rule sets aside still counts when it covers its paper (not a number:
                // unknown, taken as covered).
                const bool paper_white = cover[k][j] < kDigitStrokeCover;
                if (!is_marked(luminance, answer_rule[k][j]) && paper_white)
                    continue;
                ++marks;
                (*grid.indices)[size_t(c)] = d;
                const cv::Point centre = box_centre(columns[column][d]);
                draw_x_marker(annotated, unsigned(annotated.cols), unsigned(annotated.rows), kMarkerSize,
                              unsigned(centre.x), unsigned(centre.y), kMarkerBlack);
            }
            if (marks != 1)
                (*grid.indices)[size_t(c)] = -1;
        }
    }
}
