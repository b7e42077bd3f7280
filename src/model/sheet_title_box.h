#pragma once
// The title box at the top left of a sheet: a rounded frame holding the hand-written fields
// (name, surname, date, ID, code, group), each a caption and a writing line. Not on the mask.

#include "model/sheet_geometry.h"

#include <QColor>
#include <QString>

class QPainter;

// Image path, pixels. A block is used when its flag is exactly 1. Every one of the six rects is
// written: the writing area of a field on the sheet (x1..x2 its line, y1 the caption's top, y2 the
// line's y), kAbsentField for a field that is not.
void draw_title_box(QPainter& painter, int left, int top, int right, int bottom, int use_id, int use_code,
                    int use_group, const QString& id_caption, const QString& code_caption,
                    const QString& group_caption, int base_font_size, const QColor& colour,
                    title_field_rects& rects);
// PDF path: the frame is given already scaled; the field positions are scaled here.
void draw_title_box_pdf(QPainter& painter, double x_scale, double y_scale, double left, double top,
                        double right, double bottom, int use_id, int use_code, int use_group,
                        const QString& id_caption, const QString& code_caption, const QString& group_caption,
                        int base_font_size, const QColor& colour, title_field_rectsf& rects);
