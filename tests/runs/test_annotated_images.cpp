// The annotated images a run writes, moved away from their result file and chosen as scans: no run
// grades them, and each says why it passed over them.

#include "omr/annotated_image_file.h"
#include "omr/correction_run.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

constexpr int kCode = 654;

const QString kRecord =
    "654;;;6;;;4;;;1;;;1;;;1;;;0;;;Annotated;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;"
    "Surname;;;Date;;;0";

const QString kReason = QStringLiteral("skipped (an annotated image this program wrote, not a scan)");

ExamMarks marks(const QString& id) {
    return ExamMarks{kCode, id, "3", "12", {"A", "B", "", "D", "C", "A"}};
}

QStringList result_rows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no result file>")};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression(QStringLiteral("^PAGE ID,.*"))));
    return header < 0 ? QStringList{QStringLiteral("<no header>")} : lines.mid(header + 1);
}

} // namespace

class TestAnnotatedImages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString moved;

private slots:
    // Two sheets corrected; their annotated images alone copied into a folder of their own.
    void initTestCase() {
        const QString scans = dir.filePath("scans") + "/";
        const QString results = dir.filePath("results") + "/";
        moved = dir.filePath("moved") + "/";
        QVERIFY(QDir().mkpath(scans) && QDir().mkpath(results) && QDir().mkpath(moved));
        const exam_parameters exam = exam_record(kCode, 6, 4);
        QVERIFY(write_scan(filled_exam_page(exam, marks("11111111")), scans + "first.png", ordinary_scan(1)));
        QVERIFY(
            write_scan(filled_exam_page(exam, marks("22222222")), scans + "second.jpg", ordinary_scan(2)));
        ExamRunInput input;
        input.input_folder = scans;
        input.output_folder = results;
        input.exam = exam;
        input.readers = 1;
        const CorrectionOutcome outcome = run_exam_correction(input);
        QCOMPARE(outcome.corrected_images.size(), size_t(2));
        for (const QString& name : {"first.png", "second.jpg"}) {
            const QString annotated = results + name + "_corrected.jpg";
            QVERIFY(is_annotated_image_file(annotated));
            QVERIFY(QFile::copy(annotated, moved + name + "_corrected.jpg"));
        }
        // The scans themselves carry no such mark.
        QVERIFY(!is_annotated_image_file(scans + "second.jpg"));
    }

    void run_passes_over_them() {
        ExamRunInput input;
        input.input_folder = moved;
        input.output_folder = dir.filePath("again") + "/";
        input.exam = exam_record(kCode, 6, 4);
        input.readers = 1;
        QVERIFY(QDir().mkpath(input.output_folder));
        const CorrectionOutcome outcome = run_exam_correction(input);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.sheets.size(), size_t(2));
        QVERIFY(outcome.corrected_images.empty());
        QCOMPARE(outcome.skipped_images.size(), size_t(2));
        for (const SheetReport& sheet : outcome.sheets) {
            QCOMPARE(int(sheet.verdict), int(SheetVerdict::kAnnotatedImage));
            QCOMPARE(sheet_report_text(sheet), kReason);
        }
        QCOMPARE(result_rows(outcome.result_path), QStringList());
        QVERIFY(!QFile::exists(input.output_folder + "first.png_corrected.jpg_corrected.jpg"));
        QVERIFY(finished_run_report(outcome) != RunReport::kSuccess);
    }

    void omr_run_says_why() {
        const QString out = dir.filePath("tool");
        QProcess tool;
        tool.start(
            QCoreApplication::applicationDirPath() + "/omr-run",
            QStringList{"--record", kRecord, "--keys", "", "--in", moved, "--out", out, "--readers", "1"});
        QVERIFY(tool.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
        QVERIFY2(lines.contains("first.png_corrected.jpg " + kReason), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("second.jpg_corrected.jpg " + kReason), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("images 2, corrected 0, skipped 2, not loaded 0"),
                 qPrintable(lines.join('|')));
        QCOMPARE(result_rows(out + "/654_scorvo_result_global.qz"), QStringList());
    }
};

SCORVO_TEST_CLASS(TestAnnotatedImages)
#include "test_annotated_images.moc"
