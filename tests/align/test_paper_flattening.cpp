#include "omr/paper_flattening.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

using scorvo_test::ScanParams;

namespace {

const cv::Size kPage(1240, 1754); // A4 at 150 dpi

// A page with what a sheet carries: dark print in lines and blocks, a solid corner mark, a light
// grey patch as an eraser leaves it (grey 200) and a pencil patch (grey 160).
cv::Mat printed_page() {
    cv::Mat page(kPage, CV_8UC3, cv::Scalar::all(255));
    for (int y = 300; y < 1600; y += 40)
        cv::rectangle(page, cv::Rect(150, y, 900, 15), cv::Scalar::all(30), 2);
    cv::circle(page, {20, 20}, 15, cv::Scalar::all(0), cv::FILLED);
    cv::rectangle(page, cv::Rect(100, 100, 300, 60), cv::Scalar::all(20), cv::FILLED);
    cv::rectangle(page, cv::Rect(1000, 1650, 30, 15), cv::Scalar::all(200), cv::FILLED);
    cv::rectangle(page, cv::Rect(1050, 1650, 30, 15), cv::Scalar::all(160), cv::FILLED);
    return page;
}

int grey_at(const cv::Mat& image, cv::Point p, int channel = 0) {
    return image.at<cv::Vec3b>(p)[channel];
}

} // namespace

Q_DECLARE_METATYPE(ScanParams)

class TestPaperFlattening : public QObject {
    Q_OBJECT
private slots:
    // Paper already white enough is not touched, pixel for pixel: white, evenly lit scans read as
    // they always did.
    void white_paper_is_left_alone_data() {
        QTest::addColumn<double>("noise");
        QTest::addColumn<double>("paper");
        QTest::newRow("white") << 0.0 << 255.0;
        QTest::newRow("white, noisy") << 8.0 << 255.0;
        QTest::newRow("paper of 246") << 2.0 << 246.0;
    }
    void white_paper_is_left_alone() {
        QFETCH(double, noise);
        QFETCH(double, paper);
        ScanParams p;
        p.noise_sigma = noise;
        p.paper_tint = cv::Scalar::all(paper);
        const cv::Mat scan = scorvo_test::simulate_scan(printed_page(), p).image;
        cv::Mat flattened = scan.clone();
        QVERIFY(!flatten_paper(flattened));
        QCOMPARE(cv::norm(flattened, scan, cv::NORM_INF), 0.0);
    }

    void tinted_paper_and_falling_light_come_out_even_data() {
        QTest::addColumn<ScanParams>("params");
        ScanParams p;
        p.paper_tint = cv::Scalar(200, 230, 255); // yellowish: blue 200
        p.gradient = 0.25;
        p.gradient_angle_deg = 45;
        QTest::newRow("yellowish paper, 25 % falloff to a corner") << p;
        p = ScanParams{};
        p.paper_tint = cv::Scalar::all(205); // recycled grey
        p.vignette = 0.2;
        p.vignette_centre = {0.8, 0.1};
        p.noise_sigma = 6;
        QTest::newRow("grey paper, vignette, noise") << p;
        p = ScanParams{};
        p.paper_tint = cv::Scalar::all(210);
        p.paper_margin = 40;
        p.bed_margin = 30;
        p.rotation_deg = 2;
        p.bed_colour = cv::Scalar::all(30);
        QTest::newRow("grey paper on a dark bed") << p;
    }
    // Every channel of the paper comes out near the flat level across the page, ink stays dark, and
    // light grey marks keep their place relative to their paper.
    void tinted_paper_and_falling_light_come_out_even() {
        QFETCH(ScanParams, params);
        const auto simulated = scorvo_test::simulate_scan(printed_page(), params);
        cv::Mat scan = simulated.image.clone();
        QVERIFY(flatten_paper(scan));
        const auto at = [&](double x, double y) {
            return cv::Point(scorvo_test::map_to_scan(simulated.page_to_scan, {x, y}));
        };
        cv::Mat smooth;
        cv::blur(scan, smooth, cv::Size(9, 9));
        for (const cv::Point2d paper : {cv::Point2d(600, 200), cv::Point2d(60, 900), cv::Point2d(1180, 1700),
                                        cv::Point2d(1180, 60), cv::Point2d(620, 1620)}) {
            for (int c = 0; c < 3; ++c) {
                const int level = grey_at(smooth, at(paper.x, paper.y), c);
                QVERIFY2(std::abs(level - kFlatPaperLevel) <= 6,
                         qPrintable(QString("paper at (%1, %2), channel %3: %4")
                                        .arg(paper.x)
                                        .arg(paper.y)
                                        .arg(c)
                                        .arg(level)));
            }
        }
        QVERIFY(grey_at(smooth, at(250, 130)) < 60);
        QVERIFY(grey_at(smooth, at(20, 20)) < 60);
        const double relative = kFlatPaperLevel / 255.0;
        QVERIFY(std::abs(grey_at(smooth, at(1015, 1657)) - 200 * relative) <= 8);
        QVERIFY(std::abs(grey_at(smooth, at(1065, 1657)) - 160 * relative) <= 8);
    }

    // The bed around the paper is not paper: it is raised no further than the darkest paper level
    // allows.
    void dark_bed_is_not_raised_like_paper() {
        ScanParams p;
        p.paper_tint = cv::Scalar::all(210);
        p.paper_margin = 40;
        p.bed_margin = 60;
        p.bed_colour = cv::Scalar::all(60);
        cv::Mat scan = scorvo_test::simulate_scan(printed_page(), p).image;
        QVERIFY(flatten_paper(scan));
        const double most = 60.0 * kFlatPaperLevel / kDarkestPaperLevel;
        QVERIFY(grey_at(scan, {5, scan.rows / 2}) <= most + 1);
    }
};

SCORVO_TEST_CLASS(TestPaperFlattening)
#include "test_paper_flattening.moc"
