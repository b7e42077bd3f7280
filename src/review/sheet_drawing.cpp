/*
 * Turns a scored sheet into shapes and texts, and paints them onto its image. The bar functions
 * and the two marks functions only describe what to draw, in the sheet's pixel coordinates;
 * paint_sheet alone touches the image, once the caller has gathered the pieces in a SheetDrawing.
 * The marks functions pair a cell's outcome with its letter to find the number of a box, and look
 * up that box's place in the table.
 */
#include "review/sheet_drawing.h"

#include "review/results_window_constants.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

namespace {

constexpr int kBarWidth = 795;
constexpr int kBarHeight = 45;
constexpr int kPenWidth = 5;
const QColor kRed(250, 0, 0);
const QColor kBlue(0, 0, 250);
const QColor kOchre(204, 153, 51);
const QColor kLineGrey(100, 100, 100);
const QColor kBarBorder(60, 60, 60);
const QColor kBarField(230, 230, 230);

QString tr_text(const char* text) {
    return QCoreApplication::translate("correction_results", text);
}

// The option index of a cell's letter, when the letter is one of the options.
int option_of(const QString& cell, int options) {
    // With four options "B" gives 1, while "E" gives 4, which is past the last option and becomes
    // -1. Without this limit the number would point into the boxes of the next question.
    const int option = cell_answer(cell) - 'A';
    return option >= 0 && option < options ? option : -1;
}

void paint_bar(QPainter& painter, const SheetBar& bar) {
    // The border is a full rectangle in the dark colour; the light field painted over it, 2 pixels
    // in on each side, leaves only the rim visible.
    painter.fillRect(0, bar.top, kBarWidth, kBarHeight, kBarBorder);
    painter.fillRect(2, bar.top + 2, kBarWidth - 4, kBarHeight - 4, kBarField);
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the texts the same size whatever resolution the image
    // states, so they fit their fixed places.
    font.setPixelSize(bar.pixel_size);
    painter.setFont(font);
    for (const BarText& text : bar.texts) {
        painter.setPen(text.colour);
        painter.drawText(text.at, text.text);
    }
}

} // namespace

SheetBar summary_bar(const SheetScore& score, const SheetMark& mark, bool use_threshold,
                     const QString& text_approved, const QString& text_failed, int correct_x) {
    SheetBar bar;
    bar.top = kTopBar;
    bar.texts << BarText{tr_text("Wrong: ") + QString::number(score.wrong), {10, 35}, kRed}
              << BarText{tr_text("Blank: ") + QString::number(score.blank), {165, 35}, kBlue}
              << BarText{tr_text("Correct: ") + QString::number(score.correct),
                         {correct_x, 35},
                         color_dark_green};
    // A sheet without a mark keeps the three counts and gets neither mark nor verdict.
    if (!mark.scored)
        return bar;
    if (!use_threshold) {
        bar.texts << BarText{tr_text("Mark: ") + mark.text, {630, 35}, kOchre};
        return bar;
    }
    // The mark moves left from 630 to 535 to make room for the verdict at 690.
    bar.texts << BarText{tr_text("Mark: ") + mark.text, {535, 35}, kOchre}
              << (mark.pass ? BarText{text_approved, {690, 35}, color_dark_green}
                            : BarText{text_failed, {690, 35}, kRed});
    return bar;
}

SheetBar exam_info_bar(int evaluated, int discarded) {
    SheetBar bar;
    bar.top = kBottomBar;
    // Text positions count from the top of the sheet, not of the bar: 1104 is 25 pixels below
    // kBottomBar. Moving the bar means moving this baseline too.
    bar.texts << BarText{tr_text("Number questions evaluated: ") + QString::number(evaluated) +
                             tr_text("   Number questions discarded: ") + QString::number(discarded),
                         {10, 1104},
                         kOchre};
    return bar;
}

