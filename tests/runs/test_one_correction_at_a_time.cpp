// One correction at a time writes in a results folder. A run holds the folder from before its first
// copy until its placing ends; a second run into it waits a few seconds, is told why, and then runs or
// does not start, naming the correction that holds it, and never touches the first one's copies. A run
// killed lets the folder go. Two real runs (two omr-run processes, or two runs of one process) into one
// day's folder, started close together, never leave a row beside another pupil's sheet.

#include "folder_bytes.h"
#include "named_pipes.h"
#include "omr/correction_run.h"
#include "omr/run_folders.h"
#include "omr/ui/correct_folder.h"
#include "results/file_lock.h"
#include "results/result_file.h"
#include "results/run_placing.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace runs_test;
using scorvo_test::folder_contents;

namespace {

constexpr int kCode = 147;
// An account other than the one the tests run as (root's, where they can switch to another).
constexpr uid_t kAnotherAccount = 65534;
constexpr int kSheets = 3;

const QString kRecord =
    QStringLiteral("147;;;10;;;4;;;1;;;1;;;1;;;0;;;Runs;;;1;;;ID;;;Code;;;Group;;;Title;;;"
                   "Text;;; ;;;Name;;;Surname;;;Date;;;0");
const QString kKeys = QStringLiteral("2+++7+++A;B;C;D;A;B;C;D;A;B");

// The same names in both classes, other pupils and other answers in the second.
ExamMarks marks_of(int sheet, bool second_class) {
    QStringList answers{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
    answers[1] = QString(QChar('A' + sheet));
    answers[2] = second_class ? "D" : "A";
    return ExamMarks{kCode, QStringLiteral("%1271828%2").arg(second_class ? 5 : 2).arg(sheet), "2", "07",
                     answers};
}

QStringList data_rows(const QByteArray& file) {
    QStringList lines = QString::fromUtf8(file).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression("^PAGE ID,.*")));
    return header < 0 ? QStringList{"<no header>"} : lines.mid(header + 1);
}

// The first row of the folder's result file that stands beside an identity file other than its own.
QString row_beside_another_sheet(const QMap<QString, QByteArray>& contents, const QString& result_name) {
    for (const QString& row : data_rows(contents.value(result_name))) {
        const QString identity = row.section(',', 2, 2) + "_corrected.scan";
        if (!contents.contains(identity) || !contents.value(identity).contains("GRADED_ROW:" + row.toUtf8()))
            return row;
    }
    return QString();
}

QString hidden_entries(const QMap<QString, QByteArray>& contents) {
    QStringList hidden;
    for (const QString& name : contents.keys())
        if (name.startsWith('.'))
            hidden << name;
    return hidden.join(", ");
}

} // namespace

