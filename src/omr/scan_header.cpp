#include "omr/scan_header.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Each side is kept within this, so that their product cannot overflow.
constexpr quint64 kLongestSide = 0x7FFFFFFF;
// A JPEG header's markers looked at before its frame header, fill and stray bytes included. Writers
// put a few (tables, EXIF, a colour profile in some parts); a file with more is not decoded.
constexpr int kLargestJpegWalk = 1024;
// What is read at once past the first kScanHeaderBytes: enough for one JPEG marker's numbers.
constexpr qint64 kFarReadBytes = 64;

// Reads numbers from a file's header, little- or big-endian: from its first kScanHeaderBytes, read
// once, and further on only the bytes asked for. A read past the end sets `ok` false and gives 0.
class HeaderBytes {
public:
    explicit HeaderBytes(QIODevice& file)
        : file_(file), size_(quint64(std::max<qint64>(0, file.size()))),
          start_(read_at(0, kScanHeaderBytes)) {}

    bool ok() const { return ok_; }
    quint64 size() const { return size_; }
    // The first bytes of the file, at most kScanHeaderBytes.
    const QByteArray& start() const { return start_; }
    void set_little_endian(bool little) { little_ = little; }

    // Reads [at, at + length) in one go, for the numbers asked for next (a TIFF directory).
    void fetch(quint64 at, quint64 length) {
        if (holds(at, length) || at >= size_)
            return;
        far_ = read_at(at, qint64(std::min(length, size_ - at)));
        far_at_ = at;
    }

    quint64 number(quint64 at, int length) {
        if (length <= 0 || at > size_ || quint64(length) > size_ - at) {
            ok_ = false;
            return 0;
        }
        if (!holds(at, quint64(length)))
            fetch(at, std::max<quint64>(quint64(length), kFarReadBytes));
        const char* bytes = data_at(at, quint64(length));
        if (bytes == nullptr) {
            ok_ = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < length; ++i)
            value = value << 8 | uchar(bytes[little_ ? length - 1 - i : i]);
        return value;
    }
    quint64 u8(quint64 at) { return number(at, 1); }
    quint64 u16(quint64 at) { return number(at, 2); }
    quint64 u24(quint64 at) { return number(at, 3); }
    quint64 u32(quint64 at) { return number(at, 4); }
    quint64 u64(quint64 at) { return number(at, 8); }

private:
    QByteArray read_at(quint64 at, qint64 length) {
        if (!file_.seek(qint64(at)))
            return QByteArray();
        return file_.read(length);
    }
    static bool covers(const QByteArray& part, quint64 part_at, quint64 at, quint64 length) {
        return at >= part_at && length <= quint64(part.size()) &&
               at - part_at <= quint64(part.size()) - length;
    }
    bool holds(quint64 at, quint64 length) const {
        return covers(start_, 0, at, length) || covers(far_, far_at_, at, length);
    }
    const char* data_at(quint64 at, quint64 length) const {
        if (covers(start_, 0, at, length))
            return start_.constData() + at;
        if (covers(far_, far_at_, at, length))
            return far_.constData() + (at - far_at_);
        return nullptr;
    }

    QIODevice& file_;
    const quint64 size_;
    const QByteArray start_;
    QByteArray far_;
    quint64 far_at_ = 0;
    bool little_ = false;
    bool ok_ = true;
};

bool starts_with(const QByteArray& bytes, const char* signature, int length) {
    return bytes.size() >= length && std::memcmp(bytes.constData(), signature, size_t(length)) == 0;
}

ScanHeaderSize sized(quint64 width, quint64 height, bool ok = true) {
    if (!ok || width == 0 || height == 0)
        return {};
    return ScanHeaderSize{true, qint64(std::min(width, kLongestSide)),
                          qint64(std::min(height, kLongestSide))};
}

