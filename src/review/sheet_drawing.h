#pragma once
// What the results window paints on a shown sheet: circles round the right answers, grey lines through
// the discarded questions, and the summary, information and warning bars (the rings of an edit are
// results/answer_rings.h).

#include "review/sheet_edits.h"
#include "review/sheet_mask.h"
#include "review/sheet_score.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

// One text of a bar, its baseline starting at `at`.
struct BarText {
    QString text;
    QPoint at;
    QColor colour;
};

// A bar across the sheet: 795 x 45 pixels from `top`, a dark border of 2 pixels round a light field.
struct SheetBar {
    int top = 0;
    int pixel_size = 15; // of the texts' sans-serif font
    QVector<BarText> texts;
};
constexpr int kTopBar = 0;
constexpr int kBottomBar = 1079;
constexpr int kExamCorrectX = 360;
constexpr int kSurveyCorrectX = 370;

// The top bar: wrong, blank and right counts, and, when the sheet has a mark, the mark and, with the
// pass mark in use, the verdict. correct_x places the right count (exam 360, survey 370).
SheetBar summary_bar(const SheetScore& score, const SheetMark& mark, bool use_threshold,
                     const QString& text_approved, const QString& text_failed, int correct_x);
// The bottom bar of an exam: how many questions its version evaluates and discards.
SheetBar exam_info_bar(int evaluated, int discarded);
// The bottom bar of a survey: its numbers of questions and subjects, as its record holds them.
SheetBar survey_info_bar(const QString& questions, const QString& subjects);
// The top bar of a sheet whose code and group meet no answer key.
SheetBar warning_bar();

struct SheetLine {
    QPoint from;
    QPoint to;
};

// Everything painted on a sheet, in this order: lines, circles, bars.
struct SheetDrawing {
    QVector<SheetLine> lines;
    QVector<QRect> circles; // squares whose inscribed circle is drawn
    QVector<SheetBar> bars;
};

// The circles of the right answers and the lines through the discarded questions of an exam sheet of
// `options` answers per question. A letter past the options, or a box missing from boxes, gets none.
SheetDrawing exam_marks(const QStringList& cells, const SheetScore& score, const BoxTable& boxes, int options,
                        bool double_file);
// The circles of the right cells of a survey sheet of boxes_per_subject boxes per cell.
SheetDrawing survey_marks(const QStringList& cells, const SheetScore& score, const BoxTable& boxes,
                          int boxes_per_subject);

void paint_sheet(QImage& image, const SheetDrawing& drawing);
