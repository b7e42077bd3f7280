#include "omr/undistort_squares.h"

#include "squares/region_labelling.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Boxes whose best region holds no more pixels than this stay where they are.
constexpr int kMinSquarePixels = 20;

// x offset, y offset, question flag, missing flag.
using GridEntry = std::array<int, 4>;
using OffsetGrid = std::vector<std::vector<std::vector<GridEntry>>>;

} // namespace

void paint_printed_squares(cv::Mat& sheet, squares_workspace* workspace) {
    detect_squares(sheet, sheet, workspace);
}

cv::Mat green_square_image(const cv::Mat& painted_sheet, cv::Size size) {
    cv::Mat scaled;
    cv::resize(painted_sheet, scaled, size, 0, 0, cv::INTER_LINEAR);
    for (int y = 0; y < scaled.rows; ++y) {
        cv::Vec3b* row = scaled.ptr<cv::Vec3b>(y);
        for (int x = 0; x < scaled.cols; ++x) {
            const cv::Vec3b p = row[x];
            const bool green = p[0] < 20 && p[1] > 200 && p[2] < 20;
            row[x] = green ? cv::Vec3b(255, 255, 255) : cv::Vec3b(0, 0, 0);
        }
    }
    return scaled;
}

MissingSquares snap_boxes_to_squares(const cv::Mat& squares, box_rows& boxes) {
    const size_t row_length = boxes.isEmpty() ? 0 : size_t(boxes.first().size());
    MissingSquares missing(size_t(boxes.size()), std::vector<int>(row_length, 0));

    // Only white regions are printed squares; the black background (or a black pocket cut off by
    // squares) must never pull a box onto itself, nor may the region at the sheet's first pixel.
    cv::Mat white;
    cv::extractChannel(squares, white, 0);
    cv::compare(white, 255, white, cv::CMP_EQ);
    cv::Mat label_image;
    cv::Mat stats;
    cv::Mat centroids;
    const int region_count = label_regions_in_raster_order(white, label_image, stats, centroids, 8);
    const int white_pixels = cv::countNonZero(white);
    // One region of one colour covers the whole sheet: no square stands out of it.
    const bool uniform = white_pixels == 0 || white_pixels == int(white.total());
    const int32_t first_region = region_count > 0 ? label_image.at<int32_t>(0, 0) : 0;

    std::vector<int> counts(size_t(std::max(region_count, 1)), 0);
    std::vector<int32_t> touched;
    for (int r = 0; r < boxes.size(); ++r) {
        box_row& row = boxes[r];
        for (int k = 0; k < row.size(); ++k) {
            box_rect& box = row[k];
            const auto mark_missing = [&] {
                if (size_t(k) < missing[size_t(r)].size())
                    missing[size_t(r)][size_t(k)] = 1;
            };
            if (uniform) {
                mark_missing();
                continue;
            }
            // Pixels strictly inside the box.
            const int x_from = std::max(box.x1 + 1, 0);
            const int x_to = std::min(box.x2, squares.cols);
            const int y_from = std::max(box.y1 + 1, 0);
            const int y_to = std::min(box.y2, squares.rows);
            touched.clear();
            for (int y = y_from; y < y_to; ++y) {
                const int32_t* row_labels = label_image.ptr<int32_t>(y);
                for (int x = x_from; x < x_to; ++x) {
                    const int32_t label = row_labels[x];
                    if (label == 0 || label == first_region)
                        continue;
                    if (counts[size_t(label)]++ == 0)
                        touched.push_back(label);
                }
            }
            int32_t best = 0;
            int best_count = 0;
            for (int32_t label : touched) {
                if (counts[size_t(label)] > best_count ||
                    (counts[size_t(label)] == best_count && label < best)) {
                    best = label;
                    best_count = counts[size_t(label)];
                }
                counts[size_t(label)] = 0;
            }
            if (best_count <= kMinSquarePixels) {
                mark_missing();
                continue;
            }
            // The centroid as the mean of the region's pixels, cut to whole pixels.
            const cv::Point c(int(centroids.at<double>(best, 0)), int(centroids.at<double>(best, 1)));
            // A box filled in solid hides its own printed square; the most pixels inside it may then
            // belong to the next option's square. A square whose centre lies outside the box is not
            // this box's square: the box keeps its aligned place instead of reading its neighbour.
            if (c.x < box.x1 || c.x > box.x2 || c.y < box.y1 || c.y > box.y2) {
                mark_missing();
                continue;
            }
            const int hw = (box.x2 - box.x1) / 2;
            const int hh = (box.y2 - box.y1) / 2;
            box = box_rect{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
        }
    }
    return missing;
}

void spread_square_offsets(box_rows& boxes, const box_rows& template_boxes, const MissingSquares& missing,
                           int boxes_per_row, int rows_per_column, int columns,
                           const std::vector<bool>& exclusion_flags) {
    if (boxes_per_row <= 0 || rows_per_column <= 0 || columns <= 0)
        return;
    const auto position_clear = [&](int q) {
        const int col = q / rows_per_column;
        const int index = col * rows_per_column + q % rows_per_column;
        return col < columns && size_t(index) < exclusion_flags.size() && !exclusion_flags[size_t(index)];
    };
    const auto usable = [&](int q) {
        return q < boxes.size() && q < template_boxes.size() && size_t(q) < missing.size() &&
               position_clear(q);
    };

    OffsetGrid grid(
        size_t(columns),
        std::vector<std::vector<GridEntry>>(
            size_t(rows_per_column), std::vector<GridEntry>(size_t(boxes_per_row), GridEntry{0, 0, 0, 0})));
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < rows_per_column; ++row) {
            const size_t index = size_t(col * rows_per_column + row);
            const int flag = index >= exclusion_flags.size() || exclusion_flags[index] ? 1 : 0;
            for (GridEntry& entry : grid[size_t(col)][size_t(row)])
                entry[2] = flag;
        }

    for (int q = 0; q < boxes.size(); ++q) {
        if (!usable(q))
            continue;
        std::vector<GridEntry>& entries = grid[size_t(q / rows_per_column)][size_t(q % rows_per_column)];
        const int n = std::min({int(boxes[q].size()), int(template_boxes[q].size()), boxes_per_row});
        for (int k = 0; k < n; ++k) {
            entries[size_t(k)][0] = template_boxes[q][k].x1 - boxes[q][k].x1;
            entries[size_t(k)][1] = template_boxes[q][k].y1 - boxes[q][k].y1;
            entries[size_t(k)][3] = size_t(k) < missing[size_t(q)].size() ? missing[size_t(q)][size_t(k)] : 1;
        }
    }

    const OffsetGrid found = grid;
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < rows_per_column; ++row)
            for (int k = 0; k < boxes_per_row; ++k) {
                if (found[size_t(col)][size_t(row)][size_t(k)][3] != 1)
                    continue;
                int sx = 0;
                int sy = 0;
                int n = 0;
                const auto add = [&](int r, int c) {
                    if (r < 0 || r >= rows_per_column || c < 0 || c >= boxes_per_row)
                        return;
                    const GridEntry& e = found[size_t(col)][size_t(r)][size_t(c)];
                    if (e[3] != 0)
                        return;
                    sx += e[0];
                    sy += e[1];
                    ++n;
                };
                add(row - 1, k);
                add(row + 1, k);
                add(row, k - 1);
                add(row, k + 1);
                if (n > 0) {
                    grid[size_t(col)][size_t(row)][size_t(k)][0] = sx / n;
                    grid[size_t(col)][size_t(row)][size_t(k)][1] = sy / n;
                }
            }

    for (int q = 0; q < boxes.size(); ++q) {
        if (!usable(q))
            continue;
        const std::vector<GridEntry>& entries =
            grid[size_t(q / rows_per_column)][size_t(q % rows_per_column)];
        const int n = std::min({int(boxes[q].size()), int(template_boxes[q].size()), boxes_per_row});
        for (int k = 0; k < n; ++k) {
            const box_rect& t = template_boxes[q][k];
            const int dx = entries[size_t(k)][0];
            const int dy = entries[size_t(k)][1];
            boxes[q][k] = box_rect{t.x1 - dx, t.y1 - dy, t.x2 - dx, t.y2 - dy};
        }
    }
}

