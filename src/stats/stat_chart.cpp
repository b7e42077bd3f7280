#include "stats/stat_chart.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kBarGap = 15.0;
constexpr double kPieDepth = 50.0;
constexpr double kShadowDrop = 5.0;
// A list legend starts this far inside its origin; its rows stand this far apart.
constexpr int kListMargin = 5;
constexpr int kListRowGap = 10;
// Coordinates are held within this bound so that a wild value can neither make the conversion to
// int undefined nor overflow the painter's own rectangle arithmetic.
constexpr double kCoordinateLimit = 536870912.0;

// A painter coordinate: truncated toward zero, as every whole-number position of the chart is.
int coord(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::fmax(-kCoordinateLimit, std::fmin(kCoordinateLimit, value)));
}

// Qt 6 gives a default pen a width of 1; the chart's texts, axes and outlines use the cosmetic
// hairline.
QPen hairline_pen() {
    return QPen(Qt::black, 0);
}

QString percent_text(float percent) {
    return QString::number(static_cast<double>(percent), 'g', 6) + QLatin1Char('%');
}

QString legend_label(const stat_chart_piece& piece) {
    return piece.name + QLatin1String(" - ") + percent_text(piece.percent);
}

// A slice sweeps 3.6 degrees per percent, so 100 percent is a whole turn.
double sweep_of(const stat_chart_piece& piece) {
    return 3.6 * static_cast<double>(piece.percent);
}

bool upper_half(int quadrant) {
    return quadrant == 1 || quadrant == 2;
}

bool lower_half(int quadrant) {
    return quadrant == 3 || quadrant == 4;
}

} // namespace

void stat_chart_piece::setName(const QString& new_name) {
    name = new_name;
}

void stat_chart_piece::setColour(const QColor& new_colour) {
    colour = new_colour;
}

void stat_chart_piece::setColour(Qt::GlobalColor new_colour) {
    colour = QColor(new_colour);
}

void stat_chart_piece::setPercent(float new_percent) {
    percent = new_percent;
}

stat_chart::stat_chart() {
    font.setFamily(QStringLiteral("verdana"));
    font.setPixelSize(15);
}

int stat_chart::setPosition(double left, double top, double chart_width, double chart_height) {
    x = left;
    y = top;
    width = chart_width;
    height = chart_height;
    legend_x = x + width + 20;
    legend_y = y;
    return 0;
}

int stat_chart::setLegendPosition(double left, double top) {
    legend_x = left;
    legend_y = top;
    return 0;
}

int stat_chart::setType(int chart_type) {
    type = chart_type;
    return 0;
}

int stat_chart::setLegendType(int new_legend_type) {
    legend_type = new_legend_type;
    return 0;
}

int stat_chart::setShadows(bool on) {
    shadows = on;
    return 0;
}

int stat_chart::setFont(const QFont& new_font) {
    font = new_font;
    return 0;
}

int stat_chart::addPiece(const QString& name, const QColor& colour, float percent) {
    stat_chart_piece piece;
    piece.setName(name);
    piece.setColour(colour);
    piece.setPercent(percent);
    pieces.append(piece);
    return 0;
}

int stat_chart::addPiece(const QString& name, Qt::GlobalColor colour, float percent) {
    return addPiece(name, QColor(colour), percent);
}

double stat_chart::reduceAngle(double degrees) const {
    return std::fmod(degrees, 360.0);
}

int stat_chart::quadrant(double degrees) const {
    double turn = reduceAngle(degrees);
    // A negative angle lies where it points: -30 is in the fourth quarter.
    if (turn < 0.0)
        turn += 360.0;
    if (turn >= 360.0)
        turn = 0.0;
    if (turn >= 0.0 && turn < 90.0)
        return 1;
    if (turn >= 90.0 && turn < 180.0)
        return 2;
    if (turn >= 180.0 && turn < 270.0)
        return 3;
    if (turn >= 270.0 && turn < 360.0)
        return 4;
    return 0; // not a number: no quarter, so no wall, face or label shift
}

