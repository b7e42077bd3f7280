#pragma once
// The size in pixels a scanned file's header states, read from its bytes without decoding them, for
// every format the scan decoder takes (scan_decoding.h): JPEG, PNG, BMP, TIFF and BigTIFF, WebP, the
// PNM family (PBM, PGM, PPM, PAM, PFM) and Sun raster. A file of any other format, or whose header does
// not say its size, has no size read: the decoder refuses it rather than decode it past the bound.

#include <QByteArray>
#include <QtGlobal>

// The most pixels a scan may have: an A4 or letter sheet scanned at 1200 dpi fits. Reading takes
// several bytes of memory per pixel, so a larger image is not decoded at all.
constexpr qint64 kLargestScanPixels = 150'000'000;

struct ScanHeaderSize {
    bool read = false; // false: a format the decoder does not take, or a header that does not say
    qint64 width = 0;
    qint64 height = 0;

    qint64 pixels() const { return read ? width * height : 0; }
};

ScanHeaderSize scan_header_size(const QByteArray& bytes);

// Whether the decoder may decode these bytes: their header states a size of at most
// kLargestScanPixels.
bool fits_decoding_bound(const ScanHeaderSize& size);
