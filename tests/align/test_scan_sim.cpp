/*
 * Tests the scan simulator the alignment tests draw their images from. Small pages, mostly with
 * black dots at known places, go through simulate_scan with a few parameters changed from their
 * defaults. Geometry is checked by comparing where page_to_scan puts a point with where the dark
 * pixels really are; light, tint, noise and compression are checked on pixel values. The default
 * parameters must return the page unchanged, since the other tests blame each difference on what
 * they set.
 */
#include "scan_sim.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

using scorvo_test::map_to_page;
using scorvo_test::map_to_scan;
using scorvo_test::ScanParams;
using scorvo_test::simulate_scan;

Q_DECLARE_METATYPE(ScanParams)

namespace {

// The dots are deliberately uneven under a half turn: (20, 20) would land on (219, 309), 19 pixels
// from (200, 290) along both axes and so outside the search window at scale 1. A transform that
// missed the turn would be noticed.
const cv::Size kPage(240, 330);
const std::vector<cv::Point> kDots{{20, 20}, {217, 30}, {40, 300}, {200, 290}, {120, 165}};

// A white page with 5 x 5 black squares whose centres are kDots.
cv::Mat dotted_page() {
    // A 5 x 5 square starting at d - 2 covers d - 2 to d + 2, so its centre of mass is exactly d
    // and no half-pixel correction is needed.
    cv::Mat page(kPage, CV_8UC3, cv::Scalar::all(255));
    for (const cv::Point& d : kDots)
        cv::rectangle(page, cv::Rect(d.x - 2, d.y - 2, 5, 5), cv::Scalar::all(0), cv::FILLED);
    return page;
}

// Darkness-weighted centre of the scan inside a window around where a dot is expected.
cv::Point2d dark_centre(const cv::Mat& scan, cv::Point2d around, int radius) {
    cv::Mat grey;
    cv::cvtColor(scan, grey, cv::COLOR_BGR2GRAY);
    double sx = 0, sy = 0, sw = 0;
    for (int y = int(around.y) - radius; y <= int(around.y) + radius; ++y) {
        for (int x = int(around.x) - radius; x <= int(around.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows)
                continue;
            // Darkness counts from grey 200 downwards: black weighs 200, and paper at 200 or
            // lighter weighs nothing, so mild noise or compression on white does not pull the
            // centre. A dark bed inside the window would count as ink.
            const double w = std::max(0, 200 - int(grey.at<uchar>(y, x)));
            sx += w * x;
            sy += w * y;
            sw += w;
        }
    }
    // With nothing dark in the window the result is a point far away, which makes the caller's
    // distance check fail instead of dividing by zero.
    return sw > 0 ? cv::Point2d(sx / sw, sy / sw) : cv::Point2d(-1e6, -1e6);
}

} // namespace

class TestScanSim : public QObject {
    Q_OBJECT
private slots:
    void untouched_page_comes_back() {
        const cv::Mat page = dotted_page();
        const auto scan = simulate_scan(page, ScanParams{});
        QCOMPARE(scan.image.size(), page.size());
        // The infinity norm is the largest difference in any channel of any pixel, so 0 means
        // identical images.
        QCOMPARE(cv::norm(scan.image, page, cv::NORM_INF), 0.0);
        QCOMPARE(map_to_scan(scan.page_to_scan, {17, 31}), cv::Point2d(17, 31));
    }

    void transform_tells_where_dots_went_data() {
        QTest::addColumn<ScanParams>("params");
        // Each row starts from fresh default parameters and edits them, so no setting leaks from
        // one row into the next.
        auto row = [](const char* name, auto edit) {
            ScanParams p;
            edit(p);
            QTest::newRow(name) << p;
        };
        row("scale 2.5", [](ScanParams& p) { p.scale = 2.5; });
        row("scale 0.8", [](ScanParams& p) { p.scale = 0.8; });
        row("anisotropic", [](ScanParams& p) { p.scale = 2, p.stretch_x = 1.03, p.stretch_y = 0.98; });
        row("rotation +3", [](ScanParams& p) { p.scale = 2, p.rotation_deg = 3; });
        row("rotation -7", [](ScanParams& p) { p.rotation_deg = -7; });
        row("shear", [](ScanParams& p) { p.scale = 1.5, p.shear = 0.02; });
        row("keystone", [](ScanParams& p) { p.scale = 1.5, p.keystone = 0.02; });
        row("keystone across", [](ScanParams& p) { p.scale = 1.5, p.keystone_x = -0.02; });
        row("cropped to the paper, turned", [](ScanParams& p) {
            p.scale = 2, p.rotation_deg = 1.5, p.crop_to_paper = true, p.shift = {3, -2};
        });
        row("upside down", [](ScanParams& p) { p.scale = 1.5, p.upside_down = true; });
        row("margins and shift", [](ScanParams& p) {
            p.paper_margin = 15, p.bed_margin = 30, p.shift = {-7.5, 12.25},
            p.bed_colour = cv::Scalar::all(40);
        });
        // Geometry and image degradation together: with noise of sigma 3, white paper stays far
        // above the grey 200 where dark_centre starts to weigh pixels.
        row("everything", [](ScanParams& p) {
            p.scale = 2.2, p.stretch_x = 1.01, p.rotation_deg = -2, p.shear = -0.01, p.keystone = 0.01;
            p.upside_down = true, p.paper_margin = 10, p.bed_margin = 20, p.blur_sigma = 1.0;
            p.noise_sigma = 3, p.jpeg_quality = 85;
        });
    }
    void transform_tells_where_dots_went() {
        QFETCH(ScanParams, params);
        const auto scan = simulate_scan(dotted_page(), params);
        for (const cv::Point& d : kDots) {
            const cv::Point2d expected = map_to_scan(scan.page_to_scan, d);
            // The window grows with the scale: at 2.5 it reaches 15 pixels each way, while the
            // dot's half width is about 6. It stays wide enough for the whole dot and clear of the
            // other dots.
            const cv::Point2d found = dark_centre(scan.image, expected, int(std::ceil(6 * params.scale)));
            QVERIFY2(cv::norm(found - expected) < 0.35,
                     qPrintable(QString("dot (%1, %2): expected (%3, %4), found (%5, %6)")
                                    .arg(d.x)
                                    .arg(d.y)
                                    .arg(expected.x)
                                    .arg(expected.y)
                                    .arg(found.x)
                                    .arg(found.y)));
            // The inverse mapping is checked on the computed position, not the measured one, so
            // only rounding error is allowed.
            const cv::Point2d back = map_to_page(scan.page_to_scan, expected);
            QVERIFY(cv::norm(back - cv::Point2d(d)) < 1e-9);
        }
    }

