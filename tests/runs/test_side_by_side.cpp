#include "omr/correction_run.h"
#include "omr/ordered_pool.h"
#include "results/scan_identity.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

using namespace runs_test;

namespace {

constexpr int kCode = 123;
constexpr int kQuestions = 10;
constexpr int kAnswers = 4;

ExamMarks marks_for(int sheet, int printed_code = kCode) {
    QStringList answers;
    for (int q = 0; q < kQuestions; ++q)
        answers << QString(QChar('A' + (q * sheet) % kAnswers));
    return ExamMarks{printed_code, QString("2718%1").arg(sheet, 4, 10, QChar('0')), "2", "07", answers};
}

// Every file of a folder, by name.
QMap<QString, QByteArray> folder_bytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

QStringList verdicts(const CorrectionOutcome& outcome) {
    QStringList lines;
    for (const SheetReport& sheet : outcome.sheets)
        lines << sheet.name + ' ' + sheet_report_text(sheet);
    return lines;
}

} // namespace

// Sheets read side by side are handed over in the listing's order: the files of a run are those of a
// run reading one sheet at a time, and a cancelled run stops cleanly.
class TestSideBySide : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;
    QStringList listing;
    exam_parameters exam = exam_record(kCode, kQuestions, kAnswers);

    CorrectionOutcome run(const QString& output, int readers, const RunCallbacks& callbacks = {}) {
        QDir().mkpath(output);
        ExamRunInput input;
        input.input_folder = folder;
        input.output_folder = output;
        input.exam = exam;
        permutations_answers key;
        key.code = 2;
        key.group = 7;
        key.answers = "ABCDABCDAB";
        input.answer_keys = {key};
        input.display_marks = true;
        input.readers = readers;
        return run_exam_correction(input, callbacks);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        folder = dir.filePath("scans") + "/";
        QVERIFY(QDir().mkpath(folder));
        // Sheets of every verdict, in a listing longer than the pool: read, turned, another test's,
        // a corner mark covered, a file that does not load, an unsafe name.
        for (int i = 0; i < 14; ++i) {
            const QString name = QString("s%1.%2").arg(i, 2, 10, QChar('0')).arg(i % 3 ? "png" : "jpg");
            scorvo_test::ScanParams params = ordinary_scan(unsigned(100 + i));
            params.upside_down = i % 5 == 2;
            QImage page = filled_exam_page(exam, marks_for(i, i == 6 ? 456 : kCode));
            if (i == 9)
                QPainter(&page).fillRect(0, kSheetHeight - 40, 40, 40, Qt::white);
            if (i == 11) {
                QFile broken(folder + name);
                QVERIFY(broken.open(QIODevice::WriteOnly));
                broken.write("not a picture");
                continue;
            }
            QVERIFY(write_scan(page, folder + (i == 12 ? QString("odd,name.png") : name), params));
        }
        listing = QDir(folder).entryList(QDir::Files, QDir::NoSort);
        std::sort(listing.begin(), listing.end()); // the run's order: code units, as the names stand
    }

    void pool_hands_tasks_back_in_order_within_its_window() {
        constexpr int kCount = 60;
        constexpr int kWorkers = 4;
        constexpr int kWindow = 6;
        std::mutex mutex;
        std::vector<int> finished;
        std::atomic<int> taken{0};
        std::atomic<int> furthest_ahead{0};
        std::atomic<bool> bad_worker{false};
        OrderedPool pool(kCount, kWorkers, kWindow, [&](int index, int worker) {
            if (worker < 0 || worker >= kWorkers)
                bad_worker = true;
            int ahead = index - taken.load();
            int seen = furthest_ahead.load();
            while (ahead > seen && !furthest_ahead.compare_exchange_weak(seen, ahead)) {
            }
            // Later tasks often finish first.
            std::this_thread::sleep_for(std::chrono::microseconds((kCount - index) % 7 * 300));
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(index);
        });
        for (int index = 0; index < kCount; ++index) {
            pool.take(index);
            std::lock_guard<std::mutex> lock(mutex);
            QVERIFY(std::find(finished.begin(), finished.end(), index) != finished.end());
            taken = index + 1;
        }
        QCOMPARE(int(finished.size()), kCount);
        QVERIFY(!bad_worker);
        QVERIFY(furthest_ahead.load() <= kWindow);
    }

    void pool_stops_with_the_tasks_in_flight() {
        std::atomic<int> started{0};
        OrderedPool pool(1000, 3, 4, [&](int, int) {
            ++started;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        for (int index = 0; index < 5; ++index)
            pool.take(index);
        pool.stop();
        const int at_stop = started.load();
        QVERIFY(at_stop <= 5 + 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QCOMPARE(started.load(), at_stop);
    }

    void one_worker_runs_on_the_callers_thread() {
        const std::thread::id caller = std::this_thread::get_id();
        bool elsewhere = false;
        OrderedPool pool(5, 1, 1, [&](int, int) { elsewhere |= std::this_thread::get_id() != caller; });
        for (int index = 0; index < 5; ++index)
            pool.take(index);
        QVERIFY(!elsewhere);
    }

    void side_by_side_writes_the_files_of_one_at_a_time() {
        const QString one = dir.filePath("one") + "/";
        const QString four = dir.filePath("four") + "/";
        const CorrectionOutcome single = run(one, 1);
        const CorrectionOutcome pooled = run(four, 4);
        QCOMPARE(pooled.end, RunEnd::kFinished);
        QCOMPARE(verdicts(pooled), verdicts(single));
        QStringList order;
        for (const SheetReport& sheet : pooled.sheets)
            order << sheet.name;
        QCOMPARE(order, listing);
        QCOMPARE(pooled.corrected_images, single.corrected_images);
        QCOMPARE(pooled.skipped_images, single.skipped_images);
        QVERIFY(pooled.corrected_images.size() >= 8);
        const QMap<QString, QByteArray> files = folder_bytes(one);
        QCOMPARE(folder_bytes(four).keys(), files.keys());
        for (auto it = files.begin(); it != files.end(); ++it)
            QVERIFY2(folder_bytes(four).value(it.key()) == it.value(), qPrintable(it.key()));
    }

    void cancel_stops_within_the_sheets_in_flight() {
        const QString full = dir.filePath("full") + "/";
        const QString stopped = dir.filePath("stopped") + "/";
        const CorrectionOutcome whole = run(full, 1);
        RunCallbacks callbacks;
        int handled = 0;
        callbacks.progress = [&](int n) { handled = n; };
        callbacks.canceled = [&] { return handled == 4; };
        const CorrectionOutcome outcome = run(stopped, 4, callbacks);
        QCOMPARE(outcome.end, RunEnd::kCanceled);
        // The sheet in hand at the cancel is kept with the three before it.
        QCOMPARE(int(outcome.sheets.size()), 4);
        // The first four sheets' files, byte for byte as in the whole run, and nothing else.
        const QMap<QString, QByteArray> written = folder_bytes(stopped);
        const QMap<QString, QByteArray> all = folder_bytes(full);
        QStringList expected{"123_scorvo_result_global.qz"};
        for (const SheetReport& sheet : outcome.sheets)
            if (sheet.verdict == SheetVerdict::kCorrected)
                expected << sheet.name + "_corrected.jpg" << sheet.name + "_corrected.vbx"
                         << sheet.name + kScanIdentitySuffix;
        expected.sort();
        QCOMPARE(written.keys(), expected);
        for (const QString& name : expected) {
            if (name.endsWith(".qz"))
                QVERIFY(all.value(name).startsWith(written.value(name)));
            else
                QVERIFY2(written.value(name) == all.value(name), qPrintable(name));
        }
        QVERIFY(all.value("123_scorvo_result_global.qz").size() >
                written.value("123_scorvo_result_global.qz").size());
    }
};

SCORVO_TEST_CLASS(TestSideBySide)
#include "test_side_by_side.moc"
