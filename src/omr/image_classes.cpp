/*
 * Builds, checks and refills OpenCV matrices held to one element type per class. Copies and
 * assignments from another matrix pass through one shared check first, while sized construction
 * and reset create zeroed storage of the right type. Calls to cv::Mat::operator= are qualified to
 * bypass the classes' own checking assignments. Fills write into the present pixels and so show in
 * matrices that share them, whereas reset moves to new storage and leaves the sharers as they
 * were.
 */
#include "omr/image_classes.h"

#include <iostream>

namespace {

// Filled by position in the calls below: the three messages have one type, so swapping them would
// still compile.
struct ValidatorMessages {
    int channels;
    int type;
    const char* wrong_channels;
    const char* wrong_dimensions;
    const char* wrong_type;
};

void validate(const cv::Mat& matrix, const ValidatorMessages& rule) {
    // The type code holds the channel count too; testing channels first gives a colour matrix
    // passed as grey the channel message rather than the type message.
    if (matrix.channels() != rule.channels)
        throw VELKOError(rule.wrong_channels);
    if (matrix.dims != 2)
        throw VELKOError(rule.wrong_dimensions);
    if (matrix.type() != rule.type)
        throw VELKOError(rule.wrong_type);
}

// The default images are empty but already two-dimensional matrices of their element type, so
// that copying one passes validation.
cv::Mat empty_of_type(int type) {
    return cv::Mat(0, 0, type);
}

// Takes the width first, while cv::Mat takes rows first: 640, 480 gives 480 rows of 640 columns.
// Both sizes must fit an int.
cv::Mat zero_matrix(int64_t x_size, int64_t y_size, int type) {
    return cv::Mat::zeros(static_cast<int>(y_size), static_cast<int>(x_size), type);
}

} // namespace

void validate_rgb_image(const cv::Mat& matrix) {
    validate(matrix, {3, CV_8UC3, "RGB image must have 3 channels",
                      "A RGB image must have x and y dimensions", "A RGB image must have CV_8UC3 type"});
}

void validate_gray_image(const cv::Mat& matrix) {
    validate(matrix, {1, CV_8UC1, "Gray image must have 1 channel",
                      "A Gray image must have x and y dimensions", "A Gray image  must have CV_8UC1 type"});
}

// Only the form is checked: pixel values other than 0 and 255 pass.
void validate_mask_image(const cv::Mat& matrix) {
    validate(matrix, {1, CV_8UC1, "Mask image must have 1 channel",
                      "A Mask image must have x and y dimensions", "A Maks image  must have CV_8UC1 type"});
}

// `type` has to be a single-channel code such as CV_64FC1, since the channel test is fixed at 1.
void validate_mat_2d(const cv::Mat& matrix, int type) {
    validate(matrix, {1, type, "Mat_2D_float64 data matrix must have just 1 channel",
                      "A Mat_2D_float64 matrix must have x and y dimensions", "Error in Mat_2D type"});
}

// ImageRGB

ImageRGB::ImageRGB() : cv::Mat(empty_of_type(CV_8UC3)) {}

ImageRGB::ImageRGB(int64_t x_size, int64_t y_size) : cv::Mat(zero_matrix(x_size, y_size, CV_8UC3)) {}

ImageRGB::ImageRGB(const ImageRGB& other) : cv::Mat() {
    validate_rgb_image(other);
    cv::Mat::operator=(other.clone());
}

ImageRGB::ImageRGB(const cv::Mat& other) : cv::Mat() {
    validate_rgb_image(other);
    cv::Mat::operator=(other.clone());
}

ImageRGB& ImageRGB::operator=(const ImageRGB& other) {
    validate_rgb_image(other);
    cv::Mat::operator=(other);
    return *this;
}

ImageRGB& ImageRGB::operator=(const cv::Mat& other) {
    validate_rgb_image(other);
    cv::Mat::operator=(other);
    return *this;
}

