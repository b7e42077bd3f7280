#include "omr/scan_header.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Each side is kept within this, so that their product cannot overflow.
constexpr quint64 kLongestSide = 0x7FFFFFFF;
// A JPEG header's markers looked at before its frame header. Writers put a few (tables, EXIF, a
// colour profile in some parts); a file with more is not decoded.
constexpr int kLargestJpegWalk = 1024;
// The shortest BMP info header of 32-bit sides OpenCV's reader takes.
constexpr quint64 kShortestBmpInfo = 36;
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

// What libjpeg makes of a marker met before the frame header.
enum class JpegMarker {
    kFrame,      // a frame header of a process libjpeg decodes
    kSegment,    // tables, application data, a comment: skipped by their length
    kStandalone, // a marker without a length
    kRefused,    // another process's frame header (C8 is reserved), the scan or the end, an unknown marker
};

JpegMarker jpeg_marker(quint64 code) {
    switch (code) {
    case 0xC0: // baseline, extended, progressive; with arithmetic coding
    case 0xC1:
    case 0xC2:
    case 0xC9:
    case 0xCA:
        return JpegMarker::kFrame;
    case 0xC4: // Huffman tables
    case 0xCC: // arithmetic coding conditioning
    case 0xDB: // quantization tables
    case 0xDC: // number of lines
    case 0xDD: // restart interval
    case 0xFE: // comment
        return JpegMarker::kSegment;
    case 0x01:
        return JpegMarker::kStandalone;
    default:
        break;
    }
    if (code >= 0xE0 && code <= 0xEF) // application data
        return JpegMarker::kSegment;
    if (code >= 0xD0 && code <= 0xD7) // restarts
        return JpegMarker::kStandalone;
    return JpegMarker::kRefused;
}

// Moves `at` to the next marker's 0xFF as libjpeg finds it: past stray bytes (a stuffed zero among
// them, which libjpeg skips with a warning) and 0xFF fill bytes, at most `skippable` of them in all.
// Returns the marker's code, or 0 when none comes within.
quint64 next_jpeg_marker(HeaderBytes& header, quint64& at, quint64& skippable) {
    for (;;) {
        const quint64 byte = header.u8(at);
        const quint64 next = byte == 0xFF ? header.u8(at + 1) : 0;
        if (!header.ok())
            return 0;
        if (byte == 0xFF && next != 0xFF && next != 0x00)
            return next;
        const quint64 skipped = byte == 0xFF && next == 0x00 ? 2 : 1;
        if (skippable < skipped)
            return 0;
        skippable -= skipped;
        at += skipped;
    }
}

// The frame header (SOF) of the first frame, as libjpeg reads it. Stray and fill bytes count against
// the header's bytes, the markers against kLargestJpegWalk.
ScanHeaderSize jpeg_size(HeaderBytes& header) {
    quint64 at = 2;
    quint64 skippable = quint64(kScanHeaderBytes);
    for (int walked = 0; walked < kLargestJpegWalk; ++walked) {
        const quint64 code = next_jpeg_marker(header, at, skippable);
        switch (jpeg_marker(code)) {
        case JpegMarker::kFrame:
            return sized(header.u16(at + 7), header.u16(at + 5), header.ok());
        case JpegMarker::kStandalone:
            at += 2;
            break;
        case JpegMarker::kSegment: {
            const quint64 length = header.u16(at + 2);
            if (!header.ok() || length < 2)
                return {};
            at += 2 + length;
            break;
        }
        case JpegMarker::kRefused:
            return {};
        }
    }
    return {};
}

// The IHDR chunk, first after the signature.
ScanHeaderSize png_size(HeaderBytes& header) {
    if (header.u32(12) != 0x49484452 || header.u32(8) != 13) // "IHDR", of 13 bytes
        return {};
    return sized(header.u32(16), header.u32(20), header.ok());
}

