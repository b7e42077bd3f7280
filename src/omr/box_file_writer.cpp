/*
 * Turns a sheet's moved answer boxes into text and passes on the outcome of saving it. Exam rows
 * go out as stored, survey rows in the order answer_box_reading_order gives for each question.
 */
#include "omr/box_file_writer.h"

#include "model/save_file.h"

namespace {

void append_box_line(QByteArray& text, const box_rect& box) {
    // Both x come before both y: a box from (10, 20) to (30, 40) gives "10,30,20,40".
    text += QByteArray::number(box.x1) + ',' + QByteArray::number(box.x2) + ',' + QByteArray::number(box.y1) +
            ',' + QByteArray::number(box.y2) + '\n';
}

void append_row(QByteArray& text, const box_row& row) {
    for (const box_rect& box : row)
        append_box_line(text, box);
}

} // namespace

QByteArray exam_box_file_text(const box_rows& rows) {
    QByteArray text;
    for (const box_row& row : rows)
        append_row(text, row);
    return text + '\n';
}

QByteArray survey_box_file_text(const box_rows& rows, const answer_box_table& table) {
    QByteArray text;
    for (int q = 0; q < table.size(); ++q) {
        // A row index outside `rows` is passed over without a line, so the file can hold fewer
        // rows than the table names.
        for (int row : answer_box_reading_order(table, q)) {
            if (row >= 0 && row < rows.size())
                append_row(text, rows[row]);
        }
    }
    return text + '\n';
}

SaveOutcome write_exam_box_file(const box_rows& rows, const QString& path) {
    return save_file_outcome(path, exam_box_file_text(rows));
}

SaveOutcome write_survey_box_file(const box_rows& rows, const QString& path, const answer_box_table& table) {
    return save_file_outcome(path, survey_box_file_text(rows, table));
}
