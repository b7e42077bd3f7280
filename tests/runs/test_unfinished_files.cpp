// A run killed while it writes leaves its unfinished copies in the results folder, named as no one
// names a file; the next run in that folder removes them and nothing else: the teacher's own copies of
// the results stay, however like the run's files they are named. Every writer of a results folder
// writes through such a copy.

#include "model/save_file.h"
#include "omr/box_file_writer.h"
#include "omr/correction_run.h"
#include "omr/result_writer.h"
#include "results/annotated_image_file.h"
#include "results/result_file.h"
#include "results/run_placing.h"
#include "results/scan_identity.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <opencv2/core.hpp>

using namespace runs_test;

namespace {

constexpr int kCode = 123;

bool write_file(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList all_names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The folder's files, hidden ones too, copied into another.
bool copy_folder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(from + name, to + name))
            return false;
    return true;
}

using Writer = std::function<bool(const QString& path)>;

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestUnfinishedFiles : public QObject {
    Q_OBJECT
private slots:
    void the_next_run_removes_a_killed_runs_copies_and_nothing_else() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scans = dir.filePath("scans") + "/";
        const QString results = dir.filePath("results") + "/";
        QVERIFY(QDir().mkpath(scans) && QDir().mkpath(results));
        const exam_parameters exam = exam_record(kCode, 10, 4);
        const ExamMarks marks{
            kCode, "31415926", "2", "07", {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "s01.png", ordinary_scan(1)));
        QCOMPARE(run_exam_correction({scans, results, exam, {}, false}).corrected_images.size(), size_t(1));

        // The teacher's copies, made before correcting again, and another test's backup.
        const QStringList teachers{
            "123_scorvo_result_global.qz.backup",  "123_scorvo_result_global.qz.151226",
            "correction_info.txt.backup",          "s01.png_corrected.jpg.edited",
            "5678_scorvo_result_global.qz.backup", "s01.png_corrected.jpg.AbCdEf",
            "123_scorvo_result_global.qz.XyZ012",  "s01.png_corrected.scan.zzzzzz"};
        for (const QString& name : teachers)
            QVERIFY(write_file(results + name, "the teacher's " + name.toUtf8()));

        // The folder as a run killed while it read its first sheet leaves it.
        const QString killed = dir.filePath("killed") + "/";
        RunCallbacks callbacks;
        callbacks.progress = [&](int) {
            if (!QFileInfo::exists(killed))
                QVERIFY(copy_folder(results, killed));
        };
        QCOMPARE(int(run_exam_correction({scans, results, exam, {}, false}, callbacks).end),
                 int(RunEnd::kFinished));
        QStringList left;
        for (const QString& name : all_names(killed))
            if (!all_names(results).contains(name))
                left << name;
        QVERIFY(!left.isEmpty());
        // Its copies, and the lock file it held the folder by.
        const QString hold = QFileInfo(FolderHold::path_in(killed)).fileName();
        for (const QString& name : left)
            QVERIFY2(is_unfinished_copy_name(name) || name == hold, qPrintable(name));
        QVERIFY(left.contains(hold));
        // And what the save file itself leaves of a copy where the file system cannot hide it.
        for (const QString& name :
             {"s01.png_corrected.jpg", "s01.png_corrected.vbx", "s01.png_corrected.scan",
              "correction_info.txt", "123_scorvo_result_global.qz"}) {
            const QString copy = unfinished_copy_path(killed + name);
            QVERIFY(write_file(copy) && write_file(copy + ".Ab12Cd"));
            left << QFileInfo(copy).fileName() << QFileInfo(copy).fileName() + ".Ab12Cd";
        }

        const CorrectionOutcome outcome = run_exam_correction({scans, killed, exam, {}, false});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.corrected_images.size(), size_t(1));
        for (const QString& name : teachers)
            QCOMPARE(read_all(killed + name), "the teacher's " + name.toUtf8());
        for (const QString& name : left)
            QVERIFY2(!QFileInfo::exists(killed + name), qPrintable(name));
        for (const QString& name : all_names(killed))
            QVERIFY2(!is_unfinished_copy_name(name), qPrintable(name));
        QVERIFY(QFileInfo::exists(killed + "s01.png_corrected.jpg"));
        QVERIFY(QFileInfo::exists(killed + "123_scorvo_result_global.qz"));
    }

    // A folder in the place of a writer's unfinished copy stops it: each writer goes through its copy.
    // With the place free again it writes, and leaves nothing beside the file.
    void every_writer_writes_through_its_unfinished_copy_data() {
        QTest::addColumn<Writer>("writer");
        const exam_parameters exam = exam_record(kCode, 6, 4);
        const box_rows boxes{{box_rect{1, 2, 3, 4}, box_rect{5, 6, 7, 8}}};
        QTest::newRow("exam result file") << Writer([exam](const QString& path) {
            return write_exam_results_header(path, 6, exam.QS_code_in, exam.QS_num_quest,
                                             exam.QS_num_answers) == SaveOutcome::kSaved;
        });
        QTest::newRow("survey result file") << Writer([](const QString& path) {
            return write_survey_results_header(path, one_question_table(), survey_captions(1, 1), true, 1,
                                               "5", "1", "1") == SaveOutcome::kSaved;
        });
        QTest::newRow("annotated image") << Writer([](const QString& path) {
            return save_annotated_image(path, cv::Mat(20, 20, CV_8UC3, cv::Scalar(200, 200, 200))) ==
                   SaveOutcome::kSaved;
        });
        QTest::newRow("exam box file") << Writer(
            [boxes](const QString& path) { return write_exam_box_file(boxes, path) == SaveOutcome::kSaved; });
        QTest::newRow("survey box file") << Writer([boxes](const QString& path) {
            return write_survey_box_file(boxes, path, one_question_table()) == SaveOutcome::kSaved;
        });
        QTest::newRow("sheet identity file") << Writer([](const QString& path) {
            return write_scan_identity(path, ScanIdentity{"sha256:" + QString(64, 'a'),
                                                          "0,12345678,s.png"}) == SaveOutcome::kSaved;
        });
        QTest::newRow("correction summary") << Writer([](const QString& path) {
            return write_correction_info(path, {"a.png"}, {"c.png"}) == SaveOutcome::kSaved;
        });
    }
    void every_writer_writes_through_its_unfinished_copy() {
        QFETCH(Writer, writer);
        QTemporaryDir dir;
        const QString path = dir.filePath("the_file");
        QVERIFY(write_file(path, "as it stood"));
        const QString copy = unfinished_copy_path(path);
        QVERIFY(QDir().mkdir(copy));
        QVERIFY(!writer(path));
        QCOMPARE(read_all(path), QByteArray("as it stood"));
        QVERIFY(QDir().rmdir(copy));
        QVERIFY(writer(path));
        QVERIFY(read_all(path) != QByteArray("as it stood"));
        QCOMPARE(all_names(dir.path()), QStringList{"the_file"});
    }

    // The results window writes beside a run's copies: its own copies bear names of its own, so that
    // what stands at a run's copy name (the run's copy, or a folder) neither stops it nor is removed or
    // written over; it leaves nothing else beside the file, and a copy of its own that a kill left is
    // known for an unfinished copy.
    void the_window_writes_through_copies_of_its_own_names_data() {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("results window save") << Writer([](const QString& path) {
            return write_result_text(path, "%YAML:1.0\nTEST_CODE:5\n") == SaveOutcome::kSaved;
        });
        QTest::newRow("results window picture") << Writer([](const QString& path) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            return save_annotated_image(path, picture) == SaveOutcome::kSaved;
        });
    }
    void the_window_writes_through_copies_of_its_own_names() {
        QFETCH(Writer, writer);
        QTemporaryDir dir;
        const QString path = dir.filePath("the_file");
        QVERIFY(write_file(path, "as it stood"));
        const QString run_copy = unfinished_copy_path(path);
        QVERIFY(QDir().mkdir(run_copy));
        QVERIFY(write_file(run_copy + "/inside", "the run's"));
        QVERIFY(writer(path));
        QVERIFY(read_all(path) != QByteArray("as it stood"));
        QCOMPARE(read_all(run_copy + "/inside"), QByteArray("the run's"));
        QCOMPARE(all_names(dir.path()), (QStringList{QFileInfo(run_copy).fileName(), "the_file"}));
        QVERIFY(is_unfinished_copy_name(QFileInfo(run_copy).fileName() + ".a1B2c3"));
    }
};

SCORVO_TEST_CLASS(TestUnfinishedFiles)
#include "test_unfinished_files.moc"