    void exact_crop_is_the_scaled_page() {
        ScanParams p;
        p.scale = 2.0;
        const auto scan = simulate_scan(dotted_page(), p);
        QCOMPARE(scan.image.size(), cv::Size(2 * kPage.width, 2 * kPage.height));
    }

    void dark_bed_shows_outside_the_paper() {
        ScanParams p;
        p.rotation_deg = 5;
        p.bed_margin = 10;
        p.bed_colour = cv::Scalar(30, 40, 50);
        const auto scan = simulate_scan(dotted_page(), p);
        // Colours are in OpenCV's blue, green, red order. The turn and the margin leave both
        // opposite corners of the image on the bed.
        QCOMPARE(scan.image.at<cv::Vec3b>(0, 0), cv::Vec3b(30, 40, 50));
        QCOMPARE(scan.image.at<cv::Vec3b>(scan.image.rows - 1, scan.image.cols - 1), cv::Vec3b(30, 40, 50));
        // Page point (60, 100) is well away from the dots, so the pixel it maps to must be plain
        // paper even after rounding.
        const cv::Point2d middle = map_to_scan(scan.page_to_scan, {60, 100});
        QCOMPARE(scan.image.at<cv::Vec3b>(cv::Point(middle)), cv::Vec3b(255, 255, 255));
    }

    void tint_colours_paper_but_not_ink() {
        ScanParams p;
        p.paper_tint = cv::Scalar(200, 230, 250);
        const auto scan = simulate_scan(dotted_page(), p);
        // at() with two numbers takes row then column, so this is page point (60, 100); the next
        // check passes a cv::Point, which is x then y.
        QCOMPARE(scan.image.at<cv::Vec3b>(100, 60), cv::Vec3b(200, 230, 250));
        QCOMPARE(scan.image.at<cv::Vec3b>(kDots[0]), cv::Vec3b(0, 0, 0));
    }

    void gradient_darkens_towards_its_direction() {
        ScanParams p;
        p.gradient = 0.3;
        p.gradient_angle_deg = 90;
        const auto scan = simulate_scan(dotted_page(), p);
        QCOMPARE(int(scan.image.at<cv::Vec3b>(0, 100)[0]), 255);
        // 90 degrees points down the page: the first row keeps 255 and the last falls to 255 * 0.7
        // = 178.5, hence the tolerance of 1. Column 100 crosses no dot.
        QVERIFY(std::abs(int(scan.image.at<cv::Vec3b>(kPage.height - 1, 100)[0]) - 178) <= 1);
    }

    void noise_follows_the_seed() {
        ScanParams p;
        p.noise_sigma = 8;
        p.channel_noise_sigma = 4;
        // Mid grey leaves about 14 standard deviations on either side, so clipping at 0 or 255
        // does not distort the statistics below.
        const cv::Mat grey(kPage, CV_8UC3, cv::Scalar::all(128));
        const auto a = simulate_scan(grey, p);
        const auto b = simulate_scan(grey, p);
        p.seed = 2;
        const auto c = simulate_scan(grey, p);
        QCOMPARE(cv::norm(a.image, b.image, cv::NORM_INF), 0.0);
        QVERIFY(cv::norm(a.image, c.image, cv::NORM_INF) > 0.0);
        cv::Scalar mean, dev;
        cv::meanStdDev(a.image, mean, dev);
        for (int ch = 0; ch < 3; ++ch) {
            QVERIFY(std::abs(mean[ch] - 128) < 0.5);
            // Independent noises add in variance: sqrt(64 + 16) is about 8.94 in each channel.
            QVERIFY(std::abs(dev[ch] - std::sqrt(8.0 * 8 + 4 * 4)) < 0.4);
        }
    }