void draw_box_mask(cv::Mat& mask, const box_rows& boxes) {
    mask.create(kSheetHeight, kSheetWidth, CV_8UC1);
    mask.setTo(cv::Scalar::all(255));
    const cv::Rect image(0, 0, mask.cols, mask.rows);
    for (const box_row& row : boxes)
        for (const box_rect& box : row) {
            const cv::Rect inside = cv::Rect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1) & image;
            if (inside.area() > 0)
                mask(inside).setTo(cv::Scalar::all(0));
        }
}

MissingSquares correct_distortion_squares(cv::Mat& sheet, cv::Mat& mask, box_rows& boxes,
                                          const box_rows& template_boxes, squares_workspace* workspace,
                                          int boxes_per_row, int rows_per_column, int columns,
                                          const std::vector<bool>& exclusion_flags,
                                          cv::Mat* printed_squares) {
    paint_printed_squares(sheet, workspace);
    const cv::Mat squares = green_square_image(sheet, cv::Size(kSheetWidth, kSheetHeight));
    MissingSquares missing = snap_boxes_to_squares(squares, boxes);
    spread_square_offsets(boxes, template_boxes, missing, boxes_per_row, rows_per_column, columns,
                          exclusion_flags);
    draw_box_mask(mask, boxes);
    if (printed_squares)
        *printed_squares = squares;
    return missing;
}
