/*
 * Drives the file writers, whole correction runs and the omr-run program into failing writes, then
 * checks both the reported outcome and what stands on disk. A fault lasts for a block: a
 * FileSizeLimit or a filled SmallFilesystem is set up, the writer or run is called, and the folder
 * is read afterwards. The tests share one temporary directory and one scanned sheet, made in
 * initTestCase before the first test. Each run gets an output folder of its own, so a test can
 * demand that nothing at all was left in it.
 */
#include "immutable_file.h"
#include "model/save_file.h"
#include "omr/box_file_writer.h"
#include "omr/correction_run.h"
#include "omr/result_writer.h"
#include "results/scan_identity.h"
#include "run_fixtures.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace runs_test;

namespace {

// The literals "654_scorvo_result_global.qz" and the "654;;;6;;;4" record given to omr-run repeat
// this code, so they change together.
constexpr int kCode = 654;

// A file that cannot be opened reads as "<missing>", so a comparison tells an absent file from an
// empty one.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed check leaves only this helper: the calling test is marked as failed but goes on. The
// file is closed on return, so its bytes are written before a caller sets a limit.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

using Writer = std::function<bool(const QString& path)>;

} // namespace

// Lets QFETCH and addColumn carry a std::function. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Writer)

// A full disk, or a file that stops growing, never leaves an empty, torn or half-written file behind a
// writer that reports success.
class TestWriteFaults : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Ends in a slash, as output folders do: file names are appended to both without a separator.
    QString sheet_folder;
    int outputs = 0;

    // The counter rises before use, so the first folder is "out1/", the next "out2/", and no two
    // tests share one.
    QString new_output() {
        const QString path = dir.filePath(QString("out%1").arg(++outputs));
        QDir().mkpath(path);
        return path + "/";
    }

    // Uses the same record as header_size(), so that a limit computed from that size fits the
    // header this run writes.
    ExamRunInput exam_input(const QString& output) const {
        return ExamRunInput{sheet_folder, output, exam_record(kCode, 6, 4), {}, false};
    }

    // The size of the run's header alone: what a result file holds before its first row.
    qint64 header_size() {
        // Measured from a real header, so limits such as header + 10 follow the format when it
        // changes. Call it before setting a limit: a header that cannot be saved gives -1.
        const QString path = dir.filePath("header_only.qz");
        const exam_parameters exam = exam_record(kCode, 6, 4);
        if (write_exam_results_header(path, 6, exam.QS_code_in, exam.QS_num_quest, exam.QS_num_answers) !=
            SaveOutcome::kSaved)
            return -1;
        return QFile(path).size();
    }

