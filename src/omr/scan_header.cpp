#include "omr/scan_header.h"

#include <QList>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Each side is kept within this, so that their product cannot overflow.
constexpr quint64 kLongestSide = 0x7FFFFFFF;

// Reads numbers from the bytes of a header, little- or big-endian; a read past the end sets `ok`
// false and gives 0.
class HeaderBytes {
public:
    explicit HeaderBytes(const QByteArray& bytes, bool little_endian = false)
        : bytes_(bytes), little_(little_endian) {}

    bool ok() const { return ok_; }
    quint64 size() const { return quint64(bytes_.size()); }
    void set_little_endian(bool little) { little_ = little; }

    quint64 number(quint64 at, int length) {
        if (length <= 0 || at > size() || quint64(length) > size() - at) {
            ok_ = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < length; ++i) {
            const quint64 byte = uchar(bytes_[qsizetype(at + quint64(little_ ? length - 1 - i : i))]);
            value = value << 8 | byte;
        }
        return value;
    }
    quint64 u8(quint64 at) { return number(at, 1); }
    quint64 u16(quint64 at) { return number(at, 2); }
    quint64 u24(quint64 at) { return number(at, 3); }
    quint64 u32(quint64 at) { return number(at, 4); }
    quint64 u64(quint64 at) { return number(at, 8); }

private:
    const QByteArray& bytes_;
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
ScanHeaderSize jpeg_size(const QByteArray& bytes) {
    HeaderBytes header(bytes);
    quint64 at = 2;
    while (header.ok()) {
        if (header.u8(at) != 0xFF)
            return {};
        const quint64 marker = header.u8(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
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
ScanHeaderSize png_size(const QByteArray& bytes) {
    HeaderBytes header(bytes);
    if (header.number(12, 4) != 0x49484452) // "IHDR"
        return {};
    return sized(header.u32(16), header.u32(20), header.ok());
}

ScanHeaderSize bmp_size(const QByteArray& bytes) {
    HeaderBytes header(bytes, true);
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

// The first image file directory: its width and length tags, of 16, 32 or (BigTIFF) 64 bits.
ScanHeaderSize tiff_size(const QByteArray& bytes) {
    HeaderBytes header(bytes, bytes.startsWith("II"));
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
    if (!header.ok() || entries > header.size() / entry_size)
        return {};
    quint64 width = 0;
    quint64 height = 0;
    for (quint64 i = 0; i < entries && header.ok(); ++i) {
        const quint64 entry = first + i * entry_size;
        const quint64 tag = header.u16(entry);
        if (tag != 256 && tag != 257)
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
        (tag == 256 ? width : height) = value;
    }
    return sized(width, height, header.ok());
}

// The first chunk: a lossy frame ("VP8 "), a lossless one ("VP8L") or the canvas of an extended file
// ("VP8X").
ScanHeaderSize webp_size(const QByteArray& bytes) {
    HeaderBytes header(bytes, true);
    const QByteArray chunk = bytes.mid(12, 4);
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
bool next_pnm_number(const QByteArray& bytes, qsizetype& at, quint64& value) {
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
ScanHeaderSize pnm_size(const QByteArray& bytes) {
    qsizetype at = 2;
    quint64 width = 0;
    quint64 height = 0;
    if (!next_pnm_number(bytes, at, width) || !next_pnm_number(bytes, at, height))
        return {};
    return sized(width, height);
}

// P7: "WIDTH" and "HEIGHT" lines before "ENDHDR".
ScanHeaderSize pam_size(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf("ENDHDR");
    if (end < 0)
        return {};
    quint64 width = 0;
    quint64 height = 0;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        qsizetype at = 0;
        if (trimmed.startsWith("WIDTH")) {
            at = 5;
            next_pnm_number(trimmed, at, width);
        } else if (trimmed.startsWith("HEIGHT")) {
            at = 6;
            next_pnm_number(trimmed, at, height);
        }
    }
    return sized(width, height);
}

ScanHeaderSize sun_raster_size(const QByteArray& bytes) {
    HeaderBytes header(bytes);
    return sized(header.u32(4), header.u32(8), header.ok());
}

bool is_pnm(const QByteArray& bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' &&
           ((bytes[1] >= '1' && bytes[1] <= '6') || bytes[1] == 'F' || bytes[1] == 'f') &&
           std::isspace(uchar(bytes[2]));
}

} // namespace

ScanHeaderSize scan_header_size(const QByteArray& bytes) {
    if (starts_with(bytes, "\xFF\xD8\xFF", 3))
        return jpeg_size(bytes);
    if (starts_with(bytes, "\x89PNG\r\n\x1A\n", 8))
        return png_size(bytes);
    if (starts_with(bytes, "BM", 2))
        return bmp_size(bytes);
    if (starts_with(bytes, "II", 2) || starts_with(bytes, "MM", 2))
        return tiff_size(bytes);
    if (starts_with(bytes, "RIFF", 4) && bytes.mid(8, 4) == "WEBP")
        return webp_size(bytes);
    if (is_pnm(bytes))
        return pnm_size(bytes);
    if (starts_with(bytes, "P7", 2) && bytes.size() >= 3 && std::isspace(uchar(bytes[2])))
        return pam_size(bytes);
    if (starts_with(bytes, "\x59\xA6\x6A\x95", 4))
        return sun_raster_size(bytes);
    return {};
}

bool fits_decoding_bound(const ScanHeaderSize& size) {
    return size.read && size.pixels() <= kLargestScanPixels;
}
