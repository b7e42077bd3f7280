// A re-grade killed while it puts its results in the day's folder, and the folder read before another run
// comes: the results window, Combine and stats-dump first finish or clear what the kill left, so that no
// row is read beside another pupil's sheet, and a hand correction saved between the kill and the next
// run keeps every row beside its own sheet. All through the real run, the real results window and
// Combine.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "immutable_file.h"
#include "model/save_file.h"
#include "omr/correction_run.h"
#include "results/graded_sheet.h"
#include "results/run_placing.h"
#include "results/ui/combine_results.h"
#include "review/ui/correction_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using namespace grading_days;
using scorvo_test::ImmutableFile;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kSheets = 3;
// The changes a run makes while placing: the list, each earlier identity file taken away, the result
// file, each sheet's three files, the list gone.
constexpr int kFirstAfterResult = 1 + kSheets + 1;
constexpr int kChanges = 1 + kSheets + 1 + 3 * kSheets + 1;

const QString kLateId = QStringLiteral("40260009");

QString class_b_id(int pupil) {
    return QStringLiteral("3026000%1").arg(pupil);
}

// Every file of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> folder_files(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, read_file(dir.filePath(name)));
    return files;
}

bool copy_folder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

// Whether every sheet's image and box file in the folder are those of `day`, the folder of one whole
// run, but the image of `redrawn` (a pupil whose image a hand correction drew anew); `wrong` names the
// first that is not.
bool sheets_of(const QString& folder, const QMap<QString, QByteArray>& day, QString& wrong, int redrawn = 0) {
    const QMap<QString, QByteArray> files = folder_files(folder);
    for (int pupil = 1; pupil <= kSheets; ++pupil) {
        for (const QString& suffix : {kCorrectedImageSuffix, kBoxFileSuffix}) {
            if (pupil == redrawn && suffix == kCorrectedImageSuffix)
                continue;
            const QString name = scan_name(pupil) + suffix;
            if (files.value(name) != day.value(name)) {
                wrong = name;
                return false;
            }
        }
    }
    return true;
}

