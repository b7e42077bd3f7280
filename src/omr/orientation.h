#pragma once
// Tells an upright scan from one fed upside down by where the square centre mark lies.

#include "omr/corner_marks.h"
#include "omr/image_classes.h"

#include <opencv2/core.hpp>

#include <vector>

// 0 when a top-centre candidate sits centred between the top corner marks, 1 when none does but a
// bottom-centre candidate sits centred between the bottom ones, -1 when it cannot tell (also when
// `line_mask`, the lines drawn between the corner centroids, holds no set pixel). Each side judges
// only its candidate nearest the middle of its corner marks' line; candidates off that line are not
// taken for the mark.
int is_rotated(ImageMask& line_mask, const std::vector<std::vector<struct_CC>>& centre_candidates,
               const cv::Point& pTI, const cv::Point& pTD, const cv::Point& pDI, const cv::Point& pDD);
