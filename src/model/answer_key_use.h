#pragma once
// Whether a test's sheets can be marked: a sheet is marked against the answer key of its version, told
// apart by the code and group marked on it, so a test printed without both takes no key at all.

#include "model/test_records.h"

#include <QString>
#include <QVector>

// True when either flag is "1" (the form sets both from one box).
bool takes_answer_keys(const QString& use_code, const QString& use_group);
bool takes_answer_keys(const exam_parameters& exam);
bool takes_answer_keys(const encuesta_parameters& survey);

// A key that names a version: its code and group were read from a stored key of a test with code or
// group. A key kept for a test without them has neither (both stay below 0) and never meets a sheet.
bool names_a_version(const permutations_answers& key);
// The keys that name a version, in their order.
QVector<permutations_answers> keys_naming_a_version(const QVector<permutations_answers>& keys);

// What the user is told wherever such a test is saved, keyed or corrected, in the user's language.
struct UnmarkedTestTexts {
    // Why the test has no marks: no code and no group on its sheets, so no answer key.
    static QString why();
    // What that means for its sheets.
    static QString never_marked();
    // The form's notice once it has saved such a test.
    static QString saved();
    // What to do to have the sheets marked.
    static QString remedy();
    // why, never_marked and remedy, as a box's informative text.
    static QString explanation();
    // The end of a correction run of such a test: the sheets were read, but not marked.
    static QString read_not_marked();
};
