#pragma once
// Parsers of the server's answer-key ("USER_EX_ANS:") and people ("USER_EX_NAM:") payloads into the
// records of the current test.

#include "model/test_records.h"

#include <QList>
#include <QString>

// Appends one answer key per row of payload (rows joined by "|", cells by "+++", answers by ";").
// Code and group are read only when their flag is exactly 1 (a cell that is no number gives 0) and
// are left at their defaults otherwise; an empty answer gives byte 0. Rows of fewer than three cells
// (such as the reply "NULL") are passed over; an empty payload appends nothing.
void parse_permutations(const QString& payload, const int& use_code, const int& use_group,
                        QList<permutations_answers>& keys);

// Appends one person per row of payload (seven cells: name, surname, ID, code, group, date, mail).
// Texts are kept exactly as received; code and group are read only when their flag is exactly 1,
// -1000 when the cell is empty or no number. Rows of fewer than seven cells are passed over.
void parse_names(const QString& payload, const int& use_code, const int& use_group,
                 QList<evaluated_person>& persons);
