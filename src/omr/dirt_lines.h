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

#include <optional>
#include <vector>

// What a line through a box is, as it lies in the box (BoxLine::kind): what line_kind makes of it.
enum class LineKind {
    // Runs on through `least_boxes_crossed` boxes (kDigitGridTuning), or ends in this box as such a
    // line: its ink is taken out of the box, and what is left decides it.
    kDirt,
    // Across the row, over the paper between two boxes and past both their outlines, through fewer
    // boxes than dirt: a glass hair over two boxes and a pupil's pen line through the same digit of two
    // columns look alike. A doubt where the line alone is a mark, or where it lies in the box darker
    // than its row's blank print.
    kAcrossTwoBoxes,
    // Across this box alone: to the next box's outline, or on past both its printed outlines
    // (`one_box_reach`), or lying in it alone. A pupil's strike past both sides of the box, or a short
    // dash in it, looks alike: a doubt where the line alone is a mark, not where it is merely darker
    // than the print.
    kAcrossOneBox,
    // The strokes of two neighbouring columns ticked on one digit lining up over the paper: the pupil's
    // own marks. A box that is a doubt once they are taken out (the tick's own ink left) is judged as it
    // lies with them; one they leave blank is judged as under a line across two boxes.
    kTickStrokes,
};

// Where a line through a box was found (lines_through_boxes), and so which of its facts were measured.
enum class LineFound {
    // Crossing the paper on both sides of the box, in line, down the column or across the row.
    kThroughBoxes,
    // Across the row, over the paper between the box and the box beside it, in line with both, that no
    // line of dirt crossing that paper explains (RowLineFacts).
    kAcrossRow,
    // Level through the box alone, that no line across the row or down the column explains
    // (OneBoxLineFacts).
    kInOneBox,
};

// What was measured of a line across the row over the paper between a box and the box beside it.
struct RowLineFacts {
    // It is seen inside this box past its outline away from the box beside.
    bool inside_other_outline = false;
    // It crosses the paper on both sides of this box too, and is no two strokes meeting in it.
    bool across_box = false;
    // It runs into both boxes past their outlines (`inside_nearest` to `inside_farthest`, or across).
    bool into_both = false;
    // Seen only from inside the one box to inside the other, it rises to the right (`tick_rise`).
    bool tick_running_on = false;
    // It is the strokes of two neighbouring columns ticked on one digit, lining up.
    bool two_ticks = false;
};

// What was measured of a line seen level through one box alone.
struct OneBoxLineFacts {
    // How many pixel columns it runs on level over the paper past the box's printed left and right
    // outlines, counted up to `dash_run` (kDigitGridTuning).
    int reach_left = 0;
    int reach_right = 0;
    // Seen inside the box past one of its outlines or both, not only over the paper beside it.
    bool inside = false;
    // Darker than halfway from the paper to its darkest at every pixel column of the box's middle.
    bool dark_all_across = false;
    // How thick it is (pixel rows darker than halfway from the paper to its darkest, off the box's printed
    // top and bottom outlines and their blur, or from the one to the other where it is so dark all the
    // way: a fill), in the median across the box's middle off its printed digit, and at its thickest
    // where it is seen inside the box by its outlines; the box's height.
    int thickness = 0;
    int thickness_seen = 0;
    // How much ink lies across it, in pixel rows, in the median across the box's middle as `thickness`:
    // the rows of its run there and the row beside each of its edges, each weighed by how dark it is from
    // the paper to its darkest (a row its blurred edge half covers counts half).
    double ink_across = 0.0;
    int box_height = 8;
    // On the rows of the box's printed top or bottom outline and their blur.
    bool on_outline = false;
    // More than `dashed_columns` (kDigitGridTuning) of the sheet's digit columns hold one stroke each,
    // seen level through one of their boxes alone, across its middle (no thinner there than half its
    // thickness where it is seen) and off its printed top and bottom outlines, no fill (a line across that
    // box alone by the facts above, or a pupil's stroke): the pupil marks the columns by dashes (a pupil
    // marks every column alike); no dirt lies so.
    bool columns_dashed = false;
};