// The frame header (SOF) of the first frame, as libjpeg reads it.
ScanHeaderSize jpeg_size(HeaderBytes& header) {
    quint64 at = 2;
    for (int walked = 0; walked < kLargestJpegWalk && header.ok(); ++walked) {
        if (header.u8(at) != 0xFF) { // a stray byte, which libjpeg skips with a warning
            ++at;
            continue;
        }
        const quint64 marker = header.u8(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00) { // a stuffed zero: stray bytes too
            at += 2;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // the end, or the scan before any frame header
            return {};
        const quint64 length = header.u16(at + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const quint64 height = header.u16(at + 5);
            const quint64 width = header.u16(at + 7);
            return sized(width, height, header.ok());
        }
        if (length < 2)
            return {};
        at += 2 + length;
    }
    return {};
}

// The IHDR chunk, first after the signature.
ScanHeaderSize png_size(HeaderBytes& header) {
    if (header.u32(12) != 0x49484452) // "IHDR"
        return {};
    return sized(header.u32(16), header.u32(20), header.ok());
}

ScanHeaderSize bmp_size(HeaderBytes& header) {
    header.set_little_endian(true);
    const quint64 info_size = header.u32(14);
    if (info_size == 12) // OS/2 1.x: 16-bit sides
        return sized(header.u16(18), header.u16(20), header.ok());
    if (info_size < 16)
        return {};
    // Sides of 32 bits, signed: a negative height is an image stored top-down.
    const qint64 width = qint32(quint32(header.u32(18)));
    const qint64 height = qint32(quint32(header.u32(22)));
    return sized(quint64(std::abs(width)), quint64(std::abs(height)), header.ok());
}

// The first image file directory, wherever it lies: its width and length tags, of 16, 32 or (BigTIFF)
// 64 bits. libtiff takes the first of a tag that comes twice and ignores the others.
ScanHeaderSize tiff_size(HeaderBytes& header) {
    header.set_little_endian(header.start().startsWith("II"));
    const quint64 version = header.u16(2);
    const bool big = version == 43;
    if (!big && version != 42)
        return {};
    if (big && (header.u16(4) != 8 || header.u16(6) != 0))
        return {};
    const quint64 directory = big ? header.u64(8) : header.u32(4);
    const quint64 entries = big ? header.u64(directory) : header.u16(directory);
    const quint64 entry_size = big ? 20 : 12;
    const quint64 first = directory + (big ? 8 : 2);
    if (!header.ok() || entries > kLargestTiffDirectory)
        return {};
    header.fetch(first, entries * entry_size);
    quint64 width = 0;
    quint64 height = 0;
    for (quint64 i = 0; i < entries && header.ok(); ++i) {
        const quint64 entry = first + i * entry_size;
        const quint64 tag = header.u16(entry);
        if ((tag != 256 || width != 0) && (tag != 257 || height != 0))
            continue;
        const quint64 type = header.u16(entry + 2);
        const quint64 value_at = entry + (big ? 12 : 8);
        quint64 value = 0;
        if (type == 3) // SHORT
            value = header.u16(value_at);
        else if (type == 4) // LONG
            value = header.u32(value_at);
        else if (type == 16 && big) // LONG8
            value = header.u64(value_at);
        else
            return {};
        if (value == 0)
            return {};
        (tag == 256 ? width : height) = value;
    }
    return sized(width, height, header.ok());
}

// The first chunk: a lossy frame ("VP8 "), a lossless one ("VP8L") or the canvas of an extended file
// ("VP8X").
ScanHeaderSize webp_size(HeaderBytes& header) {
    header.set_little_endian(true);
    const QByteArray chunk = header.start().mid(12, 4);
    if (chunk == "VP8 ") {
        if (header.u24(23) != 0x2A019D) // the frame's start code 9D 01 2A, read little-endian
            return {};
        return sized(header.u16(26) & 0x3FFF, header.u16(28) & 0x3FFF, header.ok());
    }
    if (chunk == "VP8L") {
        if (header.u8(20) != 0x2F)
            return {};
        const quint64 bits = header.u32(21);
        return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, header.ok());
    }
    if (chunk == "VP8X")
        return sized(header.u24(24) + 1, header.u24(27) + 1, header.ok());
    return {};
}

