#pragma once
// The box file of a corrected sheet: one line "x1,x2,y1,y2" per answer box.

#include <QString>
#include <vector>

// A sheet's boxes in box-file order: x1, x2, y1, y2 per entry.
using BoxTable = std::vector<std::vector<int>>;

// Fills the entries of table in file order, one line each, until the table is full or the file ends;
// a missing or non-numeric field reads as 0, entries beyond the last line keep their values.
// False (table unchanged) when the file cannot be opened or is no file to open (text_lines.h). lines_read,
// when given, receives the number of entries the file filled (0 when it cannot be opened), so a short file
// can be told apart.
bool read_file_vbx(const QString& path, BoxTable& table, int* lines_read = nullptr);

// Entry index of the table when it holds its four corners; none past the table or for a short entry.
const std::vector<int>* box_entry(const BoxTable& boxes, int index);
