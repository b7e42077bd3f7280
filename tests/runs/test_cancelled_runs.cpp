// A cancel keeps every sheet it counts: the sheet in hand when Cancel is pressed is kept with the others,
// the box says how many sheets were graded and kept (the rows the result file holds) and names the
// images not graded, and a first grading writes its summary file as a finished one does. A re-grade
// cancelled at any sheet leaves the earlier results byte for byte.

#include "folder_bytes.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;
using scorvo_test::folder_contents;
using scorvo_test::read_all;

namespace {

constexpr int kCode = 123;
constexpr int kOtherCode = 456;

ExamMarks marks_of(int sheet, int printed_code = kCode) {
    QStringList answers{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
    answers[1] = QString(QChar('A' + sheet % 4));
    return ExamMarks{printed_code, QStringLiteral("2718281%1").arg(sheet), "2", "07", answers};
}

// The scan names of a result file's rows, in order.
QStringList row_sheets(const QString& path) {
    QStringList lines = QString::fromUtf8(read_all(path)).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression("^PAGE ID,.*")));
    if (header < 0)
        return {"<no header>"};
    QStringList names;
    for (const QString& row : lines.mid(header + 1))
        names << row.section(',', 2, 2);
    return names;
}

} // namespace

class TestCancelledRuns : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    int outputs = 0;

    QString scans() const { return dir.filePath("scans") + "/"; }
    QString new_output() {
        const QString path = dir.filePath(QString("out%1").arg(++outputs)) + "/";
        QDir().mkpath(path);
        return path;
    }
    QString result_path(const QString& output) const {
        return output + result_file_name(QString::number(kCode));
    }

    // The folder corrected as the correction window starts it, cancelled at the progress step
    // `cancel_at` (1 for the first sheet handled).
    int correct_cancelled(const QString& output, int cancel_at, scorvo_test::ScriptedPrompter& prompter) {
        prompter.cancel_progress_after = cancel_at - 1;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        return correct_exam_folder(scans(), exam, output, keys, str_punctuation(), people, false, nullptr);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(scans()));
        // Listed as a.png, b.png, broken.png, c.png, d.png: b.png is another test's sheet, and
        // broken.png no image at all, which the progress does not count.
        QVERIFY(write_scan(filled_exam_page(exam, marks_of(1)), scans() + "a.png", ordinary_scan(1)));
        QVERIFY(write_scan(filled_exam_page(exam_record(kOtherCode, 10, 4), marks_of(2, kOtherCode)),
                           scans() + "b.png", ordinary_scan(2)));
        QFile broken(scans() + "broken.png");
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no picture") > 0);
        broken.close();
        QVERIFY(write_scan(filled_exam_page(exam, marks_of(3)), scans() + "c.png", ordinary_scan(3)));
        QVERIFY(write_scan(filled_exam_page(exam, marks_of(4)), scans() + "d.png", ordinary_scan(4)));
    }

    void a_first_grading_keeps_every_sheet_it_counts_data() {
        QTest::addColumn<int>("cancel_at");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("not_read");
        QTest::newRow("at the first sheet") << 1 << QStringList{"a.png"} << QStringList{}
                                            << QStringList{"b.png", "broken.png", "c.png", "d.png"};
        QTest::newRow("at a sheet of another test") << 2 << QStringList{"a.png"} << QStringList{"b.png"}
                                                    << QStringList{"broken.png", "c.png", "d.png"};
        QTest::newRow("at a middle sheet")
            << 3 << QStringList{"a.png", "c.png"} << QStringList{"b.png"} << QStringList{"d.png"};
        QTest::newRow("at the last sheet")
            << 4 << QStringList{"a.png", "c.png", "d.png"} << QStringList{"b.png"} << QStringList{};
    }
    void a_first_grading_keeps_every_sheet_it_counts() {
        QFETCH(int, cancel_at);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, not_read);
        scorvo_test::ScriptedPrompter prompter;
        const QString output = new_output();
        QCOMPARE(correct_cancelled(output, cancel_at, prompter), -1);

        // The count in the box is the rows the result file holds.
        QCOMPARE(row_sheets(result_path(output)), kept);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
        const QString cancelled =
            QStringLiteral("The correction was cancelled: %1 sheet(s) graded and kept.").arg(kept.size());
        QCOMPARE(prompter.messages[0].text, cancelled);
        const QString summary = QFileInfo(output + "correction_info.txt").absoluteFilePath();
        // The images not graded, in two lists: those the cancel came before, then those set aside.
        QStringList details{
            QStringLiteral("Their results are in %1.").arg(QDir::toNativeSeparators(result_path(output))),
            QStringLiteral("The sheets graded and those set aside are listed in %1.")
                .arg(QDir::toNativeSeparators(summary))};
        if (!not_read.isEmpty())
            details << "These images were not read: the cancel came before them.\n" + not_read.join('\n');
        // Each image set aside with its reason, as the summary file names it.
        QStringList skipped_told;
        for (const QString& name : skipped)
            skipped_told << name + " (sheet of another test)";
        if (!skipped.isEmpty())
            details << "These images were read and set aside:\n" + skipped_told.join('\n');
        QCOMPARE(prompter.messages[0].informative_text, details.join("\n\n"));
        for (const QString& name : kept)
            QVERIFY(QFile::exists(output + name + "_corrected.jpg"));

        // The summary file as a finished run's window writes it, for what was kept.
        QStringList expected{QStringLiteral("Corrected Tests: %1").arg(kept.size())};
        expected << kept << ""
                 << ""
                 << "" << QStringLiteral("Skipped images: %1").arg(skipped.size());
        for (const QString& name : skipped)
            expected << name + " (sheet of another test)";
        expected << "";
        expected << (not_read.isEmpty()
                         ? cancelled
                         : cancelled + " These images were not read: " + not_read.join(", ") + ".");
        expected << ""
                 << "";
        QCOMPARE(QString::fromUtf8(read_all(summary)).split('\n'), expected);
    }

    // Cancelled before any sheet was read into a row: no result file is written, and the box says so;
    // the image set aside is named with its reason in the box and in the summary file, the one file
    // written.
    void a_cancel_before_any_graded_sheet_writes_only_its_summary() {
        scorvo_test::ScriptedPrompter prompter;
        const QString output = dir.filePath("nothing") + "/";
        QVERIFY(QDir().mkpath(output));
        const QString other = dir.filePath("other_first") + "/";
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::copy(scans() + "b.png", other + "b.png"));
        QVERIFY(QFile::copy(scans() + "a.png", other + "z.png"));
        prompter.cancel_progress_after = 0;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(other, exam, output, keys, str_punctuation(), people, false, nullptr),
                 -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled before any sheet was graded."));
        const QString summary = QFileInfo(output + "correction_info.txt").absoluteFilePath();
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral("No result file was written.\n\n"
                                "The images set aside are listed in %1.\n\n"
                                "These images were not read: the cancel came before them.\nz.png\n\n"
                                "These images were read and set aside:\nb.png (sheet of another test)")
                     .arg(QDir::toNativeSeparators(summary)));
        QCOMPARE(QDir(output).entryList(QDir::Files | QDir::Hidden), QStringList{"correction_info.txt"});
        QCOMPARE(
            QString::fromUtf8(read_all(summary)).split('\n'),
            (QStringList{"Corrected Tests: 0", "", "", "", "Skipped images: 1",
                         "b.png (sheet of another test)", "",
                         "The correction was cancelled before any sheet was graded. These images were not "
                         "read: z.png.",
                         "", ""}));
    }

    // A re-grade cancelled at any sheet keeps the earlier results, hand correction included, byte for
    // byte, and writes no summary.
    void a_cancelled_re_grade_keeps_the_earlier_results_data() {
        QTest::addColumn<int>("cancel_at");
        QTest::newRow("at the first sheet") << 1;
        QTest::newRow("at a middle sheet") << 3;
        QTest::newRow("at the last sheet") << 4;
    }
    void a_cancelled_re_grade_keeps_the_earlier_results() {
        QFETCH(int, cancel_at);
        const QString output = new_output();
        QCOMPARE(run_exam_correction(ExamRunInput{scans(), output, exam, {}, false}).corrected_images.size(),
                 std::size_t(3));
        QString text = QString::fromUtf8(read_all(result_path(output)));
        QVERIFY(write_result_text(result_path(output), text.replace(",27182811,", ",27182819,")) ==
                SaveOutcome::kSaved);
        const QMap<QString, QByteArray> before = folder_contents(output);

        scorvo_test::ScriptedPrompter prompter;
        QCOMPARE(correct_cancelled(output, cancel_at, prompter), -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled: the results that were in the folder are kept "
                                "as they were, and nothing of this correction was written."));
        QCOMPARE(folder_contents(output), before);
    }

    // A Cancel taken while a large sheet is in hand stops its reader: the sheet is not decoded, or not
    // read once decoded, so the run ends well before the time that sheet takes to be graded whole.
    void a_cancel_stops_the_reader_before_the_sheet_in_hand_is_read() {
        const QString large = dir.filePath("large") + "/";
        QVERIFY(QDir().mkpath(large));
        // About 600 dpi, below the size read at half its sides: the reading costs more than the decoding.
        const QImage page = filled_exam_page(exam, marks_of(1));
        QVERIFY(page.scaled(5600, 7900).convertToFormat(QImage::Format_RGB888).save(large + "big.bmp"));
        QElapsedTimer clock;
        clock.start();
        const CorrectionOutcome read =
            run_exam_correction(ExamRunInput{large, new_output(), exam, {}, false});
        const qint64 whole = clock.elapsed();
        QCOMPARE(read.corrected_images, std::vector<QString>{"big.bmp"});

        RunCallbacks callbacks;
        callbacks.canceled_while_reading = [] { return true; };
        clock.restart();
        const CorrectionOutcome canceled =
            run_exam_correction(ExamRunInput{large, new_output(), exam, {}, false}, callbacks);
        const qint64 until_canceled = clock.elapsed();
        qInfo("read whole in %lld ms, cancelled in %lld ms", whole, until_canceled);
        QCOMPARE(int(canceled.end), int(RunEnd::kCanceled));
        QCOMPARE(canceled.not_read_images, QStringList{"big.bmp"});
        QVERIFY2(until_canceled * 2 < whole,
                 qPrintable(QString("%1 of %2 ms").arg(until_canceled).arg(whole)));
    }
};

SCORVO_TEST_CLASS(TestCancelledRuns)
#include "test_cancelled_runs.moc"
