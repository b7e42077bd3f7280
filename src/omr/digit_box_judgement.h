#pragma once
// How one box of a digit column is judged from what was measured of it, once the ink of the lines of
// dirt through its column has been taken out of it (omr/dirt_lines.h): what is left is a pupil's,
// its print, erasure residue or ink spattered on the glass, or a doubt.

#include "omr/dirt_lines.h"

// No pupil's ink: kPrint its print's spread, kDirt ink spattered on the glass.
enum class DigitBox { kBlank, kMark, kResidue, kPrint, kDirt, kDoubt };

// What the reader measured of one box (omr/digit_grids.h, omr/paper_ink.h).
struct DigitBoxMeasures {
    double luminance = 255.0;  // on the measuring copy
    double as_printed = 255.0; // on the working copy
    double threshold = 0.0;    // kMarkShare of the way from its digit's blank boxes to the dark reference
    double answer_rule = 0.0;  // the same, 0 where the answers' paper rule takes the box for residue
    double cover = 0.0;        // paper_ink_shares; not a number: unknown, taken as covered
    double film = 0.0;         // paper_film_shares
    double span = 0.0;         // paper_ink_spans
    double core = 0.0;         // paper_ink_cores
    double drops_beside = 0.0; // drops_beside_boxes
    // What the lines found through it make of it.
    LinesOverBox lines = LinesOverBox::kNone;
    double cover_in_sight = 0.0;    // paper_ink_shares_in_sight, beside the band of the line through it
    double share = 0.0;             // how far it lies from its digit's blank boxes towards the dark reference
    bool line_alone_a_mark = false; // with the lines' ink left in, a mark or a doubt
    bool line_darker_than_print = false;    // a line short of dirt in it, darker than the row's print
    DigitBox as_it_lies = DigitBox::kBlank; // judge_as_it_lies, measured with the lines' ink left in

    // A line runs through it (its ink taken out).
    bool under_line() const { return lines != LinesOverBox::kNone && lines != LinesOverBox::kPale; }
    // A line across its row that is no dirt lies in it.
    bool under_short_line() const {
        return lines == LinesOverBox::kShortOfDirt || lines == LinesOverBox::kTickStrokes;
    }
};

// The box judged against the sheet's threshold (kDigitGridTuning):
// - blank when it comes short of kMarkShare, the sheet's threshold leaves it on the working copy
//   and its ink covers less than `ink_cover` of its digit's clear paper, and, with a line of dirt
//   through it, less than `trace_cover` of the clear paper the line leaves in sight (of all of it
//   where the line hides nearly all) and less than `print_share` of the way from its digit's blank
//   boxes: the line's band hides part of a mark under it (the short stroke of a thin tick, the
//   middle of a cross), and beside the band a blank box shows no more than its print;
// - a mark when it comes kMarkShare of the way and the answers' rule keeps it, or covers
//   `stroke_cover` of its clear paper;
// - erasure residue when a film lies over `residue_film` of its clear paper, but under a pale line of
//   dirt (whose band over a pupil's pencil mark is such a film) where the box comes `print_share` of
//   the way from its digit's blank boxes: that box is no blank box either;
// - else, when it comes kMarkShare of the way, a mark if the sheet's threshold marks it on the
//   working copy too (strokes, not a film), otherwise a doubt: such a box is never dirt nor print;
// - else print when its clear paper holds less than `trace_cover` of ink (under a line, in sight
//   beside its band too) and it comes less than
//   `print_share` of the way from its digit's blank boxes (a heavy print comes as dark as the
//   sheet's threshold, yet no darker than the blank boxes of its digit; a mark laid over the printed
//   digit covers little of its clear paper but darkens the box), dirt when its ink reaches less than
//   `blot_span` of the box across holding `blot_core` pixels of solid ink and drops of ink lie beside
//   the box too (`spatter_beside` pixels or more): spatter; else a doubt, a lone spot (a pupil's dot
//   as well as a speck) too.
// Under a line across its row that is no dirt (a glass hair over two boxes, or a pupil's pen line
// through the same digit of two columns), the box is judged with the line taken out: a mark or a doubt left
// by it is one; else, when the line's ink left in would make a mark or a doubt of the box, or the line
// lies in it darker than its row's blank print (a pupil's pen line, however thin), a doubt (ink alone
// does not tell such a line from a pupil's stroke), and when neither holds, what is left beside the
// band (a clear mark elsewhere in the column decides it; a blank column stays unread). Under the
// strokes of two neighbouring ticks on one digit that line up (the pupil's own marks), a box that is a
// doubt with the strokes taken out is the mark it is as it lies; one left blank is judged as under
// any such line.
DigitBox judge_digit_box(const DigitBoxMeasures& box, double sheet_threshold);

// The box as it would be judged were no line found through it, from `box` measured with the ink of
// the lines through it left in: a mark or a doubt where the lines' ink alone would make one. Neither
// the line's band nor what is in sight beside it counts.
DigitBox judge_as_it_lies(const DigitBoxMeasures& box, double sheet_threshold);

// Whether the box is known to be blank before the ink of the lines of dirt through its column is
// taken out (measured with them): without a line through it, judged blank or its print; with one,
// less than `trace_cover` of the clear paper in sight beside the line's band inked (a box whose
// clear paper lies mostly under the band is no known blank). Its print, beside its lines, is the print
// a line's band is given in the boxes of its row.
bool known_blank(const DigitBoxMeasures& box, double sheet_threshold);
