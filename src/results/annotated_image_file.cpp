/*
 * Turns sheet pictures into marked JPEG bytes, saves them, and recognises the mark again. Both
 * save functions go through annotated_jpeg_bytes, where an empty array stands for failure and
 * becomes kFailed without a write being started. Reading back has two paths: load_sheet_image
 * decodes the pixels through OpenCV, while carries_comment walks the segment headers for the two
 * recognising functions. Writer and walker share the marker constants and the comment text, so a
 * change to the segment's form has to be made on both sides.
 */
#include "results/annotated_image_file.h"

#include "model/conversions.h"
#include "model/regular_file.h"
#include "model/save_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <limits>
#include <opencv2/imgcodecs.hpp>
#include <vector>

namespace {

constexpr uchar kMarker = 0xFF;
constexpr uchar kStartOfImage = 0xD8;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kComment = 0xFE;

// A position too near the end gives false instead of a read out of range, so short and empty
// arrays may be passed.
bool is_marker(const QByteArray& bytes, int at, uchar code) {
    return at + 1 < bytes.size() && uchar(bytes[at]) == kMarker && uchar(bytes[at + 1]) == code;
}

} // namespace

QImage load_sheet_image(const QString& path) {
    const FileBytes file = read_regular_file(path, std::numeric_limits<qint64>::max());
    if (file.fit != FileFit::kFits || file.bytes.isEmpty())
        return QImage();
    cv::Mat loaded;
    try {
        // The matrix is a one-row header over the file's bytes, not a copy, so file must outlive
        // the decoding; cv::Mat takes a non-const pointer, hence the cast.
        const cv::Mat encoded(1, int(file.bytes.size()), CV_8U, const_cast<char*>(file.bytes.constData()));
        loaded = cv::imdecode(encoded, cv::IMREAD_COLOR);
    } catch (const std::exception&) {
        return QImage();
    }
    if (loaded.empty())
        return QImage();
    return mat_to_qimage(loaded);
}

QByteArray annotated_jpeg_bytes(const cv::Mat& image) {
    if (image.empty())
        return QByteArray();
    std::vector<uchar> encoded;
    try {
        if (!cv::imencode(".jpg", image, encoded))
            return QByteArray();
    } catch (const std::exception&) {
        return QByteArray();
    }
    const QByteArray jpeg(reinterpret_cast<const char*>(encoded.data()), int(encoded.size()));
    if (!is_marker(jpeg, 0, kStartOfImage))
        return QByteArray();
    // The segment length counts its own two bytes but not the marker: 22 characters of text give
    // 24, stored high byte first as 0x00 0x18.
    const int length = int(kAnnotatedImageComment.size()) + 2;
    QByteArray comment;
    comment.append(char(kMarker)).append(char(kComment));
    comment.append(char(length >> 8)).append(char(length & 0xFF));
    comment.append(kAnnotatedImageComment);
    return jpeg.left(2) + comment + jpeg.mid(2);
}

QByteArray annotated_jpeg_bytes(const QImage& image) {
    if (image.isNull())
        return QByteArray();
    // Blue, green, red bytes are the layout OpenCV encodes: the window's picture goes through the
    // same encoder, at the same quality, as the run's.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull())
        return QByteArray();
    // QImage pads its rows to four bytes: 5 pixels take 15 bytes in a row of 16, and without the
    // explicit step the rows would be read skewed. The matrix borrows the pixels of bgr, which
    // must stay alive through the call.
    const cv::Mat wrapped(bgr.height(), bgr.width(), CV_8UC3, const_cast<uchar*>(bgr.constBits()),
                          size_t(bgr.bytesPerLine()));
    return annotated_jpeg_bytes(wrapped);
}

SaveOutcome save_annotated_image(const QString& path, const cv::Mat& image) {
    const QByteArray bytes = annotated_jpeg_bytes(image);
    return bytes.isEmpty() ? SaveOutcome::kFailed : save_file_outcome(path, bytes);
}

SaveOutcome save_annotated_image(const QString& path, const QImage& image) {
    // The results window's picture: written under a copy name of its own, never a run's.
    const QByteArray bytes = annotated_jpeg_bytes(image);
    return bytes.isEmpty() ? SaveOutcome::kFailed
                           : save_file_outcome(path, bytes, QIODevice::WriteOnly, CopyName::kOwn);
}

namespace {

// Walks the segments before the image data, reading only their headers and the comments.
bool carries_comment(QIODevice& device) {
    QByteArray head = device.read(2);
    if (!is_marker(head, 0, kStartOfImage))
        return false;
    for (;;) {
        head = device.read(2);
        // Drops the first 0xFF and reads one more byte until a code follows: FF FF FE becomes FF
        // FE. At the end of the data one byte is left, which ends this loop and fails the next
        // test.
        while (head.size() == 2 && uchar(head[0]) == kMarker && uchar(head[1]) == kMarker)
            head = head.mid(1) + device.read(1); // fill bytes before a marker
        if (head.size() < 2 || uchar(head[0]) != kMarker || uchar(head[1]) == kStartOfScan)
            return false;
        const QByteArray size = device.read(2);
        if (size.size() < 2)
            return false;
        const int length = (uchar(size[0]) << 8) | uchar(size[1]);
        if (length < 2)
            return false;
        // A comment of the same length but with other text leaves the device at the next segment,
        // just where the seek would have put it, so the walk goes on.
        if (uchar(head[1]) == kComment && length - 2 == kAnnotatedImageComment.size()) {
            if (device.read(length - 2) == kAnnotatedImageComment)
                return true;
        } else if (!device.seek(device.pos() + length - 2)) {
            return false;
        }
    }
}

} // namespace

bool has_annotated_comment(const QByteArray& jpeg) {
    QBuffer buffer;
    buffer.setData(jpeg);
    return buffer.open(QIODevice::ReadOnly) && carries_comment(buffer);
}

bool is_annotated_image_file(const QString& path) {
    QFile file;
    return open_regular_file(path, std::numeric_limits<qint64>::max(), file) == FileFit::kFits &&
           carries_comment(file);
}
