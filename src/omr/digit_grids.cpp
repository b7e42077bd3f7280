#include "omr/digit_grids.h"

#include "omr/answer_thresholds.h"
#include "omr/digit_box_judgement.h"
#include "omr/dirt_lines.h"
#include "omr/mark_decisions.h"
#include "omr/paper_ink.h"
#include "omr/sheet_reader_core.h"

#include <algorithm>
#include <optional>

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
    std::vector<std::vector<int>> drops_beside; // drops_beside_boxes
    ColumnLines lines;                          // lines_through_boxes
    LuminanceTable in_sight;                    // paper_ink_shares_in_sight beside the lines' bands
    LuminanceTable shares;                      // answer_shares: from the digit's blank boxes to dark
    // Per box: measured with the ink of the lines through it left in, a mark or a doubt; and how it
    // is judged so (judge_as_it_lies).
    std::vector<std::vector<bool>> line_alone_a_mark;
    std::vector<std::vector<DigitBox>> as_it_lies;
    // Per box: a line across its row that is no dirt lies in it darker than its row's blank print.
    std::vector<std::vector<bool>> line_darker_than_print;
    // Per box: no line of dirt runs through it, but a pale one across it (under_pale_lines).
    std::vector<std::vector<bool>> under_pale_lines;

    DigitBoxMeasures box(size_t k, size_t j) const {
        const auto holds = [k, j](const std::vector<std::vector<bool>>& table) {
            return k < table.size() && j < table[k].size() && table[k][j];
        };
        return {luminance[k][j],
                as_printed[k][j],
                thresholds[k][j],
                answer_rule[k][j],
                cover[k][j],
                film[k][j],
                span[k][j],
                core[k][j],
                double(drops_beside[k][j]),
                lines_over_box(lines[k][j], holds(under_pale_lines)),
                in_sight[k][j],
                shares[k][j],
                holds(line_alone_a_mark),
                holds(line_darker_than_print),
                k < as_it_lies.size() && j < as_it_lies[k].size() ? as_it_lies[k][j] : DigitBox::kBlank};
    }
};

// The measures of every box on `working` and `measuring` (make_measuring_copy of it), its window taken
// about `windows_of` (the box itself, or where it is printed), with `lines` running through the boxes.
ColumnMeasures measure_boxes(const box_rows& columns, const box_rows& windows_of, const ColumnLines& lines,
                             const cv::Mat& working, const cv::Mat& measuring, int inset,
                             double sheet_threshold, double dark) {
    const box_rows windows = measured_windows(windows_of, inset);
    ColumnMeasures m;
    m.luminance = luminance_vectors(windows, measuring);
    m.as_printed = luminance_vectors(windows, working);
    m.cover = paper_ink_shares(windows, measuring);
    // A mark under a line is judged by what the line leaves in sight of its box: the band hides the
    // short stroke of a thin tick, and the band itself holds the print as the row's blank boxes show it.
    m.in_sight = paper_ink_shares_in_sight(
        windows, measuring, line_bands(columns, lines, measuring.size(), kDigitGridTuning.sight_margin));
    m.film = paper_film_shares(windows, working, measuring, kDigitGridTuning.film_depth,
                               kDigitGridTuning.darkest_film);
    m.span = paper_ink_spans(windows, measuring);
    m.core = paper_ink_cores(windows, measuring);
    m.drops_beside = drops_beside_boxes(columns, measuring);
    m.lines = lines;
    // Without the paper rule every threshold lies kMarkShare of the way; with it, a box taken for
    // residue has 0.
    m.thresholds = answer_thresholds(m.luminance, sheet_threshold, dark, LuminanceTable());
    m.answer_rule = answer_thresholds(m.luminance, sheet_threshold, dark, m.cover);
    m.shares = answer_shares(m.luminance, sheet_threshold, dark);
    return m;
}

// The measures of every box (measure_boxes) once the ink of `lines` is taken out of it. The band a line
// leaves is given the print of the boxes of its row known to be blank before any line is taken out: most
// boxes of a row are marked where most pupils mark its digit (numbers padded with zeros), and their print
// under a band is a mark.
ColumnMeasures measure_lines_taken_out(const box_rows& columns, const box_rows& windows_of,
                                       const ColumnLines& lines, const cv::Mat& working,
                                       const cv::Mat& measuring, int inset, double sheet_threshold,
                                       double dark) {
    const bool any = std::any_of(lines.begin(), lines.end(), [](const auto& column) {
        return std::any_of(column.begin(), column.end(), [](const auto& box) { return !box.empty(); });
    });
    const ColumnMeasures before =
        measure_boxes(columns, windows_of, lines, working, measuring, inset, sheet_threshold, dark);
    if (!any)
        return before;
    BlankBoxes blank(lines.size());
    std::vector<std::vector<bool>> alone_a_mark(lines.size());
    std::vector<std::vector<DigitBox>> judged_as_it_lies(lines.size());
    for (size_t c = 0; c < lines.size(); ++c)
        for (size_t k = 0; k < lines[c].size(); ++k) {
            const DigitBoxMeasures as_it_lies = before.box(c, k);
            blank[c].push_back(known_blank(as_it_lies, sheet_threshold));
            const DigitBox judged = judge_as_it_lies(as_it_lies, sheet_threshold);
            alone_a_mark[c].push_back(judged == DigitBox::kMark || judged == DigitBox::kDoubt);
            judged_as_it_lies[c].push_back(judged);
        }
    ColumnMeasures after =
        measure_boxes(columns, windows_of, lines, without_lines(columns, lines, blank, working),
                      without_lines(columns, lines, blank, measuring), inset, sheet_threshold, dark);
    after.line_alone_a_mark = std::move(alone_a_mark);
    after.as_it_lies = std::move(judged_as_it_lies);
    after.line_darker_than_print = short_lines_darker_than_print(columns, lines, blank, measuring);
    return after;
}

