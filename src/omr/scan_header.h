#pragma once
// The size in pixels a scanned file's header states, read from its bytes without decoding them, for
// every format the scan decoder takes (scan_decoding.h): JPEG, PNG, BMP, TIFF and BigTIFF, WebP, the
// PNM family (PBM, PGM, PPM, PAM, PFM) and Sun raster. A file of any other format, or whose header does
// not say its size, has no size read: the decoder refuses it rather than decode it past the bound.
//
// A header is read as the format's decoder reads it, or not at all: where it could state its size
// twice, the entry read is the one the decoder takes (for a TIFF, the first of a repeated tag, as
// libtiff does); a JPEG's stray and fill bytes between segments are skipped as libjpeg skips them; a
// PNM number ends where OpenCV's reader ends it, one byte past its digits whatever that byte is; a
// header the decoder refuses (a JPEG frame of a process libjpeg does not decode, a PNG whose first
// chunk is not IHDR, a BMP info header OpenCV's reader does not take) states no size. Whatever the
// file holds, the reading looks at a small, bounded part of it: the first kScanHeaderBytes (and as
// many stray and fill bytes of a JPEG header in all, wherever they lie), and for a TIFF file its first
// directory wherever it lies (at most kLargestTiffDirectory entries, as libtiff).

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The most pixels a scan may have: an A4 or letter sheet scanned at 1200 dpi fits. Reading takes
// several bytes of memory per pixel, so a larger image is not decoded at all.
constexpr qint64 kLargestScanPixels = 150'000'000;

// The bytes from a file's start in which every format but TIFF states its size; a text header (PNM,
// PAM) that does not end within them says no size.
constexpr qint64 kScanHeaderBytes = 64 * 1024;
// The most entries libtiff takes in an image file directory.
constexpr quint64 kLargestTiffDirectory = 4096;

struct ScanHeaderSize {
    bool read = false; // false: a format the decoder does not take, or a header that does not say
    qint64 width = 0;
    qint64 height = 0;

    qint64 pixels() const { return read ? width * height : 0; }
};

// From a scanned file's bytes.
ScanHeaderSize scan_header_size(const QByteArray& bytes);
// From a file opened for reading (at any position): only the bytes the header needs are read.
ScanHeaderSize scan_header_size(QIODevice& file);

// Whether the decoder may decode these bytes: their header states a size of at most
// kLargestScanPixels.
bool fits_decoding_bound(const ScanHeaderSize& size);
