#pragma once
// The drawing state that every sheet painter shares. It is process-wide: sheets are drawn one at
// a time on the GUI thread, each from its builder's entry to its return.

#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <cstdint>

struct SheetDrawingState {
    // True while a big-letters sheet is drawn; the page header sets it for the rest of the sheet.
    bool big_letters_mode = false;
    // Entry 0 is the working grey of the digits and letters inside boxes; 1 the light grey,
    // 2 the dark grey (these two never change).
    std::array<QColor, 3> sheet_greys{QColor(180, 180, 180), QColor(180, 180, 180), QColor(100, 100, 100)};
    // Captions of the name, surname and date fields of the title box; every page builder
    // writes its own before it draws.
    std::array<QString, 3> sheet_field_captions;

    QColor& sheet_grey() { return sheet_greys[0]; }
    const QColor& light_grey() const { return sheet_greys[1]; }
    const QColor& dark_grey() const { return sheet_greys[2]; }
};

// The one drawing state of the process.
SheetDrawingState& sheet_drawing_state();

// Base point sizes of the sheet fonts (all "Arial"), by use.
constexpr std::array<int, 12> sheet_font_sizes = {7, 7, 12, 9, 12, 12, 10, 15, 12, 12, 9, 8};
enum SheetFontUse {
    kFontOptionLetter = 0,
    kFontGridDigit = 1,
    kFontSurveyQuestion = 2,
    kFontQuestionNumber = 3,
    kFontBlockCaption = 4,
    kFontFooter = 5,
    kFontCodeLine = 6,
    kFontTitle = 7,
    kFontTitleBox = 8,
    kFontStatement = 9,
    kFontDigitLabel = 10,
    kFontSubjectCaption = 11,
};

// The PDF builders draw every text this many points below the image sizes.
constexpr int kPdfFontSizeChange = -4;

// Changes font_size_offset for one PDF page and puts the value it found back on every exit.
class FontSizeOffsetGuard {
public:
    explicit FontSizeOffsetGuard(int32_t change = kPdfFontSizeChange);
    ~FontSizeOffsetGuard();
    FontSizeOffsetGuard(const FontSizeOffsetGuard&) = delete;
    FontSizeOffsetGuard& operator=(const FontSizeOffsetGuard&) = delete;

private:
    int32_t saved_;
};

// The "Arial" font of a sheet text: point size as given (at least 1), weight bold or normal.
QFont sheet_font(int point_size, bool bold = false);

// A text as a sheet draws it: taken to one byte per character (a character above 255 becomes
// "?") and looked up by the translator as UTF-8 source text in the "QObject" context; the
// translation when there is one, else the decoded text. UTF-8 carrier text so comes out as written.
QString sheet_text(const QString& text);
