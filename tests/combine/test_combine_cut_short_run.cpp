// A run cut short while it writes a sheet, into a results folder that already held another class's run
// of the same scan names, leaves no file of the other class beside its rows: combined with that other
// class's results through the real window, no pupil is lost at any point of any sheet's writing.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "immutable_file.h"
#include "omr/correction_run.h"
#include "results/scan_identity.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace combine_fixtures;
using namespace grading_days;
using scorvo_test::ScriptedPrompter;

using scorvo_test::ImmutableFile;

namespace {

constexpr int kSheets = 3;

// Class B's pupils have other IDs than class A's.
QString class_b_id(int pupil) {
    return QStringLiteral("3026000%1").arg(pupil);
}

bool copy_folder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    }
    return true;
}

} // namespace

class TestCombineCutShortRun : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    CorrectionOutcome run(const QString& scans, const QString& output, const RunCallbacks& callbacks = {}) {
        QDir().mkpath(output);
        ExamRunInput input;
        input.input_folder = dir.filePath(scans) + "/";
        input.output_folder = output + "/";
        input.exam = the_exam();
        input.answer_keys = {the_key()};
        return run_exam_correction(input, callbacks);
    }

private slots:
    void initTestCase() {
        // Two classes scanned on the same scanner: the same names, other pupils.
        for (const QString& pile : {"class_a", "class_b"})
            QDir().mkpath(dir.filePath(pile));
        for (int pupil = 1; pupil <= kSheets; ++pupil) {
            QVERIFY(write_pupil_scan(dir.filePath("class_a/" + scan_name(pupil)), pupil, unsigned(pupil)));
            QVERIFY(write_pupil_scan(dir.filePath("class_b/" + scan_name(pupil)), pupil, unsigned(50 + pupil),
                                     class_b_id(pupil)));
        }
    }

    void no_pupil_is_lost_at_any_point() {
        // Class A graded into the day's folder, its results kept aside; then class B graded into the same
        // folder, the folder copied as it stands at every point of every sheet's writing.
        const QString today = dir.filePath("results/2026_03_02");
        QCOMPARE(int(run("class_a", today).end), int(RunEnd::kFinished));
        const QString kept_aside = dir.filePath("class_a_results");
        QVERIFY(copy_folder(today, kept_aside));
        const QString class_a = kept_aside + "/" + result_file_name(QString::number(kTestCode));
        QStringList cut_points;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            const QString cut = dir.filePath(QStringLiteral("cut_%1").arg(cut_points.size() + 1));
            QVERIFY(copy_folder(today, cut));
            cut_points << cut;
        };
        QCOMPARE(int(run("class_b", today, callbacks).end), int(RunEnd::kFinished));
        // The placing list, each sheet's earlier identity file taken away, the result file whole, each
        // sheet's image, box file and identity file, the list gone.
        QCOMPARE(cut_points.size(), 1 + kSheets + 1 + 3 * kSheets + 1);
        QFile class_a_file(class_a);
        QVERIFY(class_a_file.open(QIODevice::ReadOnly));
        const QByteArray class_a_bytes = class_a_file.readAll();

        QStringList class_a_ids;
        for (int pupil = 1; pupil <= kSheets; ++pupil)
            class_a_ids << pupil_id(pupil);
        for (const QString& cut : cut_points) {
            const QString class_b = cut + "/" + result_file_name(QString::number(kTestCode));
            // Cut before class B's results took their place: the folder holds class A's whole.
            QFile cut_file(class_b);
            QVERIFY(cut_file.open(QIODevice::ReadOnly));
            if (cut_file.readAll() == class_a_bytes)
                continue;
            ScriptedPrompter prompter;
            prompter.button_choices << QStringLiteral("Keep one row per sheet");
            const QString output = cut + "_combined/all.qz";
            QDir().mkpath(cut + "_combined");
            combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
            choose(window, prompter, {class_a, class_b}, output);
            QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

            // Different scans of different pupils: nothing to ask, every row kept.
            QVERIFY2(prompter.buttons_shown.isEmpty(),
                     qPrintable(cut + ": " + prompter.messages.value(0).text));
            // A sheet cut short before its image or box file has none to bring.
            QVERIFY2(prompter.last_text() == QStringLiteral("Files correctly combined!!!") ||
                         prompter.last_text().startsWith(QStringLiteral("Files combined, but ")),
                     qPrintable(cut + ": " + prompter.last_text()));
            const QStringList written = result_ids(class_b);
            for (const QString& id : written)
                QVERIFY2(id.startsWith(QStringLiteral("3026000")), qPrintable(cut + ": " + id));
            QStringList expected = class_a_ids + written;
            QStringList ids = result_ids(output);
            expected.sort();
            ids.sort();
            QCOMPARE(ids, expected);
        }
    }

    // An earlier run's identity file that cannot be taken away (made immutable here) would stand beside
    // the new row of its name: the run places nothing, and the folder keeps class A's results whole,
    // which a combine brings as they are.
    void a_stale_identity_that_stays_keeps_the_day() {
        const QString today = dir.filePath("results/2026_04_07");
        QCOMPARE(int(run("class_a", today).end), int(RunEnd::kFinished));
        const QString kept_aside = dir.filePath("class_a_results_again");
        QVERIFY(copy_folder(today, kept_aside));
        const QString class_a = kept_aside + "/" + result_file_name(QString::number(kTestCode));
        const QString stale = today + "/" + scan_name(2) + kScanIdentitySuffix;
        ImmutableFile lock(stale);
        if (!lock.locked())
            QSKIP("The system cannot make a file immutable here.");

        const CorrectionOutcome outcome = run("class_b", today);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kCannotChange));
        QCOMPARE(outcome.kept_sheets, QStringList{scan_name(2)});
        QVERIFY(QFileInfo::exists(stale));
        for (const SheetReport& sheet : outcome.sheets) {
            if (sheet.name == scan_name(2))
                QCOMPARE(int(sheet.verdict), int(SheetVerdict::kEarlierFilesKept));
        }
        const QString today_results = today + "/" + result_file_name(QString::number(kTestCode));
        QCOMPARE(result_ids(today_results), result_ids(class_a));
        QStringList ids = result_ids(today_results);
        ids.sort();
        QCOMPARE(ids, (QStringList{pupil_id(1), pupil_id(2), pupil_id(3)}));
    }
};

SCORVO_TEST_CLASS(TestCombineCutShortRun)
#include "test_combine_cut_short_run.moc"
