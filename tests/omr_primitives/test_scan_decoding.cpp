/*
 * Decodes scans into a reusable buffer and demands the very pixels that OpenCV's imread gives for
 * the same file. The inputs are made on the spot: a generated picture is encoded, an EXIF segment
 * is spliced in or the bytes are cut, and the result is written to a temporary folder that the
 * slots share. Further tests check that the buffer keeps its memory from one scan to the next,
 * that scans above a pixel bound come out at half size, and that the orientation is found in raw
 * EXIF bytes.
 */
#include "omr/scan_decoding.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// A picture whose every turn and flip differs: a gradient with noise, wider than high.
cv::Mat test_picture() {
    // Height and width differ, so a quarter turn shows in the size alone.
    cv::Mat picture(211, 317, CV_8UC3);
    // The fixed seed gives the same noise on every call.
    cv::RNG dice(7);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x)
            picture.at<cv::Vec3b>(y, x) = cv::Vec3b(
                uchar(x * 255 / picture.cols), uchar(y * 255 / picture.rows), uchar(dice.uniform(0, 256)));
    cv::circle(picture, cv::Point(40, 30), 20, cv::Scalar(0, 0, 0), cv::FILLED);
    return picture;
}

QByteArray encoded(const cv::Mat& picture, const std::vector<int>& parameters = {}) {
    std::vector<uchar> bytes;
    cv::imencode(".jpg", picture, bytes, parameters);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// An APP1 EXIF segment holding one orientation entry, Intel or Motorola byte order.
QByteArray exif_segment(int orientation, bool intel) {
    // Intel order puts the low byte first, Motorola order the high byte: 0x0112 becomes 12 01 or
    // 01 12.
    auto u16 = [&](int v) {
        const char low = char(v & 0xFF);
        const char high = char(v >> 8 & 0xFF);
        QByteArray bytes;
        bytes.append(intel ? low : high).append(intel ? high : low);
        return bytes;
    };
    auto u32 = [&](int v) { return intel ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    // The TIFF header: byte order mark, the number 42 and the offset of the first directory, which
    // follows right after these 8 bytes.
    QByteArray tiff = QByteArray(intel ? "II" : "MM") + u16(42) + u32(8);
    // A directory of one entry: tag 0x0112 (orientation), type 3 (16-bit), count 1. The value
    // fills only the first half of its 4-byte field, hence the zero after it; the last four bytes
    // say that no further directory follows.
    tiff += u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    // The length 6 is given because the two zero bytes belong to the identifier and would
    // otherwise end the string after "Exif".
    const QByteArray data = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two bytes but not the marker: 6 + 26 + 2 = 34 here. It
    // is written high byte first whatever the order inside the TIFF data.
    const int length = int(data.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + data;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool same_pixels(const cv::Mat& a, const cv::Mat& b) {
    // Size and type are compared first because cv::norm raises an error on images that do not
    // match. Two empty images count as equal; otherwise the largest difference of any byte must be
    // 0.
    return a.size() == b.size() && a.type() == b.type() && (a.empty() || cv::norm(a, b, cv::NORM_INF) == 0);
}

} // namespace

// A scan decoded into the run's kept buffer has imread's pixels, turned as imread turns them.
class TestScanDecoding : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void decodes_as_imread_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size"); // the decoded size, turned
        const cv::Mat picture = test_picture();
        const QByteArray plain = encoded(picture, {cv::IMWRITE_JPEG_QUALITY, 90});
        const QSize upright(picture.cols, picture.rows);
        const QSize across(picture.rows, picture.cols);
        QTest::newRow("colour") << plain << upright;
        cv::Mat grey;
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        QTest::newRow("grey") << encoded(grey) << upright;
        QTest::newRow("progressive") << encoded(picture, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}) << upright;
        // The segment goes in right after the two-byte start marker of the JPEG. Orientations 5 to
        // 8 include a quarter turn, so width and height swap: 317 x 211 becomes 211 x 317.
        for (int orientation = 1; orientation <= 8; ++orientation)
            for (const bool intel : {true, false})
                QTest::addRow("exif %d %s", orientation, intel ? "II" : "MM")
                    << plain.left(2) + exif_segment(orientation, intel) + plain.mid(2)
                    << (orientation >= 5 ? across : upright);
        // Only 1 to 8 are defined; with 9 the picture stays as stored.
        QTest::newRow("exif out of range") << plain.left(2) + exif_segment(9, true) + plain.mid(2) << upright;
        // The header survives the cut, so the full size is still expected; the lost part must be
        // filled as imread fills it.
        QTest::newRow("truncated") << plain.left(plain.size() * 2 / 3) << upright;
        // The invalid QSize stands for a scan that cannot be decoded.
        QTest::newRow("not a jpeg") << QByteArray("\xFF\xD8\xFF but nothing more") << QSize();
        // Empty bytes tell the test to write a PNG itself instead of storing given bytes.
        QTest::newRow("png") << QByteArray() << upright;
    }
    void decodes_as_imread() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QString path = dir.filePath(QString("%1.jpg").arg(QTest::currentDataTag()).replace(' ', '_'));
        if (bytes.isEmpty())
            QVERIFY(cv::imwrite(QFile::encodeName(path).toStdString() + ".png", test_picture()));
        else
            write_file(path, bytes);
        const QString file = bytes.isEmpty() ? path + ".png" : path;
        const cv::Mat expected = cv::imread(QFile::encodeName(file).toStdString(), cv::IMREAD_COLOR);
        KeptImage kept;
        decode_scan(file, kept);
        const cv::Mat& scan = kept.image();
        // A default QSize is -1 by -1, while an empty image has 0 columns and 0 rows, so the
        // expectation is translated.
        QCOMPARE(QSize(scan.cols, scan.rows), size.isValid() ? size : QSize(0, 0));
        QVERIFY(same_pixels(scan, expected));
    }

    void reuses_the_kept_buffer() {
        const QString path = dir.filePath("kept.jpg");
        const QString smaller = dir.filePath("smaller.jpg");
        const cv::Mat picture = test_picture();
        write_file(path, encoded(picture));
        write_file(smaller, encoded(picture(cv::Rect(3, 5, 300, 200))));
        KeptImage scan;
        decode_scan(path, scan);
        const uchar* pixels = scan.image().data;
        decode_scan(smaller, scan);
        // The smaller scan sits in the memory of the larger one, and the larger one fits again
        // afterwards without a new allocation. An unchanged data pointer proves both.
        QCOMPARE(scan.image().data, pixels);
        QCOMPARE(scan.image().cols, 300);
        QVERIFY(same_pixels(scan.image(),
                            cv::imread(QFile::encodeName(smaller).toStdString(), cv::IMREAD_COLOR)));
        decode_scan(path, scan);
        QCOMPARE(scan.image().data, pixels);
        // A failed decode must leave an empty image, or the previous scan would be taken for this
        // one.
        decode_scan(dir.filePath("no such file.jpg"), scan);
        QVERIFY(scan.image().empty());
    }

    // A scan over kLargestFullScanPixels is decoded at half its sides, with the pixels imread gives it
    // so (cv::IMREAD_REDUCED_COLOR_2): for a JPEG scaled by libjpeg as it is decoded, for every other
    // format decoded and then scaled. One at the bound is decoded whole.
    void decodes_a_large_scan_at_half_its_sides_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("extra_rows");
        QTest::addColumn<int>("reduction");
        for (const char* extension : {".jpg", ".png"}) {
            QTest::addRow("%s at the bound", extension) << QString(extension) << 0 << 1;
            QTest::addRow("%s over it", extension) << QString(extension) << 1 << 2;
        }
    }
    void decodes_a_large_scan_at_half_its_sides() {
        QFETCH(QString, extension);
        QFETCH(int, extra_rows);
        QFETCH(int, reduction);
        constexpr int kWidth = 4000;
        // The bound must be a whole number of rows of 4000 pixels. Then 0 extra rows hit it
        // exactly and 1 extra row passes it by 4000 pixels.
        static_assert(kLargestFullScanPixels % kWidth == 0);
        const int rows = int(kLargestFullScanPixels / kWidth) + extra_rows;
        QCOMPARE(scan_reduction(qint64(kWidth) * rows), reduction);
        cv::Mat picture(rows, kWidth, CV_8UC3, cv::Scalar(250, 245, 240));
        const cv::Mat tile = test_picture();
        // Copies of the patterned tile are spread over the plain ground, each band shifted
        // sideways: the band at y = 633 starts at x = 90. Scaling then has detail to get wrong
        // without the whole picture being noise.
        for (int y = 0; y + tile.rows <= rows; y += 3 * tile.rows)
            for (int x = (y / 7) % 300; x + tile.cols <= kWidth; x += 4 * tile.cols)
                tile.copyTo(picture(cv::Rect(x, y, tile.cols, tile.rows)));
        const QString path = dir.filePath("large" + extension);
        QVERIFY(cv::imwrite(QFile::encodeName(path).toStdString(), picture));
        picture.release();
        const int flag = reduction == 2 ? cv::IMREAD_REDUCED_COLOR_2 : cv::IMREAD_COLOR;
        const cv::Mat expected = cv::imread(QFile::encodeName(path).toStdString(), flag);
        // Makes sure the reference itself was reduced: 4000 columns, or 2000 at half size.
        QCOMPARE(expected.cols, kWidth / reduction);
        KeptImage kept;
        decode_scan(path, kept);
        QVERIFY(same_pixels(kept.image(), expected));
    }

    void reads_the_orientation_entry() {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const QByteArray segment = exif_segment(orientation, orientation % 2);
            // Skips the marker and the length, so the function starts at the "Exif" identifier.
            // Odd orientations are written in Intel order, even ones in Motorola order.
            QCOMPARE(jpeg_exif_orientation(reinterpret_cast<const uchar*>(segment.constData()) + 4,
                                           size_t(segment.size() - 4)),
                     orientation);
        }
        // Of 20 bytes, 16 remain after the marker and length: identifier, TIFF header and entry
        // count. The entry that the count announces is missing, so the answer falls back to 1,
        // upright.
        const QByteArray cut = exif_segment(6, true).left(20);
        QCOMPARE(jpeg_exif_orientation(reinterpret_cast<const uchar*>(cut.constData()) + 4,
                                       size_t(cut.size() - 4)),
                 1);
    }
};

SCORVO_TEST_CLASS(TestScanDecoding)
#include "test_scan_decoding.moc"
