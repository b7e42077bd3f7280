/*
 * Sorts a flat list of answer rows into a table by question, block and place, and reads a question
 * back in subject order. A new block is recognised only by a change of left edge, so the rows of
 * one block must stand together and share exactly the same edge, with the blocks in order from 1.
 */
#include "model/survey_answer_box_table.h"

#include "model/survey_cell_layout.h"
#include "model/test_records.h"

int answer_box_rows_in_block(int subjects, int block) {
    if (block < 1 || block > 4)
        return 0;
    // The cell layout knows one block for a single subject and would give 0 rows for blocks 2 to
    // 4.
    if (subjects == 1)
        return 1;
    return survey_rows_per_question(subjects, block);
}

void build_answer_box_table_from_edges(const QVector<int>& row_left_edges, unsigned questions, int subjects,
                                       answer_box_table& table) {
    std::array<std::array<int, 3>, 4> unused;
    for (auto& block : unused)
        block.fill(kNoAnswer);
    table = answer_box_table(int(questions), unused);
    if (row_left_edges.isEmpty())
        return;

    int block = 1;
    int question = 0;
    int left_edge = row_left_edges.front();
    for (int r = 0; r < row_left_edges.size(); ++r) {
        const int x = row_left_edges[r];
        if (x != left_edge) {
            ++block;
            question = 0;
        }
        const int rows = answer_box_rows_in_block(subjects, block);
        if (rows > 0 && question < table.size()) {
            // A group cut short at the end of the list names only the rows that exist.
            for (int place = 0; place < rows && r + place < row_left_edges.size(); ++place)
                table[question][block - 1][place] = r + place;
            // Goes to the group's last row; the loop's ++r then reaches the next group. With 5
            // subjects and 2 questions, block 1 takes rows 0, 1 and then 2, 3, and row 4 opens
            // block 2.
            r += rows - 1;
        }
        left_edge = x;
        ++question;
    }
}

QVector<int> answer_box_reading_order(const answer_box_table& table, int question) {
    QVector<int> rows;
    if (question < 0 || question >= table.size())
        return rows;
    // In that example question 0 holds rows 0, 1 in block 1 and 4, 6, 8 in the others, and is read
    // as 0, 4, 6, 8, 1.
    for (int place = 0; place < 3; ++place)
        for (int block = 0; block < 4; ++block)
            if (table[question][block][place] != kNoAnswer)
                rows.append(table[question][block][place]);
    return rows;
}

void build_answer_box_table(const box_rows& rows, unsigned questions, int subjects, answer_box_table& table) {
    QVector<int> edges;
    edges.reserve(rows.size());
    // An empty row still gets an entry, so that positions in edges stay row indices.
    for (const box_row& row : rows)
        edges.append(row.isEmpty() ? 0 : row.front().x1);
    build_answer_box_table_from_edges(edges, questions, subjects, table);
}
