#pragma once
// The people table of the people editor: its seven columns, and the form every cell takes when it
// is written (typed, preset by a new row, or appended by an import).

#include "model/test_records.h"

#include <QString>
#include <QStringList>

enum PeopleColumn {
    kPeopleName,
    kPeopleSurname,
    kPeopleId,
    kPeopleCode,
    kPeopleGroup,
    kPeopleDate,
    kPeopleMail,
    kPeopleColumnCount
};

// The digits of an ID as a sheet carries them.
constexpr int kPersonIdDigits = 8;
// What an empty or refused cell holds: one blank, never nothing.
inline const QString kBlankCell = QStringLiteral(" ");

// The ID as the table keeps it: zeros on the left up to eight characters, everything after the
// eighth cut off unexamined; one blank unless the eight characters are all decimal digits.
QString normalised_person_id(const QString& text);

// The text a cell of `column` holds once written: Name, Surname, Date and Mail as typed; the ID as
// above; Code one digit "0".."9" while the test uses the code; Group two digits "00".."99" while the
// test uses the group (a number from 0 to 9 gains a leading zero). An empty text, a refused value or
// an unused block gives one blank.
QString normalised_person_cell(int column, const QString& text, int use_code, int use_group);

// The seven cells of a person as the editor opens with them: texts unchanged; code and group as
// numbers (a group below 10 with a leading zero), one blank when missing (-1000), negative (group
// only) or not used by the test.
QStringList person_table_cells(const evaluated_person& person, int use_code, int use_group);
