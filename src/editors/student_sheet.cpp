/*
 * Converts table cells into a print record, field by field, so a malformed code or group leaves
 * the other fields intact.
 */
#include "editors/student_sheet.h"

#include "editors/people_cells.h"
#include "model/conversions.h"

namespace {

constexpr int32_t kMissing = -1000;

QString sheet_text(const QString& cell) {
    return cell.isEmpty() ? kBlankCell : to_utf8_qstring(cell);
}

} // namespace

student_sheet_data student_sheet_from_cells(const QStringList& cells) {
    student_sheet_data record;
    record.QS_student_name = sheet_text(cells.value(kPeopleName));
    record.QS_student_surname = sheet_text(cells.value(kPeopleSurname));
    record.QS_student_id = sheet_text(cells.value(kPeopleId));
    record.QS_student_date = sheet_text(cells.value(kPeopleDate));
    record.QS_student_mail = sheet_text(cells.value(kPeopleMail));

    bool ok = false;
    const int code = cells.value(kPeopleCode).toInt(&ok, 10);
    record.student_code = ok ? code : kMissing;

    const int group = cells.value(kPeopleGroup).toInt(&ok, 10);
    // When parsing fails, both parts keep the -1000 of a fresh record.
    if (ok) {
        // Numbers up to 9, negative ones included, go whole into the units: -5 gives 0 and -5.
        record.group_tens = group <= 9 ? 0 : group / 10;
        record.group_units = group <= 9 ? group : group % 10;
    }
    return record;
}
