#pragma once
// The verdicts drawn on the annotated image of a sheet: circles on boxes, rings around answer rows
// and the one-line summary of right, wrong and blank answers. Drawings are clipped to the image.

#include <opencv2/core.hpp>

// Colours as (blue, green, red) bytes.
const cv::Vec3b kCircleRed(0, 0, 255);
const cv::Vec3b kCircleGreen(0, 255, 0);

// A ring of radius 15, 4 pixels thick, centred on (x, y).
void draw_box_circle(cv::Mat& annotated, int x, int y, const cv::Vec3b& colour);

// An ellipse 200 pixels wide and 30 high, 1 pixel thick, centred on (x, y): rings a whole answer row.
void draw_box_ellipse(cv::Mat& annotated, int x, int y, const cv::Vec3b& colour);

// "Res: ", then "OK: " and the right count in green, "Wrong: " and the wrong count in red, "Blank: "
// and num_questions - num_wrong - num_ok in blue, on the baseline y = 40.
void draw_result_summary(cv::Mat& annotated, unsigned int num_ok, unsigned int num_wrong,
                         unsigned int num_questions);
