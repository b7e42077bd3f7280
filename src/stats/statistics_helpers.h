#pragma once
// What the statistics builders share: the palette, percentages and how they are written, group
// texts, the page fonts and layout, and the header row of an answer-distribution table.

#include "stats/draw_record.h"

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>

// The statistics' own texts are translated in the results window's context.
class StatisticsTexts {
    Q_DECLARE_TR_FUNCTIONS(correction_results)
};

// The palette of the charts that colour their pieces by index: the toolkit's colour names with the
// first thirteen replaced by the program's own, the twelve options' colours first.
QStringList chart_colors();

// count / total x 100 rounded to one decimal; not a number when total is 0.
float share(double count, double total);
// 100 - count / total x 100, rounded from the unrounded share; not a number when total is 0.
float complement_share(double count, double total);
// A value rounded to one decimal; not a number stays one.
float rounded_percentage(double value);
// A value of a CSV line: up to six significant digits, "." replaced by separator; empty when the
// value is not a number or infinite.
QString csv_number(double value, const QString& separator);
// A field of a CSV line as it stands, or quoted (inner quotes doubled) when it holds ";", '"' or a
// line break, so that it stays one field.
QString csv_field(const QString& text);

// label_with_zero (the label ending in "0") and the group for a group from 0 to 9, else label and the
// group as it is ("-1" for none).
QString group_label(const QString& label_with_zero, const QString& label, int32_t group);

// The font of a page's text items and that of its charts.
QFont page_text_font();
QFont page_chart_font();

// A text item of a page.
draw_record text_item(int x, int y, const QString& text);

// The vertical step from a row of charts whose list legends have legend_rows rows to the row below.
// base_step while a legend has at most nine rows (eight options and NC), as pages have always been
// laid out; a longer legend pushes the next row down until the legend ends a legend row above the
// next row's captions, so that no share stands beside another chart.
int chart_row_step(int legend_rows, int base_step);

// The grid of a page's charts, three to a row: the first row stands three chart heights below
// top_y, the next ones row_step apart (three chart heights when 0), the columns five chart widths
// apart from x 300.
class ChartGrid {
public:
    ChartGrid(int top_y, int chart_size, int widest_x = 0, int row_step = 0);
    // Moves to the next chart's place.
    void next();
    int x() const { return x_; }
    int y() const { return y_; }
    // The page's size: the last row's y plus a row step, the widest x plus four widths.
    int page_height() const { return y_ + (first_row_ ? 3 * size_ : row_step_); }
    int page_width() const { return widest_x_ + 4 * size_; }
    int widest_x() const { return widest_x_; }

private:
    int x_ = 300;
    int y_;
    int size_;
    int widest_x_;
    int row_step_;
    int placed_ = 0;
    bool first_row_ = true;
};

// The header row of an exam's answer-distribution table: the question caption, one caption per
// answer (answers_text, a decimal text; not a number counts 0), and the NC caption when asked.
QString exam_distribution_header(const QString& answers_text, bool use_nc);
// The same for a survey: question and subject captions in the order asked, one caption per box.
QString survey_distribution_header(const QString& boxes_text, bool order_by_question, bool use_nc);
