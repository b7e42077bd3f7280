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

void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& working, const cv::Mat& measuring,
                      int inset, double sheet_threshold, double dark, cv::Mat& annotated) {
    const box_rows columns = columns_of(grids);
    const LuminanceTable table = measure_boxes(columns, measuring, inset);
    // What the sheet's one threshold marks on the working copy counts too: the answers' rule only adds
    // marks to a grid (a cross lighter than the grid's other crosses is no residue for that rule).
    const LuminanceTable as_printed = measure_boxes(columns, working, inset);
    const LuminanceTable cover = paper_ink_shares(measured_windows(columns, inset), measuring);
    const LuminanceTable thresholds = answer_thresholds(table, sheet_threshold, dark, cover);
    // A box the paper rule alone sets aside still keeps its column from reading the other mark.
    const LuminanceTable plain = answer_thresholds(table, sheet_threshold, dark, LuminanceTable());

    int column = 0;
    for (const DigitGrid& grid : grids) {
        const int count = grid.rows->isEmpty() ? 0 : int((*grid.rows)[0].size());
        grid.indices->assign(size_t(count), -1);
        for (int c = 0; c < count; ++c, ++column) {
            int marks = 0;
            int candidates = 0;
            for (int d = 0; d < columns[column].size(); ++d) {
                const double luminance = table[size_t(column)][size_t(d)];
                const bool marked_as_printed =
                    is_marked(as_printed[size_t(column)][size_t(d)], sheet_threshold);
                candidates += marked_as_printed || is_marked(luminance, plain[size_t(column)][size_t(d)]);
                if (!marked_as_printed && !is_marked(luminance, thresholds[size_t(column)][size_t(d)]))
                    continue;
                ++marks;
                (*grid.indices)[size_t(c)] = d;
                const cv::Point centre = box_centre(columns[column][d]);
                draw_x_marker(annotated, unsigned(annotated.cols), unsigned(annotated.rows), kMarkerSize,
                              unsigned(centre.x), unsigned(centre.y), kMarkerBlack);
            }
            if (marks != 1 || candidates != 1)
                (*grid.indices)[size_t(c)] = -1;
        }
    }
}
