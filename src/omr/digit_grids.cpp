#include "omr/digit_grids.h"

#include "omr/answer_thresholds.h"
#include "omr/dirt_lines.h"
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

// Dirt is ink that is no pupil's: its print's spread, a line through the column, a speck.
enum class DigitBox { kBlank, kMark, kResidue, kDirt, kDoubt };

// What the reader measured of the boxes of every column, each column a row of the tables.
struct ColumnMeasures {
    LuminanceTable luminance;   // on the measuring copy
    LuminanceTable as_printed;  // on the working copy
    LuminanceTable thresholds;  // kMarkShare of the way from the digit's blank boxes to the dark reference
    LuminanceTable answer_rule; // the same, 0 where the answers' paper rule takes a box for residue
    LuminanceTable cover;       // paper_ink_shares
    LuminanceTable film;        // paper_film_shares
    LuminanceTable span;        // paper_ink_spans
    LuminanceTable core;        // paper_ink_cores
    std::vector<std::vector<bool>> line; // lines_through_boxes
};

// A box short of kMarkShare that the sheet's threshold marks or whose ink covers some of its clear
// paper: is that ink its print, or dirt?
bool print_or_dirt(const ColumnMeasures& m, size_t k, size_t j) {
    const DigitGridTuning& t = kDigitGridTuning;
    const bool blot = m.span[k][j] < t.blot_span && m.core[k][j] >= t.blot_core;
    return m.cover[k][j] < t.trace_cover || m.line[k][j] || blot;
}

DigitBox judge(const ColumnMeasures& m, size_t k, size_t j, double sheet_threshold) {
    const double luminance = m.luminance[k][j];
    const bool far_enough = is_marked(luminance, m.thresholds[k][j]);
    const bool marked_as_printed = is_marked(m.as_printed[k][j], sheet_threshold);
    const bool inked = m.cover[k][j] >= kDigitGridTuning.ink_cover;
    if (!far_enough && !marked_as_printed && !inked)
        return DigitBox::kBlank;
    // Not a number: unknown, taken as covered.
    const bool covers_paper = !(m.cover[k][j] < kDigitGridTuning.stroke_cover);
    if (far_enough && (is_marked(luminance, m.answer_rule[k][j]) || covers_paper))
        return DigitBox::kMark;
    if (m.film[k][j] >= kDigitGridTuning.residue_film)
        return DigitBox::kResidue;
    if (far_enough && marked_as_printed)
        return DigitBox::kMark;
    return !far_enough && print_or_dirt(m, k, j) ? DigitBox::kDirt : DigitBox::kDoubt;
}

} // namespace

void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& working, const cv::Mat& measuring,
                      int inset, double sheet_threshold, double dark, cv::Mat& annotated) {
    const box_rows columns = columns_of(grids);
    const box_rows windows = measured_windows(columns, inset);
    ColumnMeasures m;
    m.luminance = luminance_vectors(windows, measuring);
    m.as_printed = luminance_vectors(windows, working);
    m.cover = paper_ink_shares(windows, measuring);
    m.film = paper_film_shares(windows, working, measuring, kDigitGridTuning.film_depth,
                               kDigitGridTuning.darkest_film);
    m.span = paper_ink_spans(windows, measuring);
    m.core = paper_ink_cores(windows, measuring);
    m.line = lines_through_boxes(columns, measuring, kDigitGridTuning.widest_line);
    // Without the paper rule every threshold lies kMarkShare of the way; with it, a box taken for
    // residue has 0.
    m.thresholds = answer_thresholds(m.luminance, sheet_threshold, dark, LuminanceTable());
    m.answer_rule = answer_thresholds(m.luminance, sheet_threshold, dark, m.cover);

    int column = 0;
    for (const DigitGrid& grid : grids) {
        const int count = grid.rows->isEmpty() ? 0 : int((*grid.rows)[0].size());
        grid.indices->assign(size_t(count), -1);
        for (int c = 0; c < count; ++c, ++column) {
            int marks = 0;
            int doubts = 0;
            for (int d = 0; d < columns[column].size(); ++d) {
                const DigitBox box = judge(m, size_t(column), size_t(d), sheet_threshold);
                if (box == DigitBox::kBlank || box == DigitBox::kResidue || box == DigitBox::kDirt)
                    continue;
                if (box == DigitBox::kMark) {
                    ++marks;
                    (*grid.indices)[size_t(c)] = d;
                } else {
                    ++doubts;
                }
                const cv::Point centre = box_centre(columns[column][d]);
                draw_x_marker(annotated, unsigned(annotated.cols), unsigned(annotated.rows), kMarkerSize,
                              unsigned(centre.x), unsigned(centre.y), kMarkerBlack);
            }
            if (marks != 1 || doubts != 0)
                (*grid.indices)[size_t(c)] = -1;
        }
    }
}
