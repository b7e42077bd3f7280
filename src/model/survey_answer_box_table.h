#pragma once
// For every question of a survey sheet, the answer rows of each block that belong to it.
//
// Walked place 1 of blocks 1-4, then place 2, then place 3, skipping kNoAnswer, the entries of a
// question are the rows of its subjects 1 to s, the order of the subject captions on the sheet.

#include "model/sheet_geometry.h"

#include <QVector>
#include <array>

// Per question: four blocks (leftmost first) of three places, each a row index or kNoAnswer (1000).
using answer_box_table = QVector<std::array<std::array<int, 3>, 4>>;

// Rows per question in block 1..4 as the table reads them; a one-subject survey has one row in any block.
int answer_box_rows_in_block(int subjects, int block);

// Rebuilds `table` with `questions` entries from the left edges of the answer rows (x1 of each row's
// first box, in the order the cell layout leaves the rows).
void build_answer_box_table_from_edges(const QVector<int>& row_left_edges, unsigned questions, int subjects,
                                       answer_box_table& table);

// The rows of the subjects of one question in reading order (places 1, 2, 3 across the blocks).
QVector<int> answer_box_reading_order(const answer_box_table& table, int question);

// The table of a survey's answer rows as the cell layout leaves them (image pixels).
void build_answer_box_table(const box_rows& rows, unsigned questions, int subjects, answer_box_table& table);
