// The dated results folder of a correction and the folder texts of the correction panel.

#include "app/correction_folders.h"
#include "test_registry.h"

#include <QTest>

class TestCorrectionFolders : public QObject {
    Q_OBJECT
private slots:
    // The name is day, month and year joined by underscores, with no zero padding: 5 March 2014
    // gives 5_3_2014, not 05_03_2014.
    void names_the_results_folder_by_the_date_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        QTest::newRow("no leading zeros") << QDate(2014, 3, 5) << QStringLiteral("5_3_2014");
        QTest::newRow("two digits each") << QDate(2026, 12, 13) << QStringLiteral("13_12_2026");
        QTest::newRow("day first") << QDate(2026, 1, 31) << QStringLiteral("31_1_2026");
    }
    void names_the_results_folder_by_the_date() {
        QFETCH(QDate, date);
        QTEST(date_folder_name(date), "name");
    }

    void reads_the_clock_it_is_given() {
        set_clock_hook([] { return QDate(2014, 3, 5); });
        QCOMPARE(clock_today(), QDate(2014, 3, 5));
        // An empty hook puts clock_today() back on the system date. The hook belongs to no object
        // in this test, so nothing else here would remove it, and later callers would go on
        // reading 2014.
        set_clock_hook({});
        QCOMPARE(clock_today(), QDate::currentDate());
    }

    void ends_a_folder_with_one_slash_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("field");
        // An empty folder stays empty. Adding the slash here as well would turn "no folder" into
        // "/", the root of the file system.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("/data/my scans") << QStringLiteral("/data/my scans/");
        // A folder that already ends in a slash gains no second one, so applying the function
        // twice is harmless.
        QTest::newRow("already ended") << QStringLiteral("/data/out/") << QStringLiteral("/data/out/");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    }
    void ends_a_folder_with_one_slash() {
        QFETCH(QString, folder);
        QTEST(folder_field_text(folder), "field");
    }
};

SCORVO_TEST_CLASS(TestCorrectionFolders)
#include "test_correction_folders.moc"
