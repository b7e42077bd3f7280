#pragma once
// One item of a statistics page: a line of text, or a chart with its caption.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

struct draw_record {
    // Left edge of the text, of a chart's caption and of the chart.
    int32_t x = 0;
    // Baseline of the text or caption; a chart's top edge lies 50 pixels lower.
    int32_t y = 0;
    // Chart size in pixels; not read for a text item.
    int32_t width = 0;
    int32_t height = 0;
    // As the chart class takes them: 0 bar chart, 1 pie; 0 list legend, 1 labels round the pie.
    int32_t chart_type = 0;
    int32_t legend_type = 0;
    // The text of a text item, or the caption above a chart.
    QString title;
    // One name, value (percent) and colour per piece. A value outside 0 to 100, or one that is not
    // a number, is left out of the chart.
    std::vector<QString> small_titles;
    std::vector<float> percentages;
    std::vector<QColor> colors;
    bool is_chart = false;
    // The text's font; for a chart, its caption's and its own texts' font.
    QFont font;
};

using StatisticsPage = std::vector<draw_record>;

// How far below its caption's baseline a chart's top edge stands.
constexpr int kChartBelowCaption = 50;
