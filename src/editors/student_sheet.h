#pragma once
// The person print record: one row of the people table as the sheets of that person are drawn from
// it (the preview and the personalised PDF).

#include <QString>
#include <QStringList>
#include <cstdint>

struct student_sheet_data {
    // Texts carry their UTF-8 bytes one per character (the sheet painters decode them); one blank
    // stands for an empty cell.
    QString QS_student_name = QStringLiteral(" ");
    QString QS_student_surname = QStringLiteral(" ");
    QString QS_student_id = QStringLiteral(" ");
    // -1000 for an empty or malformed cell.
    int32_t student_code = -1000;
    // Both -1000, or the group split as tens and units (7 gives 0 and 7, 123 gives 12 and 3).
    int32_t group_tens = -1000;
    int32_t group_units = -1000;
    QString QS_student_date = QStringLiteral(" ");
    QString QS_student_mail = QStringLiteral(" ");
};

// The record of a table row from its seven cell texts in column order (missing cells count as empty).
student_sheet_data student_sheet_from_cells(const QStringList& cells);
