#include "omr/scan_decoding.h"

#include "model/regular_file.h"
#include "omr/bounded_decoding.h"
#include "omr/image_listing.h"
#include "omr/scan_header.h"

#include <QFile>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <memory>

#include <jpeglib.h>

namespace {

constexpr int kApp1 = JPEG_APP0 + 1;
constexpr int kOrientationTag = 0x0112;
// Bytes from the start of an APP1 segment's data ("Exif\0\0") to its TIFF header.
constexpr size_t kTiffHeaderOffset = 6;

bool starts_as_jpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

// libjpeg reports a fatal error by jumping back to decode_jpeg; warnings (a truncated file) go on,
// as in OpenCV's reader.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jump_back(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// The EXIF turn as imread applies it.
void apply_orientation(int orientation, cv::Mat& image) {
    switch (orientation) {
    case 2:
        cv::flip(image, image, 1);
        break;
    case 3:
        cv::flip(image, image, -1);
        break;
    case 4:
        cv::flip(image, image, 0);
        break;
    case 5:
        cv::transpose(image, image);
        break;
    case 6:
        cv::transpose(image, image);
        cv::flip(image, image, 1);
        break;
    case 7:
        cv::transpose(image, image);
        cv::flip(image, image, -1);
        break;
    case 8:
        cv::transpose(image, image);
        cv::flip(image, image, 0);
        break;
    default:
        break;
    }
}

// Decodes into `scan`, each side divided by `reduction` as OpenCV's reader scales; false, with
// nothing decided, for a file the libjpeg path does not take. A frame over the scans' bound is
// refused (an empty image) before any pixel is decoded.
// Every libjpeg object is plain C data: the jump back leaves nothing to unwind but `info`.
bool decode_jpeg(const QByteArray& bytes, int reduction, KeptImage& kept) {
    jpeg_decompress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jump_back;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 (unsigned long)bytes.size());
    jpeg_save_markers(&info, kApp1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (qint64(info.image_width) * qint64(info.image_height) > kLargestScanPixels) {
        jpeg_destroy_decompress(&info);
        kept.image() = cv::Mat();
        return true;
    }
    if (info.num_components != 1 && info.num_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    int orientation = 1;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == kApp1) {
            orientation = jpeg_exif_orientation(marker->data, marker->data_length);
            break;
        }
    }
    info.out_color_space = JCS_EXT_BGR;
    info.out_color_components = 3;
    info.scale_num = 1;
    info.scale_denom = unsigned(reduction);
    jpeg_start_decompress(&info);
    cv::Mat* shaped = nullptr;
    try {
        shaped = &kept.shape(int(info.output_height), int(info.output_width), CV_8UC3);
    } catch (const std::exception&) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = shaped->ptr<JSAMPLE>(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    apply_orientation(orientation, *shaped);
    return true;
}

} // namespace

int jpeg_exif_orientation(const unsigned char* app1, size_t length) {
    if (length <= kTiffHeaderOffset)
        return 1;
    const unsigned char* tiff = app1 + kTiffHeaderOffset;
    const size_t size = length - kTiffHeaderOffset;
    bool intel = false;
    if (size >= 2 && tiff[0] == 'I' && tiff[1] == 'I')
        intel = true;
    else if (!(size >= 2 && tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    auto u16 = [&](size_t at, bool& ok) -> unsigned {
        if (at + 1 >= size) {
            ok = false;
            return 0;
        }
        return intel ? unsigned(tiff[at]) | unsigned(tiff[at + 1]) << 8
                     : unsigned(tiff[at]) << 8 | tiff[at + 1];
    };
    auto u32 = [&](size_t at, bool& ok) -> size_t {
        if (at + 3 >= size) {
            ok = false;
            return 0;
        }
        return intel ? size_t(u16(at, ok)) | size_t(u16(at + 2, ok)) << 16
                     : size_t(u16(at, ok)) << 16 | size_t(u16(at + 2, ok));
    };
    bool ok = true;
    if (u16(2, ok) != 0x2A || !ok)
        return 1;
    size_t entry = u32(4, ok);
    const unsigned entries = u16(entry, ok);
    entry += 2;
    for (unsigned i = 0; ok && i < entries; ++i, entry += 12) {
        if (u16(entry, ok) == kOrientationTag && ok) {
            const unsigned orientation = u16(entry + 8, ok);
            return ok && orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
        }
    }
    return 1;
}

int scan_reduction(qint64 pixels) {
    return pixels > kLargestFullScanPixels ? 2 : 1;
}

void decode_scan(const QString& path, KeptImage& scan) {
    const FileBytes file = read_regular_file(path, kLargestScanBytes);
    decode_scan_bytes(file.bytes, scan);
}

void decode_scan_bytes(const QByteArray& bytes, KeptImage& scan) {
    // Whatever its format, nothing is decoded past the bound, nor a file whose size cannot be told
    // before decoding it.
    const ScanHeaderSize size = scan_header_size(bytes);
    if (!fits_decoding_bound(size)) {
        scan.image() = cv::Mat();
        return;
    }
    const int reduction = scan_reduction(size.pixels());
    if (starts_as_jpeg(bytes) && decode_jpeg(bytes, reduction, scan))
        return;
    scan.image() =
        bytes.isEmpty()
            ? cv::Mat()
            : bounded_imdecode(bytes, reduction == 2 ? cv::IMREAD_REDUCED_COLOR_2 : cv::IMREAD_COLOR,
                               kLargestScanPixels);
}