QPointF stat_chart::pointAt(double degrees, double ellipse_width, double ellipse_height) const {
    if (ellipse_width == 0.0 && ellipse_height == 0.0) {
        ellipse_width = width;
        ellipse_height = height;
    }
    const double radians = degrees * kPi / 180.0;
    return QPointF(x + width * 0.5 + std::cos(radians) * ellipse_width * 0.5,
                   y + height * 0.5 - std::sin(radians) * ellipse_height * 0.5);
}

int stat_chart::draw(QPainter* painter) {
    if (painter == nullptr)
        return 0;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    switch (type) {
    case 0:
        draw_bars(painter);
        break;
    case 1:
        draw_flat_pie(painter);
        break;
    case 2:
        draw_3d_pie(painter);
        break;
    default:
        break;
    }
    return 0;
}

QRect stat_chart::chart_rect() const {
    return QRect(coord(x), coord(y), coord(width), coord(height));
}

double stat_chart::total_sweep() const {
    double total = 0.0;
    for (const stat_chart_piece& piece : pieces)
        total += sweep_of(piece);
    return total;
}

void stat_chart::draw_bars(QPainter* painter) {
    const int count = pieces.size();
    const double bar_width = count > 0 ? (width - kBarGap * count) / count : 0.0;
    const double cx = x + width * 0.5;
    // Each bar runs from black at the top of the chart to its own colour at the bottom.
    QLinearGradient gradient(cx, y, cx, y + height);
    gradient.setColorAt(0.0, Qt::black);
    QPen outline;
    outline.setWidth(3);
    const QFontMetrics metrics = painter->fontMetrics();
    const double bottom = y + height;

    for (int i = 0; i < count; ++i) {
        const stat_chart_piece& piece = pieces[i];
        const double left = x + kBarGap + (bar_width + kBarGap) * i;
        const double rise = height * static_cast<double>(piece.percent) / 100.0;
        if (shadows) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
            const QRect shadow(coord(left - 7.5), coord(bottom - 1), coord(bar_width), coord(2.5 - rise));
            painter->drawRects(&shadow, 1);
        }
        gradient.setColorAt(1.0, piece.colour);
        painter->setBrush(QBrush(gradient));
        outline.setColor(piece.colour);
        painter->setPen(outline);
        // Negative heights rise from the bottom edge; a bar of 0 percent is a 5-pixel stub.
        const QRect bar(coord(left), coord(bottom), coord(bar_width), coord(-rise - 5));
        painter->drawRects(&bar, 1);

        const QString text = percent_text(piece.percent);
        painter->setPen(hairline_pen());
        painter->drawText(QPoint(coord(left + bar_width * 0.5 - metrics.horizontalAdvance(text) / 2),
                                 coord(bottom - rise - metrics.height() / 2)),
                          text);
    }

    painter->setPen(hairline_pen());
    for (int j = 1; j <= 9; ++j) {
        const int tick_y = coord(y + height / 10 * j);
        painter->drawLine(QLine(coord(x - 3), tick_y, coord(x + 3), tick_y));
    }
    painter->drawLine(QLine(coord(x), coord(bottom), coord(x), coord(y)));
    painter->drawLine(QLine(coord(x), coord(y), coord(x + 4), coord(y + 10)));
    painter->drawLine(QLine(coord(x), coord(y), coord(x - 4), coord(y + 10)));
    painter->drawLine(QLine(coord(x), coord(bottom), coord(x + width), coord(bottom)));
}

void stat_chart::draw_pie_shadow(QPainter* painter, double sweep) const {
    painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    painter->drawPie(QRect(coord(x), coord(y + depth + kShadowDrop), coord(width), coord(height)),
                     coord(16 * angle), coord(16 * sweep));
}

void stat_chart::draw_flat_pie(QPainter* painter) {
    depth = 0.0;
    angle = 0.0;
    const double cx = x + width * 0.5;
    // Over the pie itself each slice darkens from its colour at the top to 40% toward black.
    QLinearGradient gradient(cx, y, cx, y + 2.5 * height);
    gradient.setColorAt(1.0, Qt::black);
    if (shadows)
        draw_pie_shadow(painter, total_sweep());

    QPen outline;
    outline.setWidth(2);
    const QRect rect = chart_rect();
    for (const stat_chart_piece& piece : pieces) {
        gradient.setColorAt(0.0, piece.colour);
        painter->setBrush(QBrush(gradient));
        outline.setColor(piece.colour);
        painter->setPen(outline);
        const double sweep = sweep_of(piece);
        painter->drawPie(rect, coord(16 * angle), coord(16 * sweep));
        angle += sweep;
    }
}

