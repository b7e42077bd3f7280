/*
 * Compares result rows split at commas, judging each field by its position; two rows match when
 * the list of differing fields is empty.
 */
#include "results/row_reading.h"

#include "results/result_file.h"

QString row_sheet_name(const QString& row) {
    const QStringList fields = row.split(QLatin1Char(','));
    return fields.size() <= row_fields::kName ? QString() : fields.at(row_fields::kName);
}

bool is_complete_id(const QString& id) {
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        // Only ASCII digits pass; QChar::isDigit would also accept those of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool same_field_reading(int field, const QString& a, const QString& b) {
    if (field >= row_fields::kFirstAnswer)
        return answer_from_field(a) == answer_from_field(b);
    return a == b;
}

QVector<int> differing_fields(const QStringList& a, const QStringList& b) {
    QVector<int> fields;
    for (const int field : {row_fields::kId, row_fields::kCode, row_fields::kGroup}) {
        if (!same_field_reading(field, a.value(field), b.value(field)))
            fields << field;
    }
    // Runs to the longer row's end, where value() gives an empty text for a missing field: with 8
    // and 7 fields, field 7 is compared with empty.
    for (int k = row_fields::kFirstAnswer; k < qMax(a.size(), b.size()); ++k) {
        if (!same_field_reading(k, a.value(k), b.value(k)))
            fields << k;
    }
    return fields;
}

bool same_row_reading(const QString& row_a, const QString& row_b) {
    const QStringList a = row_a.split(QLatin1Char(','));
    const QStringList b = row_b.split(QLatin1Char(','));
    // Both rows need at least six fields, or two rows cut short could agree on fields neither has.
    if (a.size() <= row_fields::kGroup || b.size() <= row_fields::kGroup)
        return false;
    return differing_fields(a, b).isEmpty();
}
