#include "omr/digit_box_judgement.h"

#include "omr/digit_grids.h"
#include "omr/mark_decisions.h"

DigitBox judge_digit_box(const DigitBoxMeasures& box, double sheet_threshold) {
    const DigitGridTuning& t = kDigitGridTuning;
    const bool far_enough = is_marked(box.luminance, box.threshold);
    const bool marked_as_printed = is_marked(box.as_printed, sheet_threshold);
    const bool inked = box.cover >= t.ink_cover || (box.under_line && box.cover_in_sight >= t.trace_cover);
    if (!far_enough && !marked_as_printed && !inked)
        return DigitBox::kBlank;
    // Not a number: unknown, taken as covered.
    const bool covers_paper = !(box.cover < t.stroke_cover);
    if (far_enough && (is_marked(box.luminance, box.answer_rule) || covers_paper))
        return DigitBox::kMark;
    if (box.film >= t.residue_film)
        return DigitBox::kResidue;
    if (far_enough)
        return marked_as_printed ? DigitBox::kMark : DigitBox::kDoubt;
    if (box.cover < t.trace_cover && box.share < t.print_share)
        return DigitBox::kPrint;
    // Solid drops in the box and drops beside it; a pupil's dot or fill stays inside the box, and the
    // strokes of a tick or a cross that run out of it reach across it or hold no solid ink.
    const bool spatter =
        box.span < t.blot_span && box.core >= t.blot_core && box.drops_beside >= t.spatter_beside;
    return spatter ? DigitBox::kDirt : DigitBox::kDoubt;
}
