/*
 * Turns one row of the key table into numbers and marks them on a sheet whose box positions are
 * already known. permutation_sheet_from_cells does the reading; draw_permutation_marks passes
 * image or PDF geometry on to the one draw_marks template, where the write_field overloads settle
 * how the text is placed. The painter has to be open on the sheet the geometry belongs to.
 */
#include "editors/permutation_sheet.h"

#include "editors/answer_key_cells.h"
#include "editors/sheet_marks.h"
#include "model/conversions.h"

#include <QPainter>

namespace {

// The size of the code and group written in the title box (font_size_offset is added to it).
constexpr int kTitleFieldTextSize = 17;
// On a PDF page the text sits this far above the field's line.
constexpr double kPdfTextRaise = 2.0;

int option_of(const QString& text) {
    if (text.isEmpty())
        return 0;
    // A character outside Latin-1 becomes 0 here and so fails the range test. "C" gives 2, while
    // "c" and "N" give 0.
    const char first = text.at(0).toLatin1();
    return first >= 'A' && first <= 'M' ? first - 'A' : 0;
}

QString group_text(const permutation_sheet_data& data) {
    return QString::number(data.group_tens) + QString::number(data.group_units);
}

void write_field(QPainter& painter, const QString& text, const box_rect& field) {
    draw_text_in_rect_int(&painter, text, field.x1, field.y1, field.x2, field.y2, kTitleFieldTextSize,
                          QColor(0, 0, 0, 255), false);
}

void write_field(QPainter& painter, const QString& text, const box_rectf& field) {
    draw_text_in_rect(&painter, text, field.x1, field.y1 - kPdfTextRaise, field.x2, field.y2 - kPdfTextRaise,
                      kTitleFieldTextSize, QColor(0, 0, 0, 255), false);
}

template <typename Geometry>
void draw_marks(QPainter& painter, const PermutationMarks& marks, const Geometry& geometry,
                const permutation_sheet_data& data) {
    set_mark_pen(painter);
    if (marks.use_code == 1) {
        mark_digit(painter, geometry.code_rows, 0, data.code);
        if (geometry.fields.present(kFieldCode))
            write_field(painter, QString::number(data.code), geometry.fields[kFieldCode]);
        // The text was drawn with the same painter, so the pen is set again for the marks that
        // follow.
        set_mark_pen(painter);
    }
    if (marks.use_group == 1) {
        mark_digit(painter, geometry.group_rows, 0, data.group_tens);
        mark_digit(painter, geometry.group_rows, 1, data.group_units);
        if (geometry.fields.present(kFieldGroup))
            write_field(painter, group_text(data), geometry.fields[kFieldGroup]);
        set_mark_pen(painter);
    }
    const int count = int(data.answers.size());
    if (!marks.survey) {
        // With two rows per question, the answer at index 3 goes to row 6 instead of row 3.
        for (int i = 0; i < count; ++i)
            mark_option(painter, geometry.answer_rows, marks.double_file ? 2 * i : i, data.answers[i]);
        return;
    }
    // n runs on across the questions: with three subjects each, answers 0 to 2 belong to question
    // 0 and answers 3 to 5 to question 1.
    int n = 0;
    for (int q = 0; q < marks.table.size() && n < count; ++q)
        for (int row : answer_box_reading_order(marks.table, q)) {
            // The break leaves only the inner loop; the same test in the outer loop ends the rest,
            // so a short key is not read past its end.
            if (n >= count)
                break;
            mark_option(painter, geometry.answer_rows, row, data.answers[n++]);
        }
}

} // namespace

permutation_sheet_data permutation_sheet_from_cells(const QStringList& cells) {
    permutation_sheet_data data;
    data.code = field_number(cells.value(kCodeColumn));
    const int group = field_number(cells.value(kGroupColumn));
    // 42 splits into 4 and 2, while 7 keeps the default tens of 0 and is written as "07".
    if (group > 9) {
        data.group_tens = group / 10;
        data.group_units = group % 10;
    } else {
        data.group_units = group;
    }
    for (int c = kFirstAnswerColumn; c < cells.size(); ++c)
        data.answers.push_back(option_of(cells.at(c)));
    return data;
}

void draw_permutation_marks(QPainter& painter, const PermutationMarks& marks, const SheetGeometry& geometry,
                            const permutation_sheet_data& data) {
    draw_marks(painter, marks, geometry, data);
}

void draw_permutation_marks(QPainter& painter, const PermutationMarks& marks, const SheetGeometryF& geometry,
                            const permutation_sheet_data& data) {
    draw_marks(painter, marks, geometry, data);
}

QString permutation_pdf_file_name(const QString& base, const permutation_sheet_data& data, int row) {
    // The row number keeps the names apart when two versions share code and group: base "key",
    // code 3, group 7 and row 0 give key_permutation_tests_3_07_1.pdf.
    return base + QStringLiteral("_permutation_tests_") + QString::number(data.code) + QLatin1Char('_') +
           group_text(data) + QLatin1Char('_') + QString::number(row + 1) + QStringLiteral(".pdf");
}
