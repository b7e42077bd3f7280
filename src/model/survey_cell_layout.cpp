/*
 * Does the arithmetic of the survey grid: how many blocks and rows a subject count needs, how many
 * questions fit, which slots stay empty and where the blocks start across the page. Rows per
 * question are the group spacing less the shift flag, and survey_erased_ranges uses the same two
 * values, so the slots it leaves match the row counts. Slots are numbered through the blocks one
 * after another.
 */
#include "model/survey_cell_layout.h"

#include <QtGlobal>

namespace {

bool valid_subjects(int subjects) {
    return subjects >= 1 && subjects <= 12;
}

// Blocks whose groups are one row short of the group spacing, by subject count.
int shift_flag(int block, int subjects) {
    // The flags make the rows add up to the subject count: 6 subjects with spacing 2 flag blocks 1
    // and 4, giving 1 + 2 + 2 + 1.
    switch (block) {
    case 1:
        return subjects == 6 || subjects == 10;
    case 2:
        return subjects == 1 || subjects == 5 || subjects == 9;
    case 3:
        return subjects == 5 || subjects == 9;
    case 4:
        return subjects == 5 || subjects == 6 || subjects == 7 || subjects == 9 || subjects == 10 ||
               subjects == 11;
    default:
        return 0;
    }
}

} // namespace

int survey_block_count(int subjects) {
    return valid_subjects(subjects) ? qMin(subjects, 4) : 0;
}

int survey_group_spacing(int subjects) {
    if (subjects >= 5 && subjects <= 8)
        return 2;
    if (subjects >= 9)
        return 3;
    return 1;
}

int survey_rows_per_question(int subjects, int block) {
    // An invalid subject count has 0 blocks, so it returns here for any block.
    if (block < 1 || block > survey_block_count(subjects))
        return 0;
    return survey_group_spacing(subjects) - shift_flag(block, subjects);
}

int survey_question_capacity(int subjects) {
    if (!valid_subjects(subjects))
        return 0;
    // Each group takes g + 2 slots (its rows and the two above it for the texts) after the block's
    // empty first slot.
    return (kSurveySlotsPerBlock - 1) / (survey_group_spacing(subjects) + 2);
}

void survey_slot_place(int slot, int blocks, int& block, int& place) {
    // block counts from 0 here. A slot past the last block stays in that block, with a place of
    // kSurveySlotsPerBlock or more.
    block = qBound(0, slot / kSurveySlotsPerBlock, qMax(blocks, 1) - 1);
    place = slot - kSurveySlotsPerBlock * block;
}

grid_row_flags make_grid_row_flags() {
    return grid_row_flags(kSurveyGridSlots, true);
}

void cell_segments(row_ranges& ranges, int start, int end, int gap, int count, int width, int shift) {
    // The shift starts a range earlier and so takes a row from the group before it. For block 1
    // with 6 subjects and 2 questions (start 3, gap 2, width 2, shift 1) the ranges are 2 to 5 and
    // 6 to 9; with ends exclusive, slots 1 and 5 remain.
    for (int i = 0; i < count; ++i)
        ranges.append({start + i * (width + gap) - shift, start + width + i * (width + gap)});
    ranges.append({start + width + (count - 1) * (width + gap), end});
}

row_ranges survey_erased_ranges(int questions, int subjects, int blocks) {
    // The capacity limit keeps the last range of a block from starting beyond the block's end.
    if (!valid_subjects(subjects) || blocks != survey_block_count(subjects) || questions < 1 ||
        questions > survey_question_capacity(subjects))
        return {};
    const int g = survey_group_spacing(subjects);
    row_ranges ranges;
    for (int c = 1; c <= blocks; ++c) {
        const int first_slot = kSurveySlotsPerBlock * (c - 1);
        ranges.append({first_slot, first_slot + 1});
        cell_segments(ranges, first_slot + g + 1, kSurveySlotsPerBlock * c, g, questions, 2,
                      shift_flag(c, subjects));
    }
    if (blocks < 4)
        ranges.append({kSurveySlotsPerBlock * blocks, kSurveyGridSlots});
    return ranges;
}

QVector<int> survey_block_left_edges(int blocks, int row_width, int page_width) {
    const int half = row_width / 2;
    const int mid = page_width / 2;
    switch (blocks) {
    case 1:
        return {mid - half};
    case 2:
        return {mid - page_width / 4 - half, page_width / 4 + mid - half};
    case 3:
        // The middle block is centred on the page and the outer ones in the space beside it: page
        // 795 and row 100 give 123, 347 and 571.
        return {(mid - half) / 2 - half, mid - half, page_width - (page_width - (mid + half)) / 2 - half};
    case 4: {
        const int spare = (page_width - 4 * row_width) / 5;
        return {spare, 2 * spare + row_width, 3 * spare + 2 * row_width, 4 * spare + 3 * row_width};
    }
    default:
        return {};
    }
}

QVector<double> survey_block_left_edges_f(int blocks, double row_width, double scaled_page_width) {
    // Fractions are kept here: two blocks of 100 on 795 start at 148.75 and 546.25, where the
    // integer version gives 149 and 545.
    const double w = scaled_page_width;
    const double half = row_width / 2;
    switch (blocks) {
    case 1:
        return {w / 2 - half};
    case 2:
        return {w / 4 - half, 3 * w / 4 - half};
    case 3:
        return {(w / 2 - half) / 2 - half, w / 2 - half, w - (w - (w / 2 + half)) / 2 - half};
    case 4: {
        const double spare = (w - 4 * row_width) / 5;
        return {spare, 2 * spare + row_width, 3 * spare + 2 * row_width, 4 * spare + 3 * row_width};
    }
    default:
        return {};
    }
}
