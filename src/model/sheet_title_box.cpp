/*
 * Draws a rounded frame with captioned writing lines and reports the area above each line.
 * field_places chooses the fields and their rows in unscaled units for both painters; the image
 * painter uses these numbers as pixels, the PDF painter multiplies them by its scales. Both reset
 * the caller's rects first and fill them as they draw, so the reported areas come from the same
 * places as the lines.
 */
#include "model/sheet_title_box.h"

#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"

#include <QPainter>
#include <QVector>

namespace {

struct FieldPlace {
    int field;
    QString caption;
    int caption_x; // left of the caption's rectangle
    int line_x1;
    int line_x2;
    int y; // top of the row
};

// Row n of the box has its top at 85 + 26 n; the code and group share the last row.
QVector<FieldPlace> field_places(int use_id, int use_code, int use_group, const QString& id_caption,
                                 const QString& code_caption, const QString& group_caption) {
    const bool id = use_id == 1;
    const bool code = use_code == 1;
    const bool group = use_group == 1;
    QVector<FieldPlace> places;
    if (!id && !code && !group)
        return places;
    const auto& captions = sheet_drawing_state().sheet_field_captions;
    int row = 0;
    // Adds a full-width row and moves down one. With the ID block the tops are 85 name, 111
    // surname, 137 date, 163 ID and 189 for code and group; without it the date is at 85 and the
    // code at 111.
    auto full = [&](int field, const QString& caption) {
        places.push_back({field, caption, 41, 122, 283, 85 + 26 * row});
        ++row;
    };
    if (id) {
        full(kFieldName, captions[0]);
        full(kFieldSurname, captions[1]);
    }
    // Reached when at least one block is in use, so a sheet with only a group still has a date
    // line.
    full(kFieldDate, captions[2]);
    if (id)
        full(kFieldId, id_caption);
    if (code || group) {
        const int y = 85 + 26 * row;
        if (code)
            places.push_back({kFieldCode, code_caption, 41, 122, 160, y});
        // The group stands on the right only when the code holds the left; alone it takes the
        // code's place.
        if (group && code)
            places.push_back({kFieldGroup, group_caption, 175, 235, 283, y});
        else if (group)
            places.push_back({kFieldGroup, group_caption, 41, 122, 160, y});
    }
    return places;
}

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

void draw_title_box(QPainter& painter, int left, int top, int right, int bottom, int use_id, int use_code,
                    int use_group, const QString& id_caption, const QString& code_caption,
                    const QString& group_caption, int base_font_size, const QColor& colour,
                    title_field_rects& rects) {
    // Without the ID block the lowest writing line is at 111 + 13 = 124, so the frame ends at y =
    // 140 instead of bottom.
    const int height = use_id == 1 ? bottom - top : 140 - top;
    const int extra = sheet_drawing_state().big_letters_mode ? 1 : 0;
    painter.setFont(sheet_font(base_font_size + font_size_offset + extra));
    // The frame takes the pen the painter holds on entry.
    painter.drawRoundedRect(QRect(left, top, right - left, height), 5, 5, Qt::AbsoluteSize);
    painter.setPen(QPen(colour));

    rects = title_field_rects();
    for (const FieldPlace& place :
         field_places(use_id, use_code, use_group, id_caption, code_caption, group_caption)) {
        painter.drawText(QRect(QPoint(place.caption_x, place.y), QPoint(place.caption_x + 67, place.y + 15)),
                         kCaptionFlags, sheet_text(place.caption));
        painter.drawLine(place.line_x1, place.y + 13, place.line_x2, place.y + 13);
        rects[place.field] = box_rect{place.line_x1, place.y, place.line_x2, place.y + 13};
    }
}

void draw_title_box_pdf(QPainter& painter, double x_scale, double y_scale, double left, double top,
                        double right, double bottom, int use_id, int use_code, int use_group,
                        const QString& id_caption, const QString& code_caption, const QString& group_caption,
                        int base_font_size, const QColor& colour, title_field_rectsf& rects) {
    const int extra = sheet_drawing_state().big_letters_mode ? 2 : 1;
    painter.setFont(sheet_font(base_font_size + font_size_offset + extra));
    // Set before the frame, which therefore takes colour here, unlike on the image.
    painter.setPen(QPen(colour));
    // top is already scaled, so 140 must be scaled before the subtraction: with y_scale 1.5 and
    // top 120 the height is 210 - 120 = 90.
    const double height = use_id == 1 ? bottom - top : 140 * y_scale - top;
    // An outline: the captions are drawn inside it whatever brush the painter holds.
    const QBrush kept = painter.brush();
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(int(left), int(top), int(right - left), int(height)), 5, 5,
                            Qt::AbsoluteSize);
    painter.setBrush(kept);

    rects = title_field_rectsf();
    for (const FieldPlace& place :
         field_places(use_id, use_code, use_group, id_caption, code_caption, group_caption)) {
        painter.drawText(QRectF(place.caption_x * x_scale, place.y * y_scale, 68 * x_scale, 15 * y_scale),
                         kCaptionFlags, sheet_text(place.caption));
        const double line_y = (place.y + 13) * y_scale;
        // The line is drawn at whole units, while the rects keep the fractions: at x_scale 1.25
        // the right end 283 is drawn at 353 and recorded as 353.75.
        painter.drawLine(
            QLine(int(place.line_x1 * x_scale), int(line_y), int(place.line_x2 * x_scale), int(line_y)));
        rects[place.field] =
            box_rectf{place.line_x1 * x_scale, place.y * y_scale, place.line_x2 * x_scale, line_y};
    }
}
