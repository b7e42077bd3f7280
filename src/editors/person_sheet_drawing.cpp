/*
 * Draws a person's details over a sheet, as text in the title fields and as marked digits in the
 * ID, code and group blocks. draw_person holds the whole sequence for image and PDF alike, and the
 * type of the geometry selects the write_field overload. What appears depends on the print
 * options, on the fields the geometry holds and on which numbers are missing. The PDF functions at
 * the end draw the sheet first, because its geometry is what places the person.
 */
#include "editors/person_sheet_drawing.h"

#include "editors/sheet_marks.h"
#include "editors/sheet_pdf_files.h"
#include "model/conversions.h"

#include <QPainter>

namespace {

constexpr int kMissing = -1000;
constexpr int kWritingSize = 13; // name, surname and date
constexpr int kDigitsSize = 17;  // ID, code and group
enum class FieldKind { kWriting, kDigits };

// Takes a FieldKind it does not use, so that write_title_field can call either overload with the
// same arguments.
void write_field(QPainter& painter, const box_rect& field, const QString& text, int size, FieldKind) {
    draw_text_in_rect_int(&painter, text, field.x1, field.y1, field.x2, field.y2, size, Qt::black, false);
}

void write_field(QPainter& painter, const box_rectf& field, const QString& text, int size, FieldKind kind) {
    // On a page the digits move up by 2 units as a whole, while written text keeps its top edge
    // and gains 1 unit at the bottom.
    if (kind == FieldKind::kDigits)
        draw_text_in_rect(&painter, text, field.x1, field.y1 - 2.0, field.x2, field.y2 - 2.0, size, Qt::black,
                          false);
    else
        draw_text_in_rect(&painter, text, field.x1, field.y1, field.x2, field.y2 + 1.0, size, Qt::black,
                          false);
}

template <typename Rects>
void write_title_field(QPainter& painter, const Rects& fields, int field, const QString& text, int size,
                       FieldKind kind) {
    if (fields.present(field))
        write_field(painter, fields[field], text, size, kind);
}

template <typename Geometry>
void draw_person(QPainter& painter, const Geometry& geometry, const student_sheet_data& person,
                 const PersonPrintOptions& options) {
    // Paired with the restore at the end, so the mark pen does not leak into the caller's painter.
    // A return added in between would leave the saved state behind.
    painter.save();
    set_mark_pen(painter);
    const auto& fields = geometry.fields;

    if (options.name_surname) {
        write_title_field(painter, fields, kFieldName, person.QS_student_name, kWritingSize,
                          FieldKind::kWriting);
        write_title_field(painter, fields, kFieldSurname, person.QS_student_surname, kWritingSize,
                          FieldKind::kWriting);
    }
    if (options.id) {
        const QString id = printed_person_id(person.QS_student_id);
        write_title_field(painter, fields, kFieldId, id, kDigitsSize, FieldKind::kDigits);
        // Column 0 takes the first character: ID "412" is padded to "00000412", which marks 4, 1
        // and 2 in columns 5 to 7 and zeros in the columns before them.
        const std::array<int, kPersonIdDigits> digits = id_mark_digits(person.QS_student_id);
        for (int column = 0; column < kPersonIdDigits; ++column)
            mark_digit(painter, geometry.id_rows, column, digits[column]);
    }
    if (options.code_group) {
        if (options.use_code == 1 && person.student_code != kMissing) {
            mark_digit(painter, geometry.code_rows, 0, person.student_code);
            write_title_field(painter, fields, kFieldCode, QString::number(person.student_code), kDigitsSize,
                              FieldKind::kDigits);
        }
        if (options.use_group == 1 && person.group_tens != kMissing) {
            mark_digit(painter, geometry.group_rows, 0, person.group_tens);
            // The tens are marked even when the units are missing, but the text needs both, so the
            // -1000 of a missing number is not printed.
            if (person.group_units != kMissing) {
                mark_digit(painter, geometry.group_rows, 1, person.group_units);
                write_title_field(painter, fields, kFieldGroup,
                                  QString::number(person.group_tens) + QString::number(person.group_units),
                                  kDigitsSize, FieldKind::kDigits);
            }
        }
    }
    if (options.date)
        write_title_field(painter, fields, kFieldDate, person.QS_student_date, kWritingSize,
                          FieldKind::kWriting);
    painter.restore();
}

} // namespace

QString printed_person_id(const QString& id) {
    return normalised_person_id(id);
}

std::array<int, kPersonIdDigits> id_mark_digits(const QString& id) {
    std::array<int, kPersonIdDigits> digits{};
    const QString printed = printed_person_id(id);
    // A refused ID comes back as a single blank, which the size gives away; the digits then keep
    // the zeros they were initialised with.
    if (printed.size() != kPersonIdDigits)
        return digits;
    // Past the size check the eight characters are all ASCII digits, so digitValue cannot return
    // -1 here.
    for (int k = 0; k < kPersonIdDigits; ++k)
        digits[k] = printed.at(k).digitValue();
    return digits;
}

void draw_person_on_sheet_image(QPainter& painter, const SheetGeometry& geometry,
                                const student_sheet_data& person, const PersonPrintOptions& options) {
    draw_person(painter, geometry, person, options);
}

void draw_person_on_sheet_pdf(QPainter& painter, const SheetGeometryF& geometry,
                              const student_sheet_data& person, const PersonPrintOptions& options) {
    draw_person(painter, geometry, person, options);
}

void paint_personal_sheet_pdf(QPainter& painter, const EditorSheetTest& test,
                              const student_sheet_data& person, const PersonPrintOptions& options) {
    const SheetGeometryF geometry = draw_editor_sheet_pdf(painter, test);
    draw_person_on_sheet_pdf(painter, geometry, person, options);
}

bool write_personal_sheet_pdf(const QString& path, const EditorSheetTest& test,
                              const student_sheet_data& person, const PersonPrintOptions& options) {
    // The lambda captures its arguments by reference, so it may only be run before this call
    // returns and must not be stored.
    return write_sheet_pdf(
        path, [&](QPainter& painter) { paint_personal_sheet_pdf(painter, test, person, options); });
}
