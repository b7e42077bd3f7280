/*
 * Holds the shared drawing state and supplies fonts and texts to the painters. The guard changes a
 * global offset that callers add to a size before they ask for a font.
 */
#include "model/sheet_drawing_state.h"

#include "model/conversions.h"
#include "model/global_settings.h"

#include <QCoreApplication>
#include <algorithm>

SheetDrawingState& sheet_drawing_state() {
    // The captions are translated once, on the first call, so a translator installed later does
    // not change these initial values.
    static SheetDrawingState state = [] {
        SheetDrawingState initial;
        initial.sheet_field_captions = {QCoreApplication::translate("QObject", "NamE"),
                                        QCoreApplication::translate("QObject", "SurnamE"),
                                        QCoreApplication::translate("QObject", "DatE")};
        return initial;
    }();
    return state;
}

FontSizeOffsetGuard::FontSizeOffsetGuard(int32_t change) : saved_(font_size_offset) {
    font_size_offset += change;
}

FontSizeOffsetGuard::~FontSizeOffsetGuard() {
    font_size_offset = saved_;
}

QFont sheet_font(int point_size, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(std::max(1, point_size));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

QString sheet_text(const QString& text) {
    return translated_sheet_text(text);
}
