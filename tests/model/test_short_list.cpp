// A list in a box names its first items and counts the rest exactly, in either language.

#include "model/short_list.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {

// Numbered from 1, so sheets(3) is s1.png, s2.png, s3.png, and a count of 0 gives an empty list.
QStringList sheets(int count) {
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("s%1.png").arg(k);
    return names;
}

} // namespace

class TestShortList : public QObject {
    Q_OBJECT

private slots:
    void names_the_first_and_counts_the_rest_data() {
        QTest::addColumn<QString>("language"); // empty: the source texts
        QTest::addColumn<int>("items");
        // A negative value means that short_list is called with its default limit and separator;
        // the row's separator is then not used.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("list");
        const QString comma = QStringLiteral(", ");
        QTest::newRow("none") << "" << 0 << 3 << comma << "";
        QTest::newRow("one") << "" << 1 << 3 << comma << "s1.png";
        QTest::newRow("as many as shown") << "" << 3 << 3 << comma << "s1.png, s2.png, s3.png";
        // A rest of one is named instead of counted, so a limit of 3 gives four names for four
        // items. Counting starts at a rest of two, as the next row shows.
        QTest::newRow("one more is named") << "" << 4 << 3 << comma << "s1.png, s2.png, s3.png, s4.png";
        QTest::newRow("two more") << "" << 5 << 3 << comma << "s1.png, s2.png, s3.png and 2 more";
        QTest::newRow("300 sheets") << "" << 300 << 8 << comma
                                    << "s1.png, s2.png, s3.png, s4.png, s5.png, s6.png, s7.png, s8.png and "
                                       "292 more";
        QTest::newRow("default: eight names") << "" << 10 << -1 << comma
                                              << "s1.png, s2.png, s3.png, s4.png, s5.png, s6.png, s7.png, "
                                                 "s8.png and 2 more";
        // Eleven items with four named and 7 counted: this row also ties kListedEntries to 4.
        QTest::newRow("entries") << "" << 11 << kListedEntries << "; "
                                 << "s1.png; s2.png; s3.png; s4.png and 7 more";
        // With a line break as separator the rest is set off by that separator, where the other
        // lists have a space before "and".
        QTest::newRow("lines: the rest on a line of its own") << "" << 12 << 2 << "\n"
                                                              << "s1.png\ns2.png\nand 10 more";
        // A limit of 0 is raised to 1, so the list never consists of a count alone: 5 - 1 = 4
        // more.
        QTest::newRow("none shown still names one") << "" << 5 << 0 << comma << "s1.png and 4 more";
        QTest::newRow("English, two more") << "en" << 5 << 3 << comma << "s1.png, s2.png, s3.png and 2 more";
        QTest::newRow("English") << "en" << 300 << 2 << comma << "s1.png, s2.png and 298 more";
        QTest::newRow("Spanish") << "es" << 300 << 2 << comma
                                 << QString::fromUtf8("s1.png, s2.png y 298 más");
        QTest::newRow("Spanish lines") << "es" << 4 << 1 << "\n" << QString::fromUtf8("s1.png\ny 3 más");
    }
    void names_the_first_and_counts_the_rest() {
        QFETCH(QString, language);
        QFETCH(int, items);
        QFETCH(int, shown);
        QFETCH(QString, separator);
        QFETCH(QString, list);
        QTranslator translator;
        if (!language.isEmpty()) {
            // The name is given without its ending; QTranslator tries it with .qm added.
            QVERIFY(translator.load(QStringLiteral(":/myresources/trans_") + language));
            QCoreApplication::installTranslator(&translator);
        }
        // A failing QCOMPARE returns from the function at once, so the removal is left to a guard.
        // Being declared after the translator, it runs before the translator is destroyed. For the
        // rows with no language nothing was installed, and the removal does nothing.
        const auto remove_translator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QCOMPARE(shown < 0 ? short_list(sheets(items)) : short_list(sheets(items), shown, separator), list);
    }
};
SCORVO_TEST_CLASS(TestShortList)

#include "test_short_list.moc"