ImageRGB& ImageRGB::operator=(const cv::Scalar& value) {
    // This only warns; the assignment below still goes ahead.
    for (int i = 2; i >= 0; --i) {
        if (value[i] > 255)
            std::cout
                << "ImageRGB operator= error assigning scalar to image. Value exceeds uint8 limit of 255"
                << std::endl;
    }
    // Drops the fraction and keeps the low byte, where setTo alone would clamp to 0..255: 300
    // becomes 44 and -1 becomes 255.
    const auto low_byte = [](double v) { return static_cast<double>(static_cast<int64_t>(v) & 0xFF); };
    setTo(cv::Scalar(low_byte(value[2]), low_byte(value[1]), low_byte(value[0])));
    return *this;
}

void ImageRGB::reset(int64_t x_size, int64_t y_size) {
    cv::Mat::operator=(zero_matrix(x_size, y_size, CV_8UC3));
}
void ImageRGB::reset() {
    reset(cols, rows);
}
void ImageRGB::fill(uint8_t value) {
    setTo(cv::Scalar::all(value));
}
void ImageRGB::fill(const ColorRGB& colour) {
    // Pixels are stored blue first, so the colour's bytes go in reversed.
    setTo(cv::Scalar(colour.b(), colour.g(), colour.r()));
}

// ImageGray

ImageGray::ImageGray() : cv::Mat(empty_of_type(CV_8UC1)) {}

ImageGray::ImageGray(int64_t x_size, int64_t y_size) : cv::Mat(zero_matrix(x_size, y_size, CV_8UC1)) {}

ImageGray::ImageGray(const ImageGray& other) : cv::Mat() {
    validate_gray_image(other);
    cv::Mat::operator=(other.clone());
}

ImageGray::ImageGray(const cv::Mat& other) : cv::Mat() {
    validate_gray_image(other);
    cv::Mat::operator=(other.clone());
}

// Validation comes first, so a throw leaves this image with its former pixels.
ImageGray& ImageGray::operator=(const ImageGray& other) {
    validate_gray_image(other);
    cv::Mat::operator=(other);
    return *this;
}

ImageGray& ImageGray::operator=(const cv::Mat& other) {
    validate_gray_image(other);
    cv::Mat::operator=(other);
    return *this;
}

void ImageGray::reset(int64_t x_size, int64_t y_size) {
    cv::Mat::operator=(zero_matrix(x_size, y_size, CV_8UC1));
}
void ImageGray::reset() {
    reset(cols, rows);
}
void ImageGray::fill(uint8_t value) {
    setTo(cv::Scalar::all(value));
}

// ImageMask

ImageMask::ImageMask() : cv::Mat(empty_of_type(CV_8UC1)) {}

ImageMask::ImageMask(int64_t x_size, int64_t y_size) : cv::Mat(zero_matrix(x_size, y_size, CV_8UC1)) {}

ImageMask::ImageMask(const ImageMask& other) : cv::Mat() {
    validate_mask_image(other);
    cv::Mat::operator=(other.clone());
}

// Accepts a grey image as well, since both classes ask for one CV_8UC1 channel.
ImageMask::ImageMask(const cv::Mat& other) : cv::Mat() {
    validate_mask_image(other);
    cv::Mat::operator=(other.clone());
}

ImageMask& ImageMask::operator=(const ImageMask& other) {
    validate_mask_image(other);
    cv::Mat::operator=(other);
    return *this;
}

ImageMask& ImageMask::operator=(const cv::Mat& other) {
    validate_mask_image(other);
    cv::Mat::operator=(other);
    return *this;
}

void ImageMask::reset(int64_t x_size, int64_t y_size) {
    cv::Mat::operator=(zero_matrix(x_size, y_size, CV_8UC1));
}
void ImageMask::reset() {
    reset(cols, rows);
}
void ImageMask::fill(bool set) {
    setTo(cv::Scalar::all(set ? 255 : 0));
}
