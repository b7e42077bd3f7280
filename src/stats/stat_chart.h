#pragma once
// The small chart of the statistics pages: a bar chart, a flat pie or a three-dimensional pie of
// named, coloured percentages with its legend, painted on any painter in the painter's own font.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QVector>

class QPainter;
class QPainterPath;
class QRect;

// One bar or slice: its name (for the legend), its colour and its value in percent.
class stat_chart_piece {
public:
    stat_chart_piece() = default;

    void setName(const QString& name);
    void setColour(const QColor& colour);
    void setColour(Qt::GlobalColor colour);
    void setPercent(float percent);

    QString name;
    QColor colour;
    float percent = 0.0f;
};

// A chart made, configured, drawn and dropped within one paint of a statistics page. Values are
// taken as given: nothing is clamped, sorted or normalised, and pie slices sweep 3.6 degrees per
// percent whatever the sum. Setters, addPiece and draw return 0.
class stat_chart {
public:
    stat_chart();

    int setPosition(double x, double y, double width, double height);
    int setLegendPosition(double legend_x, double legend_y);
    int setType(int type);
    int setLegendType(int legend_type);
    int setShadows(bool shadows);
    int setFont(const QFont& font);
    int addPiece(const QString& name, const QColor& colour, float percent);
    int addPiece(const QString& name, Qt::GlobalColor colour, float percent);

    // The angle in degrees less its whole turns; keeps its sign and fraction (-400 gives -40).
    double reduceAngle(double angle) const;
    // The quarter of the circle (1 to 4) in which the reduced angle lies; each boundary
    // belongs to the following quarter and a negative angle counts back from a whole turn.
    // An angle that is not a number lies in none: 0.
    int quadrant(double angle) const;
    // The point at angle on the ellipse of that size centred on the chart rectangle; a size of
    // 0 by 0 stands for the chart's own ellipse.
    QPointF pointAt(double angle, double width, double height) const;

    // Paints the chart of its type (0 bars, 1 pie, 2 three-dimensional pie; any other nothing)
    // into its rectangle. Leaves antialiasing on and the painter's pen and brush as it set them.
    int draw(QPainter* painter);
    // Paints the legend of its legend type (0 vertical list, 1 labels round the pie; any other
    // nothing). Comes after draw: the labels round the pie start from the angle draw leaves.
    void drawLegend(QPainter* painter);
    // How far below its origin a vertical list of that many pieces reaches, in a font of that height.
    static int listLegendExtent(int pieces, int font_height);

    // Running angle of the pie types: after draw, the end angle of the last slice.
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
    double width = 100.0;
    double height = 100.0;
    // Height of the side of the three-dimensional pie; 0 for the flat pie.
    double depth = 0.0;
    double legend_x = 120.0;
    double legend_y = 0.0;
    bool shadows = true;
    QVector<stat_chart_piece> pieces;
    int type = 2;
    int legend_type = 0;
    // Kept for callers that set it; the chart paints with the painter's font.
    QFont font;

private:
    QRect chart_rect() const;
    double total_sweep() const;
    void draw_pie_shadow(QPainter* painter, double sweep) const;
    QPainterPath wall_path(double start, double sweep) const;
    void draw_bars(QPainter* painter);
    void draw_flat_pie(QPainter* painter);
    void draw_3d_pie(QPainter* painter);
    void draw_list_legend(QPainter* painter) const;
    void draw_round_legend(QPainter* painter) const;
};
