#pragma once
// The discarded questions of every version: finding a version's record and storing the lists that
// the discard editor shows.

#include "results/settings_block.h"

#include <QString>

// The code and group a version text names: its first character and its last two ("3 | 05", "3|05").
struct DiscardVersion {
    QString code;
    QString group;
};
DiscardVersion discard_version_of(const QString& text);
// The chooser's text of a key: "3 | 05" for code 3 and group 5, "3 | 12" for group 12.
QString discard_chooser_text(const permutations_answers& key);

// The first record of that code and group (exact texts), -1 when none.
int find_discard_record(const QVector<str_discard_questions>& records, const DiscardVersion& version);
// Replaces the two lists of the first record of that version; false when there is none.
bool store_discard_lists(QVector<str_discard_questions>& records, const DiscardVersion& version,
                         const QStringList& evaluated, const QStringList& discarded);

// Whether question (counted from 0) is left out of the sheets of the key with this code and group:
// any record whose texts have those values lists, among its discarded questions, a text whose value
// is question + 1.
bool is_question_discarded(const QVector<str_discard_questions>& records, int key_code, int key_group,
                           int question);