// What the boxes of a column are judged: how many are marks and doubts, and the last of each.
struct ColumnJudged {
    int marks = 0;
    int doubts = 0;
    int mark_at = -1;
    int doubt_at = -1;

    void add(DigitBox box, int at) {
        if (box == DigitBox::kMark) {
            ++marks;
            mark_at = at;
        } else if (box == DigitBox::kDoubt) {
            ++doubts;
            doubt_at = at;
        }
    }
    // The one mark's box, with no doubt beside it; -1 where there is none.
    int clear_mark() const { return marks == 1 && doubts == 0 ? mark_at : -1; }
};

// The measures of every box with the lines of dirt taken out: at its place, and, where the print lies
// off the boxes' places, where it is printed. Pupils mark the print; a box is judged at its place, and
// where it is printed too wherever the two tell apart a mark from no mark.
struct Measured {
    ColumnMeasures at_place;
    std::optional<ColumnMeasures> at_print;

    // The box judged at its place; one that is no mark or doubt there but a mark or a doubt where it
    // is printed is a doubt: a pencil mark under a pale line, measured off the print, keeps only the
    // part of it that the line's band leaves in the window, and reads as erasure residue or blank. A
    // doubt there that only a line's band taken out makes (the box, the line's ink left in, is neither)
    // is the row's print given to the band, seen off its place: no pupil's.
    DigitBox judged(size_t c, size_t k, double sheet_threshold) const {
        const DigitBox box = judge_digit_box(at_place.box(c, k), sheet_threshold);
        if (box == DigitBox::kMark || box == DigitBox::kDoubt || !at_print)
            return box;
        const DigitBoxMeasures printed = at_print->box(c, k);
        const DigitBox judged_printed = judge_digit_box(printed, sheet_threshold);
        const bool doubt =
            judged_printed == DigitBox::kDoubt && (!printed.under_line() || printed.line_alone_a_mark);
        return judged_printed == DigitBox::kMark || doubt ? DigitBox::kDoubt : box;
    }

    // The box column `c` (of `boxes`) reads, judged at its place (judged), -1 where none or in doubt. A
    // column whose one box in sight there is a doubt reads it where, measured where the print lies, it
    // is a mark and no other box is in sight: a tick or a dash at the print, measured off it, leaves
    // part of its ink out of the window, or lends it to the box beside.
    int read(size_t c, int boxes, double sheet_threshold) const {
        ColumnJudged here;
        for (int k = 0; k < boxes; ++k)
            here.add(judged(c, size_t(k), sheet_threshold), k);
        if (here.marks > 0 || here.doubts != 1 || !at_print)
            return here.clear_mark();
        ColumnJudged printed;
        for (int k = 0; k < boxes; ++k)
            printed.add(judge_digit_box(at_print->box(c, size_t(k)), sheet_threshold), k);
        return printed.clear_mark() == here.doubt_at ? here.doubt_at : -1;
    }
};

// The measures of every box (Measured), the lines through the columns found once. The boxes a pale
// line runs across are seen on the working copy only, beside the boxes where they are printed: the
// measuring copy holds it for paper.
Measured measure_columns(const box_rows& columns, const cv::Mat& working, const cv::Mat& measuring, int inset,
                         double sheet_threshold, double dark) {
    const box_rows printed = boxes_where_most_are_printed(columns, measuring);
    const std::vector<std::vector<bool>> pale =
        under_pale_lines(printed, working, measuring, kDigitGridTuning.widest_line);
    const ColumnLines lines = without_lines_over_pale(
        lines_through_boxes(columns, measuring, kDigitGridTuning.widest_line, working), pale);
    Measured m{
        measure_lines_taken_out(columns, columns, lines, working, measuring, inset, sheet_threshold, dark),
        std::nullopt};
    m.at_place.under_pale_lines = pale;
    if (printed != columns) {
        m.at_print = measure_lines_taken_out(columns, printed, lines, working, measuring, inset,
                                             sheet_threshold, dark);
        m.at_print->under_pale_lines = pale;
    }
    return m;
}

} // namespace

void read_digit_grids(const std::vector<DigitGrid>& grids, const cv::Mat& working, const cv::Mat& measuring,
                      int inset, double sheet_threshold, double dark, cv::Mat& annotated) {
    const box_rows columns = columns_of(grids);
    const Measured m = measure_columns(columns, working, measuring, inset, sheet_threshold, dark);

    int column = 0;
    for (const DigitGrid& grid : grids) {
        const int count = grid.rows->isEmpty() ? 0 : int((*grid.rows)[0].size());
        grid.indices->assign(size_t(count), -1);
        for (int c = 0; c < count; ++c, ++column) {
            const int boxes = int(columns[column].size());
            (*grid.indices)[size_t(c)] = m.read(size_t(column), boxes, sheet_threshold);
            for (int d = 0; d < boxes; ++d) {
                const DigitBox box = m.judged(size_t(column), size_t(d), sheet_threshold);
                if (box != DigitBox::kMark && box != DigitBox::kDoubt)
                    continue;
                const cv::Point centre = box_centre(columns[column][d]);
                draw_x_marker(annotated, unsigned(annotated.cols), unsigned(annotated.rows), kMarkerSize,
                              unsigned(centre.x), unsigned(centre.y), kMarkerBlack);
            }
        }
    }
}
