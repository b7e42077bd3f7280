// A re-grade into a folder that holds a day's results places all of its results or none. On a full
// disk, or where a file cannot be changed, the day stays byte for byte and the box says why; killed at
// any step of the placing, the folder holds the earlier result file or the new one whole, no row stands
// beside another scan's identity file, and the next run finishes or clears what the kill left.

#include "folder_bytes.h"
#include "immutable_file.h"
#include "model/save_file.h"
#include "named_pipes.h"
#include "omr/correction_run.h"
#include "omr/run_folders.h"
#include "omr/ui/correct_folder.h"
#include "results/combine_files.h"
#include "results/hand_corrections.h"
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
#include <thread>
#include <unistd.h>

using namespace runs_test;
using scorvo_test::folder_contents;
using scorvo_test::ImmutableFile;
using scorvo_test::read_all;

namespace {

constexpr int kCode = 147;
constexpr int kOtherCode = 5678; // a second test graded into the same days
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

// The folder's entries but the lock file a killed run held it by, which the next run takes over and
// removes when it ends.
QMap<QString, QByteArray> day_contents(const QString& folder) {
    QMap<QString, QByteArray> contents = folder_contents(folder);
    contents.remove(QFileInfo(FolderHold::path_in(folder)).fileName());
    return contents;
}

// Another file takes the name `copy` (renamed onto it, so it is another file than any that stood there).
void put_another_file_at(const QString& copy) {
    QFile other(copy + "_other");
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("another file") > 0);
    other.close();
    QCOMPARE(::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(copy).constData()),
             0);
}

} // namespace

