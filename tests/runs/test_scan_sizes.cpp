// One pixel bound for every decoder: a scan's size is read from its header whatever its format, so that
// a small file stating a huge image (a 160 KB TIFF of 20,000 x 20,000 pixels, named as a PNG or a JPEG)
// is skipped as too large without being decoded, while an honest scan of every format is read the same.

#include "omr/bounded_decoding.h"
#include "omr/correction_run.h"
#include "omr/image_listing.h"
#include "omr/reader_budget.h"
#include "omr/scan_decoding.h"
#include "omr/scan_header.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

using namespace runs_test;

namespace {

constexpr int kCode = 123;
constexpr quint32 kHugeSide = 20000;
constexpr qint64 kMegabyte = qint64(1) << 20;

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

// How a grey TIFF made by strip_tiff lays out its bytes.
struct TiffLayout {
    quint32 width = 0;
    quint32 height = 0;
    quint32 second_width = 0;    // a second width tag right after the first; 0: none
    bool directory_last = false; // the directory after the pixels and past the header's first bytes
    int entries = 0;             // entries of the directory in all, made up by private tags; 0: no more
};

// A grey TIFF that a TIFF reader decodes whole: one row per strip, every strip the same deflated row of
// zeros, so the file stays small however large the image.
QByteArray strip_tiff(const TiffLayout& layout) {
    const quint32 width = layout.width;
    const quint32 height = layout.height;
    const QByteArray row = qCompress(QByteArray(int(width), '\0'), 9).mid(4); // the zlib stream alone
    struct Entry {
        quint32 tag, type, count, value;
    };
    QList<Entry> entries{{256, 4, 1, width}};
    if (layout.second_width != 0)
        entries.append({256, 4, 1, layout.second_width});
    entries += QList<Entry>{{257, 4, 1, height}, {258, 3, 1, 8}, {259, 3, 1, 8}, {262, 3, 1, 1},
                            {273, 4, height, 0}, {277, 3, 1, 1}, {278, 4, 1, 1}, {279, 4, height, 0}};
    for (quint32 tag = 50000; entries.size() < layout.entries; ++tag)
        entries.append({tag, 3, 1, 0});
    const quint32 directory_size = 2 + quint32(entries.size()) * 12 + 4;
    // Directory first: header, directory, strip offsets, strip sizes, the row. Directory last: header,
    // the row, unused bytes, strip offsets, strip sizes, directory.
    const quint32 filler = layout.directory_last ? quint32(2 * kScanHeaderBytes) : 0;
    const quint32 row_at = layout.directory_last ? 8 : 8 + directory_size + 8 * height;
    const quint32 offsets_at = layout.directory_last ? 8 + quint32(row.size()) + filler : 8 + directory_size;
    const quint32 counts_at = offsets_at + 4 * height;
    const quint32 directory_at = layout.directory_last ? counts_at + 4 * height : 8;
    for (Entry& entry : entries)
        if (entry.tag == 273 || entry.tag == 279)
            entry.value = entry.tag == 273 ? offsets_at : counts_at;

    QByteArray directory;
    put16(directory, quint32(entries.size()));
    for (const Entry& entry : entries) {
        put16(directory, entry.tag);
        put16(directory, entry.type);
        put32(directory, entry.count);
        put32(directory, entry.value);
    }
    put32(directory, 0);
    QByteArray strips;
    for (quint32 i = 0; i < height; ++i)
        put32(strips, row_at);
    for (quint32 i = 0; i < height; ++i)
        put32(strips, quint32(row.size()));

    QByteArray bytes("II");
    put16(bytes, 42);
    put32(bytes, directory_at);
    if (layout.directory_last)
        return bytes + row + QByteArray(int(filler), '\0') + strips + directory;
    return bytes + directory + strips + row;
}

QByteArray huge_tiff(quint32 side) {
    return strip_tiff({side, side});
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

QByteArray encoded(const cv::Mat& image, const char* extension, const std::vector<int>& parameters = {}) {
    std::vector<uchar> bytes;
    if (!cv::imencode(extension, image, bytes, parameters))
        return {};
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

cv::Mat decoded(const QByteArray& bytes) {
    return cv::imdecode(cv::Mat(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.data())),
                        cv::IMREAD_COLOR);
}

// A BMP of the first Windows layout's pixels (bottom row first) under an OS/2 1.x header: 12 bytes,
// sides of 16 bits.
QByteArray os2_bmp(const cv::Mat& bgr) {
    const int row_bytes = (bgr.cols * 3 + 3) / 4 * 4;
    QByteArray bytes("BM");
    put32(bytes, quint32(14 + 12 + row_bytes * bgr.rows));
    put32(bytes, 0);
    put32(bytes, 14 + 12);
    put32(bytes, 12);
    put16(bytes, quint32(bgr.cols));
    put16(bytes, quint32(bgr.rows));
    put16(bytes, 1);
    put16(bytes, 24);
    for (int y = bgr.rows - 1; y >= 0; --y)
        bytes += QByteArray(bgr.ptr<char>(y), bgr.cols * 3) + QByteArray(row_bytes - bgr.cols * 3, '\0');
    return bytes;
}

// The same picture as OpenCV's BMP, stored top-down: its rows in the other order under a negative
// height, as some scanners write it.
QByteArray top_down_bmp(const cv::Mat& bgr) {
    const QByteArray bottom_up = encoded(bgr, ".bmp");
    const int pixels_at = uchar(bottom_up[10]) | uchar(bottom_up[11]) << 8 | uchar(bottom_up[12]) << 16;
    const int row_bytes = (bgr.cols * 3 + 3) / 4 * 4;
    QByteArray bytes = bottom_up.left(pixels_at);
    QByteArray height;
    put32(height, quint32(-bgr.rows));
    bytes.replace(22, 4, height);
    for (int y = bgr.rows - 1; y >= 0; --y)
        bytes += bottom_up.mid(pixels_at + y * row_bytes, row_bytes);
    return bytes;
}

// A baseline JPEG whose Huffman tables come before its frame header, as some writers place them: a
// table segment's bytes must not be taken for the frame's sides.
QByteArray jpeg_with_tables_first(const cv::Mat& bgr) {
    const QByteArray bytes = encoded(bgr, ".jpg");
    // Segments from the start of image, each kept whole: the frame header is moved to just before the
    // start of scan.
    QByteArray before_frame;
    QByteArray frame;
    QByteArray after_frame;
    int at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at + 1]) != 0xDA) {
        const int length = uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]);
        const QByteArray segment = bytes.mid(at, 2 + length);
        if (uchar(bytes[at + 1]) == 0xC0)
            frame = segment;
        else
            (frame.isEmpty() ? before_frame : after_frame) += segment;
        at += 2 + length;
    }
    return bytes.left(2) + before_frame + after_frame + frame + bytes.mid(at);
}

