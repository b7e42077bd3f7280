#include "squares/square_finder.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace {

constexpr int kLevels = 11;
constexpr double kCannyLow = 20;
constexpr double kCannyHigh = 100;
constexpr int kCannyAperture = 3;
constexpr double kApproximationShare = 0.08;
constexpr double kMinArea = 200;
constexpr double kMaxArea = 1000;
constexpr double kMaxCosine = 0.3;

bool is_square(const std::vector<cv::Point>& polygon) {
    if (polygon.size() != 4)
        return false;
    const double area = std::fabs(cv::contourArea(polygon));
    if (!(area > kMinArea && area < kMaxArea) || !cv::isContourConvex(polygon))
        return false;
    // The angles at v[1], v[2] and v[3].
    double max_cosine = 0;
    for (int i = 2; i < 5; ++i) {
        const double cosine = std::fabs(square_corner_cosine(polygon[i % 4], polygon[i - 2], polygon[i - 1]));
        max_cosine = std::max(max_cosine, cosine);
    }
    return max_cosine < kMaxCosine;
}

// The approximated polygon's corners are points of the contour, so its area is at most that of the
// contour's bounding box between corner pixels: a contour whose box cannot hold kMinArea never
// approximates to a square, and is passed over without approximating it.
bool may_hold_a_square(const std::vector<cv::Point>& contour) {
    if (contour.size() < 4)
        return false;
    const cv::Rect box = cv::boundingRect(contour);
    return double(box.width - 1) * double(box.height - 1) > kMinArea;
}

// The squares of the smoothed grey sheet, level by level, appended to `squares`.
void find_level_squares(const cv::Mat& plane_image, cv::Mat& contour_image, std::vector<cv::Point>& squares) {
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Point> polygon;
    for (int level = 0; level < kLevels; ++level) {
        if (level == 0) {
            // Canny catches squares with a gradient shading; dilation closes gaps in their edges.
            cv::Canny(plane_image, contour_image, kCannyLow, kCannyHigh, kCannyAperture);
            cv::dilate(contour_image, contour_image, cv::Mat());
        } else {
            // No byte lies above 255: the last level's image is empty and holds no contour.
            if (square_level_threshold(level) >= 255)
                continue;
            cv::threshold(plane_image, contour_image, square_level_threshold(level), 255, cv::THRESH_BINARY);
        }
        contours.clear();
        cv::findContours(contour_image, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        for (const std::vector<cv::Point>& contour : contours) {
            if (!may_hold_a_square(contour))
                continue;
            cv::approxPolyDP(contour, polygon, cv::arcLength(contour, true) * kApproximationShare, true);
            if (is_square(polygon))
                squares.insert(squares.end(), polygon.begin(), polygon.end());
        }
    }
}

} // namespace

squares_workspace make_squares_workspace(const cv::Mat& sheet) {
    squares_workspace workspace;
    workspace.width = sheet.cols & ~1;
    workspace.height = sheet.rows & ~1;
    workspace.contour_image.create(workspace.height, workspace.width, CV_8UC1);
    workspace.half_image.create(workspace.height / 2, workspace.width / 2, CV_8UC1);
    workspace.plane_image.create(workspace.height, workspace.width, CV_8UC1);
    return workspace;
}

double square_corner_cosine(cv::Point pt1, cv::Point pt2, cv::Point pt0) {
    const int dx1 = pt1.x - pt0.x;
    const int dy1 = pt1.y - pt0.y;
    const int dx2 = pt2.x - pt0.x;
    const int dy2 = pt2.y - pt0.y;
    return (static_cast<double>(dx1) * dx2 + static_cast<double>(dy1) * dy2) /
           std::sqrt((static_cast<double>(dx1) * dx1 + static_cast<double>(dy1) * dy1) *
                         (static_cast<double>(dx2) * dx2 + static_cast<double>(dy2) * dy2) +
                     1e-10);
}

int square_level_threshold(int level) {
    return (level + 1) * 255 / kLevels;
}

std::vector<cv::Point> find_squares(const cv::Mat& image, squares_workspace workspace) {
    std::vector<cv::Point> squares;
    if (image.dims != 2 || image.type() != CV_8UC3)
        return squares;
    // Never search past the sheet, and keep the area even for the pyramid step.
    const int width = std::min(workspace.width, image.cols) & ~1;
    const int height = std::min(workspace.height, image.rows) & ~1;
    if (width <= 0 || height <= 0)
        return squares;
    workspace.contour_image.create(height, width, CV_8UC1);
    workspace.half_image.create(height / 2, width / 2, CV_8UC1);
    workspace.plane_image.create(height, width, CV_8UC1);

    // The sheet is grey by now (the alignment blackens coloured pixels): its grey image stands for
    // the three colour planes, which differ by no more than the scanner's colour noise. Smoothing by
    // one Gaussian pyramid step down and back up removes noise before the search.
    cv::Mat& grey = workspace.plane_image;
    cv::cvtColor(image(cv::Rect(0, 0, width, height)), grey, cv::COLOR_BGR2GRAY);
    cv::pyrDown(grey, workspace.half_image, workspace.half_image.size());
    cv::pyrUp(workspace.half_image, grey, grey.size());
    find_level_squares(grey, workspace.contour_image, squares);
    return squares;
}

void draw_squares(cv::Mat& image, const std::vector<cv::Point>& squares) {
    std::cout << "squares->total2: " << squares.size() << std::endl;
    // A square found on several planes and levels comes with the same corners each time, and every
    // rectangle is painted in the one colour: each distinct one is painted once.
    std::vector<std::array<int, 4>> corners;
    corners.reserve(squares.size() / 4);
    for (size_t i = 0; i + 3 < squares.size(); i += 4)
        corners.push_back({squares[i].x, squares[i].y, squares[i + 2].x, squares[i + 2].y});
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    for (const std::array<int, 4>& c : corners)
        cv::rectangle(image, cv::Point(c[0], c[1]), cv::Point(c[2], c[3]), cv::Scalar(0, 255, 0), cv::FILLED,
                      cv::LINE_8, 0);
}

std::vector<cv::Point> detect_squares(const cv::Mat& image, cv::Mat& canvas, squares_workspace* workspace) {
    squares_workspace own;
    if (workspace == nullptr) {
        own.width = image.cols;
        own.height = image.rows;
        workspace = &own;
    }
    std::vector<cv::Point> squares = find_squares(image, *workspace);
    draw_squares(canvas, squares);
    return squares;
}
