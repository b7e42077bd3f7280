/*
 * Paints page items onto an image and measures text the way that image will show it. Painting goes
 * item by item: the text at its baseline, then, for a chart item, the pie and its legend below.
 * The measuring functions use a probe image of the same resolution, so layouts worked out
 * beforehand match the painted page.
 */
#include "stats/statistics_painter.h"

#include "stats/stat_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

// About 96 dots per inch (3780 x 0.0254). Pages and probe must share it, since point-sized fonts
// scale with the device's resolution.
constexpr int kDotsPerMetre = 3780;

// A tiny image of the page's resolution, on which texts are measured as the page paints them.
QImage page_probe() {
    // One pixel is enough: nothing is drawn on it, only its resolution counts.
    QImage probe(1, 1, QImage::Format_RGB888);
    probe.setDotsPerMeterX(kDotsPerMetre);
    probe.setDotsPerMeterY(kDotsPerMetre);
    return probe;
}

} // namespace

QImage paint_statistics_page(const StatisticsPage& items, int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    QImage page(width, height, QImage::Format_RGB888);
    if (page.isNull())
        return page;
    // Set before the painter opens on the page, so that its fonts take this resolution.
    page.setDotsPerMeterX(kDotsPerMetre);
    page.setDotsPerMeterY(kDotsPerMetre);
    page.fill(Qt::white);

    QPainter painter(&page);
    paint_statistics_items(painter, items);
    // Ends painting before the image is handed to the caller.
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
        // The shortest of the three lists decides, so lists of unequal length lose their tail and
        // are not read past the end.
        const size_t pieces =
            std::min({item.small_titles.size(), item.percentages.size(), item.colors.size()});
        for (size_t k = 0; k < pieces; ++k) {
            const float value = item.percentages[k];
            // Not-a-number fails both comparisons, so a share without a total adds no piece.
            if (value >= 0 && value <= 100)
                chart.addPiece(item.small_titles[k], item.colors[k], value);
        }
        chart.draw(&painter);
        chart.drawLegend(&painter);
    }
}

int page_font_height(const QFont& font) {
    const QImage probe = page_probe();
    return QFontMetrics(font, &probe).height();
}

int page_line_spacing(const QFont& font) {
    const QImage probe = page_probe();
    return QFontMetrics(font, &probe).lineSpacing();
}

QStringList page_text_lines(const QString& text, const QFont& font, int width) {
    const QImage probe = page_probe();
    QTextLayout layout(text, font, &probe);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of at least 1 keeps a narrow or negative request valid; the text then breaks
        // almost at each character.
        line.setLineWidth(std::max(width, 1));
        QString line_text = text.mid(line.textStart(), line.textLength());
        // The spaces at which a line was broken still belong to it and are dropped here.
        while (line_text.endsWith(QLatin1Char(' ')))
            line_text.chop(1);
        lines << line_text;
    }
    layout.endLayout();
    // Callers count the extra lines as size() - 1, which must not turn negative for an empty text.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}