void stat_chart::draw_3d_pie(QPainter* painter) {
    depth = kPieDepth;
    angle = 0.0;
    const double cx = x + width * 0.5;
    const double cy = y + height * 0.5;
    // The top is lit from the right: black far left, each slice's colour at the centre, white far right.
    QLinearGradient top_gradient(x - width * 0.5, cy, x + width * 1.5, cy);
    top_gradient.setColorAt(0.0, Qt::black);
    top_gradient.setColorAt(1.0, Qt::white);
    // Every side runs from black at the left to its colour at the right.
    QLinearGradient side_gradient(x, y + height, x + width, y + height);
    side_gradient.setColorAt(0.0, Qt::black);

    const double total = total_sweep();
    if (shadows)
        draw_pie_shadow(painter, total);
    // The cut faces take the colours of the first and last pieces; without pieces there is no pie.
    if (pieces.isEmpty())
        return;

    const auto paint_face = [&](const QPointF& rim, const QColor& colour) {
        side_gradient.setColorAt(1.0, colour);
        painter->setBrush(QBrush(side_gradient));
        const QPointF face[4] = {rim, QPointF(rim.x(), rim.y() + depth), QPointF(cx, cy + depth),
                                 QPointF(cx, cy)};
        painter->drawPolygon(face, 4, Qt::OddEvenFill);
    };
    const double end = angle + total;
    const int end_quadrant = quadrant(end);
    if (end_quadrant == 2 || end_quadrant == 3)
        paint_face(pointAt(end, 0, 0), pieces.last().colour);
    const int start_quadrant = quadrant(angle);
    if (start_quadrant == 1 || start_quadrant == 4)
        paint_face(pointAt(angle, 0, 0), pieces.first().colour);

    const QRect rect = chart_rect();
    for (const stat_chart_piece& piece : pieces) {
        top_gradient.setColorAt(0.5, piece.colour);
        painter->setBrush(QBrush(top_gradient));
        const double sweep = sweep_of(piece);
        painter->drawPie(rect, coord(16 * angle), coord(16 * sweep));
        const double start = angle;
        angle = start + sweep;
        const QPainterPath wall = wall_path(start, sweep);
        if (!wall.isEmpty()) {
            side_gradient.setColorAt(1.0, piece.colour);
            painter->setBrush(QBrush(side_gradient));
            painter->drawPath(wall);
        }
    }
}

// The part of a slice's side that faces the viewer: where its arc crosses the lower half of the
// top ellipse, the band between that arc and the same arc on the bottom ellipse.
QPainterPath stat_chart::wall_path(double start, double sweep) const {
    const double end = start + sweep;
    const double start_turn = reduceAngle(start);
    const double end_turn = reduceAngle(end);
    const int start_quadrant = quadrant(start);
    const int end_quadrant = quadrant(end);
    const QRectF top(x, y, width, height);
    const QRectF bottom(x, y + depth, width, height);
    const QPointF left_end(x, y + height * 0.5);
    const QPointF bottom_right_end(x + width, y + height * 0.5 + depth);
    const QPointF start_rim = pointAt(start, 0, 0);
    const QPointF end_rim = pointAt(end, 0, 0);

    QPainterPath path;
    // From the left end (180 degrees) to the slice's end.
    const auto wall_from_left_end = [&] {
        path.moveTo(left_end);
        path.arcTo(top, 180, end_turn - 180);
        path.lineTo(end_rim.x(), end_rim.y() + depth);
        path.arcTo(bottom, end_turn, 180 - end_turn);
        path.lineTo(left_end);
    };
    // From the slice's start to the right end (360 degrees).
    const auto wall_to_right_end = [&] {
        path.moveTo(start_rim);
        path.arcTo(top, start, 360 - start_turn);
        path.lineTo(bottom_right_end);
        path.arcTo(bottom, 0, start_turn - 360);
    };

    if (upper_half(start_quadrant) && lower_half(end_quadrant)) {
        wall_from_left_end();
    } else if (upper_half(start_quadrant) && upper_half(end_quadrant) && start_turn > end_turn) {
        path.moveTo(left_end);
        path.arcTo(top, 180, 180);
        path.lineTo(bottom_right_end);
        path.arcTo(bottom, 0, -180);
        path.lineTo(left_end);
    } else if (lower_half(start_quadrant) && lower_half(end_quadrant) && end_turn > start_turn) {
        // One pixel to the left so that neighbouring walls leave no seam.
        path.moveTo(start_rim.x() - 1, start_rim.y());
        path.arcTo(top, start, sweep);
        path.lineTo(end_rim.x(), end_rim.y() + depth);
        path.arcTo(bottom, end, -sweep);
    } else if (lower_half(start_quadrant) && upper_half(end_quadrant)) {
        wall_to_right_end();
    } else if (lower_half(start_quadrant) && lower_half(end_quadrant)) {
        // Past a whole turn: both ends of the lower half show a part of this slice's side.
        wall_from_left_end();
        wall_to_right_end();
    }
    return path;
}