// A baseline JPEG with `inserted` between its first two segments.
QByteArray jpeg_with_inserted(const cv::Mat& bgr, const QByteArray& inserted) {
    const QByteArray bytes = encoded(bgr, ".jpg");
    const int first_segment_end = 4 + (uchar(bytes[4]) << 8 | uchar(bytes[5]));
    return bytes.left(first_segment_end) + inserted + bytes.mid(first_segment_end);
}

// The same with `inserted` just before its frame header.
QByteArray jpeg_with_inserted_before_frame(const cv::Mat& bgr, const QByteArray& inserted) {
    const QByteArray bytes = encoded(bgr, ".jpg");
    const int frame_at = int(bytes.indexOf("\xFF\xC0"));
    return bytes.left(frame_at) + inserted + bytes.mid(frame_at);
}

// A baseline JPEG with stray bytes between two of its segments (zeros, and a stuffed zero), as some
// writers leave them: libjpeg skips them with a warning and decodes the image.
QByteArray jpeg_with_stray_bytes(const cv::Mat& bgr) {
    return jpeg_with_inserted(bgr, QByteArray("\0\0\0\xFF\0", 5));
}

// `count` stray bytes that are no marker, of every value but 0xFF.
QByteArray stray_bytes(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += char(i % 255);
    return bytes;
}