class TestOneCorrectionAtATime : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    int days = 0;

    QString folder(const QString& name) const { return dir.filePath(name) + "/"; }
    QString result_name() const { return result_file_name(QString::number(kCode)); }

    CorrectionOutcome run(const QString& scans, const QString& results, const RunCallbacks& callbacks = {}) {
        return run_exam_correction(ExamRunInput{scans, results, exam, {}, false}, callbacks);
    }

    // The first class graded into a day's folder of its own.
    QString graded_day() {
        const QString results = folder(QStringLiteral("day_%1").arg(++days));
        if (!QDir().mkpath(results) || run(folder("first"), results).corrected_images.size() != kSheets)
            return QString();
        return results;
    }

    // omr-run as another account: a colleague's copy of the program on the shared folder.
    void start_tool_as_another_account(QProcess& tool, const QString& scans, const QString& results) {
        tool.setChildProcessModifier([] {
            if (::setgid(kAnotherAccount) != 0 || ::setuid(kAnotherAccount) != 0)
                ::_exit(99);
        });
        start_tool(tool, scans, results);
    }

    void start_tool(QProcess& tool, const QString& scans, const QString& results) {
        tool.start(QCoreApplication::applicationDirPath() + "/omr-run",
                   {"--record", kRecord, "--keys", kKeys, "--in", scans, "--out", results, "--replace"});
    }

    // Waits until a run holds the folder (its lock file is there); false after the time given.
    static bool wait_for_hold(const QString& results, int ms, const QProcess* tool = nullptr) {
        const QDeadlineTimer deadline(ms);
        while (!QFileInfo::exists(FolderHold::path_in(results))) {
            if (deadline.hasExpired() || (tool && tool->state() == QProcess::NotRunning))
                return false;
            QThread::msleep(10);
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
        QVERIFY(QDir().mkpath(folder("many")));
        for (int sheet = 1; sheet <= 4 * kSheets; ++sheet)
            QVERIFY(QFile::copy(folder("second") + QStringLiteral("s%1.png").arg((sheet - 1) % kSheets + 1),
                                folder("many") + QStringLiteral("m%1.png").arg(sheet, 2, 10, QChar('0'))));
    }

    // Two re-grades of one day by two copies of the program, the second started half a second after
    // the first (the first with a class of twelve sheets, so that they overlap): the one that comes to the
    // folder second waits, is told which correction holds it, and then runs after it or does not start;
    // every row of the day stands beside its own sheet, and nothing hidden is left.
    void two_regrades_half_a_second_apart_never_mix_their_sheets() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        QProcess first;
        QProcess second;
        start_tool(first, folder("many"), results);
        QVERIFY(first.waitForStarted(30000));
        QThread::msleep(500);
        start_tool(second, folder("first"), results);
        QVERIFY(second.waitForStarted(30000));
        QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
        const QStringList told{QString::fromLocal8Bit(first.readAllStandardError()),
                               QString::fromLocal8Bit(second.readAllStandardError())};
        const QList<int> exits{first.exitCode(), second.exitCode()};
        const QString waits = "omr-run: Another correction is writing in " +
                              QDir::toNativeSeparators(results) + ": the correction of test 147 begun at ";
        const int waiting = told[0].contains(waits) ? 0 : 1;
        QVERIFY2(told[waiting].contains(waits) && !told[1 - waiting].contains(waits),
                 qPrintable(told.join("|")));
        QVERIFY2(told[waiting].contains("This correction waits a few seconds for it to end."),
                 qPrintable(told[waiting]));
        QCOMPARE(exits[1 - waiting], 0);
        QVERIFY2(exits[waiting] == 0 ||
                     (exits[waiting] == 2 && told[waiting].contains("This correction did not start")),
                 qPrintable(told[waiting]));

        const QMap<QString, QByteArray> after = folder_contents(results);
        QVERIFY(data_rows(after.value(result_name())).size() == kSheets ||
                data_rows(after.value(result_name())).size() == 4 * kSheets);
        const QString wrong = row_beside_another_sheet(after, result_name());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY2(hidden_entries(after).isEmpty(), qPrintable(hidden_entries(after)));
    }

    // A correction writes who it is just after it takes the hold: a run that comes in between is told who
    // holds the folder once the words are there, not a hold of nobody.
    void a_run_that_meets_a_hold_before_its_words_is_told_whose_it_is() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray words = FolderHold::words_of("5678");
        FileLock other;
        QCOMPARE(int(other.take(FolderHold::path_in(results), true, 0)), int(FileLock::kTaken));
        std::thread holder([&other, &words] {
            QThread::msleep(300);
            other.write(words);
            QThread::msleep(1200);
            other.remove();
            other.release();
        });
        QStringList told;
        RunCallbacks callbacks;
        callbacks.folder_held = [&](const QString& text) { told << text; };
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        holder.join();
        QCOMPARE(told, QStringList{folder_held_waiting_message(results, FolderHold::told(words))});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
    }

    // A run into a folder another correction holds all its wait: told once that it waits and who holds
    // the folder, then refused naming it, with nothing written and the other's files untouched; once the
    // folder is let go, the same run places its results.
    void a_run_beside_a_holding_correction_is_told_and_does_not_start() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray words = FolderHold::words_of("5678");
        FolderHold other;
        QCOMPARE(int(other.take(results, words, 0)), int(FolderHold::kHeld));
        QFile copy(results + ".s1.png_corrected.jpg.~new");
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("the other run's copy") > 0);
        copy.close();
        const QMap<QString, QByteArray> before = folder_contents(results);

        QStringList told;
        RunCallbacks callbacks;
        callbacks.folder_held = [&](const QString& text) { told << text; };
        QElapsedTimer waited;
        waited.start();
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QVERIFY(waited.elapsed() >= kFolderHoldWaitMs - 500);
        const QString holder = FolderHold::told(words);
        QVERIFY(holder.startsWith("the correction of test 5678 begun at "));
        QCOMPARE(told, QStringList{folder_held_waiting_message(results, holder)});
        QCOMPARE(told.value(0),
                 QStringLiteral("Another correction is writing in %1: %2. This correction waits "
                                "a few seconds for it to end.")
                     .arg(QDir::toNativeSeparators(results), holder));
        QCOMPARE(int(outcome.end), int(RunEnd::kPlacingRunning));
        QCOMPARE(
            outcome.refusal,
            QStringLiteral("Another correction is writing in %1 right now: %2. This correction did not "
                           "start, and nothing of it was written. Please, correct the tests again once "
                           "that one has ended, or correct them into a folder of your own and put the two "
                           "result files together with Combine: correcting again into that folder replaces "
                           "its results.")
                .arg(QDir::toNativeSeparators(results), holder));
        QCOMPARE(folder_contents(results), before);

        other.release();
        QVERIFY(QFile::remove(copy.fileName()));
        const CorrectionOutcome again = run(folder("second"), results);
        QCOMPARE(int(again.end), int(RunEnd::kFinished));
        QCOMPARE(int(again.earlier_results), int(EarlierResults::kReplaced));
        const QMap<QString, QByteArray> after = folder_contents(results);
        QVERIFY2(hidden_entries(after).isEmpty(), qPrintable(hidden_entries(after)));
    }

    // Through the correction window: the progress dialog says why the run waits, and the box why it
    // did not start, naming the correction that holds the folder; the day is kept.
    void the_window_says_why_the_run_waits_and_stops() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray words = FolderHold::words_of("147");
        FolderHold other;
        QCOMPARE(int(other.take(results, words, 0)), int(FolderHold::kHeld));
        const QMap<QString, QByteArray> before = folder_contents(results);
        const QString holder = FolderHold::told(words);
        scorvo_test::ScriptedPrompter prompter;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(folder("second"), exam, results, keys, str_punctuation(), people, false,
                                     nullptr),
                 0);
        QVERIFY2(prompter.progress_labels.contains(folder_held_waiting_message(results, holder)),
                 qPrintable(prompter.progress_labels.join(" | ")));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, folder_held_message(results, holder));
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral("The results that were in the folder are kept as they were."));
        QCOMPARE(folder_contents(results), before);
    }

    // A Cancel pressed while the run waits for the folder is taken: nothing is written.
    void a_cancel_while_waiting_for_the_folder_is_taken() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        FolderHold other;
        QCOMPARE(int(other.take(results, FolderHold::words_of("147"), 0)), int(FolderHold::kHeld));
        const QMap<QString, QByteArray> before = folder_contents(results);
        int asked = 0;
        RunCallbacks callbacks;
        callbacks.canceled_while_reading = [&] { return ++asked >= 3; };
        QElapsedTimer waited;
        waited.start();
        const CorrectionOutcome outcome = run(folder("second"), results, callbacks);
        QVERIFY(waited.elapsed() < kFolderHoldWaitMs / 2);
        QCOMPARE(int(outcome.end), int(RunEnd::kCanceled));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
        QCOMPARE(folder_contents(results), before);
    }

    // A run killed while it holds the folder lets it go: the next run neither waits nor is refused, and
    // leaves the folder without the lock file or any copy of the killed run.
    void a_run_killed_lets_the_folder_go() {
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        QProcess killed;
        start_tool(killed, folder("second"), results);
        QVERIFY(killed.waitForStarted(30000));
        QVERIFY(wait_for_hold(results, 30000, &killed));
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        QVERIFY(QFileInfo::exists(FolderHold::path_in(results)));

        QStringList told;
        RunCallbacks callbacks;
        callbacks.folder_held = [&](const QString& text) { told << text; };
        const CorrectionOutcome outcome = run(folder("first"), results, callbacks);
        QCOMPARE(told, QStringList());
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unwritten_files, QStringList());
        const QMap<QString, QByteArray> after = folder_contents(results);
        QVERIFY2(hidden_entries(after).isEmpty(), qPrintable(hidden_entries(after)));
        const QString wrong = row_beside_another_sheet(after, result_name());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Two teachers' accounts on one shared results folder. The lock file of a run of the first account,
    // made under umask 077, is read by the second's run, which waits for it and is told who writes; one
    // this account cannot open (made by an earlier version, or by hand) is a hold all the same: waited
    // for, then named; a readable one that nobody holds any more is cleared and the run goes on.
    void a_lock_file_of_another_account_is_a_hold_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("runs");
        QTest::newRow("held by a run made under umask 077") << "held" << false;
        QTest::newRow("unreadable, held") << "unreadable held" << false;
        QTest::newRow("unreadable, left by a killed run") << "unreadable left" << false;
        QTest::newRow("readable, left by a killed run") << "readable left" << true;
    }
    void a_lock_file_of_another_account_is_a_hold() {
        QFETCH(QString, lock);
        QFETCH(bool, runs);
        if (::geteuid() != 0)
            QSKIP("only root can run the program as another account");
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        // The shared folder: both accounts reach the scans and write in the day's folder.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(results).constData(), 0777), 0);
        const QString hold_path = FolderHold::path_in(results);
        const QByteArray words = FolderHold::words_of("5678");
        FolderHold other;
        const mode_t umask_before = ::umask(077);
        if (lock.endsWith("held"))
            QCOMPARE(int(other.take(results, words, 0)), int(FolderHold::kHeld));
        ::umask(umask_before);
        if (lock.endsWith("left")) {
            QFile left(hold_path);
            QVERIFY(left.open(QIODevice::WriteOnly) && left.write(words) == words.size());
            left.close();
        }
        if (lock.startsWith("unreadable"))
            QCOMPARE(::chmod(QFile::encodeName(hold_path).constData(), 0600), 0);
        const QMap<QString, QByteArray> before = folder_contents(results);

        QProcess colleague;
        start_tool_as_another_account(colleague, folder("second"), results);
        QVERIFY(colleague.waitForFinished(60000));
        const QString told = QString::fromLocal8Bit(colleague.readAllStandardError());
        if (runs) {
            QVERIFY2(colleague.exitCode() == 0, qPrintable(told));
            QVERIFY2(!told.contains("Another correction"), qPrintable(told));
            QVERIFY(!QFileInfo::exists(hold_path));
            const QMap<QString, QByteArray> after = folder_contents(results);
            QCOMPARE(data_rows(after.value(result_name())).size(), kSheets);
            QVERIFY(after.value(result_name()) != before.value(result_name()));
            QVERIFY2(row_beside_another_sheet(after, result_name()).isEmpty(), qPrintable(told));
            return;
        }
        QString holder = FolderHold::told(words);
        if (lock.startsWith("unreadable"))
            holder =
                QStringLiteral(
                    "a correction of another account, whose lock file %1 this account cannot read (if no "
                    "correction is running there, one was cut short and left it: the account that made "
                    "it, or an administrator, may remove it)")
                    .arg(QDir::toNativeSeparators(hold_path));
        QVERIFY2(colleague.exitCode() == 2, qPrintable(told));
        QVERIFY2(told.contains(folder_held_message(results, holder)), qPrintable(told));
        QCOMPARE(folder_contents(results), before);
        if (lock.startsWith("held"))
            QCOMPARE(QFileInfo(hold_path).permissions() & QFile::ReadOther, QFile::ReadOther);
    }

    // A link, a folder or a pipe at the lock file's name: the run is refused naming it, and the day and
    // the entry stay as they were.
    void an_entry_at_the_lock_files_name_refuses_the_run_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("link") << "link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
    }
    void an_entry_at_the_lock_files_name_refuses_the_run() {
        QFETCH(QString, entry);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QString hold = FolderHold::path_in(results);
        if (entry == "link")
            QVERIFY(scorvo_test::make_link(folder("elsewhere"), hold));
        else if (entry == "folder")
            QVERIFY(QDir().mkpath(hold));
        else
            QVERIFY(scorvo_test::make_named_pipe(hold));
        const QMap<QString, QByteArray> before = folder_contents(results);
        const CorrectionOutcome outcome = run(folder("second"), results);
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileRefused));
        QCOMPARE(outcome.refusal, place_refused_message(hold));
        QCOMPARE(folder_contents(results), before);
        QVERIFY(!QFileInfo::exists(folder("elsewhere")));
    }
};

SCORVO_TEST_CLASS(TestOneCorrectionAtATime)
#include "test_one_correction_at_a_time.moc"
