#pragma once
// The engine's image and matrix classes: OpenCV matrices of one fixed element type, with direct
// pixel access. Copying or assigning a matrix of another shape or type throws VELKOError.
// Copies take their own pixels; assignments share them, as cv::Mat does; moves hand them over.

#include "omr/velko_error.h"

#include <opencv2/core.hpp>

#include <cstdint>

// A colour as red, green and blue bytes.
class ColorRGB {
public:
    ColorRGB(uint8_t r, uint8_t g, uint8_t b) : r_(r), g_(g), b_(b) {}
    uint8_t& r() { return r_; }
    uint8_t& g() { return g_; }
    uint8_t& b() { return b_; }
    uint8_t r() const { return r_; }
    uint8_t g() const { return g_; }
    uint8_t b() const { return b_; }

private:
    uint8_t r_;
    uint8_t g_;
    uint8_t b_;
};

// Throw VELKOError unless the matrix has one channel, two dimensions and CV_8UC1 (resp. CV_8UC3).
void validate_rgb_image(const cv::Mat& matrix);
void validate_gray_image(const cv::Mat& matrix);
void validate_mask_image(const cv::Mat& matrix);
// Throw VELKOError unless the matrix has one channel, two dimensions and the given type.
void validate_mat_2d(const cv::Mat& matrix, int type);

// A colour image: three bytes per pixel in the order blue, green, red.
class ImageRGB : public cv::Mat {
public:
    ImageRGB();
    ImageRGB(int64_t x_size, int64_t y_size);
    ImageRGB(const ImageRGB& other);
    explicit ImageRGB(const cv::Mat& other);
    ImageRGB(ImageRGB&& other) = default;
    virtual ~ImageRGB() = default;

    ImageRGB& operator=(const ImageRGB& other);
    ImageRGB& operator=(ImageRGB&& other) = default;
    ImageRGB& operator=(const cv::Mat& other);
    // Every pixel gets blue = value[2], green = value[1], red = value[0] (an (R, G, B) scalar).
    ImageRGB& operator=(const cv::Scalar& value);

    void reset(int64_t x_size, int64_t y_size);
    void reset();
    void fill(uint8_t value);
    void fill(const ColorRGB& colour);

    uint8_t& operator()(uint32_t x, uint32_t y, uint32_t channel) { return ptr<uint8_t>(y)[3 * x + channel]; }
    uint8_t operator()(uint32_t x, uint32_t y, uint32_t channel) const {
        return ptr<uint8_t>(y)[3 * x + channel];
    }
    int x_size() const { return cols; }
    int y_size() const { return rows; }
};

// A grey image: one byte per pixel.
class ImageGray : public cv::Mat {
public:
    ImageGray();
    ImageGray(int64_t x_size, int64_t y_size);
    ImageGray(const ImageGray& other);
    explicit ImageGray(const cv::Mat& other);
    ImageGray(ImageGray&& other) = default;
    virtual ~ImageGray() = default;

    ImageGray& operator=(const ImageGray& other);
    ImageGray& operator=(ImageGray&& other) = default;
    ImageGray& operator=(const cv::Mat& other);

    void reset(int64_t x_size, int64_t y_size);
    void reset();
    void fill(uint8_t value);

    uint8_t& operator()(uint32_t x, uint32_t y) { return ptr<uint8_t>(y)[x]; }
    uint8_t operator()(uint32_t x, uint32_t y) const { return ptr<uint8_t>(y)[x]; }
    int x_size() const { return cols; }
    int y_size() const { return rows; }
};

// A mask: one byte per pixel, 0 for a clear pixel and 255 for a set one. A new mask is all clear.
// Pixel access trusts its indices: 0 <= x < x_size(), 0 <= y < y_size().
class ImageMask : public cv::Mat {
public:
    ImageMask();
    ImageMask(int64_t x_size, int64_t y_size);
    ImageMask(const ImageMask& other);
    explicit ImageMask(const cv::Mat& other);
    ImageMask(ImageMask&& other) = default;
    virtual ~ImageMask() = default;

    ImageMask& operator=(const ImageMask& other);
    ImageMask& operator=(ImageMask&& other) = default;
    ImageMask& operator=(const cv::Mat& other);

    void reset(int64_t x_size, int64_t y_size);
    void reset();
    // 255 into every pixel for true, 0 for false.
    void fill(bool set);

    uint8_t& operator()(uint32_t x, uint32_t y) { return ptr<uint8_t>(y)[x]; }
    uint8_t operator()(uint32_t x, uint32_t y) const { return ptr<uint8_t>(y)[x]; }
    int x_size() const { return cols; }
    int y_size() const { return rows; }
};

// A two-dimensional matrix of T, whose OpenCV type code is N.
template <typename T, int N> class Mat_2D : public cv::Mat {
public:
    Mat_2D() : cv::Mat(0, 0, N) {}
    Mat_2D(int64_t x_size, int64_t y_size) { reset(x_size, y_size); }
    Mat_2D(const Mat_2D& other) : cv::Mat() {
        validate_mat_2d(other, N);
        cv::Mat::operator=(other.clone());
    }
    explicit Mat_2D(const cv::Mat& other) : cv::Mat() {
        validate_mat_2d(other, N);
        cv::Mat::operator=(other.clone());
    }
    Mat_2D(Mat_2D&& other) = default;
    virtual ~Mat_2D() = default;

    Mat_2D& operator=(const Mat_2D& other) {
        validate_mat_2d(other, N);
        cv::Mat::operator=(other);
        return *this;
    }
    Mat_2D& operator=(Mat_2D&& other) = default;
    Mat_2D& operator=(const cv::Mat& other) {
        validate_mat_2d(other, N);
        cv::Mat::operator=(other);
        return *this;
    }

    void reset(int64_t x_size, int64_t y_size) {
        cv::Mat::operator=(cv::Mat::zeros(static_cast<int>(y_size), static_cast<int>(x_size), N));
    }
    void reset() { reset(cols, rows); }
    void fill(T value) { setTo(cv::Scalar::all(static_cast<double>(value))); }

    // Rows are addressed through the row step, so a matrix that shares part of a larger one works too.
    T& operator()(int x, int y) { return ptr<T>(y)[x]; }
    T operator()(int x, int y) const { return ptr<T>(y)[x]; }
    int x_size() const { return cols; }
    int y_size() const { return rows; }
};

class Mat_2D_float64 : public Mat_2D<double, CV_64FC1> {
public:
    using Mat_2D<double, CV_64FC1>::Mat_2D;
    using Mat_2D<double, CV_64FC1>::operator=;
};
using Mat_2D_int32 = Mat_2D<int, CV_32SC1>;
using Mat_2D_uint16 = Mat_2D<uint16_t, CV_16UC1>;
