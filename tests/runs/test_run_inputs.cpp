#include "model/save_file.h"
#include "named_pipes.h"
#include "omr/correction_run.h"
#include "omr/image_listing.h"
#include "omr/kept_image.h"
#include "omr/reader_budget.h"
#include "omr/run_folders.h"
#include "omr/scan_decoding.h"
#include "omr/ui/correct_folder.h"
#include "pipe_swap.h"
#include "results/annotated_image_file.h"
#include "results/scan_identity.h"
#include "results/whole_file_write.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace runs_test;

namespace {

constexpr int kCode = 987;

const QString kRecord =
    "987;;;6;;;4;;;1;;;1;;;1;;;0;;;Runs;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;"
    "Surname;;;Date;;;0";

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file whose name is the given bytes, as a scanner's software could write it.
bool write_raw_name(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return written;
}

struct ToolRun {
    int exit_code = -1;
    QStringList out;
    QString err;
};

ToolRun run_tool(const QString& in, const QString& out, const QStringList& more = {}) {
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/omr-run",
               QStringList{"--record", kRecord, "--keys", "", "--in", in, "--out", out} + more);
    ToolRun run;
    if (!tool.waitForFinished(60000))
        return run;
    run.exit_code = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

} // namespace

// What a run does with folders and files it cannot or must not take: a results folder mixed up with
// the scans, a folder it cannot list, names it cannot open, files it does not read, scans too small.
class TestRunInputs : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QByteArray sheet_bytes;

    QString folder(const QString& name) {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path + "/";
    }
    QString folder_with_sheet(const QString& name) {
        const QString path = folder(name);
        write_bytes(path + "sheet.png", sheet_bytes);
        return path;
    }
    ExamRunInput exam_input(const QString& input, const QString& output) const {
        return ExamRunInput{input, output, exam_record(kCode, 6, 4), {}, false};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("sheet.png");
        const ExamMarks marks{kCode, "12345678", "1", "01", {"A", "B", "", "D", "AB", "C"}};
        QVERIFY(write_scan(filled_exam_page(exam_record(kCode, 6, 4), marks), path, ordinary_scan(41)));
        sheet_bytes = read_all(path);
        QVERIFY(!sheet_bytes.isEmpty());
    }

    void folders_overlap_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("the same folder") << "scans/"
                                         << "scans/" << true;
        QTest::newRow("the same, spelt otherwise") << "scans/"
                                                   << "scans/./../scans" << true;
        QTest::newRow("results inside the scans") << "scans/"
                                                  << "scans/results/" << true;
        QTest::newRow("results inside, not made yet") << "scans/"
                                                      << "scans/new/day/" << true;
        QTest::newRow("results holding the scans") << "test/scans/"
                                                   << "test/" << true;
        QTest::newRow("through a link") << "scans/"
                                        << "link_to_scans/" << true;
        QTest::newRow("siblings") << "test/scanned_tests/"
                                  << "test/results/2026-01-01/" << false;
        QTest::newRow("a common start of the name") << "scans/"
                                                    << "scans2/" << false;
    }
    void folders_overlap() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(bool, overlap);
        QTemporaryDir root;
        QDir(root.path()).mkpath("scans");
        QDir(root.path()).mkpath("test/scans");
        QVERIFY(QFile::link(root.filePath("scans"), root.filePath("link_to_scans")));
        QCOMPARE(::folders_overlap(root.filePath(input), root.filePath(output)), overlap);
        QCOMPARE(::folders_overlap(root.filePath(output), root.filePath(input)), overlap);
    }

    void results_folder_mixed_up_with_the_scans_is_refused_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("the scans folder") << "";
        QTest::newRow("inside it") << "results/";
    }
    void results_folder_mixed_up_with_the_scans_is_refused() {
        QFETCH(QString, output);
        const QString input = folder_with_sheet(QString("mixed_%1").arg(QTest::currentDataTag()));
        const CorrectionOutcome outcome = run_exam_correction(exam_input(input, input + output));
        QCOMPARE(int(outcome.end), int(RunEnd::kFoldersOverlap));
        QVERIFY(outcome.sheets.empty());
        QCOMPARE(QDir(input).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sheet.png"});
    }

    void windows_and_tool_give_the_same_refusal() {
        const QString input = folder_with_sheet("mixed_window");
        scorvo_test::ScriptedPrompter prompter;
        exam_parameters exam = exam_record(kCode, 6, 4);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(input, exam, input, keys, str_punctuation(), people, false, nullptr), 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QCOMPARE(prompter.messages[0].text, folders_overlap_message());
        QVERIFY(prompter.progress_labels.isEmpty());

        const ToolRun tool = run_tool(input, input + "out");
        QCOMPARE(tool.exit_code, 2);
        QVERIFY(tool.err.contains(folders_overlap_message()));
        QCOMPARE(QDir(input).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sheet.png"});
    }

    // Last run's results folder chosen as the scans: its annotated images are not graded again.
    void a_results_folder_as_scans_grades_nothing() {
        const QString scans = folder_with_sheet("graded_scans");
        const QString results = folder("graded_results");
        const CorrectionOutcome first = run_exam_correction(exam_input(scans, results));
        QCOMPARE(first.corrected_images.size(), size_t(1));
        const QStringList outputs = QDir(results).entryList(QDir::Files);
        QVERIFY(outputs.contains("sheet.png_corrected.jpg"));

        const QString again = folder("graded_again");
        const CorrectionOutcome outcome = run_exam_correction(exam_input(results, again));
        QCOMPARE(int(outcome.end), int(RunEnd::kScansHoldResults));
        QCOMPARE(outcome.refusal, scans_hold_results_message(QStringLiteral("987_scorvo_result_global.qz")));
        QVERIFY(outcome.sheets.empty());
        QVERIFY(outcome.corrected_images.empty());

        scorvo_test::ScriptedPrompter prompter;
        exam_parameters exam = exam_record(kCode, 6, 4);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(results, exam, again, keys, str_punctuation(), people, false, nullptr),
                 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QCOMPARE(prompter.messages[0].text,
                 scans_hold_results_message(QStringLiteral("987_scorvo_result_global.qz")));
        QVERIFY(prompter.progress_labels.isEmpty());

        const ToolRun tool = run_tool(results, again);
        QCOMPARE(tool.exit_code, 2);
        QVERIFY(tool.err.contains(scans_hold_results_message(QStringLiteral("987_scorvo_result_global.qz"))));
        QVERIFY(QDir(again).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(QDir(results).entryList(QDir::Files), outputs);
    }

    void omr_run_keeps_an_earlier_result_file() {
        const QString input = folder_with_sheet("twice");
        const QString output = folder("twice_out");
        const QString result = output + "987_scorvo_result_global.qz";
        QCOMPARE(run_tool(input, output).exit_code, 0);
        write_bytes(result, read_all(result) + ",edited,row\n");
        const QByteArray edited = read_all(result);

        const ToolRun again = run_tool(input, output);
        QCOMPARE(again.exit_code, 2);
        QVERIFY(again.err.contains("a result file is already there: " + result));
        QCOMPARE(read_all(result), edited);

        // --replace with pictures that are all refused replaces nothing, and says so.
        const QString photos = folder("twice_photos");
        QVERIFY(desk_photo().save(photos + "desk.png"));
        const ToolRun refused = run_tool(photos, output, {"--replace"});
        QCOMPARE(read_all(result), edited);
        QCOMPARE(refused.exit_code, 0);
        QVERIFY(refused.out.contains("no sheet corrected: the result file already there is kept as it was"));

        const ToolRun replacing = run_tool(input, output, {"--replace"});
        QCOMPARE(replacing.exit_code, 0);
        QVERIFY(replacing.out.contains("sheet.png corrected"));
        QVERIFY(!read_all(result).contains(",edited,row"));
    }

    // A link, a folder or a link to nowhere in the result file's place is never written through: the
    // run and omr-run --replace refuse before they read a sheet, say why, and the file a link points to,
    // in the test's own folder, is left as it is.
    void a_result_file_that_is_no_file_is_not_written_through_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a file of the folder") << QStringLiteral("link");
        QTest::newRow("a link to nowhere") << QStringLiteral("dangling");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }
    void a_result_file_that_is_no_file_is_not_written_through() {
        QFETCH(QString, kind);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        const QString input = folder_with_sheet("linked_" + tag);
        const QString output = folder("linked_out_" + tag);
        const QString result = output + "987_scorvo_result_global.qz";
        const QString elsewhere = folder("elsewhere_" + tag) + "kept.qz";
        const QByteArray kept = "%YAML:1.0\nTEST_CODE:987\nthe file linked to\n";
        if (kind == "link")
            write_bytes(elsewhere, kept);
        if (kind == "folder")
            QVERIFY(QDir().mkdir(result));
        else
            QVERIFY(QFile::link(elsewhere, result));

        // Left as it was, by the run and by omr-run --replace: nothing written there or where it points.
        const auto left_alone = [&] {
            QCOMPARE(
                QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                QStringList{"987_scorvo_result_global.qz"});
            QCOMPARE(QFileInfo(result).isSymLink(), kind != "folder");
            QCOMPARE(QFileInfo::exists(elsewhere), kind == "link");
            if (kind == "link")
                QCOMPARE(read_all(elsewhere), kept);
        };
        const CorrectionOutcome outcome = run_exam_correction(exam_input(input, output));
        left_alone();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileRefused));
        QCOMPARE(outcome.refusal, result_place_refused_message(result));
        QVERIFY(outcome.sheets.empty());
        const ToolRun replacing = run_tool(input, output, {"--replace"});
        left_alone();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(replacing.exit_code, 2);
        QVERIFY2(replacing.err.contains(result_place_refused_message(result)), qPrintable(replacing.err));
    }

    void input_folder_that_cannot_be_listed_is_reported() {
        const QString input = folder_with_sheet("locked");
        const QString output = folder("locked_out");
        CorrectionOutcome outcome;
        scorvo_test::ScriptedPrompter prompter;
        {
            scorvo_test::UnlistableFolder locked(input);
            if (!locked.locked())
                QSKIP("this system lets the test list any folder");
            outcome = run_exam_correction(exam_input(input, output));
            exam_parameters exam = exam_record(kCode, 6, 4);
            QVector<permutations_answers> keys;
            QVector<evaluated_person> people;
            QCOMPARE(
                correct_exam_folder(input, exam, output, keys, str_punctuation(), people, false, nullptr), 0);
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kInputFolderMissing));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("The input directory can't be openned!!!"));
        QVERIFY(QDir(output).isEmpty());
    }

    void names_the_run_cannot_open_are_skipped_with_their_reason() {
        const QString input = folder_with_sheet("odd_names");
        QVERIFY(write_raw_name(input, "bad\xff name.png", sheet_bytes));
        write_bytes(input + "page1.tif", "II*\0");
        write_bytes(input + "page2.TIFF", "MM\0*");
        write_bytes(input + "all pages.pdf", "%PDF-1.4");
        write_bytes(input + "notes.txt", "not a scan");
        const QString output = folder("odd_names_out");
        const CorrectionOutcome outcome = run_exam_correction(exam_input(input, output));
        QCOMPARE(outcome.sheets.size(), std::size_t(2));
        const SheetReport& odd = outcome.sheets[0];
        QCOMPARE(int(odd.verdict), int(SheetVerdict::kNameNotEncodable));
        QCOMPARE(outcome.skipped_images, std::vector<QString>{odd.name});
        QCOMPARE(outcome.corrected_images, std::vector<QString>{"sheet.png"});
        QCOMPARE(outcome.unread_files, (QStringList{"all pages.pdf", "page1.tif", "page2.TIFF"}));

        const ToolRun tool = run_tool(input, folder("odd_names_tool"));
        QCOMPARE(tool.exit_code, 0);
        QCOMPARE(tool.out.mid(0, 5),
                 (QStringList{"all pages.pdf not read (only PNG, JPEG and BMP images are read)",
                              "page1.tif not read (only PNG, JPEG and BMP images are read)",
                              "page2.TIFF not read (only PNG, JPEG and BMP images are read)",
                              odd.name + " skipped (its name is not valid in the file-name encoding)",
                              "sheet.png corrected"}));
        // Qt cannot name the file to remove it with its folder.
        QCOMPARE(::unlink(QFile::encodeName(input + "/").append("bad\xff name.png").constData()), 0);
    }

    void files_not_read_are_named_by_the_window() {
        const QString input = folder_with_sheet("tiff_window");
        write_bytes(input + "page1.tif", "II*\0");
        scorvo_test::ScriptedPrompter prompter;
        exam_parameters exam = exam_record(kCode, 6, 4);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(input, exam, folder("tiff_window_out"), keys, str_punctuation(), people,
                                     false, nullptr),
                 0);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Some files of the folder are not read."));
        QVERIFY(prompter.messages[0].informative_text.endsWith("\npage1.tif"));
        QCOMPARE(prompter.messages[1].text, QStringLiteral("Tests corrected!!!"));
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("correction_log"))
                delete widget;
    }

    void scans_too_small_to_read_are_skipped_with_their_size_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("a preview") << QSize(67, 91) << false;
        QTest::newRow("below the smallest")
            << QSize(kSmallestScan.width() - 1, kSmallestScan.height() + 200) << false;
        QTest::newRow("the smallest") << kSmallestScan << true;
    }
    void scans_too_small_to_read_are_skipped_with_their_size() {
        QFETCH(QSize, size);
        QFETCH(bool, read);
        const QString input = folder(QString("small_%1x%2").arg(size.width()).arg(size.height()));
        QImage sheet;
        QVERIFY(sheet.loadFromData(sheet_bytes));
        QVERIFY(
            sheet.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(input + "small.png"));
        const CorrectionOutcome outcome =
            run_exam_correction(exam_input(input, folder(input.section('/', -2, -2) + "_out")));
        QCOMPARE(outcome.sheets.size(), std::size_t(1));
        if (read) {
            QVERIFY(outcome.sheets[0].verdict != SheetVerdict::kTooSmall);
            return;
        }
        QCOMPARE(int(outcome.sheets[0].verdict), int(SheetVerdict::kTooSmall));
        QCOMPARE(outcome.skipped_images, std::vector<QString>{"small.png"});
        QCOMPARE(sheet_report_text(outcome.sheets[0]),
                 QString("skipped (image too small to read: %1 x %2 pixels)")
                     .arg(size.width())
                     .arg(size.height()));
    }
    // What the run reads of a scan after listing it (its header for the readers' memory, the picture,
    // its fingerprint, whether it is an annotated image; the preview of the log) is read from a file
    // opened without waiting and checked once opened: handed a pipe, each refuses at once and never
    // waits on it; handed a scan swapped again and again for a pipe, each gives the scan or nothing.
    void a_scan_swapped_for_a_pipe_is_refused_at_once() {
        const QString input = folder_with_sheet("swapped");
        const QString pipe = input + "pipe.png";
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        {
            const scorvo_test::PipeWatch watch({pipe});
            KeptImage kept;
            decode_scan(pipe, kept);
            QVERIFY(kept.image().empty());
            QVERIFY(scan_fingerprint(pipe).isEmpty());
            QVERIFY(!is_annotated_image_file(pipe));
            QVERIFY(load_sheet_image(pipe).isNull());
            QCOMPARE(int(copy_whole(pipe, input + "copied.png")), int(CopyOutcome::SourceMissing));
            QCOMPARE(largest_scan_pixels(QDir(input), {"pipe.png"}, kLargestScanPixels), qint64(0));
            QCOMPARE(watch.opened(), QStringList());
        }
        QFile sheet(input + "sheet.png");
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray bytes = sheet.readAll();
        const QString swapped = input + "swapped.png";
        const scorvo_test::SwapReads reads = scorvo_test::read_while_swapped(swapped, bytes, [&] {
            KeptImage kept;
            decode_scan(swapped, kept);
            const QString fingerprint = scan_fingerprint(swapped);
            if (kept.image().empty())
                return 0;
            return fingerprint.isEmpty() || fingerprint == scan_bytes_fingerprint(bytes) ? 1 : -1;
        });
        QVERIFY(reads.made);
        qInfo("%d scans read, %d refused, %d others", reads.content, reads.refused, reads.other);
        QCOMPARE(reads.other, 0);
        QVERIFY(reads.content > 0);
        QVERIFY(reads.refused > 0);
    }
    // A pipe named like a scan, and a link named like a scan to a pipe elsewhere, are never opened: the
    // run grades the folder's sheet, names both as skipped with their reason, and can be cancelled;
    // omr-run names them too.
    void pipes_named_like_scans_are_named_and_never_opened() {
        const QString input = folder_with_sheet("pipes");
        const QString elsewhere = dir.filePath("pipe_elsewhere");
        QVERIFY(scorvo_test::make_named_pipe(input + "fifo.png"));
        QVERIFY(scorvo_test::make_named_pipe(elsewhere));
        QVERIFY(scorvo_test::make_link(elsewhere, input + "pipe.png"));
        const scorvo_test::PipeWatch watch({input + "fifo.png", elsewhere});

        const CorrectionOutcome outcome = run_exam_correction(exam_input(input, folder("pipes_out")));
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.corrected_images, std::vector<QString>{"sheet.png"});
        QCOMPARE(outcome.skipped_images, (std::vector<QString>{"fifo.png", "pipe.png"}));
        QCOMPARE(skipped_reasons(outcome),
                 (std::vector<QString>{"not a regular file: a pipe, a device or a link to one",
                                       "not a regular file: a pipe, a device or a link to one"}));

        int handled = 0;
        RunCallbacks callbacks;
        callbacks.progress = [&](int count) { handled = count; };
        callbacks.canceled = [&] { return handled == 1; };
        const QString canceled_out = folder("pipes_canceled");
        const CorrectionOutcome canceled = run_exam_correction(exam_input(input, canceled_out), callbacks);
        QCOMPARE(int(canceled.end), int(RunEnd::kCanceled));
        for (const QString& name : QDir(canceled_out).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!is_unfinished_copy_name(name), qPrintable(name));
        // Through the window: its progress dialog's Cancel ends the run at the first pipe.
        {
            scorvo_test::ScriptedPrompter prompter;
            prompter.cancel_progress_after = 1;
            exam_parameters exam = exam_record(kCode, 6, 4);
            QVector<permutations_answers> keys;
            QVector<evaluated_person> people;
            const QString window_out = folder("pipes_window");
            QCOMPARE(
                correct_exam_folder(input, exam, window_out, keys, str_punctuation(), people, false, nullptr),
                -1);
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY2(prompter.messages[0].text ==
                         QStringLiteral("The correction was cancelled before any sheet was graded."),
                     qPrintable(prompter.messages[0].text));
            for (const QString& name : QDir(window_out).entryList(QDir::Files | QDir::Hidden))
                QVERIFY2(!is_unfinished_copy_name(name), qPrintable(name));
        }

        const ToolRun tool = run_tool(input, folder("pipes_tool"));
        QCOMPARE(tool.exit_code, 0);
        QCOMPARE(tool.out.mid(0, 3),
                 (QStringList{"fifo.png skipped (not a regular file: a pipe, a device or a link to one)",
                              "pipe.png skipped (not a regular file: a pipe, a device or a link to one)",
                              "sheet.png corrected"}));
        QCOMPARE(watch.opened(), QStringList());
    }
};

SCORVO_TEST_CLASS(TestRunInputs)
#include "test_run_inputs.moc"