SheetBar survey_info_bar(const QString& questions, const QString& subjects) {
    SheetBar bar;
    bar.top = kBottomBar;
    bar.texts << BarText{tr_text("Number questions analyzed: ") + questions +
                             tr_text("   Number subject analyzed: ") + subjects,
                         {10, 1104},
                         kOchre};
    return bar;
}

SheetBar warning_bar() {
    SheetBar bar;
    bar.top = kTopBar;
    bar.pixel_size = 16;
    bar.texts << BarText{
        tr_text("Code and Group does not match with any permutation defined"), {20, 35}, kRed};
    return bar;
}

SheetDrawing exam_marks(const QStringList& cells, const SheetScore& score, const BoxTable& boxes, int options,
                        bool double_file) {
    SheetDrawing drawing;
    // Without options no box number can be worked out, so the drawing stays empty.
    if (options <= 0)
        return drawing;
    for (int q = 0; q < score.outcomes.size(); ++q) {
        // In a double file each question has two rows of boxes. With four options, question index
        // 3 starts at box 24 and its second row at box 28; in a single file it starts at box 12.
        const int first_box = (double_file ? 2 * q : q) * options;
        if (score.outcomes.at(q) == CellOutcome::Discarded) {
            const std::vector<int>* first = box_entry(boxes, first_box);
            if (!first)
                continue;
            // The line begins 10 pixels left of the first box and allows 30 pixels per option:
            // from a box at x 100 with four options it runs from 90 to 220.
            const int from = (*first)[0] - 10;
            const int to = (*first)[0] + 30 * options;
            if (double_file) {
                // The second row gets its own line when its box is known; if not, the first row is
                // still struck through.
                if (const std::vector<int>* second = box_entry(boxes, (2 * q + 1) * options))
                    drawing.lines << SheetLine{{from, (*second)[2] + 5}, {to, (*second)[2] + 5}};
            }
            drawing.lines << SheetLine{{from, (*first)[2] + 5}, {to, (*first)[2] + 5}};
        } else if (score.outcomes.at(q) == CellOutcome::Correct) {
            const int option = option_of(cells.value(q), options);
            if (option < 0)
                continue;
            // The letter picks the box within the question's first row: "C" in a row that starts
            // at box 12 is box 14.
            if (const std::vector<int>* box = box_entry(boxes, first_box + option))
                drawing.circles << ring_square(*box);
        }
    }
    return drawing;
}

SheetDrawing survey_marks(const QStringList& cells, const SheetScore& score, const BoxTable& boxes,
                          int boxes_per_subject) {
    SheetDrawing drawing;
    if (boxes_per_subject <= 0)
        return drawing;
    for (int i = 0; i < score.outcomes.size(); ++i) {
        // A survey sheet gets circles only; a discarded cell is passed over here, not struck
        // through.
        if (score.outcomes.at(i) != CellOutcome::Correct)
            continue;
        const int option = option_of(cells.value(i), boxes_per_subject);
        if (option < 0)
            continue;
        // Cells follow one another with the same number of boxes each: for cell index 5 with four
        // boxes, the letter "C" is box 5 * 4 + 2 = 22.
        if (const std::vector<int>* box = box_entry(boxes, i * boxes_per_subject + option))
            drawing.circles << ring_square(*box);
    }
    return drawing;
}

// Draws straight into the caller's image, which must have a format QPainter can paint on; an
// indexed 8-bit image is not one. The bars come last so that they cover lines and circles beneath
// them, and because paint_bar changes the painter's pen and font.
void paint_sheet(QImage& image, const SheetDrawing& drawing) {
    QPainter painter(&image);
    // Without a brush only the outline of a circle is drawn, and the box inside it stays visible.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kLineGrey, kPenWidth));
    for (const SheetLine& line : drawing.lines)
        painter.drawLine(line.from, line.to);
    painter.setPen(QPen(color_green, kPenWidth));
    for (const QRect& circle : drawing.circles)
        painter.drawEllipse(circle);
    for (const SheetBar& bar : drawing.bars)
        paint_bar(painter, bar);
}
