// One pixel bound for every decoder: a scan's size is read from its header whatever its format, so that
// a small file stating a huge image (a 160 KB TIFF of 20,000 x 20,000 pixels, named as a PNG or a JPEG)
// is skipped as too large without being decoded, while an honest scan of every format is read the same.

#include "omr/correction_run.h"
#include "omr/image_listing.h"
#include "omr/scan_decoding.h"
#include "omr/scan_header.h"
#include "results/result_file.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace runs_test;

namespace {

constexpr int kCode = 123;
constexpr quint32 kHugeSide = 20000;

void put16(QByteArray& bytes, quint32 value) {
    bytes += char(value & 0xFF);
    bytes += char(value >> 8 & 0xFF);
}

void put32(QByteArray& bytes, quint32 value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

void put64(QByteArray& bytes, quint64 value) {
    put32(bytes, quint32(value & 0xFFFFFFFF));
    put32(bytes, quint32(value >> 32));
}

// A grey TIFF of side x side pixels that a TIFF reader decodes whole: one row per strip, every strip the
// same deflated row of zeros, so the file stays small however large the image.
QByteArray huge_tiff(quint32 side) {
    const QByteArray row = qCompress(QByteArray(int(side), '\0'), 9).mid(4); // the zlib stream alone
    struct Entry {
        quint32 tag, type, count, value;
    };
    constexpr quint32 kEntries = 9;
    const quint32 offsets_at = 8 + 2 + kEntries * 12 + 4;
    const quint32 counts_at = offsets_at + side * 4;
    const quint32 row_at = counts_at + side * 4;
    const Entry entries[kEntries] = {
        {256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 1, 8},
        {259, 3, 1, 8},    {262, 3, 1, 1},    {273, 4, side, offsets_at},
        {277, 3, 1, 1},    {278, 4, 1, 1},    {279, 4, side, counts_at},
    };
    QByteArray bytes("II");
    put16(bytes, 42);
    put32(bytes, 8);
    put16(bytes, kEntries);
    for (const Entry& entry : entries) {
        put16(bytes, entry.tag);
        put16(bytes, entry.type);
        put32(bytes, entry.count);
        put32(bytes, entry.value);
    }
    put32(bytes, 0);
    for (quint32 i = 0; i < side; ++i)
        put32(bytes, row_at);
    for (quint32 i = 0; i < side; ++i)
        put32(bytes, quint32(row.size()));
    return bytes + row;
}

// The header of a BigTIFF file stating its sides in 64-bit fields.
QByteArray big_tiff_header(quint64 width, quint64 height) {
    QByteArray bytes("II");
    put16(bytes, 43);
    put16(bytes, 8);
    put16(bytes, 0);
    put64(bytes, 16);
    put64(bytes, 2);
    for (const auto& [tag, value] : {std::pair<quint32, quint64>{256, width}, {257, height}}) {
        put16(bytes, tag);
        put16(bytes, 16);
        put64(bytes, 1);
        put64(bytes, value);
    }
    put64(bytes, 0);
    return bytes;
}

QByteArray encoded(const cv::Mat& image, const char* extension) {
    std::vector<uchar> bytes;
    if (!cv::imencode(extension, image, bytes))
        return {};
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The row of a result file for a scan, its name left out.
QString row_without_name(const QString& row) {
    QStringList fields = row.split(',');
    fields.removeAt(3);
    fields.removeAt(2);
    return fields.join(',');
}

} // namespace

class TestScanSizes : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // The size every format's header states is the size its decoder gives.
    void header_sizes_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("type");
        for (const char* extension : {".png", ".jpg", ".bmp", ".tiff", ".webp", ".ppm", ".pam", ".sr"})
            QTest::newRow(extension) << QString(extension) << CV_8UC3;
        QTest::newRow(".pgm") << ".pgm" << CV_8UC1;
        QTest::newRow(".pbm") << ".pbm" << CV_8UC1;
        QTest::newRow(".pfm") << ".pfm" << CV_32FC3;
    }
    void header_sizes() {
        QFETCH(QString, extension);
        QFETCH(int, type);
        cv::Mat image(903, 701, CV_8UC3);
        cv::randu(image, 0, 255);
        if (type == CV_8UC1)
            cv::cvtColor(image, image, cv::COLOR_BGR2GRAY);
        else if (type == CV_32FC3)
            image.convertTo(image, CV_32FC3, 1.0 / 255);
        const QByteArray bytes = encoded(image, extension.toLatin1().constData());
        QVERIFY(!bytes.isEmpty());
        const cv::Mat decoded = cv::imdecode(
            cv::Mat(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.data())), cv::IMREAD_COLOR);
        QCOMPARE(decoded.cols, 701);
        QCOMPARE(decoded.rows, 903);
        const ScanHeaderSize size = scan_header_size(bytes);
        QVERIFY(size.read);
        QCOMPARE(size.width, qint64(701));
        QCOMPARE(size.height, qint64(903));
    }

    void headers_that_say_no_size_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("pixels");
        QTest::newRow("a BigTIFF header") << big_tiff_header(30000, 40000) << true << qint64(1200000000);
        QTest::newRow("text") << QByteArray("not a picture") << false << qint64(0);
        QTest::newRow("a PNG cut in its header")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0", 18) << false << qint64(0);
        QTest::newRow("a TIFF whose directory lies past its end")
            << QByteArray("II*\0\xFF\xFF\0\0", 8) << false << qint64(0);
        QTest::newRow("a JPEG without a frame header")
            << QByteArray("\xFF\xD8\xFF\xD9", 4) << false << qint64(0);
        QTest::newRow("an OpenEXR file") << QByteArray("\x76\x2F\x31\x01\x02\0\0\0", 8) << false << qint64(0);
    }
    void headers_that_say_no_size() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(qint64, pixels);
        const ScanHeaderSize size = scan_header_size(bytes);
        QCOMPARE(size.read, read);
        QCOMPARE(size.pixels(), pixels);
        QCOMPARE(fits_decoding_bound(size), false);
    }

    // The huge TIFF is skipped as too large under every scan name, and never decoded; a TIFF name is
    // not read at all. The same sheet scanned in every format is read the same.
    void a_huge_image_in_any_format_is_skipped_and_honest_scans_are_read() {
        const QString scans = dir.filePath("scans") + "/";
        QVERIFY(QDir().mkpath(scans));
        const QByteArray huge = huge_tiff(kHugeSide);
        QVERIFY(huge.size() < 400 * 1024);
        QCOMPARE(scan_header_size(huge).pixels(), qint64(kHugeSide) * kHugeSide);
        for (const char* name : {"huge.png", "huge.jpg", "huge.tif"})
            QVERIFY(write_bytes(scans + name, huge));

        const exam_parameters exam = exam_record(kCode, 10, 4);
        const ExamMarks marks{
            kCode, "16180339", "2", "07", {"A", "B", "", "D", "A", "C", "C", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "a_png.png", ordinary_scan(5)));
        const cv::Mat scan = cv::imread((scans + "a_png.png").toStdString(), cv::IMREAD_COLOR);
        QVERIFY(!scan.empty());
        const std::pair<const char*, const char*> copies[] = {
            {"b_bmp.bmp", ".bmp"},          {"c_jpeg.jpg", ".jpg"},       {"d_tiff_inside.png", ".tiff"},
            {"e_webp_inside.png", ".webp"}, {"f_ppm_inside.png", ".ppm"},
        };
        for (const auto& [name, extension] : copies)
            QVERIFY(write_bytes(scans + name, encoded(scan, extension)));

        // The huge image, decoded, would take more than a gigabyte: the bound is met before.
        KeptImage kept;
        decode_scan(scans + "huge.png", kept);
        QVERIFY(kept.image().empty());

        const QString out = dir.filePath("out") + "/";
        QVERIFY(QDir().mkpath(out));
        QElapsedTimer clock;
        clock.start();
        const CorrectionOutcome outcome = run_exam_correction(ExamRunInput{scans, out, exam, {}, false});
        qInfo("the run took %lld ms", clock.elapsed());
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.unread_files, QStringList{"huge.tif"});
        QStringList verdicts;
        for (const SheetReport& report : outcome.sheets)
            verdicts << report.name + " " + sheet_report_text(report);
        QCOMPARE(verdicts, (QStringList{"a_png.png corrected", "b_bmp.bmp corrected", "c_jpeg.jpg corrected",
                                        "d_tiff_inside.png corrected", "e_webp_inside.png corrected",
                                        "f_ppm_inside.png corrected", "huge.jpg skipped (image too large)",
                                        "huge.png skipped (image too large)"}));
        const std::vector<QString> reasons = skipped_reasons(outcome);
        QCOMPARE(QStringList(reasons.begin(), reasons.end()),
                 (QStringList{"image too large", "image too large"}));

        QFile result(out + result_file_name(QString::number(kCode)));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QStringList rows = QString::fromUtf8(result.readAll()).split('\n', Qt::SkipEmptyParts);
        rows = rows.mid(int(rows.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
        QCOMPARE(rows.size(), 6);
        for (const QString& row : rows)
            QCOMPARE(row_without_name(row), row_without_name(rows.first()));
    }
};

SCORVO_TEST_CLASS(TestScanSizes)
#include "test_scan_sizes.moc"
