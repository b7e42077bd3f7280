/*
 * Draws squares and other shapes on blank sheets and checks which of them the square finder
 * reports and paints. Corners come back as a flat list, four to a square, and detect_squares also
 * paints what it found in pure green on its output image. A workspace made from the sheet has to
 * be passed in; it sets the searched area and holds the grey image being searched. The helpers
 * accept small shifts of the corners, while the tests of cosines and thresholds check the
 * underlying numbers directly.
 */
#include "squares/square_finder.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// The parameters are width first, but cv::Mat takes rows and then columns.
cv::Mat white_sheet(int width = 400, int height = 400) {
    return cv::Mat(height, width, CV_8UC3, cv::Scalar(255, 255, 255));
}

// Groups of four corners that each lie within `tolerance` pixels of a corner of `square`.
int groups_matching(const std::vector<cv::Point>& corners, const cv::Rect& square, int tolerance) {
    // Corners are the outermost pixels inside the square, hence the - 1: a 25 x 25 square at
    // (150,170) ends at (174,194).
    const cv::Point expected[] = {square.tl(),
                                  {square.x + square.width - 1, square.y},
                                  {square.x + square.width - 1, square.y + square.height - 1},
                                  {square.x, square.y + square.height - 1}};
    int matches = 0;
    // Steps from group to group; a tail of fewer than four points is ignored.
    for (size_t i = 0; i + 3 < corners.size(); i += 4) {
        bool all_near = true;
        for (size_t k = 0; k < 4; ++k) {
            // A corner may match whichever expected corner is close, so a group can start at any
            // corner and run in either direction.
            bool near = false;
            for (const cv::Point& e : expected)
                near = near || (std::abs(corners[i + k].x - e.x) <= tolerance &&
                                std::abs(corners[i + k].y - e.y) <= tolerance);
            all_near = all_near && near;
        }
        matches += all_near;
    }
    return matches;
}

// Counts exact pure green only, with no tolerance. The area must lie inside the image, because it
// is used to cut out part of it.
int green_pixels(const cv::Mat& image, const cv::Rect& area) {
    cv::Mat hits;
    cv::inRange(image(area), cv::Scalar(0, 255, 0), cv::Scalar(0, 255, 0), hits);
    return cv::countNonZero(hits);
}

} // namespace

// Lets a cv::Rect be used as a column of test data.
Q_DECLARE_METATYPE(cv::Rect)

class TestSquareFinder : public QObject {
    Q_OBJECT
private slots:
    void corner_cosine() {
        // The third point is the vertex and the other two are the ends of its arms, so a right
        // angle gives 0.
        QCOMPARE(square_corner_cosine({10, 0}, {0, 10}, {0, 0}), 0.0);
        QVERIFY(std::abs(square_corner_cosine({10, 0}, {20, 0}, {0, 0}) - 1.0) < 1e-9);
        QVERIFY(std::abs(square_corner_cosine({10, 0}, {-5, 0}, {0, 0}) + 1.0) < 1e-9);
        // The first arm has no length here. The result must be 0 and not the outcome of a division
        // by zero.
        QCOMPARE(square_corner_cosine({3, 3}, {7, 9}, {3, 3}), 0.0);
        // An almost right angle: 5 / 8660 is about 0.000577, which the factor 1000 brings to 0.577
        // for the comparison.
        QVERIFY(std::abs(square_corner_cosine({10, 0}, {5, 8660}, {0, 0}) * 1000 - 0.577) < 0.01);
    }

    void level_thresholds() {
        // These are the whole parts of 255 * (level + 1) / 11: level 1 gives 510 / 11 = 46.4, so
        // 46, and level 10 gives exactly 255.
        const int expected[] = {46, 69, 92, 115, 139, 162, 185, 208, 231, 255};
        for (int level = 1; level <= 10; ++level)
            QCOMPARE(square_level_threshold(level), expected[level - 1]);
    }

    void filled_squares_data() {
        QTest::addColumn<cv::Rect>("square");
        QTest::addColumn<bool>("found");
        QTest::newRow("25 x 25") << cv::Rect(150, 170, 25, 25) << true;
        QTest::newRow("20 x 30") << cv::Rect(100, 230, 20, 30) << true;
        // This shape and the next have right angles and strong contrast, so what sets them apart
        // from the accepted ones is their size, once too large and once too small.
        QTest::newRow("40 x 40, area 1600") << cv::Rect(150, 170, 40, 40) << false;
        QTest::newRow("10 x 10, area 100") << cv::Rect(150, 170, 10, 10) << false;
    }
    void filled_squares() {
        QFETCH(cv::Rect, square);
        QFETCH(bool, found);
        cv::Mat sheet = white_sheet();
        cv::rectangle(sheet, square, cv::Scalar(0, 0, 0), cv::FILLED);
        squares_workspace workspace = make_squares_workspace(sheet);
        // The sheet is both the image searched and the image painted on, so the green checks below
        // read the same sheet.
        const std::vector<cv::Point> corners = detect_squares(sheet, sheet, &workspace);
        QCOMPARE(corners.size() % 4, size_t(0));
        if (found) {
            QVERIFY(groups_matching(corners, square, 3) >= 1);
            // Painted: the square is now green, and the paint stays near it.
            QVERIFY(green_pixels(sheet, square) >= square.area() * 9 / 10);
            // The square grown by 5 pixels on each side: 25 x 25 at (150,170) becomes 35 x 35 at
            // (145,165). If the whole sheet has no more green than this area, no paint landed
            // elsewhere.
            cv::Rect near = square;
            near -= cv::Point(5, 5);
            near += cv::Size(10, 10);
            QCOMPARE(green_pixels(sheet, cv::Rect(0, 0, sheet.cols, sheet.rows)), green_pixels(sheet, near));
        } else {
            QVERIFY(corners.empty());
            QCOMPARE(green_pixels(sheet, cv::Rect(0, 0, sheet.cols, sheet.rows)), 0);
        }
    }

