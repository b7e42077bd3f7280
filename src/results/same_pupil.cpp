/*
 * Builds the text by which a row's pupil is recognised, and compares rows whose IDs were read only
 * in part. Two complete IDs are matched by that text and left out of the partial comparison, so
 * the two tests do not overlap.
 */
#include "results/same_pupil.h"

#include "results/row_reading.h"

namespace {

bool is_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool has_digit_read(const QString& id) {
    for (const QChar c : id) {
        if (is_digit(c))
            return true;
    }
    return false;
}

} // namespace

PupilFields pupil_fields(const QStringList& row_fields) {
    return PupilFields{row_fields.value(row_fields::kPage), row_fields.value(row_fields::kId),
                       row_fields.value(row_fields::kCode), row_fields.value(row_fields::kGroup)};
}

QString pupil_key(const PupilFields& fields, bool survey) {
    if (!is_complete_id(fields.id))
        return QString();
    if (survey && fields.page.isEmpty())
        return QString();
    // Outside a survey the page slot stays empty even when the row has a page, so the key starts
    // with a comma and the page cannot part two rows.
    return QStringList{survey ? fields.page : QString(), fields.id, fields.code, fields.group}.join(
        QLatin1Char(','));
}

bool ids_agree(const QString& a, const QString& b) {
    if (!has_digit_read(a) || !has_digit_read(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k) {
        // A place without a digit in either ID proves nothing, so it is passed over.
        if (is_digit(a.at(k)) && is_digit(b.at(k)) && a.at(k) != b.at(k))
            return false;
    }
    return true;
}

bool may_be_same_pupil(const PupilFields& a, const PupilFields& b, bool survey) {
    if (a.code != b.code || a.group != b.group)
        return false;
    if (survey && (a.page.isEmpty() || a.page != b.page))
        return false;
    if (!has_digit_read(a.id) || !has_digit_read(b.id) || (is_complete_id(a.id) && is_complete_id(b.id)))
        return false;
    return ids_agree(a.id, b.id);
}
