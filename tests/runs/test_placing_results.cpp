// A re-grade into a folder that holds a day's results places all of its results or none. On a full
// disk, or where a file cannot be changed, the day stays byte for byte and the box says why; killed at
// any step of the placing, the folder holds the earlier result file or the new one whole, no row stands
// beside another scan's identity file, and the next run finishes or clears what the kill left.

#include "folder_bytes.h"
#include "immutable_file.h"
#include "model/save_file.h"
#include "named_pipes.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/marking.h"
#include "results/result_file.h"
#include "results/run_placing.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace runs_test;
using scorvo_test::folder_contents;
using scorvo_test::ImmutableFile;
using scorvo_test::read_all;

namespace {

constexpr int kCode = 147;
constexpr int kSheets = 3;

// The same names in both classes, other pupils and other scans in the second.
ExamMarks marks_of(int sheet, bool second_class) {
    QStringList answers{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
    answers[1] = QString(QChar('A' + sheet));
    return ExamMarks{kCode, QStringLiteral("%1271828%2").arg(second_class ? 5 : 2).arg(sheet), "2", "07",
                     answers};
}

bool copy_folder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(from + name, to + name))
            return false;
    return true;
}

QStringList data_rows(const QByteArray& file) {
    QStringList lines = QString::fromUtf8(file).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression("^PAGE ID,.*")));
    return header < 0 ? QStringList{"<no header>"} : lines.mid(header + 1);
}

const QString kKept = QStringLiteral("The results that were in the folder are kept as they were.");

} // namespace

