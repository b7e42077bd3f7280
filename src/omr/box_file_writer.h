#pragma once
// The box file of a corrected sheet: one line "x1,x2,y1,y2" per answer box as moved for that sheet,
// then one empty line. Both writers create or replace the file and tell what became of it.

#include "model/save_file.h"
#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"

#include <QByteArray>
#include <QString>

// The file's bytes: every box of every row, rows in order.
QByteArray exam_box_file_text(const box_rows& rows);
// The file's bytes: the rows the table names, question by question, slot by slot, block by block.
QByteArray survey_box_file_text(const box_rows& rows, const answer_box_table& table);

SaveOutcome write_exam_box_file(const box_rows& rows, const QString& path);
SaveOutcome write_survey_box_file(const box_rows& rows, const QString& path, const answer_box_table& table);