// What was measured of a line through a box, once, where it was found.
struct LineFacts {
    LineFound found = LineFound::kThroughBoxes;
    // How many boxes it runs through in line, this box among them, counted up to `least_boxes_crossed`
    // (kDigitGridTuning). Through boxes: this box and those beyond it on either side whose paper it
    // crosses on both sides, in line. Across the row: this box and those it runs on through beyond its
    // side facing the box beside (that box among them).
    int boxes_crossed = 1;
    // Across the row (LineFound::kAcrossRow).
    RowLineFacts row;
    // Level through one box alone (LineFound::kInOneBox).
    OneBoxLineFacts one_box;
};

// What a line through a box is.
enum class LineIs {
    // No line found that way: a line through boxes in line that runs through fewer than
    // `least_boxes_crossed` (the other ways judge it), or the box's own printed top or bottom outline.
    kNothing,
    // A pupil's stroke of this box alone: no line.
    kPupilsStroke,
    // LineKind::kDirt.
    kDirt,
    // LineKind::kAcrossTwoBoxes.
    kAcrossTwoBoxes,
    // LineKind::kAcrossOneBox: across the row into the next box's outline, or past both its outlines.
    kAcrossOneBox,
    // LineKind::kAcrossOneBox, lying in the box alone (BoxLine::in_one_box).
    kInOneBox,
    // LineKind::kTickStrokes.
    kTickStrokes,
};

// What a line through a box is, from what was measured of it (no other place decides it):
// - through boxes in line: dirt where it runs through `least_boxes_crossed` boxes, else nothing;
// - across the row: dirt where it ends in this box as a line of dirt (through `least_boxes_crossed`
//   boxes, this one among them, and seen inside it past its outline away from the box beside, where a
//   line of dirt running past the row's end stops); else a pupil's stroke of this box alone (a dash
//   into the next box's outline, a tick running on into the next box) unless it runs across this box
//   or into both boxes; else the strokes of two ticks on one digit, a line across two boxes (into both
//   past their outlines), or one across this box alone;
// - level through one box alone:
//   - nothing seen, where it runs on past neither outline and lies on the box's printed top or bottom
//     outline (the box's own print, a pixel or two inside its place);
//   - a pupil's stroke in that box: a dash, that runs `dash_run` past one outline and less than
//     `strike_reach` past the other; a fill, thicker across the box's middle than half the box's height
//     (a line of dirt is thinner); or one that runs past neither outline as far as `one_box_reach` and
//     does not lie in the box alone as a line does (seen inside it, dark all across its middle, no
//     thicker across the box's middle than where it is seen, holding no more ink across it than half
//     the box's height): a part fill (an oval, a blob, seen at its thin ends, grows towards its middle;
//     a pale pencil one shows a dark core between soft edges), a stroke that leaves paper in its way;
//   - a pupil's stroke too, where the sheet's columns are dashed (`columns_dashed`): such a line
//     across the box's middle, off its printed top and bottom outlines, there no thinner than half its
//     thickness where it is seen;
//   - else a line across that one box: past both outlines (a strike or dirt), or in it alone.
LineIs line_kind(const LineFacts& facts);

// A line through one box, where it crosses the paper on the box's two sides: `near_from` to
// `near_to` at `near_at` before the box (above it, or left of it), `far_from` to `far_to` at `far_at`
// after it. Down: the positions are pixel columns, `near_at` and `far_at` rows; across the other way.
struct BoxLine {
    bool down = true;
    int near_at = 0;
    int near_from = 0;
    int near_to = 0;
    int far_at = 0;
    int far_from = 0;
    int far_to = 0;
    LineKind kind = LineKind::kDirt;
    // Across one box (kAcrossOneBox), seen in it alone: running on past neither outline as far as a
    // dash runs towards the next box.
    bool in_one_box = false;

    // Ink alone does not tell it from a pupil's stroke.
    bool short_of_dirt() const { return kind != LineKind::kDirt; }
};
// Per column, per box of the column, the lines through it.
using ColumnLines = std::vector<std::vector<std::vector<BoxLine>>>;

