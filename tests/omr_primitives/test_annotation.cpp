/*
 * Draws rings, an ellipse and a result line on blank white pages and checks them by probing single
 * pixels and counting exact colours. Each test makes its own page with white_sheet, so none
 * depends on another's drawing. The summary test runs once per row of summary_data and compares
 * its numbers with the same text put by cv::putText on a second page. Colours are in OpenCV's
 * blue, green, red order.
 */
#include "omr/annotation.h"
#include "test_registry.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

namespace {

cv::Mat white_sheet() {
    return cv::Mat(1124, 795, CV_8UC3, cv::Scalar(255, 255, 255));
}

// The colour serves as both bounds of cv::inRange, so a pixel blended by anti-aliasing does not
// count.
int count_colour(const cv::Mat& image, const cv::Scalar& colour) {
    cv::Mat hits;
    cv::inRange(image, colour, colour, hits);
    return cv::countNonZero(hits);
}

// The pixels of one colour inside a band of the summary line.
cv::Mat colour_patch(const cv::Mat& image, int x, int width, const cv::Scalar& colour) {
    cv::Mat hits;
    cv::inRange(image(cv::Rect(x, 0, width, 60)), colour, colour, hits);
    return hits;
}

} // namespace

class TestAnnotation : public QObject {
    Q_OBJECT
private slots:
    void circle_is_a_red_ring() {
        cv::Mat sheet = white_sheet();
        draw_box_circle(sheet, 300, 400, kCircleRed);
        const cv::Vec3b red(0, 0, 255);
        // Pixels are addressed as (row, column), so the centre x 300, y 400 is at(400, 300) and
        // this probe lies 15 pixels to its right.
        QCOMPARE(sheet.at<cv::Vec3b>(400, 315), red);
        QCOMPARE(sheet.at<cv::Vec3b>(385, 300), red);
        QCOMPARE(sheet.at<cv::Vec3b>(400, 300), cv::Vec3b(255, 255, 255)); // not filled
        QCOMPARE(sheet.at<cv::Vec3b>(400, 319), cv::Vec3b(255, 255, 255));
        cv::Mat hits;
        cv::inRange(sheet, cv::Scalar(0, 0, 255), cv::Scalar(0, 0, 255), hits);
        const cv::Rect bounds = cv::boundingRect(hits);
        // A side of 33 to 37 means an outer radius of 16 to 18, as 2 * 16 + 1 = 33 and 2 * 18 + 1
        // = 37.
        QVERIFY(bounds.width >= 33 && bounds.width <= 37);
        QCOMPARE(bounds.width, bounds.height);
    }

    void circle_near_the_border_is_clipped() {
        cv::Mat sheet = white_sheet();
        // With the centre at x 5 the left of the ring would fall at x -10, so it is cut at column
        // 0, while the right side stays at x 20.
        draw_box_circle(sheet, 5, 500, kCircleGreen);
        QCOMPARE(sheet.at<cv::Vec3b>(500, 20), cv::Vec3b(0, 255, 0));
        QVERIFY(count_colour(sheet.col(0), cv::Scalar(0, 255, 0)) > 0);
        QVERIFY(count_colour(sheet, cv::Scalar(0, 255, 0)) > 0);
    }

    void ellipse_rings_an_answer_row() {
        cv::Mat sheet = white_sheet();
        draw_box_ellipse(sheet, 397, 500, kCircleRed);
        const cv::Vec3b red(0, 0, 255);
        const cv::Vec3b white(255, 255, 255);
        // The half axes are 100 and 15: 397 - 100 = 297 and 500 - 15 = 485. The white probes one
        // pixel further out fix the outer edge of the stroke.
        QCOMPARE(sheet.at<cv::Vec3b>(500, 297), red);
        QCOMPARE(sheet.at<cv::Vec3b>(500, 497), red);
        QCOMPARE(sheet.at<cv::Vec3b>(485, 397), red);
        QCOMPARE(sheet.at<cv::Vec3b>(515, 397), red);
        QCOMPARE(sheet.at<cv::Vec3b>(500, 296), white);
        QCOMPARE(sheet.at<cv::Vec3b>(500, 498), white);
        QCOMPARE(sheet.at<cv::Vec3b>(484, 397), white);
        QCOMPARE(sheet.at<cv::Vec3b>(500, 397), white);
    }

    void summary_data() {
        QTest::addColumn<unsigned>("ok");
        QTest::addColumn<unsigned>("wrong");
        QTest::addColumn<unsigned>("questions");
        QTest::addColumn<QString>("ok_text");
        QTest::addColumn<QString>("wrong_text");
        QTest::addColumn<QString>("blank_text");
        QTest::newRow("exam") << 12u << 5u << 20u << "12"
                              << "5"
                              << "3";
        QTest::newRow("survey zeros") << 0u << 0u << 0u << "0"
                                      << "0"
                                      << "0";
        // 22 counted answers against 20 questions leave 20 - 15 - 7 = -2, so a negative blank
        // count must be printed although the three inputs are unsigned.
        QTest::newRow("over-counted") << 15u << 7u << 20u << "15"
                                      << "7"
                                      << "-2";
    }
    void summary() {
        QFETCH(unsigned, ok);
        QFETCH(unsigned, wrong);
        QFETCH(unsigned, questions);
        QFETCH(QString, ok_text);
        QFETCH(QString, wrong_text);
        QFETCH(QString, blank_text);
        cv::Mat sheet = white_sheet();
        draw_result_summary(sheet, ok, wrong, questions);

        // Each count must look exactly like that number written alone in its place and colour.
        const auto expect = [&](const QString& text, int x, int width, const cv::Scalar& colour) {
            cv::Mat alone = white_sheet();
            cv::putText(alone, text.toStdString(), cv::Point(x, 40), cv::FONT_HERSHEY_SIMPLEX, 1.0, colour, 2,
                        cv::LINE_8);
            const cv::Mat got = colour_patch(sheet, x, width, colour);
            const cv::Mat want = colour_patch(alone, x, width, colour);
            // Two empty bands would compare equal, so the wanted band must hold some pixels of the
            // colour before the match means anything.
            return cv::countNonZero(want) > 0 && cv::countNonZero(got != want) == 0;
        };
        QVERIFY(expect(ok_text, 270, 120, cv::Scalar(0, 255, 0)));
        QVERIFY(expect(wrong_text, 520, 70, cv::Scalar(0, 0, 255)));
        QVERIFY(expect(blank_text, 720, 75, cv::Scalar(255, 0, 0)));
        // The labels: black "Res: " at the left, nothing written below the summary line.
        QVERIFY(count_colour(sheet(cv::Rect(40, 0, 100, 60)), cv::Scalar(0, 0, 0)) > 0);
        QCOMPARE(count_colour(sheet(cv::Rect(0, 60, 795, 1064)), cv::Scalar(255, 255, 255)), 795 * 1064);
    }
};

SCORVO_TEST_CLASS(TestAnnotation)
#include "test_annotation.moc"
