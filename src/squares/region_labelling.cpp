/*
 * Finds connected regions by scanning row by row and flood-filling from each pixel not yet taken,
 * so that a whole region is gathered before the scan moves on. The fills keep their own stack,
 * which spares the call stack on large regions. They differ in how they remember visited pixels:
 * fill_region writes a label grid, fill_clearing zeroes the mask itself. Both mask routines clear
 * the frame first and so need no bounds tests, while the colour routine tests them.
 * label_regions_in_raster_order leaves the labelling to OpenCV and only renumbers its result.
 */
#include "squares/region_labelling.h"

#include <opencv2/imgproc.hpp>

#include <cstring>

namespace {

struct Step {
    int dx;
    int dy;
};

// Neighbours column by column from the left, top to bottom within a column.
constexpr Step kEightNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
// The order of the steps decides the order of the points within a region, so changing it changes
// the lists that callers receive.
constexpr Step kFourNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

struct Neighbourhood {
    const Step* steps;
    int count;
};

Neighbourhood neighbourhood(int connectivity) {
    if (connectivity == 4)
        return {kFourNeighbours, 4};
    return {kEightNeighbours, 8};
}

// The fill shared by both routines, on pixels of `channels` bytes. Neighbours outside the image
// are passed over only when `check_bounds` is set; the mask labelling knows that there are none.
template <int channels, bool check_bounds>
void fill_region(cv::Point seed, int32_t label, const cv::Mat& image, std::vector<int32_t>& labels,
                 std::vector<cv::Point>& region, std::vector<cv::Point>& stack, Neighbourhood around) {
    const int64_t x_size = image.cols;
    const int64_t y_size = image.rows;
    const int64_t step = static_cast<int64_t>(image.step[0]);
    int64_t label_offsets[8];
    int64_t data_offsets[8];
    for (int i = 0; i < around.count; ++i) {
        // Labels are packed while image rows may be padded, so each needs its own offsets. For the
        // step (-1, -1) with 100 columns, three channels and rows of 304 bytes, they are -101
        // labels and -307 bytes.
        label_offsets[i] = around.steps[i].dy * x_size + around.steps[i].dx;
        data_offsets[i] = around.steps[i].dy * step + around.steps[i].dx * channels;
    }

    stack.push_back(seed);
    while (!stack.empty()) {
        const cv::Point p = stack.back();
        stack.pop_back();
        int32_t* const own = labels.data() + p.y * x_size + p.x;
        const uint8_t* const value = image.data + p.y * step + p.x * channels;
        // True only for the seed: other pixels are labelled when they are pushed, which keeps a
        // pixel from entering the stack twice.
        if (*own == 0) {
            *own = label;
            region.push_back(p);
        }
        for (int i = 0; i < around.count; ++i) {
            const cv::Point q(p.x + around.steps[i].dx, p.y + around.steps[i].dy);
            if (check_bounds && (q.x < 0 || q.y < 0 || q.x >= x_size || q.y >= y_size))
                continue;
            int32_t* const other = own + label_offsets[i];
            // All channels must match exactly. In a mask the cleared frame holds 0 and so never
            // matches a nonzero region, which stops the fill there.
            if (*other != 0 || std::memcmp(value + data_offsets[i], value, channels) != 0)
                continue;
            *other = label;
            region.push_back(q);
            stack.push_back(q);
        }
    }
}

// fill_region on a one-channel mask, with "labelled" meaning cleared: the region's pixels all hold
// the seed's nonzero value until they are labelled, and none lies on the image's cleared frame.
void fill_clearing(cv::Point seed, cv::Mat& mask, std::vector<cv::Point>& region,
                   std::vector<cv::Point>& stack, Neighbourhood around) {
    const int64_t step = static_cast<int64_t>(mask.step[0]);
    int64_t offsets[8];
    for (int i = 0; i < around.count; ++i)
        offsets[i] = around.steps[i].dy * step + around.steps[i].dx;
    // Read before the loop clears the seed.
    const uint8_t value = mask.data[seed.y * step + seed.x];
    stack.push_back(seed);
    while (!stack.empty()) {
        const cv::Point p = stack.back();
        stack.pop_back();
        uint8_t* const own = mask.data + p.y * step + p.x;
        if (*own != 0) {
            *own = 0;
            region.push_back(p);
        }
        for (int i = 0; i < around.count; ++i) {
            uint8_t* const other = own + offsets[i];
            // The value is nonzero, so this one test turns away background, frame and pixels
            // already cleared.
            if (*other != value)
                continue;
            *other = 0;
            const cv::Point q(p.x + around.steps[i].dx, p.y + around.steps[i].dy);
            region.push_back(q);
            stack.push_back(q);
        }
    }
}

// Writes through to the mask's own pixels. The mask must not be empty; with a single row both row
// calls clear row 0.
void clear_frame(cv::Mat& mask) {
    mask.row(0).setTo(0);
    mask.row(mask.rows - 1).setTo(0);
    mask.col(0).setTo(0);
    mask.col(mask.cols - 1).setTo(0);
}

} // namespace