class TestPlacingResults : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    int days = 0;

    QString folder(const QString& name) const { return dir.filePath(name) + "/"; }
    QString result_name() const { return result_file_name(QString::number(kCode)); }

    CorrectionOutcome run(const QString& scans, const QString& results, const RunCallbacks& callbacks = {}) {
        return run_exam_correction(ExamRunInput{scans, results, exam, {}, false}, callbacks);
    }

    QStringList cuts; // the folder as the second class's re-grade over a day left it at every change

    // The changes a placing makes: its list, each earlier identity file taken away, the result file, each
    // sheet's three files, its list gone; the first after the result file took its place.
    static constexpr int kFirstAfterResult = 1 + kSheets + 1;

    // A copy of the folder as a re-grade killed at change `point` (from 1) left it.
    QString killed_at(int point) {
        if (cuts.isEmpty()) {
            const QString results = graded_day();
            if (results.isEmpty())
                return QString();
            RunCallbacks callbacks;
            callbacks.sheet_file_changed = [&](const QString&) {
                const QString cut = folder(QStringLiteral("kill_%1").arg(cuts.size() + 1));
                if (copy_folder(results, cut))
                    cuts << cut;
            };
            if (run(folder("second"), results, callbacks).end != RunEnd::kFinished)
                return QString();
        }
        const QString copy = folder(QStringLiteral("killed_%1_%2").arg(point).arg(++days));
        return copy_folder(cuts.value(point - 1), copy) ? copy : QString();
    }

    QString list_in(const QString& results) const { return results + "." + result_name() + ".~placing"; }

    // What the core reader makes of the folder's result file.
    ResultLoad load(const QString& results) const {
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults loaded;
        return read_file_results(results + result_name(), results, {}, settings, records, loaded);
    }

    // The second class corrected into results as the correction window starts it.
    int correct_second_class(const QString& results) {
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        return correct_exam_folder(folder("second"), exam, results, keys, str_punctuation(), people, false,
                                   nullptr);
    }

    // The first class graded into a day's folder of its own.
    QString graded_day() {
        const QString results = folder(QStringLiteral("day_%1").arg(++days));
        if (!QDir().mkpath(results) || run(folder("first"), results).corrected_images.size() != kSheets)
            return QString();
        return results;
    }

    // Whether every row of the result file in the folder stands beside no identity file but its own.
    static bool rows_beside_their_own_identity(const QMap<QString, QByteArray>& contents,
                                               const QString& result_name, QString& wrong) {
        for (const QString& row : data_rows(contents.value(result_name))) {
            const QString identity = row.section(',', 2, 2) + "_corrected.scan";
            if (contents.contains(identity) &&
                !contents.value(identity).contains("GRADED_ROW:" + row.toUtf8())) {
                wrong = row;
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(folder("first")) && QDir().mkpath(folder("second")));
        for (int sheet = 1; sheet <= kSheets; ++sheet) {
            const QString name = QStringLiteral("s%1.png").arg(sheet);
            QVERIFY(write_scan(filled_exam_page(exam, marks_of(sheet, false)), folder("first") + name,
                               ordinary_scan(unsigned(sheet))));
            QVERIFY(write_scan(filled_exam_page(exam, marks_of(sheet, true)), folder("second") + name,
                               ordinary_scan(unsigned(40 + sheet))));
        }
    }

    // A disk with room for a few bytes of each file only: the result file's copy, a row or an image.
    void a_full_disk_keeps_the_day_data() {
        QTest::addColumn<qint64>("room"); // bytes any one file may hold
        QTest::newRow("no room for the result file") << qint64(100);
        QTest::newRow("no room for an image") << qint64(6000);
        QTest::newRow("room for the files but the images") << qint64(20000);
    }
    void a_full_disk_keeps_the_day() {
        QFETCH(qint64, room);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        scorvo_test::ScriptedPrompter prompter;
        {
            scorvo_test::FileSizeLimit full(room);
            QVERIFY(full.active());
            QCOMPARE(correct_second_class(results), 0);
        }
        QCOMPARE(folder_contents(results), before);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The results of this correction could not be written: the disk is full."));
        QVERIFY2(prompter.messages[0].informative_text.startsWith(
                     "Please, free some space on the disk of the results folder and correct the tests again."
                     "\n\nThese files were not written:\n" +
                     results),
                 qPrintable(prompter.messages[0].informative_text));
        QVERIFY2(prompter.messages[0].informative_text.endsWith("\n\n" + kKept),
                 qPrintable(prompter.messages[0].informative_text));
        // And with room again the run replaces the day whole.
        const CorrectionOutcome outcome = run(folder("second"), results);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kReplaced));
        QCOMPARE(data_rows(read_all(results + result_name())).size(), kSheets);
    }

    // A result file that cannot be changed (immutable here, which holds for the super-user too) is not
    // told as a full disk or a missing folder, and nothing of the day changes.
    void a_result_file_that_cannot_be_changed_keeps_the_day() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        scorvo_test::ScriptedPrompter prompter;
        {
            ImmutableFile lock(results + result_name());
            if (!lock.locked())
                QSKIP("The system cannot make a file immutable here.");
            QCOMPARE(correct_second_class(results), 0);
        }
        QCOMPARE(folder_contents(results), before);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("The results of this correction could not be "
                                                           "written: a file or folder cannot be changed."));
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral("Please, check that you have the right to change the results folder and its "
                                "files, that none of them is locked or read-only, and correct the tests "
                                "again.\n\nThese files were not written:\n") +
                     results + result_name() + "\n\n" + kKept);
    }

    // A run refused before it reads a sheet, into a folder that holds results, says they are kept.
    void every_refusal_says_the_results_are_kept_data() {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a test that cannot be corrected") << "test";
        QTest::newRow("a scans folder that holds results") << "scans";
        QTest::newRow("a results folder inside the scans folder") << "inside";
    }
    void every_refusal_says_the_results_are_kept() {
        QFETCH(QString, refusal);
        QString results = graded_day();
        QVERIFY(!results.isEmpty());
        exam_parameters test = exam;
        QString scans = folder("second");
        if (refusal == "test") {
            test = exam_record(kCode, 0, 4);
        } else if (refusal == "scans") {
            scans = graded_day();
        } else {
            scans = folder("nested_" + QString::number(days));
            results = scans + "day/";
            QVERIFY(QDir().mkpath(results));
            QCOMPARE(run(folder("first"), results).corrected_images.size(), std::size_t(kSheets));
        }
        const QMap<QString, QByteArray> before = folder_contents(results);
        scorvo_test::ScriptedPrompter prompter;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(scans, test, results, keys, str_punctuation(), people, false, nullptr),
                 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QVERIFY2(prompter.messages[0].informative_text.endsWith("\n\n" + kKept),
                 qPrintable(prompter.messages[0].informative_text));
        QCOMPARE(folder_contents(results), before);
    }

    // A link, a folder or a pipe where a file of the run goes (a shared link, a sync tool's placeholder, a
    // folder made by mistake) refuses the run before anything is removed or placed: the day stays byte
    // for byte and the refusal names the entry in the way.
    void an_entry_in_the_way_refuses_the_run_data() {
        QTest::addColumn<QString>("name"); // in the results folder; "<list>": the hidden placing list's
        QTest::addColumn<QString>("kind"); // "folder", "link" or "pipe"
        const QStringList names{"s1.png_corrected.jpg", "s2.png_corrected.vbx", "s3.png_corrected.scan",
                                "<list>"};
        for (const QString& name : names)
            for (const QString& kind : {"folder", "link", "pipe"})
                QTest::newRow(qPrintable(name + " " + kind)) << name << kind;
    }
    void an_entry_in_the_way_refuses_the_run() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        // The list's name as a run writes it: hidden, beside the result file.
        const QString entry = name == "<list>" ? results + "." + result_name() + ".~placing" : results + name;
        QVERIFY(!QFileInfo::exists(entry) || QFile::remove(entry));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(entry));
        else if (kind == "link")
            QVERIFY(scorvo_test::make_link(folder("first") + "s1.png", entry));
        else
            QVERIFY(scorvo_test::make_named_pipe(entry));
        const QMap<QString, QByteArray> before = folder_contents(results);

        const CorrectionOutcome outcome = run(folder("second"), results);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileRefused));
        QVERIFY2(outcome.refusal.startsWith(QDir::toNativeSeparators(entry) + " is a link, a folder, a pipe "
                                                                              "or a device"),
                 qPrintable(outcome.refusal));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
        QVERIFY(outcome.corrected_images.empty());
        QCOMPARE(folder_contents(results), before);
    }

    // An earlier image or box file that cannot be removed (immutable here) keeps the day as the earlier
    // identity file does: nothing is placed and the sheet is named.
    void an_earlier_image_or_box_file_that_cannot_go_keeps_the_day_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("image") << "s2.png_corrected.jpg";
        QTest::newRow("box file") << "s2.png_corrected.vbx";
    }
    void an_earlier_image_or_box_file_that_cannot_go_keeps_the_day() {
        QFETCH(QString, name);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        CorrectionOutcome outcome;
        {
            ImmutableFile lock(results + name);
            if (!lock.locked())
                QSKIP("The system cannot make a file immutable here.");
            outcome = run(folder("second"), results);
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kCannotChange));
        QCOMPARE(outcome.kept_sheets, QStringList{"s2.png"});
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
        QCOMPARE(folder_contents(results), before);
    }

    // A placing a killed run left that cannot be finished now (a folder stands where a sheet's image
    // goes) is never run over: a run that would not touch that sheet is refused all the same, and the
    // folder, its list and its copies, stays byte for byte for the placing to be finished.
    void a_run_does_not_carry_on_over_a_placing_it_cannot_finish() {
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        const QString image = results + "s2.png_corrected.jpg";
        QVERIFY(QFile::remove(image) && QDir().mkpath(image));
        const QString one_sheet = folder("second_s1");
        QVERIFY(QDir().mkpath(one_sheet));
        QVERIFY(QFile::exists(one_sheet + "s1.png") ||
                QFile::copy(folder("second") + "s1.png", one_sheet + "s1.png"));
        const QMap<QString, QByteArray> before = folder_contents(results);
        QVERIFY(before.contains("." + result_name() + ".~placing"));

        const CorrectionOutcome outcome = run(one_sheet, results);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(outcome.unwritten_files, QStringList{list_in(results)});
        QCOMPARE(folder_contents(results), before);
        QCOMPARE(int(load(results)), int(ResultLoad::PlacingLeft));
    }

    // A placing list that cannot be written (the disk full as the run starts to place) stops the
    // placing before anything is changed: the day stays byte for byte.
    void a_placing_list_that_cannot_be_written_stops_the_placing() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        std::optional<scorvo_test::FileSizeLimit> full;
        RunCallbacks callbacks;
        callbacks.placing = [&] { full.emplace(64); };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QVERIFY(full && full->active());
        full.reset();
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kDiskFull));
        QVERIFY2(outcome.unwritten_files.contains(list_in(results)),
                 qPrintable(outcome.unwritten_files.join(", ")));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
        QCOMPARE(folder_contents(results), before);
    }

    // A list whose lines are whole and whose end line is their digest, but which names a file out of the
    // folder ("../"), is not one this program wrote: nothing is put in place by it, not even where the
    // copy it names is there, and the folder is refused as damaged.
    void a_placing_list_naming_a_path_out_of_the_folder_is_not_followed() {
        const QString results = folder("escape/day");
        QVERIFY(QDir().mkpath(results));
        const QString outside = folder("escape") + "outside.jpg";
        const QByteArray own = "the teacher's own file";
        const QByteArray intruder = "bytes a list put out of its folder";
        const QByteArray result = "the result file as the list says it";
        QVERIFY(save_file_outcome(outside, own) == SaveOutcome::kSaved);
        QVERIFY(save_file_outcome(results + result_name(), result) == SaveOutcome::kSaved);
        QFile copy(unfinished_copy_path(results + "../outside.jpg"));
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(intruder) == intruder.size());
        copy.close();
        const auto line = [](const QByteArray& bytes, const QByteArray& name) {
            return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' ' +
                   QByteArray::number(bytes.size()) + ' ' + name + '\n';
        };
        const QByteArray lines = line(result, result_name().toUtf8()) + line(intruder, "../outside.jpg");
        QVERIFY(save_file_outcome(list_in(results),
                                  lines + "end " +
                                      QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() +
                                      '\n') == SaveOutcome::kSaved);

        QCOMPARE(int(settle_left_placing(results).state), int(LeftPlacing::kDamaged));
        QCOMPARE(read_all(outside), own);
        QCOMPARE(read_all(copy.fileName()), intruder);
        QVERIFY(QFile::exists(list_in(results)));
    }

    // A placing list that cannot be read whole, once the new result file stood and the sheets' copies
    // waited, is never taken for "nothing to do": readers refuse the folder, which stays byte for byte
    // (a run that places nothing leaves it so), until a run places its own results over it.
    void a_damaged_placing_list_refuses_the_folder_until_a_run_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("result digest differs") << "digest";
        QTest::newRow("cut short at a line end") << "lines";
        QTest::newRow("cut short in a line") << "cut";
        QTest::newRow("over the size bound") << "large";
    }
    void a_damaged_placing_list_refuses_the_folder_until_a_run() {
        QFETCH(QString, damage);
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        QByteArray list = read_all(list_in(results));
        QVERIFY(list.contains("\nend "));
        if (damage == "digest")
            list[3] = list[3] == 'a' ? 'b' : 'a';
        else if (damage == "lines")
            list = list.left(list.indexOf('\n', list.indexOf('\n') + 1) + 1);
        else if (damage == "cut")
            list.chop(list.size() - list.lastIndexOf('\n', list.size() - 2) - 20);
        else
            list += QByteArray(33 << 20, '\n');
        QFile file(list_in(results));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(list) == list.size());
        file.close();
        const QMap<QString, QByteArray> before = folder_contents(results);

        QCOMPARE(int(load(results)), int(ResultLoad::PlacingDamaged));
        QVERIFY(result_load_message(ResultLoad::PlacingDamaged, results + result_name())
                    .startsWith("A correction was cut short while it put its results in " +
                                QDir::toNativeSeparators(QDir(results).absolutePath())));
        QCOMPARE(folder_contents(results), before);
        RunCallbacks cancel_at_once;
        cancel_at_once.canceled = [] { return true; };
        QCOMPARE(int(run(folder("second"), results, cancel_at_once).end), int(RunEnd::kCanceled));
        QVERIFY(QFile::exists(list_in(results)));
        QCOMPARE(int(load(results)), int(ResultLoad::PlacingDamaged));

        const CorrectionOutcome outcome = run(folder("first"), results);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
        QCOMPARE(int(load(results)), int(ResultLoad::Loaded));
        const QMap<QString, QByteArray> after = folder_contents(results);
        for (const QString& name : after.keys())
            QVERIFY2(!name.startsWith('.'), qPrintable(name));
        QString wrong;
        QVERIFY2(rows_beside_their_own_identity(after, result_name(), wrong), qPrintable(wrong));
        QCOMPARE(data_rows(after.value(result_name())).size(), kSheets);
    }

    // A reader that meets a placing under way (here in the run's own change callback, the list written
    // and locked) says a correction is still writing its results there, and takes nothing of it: the
    // run places every file of its own.
    void a_reader_beside_a_running_placing_says_it_is_running() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        QStringList said;
        int changes = 0;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            if (++changes != 1)
                return;
            const ResultLoad loaded = load(results);
            said << QString::number(int(loaded)) << result_load_message(loaded, results + result_name());
        };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QCOMPARE(said.value(0), QString::number(int(ResultLoad::PlacingRunning)));
        QCOMPARE(said.value(1), QStringLiteral("A correction is still writing its results in %1; open them "
                                               "again in a moment.")
                                    .arg(QDir::toNativeSeparators(QDir(results).absolutePath())));
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kReplaced));
        const QMap<QString, QByteArray> after = folder_contents(results);
        for (const QString& name : after.keys())
            QVERIFY2(!name.startsWith('.'), qPrintable(name));
        QString wrong;
        QVERIFY2(rows_beside_their_own_identity(after, result_name(), wrong), qPrintable(wrong));
        for (int sheet = 1; sheet <= kSheets; ++sheet)
            QVERIFY(after.value(QStringLiteral("s%1.png_corrected.scan").arg(sheet)).contains("GRADED_ROW:"));
    }

    // A run started while another is placing its results in the same folder does not start: it says so,
    // and takes none of the other's copies.
    void a_run_beside_a_running_placing_does_not_start() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        CorrectionOutcome second;
        int changes = 0;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            if (++changes == 1)
                second = run(folder("first"), results);
        };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QCOMPARE(int(second.end), int(RunEnd::kPlacingRunning));
        QCOMPARE(second.refusal,
                 QStringLiteral("Another correction is writing its results in %1 right now: this "
                                "correction did not start. Please, correct the tests again in a "
                                "moment.")
                     .arg(QDir::toNativeSeparators(results)));
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
    }

    // The run killed after any change it makes to the folder: the folder copied as it stands there.
    void every_kill_point_leaves_a_whole_folder() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        QStringList cuts;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            const QString cut = folder(QStringLiteral("cut_%1").arg(cuts.size() + 1));
            QVERIFY(copy_folder(results, cut));
            cuts << cut;
        };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
        const QMap<QString, QByteArray> after = folder_contents(results);
        QVERIFY(after.value(result_name()) != before.value(result_name()));
        // The list, each earlier identity file, the result file, each sheet's three files, the list gone.
        QCOMPARE(cuts.size(), 1 + kSheets + 1 + 3 * kSheets + 1);

        for (const QString& cut : cuts) {
            const QMap<QString, QByteArray> left = folder_contents(cut);
            const QByteArray result = left.value(result_name());
            const bool earlier = result == before.value(result_name());
            QVERIFY2(earlier || result == after.value(result_name()), qPrintable(cut));
            QString wrong;
            QVERIFY2(rows_beside_their_own_identity(left, result_name(), wrong),
                     qPrintable(cut + ": " + wrong));

            // The next run's start finishes or clears what was left.
            QVERIFY(clear_left_run_files(cut).readable());
            const QMap<QString, QByteArray> settled = folder_contents(cut);
            if (earlier) {
                for (const QString& name : settled.keys())
                    QVERIFY2(settled.value(name) == before.value(name), qPrintable(cut + name));
                for (const QString& name : before.keys())
                    QVERIFY2(name.endsWith("_corrected.scan") || settled.contains(name),
                             qPrintable(cut + name));
            } else {
                QCOMPARE(settled, after);
            }
        }
    }
};

SCORVO_TEST_CLASS(TestPlacingResults)
#include "test_placing_results.moc"