ScanHeaderSize bmp_size(HeaderBytes& header) {
    header.set_little_endian(true);
    const quint64 info_size = header.u32(14);
    if (info_size == 12) // OS/2 1.x: 16-bit sides
        return sized(header.u16(18), header.u16(20), header.ok());
    // OpenCV's reader takes no other info header shorter than this.
    if (info_size < kShortestBmpInfo || info_size > quint64(std::numeric_limits<qint32>::max()))
        return {};
    // Sides of 32 bits, signed: a negative height is an image stored top-down; a width is positive.
    const qint64 width = qint32(quint32(header.u32(18)));
    const qint64 height = qint32(quint32(header.u32(22)));
    if (width <= 0)
        return {};
    return sized(quint64(width), quint64(std::abs(height)), header.ok());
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

// Reads the next number of a PNM header as OpenCV's reader does: past white space and "#" comments (to
// the end of their line), its digits and the one byte after them, whatever it is ("10000#14142" is
// the number 10000, then 14142). False where the reader refuses the header, or it goes on past `bytes`.
bool next_pnm_number(QByteArrayView bytes, qsizetype& at, quint64& value) {
    while (at < bytes.size() && !std::isdigit(uchar(bytes[at]))) {
        if (bytes[at] == '#') {
            ++at;
            while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
                ++at;
            ++at;
        } else if (std::isspace(uchar(bytes[at]))) {
            ++at;
        } else {
            return false;
        }
    }
    value = 0;
    while (at < bytes.size() && std::isdigit(uchar(bytes[at]))) {
        value = value * 10 + quint64(bytes[at] - '0');
        if (value > kLongestSide)
            return false;
        ++at;
    }
    ++at;
    return at <= bytes.size();
}

// P1 to P6: the width and the height after the magic number, and the largest sample value but in a
// bitmap (P1, P4).
ScanHeaderSize pnm_size(const QByteArray& start) {
    qsizetype at = 2;
    quint64 width = 0;
    quint64 height = 0;
    if (!next_pnm_number(start, at, width) || !next_pnm_number(start, at, height))
        return {};
    const bool bitmap = start[1] == '1' || start[1] == '4';
    quint64 largest_value = 1;
    if (!bitmap && !next_pnm_number(start, at, largest_value))
        return {};
    if (largest_value == 0 || largest_value > 0xFFFF)
        return {};
    return sized(width, height);
}

// The next word of a PFM header as OpenCV's reader takes it: the bytes up to a white space, which is
// taken with them, at most kLongestPfmWord. Empty where a byte over 127 refuses the header, or it goes
// on past `bytes`.
constexpr qsizetype kLongestPfmWord = 2048;
std::optional<QByteArray> next_pfm_word(const QByteArray& bytes, qsizetype& at) {
    QByteArray word;
    while (word.size() < kLongestPfmWord) {
        if (at >= bytes.size() || uchar(bytes[at]) > 127)
            return std::nullopt;
        const char c = bytes[at++];
        if (std::isspace(uchar(c)))
            break;
        word += c;
    }
    return word;
}

// PF and Pf: "PF", a line end, the width, the height and the scale as words read by strtol and
// strtod (the sides cut to an int, as OpenCV's reader has them), the scale not 0.
ScanHeaderSize pfm_size(const QByteArray& start) {
    if (start.size() < 3 || start[2] != '\n')
        return {};
    qsizetype at = 3;
    const std::optional<QByteArray> width = next_pfm_word(start, at);
    const std::optional<QByteArray> height = width ? next_pfm_word(start, at) : std::nullopt;
    const std::optional<QByteArray> scale = height ? next_pfm_word(start, at) : std::nullopt;
    if (!scale)
        return {};
    const int sides[] = {int(std::strtol(width->constData(), nullptr, 10)),
                         int(std::strtol(height->constData(), nullptr, 10))};
    if (sides[0] <= 0 || sides[1] <= 0 || !(std::fabs(std::strtod(scale->constData(), nullptr)) > 0))
        return {};
    return sized(quint64(sides[0]), quint64(sides[1]));
}

// The value of a PAM header's WIDTH or HEIGHT line: digits alone, of an int.
bool pam_number(QByteArrayView text, quint64& value) {
    if (text.isEmpty() || text.size() > 10)
        return false;
    value = 0;
    for (const char c : text) {
        if (!std::isdigit(uchar(c)))
            return false;
        value = value * 10 + quint64(c - '0');
    }
    return value <= kLongestSide;
}

// P7: lines (ended by "\n" or "\r") of a name and its value up to the line "ENDHDR", which must come
// within the bytes looked at; "#" lines are comments. Read as OpenCV's reader reads them, and refused
// where it could read them otherwise: a name it does not take, WIDTH or HEIGHT twice or not of digits
// alone, a zero byte.
ScanHeaderSize pam_size(const QByteArray& start) {
    if (start.size() < 3 || (start[2] != '\n' && start[2] != '\r'))
        return {};
    quint64 width = 0;
    quint64 height = 0;
    qsizetype at = 3;
    while (at < start.size()) {
        qsizetype end = at;
        while (end < start.size() && start[end] != '\n' && start[end] != '\r')
            ++end;
        if (end == start.size())
            return {};
        const QByteArrayView line = QByteArrayView(start).sliced(at, end - at).trimmed();
        at = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.contains('\0'))
            return {};
        qsizetype name_end = 0;
        while (name_end < line.size() && !std::isspace(uchar(line[name_end])))
            ++name_end;
        const QByteArrayView name = line.first(name_end);
        const QByteArrayView value = line.sliced(name_end).trimmed();
        if (name == "ENDHDR")
            return sized(width, height);
        if (name == "WIDTH" || name == "HEIGHT") {
            quint64& side = name == "WIDTH" ? width : height;
            if (side != 0 || !pam_number(value, side))
                return {};
        } else if (name != "DEPTH" && name != "MAXVAL" && name != "TUPLTYPE") {
            return {};
        }
    }
    return {};
}

ScanHeaderSize sun_raster_size(HeaderBytes& header) {
    return sized(header.u32(4), header.u32(8), header.ok());
}

// The magic number of a PNM, PFM or PAM file: "P" and `kinds`, then a white space.
bool is_netpbm(const QByteArray& bytes, const char* kinds) {
    return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] != '\0' && std::strchr(kinds, bytes[1]) &&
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
    if (is_netpbm(start, "123456"))
        return pnm_size(start);
    if (is_netpbm(start, "Ff"))
        return pfm_size(start);
    if (is_netpbm(start, "7"))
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
