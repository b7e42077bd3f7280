#include "stats/statistics_helpers.h"
#include "test_registry.h"

#include <QColor>
#include <QTest>
#include <cmath>

namespace {

// The most options a question can have: A to L.
constexpr int kOptions = 12;

// Brightness as a greyscale print shows it (ITU-R BT.601 weights).
double luma(const QColor& colour) {
    return 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
}

double rgb_distance(const QColor& a, const QColor& b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

QString piece_name(int index) {
    return index < kOptions ? QString(QLatin1Char(char('A' + index))) : QStringLiteral("NC");
}

// The colours of a pie of twelve options and NC, as the distribution pages give them.
QVector<QColor> option_colours() {
    const QStringList palette = chart_colors();
    QVector<QColor> colours;
    for (int k = 0; k < kOptions; ++k)
        colours << QColor(palette.value(k));
    colours << QColor(QStringLiteral("black"));
    return colours;
}

} // namespace

class TestChartPalette : public QObject {
    Q_OBJECT
private slots:
    void the_first_four_options_keep_their_colours() {
        const QStringList palette = chart_colors();
        QCOMPARE(QColor(palette.value(0)), QColor("gold"));
        QCOMPARE(QColor(palette.value(1)), QColor("coral"));
        QCOMPARE(QColor(palette.value(2)), QColor("cyan"));
        QCOMPARE(QColor(palette.value(3)), QColor("violet"));
    }

    void every_option_and_nc_have_clearly_different_colours() {
        const QVector<QColor> colours = option_colours();
        for (int a = 0; a < colours.size(); ++a) {
            QVERIFY2(colours[a].isValid(), qPrintable(piece_name(a)));
            for (int b = a + 1; b < colours.size(); ++b)
                QVERIFY2(rgb_distance(colours[a], colours[b]) >= 80,
                         qPrintable(piece_name(a) + QLatin1Char('/') + piece_name(b)));
        }
    }

    // Thirteen greys share the scale with four colours given: the others stand about a thirteenth of
    // it apart from every colour and from each other. A to D among themselves are as they always were.
    void every_option_and_nc_differ_in_greyscale() {
        const QVector<QColor> colours = option_colours();
        for (int a = 0; a < colours.size(); ++a) {
            for (int b = a + 1; b < colours.size(); ++b) {
                if (a < 4 && b < 4)
                    continue;
                QVERIFY2(std::abs(luma(colours[a]) - luma(colours[b])) >= 19,
                         qPrintable(piece_name(a) + QLatin1Char('/') + piece_name(b)));
            }
        }
    }

    // A slice as pale as the page would vanish from it.
    void no_option_is_as_pale_as_the_page() {
        const QVector<QColor> colours = option_colours();
        for (int k = 0; k < colours.size(); ++k)
            QVERIFY2(luma(colours[k]) <= 230, qPrintable(piece_name(k)));
    }
};

SCORVO_TEST_CLASS(TestChartPalette)
#include "test_chart_palette.moc"
