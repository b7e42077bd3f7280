/*
 * Checks the starting values of the global settings and the text of the theme style sheets. The
 * selection tests write the global style_theme, read back what theme_style_sheet() and
 * window_style_sheet() give, then restore it. That global is shared by the whole process, so
 * start_values holds only while whoever changes a setting puts it back.
 */
#include "model/global_settings.h"
#include "test_registry.h"

#include <QTest>

namespace {

// Prefix, colour triple and suffix together make one sheet. The suffix closes a brace that the
// prefix never opens, because window_style_sheet puts the name and "{" in front.
const QString kPrefix = QStringLiteral("qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:1, "
                                       "stop:0 rgba(255, 255, 255, 255), stop:0.417476 rgba(");
const QString kSuffix = QStringLiteral(", 255), stop:1 rgba(255, 255, 255, 255));}");

} // namespace

// Qt Test pairs a slot with its rows by name, theme_texts with theme_texts_data, so rename both
// together.
class TestGlobalSettings : public QObject {
    Q_OBJECT
private slots:
    void start_values() {
        QCOMPARE(style_theme, 0);
        QCOMPARE(decimal_separator, QStringLiteral("."));
        QCOMPARE(language_code, QStringLiteral("es"));
        QCOMPARE(font_size_offset, 0);
        QCOMPARE(first_question_field, 21);
    }

    void theme_texts_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blue, one blank")
            << theme_style_sheet_blue << "background: " + kPrefix + "84, 120, 210" + kSuffix;
        QTest::newRow("grey, two blanks")
            << theme_style_sheet_grey << "background:  " + kPrefix + "155, 155, 170" + kSuffix;
        QTest::newRow("black, two blanks")
            << theme_style_sheet_black << "background:  " + kPrefix + "70, 70, 70" + kSuffix;
        QTest::newRow("brown, two blanks")
            << theme_style_sheet_brown << "background:  " + kPrefix + "202, 169, 97" + kSuffix;
    }
    void theme_texts() {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        QCOMPARE(sheet, expected);
    }

    void theme_selection_data() {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("0 grey") << 0 << theme_style_sheet_grey;
        QTest::newRow("1 black") << 1 << theme_style_sheet_black;
        QTest::newRow("2 blue") << 2 << theme_style_sheet_blue;
        QTest::newRow("3 brown") << 3 << theme_style_sheet_brown;
        // Numbers outside 0 to 3, on either side, fall back to grey.
        QTest::newRow("4 grey") << 4 << theme_style_sheet_grey;
        QTest::newRow("-1 grey") << -1 << theme_style_sheet_grey;
    }
    void theme_selection() {
        QFETCH(int, theme);
        QFETCH(QString, sheet);
        const int32_t saved = style_theme;
        style_theme = theme;
        const QString selected = theme_style_sheet();
        const QString window = window_style_sheet(QStringLiteral("myQtApp"));
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the theme changed for later tests.
        style_theme = saved;
        QCOMPARE(selected, sheet);
        QCOMPARE(window, "myQtApp{" + sheet);
    }

    void window_sheet_is_one_closed_rule() {
        const int32_t saved = style_theme;
        style_theme = 3;
        const QString sheet = window_style_sheet(QStringLiteral("set_names"));
        style_theme = saved;
        QVERIFY(sheet.startsWith("set_names{background:  qlineargradient("));
        QVERIFY(sheet.endsWith(";}"));
        QCOMPARE(sheet.count(QLatin1Char('{')), 1);
        QCOMPARE(sheet.count(QLatin1Char('}')), 1);
        QVERIFY(sheet.contains("rgba(202, 169, 97, 255)"));
    }
};

SCORVO_TEST_CLASS(TestGlobalSettings)
#include "test_global_settings.moc"