// The CRC-32 a PNG chunk ends with.
quint32 png_crc(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A PNG with a chunk of `type` and `data` (and a right checksum) put before its IHDR.
QByteArray png_with_chunk_first(const cv::Mat& bgr, const QByteArray& type, const QByteArray& data) {
    const QByteArray bytes = encoded(bgr, ".png");
    QByteArray chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk += char(data.size() >> shift & 0xFF);
    chunk += type + data;
    const quint32 crc = png_crc(chunk.mid(4));
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk += char(crc >> shift & 0xFF);
    return bytes.left(8) + chunk + bytes.mid(8);
}

// A BMP of OpenCV's whose info header is cut to `info_size` bytes (its pixels moved up with it), or
// whose width is negative.
QByteArray bmp_with_info(const cv::Mat& bgr, quint32 info_size, bool negative_width = false) {
    const QByteArray bytes = encoded(bgr, ".bmp");
    QByteArray info = bytes.mid(14, 40).left(int(info_size));
    QByteArray size;
    put32(size, info_size);
    info.replace(0, 4, size);
    if (negative_width) {
        QByteArray width;
        put32(width, quint32(-bgr.cols));
        info.replace(4, 4, width);
    }
    const QByteArray pixels = bytes.mid(54);
    QByteArray file("BM");
    put32(file, quint32(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

// A PNM, PFM or PAM file of `header` and as many bytes of pixels as a `width` x `height` image of
// `sample_bytes` bytes a pixel takes (the numbers that follow the header, for an ASCII file).
QByteArray netpbm(const QByteArray& header, int width, int height, int sample_bytes) {
    return header + QByteArray(width * height * sample_bytes, '\x01');
}

// A file that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
    qint64 bytes_read = 0;

protected:
    qint64 readData(char* data, qint64 length) override {
        const qint64 read = QBuffer::readData(data, length);
        bytes_read += std::max<qint64>(0, read);
        return read;
    }
};

// The process's peak resident memory so far, in bytes.
qint64 peak_memory_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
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
    QByteArray opencv_temp_path;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The image library decodes a few formats (PFM, Sun raster) from a copy of the bytes it writes
        // to a temporary folder: this test's own, which a refused decoding may leave a copy in.
        opencv_temp_path = qgetenv("OPENCV_TEMP_PATH");
        qputenv("OPENCV_TEMP_PATH", QFile::encodeName(dir.path()));
    }
    void cleanupTestCase() {
        if (opencv_temp_path.isNull())
            qunsetenv("OPENCV_TEMP_PATH");
        else
            qputenv("OPENCV_TEMP_PATH", opencv_temp_path);
    }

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

    // Layouts some writers use, each read as its decoder reads it.
    void header_sizes_of_other_layouts_data() {
        QTest::addColumn<QByteArray>("bytes");
        cv::Mat image(903, 701, CV_8UC3);
        cv::randu(image, 0, 255);
        cv::Mat with_alpha;
        cv::cvtColor(image, with_alpha, cv::COLOR_BGR2BGRA);
        cv::Mat alpha(image.size(), CV_8UC1);
        cv::randu(alpha, 0, 255);
        cv::insertChannel(alpha, with_alpha, 3);
        const std::vector<int> lossy{cv::IMWRITE_WEBP_QUALITY, 90};
        const QByteArray webp = encoded(image, ".webp", lossy);
        QCOMPARE(webp.mid(12, 4), QByteArray("VP8 "));
        QTest::newRow("a lossy WebP") << webp;
        const QByteArray extended = encoded(with_alpha, ".webp", lossy);
        QCOMPARE(extended.mid(12, 4), QByteArray("VP8X"));
        QTest::newRow("a lossy WebP with an alpha channel: a canvas chunk first") << extended;
        const QByteArray tables_first = jpeg_with_tables_first(image);
        QVERIFY(tables_first.indexOf("\xFF\xC4") < tables_first.indexOf("\xFF\xC0"));
        QTest::newRow("a JPEG whose Huffman tables come before its frame header") << tables_first;
        QTest::newRow("a JPEG with stray bytes before a segment") << jpeg_with_stray_bytes(image);
        QTest::newRow("an OS/2 BMP: 16-bit sides") << os2_bmp(image);
        QTest::newRow("a top-down BMP: a negative height") << top_down_bmp(image);
        QTest::newRow("a TIFF stating its width twice, 701 then 5,000") << strip_tiff({701, 903, 5000});
        QTest::newRow("a TIFF whose directory follows its pixels") << strip_tiff({701, 903, 0, true});
    }
    void header_sizes_of_other_layouts() {
        QFETCH(QByteArray, bytes);
        const cv::Mat image = decoded(bytes);
        QCOMPARE(image.cols, 701);
        QCOMPARE(image.rows, 903);
        const ScanHeaderSize size = scan_header_size(bytes);
        QVERIFY(size.read);
        QCOMPARE(size.width, qint64(701));
        QCOMPARE(size.height, qint64(903));
    }

    // Headers each format's decoder reads in its own way (or refuses), decoded by the image library and
    // read by the header reader: where the decoder makes an image, the header states its size; where
    // it refuses the file, the header states none.
    void the_header_states_what_the_decoder_decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodable");
        QTest::addColumn<bool>("stated"); // whether the header reader states a size
        cv::Mat image(29, 37, CV_8UC3);
        cv::randu(image, 0, 255);
        const QByteArray pam_tail("DEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\nENDHDR\n");

        QTest::newRow("JPEG: 2,000 stray bytes between two segments")
            << jpeg_with_inserted(image, stray_bytes(2000)) << true << true;
        QTest::newRow("JPEG: 20,000 stray bytes between two segments")
            << jpeg_with_inserted(image, stray_bytes(20000)) << true << true;
        QByteArray application("\xFF\xE5\xFA\x02", 4); // 64,000 bytes of data
        application += QByteArray(64000, 'a');
        QTest::newRow("JPEG: 2,000 stray bytes past the header's first bytes, after a long segment")
            << jpeg_with_inserted(image, application + stray_bytes(2000) + QByteArray(3, '\xFF')) << true
            << true;
        // As many stray and fill bytes as the header's first bytes hold, and no more, are looked through.
        QTest::newRow("JPEG: 70,000 stray bytes between two segments")
            << jpeg_with_inserted(image, stray_bytes(70000)) << true << false;
        QTest::newRow("JPEG: 1,000 stuffed zeros between two segments")
            << jpeg_with_inserted(image, QByteArray("\xFF\0", 2).repeated(1000)) << true << true;
        QTest::newRow("JPEG: 2,000 fill bytes between two segments")
            << jpeg_with_inserted(image, QByteArray(2000, '\xFF')) << true << true;
        QTest::newRow("JPEG: fill bytes before the frame header")
            << jpeg_with_inserted_before_frame(image, QByteArray(3, '\xFF')) << true << true;
        QTest::newRow("JPEG: stray and fill bytes before the frame header")
            << jpeg_with_inserted_before_frame(image, QByteArray("\x12\xFF\0\x34\xFF\xFF", 6)) << true
            << true;
        QTest::newRow("JPEG: restart and TEM markers before the frame header")
            << jpeg_with_inserted_before_frame(image, QByteArray("\xFF\xD3\xFF\x01", 4)) << true << true;
        QTest::newRow("JPEG: arithmetic conditioning (CC) whose bytes look like sides, before the frame")
            << jpeg_with_inserted_before_frame(image, QByteArray("\xFF\xCC\0\x08\0\x11\x01\x22\x02\x33", 10))
            << true << true;
        QTest::newRow("JPEG: a reserved frame marker (C8) stating other sides before the frame")
            << jpeg_with_inserted_before_frame(
                   image,
                   QByteArray("\xFF\xC8\0\x11\x08\0\x05\0\x0B\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 19))
            << false << false;
        QByteArray lossless = encoded(image, ".jpg");
        lossless[lossless.indexOf("\xFF\xC0") + 1] = char(0xC3);
        QTest::newRow("JPEG: a lossless frame (C3)") << lossless << false << false;
        QTest::newRow("JPEG: an unknown marker before the frame header")
            << jpeg_with_inserted_before_frame(image, QByteArray("\xFF\xF0\0\x04xy", 6)) << false << false;
        QTest::newRow("JPEG: stray bytes that end in an unknown marker")
            << jpeg_with_inserted(image, QByteArray("\x12\x34\xFF\0\xFFzz", 7)) << false << false;

        QTest::newRow("PGM: a comment right after the width")
            << netpbm("P5\n37#29\n9\n", 37, 29, 1) << true << true;
        QTest::newRow("PGM: a comment right after the height")
            << netpbm("P5\n37 29#5\n255\n", 37, 29, 1) << true << true;
        QTest::newRow("PGM: a comment after a space")
            << netpbm("P5\n37 #c\n29\n255\n", 37, 29, 1) << true << true;
        QTest::newRow("PGM: a comment ended by a carriage return")
            << netpbm("P5\n#c\r37 29\n255\n", 37, 29, 1) << true << true;
        QTest::newRow("PPM: a letter right after the width")
            << netpbm("P6\n37x29\n255\n", 37, 29, 3) << true << true;
        QTest::newRow("PBM: a comment right after the width")
            << netpbm("P4\n37#29\n", 5, 29, 1) << true << true;
        QTest::newRow("PGM: a letter after a space")
            << netpbm("P5\n37 x29\n255\n", 37, 29, 1) << false << false;
        QTest::newRow("PGM: a largest sample value of 0")
            << netpbm("P5\n37 29\n0\n", 37, 29, 1) << false << false;
        QTest::newRow("PGM: a largest sample value of 65,536")
            << netpbm("P5\n37 29\n65536\n", 37, 29, 2) << false << false;

        QTest::newRow("PFM: a comment right after the width, a number on the next line")
            << netpbm("PF\n37#5 29\n11\n-1\n", 37, 29, 12) << true << true;
        QTest::newRow("PFM: a letter right after the width")
            << netpbm("PF\n37x 29\n-1\n", 37, 29, 12) << true << true;
        QTest::newRow("PFM: two spaces between the sides")
            << netpbm("PF\n37  29\n-1\n", 37, 29, 12) << false << false;
        QTest::newRow("PFM: a comment line") << netpbm("PF\n#c\n37 29\n-1\n", 37, 29, 12) << false << false;
        QTest::newRow("PFM: a scale of 0") << netpbm("PF\n37 29\n0\n", 37, 29, 12) << false << false;

        QTest::newRow("PAM: a comment ended by a carriage return")
            << netpbm("P7\n#c\rWIDTH 37\nHEIGHT 29\n" + pam_tail, 37, 29, 1) << true << true;
        QTest::newRow("PAM: lines ended by a carriage return and a line feed")
            << netpbm("P7\r\nWIDTH 37\r\nHEIGHT 29\r\n" + pam_tail, 37, 29, 1) << true << true;
        QTest::newRow("PAM: a comment right after the width")
            << netpbm("P7\nWIDTH 37#5\nHEIGHT 29\n" + pam_tail, 37, 29, 1) << false << false;
        QTest::newRow("PAM: the width twice")
            << netpbm("P7\nWIDTH 37\nHEIGHT 29\nWIDTH 37\n" + pam_tail, 37, 29, 1) << false << false;
        QTest::newRow("PAM: a zero byte in a comment line, the width hidden in it")
            << netpbm(QByteArray("P7\n#c\0WIDTH 37\nWIDTH 41\nHEIGHT 29\n", 34) + pam_tail, 41, 29, 1) << true
            << true;
        QTest::newRow("PAM: a zero byte in the width's line")
            << netpbm(QByteArray("P7\nWIDTH 37\0HEIGHT 29\n", 22) + pam_tail, 37, 29, 1) << false << false;
        QTest::newRow("PAM: a line of a name the reader does not take")
            << netpbm("P7\nWIDTH 37\nHEIGHT 29\nCOLOURS 1\n" + pam_tail, 37, 29, 1) << false << false;

        QTest::newRow("PNG: a text chunk before IHDR")
            << png_with_chunk_first(image, "tEXt", QByteArray("Comment\0x", 9)) << false << false;
        QByteArray long_header = encoded(image, ".png");
        long_header.insert(33, '\0'); // after IHDR's 13 bytes, its checksum made anew
        long_header[11] = 14;
        long_header.replace(34, 4, QByteArray(4, '\0'));
        const quint32 crc = png_crc(long_header.mid(12, 18));
        for (int i = 0; i < 4; ++i)
            long_header[34 + i] = char(crc >> (24 - 8 * i) & 0xFF);
        QTest::newRow("PNG: an IHDR of 14 bytes") << long_header << false << false;
        // libpng passes over a chunk it does not know and need not read before IHDR; the header reader
        // takes no such file, whatever the chunk says.
        QTest::newRow("PNG: an unknown chunk stating other sides before IHDR")
            << png_with_chunk_first(image, "sIDE", QByteArray("\0\0\x10\0\0\0\x10\0\x08\x02\0\0\0", 13))
            << true << false;

        QTest::newRow("TIFF: a directory of 4,096 entries")
            << strip_tiff({37, 29, 0, false, 4096}) << true << true;
        QTest::newRow("TIFF: a directory of 4,097 entries")
            << strip_tiff({37, 29, 0, false, 4097}) << false << false;

        QTest::newRow("BMP: an info header of 36 bytes") << bmp_with_info(image, 36) << true << true;
        QTest::newRow("BMP: an info header of 35 bytes") << bmp_with_info(image, 35) << false << false;
        QTest::newRow("BMP: an info header of 16 bytes") << bmp_with_info(image, 16) << false << false;
        QTest::newRow("BMP: a negative width") << bmp_with_info(image, 40, true) << false << false;
    }
    void the_header_states_what_the_decoder_decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodable);
        QFETCH(bool, stated);
        cv::Mat image;
        try {
            image = decoded(bytes);
        } catch (const cv::Exception&) {
        }
        QCOMPARE(!image.empty(), decodable);
        const ScanHeaderSize size = scan_header_size(bytes);
        QCOMPARE(size.read, stated);
        if (stated) {
            QCOMPARE(size.width, qint64(image.cols));
            QCOMPARE(size.height, qint64(image.rows));
        }
    }

    // A PGM whose height follows a "#" right after its width is sized as the image library decodes it:
    // 141 M pixels, decoded at half its sides and reckoned so by the readers' budget, not 40 M.
    void a_pnm_with_a_number_right_after_a_comment_sign_is_sized_as_decoded() {
        const QByteArray header("P5\n10000#14142\n4000\n");
        const ScanHeaderSize size = scan_header_size(header);
        QVERIFY(size.read);
        QCOMPARE(size.width, qint64(10000));
        QCOMPARE(size.height, qint64(14142));
        QCOMPARE(scan_reduction(size.pixels()), 2);
        const QString scans = dir.filePath("comment_sign") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(write_bytes(scans + "a_sheet.png", header));
        QCOMPARE(largest_scan_pixels(QDir(scans), {"a_sheet.png"}, kLargestScanPixels), qint64(141420000));
    }

    // One past the bound that way is skipped as too large at once, as its decoder would read it.
    void a_pnm_over_the_bound_after_a_comment_sign_is_too_large() {
        const QString scans = dir.filePath("comment_sign_over") + "/";
        const QString out = dir.filePath("comment_sign_over_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        QVERIFY(write_bytes(scans + "a_sheet.png", "P5\n12248#12248\n255\n" + QByteArray(4096, '\x80')));
        const CorrectionOutcome outcome =
            run_exam_correction(ExamRunInput{scans, out, exam_record(kCode, 10, 4), {}, false});
        QCOMPARE(outcome.sheets.size(), size_t(1));
        QCOMPARE(sheet_report_text(outcome.sheets[0]), QString("skipped (image too large)"));
    }

    // A rendered sheet saved as a JPEG with 2,000 stray bytes between two segments, which libjpeg reads,
    // is graded as the same sheet saved plainly.
    void a_jpeg_with_stray_bytes_between_segments_is_graded() {
        const QString scans = dir.filePath("stray") + "/";
        const QString out = dir.filePath("stray_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        const exam_parameters exam = exam_record(kCode, 10, 4);
        const ExamMarks marks{
            kCode, "31415926", "1", "05", {"C", "B", "", "D", "A", "C", "AB", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "a_plain.png", ordinary_scan(7)));
        const cv::Mat scan = cv::imread((scans + "a_plain.png").toStdString(), cv::IMREAD_COLOR);
        QVERIFY(QFile::remove(scans + "a_plain.png"));
        QVERIFY(write_bytes(scans + "a_plain.jpg", encoded(scan, ".jpg")));
        QVERIFY(write_bytes(scans + "b_stray_bytes.jpg", jpeg_with_inserted(scan, stray_bytes(2000))));
        // The readers' budget reads the file's header as the reader does.
        QCOMPARE(largest_scan_pixels(QDir(scans), {"b_stray_bytes.jpg"}, kLargestScanPixels),
                 qint64(scan.cols) * scan.rows);
        const CorrectionOutcome outcome = run_exam_correction(ExamRunInput{scans, out, exam, {}, false});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QVERIFY(outcome.unread_files.isEmpty());
        QStringList verdicts;
        for (const SheetReport& report : outcome.sheets)
            verdicts << report.name + " " + sheet_report_text(report);
        QCOMPARE(verdicts, (QStringList{"a_plain.jpg corrected", "b_stray_bytes.jpg corrected"}));
        QFile result(out + result_file_name(QString::number(kCode)));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QStringList rows = QString::fromUtf8(result.readAll()).split('\n', Qt::SkipEmptyParts);
        rows = rows.mid(int(rows.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(row_without_name(rows[1]), row_without_name(rows[0]));
    }

    // However long a header goes on, it is read within a small bound of bytes, memory and time: what
    // does not say its size within it says none, and is never decoded.
    void header_reading_is_bounded_data() {
        QTest::addColumn<QByteArray>("bytes");
        const int long_run = 60 * int(kMegabyte);
        QTest::newRow("a PAM header of 60 MB of empty lines")
            << QByteArray("P7\n") + QByteArray(long_run, '\n') +
                   "WIDTH 701\nHEIGHT 903\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
        QTest::newRow("a PPM header of an 8 MB comment")
            << QByteArray("P6\n#") + QByteArray(8 * int(kMegabyte), 'x') + "\n701 903\n255\n";
        QTest::newRow("a JPEG of 8 MB of fill bytes before its frame header")
            << QByteArray("\xFF\xD8") + QByteArray(8 * int(kMegabyte), '\xFF') +
                   QByteArray("\xC0\0\x11\x08\x03\x87\x02\xBD\x03", 9);
        QTest::newRow("a JPEG of 8 MB of stray bytes before its frame header")
            << QByteArray("\xFF\xD8\xFF\x01", 4) + QByteArray(8 * int(kMegabyte), '\x12') +
                   QByteArray("\xFF\xC0\0\x11\x08\x03\x87\x02\xBD\x03", 10);
        QByteArray comments("\xFF\xD8");
        for (int i = 0; i < 2 * int(kMegabyte); ++i)
            comments += QByteArray("\xFF\xFE\0\x02", 4);
        QTest::newRow("a JPEG of two million empty comments before its frame header")
            << comments + QByteArray("\xFF\xC0\0\x11\x08\x03\x87\x02\xBD\x03", 10);
        QByteArray directory("II*\0", 4);
        put32(directory, 8 * quint32(kMegabyte));
        directory += QByteArray(8 * int(kMegabyte) - 8, '\0');
        put16(directory, 0xFFFF);
        for (int i = 0; i < 0xFFFF; ++i) {
            put16(directory, 300);
            put16(directory, 3);
            put32(directory, 1);
            put32(directory, 0);
        }
        QTest::newRow("a TIFF directory of 65,535 entries") << directory;
    }
    void header_reading_is_bounded() {
        QFETCH(QByteArray, bytes);
        const qint64 peak_before = peak_memory_bytes();
        QElapsedTimer clock;
        clock.start();
        CountingBuffer file;
        file.setData(bytes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(scan_header_size(file).read, false);
        QVERIFY2(file.bytes_read <= 2 * kScanHeaderBytes, qPrintable(QString::number(file.bytes_read)));
        // The run reads the header from the file's bytes held whole: the same bound holds.
        QCOMPARE(scan_header_size(bytes).read, false);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(peak_memory_bytes() - peak_before < 16 * kMegabyte);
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
        QVERIFY(write_bytes(scans + "g_bmp_top_down.bmp", top_down_bmp(scan)));
        QVERIFY(write_bytes(scans + "h_jpeg_stray_bytes.jpg", jpeg_with_stray_bytes(scan)));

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
        QCOMPARE(verdicts,
                 (QStringList{"a_png.png corrected", "b_bmp.bmp corrected", "c_jpeg.jpg corrected",
                              "d_tiff_inside.png corrected", "e_webp_inside.png corrected",
                              "f_ppm_inside.png corrected", "g_bmp_top_down.bmp corrected",
                              "h_jpeg_stray_bytes.jpg corrected", "huge.jpg skipped (image too large)",
                              "huge.png skipped (image too large)"}));
        const std::vector<QString> reasons = skipped_reasons(outcome);
        QCOMPARE(QStringList(reasons.begin(), reasons.end()),
                 (QStringList{"image too large", "image too large"}));

        QFile result(out + result_file_name(QString::number(kCode)));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QStringList rows = QString::fromUtf8(result.readAll()).split('\n', Qt::SkipEmptyParts);
        rows = rows.mid(int(rows.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
        QCOMPARE(rows.size(), 8);
        for (const QString& row : rows)
            QCOMPARE(row_without_name(row), row_without_name(rows.first()));
    }

    // A TIFF stating its width twice, 20,000 then 5,000, is judged as libtiff decodes it, by the first:
    // 20,000 x 20,000 pixels, named too large at once and at little cost.
    void a_tiff_stating_its_width_twice_is_too_large() {
        const QString scans = dir.filePath("twice") + "/";
        const QString out = dir.filePath("twice_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        const QByteArray twice = strip_tiff({kHugeSide, kHugeSide, 5000});
        QVERIFY(twice.size() < 400 * 1024);
        QCOMPARE(scan_header_size(twice).width, qint64(kHugeSide));
        QVERIFY(write_bytes(scans + "twice.png", twice));
        const qint64 peak_before = peak_memory_bytes();
        QElapsedTimer clock;
        clock.start();
        const CorrectionOutcome outcome =
            run_exam_correction(ExamRunInput{scans, out, exam_record(kCode, 10, 4), {}, false});
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(peak_memory_bytes() - peak_before < 100 * kMegabyte);
        QCOMPARE(outcome.sheets.size(), size_t(1));
        QCOMPARE(sheet_report_text(outcome.sheets[0]), QString("skipped (image too large)"));
    }

    // The image library is bounded by itself to the scans' bound, by the size its own decoders read:
    // a header judged otherwise by the run could not cost more.
    void the_image_library_is_bounded_like_the_run() {
        const quint32 side = 12248; // 150,013,504 pixels: just over the bound
        QVERIFY(qint64(side) * side > kLargestScanPixels);
        const QByteArray over = strip_tiff({side, side});
        const qint64 peak_before = peak_memory_bytes();
        QVERIFY(bounded_imdecode(over, cv::IMREAD_COLOR, kLargestScanPixels).empty());
        QVERIFY(bounded_imdecode(over, cv::IMREAD_REDUCED_COLOR_2, kLargestScanPixels).empty());
        QVERIFY(peak_memory_bytes() - peak_before < 100 * kMegabyte);
        // Within the bound, the library's own pixels.
        const QByteArray within = strip_tiff({701, 903});
        QVERIFY(bounded_imdecode(within, cv::IMREAD_COLOR, qint64(701) * 903).size() == cv::Size(701, 903));
        QVERIFY(bounded_imdecode(within, cv::IMREAD_COLOR, qint64(701) * 903 - 1).empty());
    }

    // Decoders that work in a larger image of their own (a PFM in floats, a WebP with an alpha channel
    // in four channels) are bounded by its pixels as the others are: a file within the bound is decoded,
    // not taken for one that is not an image.
    void the_image_library_bound_counts_pixels_data() {
        QTest::addColumn<QByteArray>("bytes");
        cv::Mat image(903, 701, CV_8UC3);
        cv::randu(image, 0, 255);
        cv::Mat floats;
        image.convertTo(floats, CV_32FC3, 1.0 / 255);
        QTest::newRow("a PFM") << encoded(floats, ".pfm");
        cv::Mat with_alpha;
        cv::cvtColor(image, with_alpha, cv::COLOR_BGR2BGRA);
        cv::insertChannel(cv::Mat(image.size(), CV_8UC1, cv::Scalar(128)), with_alpha,
                          3); // kept by the writer
        QTest::newRow("a WebP with an alpha channel") << encoded(with_alpha, ".webp");
        QTest::newRow("a TIFF") << strip_tiff({701, 903});
    }
    void the_image_library_bound_counts_pixels() {
        QFETCH(QByteArray, bytes);
        constexpr qint64 kPixels = qint64(701) * 903;
        QCOMPARE(bounded_imdecode(bytes, cv::IMREAD_COLOR, kPixels).size(), cv::Size(701, 903));
        const cv::Mat reduced =
            cv::imdecode(cv::Mat(1, int(bytes.size()), CV_8U, bytes.data()), cv::IMREAD_REDUCED_COLOR_2);
        QVERIFY(!reduced.empty());
        QCOMPARE(bounded_imdecode(bytes, cv::IMREAD_REDUCED_COLOR_2, kPixels).size(), reduced.size());
        QVERIFY(bounded_imdecode(bytes, cv::IMREAD_COLOR, kPixels - 1).empty());
        QVERIFY(bounded_imdecode(bytes, cv::IMREAD_REDUCED_COLOR_2, kPixels - 1).empty());
    }

    // The readers are sized on a TIFF scan whose directory follows its pixels, as most writers place
    // it, as on any other.
    void the_reader_budget_sizes_a_tiff_whose_directory_follows_its_pixels() {
        const QString scans = dir.filePath("budget") + "/";
        QVERIFY(QDir().mkpath(scans));
        const QByteArray tiff = strip_tiff({4960, 7016, 0, true});
        QVERIFY(tiff.indexOf(QByteArray("\x01\x01\x04\0", 4)) > kScanHeaderBytes); // its length tag
        QVERIFY(write_bytes(scans + "b_600_dpi.png", tiff));
        QVERIFY(write_bytes(scans + "a_150_dpi.jpg",
                            encoded(cv::Mat(1754, 1240, CV_8UC3, cv::Scalar::all(255)), ".jpg")));
        const qint64 largest =
            largest_scan_pixels(QDir(scans), {"a_150_dpi.jpg", "b_600_dpi.png"}, kLargestScanPixels);
        QCOMPARE(largest, qint64(4960) * 7016);
        QCOMPARE(readers_within_budget(8, largest, kLeastReadingBudget), 2);
    }

    // A Cancel pressed while a large scan is being read is taken within seconds: the run ends before
    // that sheet, which is named with those not read, and nothing is kept.
    void a_cancel_is_taken_while_a_large_scan_is_read() {
        const QString scans = dir.filePath("cancel") + "/";
        const QString out = dir.filePath("cancel_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        const exam_parameters exam = exam_record(kCode, 10, 4);
        QVERIFY(write_bytes(scans + "a_large.png", strip_tiff({9000, 9000})));
        const ExamMarks marks{
            kCode, "16180339", "2", "07", {"A", "B", "", "D", "A", "C", "C", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "b_sheet.png", ordinary_scan(5)));
        QElapsedTimer clock;
        qint64 first_ask = -1;
        RunCallbacks callbacks;
        callbacks.canceled = [] { return true; };
        callbacks.canceled_while_reading = [&] {
            if (first_ask < 0)
                first_ask = clock.elapsed();
            return true;
        };
        clock.start();
        const CorrectionOutcome outcome =
            run_exam_correction(ExamRunInput{scans, out, exam, {}, false}, callbacks);
        QCOMPARE(int(outcome.end), int(RunEnd::kCanceled));
        QCOMPARE(outcome.handled, 0);
        QCOMPARE(outcome.not_read_images, (QStringList{"a_large.png", "b_sheet.png"}));
        QVERIFY(first_ask >= 0);
        qInfo("the cancel was asked after %lld ms and taken after %lld ms", first_ask, clock.elapsed());
        QVERIFY2(clock.elapsed() - first_ask < 30000,
                 qPrintable(QString::number(clock.elapsed() - first_ask)));
        QVERIFY(!QFile::exists(out + result_file_name(QString::number(kCode))));
    }

    // The correction window's progress box takes a Cancel while a large scan is read, and the box that
    // follows names that scan among those not read.
    void the_progress_box_takes_a_cancel_while_a_large_scan_is_read() {
        const QString scans = dir.filePath("window_cancel") + "/";
        const QString out = dir.filePath("window_cancel_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        exam_parameters exam = exam_record(kCode, 10, 4);
        QVERIFY(write_bytes(scans + "a_large.png", strip_tiff({9000, 9000})));
        const ExamMarks marks{
            kCode, "16180339", "2", "07", {"A", "B", "", "D", "A", "C", "C", "D", "A", "B"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "b_sheet.png", ordinary_scan(5)));
        scorvo_test::ScriptedPrompter prompter;
        prompter.cancel_while_waiting = true;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(scans, exam, out, keys, str_punctuation(), people, false, nullptr), -1);
        QVERIFY(prompter.waiting_checks > 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled before any sheet was graded."));
        QVERIFY2(prompter.messages[0].informative_text.contains("a_large.png\nb_sheet.png"),
                 qPrintable(prompter.messages[0].informative_text));
        QVERIFY(QDir(out).isEmpty());
    }

    // A scan of more than kLargestFullScanPixels is read at half its sides: the same row as the sheet
    // scanned at an ordinary resolution.
    void a_scan_over_600_dpi_is_read_at_half_its_sides() {
        const QString scans = dir.filePath("fine") + "/";
        const QString out = dir.filePath("fine_out") + "/";
        QVERIFY(QDir().mkpath(scans));
        QVERIFY(QDir().mkpath(out));
        const exam_parameters exam = exam_record(kCode, 10, 4);
        const ExamMarks marks{
            kCode, "27182818", "3", "11", {"B", "", "C", "D", "A", "AB", "C", "D", "B", "A"}};
        QVERIFY(write_scan(filled_exam_page(exam, marks), scans + "a_ordinary.png", ordinary_scan(9)));
        cv::Mat fine = cv::imread((scans + "a_ordinary.png").toStdString(), cv::IMREAD_COLOR);
        cv::resize(fine, fine, cv::Size(), 5, 5, cv::INTER_CUBIC);
        QVERIFY(qint64(fine.cols) * fine.rows > kLargestFullScanPixels);
        QVERIFY(write_bytes(scans + "b_fine.jpg", encoded(fine, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 90})));
        QVERIFY(write_bytes(scans + "c_fine.png", encoded(fine, ".png", {cv::IMWRITE_PNG_COMPRESSION, 1})));
        fine.release();
        const CorrectionOutcome outcome = run_exam_correction(ExamRunInput{scans, out, exam, {}, false});
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QStringList verdicts;
        for (const SheetReport& report : outcome.sheets)
            verdicts << report.name + " " + sheet_report_text(report);
        QCOMPARE(verdicts,
                 (QStringList{"a_ordinary.png corrected", "b_fine.jpg corrected", "c_fine.png corrected"}));
        QFile result(out + result_file_name(QString::number(kCode)));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QStringList rows = QString::fromUtf8(result.readAll()).split('\n', Qt::SkipEmptyParts);
        rows = rows.mid(int(rows.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
        QCOMPARE(rows.size(), 3);
        for (const QString& row : rows)
            QCOMPARE(row_without_name(row), row_without_name(rows.first()));
    }
};

SCORVO_TEST_CLASS(TestScanSizes)
#include "test_scan_sizes.moc"
