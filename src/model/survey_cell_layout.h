#pragma once
// Which of the 128 slots of the survey grid a survey keeps, and where its blocks stand.
//
// A survey sheet lays out a fixed grid of 128 answer rows in one to four blocks (columns)
// of 32 slots; the cell layout keeps, for every question, one row per subject and erases
// the rest. The kept rows are listed block by block, question by question, top to bottom.

#include <QPair>
#include <QVector>

// Ranges of grid slots (first, last): each names the slots first to last - 1.
using row_ranges = QVector<QPair<int, int>>;
// One flag per grid slot; true while the slot is kept.
using grid_row_flags = QVector<bool>;

constexpr int kSurveyGridSlots = 128;
constexpr int kSurveySlotsPerBlock = 32;

// Number of blocks a survey of this many subjects uses: min(subjects, 4); 0 outside 1..12.
int survey_block_count(int subjects);
// Slots given to each question in a block: 1 for 1-4 subjects, 2 for 5-8, 3 for 9-12.
int survey_group_spacing(int subjects);
// Rows per question in block 1..4 of a survey of this many subjects (0 for a block it does not use).
int survey_rows_per_question(int subjects, int block);
// The most questions whose groups fit in one block: 10, 7 or 6; 0 for an invalid subject count.
int survey_question_capacity(int subjects);

// Block (from 0) and place within it (from 0) of a grid slot; the last block takes every slot left.
void survey_slot_place(int slot, int blocks, int& block, int& place);

// A fresh set of 128 flags, all true.
grid_row_flags make_grid_row_flags();

// Appends the ranges that one block erases around `count` groups of `width` slots.
void cell_segments(row_ranges& ranges, int start, int end, int gap, int count, int width, int shift);

// The erased ranges of a survey with q questions and s subjects over k blocks, ascending and disjoint.
// Empty when the survey cannot be laid out (q outside 1..capacity, s outside 1..12, k not s's block count).
row_ranges survey_erased_ranges(int questions, int subjects, int blocks);

// Left edges of the k blocks of rows rw pixels long on a page `page_width` pixels wide.
QVector<int> survey_block_left_edges(int blocks, int row_width, int page_width);
// The same in page units, without rounding.
QVector<double> survey_block_left_edges_f(int blocks, double row_width, double scaled_page_width);

// Removes the rows of every range from `rows`, the last range first.
template <typename Rows> void erase_row_ranges(Rows& rows, const row_ranges& ranges) {
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const int first = qMax(0, ranges[i].first);
        const int last = qMin(int(rows.size()), ranges[i].second);
        if (first < last)
            rows.erase(rows.begin() + first, rows.begin() + last);
    }
}

// Keeps the rows of the survey in the 128 grid rows and clears the flags of every erased slot.
// `ranges` must be empty and receives the erased ranges. Returns false, changing nothing, when
// the grid is incomplete (a grid that did not fit the page) or the survey exceeds the layout.
template <typename Rows>
bool survey_cell_layout(Rows& rows, row_ranges& ranges, grid_row_flags& flags, int questions, int subjects,
                        int blocks) {
    if (rows.size() != kSurveyGridSlots || flags.size() != kSurveyGridSlots)
        return false;
    const row_ranges erased = survey_erased_ranges(questions, subjects, blocks);
    if (erased.isEmpty())
        return false;
    ranges += erased;
    for (const auto& range : erased)
        for (int slot = range.first; slot < range.second; ++slot)
            flags[slot] = false;
    erase_row_ranges(rows, erased);
    return true;
}