// What the lines found through one box make of it, for its judgement (omr/digit_box_judgement.h).
enum class LinesOverBox {
    kNone,
    // No line of dirt, but a pale one runs across it (under_pale_lines).
    kPale,
    // Only lines of dirt: their ink is taken out.
    kDirt,
    // A line across its row that is no dirt: ink alone does not tell it from a pupil's stroke.
    kShortOfDirt,
    // Short of dirt, every such line two ticks' strokes (LineKind::kTickStrokes).
    kTickStrokes,
};

// What `through` (the lines through one box) makes of it; `pale`: a pale line runs across it.
LinesOverBox lines_over_box(const std::vector<BoxLine>& through, bool pale);

// The lines through the boxes of `columns` (each a digit column, its boxes top to bottom, as printed;
// the columns of every grid of the sheet, so that a row's boxes lie side by side) on `measuring`
// (make_measuring_copy: paper is white), each found once, in this order, and what was measured of it
// where it was found (LineFacts) turned into its kind by line_kind, about the boxes where they are
// printed: the print lies up to the alignment's limit off the boxes' places (further than its outline's
// grey edge, a pixel), and the paper beside a box and inside its outlines with it. A box that lines
// found about its place make a doubt of (short of dirt, no two ticks' strokes), or where none is found
// about its print, keeps those: a line of dirt lies where it lies whatever the print; but no line in one
// box alone is looked for by its place in a box that a pupil's stroke runs out of where it is printed
// (about its place, its printed top or bottom outline lies inside it, and a tick's stroke meeting it is
// seen along it as a line).
// The paper beside a box is crossed where, in its middle, 1 to `widest` neighbouring pixel columns
// (rows, on the left and right) are ink all the way across, with paper on both sides of them (past a
// pixel of grey edge). A line runs on inside a box past its outline where it is crossed so there too,
// between the box's paper; or, where it crosses the paper on that side in line, between the box's paper
// and what the boxes of its row print there (in the median): a hair lying against the box's printed top
// or bottom outline, with no paper between them, the outline and its blur that print. Such a hair is a
// row thick and a row of grey edge at most, leaves the box's paper past one of its edges all along the box
// (but for the print), and lies level along it (one of its rows ink all along the box): a pen's stroke, a
// fill against the outline, a tick's body or its slanting stroke do not. It tells only where a line
// crossing the paper runs on into the box (a line across two boxes, a line of dirt ending there, no two
// ticks' strokes), not a line in that box alone.
// - kDirt: a line crossing the paper above and below the box (left and right of it), that runs on, in
//   line, through the boxes above and below it (left and right of it in the row) until it has crossed
//   `least_boxes_crossed` boxes (kDigitGridTuning); across the row, one that runs across the box to its
//   other outline and stops there, as such a line ends.
// - Else, across the row, a line over the paper between this box and the box beside, in line with
//   both, in each box it lies in (crossed, or entered from that paper: it may start or end inside one,
//   or stop just past one), when it runs into both boxes past their outlines (`inside_nearest` to
//   `inside_farthest` inside them, or across them): kAcrossTwoBoxes; or when it crosses the paper on
//   both sides of this box and stops in the next one's outline or just inside it: kAcrossOneBox, unless
//   it runs over the paper to the boxes on both its sides and may be two strokes meeting in this box:
//   it runs on through one of those boxes (that column's own dash: ink all through it between the
//   box's printed top and bottom outlines and their blur, or darker than halfway from the paper to the
//   line; a line along that box's top or bottom outline darkens only the blur), or it is lighter than halfway
//   from the paper to its darkest somewhere across this box (a tick's stroke from the box before, meeting
//   this box's tick; the printed digit is lighter than a pen). Such a
//   line that is the strokes of two neighbouring columns ticked on one digit (the first tick's stroke
//   and the second's line up across the second tick's box, from inside the box before to inside the box
//   after, and meet that box's own ink past its near outline) is kTickStrokes. A pupil's dash through
//   one box that stops in the next box's outline is no line, nor is a pupil's tick whose long stroke
//   runs on over the paper into the next box: seen only from inside the one box to inside the other, it
//   rises to the right (`tick_rise`).
// - Else a line seen level through one box, past both its outlines (or past one only where the box's
//   print meets it past the other, or past neither but over the paper on both its sides and dark all
//   across the box where its top or bottom outline meets it; unless it may be two strokes meeting in
//   this box as above),
//   that runs on over the paper past both its printed outlines (`one_box_reach`, counted from the
//   outlines as `measuring` shows them): kAcrossOneBox, unless it is a pupil's dash: a dash starts at
//   its box's outline or a unit before it, and one that runs on across the gap towards the next box
//   (`dash_run`) may start further before it (less than `strike_reach`). A line seen inside the box
//   and dark all across its middle that runs on past neither outline as far as that (`dash_run`), and
//   that is as thick through the box's middle as where it is seen, is kAcrossOneBox too
//   (BoxLine::in_one_box): it lies in this box alone, as a hair's end or a pupil's short dash may. A
//   pupil's part fill (an oval, a blob) seen at its thin ends grows towards its middle: no line. On a
//   sheet whose columns are dashed (OneBoxLineFacts::columns_dashed) such a line across one box alone,
//   across its middle, is the pupil's dash: no line either. Where
//   no line is seen level through the box by its place, one is looked for where the box is printed
//   (its printed outlines, a pixel or two off its place on `measuring`): a line in the box alone may
//   lie against them.
// Past the row's outer box lies paper, no box: a line running on over it has crossed no more boxes than
// those it ran through. `working` (the working copy, of the size of `measuring`; none where empty) shows the
// row's printed digit where it is lighter than the measuring copy's paper level: under a line's blurred edge
// row it darkens that row past halfway, and a line thicker across its box's middle than where it is seen
// only over that print is no part fill.
ColumnLines lines_through_boxes(const box_rows& columns, const cv::Mat& measuring, int widest,
                                const cv::Mat& working = cv::Mat());

