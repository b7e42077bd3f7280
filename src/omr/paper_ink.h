#pragma once
// How much of a box's clear paper a mark covers.
//
// An option prints the same letter in every row, so the pixels that are paper in most of its boxes
// are the clear paper of each of them. A mark (ink, pencil, a cross, a partial fill) leaves some of that
// paper darker than the paper level; an erasure residue does not (it stays above the level, and
// what it darkens below it is the printed letter, which the cleaning may then paint black).

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

// Per box of `windows` (the measured windows of the answer rows), the share of its option's clear
// paper that is darker than white on `measuring` (whose paper is white: make_measuring_copy); not a
// number where an option shows too little clear paper to tell.
LuminanceTable paper_ink_shares(const box_rows& windows, const cv::Mat& measuring);
