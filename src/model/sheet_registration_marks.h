#pragma once
// The registration marks on which the reading engine aligns every scanned sheet: four black
// circles in the corners and a black square at the top centre. Drawn last on every page.

#include <opencv2/core.hpp>

class QPainter;

// Image path: the marks on the page image and their outlines on the mask (width and height are
// the mask's, 795 x 1124). Leaves a solid black brush.
void draw_registration_marks(QPainter& painter, cv::Mat& mask, int width, int height);
// PDF path: page width and height in design units (795.0, 1124.0), drawn times the scales.
// Leaves a solid white brush and a black pen.
void draw_registration_marks_pdf(QPainter& painter, double x_scale, double y_scale, double page_width,
                                 double page_height);
