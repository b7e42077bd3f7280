#pragma once
// Settings that hold for the whole program. Only the main window (and its per-user settings
// file) changes them; every other part of the program reads them by name.

#include <QString>
#include <cstdint>

// Colour theme of the windows: 0 grey, 1 black, 2 blue, 3 brown; any other value is grey.
extern int32_t style_theme;
// Written in place of the decimal point in exported numbers: "." or ",".
extern QString decimal_separator;
// Code of the interface language whose catalogue "trans_<code>.qm" is loaded.
extern QString language_code;
// Added to every font size of the answer sheets.
extern int32_t font_size_offset;
// Field of a survey's server record at which the question texts begin (17, 20 or 21).
extern int32_t first_question_field;

// The four background style sheets, each the body of one rule closed by its final "}".
extern const QString theme_style_sheet_blue;
extern const QString theme_style_sheet_grey;
extern const QString theme_style_sheet_black;
extern const QString theme_style_sheet_brown;

// The background sheet selected by style_theme.
const QString& theme_style_sheet();
// The style sheet of a window of class class_name: "<class_name>{" and the selected sheet.
QString window_style_sheet(const QString& class_name);
