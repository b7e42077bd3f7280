#include "omr/correction_run.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

constexpr int kExamCode = 321;

ExamMarks marks() {
    return ExamMarks{kExamCode, "27182818", "4", "12", {"A", "B", "", "D", "A", "C", "AB", "B", "D", "C"}};
}

// The sheet as printed, with its bottom-left corner mark printed 12 units too high: a mark merged
// with a smudge, or another blob, would mislead the alignment as much.
QImage misplaced_mark_page(const exam_parameters& exam) {
    QImage page = filled_exam_page(exam, marks());
    QPainter painter(&page);
    painter.fillRect(0, kSheetHeight - 21, 21, 21, Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(0, kSheetHeight - 33, 19, 19));
    return page;
}

} // namespace

class TestDoubtfulSheets : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // A sheet whose printed squares disagree with its alignment is skipped with its own reason: no
    // row, no annotated image, no box file; the run counts it among the sheets that could not be
    // aligned.
    void doubtful_sheet_is_skipped_with_its_reason() {
        QVERIFY(dir.isValid());
        const QString in = dir.filePath("in") + "/";
        const QString out = dir.filePath("out") + "/";
        QVERIFY(QDir().mkpath(in) && QDir().mkpath(out));
        const exam_parameters exam = exam_record(kExamCode, 60, 4);
        QVERIFY(write_scan(filled_exam_page(exam, marks()), in + "a.png", ordinary_scan(21)));
        QVERIFY(write_scan(misplaced_mark_page(exam), in + "b.png", ordinary_scan(22)));

        const CorrectionOutcome outcome = run_exam_correction(ExamRunInput{in, out, exam, {}, false});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.sheets.size(), size_t(2));
        QCOMPARE(sheet_verdict_text(outcome.sheets[0].verdict), QString("corrected"));
        QCOMPARE(sheet_verdict_text(outcome.sheets[1].verdict), QString("skipped (alignment doubtful)"));
        QCOMPARE(outcome.corrected_images, std::vector<QString>{"a.png"});
        QCOMPARE(outcome.skipped_images, std::vector<QString>{"b.png"});
        QVERIFY(outcome.alignment_failed);

        QFile result(outcome.result_path);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(result.readAll());
        QVERIFY(text.contains(",a.png,"));
        QVERIFY(!text.contains("b.png"));
        QVERIFY(QFile::exists(out + "a.png_corrected.jpg"));
        QVERIFY(!QFile::exists(out + "b.png_corrected.jpg"));
        QVERIFY(!QFile::exists(out + "b.png_corrected.vbx"));
    }

    // With nothing but doubtful sheets the run ends with the alignment warning, not with success.
    void only_doubtful_sheets_report_alignment_errors() {
        QVERIFY(dir.isValid());
        const QString in = dir.filePath("only") + "/";
        const QString out = dir.filePath("only_out") + "/";
        QVERIFY(QDir().mkpath(in) && QDir().mkpath(out));
        const exam_parameters exam = exam_record(kExamCode, 60, 4);
        QVERIFY(write_scan(misplaced_mark_page(exam), in + "c.png", ordinary_scan(23)));
        const CorrectionOutcome outcome = run_exam_correction(ExamRunInput{in, out, exam, {}, false});
        QCOMPARE(int(finished_run_report(outcome)), int(RunReport::kAlignmentErrors));
    }
};

SCORVO_TEST_CLASS(TestDoubtfulSheets)
#include "test_doubtful_sheets.moc"
