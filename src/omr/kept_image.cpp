#include "omr/kept_image.h"

cv::Mat& KeptImage::shape(int rows, int cols, int type) {
    const size_t needed = size_t(rows) * size_t(cols) * CV_ELEM_SIZE(type);
    if (bytes_.empty() || bytes_.total() < needed) {
        view_.release();
        bytes_.release();
        // A little room, so that a slightly larger scan does not reallocate.
        bytes_.create(1, int(needed + needed / 16), CV_8UC1);
    }
    view_ = cv::Mat(rows, cols, type, bytes_.data);
    return view_;
}
