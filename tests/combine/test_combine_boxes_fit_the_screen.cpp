// Combining a large class: every question and end box of the Combine window fits a 1024 x 768 screen
// with its buttons on it, whatever the number of sheets and pupils it tells of and however many cases
// it meets at once. Each list names its first items and counts the rest exactly; a box of many lists
// names fewer in each.

#include "box_fit_prompter.h"
#include "combine_fixtures.h"
#include "screen_run.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace combine_fixtures;

namespace {

constexpr int kSheets = 300;
constexpr int kPupilsOnSeveralSheets = 11;
constexpr int kSheetsEach = 10;

enum class LargeClass {
    GradedTwice,                // the same scans in both files, 11 pupils on ten sheets each
    CorrectedDifferentlyByHand, // the same scans, each corrected otherwise by hand in each file
    ScannedAgain,               // the same pupils on new scans in the second file
    EveryKindAtOnce,            // all of these, and IDs read in part that may be another file's pupil
};

QString sheet_row(const QString& name, const QString& id, const QString& answer = QStringLiteral("1")) {
    return (QStringList{"0", id, name, link_cell(name), "1", "02", answer, "1", "1"}).join(',');
}

QString sheet_name(int sheet) {
    return QStringLiteral("scan_%1.jpg").arg(sheet, 4, 10, QLatin1Char('0'));
}

// The first 110 sheets are eleven pupils' papers, ten each; every other sheet a pupil of its own.
QString pupil_of(int sheet) {
    const int pupil =
        sheet <= kPupilsOnSeveralSheets * kSheetsEach ? (sheet - 1) % kPupilsOnSeveralSheets + 1 : sheet;
    return QStringLiteral("2026%1").arg(pupil, 4, 10, QLatin1Char('0'));
}

QVector<ResultRows> large_class(LargeClass kind) {
    if (kind == LargeClass::EveryKindAtOnce) {
        QVector<ResultRows> files = large_class(LargeClass::GradedTwice);
        const QVector<ResultRows> corrected = large_class(LargeClass::CorrectedDifferentlyByHand);
        for (int f = 0; f < 2; ++f) {
            for (int sheet = 1; sheet <= kSheets; ++sheet) {
                FileRow row = corrected[f][sheet - 1];
                row.row.replace("scan_", "hand_").replace(",2026", ",3026");
                row.read.replace("scan_", "hand_").replace(",2026", ",3026");
                row.scan += 1000;
                files[f] << row;
                const QString id = QStringLiteral("4026%1").arg(sheet, 4, 10, QLatin1Char('0'));
                files[f] << as_read(sheet_row(QStringLiteral("pupil_%1_%2.jpg").arg(sheet).arg(f), id),
                                    2000 + 2 * sheet + f);
                const QString partly = f == 0 ? QStringLiteral("5026%1").arg(sheet, 4, 10, QLatin1Char('0'))
                                              : QStringLiteral("5026%1?").arg(sheet, 3, 10, QLatin1Char('0'));
                files[f] << as_read(sheet_row(QStringLiteral("part_%1.jpg").arg(sheet), partly),
                                    4000 + 2 * sheet + f);
            }
        }
        return files;
    }
    QVector<ResultRows> files(2);
    for (int sheet = 1; sheet <= kSheets; ++sheet) {
        const QString name = sheet_name(sheet);
        const QString id = kind == LargeClass::GradedTwice
                               ? pupil_of(sheet)
                               : QStringLiteral("2026%1").arg(sheet, 4, 10, QLatin1Char('0'));
        const QString read = sheet_row(name, id);
        switch (kind) {
        case LargeClass::GradedTwice:
            files[0] << as_read(read, sheet);
            files[1] << as_read(read, sheet);
            break;
        case LargeClass::CorrectedDifferentlyByHand:
            files[0] << FileRow{sheet_row(name, id, "2"), read, sheet};
            files[1] << FileRow{sheet_row(name, id, "3"), read, sheet};
            break;
        case LargeClass::ScannedAgain:
            files[0] << as_read(read, sheet);
            files[1] << as_read(sheet_row("again_" + name, id), kSheets + sheet);
            break;
        }
    }
    return files;
}

QString tr_combine(const char* text) {
    return QCoreApplication::translate("combine_results", text);
}

} // namespace

Q_DECLARE_METATYPE(LargeClass)

class TestCombineBoxesFitTheScreen : public QObject {
    Q_OBJECT

private slots:
    // A second run of this program, on an offscreen screen of 1024 x 768, combines the class; each case
    // in a run of its own, so that a loaded machine gives every one the whole wait.
    void every_box_fits_1024_x_768_data() {
        QTest::addColumn<QString>("tag");
        const QStringList tags = scorvo_test::data_tags_of(QStringLiteral("CombineBoxesOnThisScreen"),
                                                           QStringLiteral("every_box_fits"));
        for (const QString& tag : tags)
            QTest::newRow(qPrintable(tag)) << tag;
        if (tags.size() < 6)
            QTest::newRow("the cases could not be listed") << QString();
    }
    void every_box_fits_1024_x_768() {
        QFETCH(QString, tag);
        QVERIFY(!tag.isEmpty());
        const scorvo_test::ScreenRun run =
            scorvo_test::run_class_on_screen(QStringLiteral("CombineBoxesOnThisScreen"), QSize(1024, 768),
                                             {QStringLiteral("every_box_fits:") + tag});
        const QByteArray& output = run.output;
        QVERIFY2(run.finished, output.constData());
        QVERIFY2(output.contains(" 0 failed, 0 skipped"), output.constData());
    }
};
SCORVO_TEST_CLASS(TestCombineBoxesFitTheScreen)

