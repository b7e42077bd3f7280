#pragma once
// Lines of dirt through the digit columns: a speck on a feeder's glass draws a streak straight down
// every sheet it feeds, a hair on the glass lies across a row of boxes. Such a line runs on through
// the paper between the boxes and on through the boxes beside them. A pupil's mark stays by its own
// box: a dash through it, a tick or a cross over its outline, a fill over its edge (a band along it),
// the program's own X on an annotated image all stop short of the next box. A line across one box
// that runs on over the paper past both its sides is a strike past them or dirt: ink alone does not
// tell which.

#include "model/sheet_geometry.h"

#include <opencv2/core.hpp>

#include <vector>

// A line through one box, where it crosses the paper on the box's two sides: `near_from` to
// `near_to` at `near_at` before the box (above it, or left of it), `far_from` to `far_to` at `far_at`
// after it. Down: the positions are pixel columns, `near_at` and `far_at` rows; across the other way.
// `short_of_dirt`: a line across the row that runs over the paper between this box and one beside it
// and crosses fewer than `least_boxes_crossed` boxes: ink alone does not tell it from a pupil's stroke.
struct BoxLine {
    bool down = true;
    int near_at = 0;
    int near_from = 0;
    int near_to = 0;
    int far_at = 0;
    int far_from = 0;
    int far_to = 0;
    bool short_of_dirt = false;
    // Short of dirt, found only as a line across this box that reaches the next box's outline, or that
    // runs on past both its outlines (DigitGridTuning::one_box_reach): it makes a doubt of the box
    // where it alone is a mark, not where it is merely darker than the print.
    bool across_one_box = false;
    // Short of dirt, the strokes of two neighbouring columns ticked on one digit lining up over the
    // paper: the pupil's own marks; a box that is a doubt once they are taken out (the tick's own ink
    // left) is judged as it lies with them.
    bool tick_strokes = false;
};
// Per column, per box of the column, the lines through it.
using ColumnLines = std::vector<std::vector<std::vector<BoxLine>>>;

// The lines through the boxes of `columns` (each a digit column, its boxes top to bottom, as printed;
// the columns of every grid of the sheet, so that a row's boxes lie side by side) on `measuring`
// (make_measuring_copy: paper is white). The paper beside a box is crossed where, in its middle, 1 to
// `widest` neighbouring pixel columns (rows, on the left and right) are ink all the way across, with
// paper on both sides of them (past a pixel of grey edge). A line runs through a box when it crosses
// the paper above and below it (left and right of it), and runs on, in line, through the boxes above
// and below it (left and right of it in the row) until it has crossed `least_boxes_crossed` boxes
// (kDigitGridTuning): dirt. Across a row, a line that runs over the paper between two boxes, in line
// with both, and is no dirt is kept too, marked `short_of_dirt`, in each box it lies in (crossed, or
// entered from that paper: it may start or end inside one, or stop just past one): a glass hair across
// two boxes and a pupil's pen line through the same digit of two columns look alike. Such a line runs
// into both boxes past their outlines (`inside_nearest` to `inside_farthest` inside it, or across it),
// or crosses the paper on both sides of one of them (a streak across one box that stops in the next
// one's outline or just inside it: it lies in the box it crosses): a pupil's dash through one box that
// stops in the next box's outline is no line, nor is a pupil's tick whose long stroke runs on over
// the paper into the next box: seen only from inside the one box to inside the other, it rises to
// the right (`tick_rise`, kDigitGridTuning). Where two neighbouring columns are ticked on one digit,
// the first tick's stroke and the second's line up across the second tick's box, from inside the box
// before to inside the box after, and meet that box's own ink past its near outline: such a line is
// kept, `tick_strokes`, the pupil's marks. A line seen level through one box, past both its
// outlines (or past one only where the box's print meets it past the other, if it does not run over
// the paper to the boxes on both its sides), that runs on over the paper past both its printed
// outlines (`one_box_reach`, counted from
// the outlines as `measuring` shows them) and is none of those is kept too, `short_of_dirt` and
// `across_one_box`: a pupil's dash starts at its box's outline or a unit before it, and a dash that
// runs on across the gap towards the next box (`dash_run`) may start further before it (less than
// `strike_reach`). Past the row's outer box lies paper, no box: a line running on over it has crossed
// no more boxes than those it ran through.
ColumnLines lines_through_boxes(const box_rows& columns, const cv::Mat& measuring, int widest);

// Per column, per box of the column: a pale line of dirt runs across it, that `measuring` leaves as
// paper: on `working` (the working copy) with the pixels lighter than the paper beside the boxes by less
// than `film_depth` (kDigitGridTuning) taken for paper, a line across the row (as lines_through_boxes
// finds one) crosses the paper on both the box's sides, in line, or on one side and runs on into the
// box past that outline, where `measuring` shows paper all across it. A streak of grey 200 is such a
// line: over a pupil's pencil mark its band leaves a film of the mark's grey, as erasure residue does.
std::vector<std::vector<bool>> under_pale_lines(const box_rows& columns, const cv::Mat& working,
                                                const cv::Mat& measuring, int widest);

// Per column, per box of the column: known to be blank before any line is taken out (its print and
// its paper, nothing else in sight of the lines through it).
using BlankBoxes = std::vector<std::vector<bool>>;

// `image` with the ink of every line taken out of the boxes it runs through and the paper about them
// (up to 4 pixels off their outline): the line's band, two pixels wider on each side (one, for a line
// across a row) for the blur of its edges, painted as the boxes of the same digit row known to be
// blank (`blank`) show it beside their own lines (per pixel, the median over them; paper where none
// shows it), darkened by what a mark under the line shows on either side of the band. `image` itself
// when no line runs through any box.
cv::Mat without_lines(const box_rows& columns, const ColumnLines& lines, const BlankBoxes& blank,
                      const cv::Mat& image);

// Per column, per box of the column: a line across its row that is no dirt (BoxLine::short_of_dirt)
// lies in it darker than the print of the row's blank boxes (`blank`, as without_lines paints a band)
// on `measuring`: along the line through the box, the darkest pixel across it is, in the median, ink
// no lighter than the darkest of that print in the box (paper where no blank box shows it; on print
// twice as heavy its strokes are as black as a pen line). A pupil's pen line, however thin, is; the
// grey edge of a faint hair is not, nor a line that only reaches into the box. A line across one box
// only (BoxLine::across_one_box) is left out.
std::vector<std::vector<bool>> short_lines_darker_than_print(const box_rows& columns,
                                                             const ColumnLines& lines,
                                                             const BlankBoxes& blank,
                                                             const cv::Mat& measuring);

// The bands of the lines in the boxes they run through (as without_lines takes them out), `wider`
// pixels wider on each side: 255 in the band, 0 elsewhere, CV_8UC1 of `size`.
cv::Mat line_bands(const box_rows& columns, const ColumnLines& lines, cv::Size size, int wider);

// Per box of `columns`, how many pixels of ink lie on the paper 3 pixels off its outline, where the
// boxes of its row show paper (not their print), in the body of a drop (6 of the 9 pixels about them
// inked: no thin stroke), on `measuring` (without_lines: the lines are taken out). Drops of ink
// spattered on the glass fall beside a box as well as in it; a pupil's dot or fill stays inside it,
// and the program's own X on an annotated picture runs out of it as a thin stroke.
std::vector<std::vector<int>> drops_beside_boxes(const box_rows& columns, const cv::Mat& measuring);
