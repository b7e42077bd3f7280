#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/sheet_registration_marks.h"
#include "omr/align_sheet.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QColor>
#include <QPainter>
#include <QTest>
#include <opencv2/imgproc.hpp>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using scorvo_test::ScanParams;

Q_DECLARE_METATYPE(ScanParams)

namespace {

const cv::Size kWorking(1488, 2105);
const cv::Size kTemplate(795, 1124);
const cv::Scalar kUntouched(77, 88, 99);

// Windows of the template page that hold one registration mark each: the four corners, then the
// top-centre square.
const std::vector<cv::Rect> kMarkWindows{
    {0, 0, 30, 30}, {765, 0, 30, 30}, {0, 1094, 30, 30}, {765, 1094, 30, 30}, {382, 0, 30, 24}};

// A blank answer sheet: white page with the registration marks, as the renderer draws it.
cv::Mat registration_page() {
    QImage page = make_sheet_image();
    cv::Mat mask = make_sheet_mask();
    QPainter painter(&page);
    painter.setPen(QPen(Qt::black));
    draw_registration_marks(painter, mask, kTemplate.width, kTemplate.height);
    painter.end();
    return scorvo_test::mat_from_qimage(page);
}

// A filled-in exam sheet as the renderer prints it: identity grids, test-code marks, a full answer
// grid with one answer marked per question, and one more filled box that lies inside the
// bottom-right corner zone.
cv::Mat filled_in_page() {
    ExamSheetInput input;
    input.questions = 60;
    input.answers = 5;
    input.use_id = 1;
    input.use_code = 1;
    input.use_group = 1;
    input.test_code = 4711;
    input.texts.title = "Final exam";
    input.texts.statement = "Mark one answer per question.";
    QImage page;
    cv::Mat mask = make_sheet_mask();
    unsigned columns = 0;
    SheetGeometry geometry;
    if (!draw_exam_sheet_image(page, mask, input, columns, geometry))
        qWarning("the answer grid did not fit");
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(25, 25, 45));
    const auto fill = [&](const box_rect& b) {
        painter.drawRect(b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1);
    };
    for (size_t q = 0; q < geometry.answer_rows.size(); ++q)
        fill(geometry.answer_rows[q][(q * 3) % geometry.answer_rows[q].size()]);
    for (const auto* digits : {&geometry.id_rows, &geometry.code_rows, &geometry.group_rows}) {
        for (size_t column = 0; !digits->empty() && column < digits->front().size(); ++column)
            fill((*digits)[(column * 7) % digits->size()][column]);
    }
    painter.drawRect(700, 1020, 21, 11);
    painter.end();
    return scorvo_test::mat_from_qimage(page);
}

// Darkness-weighted centre of the pixels of `window`.
cv::Point2d dark_centre(const cv::Mat& image, const cv::Rect& window) {
    cv::Mat grey;
    cv::cvtColor(image(window & cv::Rect(0, 0, image.cols, image.rows)), grey, cv::COLOR_BGR2GRAY);
    double sx = 0, sy = 0, sw = 0;
    for (int y = 0; y < grey.rows; ++y) {
        for (int x = 0; x < grey.cols; ++x) {
            const double w = std::max(0, 160 - int(grey.at<uchar>(y, x)));
            sx += w * x;
            sy += w * y;
            sw += w;
        }
    }
    if (sw == 0)
        return {-1000, -1000};
    return {window.x + sx / sw, window.y + sy / sw};
}

// What a correction run does with a scan: align into the working image, then scale it bilinearly to
// the template frame. `aligned` is left empty when the sheet is refused.
int align_to_template(const cv::Mat& scan, cv::Mat& aligned) {
    cv::Mat input = scan.clone();
    cv::Mat working(kWorking, CV_8UC3, kUntouched);
    const int result = align_sheet(input, working, true);
    aligned.release();
    if (result >= 0)
        cv::resize(working, aligned, kTemplate, 0, 0, cv::INTER_LINEAR);
    else if (cv::norm(working, cv::Mat(kWorking, CV_8UC3, kUntouched), cv::NORM_INF) != 0)
        qWarning("a refused sheet changed the output image");
    return result;
}

