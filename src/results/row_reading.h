#pragma once
// What a result row holds of a sheet's reading, field by field: the ID, the code, the group and one
// field per answer, the fields a teacher may correct by hand in the results window. The run writes
// them, the results window rewrites them in its own form (each row's page id kept, answers as it codes
// them), and a merge compares them.

#include <QString>
#include <QStringList>
#include <QVector>

namespace row_fields {
constexpr int kPage = 0;
constexpr int kId = 1;
constexpr int kName = 2;
constexpr int kLink = 3;
constexpr int kCode = 4;
constexpr int kGroup = 5;
constexpr int kFirstAnswer = 6;
} // namespace row_fields

// The sheet file name a row names (its third field); empty when the row has fewer fields.
QString row_sheet_name(const QString& row);

// An ID of which every digit was read: one read in part may belong to any of several pupils.
bool is_complete_id(const QString& id);

// Whether two texts of one field hold the same reading: answers compared as the loader reads them,
// the other fields as written.
bool same_field_reading(int field, const QString& a, const QString& b);

// The fields of the reading (ID, code, group and every answer) where two rows, split at ",", differ.
QVector<int> differing_fields(const QStringList& a, const QStringList& b);

// Whether two rows hold the same reading: ID, code, group and answers, the answers compared as the
// loader reads them. The page id, file name and link cell are left out, since a rewrite or a merge
// changes them without touching what was read.
bool same_row_reading(const QString& row_a, const QString& row_b);