void detect_CCs_clearing(cv::Mat& mask, RegionList& regions, int connectivity) {
    if (mask.dims != 2 || mask.type() != CV_8UC1 || mask.empty())
        return;
    clear_frame(mask);
    const Neighbourhood around = neighbourhood(connectivity);
    std::vector<cv::Point> stack;
    for (int y = 1; y < mask.rows - 1; ++y) {
        const uint8_t* row = mask.ptr<uint8_t>(y);
        for (int x = 1; x < mask.cols - 1; ++x) {
            // The fill clears pixels in this same row data, so those of an earlier region read 0
            // here and start no second one.
            if (row[x] == 0)
                continue;
            regions.emplace_back();
            fill_clearing(cv::Point(x, y), mask, regions.back(), stack, around);
        }
    }
}

void detect_CCs(cv::Mat& mask, std::vector<int32_t>& labels, RegionList& regions, int connectivity) {
    const int64_t x_size = mask.cols;
    const int64_t y_size = mask.rows;
    // Done before the type check, so that no labels of an earlier call survive a rejected mask.
    labels.assign(static_cast<size_t>(x_size * y_size), 0);
    if (mask.dims != 2 || mask.type() != CV_8UC1 || x_size <= 0 || y_size <= 0)
        return;

    clear_frame(mask);

    // With the frame cleared every nonzero pixel lies inside it, so all its neighbours are in the image.
    const Neighbourhood around = neighbourhood(connectivity);
    std::vector<cv::Point> stack;
    // Starts at 1 because 0 marks an unlabelled pixel. As regions is appended to, label k belongs
    // to entry k - 1 only if the list came in empty.
    int32_t label = 1;
    for (int y = 1; y < y_size - 1; ++y) {
        const uint8_t* row = mask.ptr<uint8_t>(y);
        const int32_t* row_labels = labels.data() + y * x_size;
        for (int x = 1; x < x_size - 1; ++x) {
            if (row[x] == 0 || row_labels[x] != 0)
                continue;
            regions.emplace_back();
            fill_region<1, false>(cv::Point(x, y), label, mask, labels, regions.back(), stack, around);
            ++label;
        }
    }
}

void label_regions_b(const cv::Mat& image, std::vector<int32_t>& labels, RegionList& regions,
                     int connectivity) {
    const int64_t x_size = image.cols;
    const int64_t y_size = image.rows;
    labels.assign(static_cast<size_t>(x_size * y_size), 0);
    if (image.dims != 2 || image.type() != CV_8UC3 || x_size <= 0 || y_size <= 0)
        return;

    const Neighbourhood around = neighbourhood(connectivity);
    std::vector<cv::Point> stack;
    int32_t label = 1;
    // The scan includes the border, since no frame is cleared here and black is a colour like the
    // others.
    for (int y = 0; y < y_size; ++y) {
        const int32_t* row_labels = labels.data() + y * x_size;
        for (int x = 0; x < x_size; ++x) {
            if (row_labels[x] != 0)
                continue;
            regions.emplace_back();
            fill_region<3, true>(cv::Point(x, y), label, image, labels, regions.back(), stack, around);
            ++label;
        }
    }
}

int label_regions_in_raster_order(const cv::Mat& mask, cv::Mat& labels, cv::Mat& stats, cv::Mat& centroids,
                                  int connectivity) {
    // A rejected mask leaves the three outputs as they were.
    if (mask.dims != 2 || mask.type() != CV_8UC1 || mask.empty())
        return 0;
    cv::Mat block_stats;
    cv::Mat block_centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, block_stats, block_centroids,
                                                       connectivity == 4 ? 4 : 8, CV_32S);
    // The library numbers regions in the order its blocks reach them; one pass over the labels
    // finds the order of their first pixels.
    std::vector<int32_t> renumbered(size_t(count), 0);
    // The first label met becomes 1: if that is the library's 3, renumbered[3] is 1. Entry 0 stays
    // 0 for the background. With a count of 4 the row scan ends once next reaches 4, as all three
    // regions then have a number.
    int32_t next = 1;
    for (int y = 0; y < labels.rows && next < count; ++y) {
        const int32_t* row = labels.ptr<int32_t>(y);
        for (int x = 0; x < labels.cols; ++x)
            if (row[x] != 0 && renumbered[size_t(row[x])] == 0)
                renumbered[size_t(row[x])] = next++;
    }
    // The rows go into separate matrices because reordering them in place would overwrite rows not
    // yet copied.
    stats.create(count, block_stats.cols, block_stats.type());
    centroids.create(count, block_centroids.cols, block_centroids.type());
    block_stats.row(0).copyTo(stats.row(0));
    block_centroids.row(0).copyTo(centroids.row(0));
    for (int label = 1; label < count; ++label) {
        block_stats.row(label).copyTo(stats.row(renumbered[size_t(label)]));
        block_centroids.row(label).copyTo(centroids.row(renumbered[size_t(label)]));
    }
    // Comes after the scan, which needs the library's labels. forEach may run in parallel; each
    // call changes its own pixel and only reads the table.
    labels.forEach<int32_t>([&](int32_t& label, const int*) { label = renumbered[size_t(label)]; });
    return count;
}
