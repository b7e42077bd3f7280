/*
 * Makes the small parts that statistics pages and CSV rows are put together from: colours, rounded
 * shares, escaped fields, fonts, header captions and chart positions. The free functions keep no
 * state between calls, while ChartGrid carries its position from one call of next() to the
 * following one. A share of an empty total travels as not-a-number, which csv_number turns into an
 * empty field.
 */
#include "stats/statistics_helpers.h"

#include "model/conversions.h"
#include "model/sheet_drawing_state.h"
#include "stats/stat_chart.h"
#include "stats/statistics_painter.h"

#include <QColor>
#include <cmath>
#include <limits>

namespace {

// Marks a share that has no total to divide by. Comparisons with it are false, so it also fails
// the painter's test for 0 to 100 and gets no piece in a chart.
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();

// Text that is no decimal integer, or one too large for int, counts as 0.
int number_or_zero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Each caption ends in its own semicolon, so the row can be joined to others as it is: "3" with NC
// gives "A %;B %;C %;NC %;". A zero or negative count gives no letters.
QString answer_captions(const QString& count_text, bool use_nc) {
    QString row;
    const int count = number_or_zero(count_text);
    for (int k = 0; k < count; ++k)
        row += QChar(QLatin1Char(char('A' + k))) + QStringLiteral(" %;");
    if (use_nc)
        row += QStringLiteral("NC %;");
    return row;
}

} // namespace

QStringList chart_colors() {
    QStringList colors = QColor::colorNames();
    // A to D as they always were; E to L (steel blue, lime green, maroon, pale lavender, purple, navy,
    // olive, dark green) each a hue of its own whose grey stands about 20 levels from every other
    // option's and from NC's black, so that a greyscale print still tells them apart; none is as pale
    // as the page.
    const QStringList own{"gold",    "coral",   "cyan",    "violet",  "#1e74c9", "#32cc32",       "#860000",
                          "#dadefa", "#9615c8", "#000982", "#888700", "#00640c", "lightslategray"};
    // Overwrites from the front, so the toolkit's names from the fourteenth on keep their index;
    // appending covers a toolkit list shorter than the program's own.
    for (int i = 0; i < own.size(); ++i) {
        if (i < colors.size())
            colors[i] = own[i];
        else
            colors << own[i];
    }
    return colors;
}

float rounded_percentage(double value) {
    return round_to_decimals(float(value), 1);
}

float share(double count, double total) {
    if (total == 0)
        return kNoNumber;
    return rounded_percentage(count / total * 100);
}

// Subtracts before rounding, so the result carries one rounding error and not two: 1 of 3 gives
// 66.666..., then 66.7.
float complement_share(double count, double total) {
    if (total == 0)
        return kNoNumber;
    return rounded_percentage(100 - 100 * count / total);
}

QString csv_number(double value, const QString& separator) {
    if (!std::isfinite(value))
        return QString();
    // Six significant digits hide the noise of a float widened to double: 33.3 kept as a float is
    // about 33.299999 and still comes out as "33.3", or "33,3" with a comma as separator.
    return QString::number(value, 'g', 6).replace(QLatin1Char('.'), separator);
}

QString csv_field(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a;"b" becomes "a;""b""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString group_label(const QString& label_with_zero, const QString& label, int32_t group) {
    return (group >= 0 && group <= 9 ? label_with_zero : label) + QString::number(group);
}

QFont page_text_font() {
    return sheet_font(20, true);
}

QFont page_chart_font() {
    return sheet_font(15, false);
}

draw_record text_item(int x, int y, const QString& text) {
    draw_record item;
    item.x = x;
    item.y = y;
    item.title = text;
    item.is_chart = false;
    item.font = page_text_font();
    return item;
}

int chart_row_step(int legend_rows, int base_step) {
    constexpr int kRowsOfEveryLayout = 9;
    if (legend_rows <= kRowsOfEveryLayout)
        return base_step;
    // Adds up what lies between two captions: the gap above the chart, the legend, one more legend
    // row and 10 pixels. The maximum keeps a long legend from ever pulling rows closer than
    // base_step.
    const int row = page_font_height(page_chart_font());
    const int needed = kChartBelowCaption + stat_chart::listLegendExtent(legend_rows, row) + row + 10;
    return std::max(base_step, needed);
}

ChartGrid::ChartGrid(int top_y, int chart_size, int widest_x, int row_step)
    : y_(top_y), size_(chart_size), widest_x_(widest_x), row_step_(row_step > 0 ? row_step : 3 * chart_size) {
}

// Has to be called before the first x() and y() too, as the constructor only sets the starting
// height. With top_y 150, size 100 and row step 400 the places are (300, 450), (800, 450), (1300,
// 450), then (300, 850): the first row ignores the row step.
void ChartGrid::next() {
    if (placed_ % 3 == 0) {
        y_ += first_row_ ? 3 * size_ : row_step_;
        first_row_ = false;
        placed_ = 0;
        x_ = 300;
    } else {
        x_ += 5 * size_;
    }
    widest_x_ = std::max(widest_x_, x_);
    ++placed_;
}

QString exam_distribution_header(const QString& answers_text, bool use_nc) {
    return StatisticsTexts::tr("Question ") + QLatin1Char(';') + answer_captions(answers_text, use_nc);
}

QString survey_distribution_header(const QString& boxes_text, bool order_by_question, bool use_nc) {
    const QString question = StatisticsTexts::tr("Question ") + QLatin1Char(';');
    const QString subjects = StatisticsTexts::tr("Subjects ") + QLatin1Char(';');
    return (order_by_question ? question + subjects : subjects + question) +
           answer_captions(boxes_text, use_nc);
}
