/*
 * Brings a person's details into the form the table columns allow, with a single blank for refused
 * or unused values. Written text goes through normalised_person_cell, which hands IDs on to
 * normalised_person_id; loaded persons go through person_table_cells, which leaves the ID as it
 * is. Both format groups with group_text, so a group looks the same whichever way it arrived.
 */
#include "editors/people_cells.h"

namespace {

constexpr int kMissingNumber = -1000;

// Accepts ASCII digits only; QChar::isDigit would also let digits of other scripts through.
bool is_decimal_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString group_text(int group) {
    if (group < 0)
        return kBlankCell;
    if (group <= 9)
        return QLatin1Char('0') + QString::number(group);
    return QString::number(group);
}

} // namespace

QString normalised_person_id(const QString& text) {
    const QString kept = text.left(kPersonIdDigits);
    // "412" becomes "00000412". The cut to eight characters above keeps the padding count from
    // going negative.
    const QString value = QString(kPersonIdDigits - kept.size(), QLatin1Char('0')) + kept;
    for (QChar c : value)
        if (!is_decimal_digit(c))
            return kBlankCell;
    return value;
}

QString normalised_person_cell(int column, const QString& text, int use_code, int use_group) {
    // Has to come before the ID case: normalised_person_id would pad an empty text to "00000000".
    if (text.isEmpty())
        return kBlankCell;
    switch (column) {
    case kPeopleId:
        return normalised_person_id(text);
    case kPeopleCode:
        return use_code == 1 && text.size() == 1 && is_decimal_digit(text.at(0)) ? text : kBlankCell;
    case kPeopleGroup: {
        if (use_group != 1)
            return kBlankCell;
        bool ok = false;
        const int group = text.toInt(&ok, 10);
        // A group the sheet cannot hold in its two columns is refused like any other bad value.
        return ok && group <= 99 ? group_text(group) : kBlankCell;
    }
    default:
        return text;
    }
}

QStringList person_table_cells(const evaluated_person& person, int use_code, int use_group) {
    const QString code =
        use_code != 1 || person.code == kMissingNumber ? kBlankCell : QString::number(person.code);
    const QString group =
        use_group != 1 || person.group == kMissingNumber ? kBlankCell : group_text(person.group);
    return {person.name, person.surname, person.id, code, group, person.date, person.mail};
}