    void jpeg_is_lossy_but_close() {
        ScanParams p;
        p.scale = 2;
        p.jpeg_quality = 60;
        // The braces fill by position, so this relies on seed and then scale coming first in
        // ScanParams.
        const auto lossless = simulate_scan(dotted_page(), ScanParams{p.seed, 2.0});
        const auto jpeg = simulate_scan(dotted_page(), p);
        QCOMPARE(jpeg.image.size(), lossless.image.size());
        QCOMPARE(jpeg.image.type(), CV_8UC3);
        // The L1 norm sums all three channels but total() counts pixels, so the limit of 6 means
        // about 2 grey levels per channel.
        const double difference = cv::norm(jpeg.image, lossless.image, cv::NORM_L1) / jpeg.image.total();
        QVERIFY(difference > 0.0);
        QVERIFY(difference < 6.0);
    }

    void cropped_scan_has_the_paper_size() {
        ScanParams p;
        p.scale = 2.0;
        p.rotation_deg = 2.0;
        p.crop_to_paper = true;
        const auto scan = simulate_scan(dotted_page(), p);
        QCOMPARE(scan.image.size(), cv::Size(2 * kPage.width, 2 * kPage.height));
        // The paper's centre stays the scan's centre; its corners leave the scan.
        const cv::Point2d centre =
            map_to_scan(scan.page_to_scan, {(kPage.width - 1) / 2.0, (kPage.height - 1) / 2.0});
        // Coordinates refer to pixel centres: the page centre (119.5, 164.5) must land on (239.5,
        // 329.5), the centre of a 480 x 660 scan.
        QVERIFY(cv::norm(centre - cv::Point2d(kPage.width - 0.5, kPage.height - 0.5)) < 1e-9);
        // Turning 2 degrees clockwise about the centre lifts the top left corner roughly 8 rows
        // above the image.
        QVERIFY(map_to_scan(scan.page_to_scan, {0, 0}).y < 0);
    }

    void vignette_darkens_away_from_its_centre() {
        ScanParams p;
        p.vignette = 0.2;
        p.vignette_centre = {0.0, 0.0};
        const cv::Mat white(kPage, CV_8UC3, cv::Scalar::all(255));
        const auto scan = simulate_scan(white, p);
        QCOMPARE(int(scan.image.at<cv::Vec3b>(0, 0)[1]), 255);
        // The centre is given as a fraction of the image, so the opposite corner is the farthest
        // point and gets the full loss: 255 * 0.8 = 204.
        QVERIFY(std::abs(int(scan.image.at<cv::Vec3b>(kPage.height - 1, kPage.width - 1)[1]) - 204) <= 1);
        QVERIFY(scan.image.at<cv::Vec3b>(kPage.height / 2, kPage.width / 2)[1] > 204);
    }

    void directions_are_as_documented() {
        ScanParams p;
        p.keystone = 0.05;
        auto scan = simulate_scan(dotted_page(), p);
        // Measures between the centres of the end pixels, hence kPage.width - 1. The lambda
        // captures scan by reference and so reads whatever scan holds when called.
        const auto width_at = [&](int y) {
            return map_to_scan(scan.page_to_scan, {kPage.width - 1.0, double(y)}).x -
                   map_to_scan(scan.page_to_scan, {0.0, double(y)}).x;
        };
        // A positive keystone widens the top edge and narrows the bottom one; keystone_x below
        // does the same to the left and right edges.
        QVERIFY(width_at(0) > 1.04 * (kPage.width - 1));
        QVERIFY(width_at(kPage.height - 1) < 0.96 * (kPage.width - 1));

        p = ScanParams{};
        p.keystone_x = 0.05;
        scan = simulate_scan(dotted_page(), p);
        const auto height_at = [&](int x) {
            return map_to_scan(scan.page_to_scan, {double(x), kPage.height - 1.0}).y -
                   map_to_scan(scan.page_to_scan, {double(x), 0.0}).y;
        };
        QVERIFY(height_at(0) > 1.04 * (kPage.height - 1));
        QVERIFY(height_at(kPage.width - 1) < 0.96 * (kPage.height - 1));

        p = ScanParams{};
        // The top edge is 239 pixels long and 239 * sin(10 degrees) is about 41, comfortably over
        // the 30 rows asked for.
        p.rotation_deg = 10;
        scan = simulate_scan(dotted_page(), p);
        // Clockwise: the right end of the top edge goes down.
        QVERIFY(map_to_scan(scan.page_to_scan, {kPage.width - 1.0, 0}).y >
                map_to_scan(scan.page_to_scan, {0, 0}).y + 30);
    }

    // A4 is 210 mm wide, which at 300 dpi is 210 / 25.4 * 300, or 2480 pixels after rounding; 795
    // is the width of the page being scaled.
    void a4_at_300_dpi() { QCOMPARE(qRound(795 * scorvo_test::scale_for_dpi(300, 795)), 2480); }
};

SCORVO_TEST_CLASS(TestScanSim)
#include "test_scan_sim.moc"
