#pragma once
// What the main window takes from a test's record when the test is made current.

#include "model/test_record_parser.h"
#include "model/test_records.h"

#include <QString>
#include <QStringList>

struct TestSelection {
    // The test's record: element 0 the user's folder, then the definition fields.
    QStringList record;
    QString code; // field 1
    QString name; // field 8
    // Field 9 as a number: 1 exam, 2 survey, 0 when it is not a number. Only 1 and 2 are tests the
    // commands act on.
    int type = 0;
    int use_id = 0;    // field 4
    int use_code = 0;  // field 5
    int use_group = 0; // field 6
    // The definition as the record holds it, for the edit forms: exam for every type but 2, survey for
    // type 2. Fields beyond the end of a short record are empty.
    exam_parameters exam;
    encuesta_parameters survey;
    // The record as the answer sheets read it: when it is not ok (counts the sheets cannot hold, a
    // record too short), no sheet is drawn, read or printed for the test and error says why.
    ParsedTestRecord sheet;

    bool is_test() const { return type == 1 || type == 2; }
};

// Reads every field by position; a missing one reads as empty text or 0, never past the record's end.
TestSelection select_test_record(const QStringList& record);