// Reads the next decimal number of a PNM header, past white space and "#" comments.
bool next_pnm_number(QByteArrayView bytes, qsizetype& at, quint64& value) {
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '#') {
            while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
                ++at;
        } else if (std::isspace(uchar(c))) {
            ++at;
        } else {
            break;
        }
    }
    if (at >= bytes.size() || !std::isdigit(uchar(bytes[at])))
        return false;
    value = 0;
    while (at < bytes.size() && std::isdigit(uchar(bytes[at]))) {
        value = std::min(value * 10 + quint64(bytes[at] - '0'), kLongestSide);
        ++at;
    }
    return true;
}

// P1 to P6, and the floating-point PF and Pf: the width and the height after the magic number.
ScanHeaderSize pnm_size(const QByteArray& start) {
    qsizetype at = 2;
    quint64 width = 0;
    quint64 height = 0;
    if (!next_pnm_number(start, at, width) || !next_pnm_number(start, at, height))
        return {};
    return sized(width, height);
}

// P7: "WIDTH" and "HEIGHT" lines up to the line "ENDHDR", which must come within the bytes looked
// at; the last of a line that comes twice holds, as in OpenCV's reader.
ScanHeaderSize pam_size(const QByteArray& start) {
    quint64 width = 0;
    quint64 height = 0;
    qsizetype at = 0;
    while (at < start.size()) {
        const qsizetype end = start.indexOf('\n', at);
        if (end < 0)
            return {};
        const QByteArrayView line = QByteArrayView(start).sliced(at, end - at).trimmed();
        at = end + 1;
        qsizetype value_at = 0;
        if (line.startsWith("ENDHDR"))
            return sized(width, height);
        if (line.startsWith("WIDTH")) {
            value_at = 5;
            next_pnm_number(line, value_at, width);
        } else if (line.startsWith("HEIGHT")) {
            value_at = 6;
            next_pnm_number(line, value_at, height);
        }
    }
    return {};
}

ScanHeaderSize sun_raster_size(HeaderBytes& header) {
    return sized(header.u32(4), header.u32(8), header.ok());
}

bool is_pnm(const QByteArray& bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' &&
           ((bytes[1] >= '1' && bytes[1] <= '6') || bytes[1] == 'F' || bytes[1] == 'f') &&
           std::isspace(uchar(bytes[2]));
}

} // namespace

ScanHeaderSize scan_header_size(QIODevice& file) {
    HeaderBytes header(file);
    const QByteArray& start = header.start();
    if (starts_with(start, "\xFF\xD8\xFF", 3))
        return jpeg_size(header);
    if (starts_with(start, "\x89PNG\r\n\x1A\n", 8))
        return png_size(header);
    if (starts_with(start, "BM", 2))
        return bmp_size(header);
    if (starts_with(start, "II", 2) || starts_with(start, "MM", 2))
        return tiff_size(header);
    if (starts_with(start, "RIFF", 4) && start.mid(8, 4) == "WEBP")
        return webp_size(header);
    if (is_pnm(start))
        return pnm_size(start);
    if (starts_with(start, "P7", 2) && start.size() >= 3 && std::isspace(uchar(start[2])))
        return pam_size(start);
    if (starts_with(start, "\x59\xA6\x6A\x95", 4))
        return sun_raster_size(header);
    return {};
}

ScanHeaderSize scan_header_size(const QByteArray& bytes) {
    // The buffer shares the bytes; it copies only those the header reading asks for.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return scan_header_size(buffer);
}

bool fits_decoding_bound(const ScanHeaderSize& size) {
    return size.read && size.pixels() <= kLargestScanPixels;
}