class TestPlacingResults : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    exam_parameters other_exam = exam_record(kOtherCode, 10, 4);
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
    QString other_result_name() const { return result_file_name(QString::number(kOtherCode)); }
    QString other_list_in(const QString& results) const {
        return results + "." + other_result_name() + ".~placing";
    }

    // The second test's class graded into the folder.
    bool other_test_graded_into(const QString& results) {
        return run_exam_correction(ExamRunInput{folder("other_test"), results, other_exam, {}, false})
                   .corrected_images.size() == 2;
    }

    // What the core reader makes of a result file of the folder.
    ResultLoad load_file(const QString& path) const {
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults loaded;
        return read_file_results(path, QFileInfo(path).absolutePath() + "/", {}, settings, records, loaded);
    }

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
        QVERIFY(QDir().mkpath(folder("other_test")));
        for (int sheet = 1; sheet <= 2; ++sheet) {
            ExamMarks marks = marks_of(sheet, false);
            marks.printed_code = kOtherCode;
            QVERIFY(write_scan(filled_exam_page(other_exam, marks),
                               folder("other_test") + QStringLiteral("t%1.png").arg(sheet),
                               ordinary_scan(unsigned(80 + sheet))));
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
    // folder, its list and its copies, stays byte for byte for the placing to be finished. The refusal
    // names the test whose placing it is, its list and the entry in the way, whether the placing is the
    // run's own test's or another test's (it used to name this run's own list, with advice about disk
    // space, when the placing was another test's).
    void a_run_does_not_carry_on_over_a_placing_it_cannot_finish_data() {
        QTest::addColumn<bool>("other_test");
        QTest::newRow("the run's own test's placing") << false;
        QTest::newRow("another test's placing") << true;
    }
    void a_run_does_not_carry_on_over_a_placing_it_cannot_finish() {
        QFETCH(bool, other_test);
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        const QString image = results + "s2.png_corrected.jpg";
        QVERIFY(QFile::remove(image) && QDir().mkpath(image));
        QString list_path = list_in(results);
        QString code = QString::number(kCode);
        if (other_test) {
            // The killed placing is test kOtherCode's: its list and its result file bear that test's name.
            QByteArray list = read_all(list_path);
            const QByteArray own_name = ' ' + result_name().toUtf8() + '\n';
            QVERIFY(list.contains(own_name));
            list.replace(own_name, ' ' + other_result_name().toUtf8() + '\n');
            const QByteArray lines = list.left(list.indexOf("end "));
            list =
                lines + "end " + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n';
            QVERIFY(QFile::remove(list_path));
            list_path = other_list_in(results);
            QFile file(list_path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
            file.close();
            QVERIFY(QFile::rename(results + result_name(), results + other_result_name()));
            code = QString::number(kOtherCode);
        }
        const QString one_sheet = folder("second_s1");
        QVERIFY(QDir().mkpath(one_sheet));
        QVERIFY(QFile::exists(one_sheet + "s1.png") ||
                QFile::copy(folder("second") + "s1.png", one_sheet + "s1.png"));
        const QMap<QString, QByteArray> before = day_contents(results);
        QVERIFY(before.contains(QFileInfo(list_path).fileName()));

        const CorrectionOutcome outcome = run(one_sheet, results);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileRefused));
        QCOMPARE(
            outcome.refusal,
            QStringLiteral("A correction of test %1 was cut short while it put its results in %2, and what "
                           "it left cannot be finished now: %3 stands in the way or cannot be changed (the "
                           "list of what it puts in place is %4). This correction did not start, and "
                           "nothing of it was written. Please, move %3 out of the folder, or get the right "
                           "to change it, and correct the tests again.")
                .arg(code, QDir::toNativeSeparators(QDir(results).absolutePath()),
                     QDir::toNativeSeparators(image), QDir::toNativeSeparators(list_path)));
        QCOMPARE(outcome.unwritten_files, QStringList());
        QCOMPARE(day_contents(results), before);
        if (!other_test)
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
        QVERIFY2(second.refusal.startsWith(
                     QStringLiteral("Another correction is writing in %1 right now: the correction of test "
                                    "147 begun at ")
                         .arg(QDir::toNativeSeparators(results))),
                 qPrintable(second.refusal));
        QVERIFY2(
            second.refusal.endsWith("This correction did not start, and nothing of it was written. "
                                    "Please, correct the tests again once that one has ended, or correct "
                                    "them into a folder of your own and put the two result files together "
                                    "with Combine: correcting again into that folder replaces its results."),
            qPrintable(second.refusal));
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
    }

    // Two tests graded into one day's folder are an ordinary day: the second test's damaged placing list
    // (an older build's list, a file cut by a sync tool) refuses that test's result file alone, naming
    // the list and the test to grade again; the first test's results are read by the reader, Combine and
    // the file check, and a re-grade of the first test leaves the other's list to it. A run of the second
    // test removes its own damaged list when it places its results.
    void another_tests_damaged_list_refuses_only_that_test() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        QVERIFY(other_test_graded_into(results));
        QVERIFY(save_file_outcome(other_list_in(results), "a list an older build wrote\n") ==
                SaveOutcome::kSaved);

        QCOMPARE(int(load(results)), int(ResultLoad::Loaded));
        QCOMPARE(int(check_result_file(results + result_name(), QString::number(kCode), 1, 10, 4, 0).outcome),
                 int(ResultFileCheck::Accepted));
        const QString other = results + other_result_name();
        QCOMPARE(int(load_file(other)), int(ResultLoad::PlacingDamaged));
        const ResultFileCheck other_check =
            check_result_file(other, QString::number(kOtherCode), 1, 10, 4, 0);
        QCOMPARE(int(other_check.outcome), int(ResultFileCheck::PlacingLeft));
        const QString refusal =
            QStringLiteral(
                "A correction was cut short while it put its results in %1, and the list of what it "
                "was putting in place, %2, cannot be read whole, so what it left cannot be "
                "finished. The results of test 5678 there are not read until test 5678 is "
                "corrected into this folder again.")
                .arg(QDir::toNativeSeparators(QDir(results).absolutePath()),
                     QDir::toNativeSeparators(QFileInfo(other_list_in(results)).absoluteFilePath()));
        QCOMPARE(result_load_message(ResultLoad::PlacingDamaged, other), refusal);
        QCOMPARE(check_message(other_check, other), refusal);

        QCOMPARE(int(run(folder("second"), results).end), int(RunEnd::kFinished));
        QVERIFY(QFile::exists(other_list_in(results)));
        QCOMPARE(int(load(results)), int(ResultLoad::Loaded));
        QCOMPARE(int(load_file(other)), int(ResultLoad::PlacingDamaged));

        QVERIFY(other_test_graded_into(results));
        QVERIFY(!QFile::exists(other_list_in(results)));
        QCOMPARE(int(load_file(other)), int(ResultLoad::Loaded));
        QCOMPARE(int(load(results)), int(ResultLoad::Loaded));
    }

    // Something that cannot be opened and read at the list's name (a link, even to a whole list, a pipe,
    // a folder, a file this account cannot read) is never taken for no list: the result file is refused,
    // naming the entry, and the day a killed run left (new rows, earlier pictures) stays byte for byte.
    void a_list_that_cannot_be_opened_refuses_the_file_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("link to a whole list") << "link";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file that cannot be read") << "unreadable";
    }
    void a_list_that_cannot_be_opened_refuses_the_file() {
        QFETCH(QString, entry);
        if (entry == "unreadable" && ::geteuid() == 0)
            QSKIP("every file can be read by the superuser");
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        const QString list = list_in(results);
        const QString moved = dir.filePath(QStringLiteral("moved_list_%1").arg(++days));
        if (entry == "link") {
            QVERIFY(QFile::rename(list, moved));
            QVERIFY(scorvo_test::make_link(moved, list));
        } else if (entry == "pipe") {
            QVERIFY(QFile::remove(list) && scorvo_test::make_named_pipe(list));
        } else if (entry == "folder") {
            QVERIFY(QFile::remove(list) && QDir().mkpath(list));
        } else {
            QVERIFY(QFile::setPermissions(list, QFileDevice::WriteOwner));
        }
        scorvo_test::PipeWatch watch(entry == "pipe" ? QStringList{list} : QStringList());
        const QMap<QString, QByteArray> before = folder_contents(results);

        QCOMPARE(int(load(results)), int(ResultLoad::PlacingUnreadable));
        QCOMPARE(
            result_load_message(ResultLoad::PlacingUnreadable, results + result_name()),
            QStringLiteral("%1 stands where a correction of test 147 keeps the list of what it puts in "
                           "place, and it cannot be read: it is a link, a pipe or a folder, or a file you "
                           "have no right to read. The results of test 147 in %2 are not read until it is "
                           "moved out of the folder or can be read.")
                .arg(QDir::toNativeSeparators(QFileInfo(list).absoluteFilePath()),
                     QDir::toNativeSeparators(QDir(results).absolutePath())));
        QCOMPARE(int(settle_left_placing(results).state), int(LeftPlacing::kUnreadable));
        QCOMPARE(settle_left_placing(results).list, list);
        QCOMPARE(folder_contents(results), before);
        QCOMPARE(watch.opened(), QStringList());
    }

    // A list whose lines are whole, but whose first line names another file than its own result file,
    // is not one this program wrote: nothing is placed by it, even where the file it names first is the
    // result file's very bytes, and the result file is refused as damaged.
    void a_list_whose_first_line_is_not_its_result_file_is_not_followed() {
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        QByteArray list = read_all(list_in(results));
        const QByteArray own_name = ' ' + result_name().toUtf8() + '\n';
        QVERIFY(list.contains(own_name));
        list.replace(own_name, ' ' + other_result_name().toUtf8() + '\n');
        const QByteArray lines = list.left(list.indexOf("end "));
        list = lines + "end " + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n';
        QFile file(list_in(results));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(list) == list.size());
        file.close();
        const QMap<QString, QByteArray> before = folder_contents(results);

        QCOMPARE(int(load(results)), int(ResultLoad::PlacingDamaged));
        QCOMPARE(int(settle_left_placing(results).state), int(LeftPlacing::kDamaged));
        QCOMPARE(folder_contents(results), before);
    }

    // A folder of several lists (two tests' runs killed there) is told by the heaviest, whichever is read
    // last: a placing that cannot be finished stops a run beside another test's damaged list, and the
    // folder stays byte for byte.
    void a_folder_of_several_lists_is_told_by_the_heaviest_data() {
        QTest::addColumn<QString>("other_code");
        QTest::newRow("damaged list named before") << "0";
        QTest::newRow("damaged list named after") << "9999";
    }
    void a_folder_of_several_lists_is_told_by_the_heaviest() {
        QFETCH(QString, other_code);
        const QString results = killed_at(kFirstAfterResult);
        QVERIFY(!results.isEmpty());
        const QString image = results + "s2.png_corrected.jpg";
        QVERIFY(QFile::remove(image) && QDir().mkpath(image));
        QVERIFY(save_file_outcome(results + "." + result_file_name(other_code) + ".~placing", "cut") ==
                SaveOutcome::kSaved);
        const QMap<QString, QByteArray> before = day_contents(results);

        const LeftPlacing left = settle_left_placing(results);
        QCOMPARE(int(left.state), int(LeftPlacing::kCannotFinish));
        QCOMPARE(left.list, list_in(results));
        const CorrectionOutcome outcome = run(folder("second"), results);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileRefused));
        QVERIFY2(outcome.refusal.contains(QDir::toNativeSeparators(image)) &&
                     outcome.refusal.contains(QDir::toNativeSeparators(list_in(results))),
                 qPrintable(outcome.refusal));
        QCOMPARE(day_contents(results), before);
    }

    // A reader that meets a placing under way waits for it, and then reads the results it placed: here
    // the run, its list written and locked, goes on placing while the reader waits on a thread of its
    // own.
    void a_reader_waits_for_a_placing_under_way() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QStringList earlier = data_rows(read_all(results + result_name()));
        std::optional<std::thread> reader;
        ResultLoad read = ResultLoad::CannotOpen;
        QStringList rows;
        RunCallbacks callbacks;
        int changes = 0;
        callbacks.sheet_file_changed = [&](const QString&) {
            if (++changes != 1)
                return;
            reader.emplace([&] {
                MarkingSettings settings;
                QVector<str_discard_questions> records;
                LoadedResults loaded;
                read = read_file_results(results + result_name(), results, {}, settings, records, loaded);
                rows = data_rows(read_all(results + result_name()));
            });
            QThread::msleep(500);
        };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QVERIFY(reader);
        reader->join();
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(int(read), int(ResultLoad::Loaded));
        QCOMPARE(rows, data_rows(read_all(results + result_name())));
        QVERIFY(rows != earlier);
    }

    // A re-grade whose result file cannot take its place once every earlier identity file is out of the
    // way (its copy's name taken meanwhile): the placing stops and puts them back, so the day stays byte
    // for byte, and the re-grade question still counts the hand correction that stands.
    void a_placing_that_stops_puts_the_identity_files_back() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QString path = results + result_name();
        QStringList lines = QString::fromUtf8(read_all(path)).split('\n');
        const int first_row = int(lines.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1;
        QStringList fields = lines[first_row].split(',');
        fields[1] = QStringLiteral("99999999"); // the ID corrected by hand
        lines[first_row] = fields.join(',');
        QFile edited(path);
        QVERIFY(edited.open(QIODevice::WriteOnly) && edited.write(lines.join('\n').toUtf8()) > 0);
        edited.close();
        QCOMPARE(hand_corrected_sheets(path).size(), 1);
        const QMap<QString, QByteArray> before = folder_contents(results);

        int changes = 0;
        const QString copy = unfinished_copy_path(path);
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            if (++changes != 1 + kSheets)
                return;
            // Another file takes the copy's name while the copy still stands (so it is another file).
            put_another_file_at(copy);
        };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QVERIFY(QFile::remove(copy));
        QCOMPARE(folder_contents(results), before);
        QCOMPARE(hand_corrected_sheets(path).size(), 1);
    }

    // A re-grade of fewer sheets over a day: once its result file is in place, the earlier rows' pictures,
    // box files and identity files that no new row has go with those rows, and nothing else in the folder
    // does; a re-grade whose placing stops leaves every earlier file.
    void a_regrade_of_fewer_sheets_leaves_no_file_without_its_row_data() {
        QTest::addColumn<bool>("placing_stops");
        QTest::newRow("placed") << false;
        QTest::newRow("placing stops") << true;
    }
    void a_regrade_of_fewer_sheets_leaves_no_file_without_its_row() {
        QFETCH(bool, placing_stops);
        const QString subset = folder("subset");
        QVERIFY(QDir().mkpath(subset));
        if (!QFileInfo::exists(subset + "s2.png"))
            QVERIFY(QFile::copy(folder("second") + "s2.png", subset + "s2.png"));
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        // The teacher's own files, one named like a sheet's picture no row names.
        const QStringList own{"notes.txt", "s9.png_corrected.jpg", "s1.png_corrected.jpg.keep"};
        for (const QString& name : own) {
            QFile file(results + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the teacher's own") > 0);
        }
        const QMap<QString, QByteArray> before = folder_contents(results);
        QCOMPARE(before.size(), 1 + 3 * kSheets + own.size());

        const QString copy = unfinished_copy_path(results + result_name());
        int changes = 0;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            // After the list and the one earlier identity file: another file takes the copy's name.
            if (!placing_stops || ++changes != 2)
                return;
            put_another_file_at(copy);
        };
        const CorrectionOutcome outcome = run(subset, results, callbacks);
        if (placing_stops) {
            QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
            QVERIFY(QFile::remove(copy));
            QCOMPARE(folder_contents(results), before);
            return;
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kReplaced));
        const QMap<QString, QByteArray> after = folder_contents(results);
        QStringList rows;
        for (const QString& row : data_rows(after.value(result_name())))
            rows << row.section(',', 2, 2);
        QCOMPARE(rows, QStringList{"s2.png"});
        const QRegularExpression sheet_file("^(.+)_corrected\\.(jpg|vbx|scan)$");
        QStringList without_row;
        for (const QString& name : after.keys()) {
            const QRegularExpressionMatch match = sheet_file.match(name);
            if (match.hasMatch() && !own.contains(name) && !rows.contains(match.captured(1)))
                without_row << name;
        }
        QCOMPARE(without_row, QStringList());
        for (const QString& suffix : {"_corrected.jpg", "_corrected.vbx", "_corrected.scan"})
            QVERIFY(after.contains("s2.png" + QString(suffix)));
        for (const QString& name : own)
            QCOMPARE(after.value(name), before.value(name));
        QCOMPARE(after.size(), 1 + 3 + own.size());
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
                // The earlier identity files set aside are back: the day is whole.
                QCOMPARE(settled, before);
            } else {
                QCOMPARE(settled, after);
            }
        }
    }
};

SCORVO_TEST_CLASS(TestPlacingResults)
#include "test_placing_results.moc"
