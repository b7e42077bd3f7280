#pragma once
// The image library's decoding of a file's bytes, bounded by itself: the image a decoder makes is
// refused before its pixels are allocated when it would hold more than a given number of pixels, by
// the size that decoder read from its own header. (OpenCV's own bound, OPENCV_IO_MAX_IMAGE_PIXELS, is
// read from the environment when the library is loaded, before this program can set it.)

#include <QByteArray>
#include <QtGlobal>
#include <opencv2/core.hpp>

// cv::imdecode(bytes, flags) for the 8-bit flags (cv::IMREAD_COLOR, cv::IMREAD_REDUCED_COLOR_2, ...):
// empty when the bytes cannot be decoded, or when the decoder would make an image of more than
// `largest_pixels` pixels, whatever their channels and depth (a decoder may work in an image of its
// own before converting it to the flags' one).
cv::Mat bounded_imdecode(const QByteArray& bytes, int flags, qint64 largest_pixels);