void stat_chart::drawLegend(QPainter* painter) {
    if (painter == nullptr)
        return;
    painter->setPen(hairline_pen());
    if (legend_type == 0)
        draw_list_legend(painter);
    else if (legend_type == 1)
        draw_round_legend(painter);
}

int stat_chart::listLegendExtent(int pieces, int font_height) {
    return pieces <= 0 ? 0 : kListMargin + (pieces - 1) * (font_height + kListRowGap) + font_height;
}

// One row per piece, the first on top: a swatch as high as the font and "name - p%" beside it.
void stat_chart::draw_list_legend(QPainter* painter) const {
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const int h = painter->fontMetrics().height();
    for (int i = pieces.size() - 1; i >= 0; --i) {
        const stat_chart_piece& piece = pieces[i];
        painter->setBrush(QBrush(piece.colour, Qt::SolidPattern));
        const double left = legend_x + kListMargin;
        const double top = legend_y + kListMargin + i * (h + kListRowGap);
        painter->drawRect(QRect(coord(left), coord(top), h, h));
        painter->drawText(QPoint(coord(left + h + 5), coord(top + h / 2 + 5)), legend_label(piece));
    }
}

// Each label in a rounded box at the end of a leader line drawn outward from the middle of its
// slice, walking back from the end angle that draw left.
void stat_chart::draw_round_legend(QPainter* painter) const {
    const QFontMetrics metrics = painter->fontMetrics();
    double end = angle;
    for (int i = pieces.size() - 1; i >= 0; --i) {
        const stat_chart_piece& piece = pieces[i];
        const double half_sweep = -0.5 * sweep_of(piece);
        const double middle = end + half_sweep;
        const double radians = middle * kPi / 180.0;
        QPointF rim = pointAt(middle, 0, 0);
        QPointF outer = pointAt(middle, width + 100, height + 100);
        if (lower_half(quadrant(middle))) {
            rim.ry() += depth / 2;
            outer.ry() += depth / 2;
        }
        painter->drawLine(QLine(coord(rim.x()), coord(rim.y()), coord(outer.x()), coord(outer.y())));

        const QString label = legend_label(piece);
        const double box_width = metrics.horizontalAdvance(label) + 10;
        const int box_height = metrics.height() + 10;
        // The box touches the line's end: to its right at 0 degrees, to its left at 180.
        const double box_left = outer.x() - box_width / 2 + box_width / 2 * std::cos(radians);
        const double box_bottom = outer.y() + box_height / 2.0 + box_height / 2.0 * std::sin(radians);
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter->drawRoundedRect(QRect(coord(box_left), coord(box_bottom), coord(box_width), -box_height), 25,
                                 25, Qt::RelativeSize);
        painter->drawText(QPoint(coord(box_left + 5), coord(box_bottom - box_height / 2.0 + 5)), label);
        end = middle + half_sweep;
    }
}