// Every box of `columns` moved by the offset at which most of them are printed on `measuring`, up to the
// alignment's limit off the boxes' places: per box, the middle of the shifts at which both its printed
// top and bottom (then left and right) outlines are ink all along it; the median over the boxes, to the
// nearest pixel, a half to the even one, and none within a pixel. One box alone does not tell: a
// mark's ink hides its outlines, and a print a pixel and a half off shows one pixel off at some boxes,
// two at others.
box_rows boxes_where_most_are_printed(const box_rows& columns, const cv::Mat& measuring);

// Per column, per box of the column: a pale line of dirt runs across it, that `measuring` leaves as
// paper: on `working` (the working copy) with the pixels lighter than the paper beside the boxes by less
// than `film_depth` (kDigitGridTuning) taken for paper, a line across the row (as lines_through_boxes
// finds one) crosses the paper on both the box's sides, in line, or on one side and runs on into the
// box past that outline, where `measuring` shows paper all across it. `columns`: the boxes where they
// are printed (boxes_where_most_are_printed); with the print a pixel or two off the boxes' places, the
// paper beside a box's place holds its outline's blur. A streak of grey 200 is such a line: over a
// pupil's pencil mark its band leaves a film of the mark's grey, as erasure residue does.
std::vector<std::vector<bool>> under_pale_lines(const box_rows& columns, const cv::Mat& working,
                                                const cv::Mat& measuring, int widest);

// `lines` without the lines seen in one box alone (BoxLine::in_one_box) of the boxes a pale line runs
// across (`pale`, under_pale_lines): a faint hair that the measuring copy leaves as paper shows in a box
// where a pale pencil mark lies under it, and the pale line's film tells that mark.
ColumnLines without_lines_over_pale(ColumnLines lines, const std::vector<std::vector<bool>>& pale);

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
// and no line across that box alone (LineKind::kAcrossOneBox) lies in it darker than the print of the row's
// blank boxes (`blank`, as without_lines paints a band) on `measuring`: along the line through the box, the
// darkest pixel across it is, in the median, ink no lighter than the darkest of that print in the box (paper
// where no blank box shows it; on print twice as heavy its strokes are as black as a pen line). A pupil's pen
// line, however thin, is; the grey edge of a faint hair is not, nor a line that only reaches into the box.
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
