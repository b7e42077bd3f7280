/*
 * Row-by-row passes over 8-bit images that turn them, threshold them, split colour from grey and
 * find where dark pixels begin. The functions share no state and can be called in any order. Those
 * that write pixels return silently, with the output untouched, when an image does not fit, while
 * the corner search stores a point in every case.
 */
#include "omr/pixel_operations.h"

#include <cstdlib>

namespace {

bool is_rgb(const cv::Mat& image) {
    return image.dims == 2 && image.type() == CV_8UC3;
}

} // namespace

void mirror_rgb_rows(const cv::Mat& src, cv::Mat& dst) {
    if (src.empty() || dst.type() != src.type() || dst.cols < src.cols || dst.rows < src.rows)
        return;
    // The view already has the size and type of src, so cv::flip writes into dst's own pixels
    // instead of allocating a new image.
    cv::Mat target = dst(cv::Rect(0, 0, src.cols, src.rows));
    // Two matrices on one buffer would have the flip read pixels it has already overwritten, so
    // src is copied first.
    const bool shared = src.u != nullptr && src.u == dst.u;
    cv::flip(shared ? src.clone() : src, target, -1);
}

void binarize_rgb(cv::Mat& image, int threshold) {
    if (!is_rgb(image))
        return;
    const int bytes = image.cols * 3;
    for (int y = 0; y < image.rows; ++y) {
        uint8_t* row = image.ptr<uint8_t>(y);
        for (int i = 0; i < bytes; i += 3) {
            const bool white = row[i] > threshold && row[i + 1] > threshold && row[i + 2] > threshold;
            const uint8_t level = white ? 255 : 0;
            row[i] = level;
            row[i + 1] = level;
            row[i + 2] = level;
        }
    }
}

void clear_dark_pixels(cv::Mat& image, int threshold) {
    if (!is_rgb(image))
        return;
    const int bytes = image.cols * 3;
    for (int y = 0; y < image.rows; ++y) {
        uint8_t* row = image.ptr<uint8_t>(y);
        for (int i = 0; i < bytes; i += 3) {
            // One bright channel is enough to keep a pixel: at threshold 100, (20, 30, 150) stays
            // as it is.
            if (row[i] < threshold && row[i + 1] < threshold && row[i + 2] < threshold) {
                row[i] = 0;
                row[i + 1] = 0;
                row[i + 2] = 0;
            }
        }
    }
}

void grey_filter_rgb(const cv::Mat& src, cv::Mat& colour_to_black, cv::Mat& colour_to_white,
                     int max_difference) {
    if (!is_rgb(src) || !is_rgb(colour_to_black) || !is_rgb(colour_to_white) ||
        colour_to_black.size() != src.size() || colour_to_white.size() != src.size())
        return;
    const int bytes = src.cols * 3;
    for (int y = 0; y < src.rows; ++y) {
        const uint8_t* in = src.ptr<uint8_t>(y);
        uint8_t* black = colour_to_black.ptr<uint8_t>(y);
        uint8_t* white = colour_to_white.ptr<uint8_t>(y);
        for (int i = 0; i < bytes; i += 3) {
            // The three bytes are read before anything is written, because src may be one of the
            // outputs.
            const int b = in[i];
            const int g = in[i + 1];
            const int r = in[i + 2];
            // All three pairs are compared: with a limit of 20, bytes 100, 115 and 125 count as
            // colour, since the first and last differ by 25.
            if (std::abs(b - g) <= max_difference && std::abs(b - r) <= max_difference &&
                std::abs(g - r) <= max_difference)
                continue;
            black[i] = black[i + 1] = black[i + 2] = 0;
            white[i] = white[i + 1] = white[i + 2] = 255;
        }
    }
}

void find_dark_bounds_corner(const cv::Mat& image, int x0, int y0, int x1, int y1, cv::Point* corner) {
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    int best_x = x1;
    int best_y = y1;
    if (x0 != x1 && y0 != y1 && image.dims == 2 && image.depth() == CV_8U) {
        const int channels = image.channels();
        for (int y = y0; y != y1; y += sy) {
            if (y < 0 || y >= image.rows)
                continue;
            const uint8_t* row = image.ptr<uint8_t>(y);
            for (int x = x0; x != x1; x += sx) {
                if (x < 0 || x >= image.cols)
                    continue;
                const uint8_t* pixel = row + x * channels;
                bool dark = true;
                for (int c = 0; c < channels && dark; ++c)
                    dark = pixel[c] <= 9;
                if (!dark)
                    continue;
                // Multiplying by the step makes "nearer to the start" one comparison for both
                // directions. Scanning from 50 down to 10, best_x starts at 10; a dark pixel at 40
                // gives -40 < -10 and is taken, and a later one at 30 is not.
                if (x * sx < best_x * sx)
                    best_x = x;
                if (y * sy < best_y * sy)
                    best_y = y;
            }
        }
    }
    *corner = cv::Point(best_x, best_y);
}
