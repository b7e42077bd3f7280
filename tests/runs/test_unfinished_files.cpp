// A run killed while it wrote a file leaves the save file's temporary copy beside it in the results
// folder; the next run in that folder removes such copies and nothing else.

#include "omr/correction_run.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

bool write_file(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestUnfinishedFiles : public QObject {
    Q_OBJECT
private slots:
    void the_next_run_removes_a_killed_runs_temporary_files() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scans = dir.filePath("scans") + "/";
        const QString results = dir.filePath("results") + "/";
        QVERIFY(QDir().mkpath(scans) && QDir().mkpath(results));
        const exam_parameters exam = exam_record(123, 10, 4);
        const ExamMarks marks{123, "31415926", "2", "07", {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "s01.png", ordinary_scan(1)));

        // What a run killed in the middle of its writes left behind.
        const QStringList unfinished{"s01.png_corrected.jpg.AbCdEf", "s02.png_corrected.vbx.Qw3rTy",
                                     "s02.png_corrected.scan.zzzzzz", "123_scorvo_result_global.qz.XyZ012",
                                     "correction_info.txt.aBcDeF"};
        // The user's own files and whole outputs, however like them they are named.
        const QStringList kept{
            "s02.png_corrected.jpg",     "s02.png_corrected.vbx",         "notes.jpg.AbCdEf",
            "s02.png_corrected.jpg.AbC", "s02.png_corrected.jpg.AbCdEfG", "s02.png_corrected.jpg.Ab-dEf",
            "s02.png_corrected.jpg.bak"};
        for (const QString& name : unfinished + kept)
            QVERIFY(write_file(results + name));
        QVERIFY(QDir().mkpath(results + "old.png_corrected.jpg.AbCdEf"));

        const CorrectionOutcome outcome = run_exam_correction({scans, results, exam, {}, false}, {});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.corrected_images.size(), size_t(1));
        for (const QString& name : unfinished)
            QVERIFY2(!QFileInfo::exists(results + name), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFileInfo::exists(results + name), qPrintable(name));
        QVERIFY(QFileInfo(results + "old.png_corrected.jpg.AbCdEf").isDir());
        QVERIFY(QFileInfo::exists(results + "s01.png_corrected.jpg"));
        QVERIFY(QFileInfo::exists(results + "123_scorvo_result_global.qz"));
    }
};

SCORVO_TEST_CLASS(TestUnfinishedFiles)
#include "test_unfinished_files.moc"