bool holds_placing_list(const QString& folder) {
    return !QDir(folder).entryList({".*.~placing"}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

class TestCombineKilledPlacing : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = the_exam();
    QVector<permutations_answers> keys{the_key()};
    QVector<evaluated_person> people;
    QMap<QString, QByteArray> class_a_day; // class A's day as graded
    QMap<QString, QByteArray> class_b_day; // the same folder once class B's re-grade placed everything
    QStringList cuts;                      // the folder as class B's re-grade left it at every change

    QString result_in(const QString& folder) const {
        return folder + "/" + result_file_name(QString::number(kTestCode));
    }

    CorrectionOutcome run(const QString& scans, const QString& output, const RunCallbacks& callbacks = {}) {
        ExamRunInput input;
        input.input_folder = dir.filePath(scans) + "/";
        input.output_folder = output + "/";
        input.exam = exam;
        input.answer_keys = keys;
        return run_exam_correction(input, callbacks);
    }

    // A copy of the folder as the kill at change `point` (from 1) left it.
    QString killed_at(int point, const QString& use) {
        const QString copy = dir.filePath(QStringLiteral("%1_%2").arg(use).arg(point));
        return copy_folder(cuts.value(point - 1), copy) ? copy : QString();
    }

    // Opens the results window on the folder's result file, as the main window does.
    correction_results* open_results(const QString& folder) {
        QString path = result_in(folder);
        return new correction_results(keys, path, exam, people, 0, nullptr);
    }

private slots:
    void initTestCase() {
        for (const QString& pile : {"class_a", "class_b", "late", "late_day"})
            QVERIFY(QDir().mkpath(dir.filePath(pile)));
        // A late pupil graded on a day of its own, to be combined with the day.
        QVERIFY(write_pupil_scan(dir.filePath("late/late_1.png"), 4, 99u, kLateId));
        QCOMPARE(int(run("late", dir.filePath("late_day")).end), int(RunEnd::kFinished));
        for (int pupil = 1; pupil <= kSheets; ++pupil) {
            QVERIFY(write_pupil_scan(dir.filePath("class_a/" + scan_name(pupil)), pupil, unsigned(pupil)));
            QVERIFY(write_pupil_scan(dir.filePath("class_b/" + scan_name(pupil)), pupil, unsigned(70 + pupil),
                                     class_b_id(pupil)));
        }
        // Class A graded; then class B, the same scan names, graded into the same folder.
        const QString day = dir.filePath("day");
        QVERIFY(QDir().mkpath(day));
        QCOMPARE(int(run("class_a", day).end), int(RunEnd::kFinished));
        class_a_day = folder_files(day);
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            const QString cut = dir.filePath(QStringLiteral("cut_%1").arg(cuts.size() + 1));
            QVERIFY(copy_folder(day, cut));
            cuts << cut;
        };
        QCOMPARE(int(run("class_b", day, callbacks).end), int(RunEnd::kFinished));
        QCOMPARE(cuts.size(), kChanges);
        class_b_day = folder_files(day);
    }

    // Killed before its result file took the earlier one's place, the re-grade left class A's rows; a
    // hand correction saved in the results window, then a run that places nothing (cancelled at its
    // first sheet): class A's rows stand beside class A's sheets, the correction kept.
    void a_hand_correction_saved_before_the_next_run_keeps_every_row_beside_its_sheet() {
        for (int point = 1; point < kFirstAfterResult; ++point) {
            const QString folder = killed_at(point, "saved");
            QVERIFY(!folder.isEmpty());
            ScriptedPrompter prompter;
            QPointer<correction_results> window(open_results(folder));
            QCOMPARE(window->treeWidget->topLevelItemCount(), kSheets);
            correct_answer(window, 1, 3, 2);
            QCOMPARE(answer_shown(window, 1, 3), QStringLiteral("C"));
            window->close();
            delete window.data();

            RunCallbacks cancel_at_once;
            cancel_at_once.canceled = [] { return true; };
            const CorrectionOutcome next = run("class_b", folder, cancel_at_once);
            QCOMPARE(int(next.end), int(RunEnd::kCanceled));
            QCOMPARE(int(next.earlier_results), int(EarlierResults::kKept));

            QStringList ids = result_ids(result_in(folder));
            ids.sort();
            QCOMPARE(ids, (QStringList{pupil_id(1), pupil_id(2), pupil_id(3)}));
            QCOMPARE(answer_in(result_row(result_in(folder), 1), 3), 'C');
            QString wrong;
            QVERIFY2(sheets_of(folder, class_a_day, wrong, 1),
                     qPrintable(QString::number(point) + ": " + wrong));
            // The corrected pupil's image is class A's drawn anew, not class B's.
            const QString image = scan_name(1) + kCorrectedImageSuffix;
            QVERIFY(read_file(folder + "/" + image) != class_b_day.value(image));
            // Each identity file left is class A's: none speaks for class B's scans.
            for (int pupil = 1; pupil <= kSheets; ++pupil) {
                const QString identity = scan_name(pupil) + kScanIdentitySuffix;
                QVERIFY2(!QFileInfo::exists(folder + "/" + identity) ||
                             read_file(folder + "/" + identity) == class_a_day.value(identity),
                         qPrintable(QString::number(point) + ": " + identity));
            }
            QVERIFY(!holds_placing_list(folder));
        }
    }

    // The results window and Combine read a folder the kill left only once the placing is finished or
    // cleared: the rows they read stand beside their own sheets at every point.
    void a_reader_finishes_or_clears_the_placing_first_data() {
        QTest::addColumn<QString>("reader");
        QTest::newRow("results window") << "window";
        QTest::newRow("combine") << "combine";
        QTest::newRow("stats-dump") << "stats-dump";
    }
    void a_reader_finishes_or_clears_the_placing_first() {
        QFETCH(QString, reader);
        for (int point = 1; point < kChanges; ++point) {
            const QString folder = killed_at(point, reader);
            QVERIFY(!folder.isEmpty());
            const bool placed = point >= kFirstAfterResult;
            // The reader that finishes a killed run's placing says so, once; one that clears it says
            // nothing.
            const QString list = QDir(folder).entryList({".*.~placing"}, QDir::Files | QDir::Hidden).value(0);
            QVERIFY(!list.isEmpty());
            const QString notice =
                QStringLiteral(
                    "A correction cut short on %1 while it put its results in %2 was finished: its "
                    "results are shown.")
                    .arg(QLocale().toString(QFileInfo(folder + "/" + list).lastModified(),
                                            QLocale::ShortFormat),
                         QDir::toNativeSeparators(QDir(folder).absolutePath()));
            ScriptedPrompter prompter;
            QStringList ids;
            QString told; // the tool's error output
            if (reader == "window") {
                QPointer<correction_results> window(open_results(folder));
                for (int row = 0; row < window->treeWidget->topLevelItemCount(); ++row)
                    ids << window->treeWidget->topLevelItem(row)->text(results_columns::kId);
                window->close();
                delete window.data();
            } else if (reader == "stats-dump") {
                QProcess tool;
                tool.start(QCoreApplication::applicationDirPath() + "/stats-dump",
                           {"--record",
                            "4321;;;4;;;4;;;1;;;1;;;1;;;0;;;Runs;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;;",
                            "--keys", "2+++1+++A;B;C;D", "--results", result_in(folder), "--out",
                            folder + "_statistics"});
                QVERIFY(tool.waitForFinished(120000));
                told = QString::fromUtf8(tool.readAllStandardError());
                QVERIFY2(tool.exitCode() == 0, qPrintable(told));
                ids = result_ids(result_in(folder));
            } else {
                const QString output = folder + "_combined/all.qz";
                QVERIFY(QDir().mkpath(folder + "_combined"));
                combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
                choose(window, prompter, {result_in(folder), result_in(dir.filePath("late_day"))}, output);
                prompter.button_choices << QStringLiteral("Keep one row per sheet");
                QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
                ids = result_ids(output);
                QVERIFY2(ids.removeAll(kLateId) == 1, qPrintable(prompter.last_text()));
                // The combined sheets are those of the rows.
                QString wrong;
                QVERIFY2(sheets_of(folder + "_combined", placed ? class_b_day : class_a_day, wrong),
                         qPrintable(QString::number(point) + ": " + wrong));
            }
            QStringList notices = told.contains(notice) ? QStringList{notice} : QStringList();
            for (const auto& message : prompter.messages)
                if (message.text.startsWith("A correction cut short on"))
                    notices << message.text;
            QCOMPARE(notices, placed ? QStringList{notice} : QStringList());
            ids.sort();
            const QStringList expected = placed ? QStringList{class_b_id(1), class_b_id(2), class_b_id(3)}
                                                : QStringList{pupil_id(1), pupil_id(2), pupil_id(3)};
            QCOMPARE(ids, expected);
            QString wrong;
            QVERIFY2(sheets_of(folder, placed ? class_b_day : class_a_day, wrong),
                     qPrintable(QString::number(point) + ": " + wrong));
            // Nothing of the placing is left: neither its list nor a copy of its files.
            QCOMPARE(QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // Killed once its result file stood, with a sheet's earlier image that cannot be replaced (immutable
    // here): the placing cannot be finished, and neither the results window nor Combine reads the folder
    // until it is; they say so. Once the file can be changed again the window finishes it and reads.
    void a_reader_that_cannot_finish_the_placing_refuses_the_folder() {
        const QString folder = killed_at(kFirstAfterResult, "locked");
        QVERIFY(!folder.isEmpty());
        const QString refusal =
            QStringLiteral("A correction was cut short while it put its results in %1, and "
                           "what it left cannot be finished now")
                .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
        {
            ImmutableFile lock(folder + "/" + scan_name(2) + kCorrectedImageSuffix);
            if (!lock.locked())
                QSKIP("The system cannot make a file immutable here.");
            ScriptedPrompter prompter;
            QPointer<correction_results> window(open_results(folder));
            QCOMPARE(window->treeWidget->topLevelItemCount(), 0);
            QVERIFY2(prompter.last_text().startsWith(refusal), qPrintable(prompter.last_text()));
            window->close();
            delete window.data();

            prompter.messages.clear();
            combine_results combine(QString::number(kTestCode), 1, 4, 4, nullptr);
            choose(combine, prompter, {result_in(folder)}, QString());
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY2(prompter.last_text().startsWith(refusal), qPrintable(prompter.last_text()));
            QVERIFY(holds_placing_list(folder));
        }
        ScriptedPrompter prompter;
        QPointer<correction_results> window(open_results(folder));
        QCOMPARE(window->treeWidget->topLevelItemCount(), kSheets);
        window->close();
        delete window.data();
        QString wrong;
        QVERIFY2(sheets_of(folder, class_b_day, wrong), qPrintable(wrong));
        QVERIFY(!holds_placing_list(folder));
    }

    // Another test graded into the same day, whose placing list is damaged (an older build's list):
    // the results window and Combine read this test's results as they stand, and refuse the other
    // test's result file alone, naming its list and the test to grade again.
    void another_tests_damaged_list_leaves_this_tests_results_readable() {
        const QString folder = dir.filePath("day_beside_a_damaged_list");
        QVERIFY(copy_folder(dir.filePath("day"), folder));
        const QString other = folder + "/" + result_file_name("5678");
        QVERIFY(QFile::copy(result_in(folder), other));
        const QString list = folder + "/." + result_file_name("5678") + ".~placing";
        QFile damaged(list);
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("a list an older build wrote\n") > 0);
        damaged.close();

        ScriptedPrompter prompter;
        QPointer<correction_results> window(open_results(folder));
        QCOMPARE(window->treeWidget->topLevelItemCount(), kSheets);
        window->close();
        delete window.data();
        combine_results combine(QString::number(kTestCode), 1, 4, 4, nullptr);
        choose(combine, prompter, {result_in(folder)}, QString());
        for (const auto& message : prompter.messages)
            QVERIFY2(!message.text.startsWith("A correction"), qPrintable(message.text));

        prompter.messages.clear();
        combine_results refused(QString::number(kTestCode), 1, 4, 4, nullptr);
        choose(refused, prompter, {other}, QString());
        QCOMPARE(prompter.messages.size(), 1);
        const QString text = prompter.last_text();
        QVERIFY2(text.startsWith("A correction was cut short while it put its results in"), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(QFileInfo(list).absoluteFilePath())) &&
                     text.contains("until test 5678 is corrected into this folder again"),
                 qPrintable(text));
        QVERIFY(QFile::exists(list));
    }

    // Combine into a folder another correction holds (a run grading into the day it writes in): it waits
    // the while a run waits, then writes nothing and says who writes; once the folder is let go it
    // combines, through copies of its own names, leaving the run's copies there as they were.
    void combine_into_a_held_folder_waits_and_writes_nothing() {
        const QString output_folder = dir.filePath("held_combined");
        QVERIFY(QDir().mkpath(output_folder));
        const QString output = output_folder + "/all.qz";
        const QByteArray words = FolderHold::words_of("5678");
        FolderHold run;
        QCOMPARE(int(run.take(output_folder, words, 0)), int(FolderHold::kHeld));
        const QString run_copy = unfinished_copy_path(output);
        QFile copy(run_copy);
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("the run's copy") > 0);
        copy.close();
        const QMap<QString, QByteArray> before = folder_files(output_folder);

        ScriptedPrompter prompter;
        combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
        choose(window, prompter, {result_in(dir.filePath("day")), result_in(dir.filePath("late_day"))},
               output);
        prompter.button_choices << QStringLiteral("Keep one row per sheet");
        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QVERIFY(waited.elapsed() >= kFolderHoldWaitMs - 500);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("The files were not combined and nothing was written: another correction is "
                           "writing in %1 right now: %2. Please, combine them again once that correction "
                           "has ended.")
                .arg(QDir::toNativeSeparators(output_folder), FolderHold::told(words)));
        QCOMPARE(folder_files(output_folder), before);

        run.release();
        prompter.button_choices << QStringLiteral("Keep one row per sheet");
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QStringList ids = result_ids(output);
        QVERIFY2(ids.removeAll(kLateId) == 1, qPrintable(prompter.last_text()));
        QCOMPARE(read_file(run_copy), QByteArray("the run's copy"));
        QCOMPARE(QDir(output_folder).entryList({".*"}, QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(run_copy).fileName()});
    }
};

SCORVO_TEST_CLASS(TestCombineKilledPlacing)
#include "test_combine_killed_placing.moc"
