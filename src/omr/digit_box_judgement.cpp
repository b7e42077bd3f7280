#include "omr/digit_box_judgement.h"

#include "omr/digit_grids.h"
#include "omr/mark_decisions.h"

#include <algorithm>

namespace {

DigitBox judge_what_is_left(const DigitBoxMeasures& box, double sheet_threshold) {
    const DigitGridTuning& t = kDigitGridTuning;
    const bool far_enough = is_marked(box.luminance, box.threshold);
    const bool marked_as_printed = is_marked(box.as_printed, sheet_threshold);
    // Under a line, what the line leaves is judged by what is in sight beside its band and by how far
    // the box comes from its digit's blank boxes: a streak through the middle of a cross hides most
    // of its strokes.
    // Under a pale line (a streak of grey 200), a pencil mark's grey in its band is a film: such a box,
    // darker than its digit's blank boxes, is neither residue nor blank.
    const bool pale_film =
        box.lines == LinesOverBox::kPale && box.film >= t.residue_film && box.share >= t.print_share;
    const bool inked =
        box.cover >= t.ink_cover ||
        (box.under_line() && (box.cover_in_sight >= t.trace_cover || box.share >= t.print_share)) ||
        pale_film;
    if (!far_enough && !marked_as_printed && !inked)
        return DigitBox::kBlank;
    // Not a number: unknown, taken as covered.
    const bool covers_paper = !(box.cover < t.stroke_cover);
    if (far_enough && (is_marked(box.luminance, box.answer_rule) || covers_paper))
        return DigitBox::kMark;
    if (box.film >= t.residue_film && !pale_film)
        return DigitBox::kResidue;
    if (far_enough)
        return marked_as_printed ? DigitBox::kMark : DigitBox::kDoubt;
    // Under a line, the ink in sight beside its band counts as well: the band holds what the row's
    // blank boxes print, and what it leaves of a mark lies beside it.
    const double ink = box.under_line() ? std::max(box.cover, box.cover_in_sight) : box.cover;
    if (ink < t.trace_cover && box.share < t.print_share)
        return DigitBox::kPrint;
    // Solid drops in the box and drops beside it; a pupil's dot or fill stays inside the box, and the
    // strokes of a tick or a cross that run out of it reach across it or hold no solid ink.
    const bool spatter =
        box.span < t.blot_span && box.core >= t.blot_core && box.drops_beside >= t.spatter_beside;
    return spatter ? DigitBox::kDirt : DigitBox::kDoubt;
}

} // namespace

DigitBox judge_digit_box(const DigitBoxMeasures& box, double sheet_threshold) {
    const DigitBox judged = judge_what_is_left(box, sheet_threshold);
    // A tick's own ink is left once the strokes are taken out; a blank box under a line of dirt keeps
    // nothing, and the line alone must not make it a mark.
    if (box.lines == LinesOverBox::kTickStrokes && judged == DigitBox::kDoubt &&
        box.as_it_lies == DigitBox::kMark)
        return DigitBox::kMark;
    if (!box.under_short_line() || judged == DigitBox::kMark || judged == DigitBox::kDoubt)
        return judged;
    return box.line_alone_a_mark || box.line_darker_than_print ? DigitBox::kDoubt : judged;
}

DigitBox judge_as_it_lies(const DigitBoxMeasures& box, double sheet_threshold) {
    DigitBoxMeasures alone = box;
    if (box.under_line())
        alone.lines = LinesOverBox::kNone;
    return judge_digit_box(alone, sheet_threshold);
}

bool known_blank(const DigitBoxMeasures& box, double sheet_threshold) {
    if (box.under_line())
        return box.cover_in_sight < kDigitGridTuning.trace_cover;
    const DigitBox judged = judge_digit_box(box, sheet_threshold);
    return judged == DigitBox::kBlank || judged == DigitBox::kPrint;
}
