#pragma once
// How much of a box's clear paper a mark covers, and how much of it a light film darkens.
//
// An option prints the same letter in every row, so the pixels that are paper in most of its boxes
// are the clear paper of each of them. A mark (ink, pencil, a cross, a partial fill) leaves some of that
// paper darker than the paper level; an erasure residue does not (it stays above the level, and
// what it darkens below it is the printed letter, which the cleaning may then paint black). The
// residue is a film spread over most of the box: above the level, yet darker than the paper beside
// it; the strokes of a pen darken only their own narrow paths and the grey at their edges.

#include "model/sheet_geometry.h"
#include "omr/box_luminance.h"

#include <opencv2/core.hpp>

// Per box of `windows` (the measured windows of the answer rows), the share of its option's clear
// paper that is darker than white on `measuring` (whose paper is white: make_measuring_copy); not a
// number where an option shows too little clear paper to tell.
LuminanceTable paper_ink_shares(const box_rows& windows, const cv::Mat& measuring);

// Per box of `windows`, the share of its option's clear paper in sight that is darker than white on
// `measuring`: the pixels where `hidden` (CV_8UC1, the size of `measuring`) is 0. What a line of dirt
// hid cannot be told (omr/dirt_lines.h): a mark is judged by what is seen of its box. The share over
// the whole clear paper where too little of it is in sight, or `hidden` does not fit.
LuminanceTable paper_ink_shares_in_sight(const box_rows& windows, const cv::Mat& measuring,
                                         const cv::Mat& hidden);

// Per box of `windows`, the share of its option's clear paper under a light film: pixels of
// `working` (the copy `measuring` was lifted from) at least `depth` below the option's paper level
// (the median of its clear paper over its boxes, most of which are blank) and no darker than
// `darkest`. Not a number where paper_ink_shares is not.
LuminanceTable paper_film_shares(const box_rows& windows, const cv::Mat& working, const cv::Mat& measuring,
                                 double depth, double darkest);

// Per box of `windows`, how far across the box its ink on the option's clear paper reaches, from the
// leftmost inked pixel to the rightmost, as a share of the box's width (0 for none): the strokes of a
// pen run across a box, a speck of dirt stays within a few pixels. Not a number where
// paper_ink_shares is not.
LuminanceTable paper_ink_spans(const box_rows& windows, const cv::Mat& measuring);

// Per box of `windows`, how many pixels of the option's clear paper lie inside solid ink: inked, and
// so are their eight neighbours. A blot of dirt is solid ink; the strokes of a pen of 1 to 2 design
// units are two or three pixels thick on the reading copy and hold such pixels only here and there.
// Not a number where paper_ink_shares is not.
LuminanceTable paper_ink_cores(const box_rows& windows, const cv::Mat& measuring);
