#include "omr/correction_run.h"
#include "omr/reader_budget.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>

namespace {

constexpr qint64 kMegabyte = qint64(1) << 20;

void write_blank_scan(const QString& path, int width, int height) {
    const cv::Mat white(height, width, CV_8UC3, cv::Scalar::all(255));
    QVERIFY(cv::imwrite(QFile::encodeName(path).toStdString(), white));
}

} // namespace

class TestReaderBudget : public QObject {
    Q_OBJECT
private slots:
    void budget_follows_the_machine_data() {
        QTest::addColumn<qint64>("physical");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("unknown") << qint64(0) << 800 * kMegabyte;
        QTest::newRow("4 GB: never below 800 MB") << 4096 * kMegabyte << 800 * kMegabyte;
        QTest::newRow("8 GB: an eighth") << 8192 * kMegabyte << 1024 * kMegabyte;
        QTest::newRow("24 GB") << 24576 * kMegabyte << 3072 * kMegabyte;
    }
    void budget_follows_the_machine() {
        QFETCH(qint64, physical);
        QFETCH(qint64, budget);
        QCOMPARE(reading_memory_budget(physical), budget);
    }

    void this_machine_has_memory() { QVERIFY(physical_memory_bytes() > 256 * kMegabyte); }

    void reader_bytes_per_scan_data() {
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("no scan: 50 MB") << qint64(0) << qint64(52'428'800);
        QTest::newRow("A4 at 150 dpi") << qint64(1240) * 1754 << qint64(74'178'400);
        QTest::newRow("A4 at 300 dpi") << qint64(2480) * 3508 << qint64(139'427'200);
        QTest::newRow("A4 at 600 dpi") << qint64(4960) * 7016 << qint64(400'422'400);
        QTest::newRow("48 M pixels, read whole") << qint64(48'000'000) << qint64(532'428'800);
        // Decoded whole, then read at half its sides: 3 bytes a pixel of both, more than 10 bytes a
        // pixel of the half-size copy.
        QTest::newRow("12,000 x 12,000, read at half its sides")
            << qint64(12000) * 12000 << qint64(592'428'800);
    }
    // 50 MB a reader and 10 bytes a scan pixel, worked out by hand; a scan decoded at half its sides
    // at 3 bytes a pixel of its whole size and of its half-size copy.
    void reader_bytes_per_scan() {
        QFETCH(qint64, pixels);
        QFETCH(qint64, bytes);
        QCOMPARE(reader_bytes(pixels), bytes);
    }

    void readers_within_the_budget_data() {
        QTest::addColumn<int>("cores");
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("readers");
        const qint64 a4_150 = qint64(1240) * 1754; // 74,178,400 bytes a reader
        const qint64 a4_300 = qint64(2480) * 3508; // 139,427,200 bytes a reader
        const qint64 a4_600 = qint64(4960) * 7016; // 400,422,400 bytes a reader
        const qint64 least = kLeastReadingBudget;  // 838,860,800 bytes
        QTest::newRow("one core, room for 11") << 1 << a4_150 << least << 1;
        QTest::newRow("150 dpi, 8 cores, room for 11") << 8 << a4_150 << least << 8;
        QTest::newRow("150 dpi, 16 cores, room for 11") << 16 << a4_150 << least << 11;
        QTest::newRow("300 dpi, 8 cores") << 8 << a4_300 << least << 6;
        QTest::newRow("600 dpi, 8 cores") << 8 << a4_600 << least << 2;
        QTest::newRow("300 dpi, room for exactly 3") << 8 << a4_300 << qint64(418'281'600) << 3;
        QTest::newRow("300 dpi, a byte short of 3") << 8 << a4_300 << qint64(418'281'599) << 2;
        QTest::newRow("a scan larger than the budget") << 8 << qint64(12000) * 12000 << least << 1;
    }
    // At least one reader, at most one per core, else as many as the budget holds whole.
    void readers_within_the_budget() {
        QFETCH(int, cores);
        QFETCH(qint64, pixels);
        QFETCH(qint64, budget);
        QFETCH(int, readers);
        QCOMPARE(readers_within_budget(cores, pixels, budget), readers);
    }

    // A folder that starts with a small scan and goes on with 600 dpi ones is sized on the largest,
    // so that its readers stay within the budget once they hold the large scans.
    void mixed_folder_is_sized_on_its_largest_scan() {
        QTemporaryDir dir;
        write_blank_scan(dir.filePath("a_small.jpg"), 1240, 1754);
        write_blank_scan(dir.filePath("b_large.jpg"), 4960, 7016);
        write_blank_scan(dir.filePath("c_large.jpg"), 4960, 7016);
        const QStringList names{"a_small.jpg", "b_large.jpg", "c_large.jpg", "not_an_image.txt"};
        const qint64 largest = largest_scan_pixels(QDir(dir.path()), names, kLargestScanPixels);
        QCOMPARE(largest, qint64(4960) * 7016);
        const int readers = readers_within_budget(8, largest, kLeastReadingBudget);
        QCOMPARE(readers, 2);
        // A scan over the largest the run accepts is refused unread and sizes nothing.
        QCOMPARE(largest_scan_pixels(QDir(dir.path()), names, qint64(1240) * 1754), qint64(1240) * 1754);
    }
};

SCORVO_TEST_CLASS(TestReaderBudget)
#include "test_reader_budget.moc"