    void coloured_square_on_one_plane() {
        // A pure red square differs from the white paper on the blue and green planes only.
        cv::Mat sheet = white_sheet();
        const cv::Rect square(60, 80, 24, 24);
        cv::rectangle(sheet, square, cv::Scalar(0, 0, 255), cv::FILLED);
        const std::vector<cv::Point> corners = find_squares(sheet, make_squares_workspace(sheet));
        QVERIFY(groups_matching(corners, square, 3) >= 1);
    }

    void shapes_that_are_not_squares_data() {
        QTest::addColumn<QVector<cv::Point>>("polygon");
        // Side 30 at 60 degrees: area about 779, corners of 60 and 120 degrees.
        QTest::newRow("rhombus 60/120") << QVector<cv::Point>{{200, 150}, {230, 150}, {245, 176}, {215, 176}};
        // It has four corners but is concave at (212,165). Its area is 600 - 180 = 420.
        QTest::newRow("dart") << QVector<cv::Point>{{200, 150}, {240, 165}, {200, 180}, {212, 165}};
    }
    void shapes_that_are_not_squares() {
        QFETCH(QVector<cv::Point>, polygon);
        cv::Mat sheet = white_sheet();
        const std::vector<cv::Point> points(polygon.begin(), polygon.end());
        const double area = cv::contourArea(points);
        // Keeps the shapes at a size where squares are found, so that a rejection comes from their
        // form.
        QVERIFY(area > 200 && area < 1000);
        cv::fillPoly(sheet, std::vector<std::vector<cv::Point>>{points}, cv::Scalar(0, 0, 0), cv::LINE_8);
        QVERIFY(find_squares(sheet, make_squares_workspace(sheet)).empty());
    }

    void outside_the_searched_area_is_not_looked_at() {
        // An odd-height sheet: its last row is never searched, nor anything past the workspace.
        cv::Mat sheet = white_sheet(300, 301);
        // The square fills rows 270 to 294, inside a search height of 300 and wholly below one of
        // 260.
        cv::rectangle(sheet, cv::Rect(100, 270, 25, 25), cv::Scalar(0, 0, 0), cv::FILLED);
        squares_workspace workspace = make_squares_workspace(sheet);
        QCOMPARE(workspace.height, 300);
        // The square must be found at full height first; otherwise the empty result after lowering
        // the height would show nothing.
        QVERIFY(!find_squares(sheet, workspace).empty());
        workspace.height = 260;
        QVERIFY(find_squares(sheet, workspace).empty());
    }

    void nothing_found_paints_nothing() {
        cv::Mat sheet = white_sheet();
        cv::circle(sheet, cv::Point(200, 200), 30, cv::Scalar(0, 0, 0), cv::FILLED);
        // A deep copy is needed, since a plain cv::Mat assignment would share its pixels with the
        // sheet and hide any paint.
        const cv::Mat before = sheet.clone();
        squares_workspace workspace = make_squares_workspace(sheet);
        QVERIFY(detect_squares(sheet, sheet, &workspace).empty());
        // The comparison yields three channels, and countNonZero accepts only one, so the result
        // is viewed as a single channel first.
        QCOMPARE(cv::countNonZero(cv::Mat(sheet != before).reshape(1)), 0);
    }

    void workspace_images_are_the_callers() {
        cv::Mat sheet = white_sheet();
        cv::rectangle(sheet, cv::Rect(50, 50, 25, 25), cv::Scalar(0, 0, 0), cv::FILLED);
        squares_workspace workspace = make_squares_workspace(sheet);
        // The address of the pixels is noted to show that the search writes into this buffer and
        // does not replace it with a new one.
        const uchar* plane = workspace.plane_image.data;
        find_squares(sheet, workspace);
        QCOMPARE(workspace.plane_image.data, plane);
        // The grey image searched, smoothed: dark where the square is.
        QVERIFY(workspace.plane_image.at<uchar>(62, 62) < 50);
        QVERIFY(workspace.plane_image.at<uchar>(200, 200) > 200);
    }

    void full_sheet_of_printed_squares() {
        // A working sheet of 1488 x 2105 with a grid of printed squares of 24 x 24 pixels.
        cv::Mat sheet(2105, 1488, CV_8UC3, cv::Scalar(250, 250, 250));
        std::vector<cv::Rect> printed;
        // 64 squares, far enough apart not to affect each other; the last begins at (1200,1850),
        // well inside the sheet.
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 4; ++column)
                printed.emplace_back(150 + column * 350, 200 + row * 110, 24, 24);
        for (const cv::Rect& square : printed)
            cv::rectangle(sheet, square, cv::Scalar(20, 20, 20), cv::FILLED);
        squares_workspace workspace = make_squares_workspace(sheet);
        QCOMPARE(workspace.height, 2104);
        QElapsedTimer timer;
        timer.start();
        detect_squares(sheet, sheet, &workspace);
        // The time is read before the checks, so it covers the detection alone.
        const qint64 elapsed = timer.elapsed();
        for (const cv::Rect& square : printed)
            QVERIFY(green_pixels(sheet, square) >= square.area() * 9 / 10);
        // The limit is wide, so that only a drastic slowdown fails the test; the measured time is
        // printed when it passes.
        QVERIFY2(elapsed < 60000, qPrintable(QString::number(elapsed)));
        qDebug("full sheet: %lld ms", elapsed);
    }
};

SCORVO_TEST_CLASS(TestSquareFinder)
#include "test_square_finder.moc"
