#pragma once
// Scan simulation for engine tests: turns a clean page image into what a scanner would deliver
// (placed, turned, distorted, blurred, noisy, tinted, compressed) and says exactly where every
// page pixel went, so a test knows the true position of every box on the scan.

#include <QImage>
#include <opencv2/core.hpp>

namespace scorvo_test {

struct ScanParams {
    unsigned seed = 1; // drives the noise; the same parameters and seed give the same image

    // Geometry, applied about the centre of the paper in this order: scale, keystone, shear,
    // rotation, half turn. Sizes in scan pixels unless said otherwise.
    double scale = 1.0;        // scan pixels per page pixel (see scale_for_dpi)
    double stretch_x = 1.0;    // extra horizontal scale (anisotropic scanners)
    double stretch_y = 1.0;    // extra vertical scale
    double keystone = 0.0;     // perspective: the top edge comes out about (1 + keystone) times as
                               // wide as the middle of the page and the bottom (1 - keystone) times
    double keystone_x = 0.0;   // the same across: the left edge (1 + keystone_x) times as tall as the
                               // middle of the page and the right edge (1 - keystone_x) times
    double shear = 0.0;        // x moves by shear times y (y measured from the paper's centre)
    double rotation_deg = 0.0; // positive turns the page clockwise as seen on the image
    bool upside_down = false;  // an extra half turn: the sheet was fed head first

    // Paper and scanner bed. The paper is the page plus a white border of paper_margin page pixels
    // on every side. The scan shows the paper's bounding box plus bed_margin scan pixels on every side
    // (negative crops into the paper; 0 with no rotation is an exact crop at the paper edge), shifted
    // by shift. Whatever is not paper shows bed_colour (white lid; a dark value for a dark bed).
    // crop_to_paper instead gives the scan the paper's own size, centred on the paper's centre (and
    // shifted by shift), as a sheet-fed scanner does: a turned sheet loses its corners.
    int paper_margin = 0;
    int bed_margin = 0;
    bool crop_to_paper = false;
    cv::Point2d shift{0.0, 0.0};
    cv::Scalar bed_colour{255, 255, 255}; // blue, green, red

    // Photometry, applied in this order after the geometry.
    cv::Scalar paper_tint{255, 255, 255};  // colour white paper takes (blue, green, red); ink stays dark
    double gradient = 0.0;                 // illumination falls by this fraction across the scan...
    double gradient_angle_deg = 0.0;       // ...in this direction (0: darker to the right, 90: downwards)
    double vignette = 0.0;                 // illumination falls by this fraction at the farthest corner...
    cv::Point2d vignette_centre{0.5, 0.5}; // ...from this point (fractions of the scan's width and height),
                                           // with the square of the distance
    double blur_sigma = 0.0;               // Gaussian blur in scan pixels
    double noise_sigma = 0.0;              // luminance noise, the same on the three channels
    double channel_noise_sigma = 0.0;      // independent noise on each channel
    int jpeg_quality = 0;                  // 1 to 100 to pass the scan through JPEG; 0 leaves it lossless
};

struct SimulatedScan {
    cv::Mat image;            // 8-bit, 3 channels (blue, green, red)
    cv::Matx33d page_to_scan; // maps page pixel coordinates (pixel centres) to scan coordinates
};

// The scan of page (8-bit, 1 or 3 channels, any size) under the given parameters.
SimulatedScan simulate_scan(const cv::Mat& page, const ScanParams& params);

// Where a page point lands on the scan, and the way back.
cv::Point2d map_to_scan(const cv::Matx33d& page_to_scan, const cv::Point2d& page_point);
cv::Point2d map_to_page(const cv::Matx33d& page_to_scan, const cv::Point2d& scan_point);

// The scale that prints a page image page_width pixels wide across A4 paper scanned at dpi.
double scale_for_dpi(double dpi, int page_width);

// An 8-bit 3-channel copy (blue, green, red) of a Qt image, e.g. a rendered sheet.
cv::Mat mat_from_qimage(const QImage& image);

} // namespace scorvo_test
