/*
 * Searches a sheet for printed squares only in windows round their expected places. The sheet is
 * smoothed once; the windows are then searched in parallel, each with its own scratch images and
 * result list, and each stops at the first pass that yields an agreeing square. The lists are
 * joined afterwards in the order of the expected squares, so the result does not depend on thread
 * timing.
 */
#include "squares/square_windows.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// The tolerance is a quarter of the expected size in whole pixels, but at least 3: 40 accepts 30
// to 50, while 8 accepts 5 to 11.
bool near(int value, int expected) {
    return std::abs(value - expected) <= std::max(3, expected / 4);
}

// Whether the four corners at `corners` make a square of the expected one's size near its place.
bool agrees(const cv::Point* corners, const cv::Rect& expected, int margin) {
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point>(corners, corners + 4));
    const cv::Point centre = (box.tl() + box.br()) / 2;
    const cv::Point expected_centre = (expected.tl() + expected.br()) / 2;
    return near(box.width, expected.width) && near(box.height, expected.height) &&
           std::abs(centre.x - expected_centre.x) <= margin &&
           std::abs(centre.y - expected_centre.y) <= margin;
}

// The squares of one window, pass by pass until one finds the expected square.
bool search_window(const cv::Mat& smoothed, const cv::Rect& window, const cv::Rect& expected, int margin,
                   std::vector<cv::Point>& squares) {
    cv::Mat plane_image;
    cv::Mat contour_image;
    for (int plane = 0; plane < 3; ++plane) {
        cv::extractChannel(smoothed(window), plane_image, plane);
        for (int level = 0; level < kSquareLevels; ++level) {
            // Only the corners this pass appends are tested; squares from earlier passes did not
            // agree, yet they stay in the list.
            const size_t before = squares.size();
            find_level_squares(plane_image, level, contour_image, window.tl(), squares);
            for (size_t i = before; i + 3 < squares.size(); i += 4)
                if (agrees(&squares[i], expected, margin))
                    return true;
        }
    }
    return false;
}

} // namespace

WindowedSquares find_squares_in_windows(const cv::Mat& image, const std::vector<cv::Rect>& expected,
                                        int margin, squares_workspace& workspace) {
    WindowedSquares result;
    // On failure the result is returned before agreed is sized, so agreed is then empty rather
    // than one false per expected square.
    if (!smooth_for_squares(image, workspace))
        return result;
    const cv::Mat& smoothed = workspace.smoothed;
    const cv::Rect area(0, 0, smoothed.cols, smoothed.rows);
    std::vector<cv::Rect> windows;
    std::vector<cv::Rect> searched;
    std::vector<size_t> index;
    result.agreed.assign(expected.size(), false);
    for (const cv::Rect& e : expected) {
        const cv::Rect window =
            cv::Rect(e.x - margin, e.y - margin, e.width + 2 * margin, e.height + 2 * margin) & area;
        // A window clipped to under 3 pixels is left out, and its expected square keeps false in
        // agreed.
        if (window.width < 3 || window.height < 3)
            continue;
        windows.push_back(window);
        searched.push_back(e);
        index.push_back(size_t(&e - expected.data()));
    }
    result.windows = int(windows.size());

    std::vector<std::vector<cv::Point>> found(windows.size());
    // One char per window, because a vector of bool packs its bits and parallel writes to
    // neighbouring elements would race.
    std::vector<char> agreed(windows.size(), 0);
    cv::parallel_for_(cv::Range(0, int(windows.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            agreed[size_t(i)] =
                search_window(smoothed, windows[size_t(i)], searched[size_t(i)], margin, found[size_t(i)]);
    });
    for (size_t i = 0; i < windows.size(); ++i) {
        result.found += agreed[i];
        result.agreed[index[i]] = agreed[i] != 0;
        result.squares.insert(result.squares.end(), found[i].begin(), found[i].end());
    }
    return result;
}
