#pragma once
// The geometry in which the sheet builders hand back every box and writing field, and the
// design grid on which every answer sheet is laid out.

#include <QVector>
#include <array>
#include <cstdint>

// Design grid: x from 0 to 795, y from 0 to 1124; on the sheet image one unit is one pixel.
constexpr int kSheetWidth = 795;
constexpr int kSheetHeight = 1124;
// 2835 dots per metre make one font point one pixel on the sheet image.
constexpr int kSheetDotsPerMetre = 2835;
// A PDF page (A4, full page, 120 dots per inch) is drawn in page units: design x and y times these.
constexpr double kPdfScaleX = 1.2473253618628068;
constexpr double kPdfScaleY = 1.2486631016042782;
constexpr int kPdfResolution = 120;
// Every coordinate of a title field that is not on the sheet.
constexpr int kAbsentField = -1000;

// One box in image pixels. Both corners are inclusive: a box 20 wide and 10 high has
// x2 = x1 + 20 and y2 = y1 + 10 and covers 21 x 11 pixels.
struct box_rect {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    bool operator==(const box_rect& other) const {
        return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
    }
    bool operator!=(const box_rect& other) const { return !(*this == other); }
};

// The same two corners on a PDF page, in page units.
struct box_rectf {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    bool operator==(const box_rectf& other) const {
        return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
    }
    bool operator!=(const box_rectf& other) const { return !(*this == other); }
};

// One box list per mark, digit row, answer row or margin cell, in drawing order.
using box_row = QVector<box_rect>;
using box_rowf = QVector<box_rectf>;
using box_rows = QVector<box_row>;
using box_rowsf = QVector<box_rowf>;

// The writing fields of the title box, in this order.
enum TitleField {
    kFieldName,
    kFieldSurname,
    kFieldDate,
    kFieldId,
    kFieldCode,
    kFieldGroup,
    kTitleFieldCount
};

// The six writing fields of the title box; a field that is not on the sheet holds kAbsentField
// in all four coordinates.
template <typename Rect> struct BasicTitleFieldRects {
    std::array<Rect, kTitleFieldCount> fields;

    BasicTitleFieldRects() { fields.fill(absent()); }
    static Rect absent() { return Rect{kAbsentField, kAbsentField, kAbsentField, kAbsentField}; }
    Rect& operator[](int field) { return fields[field]; }
    const Rect& operator[](int field) const { return fields[field]; }
    bool present(int field) const { return fields[field] != absent(); }
    bool operator==(const BasicTitleFieldRects& other) const { return fields == other.fields; }
};
using title_field_rects = BasicTitleFieldRects<box_rect>;
using title_field_rectsf = BasicTitleFieldRects<box_rectf>;

// Everything a sheet builder returns, in the order the builders list it: the test-code marks
// (13 lists of one box), the ID, code and group digit grids (ten rows each, empty when the block
// is not used), the answer rows, the 40 margin cells, then the title fields.
template <typename Rows, typename Rects> struct BasicSheetGeometry {
    Rows code_marks;
    Rows id_rows;
    Rows code_rows;
    Rows group_rows;
    Rows answer_rows;
    Rows margin_cells;
    Rects fields;

    // Empties the six lists; the title fields are written by the header.
    void clear_rows() {
        code_marks.clear();
        id_rows.clear();
        code_rows.clear();
        group_rows.clear();
        answer_rows.clear();
        margin_cells.clear();
    }
};
// Image path: pixels. PDF path: page units.
using SheetGeometry = BasicSheetGeometry<box_rows, title_field_rects>;
using SheetGeometryF = BasicSheetGeometry<box_rowsf, title_field_rectsf>;