// The run that TestCombineBoxesFitTheScreen starts; on its own it has no screen size to check against.
class CombineBoxesOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    void every_box_fits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<LargeClass>("kind");
        QTest::addColumn<QString>("rule");      // the rule chosen in the first question
        QTest::addColumn<int>("boxes");         // the boxes shown, the end box the last
        QTest::addColumn<int>("rows");          // the rows of the combined file
        QTest::addColumn<QStringList>("asked"); // what the first question tells, counts included
        QTest::addColumn<QStringList>("told");  // what the end box tells
        const QStringList graded_twice_asked{
            "300 sheets are the same scan in more than one file",
            "scan_0008.jpg (the row of file 2) and 292 more.",
            "11 pupils are on more than one sheet of one file",
            "and 7 more.",
        };
        const QStringList graded_twice_told{
            "11 pupils are on more than one row of the combined file, from more than one sheet of one file",
            "scan_0023.jpg in file 2 and 7 more",
            "and 7 more.",
        };
        QTest::newRow("graded twice, one row per sheet")
            << "en" << LargeClass::GradedTwice << "Keep one row per sheet" << 2 << kSheets
            << graded_twice_asked << graded_twice_told;
        QTest::newRow("graded twice, all rows")
            << "en" << LargeClass::GradedTwice << "Keep all rows" << 2 << 2 * kSheets << graded_twice_asked
            << QStringList{"190 pupils are on more than one row", "and 188 more.", "and 9 more.",
                           "and 296 more."};
        QTest::newRow("graded twice, Spanish")
            << "es" << LargeClass::GradedTwice << "Keep one row per sheet" << 2 << kSheets
            << QStringList{QString::fromUtf8("300 hojas"), QString::fromUtf8(" y 292 más."),
                           QString::fromUtf8(" y 7 más.")}
            << QStringList{QString::fromUtf8(" y 7 más.")};
        QTest::newRow("corrected differently by hand")
            << "en" << LargeClass::CorrectedDifferentlyByHand << "Keep one row per sheet" << 3 << kSheets
            << QStringList{"300 sheets hold different values in different files",
                           "scan_0004.jpg (answer 1: B in file 1 (by hand), C in file 2 (by hand)) and 296 "
                           "more."}
            << QStringList{};
        QTest::newRow("every kind at once")
            << "es" << LargeClass::EveryKindAtOnce << "Keep all rows" << 2 << 8 * kSheets
            << QStringList{QString::fromUtf8("600 hojas"),
                           QString::fromUtf8(" y 596 más."),
                           QString::fromUtf8("300 hojas tienen valores distintos"),
                           QString::fromUtf8("300 alumnos"),
                           QString::fromUtf8(" y 298 más."),
                           QString::fromUtf8("11 alumnos"),
                           QString::fromUtf8(" y 9 más.")}
            << QStringList{QString::fromUtf8("790 alumnos"), QString::fromUtf8(" y 788 más."),
                           QString::fromUtf8(" y 896 más.")};
        QTest::newRow("scanned again")
            << "en" << LargeClass::ScannedAgain << "Keep one row per pupil" << 2 << kSheets
            << QStringList{"300 pupils have the same complete ID, code and group on different scans",
                           "and 296 more."}
            << QStringList{};
    }
    void every_box_fits() {
        QFETCH(QString, language);
        QFETCH(LargeClass, kind);
        QFETCH(QString, rule);
        QFETCH(int, boxes);
        QFETCH(int, rows);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, told);
        const QSize screen = scorvo_test::screen_of_this_run();
        if (!screen.isValid())
            QSKIP("Started by TestCombineBoxesFitTheScreen on a screen of a given size.");
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_") + language));
        QCoreApplication::installTranslator(&translator);
        const auto remove_translator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        scorvo_test::BoxFitPrompter prompter;
        prompter.check_choices.enqueue(true); // a sheet's values go for every sheet after it
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString output =
            combine_in_window(dir, prompter, make_files(dir, large_class(kind)),
                              {tr_combine(rule.toUtf8().constData()), tr_combine("Values of file 1")});

        QCOMPARE(prompter.messages.size(), boxes);
        QVERIFY2(prompter.misfits.isEmpty(), qPrintable(prompter.misfits.join('\n')));
        QCOMPARE(prompter.box_sizes.size(), boxes);
        const QString question = prompter.messages.first().text;
        for (const QString& text : asked)
            QVERIFY2(question.contains(text), qPrintable(text + "\n---\n" + question));
        const QString end_box =
            prompter.messages.last().text + "\n" + prompter.messages.last().informative_text;
        QCOMPARE(prompter.messages.last().text, tr_combine("Files correctly combined!!!"));
        for (const QString& text : told)
            QVERIFY2(end_box.contains(text), qPrintable(text + "\n---\n" + end_box));
        QCOMPARE(rows_after_header(output).size(), rows);
    }
};
SCORVO_TEST_CLASS(CombineBoxesOnThisScreen)

#include "test_combine_boxes_fit_the_screen.moc"
