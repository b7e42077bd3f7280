/*
 * Draws the survey's identity captions as an ink mask, then uses it to correct and judge the
 * luminance of the page-number cells. The mask serves twice: measuring divides the captions' share
 * out of a window, and the per-cell flags tell the final decision which blanks may be dark. Table
 * and flags must come from the same cells, because they are matched by running position, row by
 * row.
 */
#include "omr/page_number_cells.h"

#include "model/sheet_header.h"
#include "omr/mark_decisions.h"
#include "omr/sheet_reader_core.h"
#include "omr/sheet_template.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

// Darker than this on the captions' own page is their ink.
constexpr int kCaptionInkLevel = 200;
// Captions cover up to half a cell's window; above this share the rest is too little to go by.
constexpr double kMostCaptionCover = 0.7;

} // namespace

cv::Mat page_cell_caption_ink(const encuesta_parameters& survey) {
    SheetHeaderValues values;
    values.use_id = record_number(survey.QS_use_id);
    values.use_code = record_number(survey.QS_use_code);
    values.use_group = record_number(survey.QS_use_group);
    values.id_caption = survey.QS_id_title;
    values.code_caption = survey.QS_code_title;
    values.group_caption = survey.QS_group_title;
    const QImage captions = identity_captions_above_blocks(values).convertToFormat(QImage::Format_Grayscale8);

    cv::Mat ink(captions.height(), captions.width(), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < captions.height(); ++y) {
        const uchar* line = captions.constScanLine(y);
        for (int x = 0; x < captions.width(); ++x)
            if (line[x] < kCaptionInkLevel)
                ink.at<uchar>(y, x) = 255;
    }
    return ink;
}

LuminanceTable measure_page_cells(const box_rows& cells, const cv::Mat& working, int inset,
                                  const cv::Mat& caption_ink) {
    LuminanceTable table = measure_boxes(cells, working, inset);
    // The mask is laid over the sheet pixel for pixel, so one of another size cannot be used.
    if (caption_ink.empty() || caption_ink.size() != working.size())
        return table;
    const cv::Rect sheet(0, 0, working.cols, working.rows);
    const box_rows windows = measured_windows(cells, inset);
    for (int r = 0; r < windows.size(); ++r) {
        for (int b = 0; b < windows[r].size(); ++b) {
            const box_rect& box = windows[r][b];
            // Clipped first, because taking a region that reaches beyond the image raises an
            // error.
            const cv::Rect window = cv::Rect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1) & sheet;
            if (window.area() <= 0)
                continue;
            const double covered = cv::countNonZero(caption_ink(window)) / double(window.area());
            double& luminance = table[size_t(r)][size_t(b)];
            // A half-covered window measuring 120 becomes 120 / 0.5 = 240; one measuring 110 with
            // 0.6 covered would give 275 and is held at 255.
            if (covered > 0 && covered <= kMostCaptionCover)
                luminance = std::min(255.0, luminance / (1.0 - covered));
        }
    }
    return table;
}

std::vector<bool> page_cells_under_captions(const box_rows& cells, int inset, const cv::Mat& caption_ink) {
    std::vector<bool> under;
    const box_rows windows = measured_windows(cells, inset);
    const cv::Rect sheet(0, 0, caption_ink.cols, caption_ink.rows);
    for (const box_row& row : windows)
        for (const box_rect& box : row) {
            const cv::Rect window = cv::Rect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1) & sheet;
            // A window off the sheet still adds an entry, which keeps the later flags in step with
            // their cells.
            under.push_back(!caption_ink.empty() && window.area() > 0 &&
                            cv::countNonZero(caption_ink(window)) > 0);
        }
    return under;
}

bool page_cells_decided(const LuminanceTable& cells, double threshold, double dark,
                        const std::vector<bool>& under_captions) {
    // The threshold lies midway between dark and paper: with dark 40 and threshold 140, paper is
    // 240 and span 200.
    const double paper = 2.0 * threshold - dark;
    const double span = paper - dark;
    // Written as a negation so that a span that is not a number is refused too.
    if (!(span > 0.0))
        return false;
    size_t index = 0;
    for (const std::vector<double>& row : cells)
        for (double luminance : row) {
            const bool captioned = index < under_captions.size() && under_captions[index];
            ++index;
            const double share = (paper - luminance) / span;
            // Comparisons with such a value are false, so without this test the cell would pass as
            // blank.
            if (std::isnan(share))
                return false;
            // With the numbers above, a marked cell must measure about 54 or less and a blank one
            // about 200 or more; a captioned blank may go down to 140.
            if (is_marked(luminance, threshold) ? share < kMarkedCellShare
                                                : !captioned && share > kBlankCellShare)
                return false;
        }
    return true;
}
