/*
 * Simulates a scan in two stages and keeps the exact mapping from page to scan. The page gets its
 * white border and tint, then one 3 x 3 matrix that combines all geometry warps it in a single
 * resampling. Shading, blur, noise and JPEG follow; they change pixel values but move nothing, so
 * the matrix stays true. The mapping helpers apply that matrix or its inverse to single points.
 */
#include "scan_sim.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace scorvo_test {
namespace {

// A4 paper width in inches.
constexpr double kA4WidthInches = 210.0 / 25.4;

// Other depths and channel counts, such as an image with alpha, raise an OpenCV exception. The
// clone keeps the caller's page apart from the result.
cv::Mat as_bgr(const cv::Mat& page) {
    CV_Assert(page.depth() == CV_8U && (page.channels() == 1 || page.channels() == 3));
    if (page.channels() == 3)
        return page.clone();
    cv::Mat bgr;
    cv::cvtColor(page, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

// Paper pixel coordinates to coordinates about the origin, before the placement on the scan.
cv::Matx33d paper_geometry(const ScanParams& p, cv::Size paper) {
    // Pixel centres lie on whole numbers, so a width of 795 has its centre at 397, not 397.5.
    const double cx = (paper.width - 1) / 2.0;
    const double cy = (paper.height - 1) / 2.0;
    const double sx = p.scale * p.stretch_x;
    const double sy = p.scale * p.stretch_y;
    const cv::Matx33d centre(1, 0, -cx, 0, 1, -cy, 0, 0, 1);
    const cv::Matx33d scale(sx, 0, 0, 0, sy, 0, 0, 0, 1);
    // Dividing by w = 1 + keystone * y / half_height widens the top and narrows the bottom.
    const double half_height = std::max(1.0, paper.height * sy / 2.0);
    const double half_width = std::max(1.0, paper.width * sx / 2.0);
    // The half sizes are taken after scaling because this matrix acts on scaled coordinates. With
    // keystone 0.1, w is 0.9 at the top edge and 1.1 at the bottom, giving widths of 1.11 and
    // 0.91. The absolute values of both keystones must add up to less than 1, or w reaches zero at
    // a corner.
    const cv::Matx33d keystone(1, 0, 0, 0, 1, 0, p.keystone_x / half_width, p.keystone / half_height, 1);
    const cv::Matx33d shear(1, p.shear, 0, 0, 1, 0, 0, 0, 1);
    const double angle = (p.rotation_deg + (p.upside_down ? 180.0 : 0.0)) * CV_PI / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const cv::Matx33d rotation(c, -s, 0, s, c, 0, 0, 0, 1);
    // Read from right to left: centring comes first, rotation last. Changing the order changes
    // what each parameter means.
    return rotation * shear * keystone * scale * centre;
}

void apply_gradient(cv::Mat& scan, double gradient, double angle_deg) {
    const double angle = angle_deg * CV_PI / 180.0;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    // The extent of the scan along the direction, from the projections of its corners.
    double lo = 1e300;
    double hi = -1e300;
    for (const double x : {0.0, double(scan.cols - 1)}) {
        for (const double y : {0.0, double(scan.rows - 1)}) {
            lo = std::min(lo, x * dx + y * dy);
            hi = std::max(hi, x * dx + y * dy);
        }
    }
    // The lower bound avoids dividing by zero on a scan of a single pixel. Taking lo from the
    // corners makes any angle work: the brightest corner always keeps factor 1.
    const double extent = std::max(hi - lo, 1e-9);
    for (int y = 0; y < scan.rows; ++y) {
        auto* row = scan.ptr<cv::Vec3b>(y);
        for (int x = 0; x < scan.cols; ++x) {
            // With gradient 0.3 at angle 0 on a scan 101 pixels wide, the factor is 1 at x = 0,
            // 0.85 at x = 50 and 0.7 at x = 100.
            const double factor = 1.0 - gradient * ((x * dx + y * dy - lo) / extent);
            for (int c = 0; c < 3; ++c)
                row[x][c] = cv::saturate_cast<uchar>(row[x][c] * factor);
        }
    }
}

void apply_vignette(cv::Mat& scan, double vignette, const cv::Point2d& centre_fraction) {
    const cv::Point2d centre(centre_fraction.x * (scan.cols - 1), centre_fraction.y * (scan.rows - 1));
    // Holds a squared distance, as does the sum it divides below. With vignette 0.4 a point
    // halfway to the farthest corner therefore loses only a quarter of that, for a factor of 0.9.
    double farthest = 1e-9;
    for (const double x : {0.0, double(scan.cols - 1)})
        for (const double y : {0.0, double(scan.rows - 1)})
            farthest = std::max(farthest, (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y));
    for (int y = 0; y < scan.rows; ++y) {
        auto* row = scan.ptr<cv::Vec3b>(y);
        const double dy2 = (y - centre.y) * (y - centre.y);
        for (int x = 0; x < scan.cols; ++x) {
            const double factor = 1.0 - vignette * ((x - centre.x) * (x - centre.x) + dy2) / farthest;
            for (int c = 0; c < 3; ++c)
                row[x][c] = cv::saturate_cast<uchar>(row[x][c] * factor);
        }
    }
}

void add_noise(cv::Mat& scan, const ScanParams& p) {
    // Seed 0 is replaced by a fixed value, so it gives repeatable noise as well.
    cv::RNG rng(p.seed == 0 ? 0x5ca9u : p.seed);
    cv::Mat work;
    // Both noises are summed in floating point and clipped to 0..255 only once, at the end;
    // clipping in between would distort their sum.
    scan.convertTo(work, CV_32FC3);
    if (p.noise_sigma > 0.0) {
        cv::Mat luminance(scan.size(), CV_32F);
        rng.fill(luminance, cv::RNG::NORMAL, 0.0, p.noise_sigma);
        cv::Mat spread;
        // One plane copied to all three channels makes this noise grey. It is drawn first, so
        // switching it on also changes the numbers the channel noise gets from the generator.
        cv::merge(std::vector<cv::Mat>{luminance, luminance, luminance}, spread);
        work += spread;
    }
    if (p.channel_noise_sigma > 0.0) {
        cv::Mat channels(scan.size(), CV_32FC3);
        rng.fill(channels, cv::RNG::NORMAL, cv::Scalar::all(0.0), cv::Scalar::all(p.channel_noise_sigma));
        work += channels;
    }
    work.convertTo(scan, CV_8UC3);
}

} // namespace

SimulatedScan simulate_scan(const cv::Mat& page_image, const ScanParams& p) {
    const int margin = std::max(0, p.paper_margin);
    cv::Mat paper;
    cv::copyMakeBorder(as_bgr(page_image), paper, margin, margin, margin, margin, cv::BORDER_CONSTANT,
                       cv::Scalar::all(255));
    // Scales each channel by tint / 255: white takes the tint itself, while black stays 0.
    if (p.paper_tint != cv::Scalar::all(255))
        cv::multiply(paper, p.paper_tint, paper, 1.0 / 255.0);
    // Shrinking without a prefilter would alias thin lines away.
    const double smallest_scale = p.scale * std::min(p.stretch_x, p.stretch_y);
    // The blur is measured in paper pixels, so it grows as the scan shrinks: at scale 0.5 sigma is
    // 0.9.
    if (smallest_scale < 1.0 && smallest_scale > 0.0)
        cv::GaussianBlur(paper, paper, cv::Size(0, 0), 0.45 / smallest_scale);

    const cv::Matx33d geometry = paper_geometry(p, paper.size());
    // The outline of the paper (pixel edges, not centres) decides the size of the scan.
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
    for (const double x : {-0.5, paper.cols - 0.5}) {
        for (const double y : {-0.5, paper.rows - 0.5}) {
            // A projective map keeps straight edges straight, so the four corners are enough to
            // bound the paper.
            const cv::Vec3d q = geometry * cv::Vec3d(x, y, 1.0);
            min_x = std::min(min_x, q[0] / q[2]);
            max_x = std::max(max_x, q[0] / q[2]);
            min_y = std::min(min_y, q[1] / q[2]);
            max_y = std::max(max_y, q[1] / q[2]);
        }
    }
    // The 1e-6 keeps a rounding error from adding a column: 1240.0000001 still gives 1240. A
    // strongly negative bed margin leaves at least one pixel.
    int width = std::max(1, int(std::ceil(max_x - min_x - 1e-6)) + 2 * p.bed_margin);
    int height = std::max(1, int(std::ceil(max_y - min_y - 1e-6)) + 2 * p.bed_margin);
    // Puts the paper's edge on a pixel edge: with a bed margin of 10 it lies at 9.5, so pixel 10
    // is the first one of paper.
    cv::Matx33d placement(1, 0, p.bed_margin - 0.5 - min_x + p.shift.x, 0, 1,
                          p.bed_margin - 0.5 - min_y + p.shift.y, 0, 0, 1);
    if (p.crop_to_paper) {
        // The paper's centre maps to the origin: the scan window is centred there.
        width = std::max(1, int(std::lround(paper.cols * p.scale * p.stretch_x)));
        // Uses the scaled size only; keystone, shear and rotation do not enlarge the scan.
        height = std::max(1, int(std::lround(paper.rows * p.scale * p.stretch_y)));
        placement =
            cv::Matx33d(1, 0, (width - 1) / 2.0 + p.shift.x, 0, 1, (height - 1) / 2.0 + p.shift.y, 0, 0, 1);
    }
    const cv::Matx33d paper_to_scan = placement * geometry;

    SimulatedScan result;
    // Without the inverse flag OpenCV expects the forward matrix, the same one that is reported to
    // the caller.
    cv::warpPerspective(paper, result.image, cv::Mat(paper_to_scan), cv::Size(width, height),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, p.bed_colour);
    // Page pixel (0, 0) is paper pixel (margin, margin), so the border offset has to be applied
    // before everything else.
    result.page_to_scan = paper_to_scan * cv::Matx33d(1, 0, margin, 0, 1, margin, 0, 0, 1);

    if (p.gradient != 0.0)
        apply_gradient(result.image, p.gradient, p.gradient_angle_deg);
    if (p.vignette != 0.0)
        apply_vignette(result.image, p.vignette, p.vignette_centre);
    // Blurring before the noise is added keeps the grain sharp from pixel to pixel.
    if (p.blur_sigma > 0.0)
        cv::GaussianBlur(result.image, result.image, cv::Size(0, 0), p.blur_sigma);
    if (p.noise_sigma > 0.0 || p.channel_noise_sigma > 0.0)
        add_noise(result.image, p);
    if (p.jpeg_quality > 0) {
        std::vector<uchar> bytes;
        cv::imencode(".jpg", result.image, bytes, {cv::IMWRITE_JPEG_QUALITY, std::min(p.jpeg_quality, 100)});
        result.image = cv::imdecode(bytes, cv::IMREAD_COLOR);
    }
    return result;
}

cv::Point2d map_to_scan(const cv::Matx33d& page_to_scan, const cv::Point2d& page_point) {
    const cv::Vec3d q = page_to_scan * cv::Vec3d(page_point.x, page_point.y, 1.0);
    // Keystone makes q[2] differ from 1, so the division cannot be left out.
    return {q[0] / q[2], q[1] / q[2]};
}

cv::Point2d map_to_page(const cv::Matx33d& page_to_scan, const cv::Point2d& scan_point) {
    return map_to_scan(page_to_scan.inv(), scan_point);
}

double scale_for_dpi(double dpi, int page_width) {
    // At 150 dpi the paper is 8.27 * 150 = 1240 pixels wide; a page of 795 pixels then needs a
    // scale of about 1.56.
    return kA4WidthInches * dpi / page_width;
}

cv::Mat mat_from_qimage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The view borrows the memory of rgb and needs its line length, since QImage pads lines to 4
    // bytes: 795 pixels take 2388 bytes, not 2385. The conversion below writes to memory of its
    // own, so the result outlives rgb.
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                       size_t(rgb.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

} // namespace scorvo_test
