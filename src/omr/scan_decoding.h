#pragma once
// Loads a scanned sheet as cv::imread(path, cv::IMREAD_COLOR) does (cv::IMREAD_REDUCED_COLOR_2 past
// kLargestFullScanPixels), from the bytes of a file opened and checked as open_regular_file does (so a
// pipe is never waited on), into a buffer the caller keeps from sheet to sheet. A JPEG file is decoded by
// libjpeg straight into the buffer, with the settings OpenCV's own JPEG reader uses, and turned by its EXIF
// orientation as imread turns it; a JPEG of another colour model (CMYK) and every other format go through
// imread.

#include "omr/kept_image.h"

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

// Scans of more pixels than this (an A4, letter or legal sheet scanned at 600 dpi has fewer) are
// decoded at half their sides, as imread does with cv::IMREAD_REDUCED_COLOR_2: the marks stay many
// pixels wide, and the reading of the sheet takes a quarter of the memory and time.
constexpr qint64 kLargestFullScanPixels = 48'000'000;

// The factor by which each side of a scan of `pixels` pixels is decoded smaller: 1 or 2.
int scan_reduction(qint64 pixels);

// `scan.image()` becomes the image (8-bit, 3 channels, BGR), a JPEG decoded on the kept bytes;
// empty when the file cannot be loaded.
// A pipe, a device or a file over kLargestScanBytes gives an empty image at once, and so does a file
// whose header states more than kLargestScanPixels or no size at all (scan_header.h). The image
// library is itself bounded to kLargestScanPixels by the size its own decoders read, so a header
// judged otherwise here still cannot cost more.
void decode_scan(const QString& path, KeptImage& scan);
// The same from a scanned file's bytes.
void decode_scan_bytes(const QByteArray& bytes, KeptImage& scan);

// The EXIF orientation (1 to 8; 1 upright) of a JPEG file's first APP1 segment, as OpenCV reads it;
// 1 when it holds none.
int jpeg_exif_orientation(const unsigned char* app1, size_t length);
