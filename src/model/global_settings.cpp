/*
 * Defines the program-wide settings with their starting values and builds the background style
 * sheet of a window. The theme is looked up on each call, so a change of style_theme shows only in
 * sheets requested afterwards.
 */
#include "model/global_settings.h"

int32_t style_theme = 0;
QString decimal_separator = QStringLiteral(".");
QString language_code = QStringLiteral("es");
int32_t font_size_offset = 0;
int32_t first_question_field = 21;

// Ends with a closing brace that has no opening one; window_style_sheet puts the class name and
// "{" in front to complete the rule.
const QString theme_style_sheet_blue = QStringLiteral(
    "background: qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:1, stop:0 rgba(255, 255, 255, 255), "
    "stop:0.417476 rgba(84, 120, 210, 255), stop:1 rgba(255, 255, 255, 255));}");
const QString theme_style_sheet_grey = QStringLiteral(
    "background:  qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:1, stop:0 rgba(255, 255, 255, 255), "
    "stop:0.417476 rgba(155, 155, 170, 255), stop:1 rgba(255, 255, 255, 255));}");
const QString theme_style_sheet_black = QStringLiteral(
    "background:  qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:1, stop:0 rgba(255, 255, 255, 255), "
    "stop:0.417476 rgba(70, 70, 70, 255), stop:1 rgba(255, 255, 255, 255));}");
const QString theme_style_sheet_brown = QStringLiteral(
    "background:  qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:1, stop:0 rgba(255, 255, 255, 255), "
    "stop:0.417476 rgba(202, 169, 97, 255), stop:1 rgba(255, 255, 255, 255));}");

// Returns a reference to one of the constants above, so nothing is copied.
const QString& theme_style_sheet() {
    switch (style_theme) {
    case 1:
        return theme_style_sheet_black;
    case 2:
        return theme_style_sheet_blue;
    case 3:
        return theme_style_sheet_brown;
    default:
        return theme_style_sheet_grey;
    }
}

// With style_theme 2, "QDialog" gives "QDialog{background: ...}" in blue.
QString window_style_sheet(const QString& class_name) {
    return class_name + QLatin1Char('{') + theme_style_sheet();
}
