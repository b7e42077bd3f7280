// A run into a results folder that holds results replaces them only once it has ended and graded a
// sheet: a run whose pictures are all refused, or that is cancelled at any sheet, leaves the result
// file, its rows and hand corrections, and every sheet's files as they were, and says so. A sheet whose
// earlier files cannot be removed keeps them and is named. The files the run puts in place are never
// written through what takes their names afterwards, and names a save file's temporary name fitted fit.

#include "folder_bytes.h"
#include "immutable_file.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace runs_test;
using scorvo_test::folder_contents;
using scorvo_test::ImmutableFile;
using scorvo_test::read_all;

namespace {

constexpr int kCode = 123;
constexpr int kOtherCode = 456;
constexpr int kSheets = 2;

ExamMarks marks_of(int sheet, int printed_code = kCode) {
    QStringList answers{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
    answers[0] = QString(QChar('A' + sheet));
    return ExamMarks{printed_code, QStringLiteral("3141592%1").arg(sheet), "2", "07", answers};
}

// The data rows of a result file: the lines after its column header.
QStringList data_rows(const QString& path) {
    QStringList lines = QString::fromUtf8(read_all(path)).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression("^PAGE ID,.*")));
    return header < 0 ? QStringList{"<no header>"} : lines.mid(header + 1);
}

bool copy_files(const QString& from, const QString& to, const QString& ending = QString()) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (name.endsWith(ending) && !QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

const QString kKeptText =
    QStringLiteral("The correction was cancelled: the results that were in the folder "
                   "are kept as they were, and nothing of this correction was written.");

} // namespace

