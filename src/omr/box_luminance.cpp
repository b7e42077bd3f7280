/*
 * Prepares a three-channel sheet image in place, reduces each box to its mean luminance and
 * derives one threshold from the resulting table. stretch_luminance and lift_paper change the
 * pixels, so they must run before luminance_vectors if the table is to reflect them. On an image
 * of another type those two do nothing, and a box with positive sides measures as not a number.
 */
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

// Added in this order, in double precision, so that every measurement of a pixel gives the same value.
inline double pixel_luminance(const uint8_t* bgr) {
    return 0.299 * bgr[2] + 0.587 * bgr[1] + 0.114 * bgr[0];
}

bool is_rgb(const cv::Mat& image) {
    return image.dims == 2 && image.type() == CV_8UC3;
}

} // namespace

void stretch_luminance(cv::Mat& image) {
    if (!is_rgb(image) || image.empty())
        return;
    double maximum = 0.0;
    double minimum = 255.0;
    for (int y = 0; y < image.rows; ++y) {
        const uint8_t* row = image.ptr<uint8_t>(y);
        for (int x = 0; x < image.cols; ++x) {
            const double l = pixel_luminance(row + 3 * x);
            if (l > maximum)
                maximum = l;
            if (l < minimum)
                minimum = l;
        }
    }
    // One luminance leaves no range to stretch, and the scale below would divide by zero.
    if (maximum == minimum) {
        image.setTo(cv::Scalar::all(0));
        return;
    }
    const double scale = 255.0 / (maximum - minimum);
    const double offset = -(minimum * scale);
    for (int y = 0; y < image.rows; ++y) {
        uint8_t* row = image.ptr<uint8_t>(y);
        for (int x = 0; x < image.cols; ++x) {
            uint8_t* pixel = row + 3 * x;
            // With luminances from 50 to 200 the scale is 1.7 and the offset -85, so 125 becomes
            // 127.5 and is cut to 127. The clamp below catches rounding just outside 0 to 255.
            const double v = pixel_luminance(pixel) * scale + offset;
            const uint8_t grey = v > 255.0 ? 255 : v < 0.0 ? 0 : static_cast<uint8_t>(v);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
}

void lift_paper(cv::Mat& image, int level) {
    if (!is_rgb(image) || image.empty())
        return;
    cv::Mat light;
    // A pixel enters the mask only when all three of its channels reach `level`.
    cv::inRange(image, cv::Scalar::all(level), cv::Scalar::all(255), light);
    image.setTo(cv::Scalar::all(255), light);
}

double box_luminance(const cv::Mat& image, int x1, int y1, int x2, int y2) {
    // A side of zero length gives 0 / 0, not a number; a box reversed on one axis gives minus
    // zero, which compares equal to 0.
    if (x2 <= x1 || y2 <= y1)
        return 0.0 / static_cast<double>(static_cast<int64_t>(y2 - y1) * (x2 - x1));
    if (!is_rgb(image))
        return std::numeric_limits<double>::quiet_NaN();
    // A box moved partly off the sheet is judged on the part that lies on it.
    const int left = std::max(x1, 0);
    const int right = std::min(x2, image.cols);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, image.rows);
    if (left >= right || top >= bottom)
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    // The order of the additions settles the last bits of the sum, so swapping the loops could
    // shift a mean slightly.
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            sum += pixel_luminance(image.ptr<uint8_t>(y) + 3 * x);
    return sum / static_cast<double>(static_cast<int64_t>(bottom - top) * (right - left));
}

LuminanceTable luminance_vectors(const box_rows& layout, const cv::Mat& image) {
    LuminanceTable table;
    table.reserve(static_cast<size_t>(layout.size()));
    for (const box_row& row : layout) {
        std::vector<double> values;
        values.reserve(static_cast<size_t>(row.size()));
        for (const box_rect& box : row)
            values.push_back(box_luminance(image, box.x1, box.y1, box.x2, box.y2));
        table.push_back(std::move(values));
    }
    return table;
}

double dummy_threshold(const LuminanceTable& table) {
    // The darkest can only go down from 100: boxes from 180 to 220 give (100 + 220) / 2 = 160, not
    // 200.
    double minimum = 100.0;
    double maximum = 0.0;
    for (const std::vector<double>& row : table) {
        for (double value : row) {
            // Comparisons with not a number are false, so such an entry moves neither bound.
            if (value < minimum)
                minimum = value;
            if (value > maximum)
                maximum = value;
        }
    }
    const double threshold = (minimum + maximum) * 0.5;
    std::cout << "dummy threshold = " << threshold << std::endl;
    return threshold;
}