// A white scan with solid square blobs of side 2r+1 centred on the given points.
cv::Mat blobs(cv::Size size, const std::vector<cv::Point>& centres, int r = 15) {
    cv::Mat image(size, CV_8UC3, cv::Scalar::all(255));
    for (const cv::Point& c : centres)
        cv::rectangle(image, cv::Rect(c.x - r, c.y - r, 2 * r + 1, 2 * r + 1), cv::Scalar::all(0),
                      cv::FILLED);
    return image;
}

// Whether the output of an alignment on the given outer corners is dark where `point` of the scan
// lands (output of the scan's own size).
bool dark_where(const cv::Mat& output, const cv::Point2f corners[3], cv::Point2f point) {
    const cv::Point2f to[3] = {{0, 0}, {float(output.cols - 1), 0}, {0, float(output.rows - 1)}};
    const cv::Mat affine = cv::getAffineTransform(corners, to);
    const cv::Point2d p(
        affine.at<double>(0, 0) * point.x + affine.at<double>(0, 1) * point.y + affine.at<double>(0, 2),
        affine.at<double>(1, 0) * point.x + affine.at<double>(1, 1) * point.y + affine.at<double>(1, 2));
    const cv::Vec3b pixel = output.at<cv::Vec3b>(cv::Point(int(std::lround(p.x)), int(std::lround(p.y))));
    return pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100;
}

} // namespace

class TestAlignSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
#ifdef __GLIBC__
        // Every case allocates and frees several page-sized images; kept on the heap they are reused
        // instead of being mapped afresh, which cuts the run time severalfold.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    }

    void kernel_width_data() {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<int>("k");
        QTest::newRow("A4 at 300 dpi") << cv::Size(2480, 3508) << 14;
        QTest::newRow("A4 at 150 dpi") << cv::Size(1240, 1754) << 7;
        QTest::newRow("399 x 399") << cv::Size(399, 399) << 1;
        QTest::newRow("400 x 400") << cv::Size(400, 400) << 2;
        QTest::newRow("empty") << cv::Size(0, 0) << 1;
    }
    void kernel_width() {
        QFETCH(cv::Size, size);
        QFETCH(int, k);
        QCOMPARE(mark_kernel_width(size.width, size.height), k);
    }

    // Two top-left candidates: the combination whose opposite sides agree best is kept.
    void pair_choice_worked_example() {
        const cv::Mat scan = blobs(
            {2480, 3508}, {{100, 100}, {130, 100}, {2380, 100}, {100, 3400}, {2410, 3400}, {1240, 100}}, 13);
        cv::Mat input = scan.clone();
        cv::Mat output(scan.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), 0);
        // The mark at (100, 100), 27 x 27, has its outer corner at (87, 87).
        const cv::Point2f corners[3] = {{87, 87}, {2393, 87}, {87, 3413}};
        QVERIFY(dark_where(output, corners, {100, 100}));
        QVERIFY(!dark_where(output, corners, {115, 100}));
        QVERIFY(dark_where(output, corners, {130, 100}));
        QVERIFY(dark_where(output, corners, {2380, 100}));
        QVERIFY(dark_where(output, corners, {2410, 3400}));
    }

    void axis_test_data() {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<std::vector<cv::Point>>("centres"); // TL, TR, BL, BR, top centre
        QTest::addColumn<int>("result");
        QTest::newRow("skewed by 2.19 %")
            << cv::Size(2480, 3508)
            << std::vector<cv::Point>{{100, 100}, {2380, 100}, {100, 3400}, {2430, 3400}, {1240, 100}} << -1;
        QTest::newRow("exactly 1.02")
            << cv::Size(3000, 3508)
            << std::vector<cv::Point>{{200, 100}, {2700, 100}, {200, 3400}, {2750, 3400}, {1450, 100}} << 0;
        QTest::newRow("just over 1.02")
            << cv::Size(3000, 3508)
            << std::vector<cv::Point>{{200, 100}, {2700, 100}, {200, 3400}, {2751, 3400}, {1450, 100}} << -1;
        QTest::newRow("no centre mark")
            << cv::Size(2480, 3508)
            << std::vector<cv::Point>{{100, 100}, {2380, 100}, {100, 3400}, {2380, 3400}} << -3;
        QTest::newRow("centre mark off centre")
            << cv::Size(2480, 3508)
            << std::vector<cv::Point>{{100, 100}, {2380, 100}, {100, 3400}, {2380, 3400}, {1450, 100}} << -3;
        QTest::newRow("centre mark at the bottom")
            << cv::Size(2480, 3508)
            << std::vector<cv::Point>{{100, 100}, {2380, 100}, {100, 3400}, {2380, 3400}, {1240, 3400}} << 1;
        QTest::newRow("bottom-right missing")
            << cv::Size(2480, 3508)
            << std::vector<cv::Point>{{100, 100}, {2380, 100}, {100, 3400}, {1240, 100}} << -2;
    }
    void axis_test() {
        QFETCH(cv::Size, size);
        QFETCH(std::vector<cv::Point>, centres);
        QFETCH(int, result);
        cv::Mat aligned;
        QCOMPARE(align_to_template(blobs(size, centres), aligned), result);
    }

    // A ring is not a printed mark, even where it would fit the other three best.
    void ring_is_dropped_before_the_choice() {
        cv::Mat scan =
            blobs({2480, 3508}, {{160, 100}, {2380, 100}, {120, 3400}, {2380, 3400}, {1240, 100}}, 13);
        cv::circle(scan, {100, 100}, 24, cv::Scalar::all(0), 24);
        cv::Mat input = scan.clone();
        cv::Mat output(scan.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), 0);
        const cv::Point2f corners[3] = {{147, 87}, {2393, 87}, {107, 3413}};
        QVERIFY(dark_where(output, corners, {160, 100}));
        QVERIFY(!dark_where(output, corners, {177, 100}));
        QVERIFY(dark_where(output, corners, {2380, 100}));
        QVERIFY(dark_where(output, corners, {120, 3400}));
    }

    // When no solid candidate is left in a zone, the one retained before the check still serves.
    void ring_alone_still_serves() {
        cv::Mat scan = blobs({2480, 3508}, {{2380, 100}, {100, 3400}, {2380, 3400}, {1240, 100}}, 13);
        cv::circle(scan, {100, 100}, 24, cv::Scalar::all(0), 24);
        cv::Mat input = scan.clone();
        cv::Mat output(scan.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), 0);
        const cv::Point2f corners[3] = {{64, 64}, {2393, 87}, {87, 3413}};
        QVERIFY(dark_where(output, corners, {100, 70}));
        QVERIFY(!dark_where(output, corners, {100, 100}));
    }

    // The outer corners span a parallelogram whose fourth corner lies beyond the scan's right edge:
    // the output there keeps the black-and-white working image instead of a filled border.
    void outside_the_scan_keeps_the_working_image() {
        const cv::Mat scan = blobs({1220, 1754}, {{50, 60}, {1190, 40}, {70, 1700}, {1210, 1680}, {620, 50}});
        cv::Mat input = scan.clone();
        cv::Mat output(scan.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), 0);
        QCOMPARE(output.at<cv::Vec3b>(output.rows - 1, output.cols - 1), cv::Vec3b(255, 255, 255));
        QCOMPARE(output.at<cv::Vec3b>(output.rows / 2, output.cols / 2), cv::Vec3b(255, 255, 255));
    }

    // The pixels the warp does not reach show the scan's own black-and-white image, never what an
    // earlier sheet left in the kept buffers.
    void kept_buffers_never_show_an_earlier_sheet() {
        const cv::Mat reaching_out =
            blobs({1220, 1754}, {{50, 60}, {1190, 40}, {70, 1700}, {1210, 1680}, {620, 50}});
        cv::Mat fresh_input = reaching_out.clone();
        cv::Mat fresh(reaching_out.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(fresh_input, fresh, true), 0);

        AlignmentBuffers kept;
        cv::Mat earlier = blobs({1220, 1754}, {{50, 50}, {1170, 50}, {50, 1700}, {1170, 1700}, {610, 50}});
        cv::randu(earlier(cv::Rect(300, 300, 600, 1100)), 0, 255);
        cv::Mat earlier_output(earlier.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(earlier, earlier_output, true, &kept), 0);
        kept.warped.image().setTo(cv::Scalar(10, 200, 30));
        cv::Mat input = reaching_out.clone();
        cv::Mat output(reaching_out.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true, &kept), 0);
        QCOMPARE(cv::norm(output, fresh, cv::NORM_INF), 0.0);
    }

    // The marks are searched in the top and bottom bands of the scan only. A solid bar that runs
    // across the end of a band is cut there, and no part of it may pass for a mark: where a corner
    // mark is missing, the sheet is refused as it is without the bar.
    void bar_across_a_band_end_is_no_mark_data() {
        QTest::addColumn<int>("missing");
        QTest::addColumn<cv::Rect>("bar");
        // 1240 x 1754: marks lie within rows 0-218 and 1536-1753; the top band ends at row 308, the
        // bottom one starts at row 1447.
        QTest::newRow("top left, across the zone's end") << 0 << cv::Rect(20, 150, 50, 350);
        QTest::newRow("top left, across the band's end") << 0 << cv::Rect(20, 240, 50, 360);
        QTest::newRow("top right") << 1 << cv::Rect(1170, 150, 50, 350);
        QTest::newRow("bottom left") << 2 << cv::Rect(20, 1254, 50, 350);
        QTest::newRow("bottom right, across the band's end") << 3 << cv::Rect(1170, 1150, 50, 360);
    }
    void bar_across_a_band_end_is_no_mark() {
        QFETCH(int, missing);
        QFETCH(cv::Rect, bar);
        std::vector<cv::Point> marks{{50, 50}, {1190, 50}, {50, 1700}, {1190, 1700}, {620, 50}};
        marks.erase(marks.begin() + missing);
        const cv::Mat plain = blobs({1240, 1754}, marks, 12);
        cv::Mat input = plain.clone();
        cv::rectangle(input, bar, cv::Scalar::all(0), cv::FILLED);
        cv::Mat plain_input = plain.clone();
        cv::Mat output(kWorking, CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(plain_input, output, true), -2);
        QCOMPARE(align_sheet(input, output, true), -2);
    }

    void refused_sheet_keeps_output_and_cleans_input() {
        cv::Mat scan = blobs({2480, 3508}, {{100, 100}, {2380, 100}, {100, 3400}, {1240, 100}});
        cv::rectangle(scan, cv::Rect(1000, 1000, 50, 50), cv::Scalar(0, 0, 255), cv::FILLED); // red ink
        cv::rectangle(scan, cv::Rect(1000, 1100, 50, 50), cv::Scalar::all(160), cv::FILLED);  // dark grey
        cv::rectangle(scan, cv::Rect(1000, 1200, 50, 50), cv::Scalar::all(200), cv::FILLED);  // light grey
        cv::Mat input = scan.clone();
        cv::Mat output(kWorking, CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), -2);
        QCOMPARE(cv::norm(output, cv::Mat(kWorking, CV_8UC3, kUntouched), cv::NORM_INF), 0.0);
        QCOMPARE(input.at<cv::Vec3b>(1020, 1020), cv::Vec3b(0, 0, 0));
        QCOMPARE(input.at<cv::Vec3b>(1120, 1020), cv::Vec3b(0, 0, 0));
        QCOMPARE(input.at<cv::Vec3b>(1220, 1020), cv::Vec3b(200, 200, 200));
    }

    void coloured_ink_comes_out_black() {
        cv::Mat scan = blobs({1240, 1754}, {{50, 50}, {1190, 50}, {50, 1700}, {1190, 1700}, {620, 50}}, 10);
        cv::rectangle(scan, cv::Rect(600, 800, 40, 40), cv::Scalar(255, 0, 0), cv::FILLED);
        cv::Mat input = scan.clone();
        cv::Mat output(scan.size(), CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(input, output, true), 0);
        const cv::Point2f corners[3] = {{40, 40}, {1200, 40}, {40, 1710}};
        QVERIFY(dark_where(output, corners, {620, 820}));
    }

    // Callers keep other headers on the output buffer: it is filled in place, turned or not.
    void output_is_written_in_place_data() {
        QTest::addColumn<int>("centre_y");
        QTest::addColumn<int>("result");
        QTest::newRow("upright") << 50 << 0;
        QTest::newRow("upside down") << 1700 << 1;
    }
    void output_is_written_in_place() {
        QFETCH(int, centre_y);
        QFETCH(int, result);
        cv::Mat input =
            blobs({1240, 1754}, {{50, 50}, {1190, 50}, {50, 1700}, {1190, 1700}, {620, centre_y}});
        cv::Mat output(kWorking, CV_8UC3, kUntouched);
        const cv::Mat alias = output;
        QCOMPARE(align_sheet(input, output, true), result);
        QCOMPARE(output.data, alias.data);
        QCOMPARE(output.size(), kWorking);
        // The centre mark ends at the top either way.
        cv::Mat top_centre = output(cv::Rect(kWorking.width / 2 - 40, 0, 80, 60));
        QVERIFY(cv::countNonZero(top_centre.reshape(1) < 100) > 0);
    }

    void detection_off_or_no_image_is_refused() {
        cv::Mat scan = registration_page();
        cv::Mat output(kWorking, CV_8UC3, kUntouched);
        QCOMPARE(align_sheet(scan, output, false), -2);
        cv::Mat empty;
        QCOMPARE(align_sheet(empty, output, true), -2);
        cv::Mat grey(kTemplate, CV_8UC1, cv::Scalar(255));
        QCOMPARE(align_sheet(grey, output, true), -2);
        for (const cv::Size size : {cv::Size(1, 1), cv::Size(3, 2), cv::Size(12, 9)}) {
            cv::Mat tiny(size, CV_8UC3, cv::Scalar::all(0));
            QCOMPARE(align_sheet(tiny, output, true), -2);
        }
        QCOMPARE(cv::norm(output, cv::Mat(kWorking, CV_8UC3, kUntouched), cv::NORM_INF), 0.0);
    }

    void scanned_sheets_data() {
        QTest::addColumn<bool>("filled_in");
        QTest::addColumn<ScanParams>("params");
        QTest::addColumn<int>("result");
        auto row = [](const char* name, bool filled_in, int result, auto edit) {
            ScanParams p;
            p.bed_margin = 40;
            edit(p);
            QTest::newRow(name) << filled_in << p << result;
        };
        const double dpi150 = scorvo_test::scale_for_dpi(150, kTemplate.width);
        const double dpi200 = scorvo_test::scale_for_dpi(200, kTemplate.width);
        const double dpi300 = scorvo_test::scale_for_dpi(300, kTemplate.width);
        row("150 dpi straight", false, 0, [&](ScanParams& p) { p.scale = dpi150; });
        row("200 dpi straight", true, 0, [&](ScanParams& p) { p.scale = dpi200; });
        row("200 dpi cropped at the paper edge", true, 0,
            [&](ScanParams& p) { p.scale = dpi200, p.bed_margin = 0; });
        row("150 dpi +3 degrees", true, 0, [&](ScanParams& p) { p.scale = dpi150, p.rotation_deg = 3; });
        row("200 dpi -3 degrees", true, 0, [&](ScanParams& p) { p.scale = dpi200, p.rotation_deg = -3; });
        row("300 dpi +1.5 degrees, shifted", true, 0, [&](ScanParams& p) {
            p.scale = dpi300, p.rotation_deg = 1.5, p.shift = {-25, 30};
        });
        row("150 dpi upside down", false, 1, [&](ScanParams& p) { p.scale = dpi150, p.upside_down = true; });
        row("300 dpi upside down, -2 degrees", true, 1,
            [&](ScanParams& p) { p.scale = dpi300, p.upside_down = true, p.rotation_deg = -2; });
        row("200 dpi blur, noise, JPEG", true, 0, [&](ScanParams& p) {
            p.scale = dpi200, p.rotation_deg = 2, p.blur_sigma = 1.2, p.noise_sigma = 8,
            p.channel_noise_sigma = 4, p.jpeg_quality = 60, p.seed = 7;
        });
        row("300 dpi blur, noise, JPEG, upside down", true, 1, [&](ScanParams& p) {
            p.scale = dpi300, p.rotation_deg = -1, p.upside_down = true, p.blur_sigma = 1.5,
            p.noise_sigma = 6, p.jpeg_quality = 75, p.seed = 11;
        });
        row("200 dpi tinted paper, uneven light", true, 0, [&](ScanParams& p) {
            p.scale = dpi200, p.paper_tint = cv::Scalar(225, 238, 248), p.gradient = 0.12,
            p.gradient_angle_deg = 60;
        });
        row("200 dpi anisotropic scanner, slight shear", true, 0, [&](ScanParams& p) {
            p.scale = dpi200, p.stretch_x = 1.01, p.stretch_y = 0.99, p.shear = 0.004;
        });
        row("200 dpi dark bed around a paper margin", true, 0, [&](ScanParams& p) {
            p.scale = dpi200, p.rotation_deg = 1, p.paper_margin = 25, p.bed_colour = cv::Scalar::all(35);
        });
        row("200 dpi strong keystone", true, -1, [&](ScanParams& p) { p.scale = dpi200, p.keystone = 0.03; });
        // A keystone of 1.8 % (one edge 1.8 % longer than the other) leaves no parallelogram through
        // the four marks: the perspective of all four is taken.
        row("200 dpi keystone 1.8 %", true, 0, [&](ScanParams& p) { p.scale = dpi200, p.keystone = 0.009; });
        row("300 dpi keystone 2 % across, upside down", true, 1,
            [&](ScanParams& p) { p.scale = dpi300, p.keystone_x = -0.01, p.upside_down = true; });
    }
    void scanned_sheets() {
        QFETCH(bool, filled_in);
        QFETCH(ScanParams, params);
        QFETCH(int, result);
        const cv::Mat page = filled_in ? filled_in_page() : registration_page();
        const auto scan = scorvo_test::simulate_scan(page, params);
        cv::Mat aligned;
        QCOMPARE(align_to_template(scan.image, aligned), result);
        if (result < 0)
            return;
        QCOMPARE(aligned.size(), kTemplate);
        for (const cv::Rect& window : kMarkWindows) {
            const cv::Point2d expected = dark_centre(page, window);
            const cv::Point2d found = dark_centre(aligned, window);
            QVERIFY2(cv::norm(found - expected) <= 2.0,
                     qPrintable(QString("mark expected at (%1, %2), found at (%3, %4)")
                                    .arg(expected.x)
                                    .arg(expected.y)
                                    .arg(found.x)
                                    .arg(found.y)));
        }
    }

    void perspective_only_where_the_fourth_mark_says_so_data() {
        QTest::addColumn<ScanParams>("params");
        QTest::addColumn<bool>("perspective");
        ScanParams p;
        p.scale = scorvo_test::scale_for_dpi(200, kTemplate.width);
        p.bed_margin = 40;
        p.rotation_deg = 1.5;
        QTest::newRow("straight") << p << false;
        p.stretch_x = 1.01;
        p.shear = 0.004;
        QTest::newRow("anisotropic and sheared: still a parallelogram") << p << false;
        p.keystone = 0.004;
        QTest::newRow("keystone 0.8 %") << p << true;
    }
    // The affine warp of the three marks stays wherever the fourth agrees with it, so straight
    // scans are aligned exactly as before.
    void perspective_only_where_the_fourth_mark_says_so() {
        QFETCH(ScanParams, params);
        QFETCH(bool, perspective);
        cv::Mat input = scorvo_test::simulate_scan(filled_in_page(), params).image;
        cv::Mat output(kWorking, CV_8UC3, kUntouched);
        AlignmentReport report;
        QCOMPARE(align_sheet(input, output, true, nullptr, &report), 0);
        QCOMPARE(report.perspective, perspective);
        QCOMPARE(report.fourth_corner_offset > kPerspectiveTolerance, perspective);
        if (!perspective)
            QVERIFY(report.fourth_corner_offset < 1.5);
    }

    // Turned, the top rows of the ID grid lie in the band of the centre mark, before it in region
    // order and nearer than the mark to the line the bottom search measures from; a filled box there
    // must not stand in for the mark.
    void upside_down_with_a_filled_first_digit_row_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("rotation");
        for (int column : {2, 3, 4})
            for (double rotation : {-3.0, 0.0, 3.0})
                QTest::addRow("ID column %d, %+g degrees", column, rotation) << column << rotation;
    }
    void upside_down_with_a_filled_first_digit_row() {
        QFETCH(int, column);
        QFETCH(double, rotation);
        ExamSheetInput input;
        input.questions = 20;
        input.answers = 4;
        input.use_id = 1;
        input.test_code = 4711;
        QImage page;
        cv::Mat mask = make_sheet_mask();
        unsigned columns = 0;
        SheetGeometry geometry;
        QVERIFY(draw_exam_sheet_image(page, mask, input, columns, geometry));
        const box_rect& box = geometry.id_rows[0][column];
        QPainter painter(&page);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(25, 25, 45));
        // A heavy stroke that spills 3 pixels over the top and bottom edges of the box.
        painter.drawRect(box.x1, box.y1 - 3, box.x2 - box.x1 + 1, box.y2 - box.y1 + 7);
        painter.end();

        ScanParams p;
        p.scale = scorvo_test::scale_for_dpi(150, kTemplate.width);
        p.bed_margin = 40;
        p.upside_down = true;
        p.rotation_deg = rotation;
        cv::Mat aligned;
        QCOMPARE(align_to_template(scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), p).image,
                                   aligned),
                 1);
    }

    // Turned, the last answer rows of a four-column sheet lie in the band of the top-centre mark;
    // heavy marks there must not pass for it.
    void upside_down_with_heavy_marks_in_the_last_rows_data() {
        QTest::addColumn<double>("rotation");
        for (double rotation : {-3.0, 0.0, 3.0})
            QTest::addRow("%+g degrees", rotation) << rotation;
    }
    void upside_down_with_heavy_marks_in_the_last_rows() {
        QFETCH(double, rotation);
        ExamSheetInput input;
        input.questions = 128;
        input.answers = 5;
        input.test_code = 4711;
        QImage page;
        cv::Mat mask = make_sheet_mask();
        unsigned columns = 0;
        SheetGeometry geometry;
        QVERIFY(draw_exam_sheet_image(page, mask, input, columns, geometry));
        QPainter painter(&page);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(25, 25, 45));
        for (int q = 0; q < geometry.answer_rows.size(); ++q) {
            if (q % 32 < 29)
                continue;
            const box_rect& box = geometry.answer_rows[q][(q * 3) % 5];
            painter.drawRect(box.x1, box.y1 - 3, box.x2 - box.x1 + 1, box.y2 - box.y1 + 7);
        }
        painter.end();

        ScanParams p;
        p.scale = scorvo_test::scale_for_dpi(150, kTemplate.width);
        p.bed_margin = 40;
        p.upside_down = true;
        p.rotation_deg = rotation;
        cv::Mat aligned;
        QCOMPARE(align_to_template(scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), p).image,
                                   aligned),
                 1);
    }

    void missing_or_covered_corner_mark_is_refused_data() {
        QTest::addColumn<bool>("filled_in");
        QTest::addColumn<int>("damage");
        QTest::addColumn<ScanParams>("params");
        QTest::addColumn<int>("result");
        ScanParams p;
        p.scale = scorvo_test::scale_for_dpi(200, kTemplate.width);
        p.bed_margin = 40;
        p.rotation_deg = 1;
        QTest::newRow("bottom-right mark missing") << false << 0 << p << -2;
        // The filled answer box in that corner zone stands in for the mark; the sides disagree.
        QTest::newRow("bottom-right mark missing, filled box in its zone") << true << 0 << p << -1;
        QTest::newRow("top-left mark under a dark patch") << true << 1 << p << -2;
        QTest::newRow("bottom-left mark under white-out") << true << 2 << p << -2;
        p.shift = {0, -110};
        p.rotation_deg = 0;
        QTest::newRow("top marks cut off by the scan") << true << 3 << p << -2;
    }
    void missing_or_covered_corner_mark_is_refused() {
        QFETCH(bool, filled_in);
        QFETCH(int, damage);
        QFETCH(ScanParams, params);
        QFETCH(int, result);
        cv::Mat page = filled_in ? filled_in_page() : registration_page();
        switch (damage) {
        case 0:
            page(kMarkWindows[3]).setTo(cv::Scalar::all(255));
            break;
        case 1:
            page(cv::Rect(0, 0, 100, 100)).setTo(cv::Scalar::all(20));
            break;
        case 2:
            cv::circle(page, {10, 1113}, 14, cv::Scalar::all(250), cv::FILLED);
            break;
        default:
            break;
        }
        const auto scan = scorvo_test::simulate_scan(page, params);
        cv::Mat aligned;
        QCOMPARE(align_to_template(scan.image, aligned), result);
    }
};

SCORVO_TEST_CLASS(TestAlignSheet)
#include "test_align_sheet.moc"