private slots:
    // Qt Test calls this once, before the other slots. The sheet's name matters: the runs name
    // their outputs after it, as in "sheet.png_corrected.jpg". Its six answers include a blank and
    // a double mark.
    void initTestCase() {
        QVERIFY(dir.isValid());
        sheet_folder = dir.filePath("scans") + "/";
        QVERIFY(QDir().mkpath(sheet_folder));
        const ExamMarks marks{kCode, "12345678", "1", "01", {"A", "B", "", "D", "AB", "C"}};
        QVERIFY(write_scan(filled_exam_page(exam_record(kCode, 6, 4), marks), sheet_folder + "sheet.png",
                           ordinary_scan(31)));
    }

    void writers_replace_nothing_when_the_disk_is_full_data() {
        QTest::addColumn<Writer>("writer");
        const exam_parameters exam = exam_record(kCode, 6, 4);
        const survey_texts texts = survey_captions(1, 1);
        const box_rows boxes{{box_rect{1, 2, 3, 4}, box_rect{5, 6, 7, 8}}};
        // The writers are brought to one shape, path in and true only for kSaved. What they need
        // is captured by value, because they are called after this function has returned.
        QTest::newRow("exam result file") << Writer([exam](const QString& path) {
            return write_exam_results_header(path, 6, exam.QS_code_in, exam.QS_num_quest,
                                             exam.QS_num_answers) == SaveOutcome::kSaved;
        });
        QTest::newRow("survey result file") << Writer([texts](const QString& path) {
            return write_survey_results_header(path, one_question_table(), texts, true, 1, "5", "1", "1") ==
                   SaveOutcome::kSaved;
        });
        QTest::newRow("exam box file") << Writer(
            [boxes](const QString& path) { return write_exam_box_file(boxes, path) == SaveOutcome::kSaved; });
        QTest::newRow("survey box file") << Writer([boxes](const QString& path) {
            return write_survey_box_file(boxes, path, one_question_table()) == SaveOutcome::kSaved;
        });
        QTest::newRow("correction summary") << Writer([](const QString& path) {
            return write_correction_info(path, {"a.png", "b.png"}, {"c.png"}) == SaveOutcome::kSaved;
        });
        QTest::newRow("sheet identity file") << Writer([](const QString& path) {
            return write_scan_identity(path, ScanIdentity{"sha256:" + QString(64, 'a'),
                                                          "0,12345678,s.png"}) == SaveOutcome::kSaved;
        });
        QTest::newRow("any save file") << Writer([](const QString& path) {
            return save_file_outcome(path, "a few bytes") == SaveOutcome::kSaved;
        });
    }
    void writers_replace_nothing_when_the_disk_is_full() {
        QFETCH(Writer, writer);
        // Named after the data row, so that no writer meets a file another row left.
        const QString path = dir.filePath(QString("full_%1").arg(QTest::currentDataTag()));
        write_bytes(path, "the file as it stood");
        {
            // With a limit of 0 no file can take a byte. The braces end the limit before the
            // checks below, the second of which needs room to write. Checking active() first
            // separates a limit that could not be set from a writer that wrongly reports success.
            scorvo_test::FileSizeLimit full(0);
            QVERIFY(full.active());
            QVERIFY(!writer(path));
        }
        // A writer that emptied its target before writing would be caught here, even though it
        // reported the failure.
        QCOMPARE(read_all(path), QByteArray("the file as it stood"));
        QVERIFY(writer(path)); // and with room again it writes
        // Each writer has its own format, so only a change from the old text is checked.
        QVERIFY(read_all(path) != QByteArray("the file as it stood"));
    }

    // A result file grows by appending, so a failed row cannot be dropped with a separate copy:
    // the file itself must return to its former length.
    void row_that_cannot_be_written_whole_is_cut_back() {
        const QString path = dir.filePath("torn.qz");
        const exam_parameters exam = exam_record(kCode, 6, 4);
        QVERIFY(write_exam_results_header(path, 6, exam.QS_code_in, exam.QS_num_quest, exam.QS_num_answers) ==
                SaveOutcome::kSaved);
        const QByteArray header = read_all(path);
        const std::vector<std::vector<char>> answers{{'A'}, {'B'}, {}, {'D'}, {'?'}, {'C'}};
        {
            // Room for the first few bytes of the row only.
            scorvo_test::FileSizeLimit full(header.size() + 10);
            // The row begins "0,12,s.png,". Ten bytes past the header admit "0,12,s.png" and stop
            // before the next comma, so the write fails partway and not at its first byte.
            QVERIFY(full.active());
            QVERIFY(!append_exam_result_line(0, {0, 1}, {0}, {1}, "s.png", answers, path));
        }
        QCOMPARE(read_all(path), header);
        QVERIFY(append_exam_result_line(0, {0, 1}, {0}, {1}, "s.png", answers, path));
        // The row must follow the header directly: any byte left by the failed attempt would stand
        // between them.
        QVERIFY(read_all(path).startsWith(header + "0,12,s.png,"));
    }

    void run_with_no_room_for_its_result_file_writes_nothing() {
        const QString output = new_output();
        CorrectionOutcome outcome;
        {
            scorvo_test::FileSizeLimit full(0);
            QVERIFY(full.active());
            // The outcome is declared outside the block so that it can be checked once the limit
            // is gone.
            outcome = run_exam_correction(exam_input(output));
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(outcome.unwritten_files, QStringList{output + "654_scorvo_result_global.qz"});
        QVERIFY(QDir(output).isEmpty());
    }

    // The whole new result file is written aside before anything is placed: a row that does not fit
    // places nothing.
    void run_with_no_room_for_a_row_places_nothing() {
        const qint64 header = header_size();
        // A size of -1 would make the limit 9 bytes, and the run could then fail at the header
        // instead of at the row.
        QVERIFY(header > 0);
        const QString output = new_output();
        CorrectionOutcome outcome;
        {
            scorvo_test::FileSizeLimit full(header + 10);
            QVERIFY(full.active());
            outcome = run_exam_correction(exam_input(output));
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        // Reaching the size limit is reported as kDiskFull, the same outcome as on the filled
        // filesystem further down.
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kDiskFull));
        // The sheet is still reported although nothing of it was placed. The count is checked
        // before the first entry is read.
        QCOMPARE(outcome.sheets.size(), std::size_t(1));
        QCOMPARE(int(outcome.sheets[0].verdict), int(SheetVerdict::kResultsNotPlaced));
        QVERIFY(outcome.corrected_images.empty());
        QVERIFY(outcome.unwritten_files.contains(output + "654_scorvo_result_global.qz"));
        // Hidden entries are listed too, so a leftover copy with a dot name also fails the test.
        QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Files an earlier run left under the sheet's name stay as they are when nothing new can be written:
    // no row of the run stands beside them.
    void an_earlier_sheets_files_stay_when_nothing_new_can_be_written() {
        const qint64 header = header_size();
        const QString output = new_output();
        const QStringList earlier{output + "sheet.png_corrected.scan", output + "sheet.png_corrected.jpg",
                                  output + "sheet.png_corrected.vbx"};
        // The identity belongs to someone else: 87654321 here, 12345678 on the scanned sheet.
        // Replacing any of these files would lose another pupil's result.
        write_bytes(earlier.at(0),
                    "SCAN_SHA256:" + QByteArray(64, 'b') + "\nGRADED_ROW:0,87654321,sheet.png\n");
        write_bytes(earlier.at(1), "another pupil's sheet");
        write_bytes(earlier.at(2), "1,2,3,4\n");
        CorrectionOutcome outcome;
        {
            scorvo_test::FileSizeLimit full(header + 10);
            QVERIFY(full.active());
            outcome = run_exam_correction(exam_input(output));
        }
        QCOMPARE(int(outcome.sheets[0].verdict), int(SheetVerdict::kResultsNotPlaced));
        QCOMPARE(read_all(earlier.at(1)), QByteArray("another pupil's sheet"));
        QCOMPARE(read_all(earlier.at(2)), QByteArray("1,2,3,4\n"));
        QVERIFY(read_all(earlier.at(0)).startsWith("SCAN_SHA256:"));
        QVERIFY(!QFile::exists(output + "654_scorvo_result_global.qz"));
    }

    // A sheet's image that cannot be written aside places nothing of the run: no row stands without its
    // image.
    void annotated_image_that_cannot_be_written_places_nothing() {
        // The limit applies to each file's own size, not to their sum. A thousand bytes past the
        // header hold the one row, while the image needs more.
        const qint64 header = header_size();
        const QString output = new_output();
        CorrectionOutcome outcome;
        {
            // Room for the header and the row, not for the image.
            scorvo_test::FileSizeLimit full(header + 1000);
            QVERIFY(full.active());
            outcome = run_exam_correction(exam_input(output));
        }
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kDiskFull));
        QVERIFY(outcome.corrected_images.empty());
        // The list names the file whose writing failed, not each file left unplaced: the result
        // file is absent from the folder but not listed.
        QCOMPARE(outcome.unwritten_files, QStringList{output + "sheet.png_corrected.jpg"});
        QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void run_into_a_full_filesystem() {
        // The small disk is mounted on this folder itself, so it does not come from new_output().
        const QString output = dir.filePath("small_disk") + "/";
        scorvo_test::SmallFilesystem disk(output, 64);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        // Filled completely at first, so the run fails without depending on which file needs the
        // space.
        QVERIFY(disk.fill());
        CorrectionOutcome outcome = run_exam_correction(exam_input(output));
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QVERIFY(!QFile::exists(output + "654_scorvo_result_global.qz"));

        // Room for the result file, the box file, the sheet's identity file and the lock file the run
        // holds the folder by, none for the annotated image: nothing of the run is placed.
        QVERIFY(disk.fill(12288 + 4096));
        // The room left is 12288 + 4096 = 16384 bytes, or four times 4096: one block for each of
        // the four small files. A further small file in a run would need another 4096 here, or the
        // failure would move away from the image.
        outcome = run_exam_correction(exam_input(output));
        QCOMPARE(int(outcome.end), int(RunEnd::kResultFileFailed));
        QCOMPARE(int(outcome.failure), int(SaveOutcome::kDiskFull));
        QCOMPARE(outcome.unwritten_files, QStringList{output + "sheet.png_corrected.jpg"});
        QVERIFY(!QFile::exists(output + "sheet.png_corrected.jpg"));
        QVERIFY(!QFile::exists(output + "654_scorvo_result_global.qz"));
    }

    // What stands where the sheet's image goes: a folder refuses the run before anything is placed
    // (exit 2, the entry named); an earlier image that cannot be removed (immutable here) keeps the day
    // and the run fails (exit 1). Neither writes a result file.
    void omr_run_fails_when_an_output_is_not_written_data() {
        QTest::addColumn<QString>("in_the_way"); // "folder" or "immutable file"
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("said");
        QTest::newRow("a folder in the image's way")
            << "folder" << 2 << "sheet.png_corrected.jpg is a link, a folder, a pipe or a device";
        QTest::newRow("an earlier image that cannot be removed")
            << "immutable file" << 1
            << "the earlier files of sheet.png cannot be removed: nothing of the correction was placed";
    }
    void omr_run_fails_when_an_output_is_not_written() {
        QFETCH(QString, in_the_way);
        QFETCH(int, exit_code);
        QFETCH(QString, said);
        const QString output = new_output();
        const QString image = output + "sheet.png_corrected.jpg";
        // Held for the whole function, so the image is still immutable while omr-run works. In the
        // folder case it stays null.
        std::unique_ptr<scorvo_test::ImmutableFile> lock;
        if (in_the_way == "folder") {
            QVERIFY(QDir().mkpath(image));
        } else {
            QFile earlier(image);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier image") > 0);
            // Closed before the file is locked, so that the buffered bytes reach it first.
            earlier.close();
            lock = std::make_unique<scorvo_test::ImmutableFile>(image);
            if (!lock->locked())
                QSKIP("The system cannot make a file immutable here.");
        }
        QProcess tool;
        // Run as a separate process, since the exit code and the error text are what is tested.
        // The program is expected beside the test program. The record starts with code 654, 6
        // questions and 4 answers, matching the scanned sheet.
        tool.start(QCoreApplication::applicationDirPath() + "/omr-run",
                   {"--record",
                    "654;;;6;;;4;;;1;;;1;;;1;;;0;;;Runs;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;"
                    "Surname;;;Date;;;0",
                    "--keys", "", "--in", sheet_folder, "--out", output});
        // The exit code means something only once the process has ended; after 60 seconds the test
        // fails instead of hanging.
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), exit_code);
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY(!QFile::exists(output + "654_scorvo_result_global.qz"));
    }
};

// The .moc include has to stay below the class: the code it brings in needs the full definition.
SCORVO_TEST_CLASS(TestWriteFaults)
#include "test_write_faults.moc"