class TestEarlierResults : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    int days = 0;

    QString folder(const QString& name) const { return dir.filePath(name) + "/"; }
    static int summaries_shown() {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget->inherits("correction_log");
        return shown;
    }
    QString result_path(const QString& results) const {
        return results + result_file_name(QString::number(kCode));
    }

    CorrectionOutcome run(const QString& scans, const QString& results, const RunCallbacks& callbacks = {}) {
        return run_exam_correction(ExamRunInput{scans, results, exam, {}, false}, callbacks);
    }

    // The class corrected into results as the correction window starts it: what it returns.
    int correct_class(const QString& results) {
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        return correct_exam_folder(folder("class"), exam, results, keys, str_punctuation(), people, false,
                                   nullptr);
    }

    // A grading day's folder as the teacher left it: the class graded, one answer corrected by hand.
    QString graded_day() {
        const QString results = folder(QStringLiteral("day_%1").arg(++days));
        if (!QDir().mkpath(results) || run(folder("class"), results).corrected_images.size() != kSheets)
            return QString();
        // The first row's first answer, "B", made "D" and saved as the results window saves.
        QString text = QString::fromUtf8(read_all(result_path(results)));
        const QString row = data_rows(result_path(results)).value(0);
        const QString corrected = row.section(',', 0, 5) + ",4," + row.section(',', 7);
        if (row.section(',', 6, 6) != "2" ||
            write_result_text(result_path(results), text.replace(row, corrected)) != SaveOutcome::kSaved)
            return QString();
        return results;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        for (int sheet = 1; sheet <= kSheets; ++sheet) {
            const QString name = QStringLiteral("s%1.png").arg(sheet);
            QVERIFY(QDir().mkpath(folder("class")) && QDir().mkpath(folder("other_test")));
            QVERIFY(write_scan(filled_exam_page(exam, marks_of(sheet)), folder("class") + name,
                               ordinary_scan(unsigned(sheet))));
            QVERIFY(write_scan(filled_exam_page(exam_record(kOtherCode, 10, 4), marks_of(sheet, kOtherCode)),
                               folder("other_test") + name, ordinary_scan(unsigned(10 + sheet))));
        }
        QVERIFY(QDir().mkpath(folder("photos")) && desk_photo().save(folder("photos") + "desk.jpg"));
        QVERIFY(QDir().mkpath(folder("nothing")));
        // The sheets the results window exports: the graded images, under names of their own.
        const QString graded = folder("graded");
        QVERIFY(QDir().mkpath(graded));
        QCOMPARE(run(folder("class"), graded).corrected_images.size(), std::size_t(kSheets));
        QVERIFY(copy_files(graded, folder("exported"), "_corrected.jpg"));
    }

    void a_run_that_grades_nothing_leaves_the_results_as_they_were_data() {
        QTest::addColumn<QString>("scans");
        QTest::addColumn<int>("cancel_at"); // the progress step the run is cancelled at; 0: none
        QTest::addColumn<int>("end");
        QTest::newRow("photos that are not sheets") << "photos" << 0 << int(RunEnd::kFinished);
        QTest::newRow("the exported images") << "exported" << 0 << int(RunEnd::kFinished);
        QTest::newRow("another test's sheets") << "other_test" << 0 << int(RunEnd::kFinished);
        QTest::newRow("no picture") << "nothing" << 0 << int(RunEnd::kFinished);
        QTest::newRow("a scans folder that is gone") << "gone" << 0 << int(RunEnd::kInputFolderMissing);
        QTest::newRow("cancelled on its first sheet") << "class" << 1 << int(RunEnd::kCanceled);
        QTest::newRow("cancelled after its first sheet") << "class" << 2 << int(RunEnd::kCanceled);
    }
    void a_run_that_grades_nothing_leaves_the_results_as_they_were() {
        QFETCH(QString, scans);
        QFETCH(int, cancel_at);
        QFETCH(int, end);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        QVERIFY(before.value(result_file_name(QString::number(kCode))).contains(",31415921,s1.png,"));

        RunCallbacks callbacks;
        int handled = 0;
        callbacks.progress = [&](int step) { handled = step; };
        callbacks.canceled = [&] { return cancel_at > 0 && handled == cancel_at; };
        const CorrectionOutcome outcome = run(folder(scans), results, callbacks);
        QCOMPARE(int(outcome.end), end);
        // A cancel keeps the sheet in hand graded with those before it, yet a re-grade that did not end
        // places none of them.
        if (cancel_at > 0)
            QCOMPARE(int(outcome.corrected_images.size()), cancel_at);
        // Byte for byte: the rows, the hand correction, every sheet's image, box and identity file;
        // nothing added, not even a copy of the new file.
        const QMap<QString, QByteArray> after = folder_contents(results);
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys())
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
    }

    void a_run_that_grades_a_sheet_replaces_them_data() {
        QTest::addColumn<int>("cancel_at");
        QTest::addColumn<int>("rows");
        QTest::newRow("finished") << 0 << kSheets;
    }
    void a_run_that_grades_a_sheet_replaces_them() {
        QFETCH(int, cancel_at);
        QFETCH(int, rows);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray corrected = read_all(result_path(results));
        RunCallbacks callbacks;
        int handled = 0;
        callbacks.progress = [&](int step) { handled = step; };
        callbacks.canceled = [&] { return cancel_at > 0 && handled == cancel_at; };
        const CorrectionOutcome outcome = run(folder("class"), results, callbacks);
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kReplaced));
        QCOMPARE(data_rows(result_path(results)).size(), rows);
        QVERIFY(read_all(result_path(results)) != corrected);
        QCOMPARE(QDir(results).entryList({"*unfinished*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The box of a cancelled run says what became of the results the folder held.
    void a_cancelled_run_says_what_became_of_the_results_data() {
        QTest::addColumn<int>("cancel_after"); // was_canceled() calls answered false first
        QTest::addColumn<QString>("text");
        QTest::newRow("on its first sheet") << 0 << kKeptText;
        QTest::newRow("on its second sheet") << 1 << kKeptText;
    }
    void a_cancelled_run_says_what_became_of_the_results() {
        QFETCH(int, cancel_after);
        QFETCH(QString, text);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray corrected = read_all(result_path(results));
        scorvo_test::ScriptedPrompter prompter;
        prompter.cancel_progress_after = cancel_after;
        QCOMPARE(correct_class(results), -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
        QCOMPARE(prompter.messages[0].text, text);
        QCOMPARE(read_all(result_path(results)), corrected);
    }

    // A sheet whose earlier identity file cannot be removed (immutable here) would lose its row and its
    // hand correction for good: the run places nothing, the day's folder stays byte for byte, and the
    // sheets are named.
    void a_sheet_whose_earlier_files_cannot_go_keeps_the_day_data() {
        QTest::addColumn<int>("locked"); // sheets whose identity file is made immutable, from the first
        QTest::newRow("one sheet") << 1;
        QTest::newRow("every sheet") << kSheets;
    }
    void a_sheet_whose_earlier_files_cannot_go_keeps_the_day() {
        QFETCH(int, locked);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        QStringList kept;
        std::vector<std::unique_ptr<ImmutableFile>> locks;
        for (int sheet = 1; sheet <= locked; ++sheet) {
            kept << QStringLiteral("s%1.png").arg(sheet);
            locks.push_back(std::make_unique<ImmutableFile>(results + kept.last() + "_corrected.scan"));
            if (!locks.back()->locked())
                QSKIP("The system cannot make a file immutable here.");
        }
        const CorrectionOutcome outcome = run(folder("class"), results);
        locks.clear();

        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kCannotChange));
        QCOMPARE(outcome.kept_sheets, kept);
        QCOMPARE(outcome.unwritten_files, QStringList());
        QVERIFY(outcome.corrected_images.empty());
        for (const SheetReport& sheet : outcome.sheets)
            QCOMPARE(int(sheet.verdict), int(kept.contains(sheet.name) ? SheetVerdict::kEarlierFilesKept
                                                                       : SheetVerdict::kResultsNotPlaced));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
        QCOMPARE(folder_contents(results), before);
    }

    // The box names the sheets whose files cannot go and says why, and that the results are kept.
    void the_box_names_the_sheets_that_keep_their_files_data() {
        QTest::addColumn<int>("locked"); // sheets whose identity file is made immutable, from the first
        QTest::addColumn<QString>("ending");
        QTest::newRow("one sheet") << 1
                                   << "The files of an earlier correction of these sheets cannot be "
                                      "removed:\ns1.png\n\nThe results that were in the folder are kept as "
                                      "they were.";
        QTest::newRow("every sheet") << kSheets
                                     << "The files of an earlier correction of these sheets cannot be "
                                        "removed:\ns1.png\ns2.png\n\nThe results that were in the folder are "
                                        "kept as they were.";
    }
    void the_box_names_the_sheets_that_keep_their_files() {
        QFETCH(int, locked);
        QFETCH(QString, ending);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        std::vector<std::unique_ptr<ImmutableFile>> locks;
        for (int sheet = 1; sheet <= locked; ++sheet) {
            locks.push_back(std::make_unique<ImmutableFile>(
                results + QStringLiteral("s%1.png_corrected.scan").arg(sheet)));
            if (!locks.back()->locked())
                QSKIP("The system cannot make a file immutable here.");
        }
        scorvo_test::ScriptedPrompter prompter;
        QCOMPARE(correct_class(results), 0);
        locks.clear();
        QCOMPARE(prompter.messages.size(), 1);
        const scorvo_test::ShownMessage box = prompter.messages[0];
        QCOMPARE(box.icon, prompts::Icon::Warning);
        QCOMPARE(box.text, QStringLiteral("The results of this correction could not be written: a file or "
                                          "folder cannot be changed."));
        QVERIFY2(box.informative_text.endsWith(ending), qPrintable(box.informative_text));
        QVERIFY(summaries_shown() == 0);
        QCOMPARE(folder_contents(results), before);
    }

    // A first grading cancelled in a folder that held sheets' files but no result file places the
    // sheets graded before the cancel, all or none: one whose earlier files cannot go stops them all,
    // and the box names it and says that nothing was written.
    void a_cancelled_run_names_the_sheets_that_keep_their_files() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        QVERIFY(QFile::remove(result_path(results)));
        const QMap<QString, QByteArray> before = folder_contents(results);
        ImmutableFile lock(results + "s1.png_corrected.scan");
        if (!lock.locked())
            QSKIP("The system cannot make a file immutable here.");
        scorvo_test::ScriptedPrompter prompter;
        prompter.cancel_progress_after = 1; // on the second sheet, the first one graded
        QCOMPARE(correct_class(results), 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("The results of this correction could not be "
                                                           "written: a file or folder cannot be changed."));
        QVERIFY2(prompter.messages[0].informative_text.endsWith(
                     "cannot be removed:\ns1.png\n\nNothing of this correction was written."),
                 qPrintable(prompter.messages[0].informative_text));
        QCOMPARE(folder_contents(results), before);
    }

    // Once the run has put its result file in place, a link or a named pipe put at that name receives
    // none of the rows, and the run does not wait on the pipe; the result file is told as not written,
    // since its rows are in no file of the folder.
    void what_takes_the_result_files_name_is_not_written_through_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link") << "link";
        QTest::newRow("a named pipe") << "pipe";
    }
    void what_takes_the_result_files_name_is_not_written_through() {
        QFETCH(QString, kind);
        const QString results = folder(QStringLiteral("taken_%1").arg(kind));
        QVERIFY(QDir().mkpath(results));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere_%1.qz").arg(kind));
        {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the file linked to\n") > 0);
        }
        const QString result = result_path(results);
        bool taken = false;
        RunCallbacks callbacks;
        callbacks.sheet_file_changed = [&](const QString&) {
            if (taken || !QFileInfo::exists(result))
                return;
            taken = true;
            QVERIFY(QFile::remove(result));
            if (kind == "link")
                QVERIFY(QFile::link(elsewhere, result));
            else
                QCOMPARE(::mkfifo(QFile::encodeName(result).constData(), 0600), 0);
        };
        const CorrectionOutcome outcome = run(folder("class"), results, callbacks);
        QVERIFY(taken);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList{result});
        QCOMPARE(read_all(elsewhere), QByteArray("the file linked to\n"));
        QCOMPARE(QFileInfo(result).isSymLink(), kind == "link");
        QCOMPARE(QFileInfo(result).isFile() && !QFileInfo(result).isSymLink(), false);
    }

    // A sheet named with 230 characters is written whole: its unfinished copies fit where a save file's
    // temporary names did.
    void a_long_sheet_name_is_written() {
        const QString scans = folder("long_name");
        QVERIFY(QDir().mkpath(scans));
        const QString name = QString(226, QLatin1Char('n')) + ".png";
        QCOMPARE(name.size(), 230);
        QVERIFY(write_scan(filled_exam_page(exam, marks_of(1)), scans + name, ordinary_scan(21)));
        const QString results = folder("long_name_results");
        QVERIFY(QDir().mkpath(results));
        const CorrectionOutcome outcome = run(scans, results);
        QCOMPARE(outcome.corrected_images, std::vector<QString>{name});
        QCOMPARE(outcome.unwritten_files, QStringList());
        for (const QString& suffix : {"_corrected.jpg", "_corrected.vbx", "_corrected.scan"})
            QVERIFY2(QFileInfo(results + name + suffix).isFile(), qPrintable(suffix));
        QCOMPARE(data_rows(result_path(results)).size(), 1);
    }
};

SCORVO_TEST_CLASS(TestEarlierResults)
#include "test_earlier_results.moc"
