#include "stats/statistics_painter.h"

#include "stats/stat_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kDotsPerMetre = 3780;

} // namespace

QImage paint_statistics_page(const StatisticsPage& items, int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    QImage page(width, height, QImage::Format_RGB888);
    if (page.isNull())
        return page;
    page.setDotsPerMeterX(kDotsPerMetre);
    page.setDotsPerMeterY(kDotsPerMetre);
    page.fill(Qt::white);

    QPainter painter(&page);
    paint_statistics_items(painter, items);
    painter.end();
    return page;
}

void paint_statistics_items(QPainter& painter, const StatisticsPage& items) {
    // Pen, brush and antialiasing stay as the last chart left them: only the font changes per item.
    for (const draw_record& item : items) {
        painter.setFont(item.font);
        painter.drawText(item.x, item.y, item.title);
        if (!item.is_chart)
            continue;
        stat_chart chart;
        chart.setType(item.chart_type);
        chart.setLegendType(item.legend_type);
        chart.setPosition(item.x, item.y + kChartBelowCaption, item.width, item.height);
        const size_t pieces =
            std::min({item.small_titles.size(), item.percentages.size(), item.colors.size()});
        for (size_t k = 0; k < pieces; ++k) {
            const float value = item.percentages[k];
            if (value >= 0 && value <= 100)
                chart.addPiece(item.small_titles[k], item.colors[k], value);
        }
        chart.draw(&painter);
        chart.drawLegend(&painter);
    }
}

int page_font_height(const QFont& font) {
    QImage probe(1, 1, QImage::Format_RGB888);
    probe.setDotsPerMeterX(kDotsPerMetre);
    probe.setDotsPerMeterY(kDotsPerMetre);
    return QFontMetrics(font, &probe).height();
}
