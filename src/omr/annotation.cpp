/*
 * Draws the verdicts straight into the pixels of the caller's image with OpenCV. Box colours
 * arrive as bytes and pass through one conversion, while the summary fixes its own colours and
 * lays out its pieces at set x positions on one baseline. No state is kept between calls, so later
 * drawings simply cover earlier ones.
 */
#include "omr/annotation.h"

#include <opencv2/imgproc.hpp>

#include <string>

namespace {

cv::Scalar scalar_of(const cv::Vec3b& colour) {
    return cv::Scalar(colour[0], colour[1], colour[2], 0);
}

void put_summary_text(cv::Mat& annotated, const std::string& text, int x, const cv::Scalar& colour) {
    cv::putText(annotated, text, cv::Point(x, 40), cv::FONT_HERSHEY_SIMPLEX, 1.0, colour, 2, cv::LINE_8);
}

} // namespace

void draw_box_circle(cv::Mat& annotated, int x, int y, const cv::Vec3b& colour) {
    cv::circle(annotated, cv::Point(x, y), 15, scalar_of(colour), 4, cv::LINE_8, 0);
}

// The size gives half axes, 15 across and 100 down, and the 90 degree turn lays the long one along
// the row.
void draw_box_ellipse(cv::Mat& annotated, int x, int y, const cv::Vec3b& colour) {
    cv::ellipse(annotated, cv::Point(x, y), cv::Size(15, 100), 90.0, 0.0, 360.0, scalar_of(colour), 1,
                cv::LINE_8, 0);
}

// The x positions do not follow the text width, so a longer label or count can run into its
// neighbour. With 40 questions, 30 right and 5 wrong, the blank count is 5.
void draw_result_summary(cv::Mat& annotated, unsigned int num_ok, unsigned int num_wrong,
                         unsigned int num_questions) {
    // The blank count is worked out in unsigned arithmetic and shown signed, so too many counted
    // answers show as a negative number.
    const int blank = static_cast<int>(num_questions - num_wrong - num_ok);
    const cv::Scalar black(0, 0, 0, 0);
    const cv::Scalar green(0, 255, 0, 0);
    const cv::Scalar red(0, 0, 255, 0);
    const cv::Scalar blue(255, 0, 0, 0);
    put_summary_text(annotated, "Res: ", 40, black);
    put_summary_text(annotated, "OK: ", 200, green);
    put_summary_text(annotated, std::to_string(num_ok), 270, green);
    put_summary_text(annotated, "Wrong: ", 400, red);
    put_summary_text(annotated, std::to_string(num_wrong), 520, red);
    put_summary_text(annotated, "Blank: ", 600, blue);
    put_summary_text(annotated, std::to_string(blank), 720, blue);
}
