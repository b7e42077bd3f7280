#pragma once
// Printed sheets for the reading tests: an exam or survey drawn by the real renderer, boxes filled
// in as a person would, and the scan of it through the scan simulation.

#include "model/sheet_geometry.h"
#include "model/test_records.h"
#include "omr/sheet_reader_core.h"
#include "scan_sim.h"

#include <QImage>
#include <QStringList>
#include <opencv2/core.hpp>

namespace reading_test {

// How a box is filled in.
enum class Fill { kSolid, kMostly };

// Fills the inside of a printed box on the page: all of it, or about 70 % of it as a hurried mark.
void fill_box(QImage& page, const box_rect& box, Fill fill);

// Fills the box of `digit` (0..9) in column `column` of a digit grid (rows for 1..9, then 0).
void fill_digit(QImage& page, const box_rows& digit_rows, int column, int digit, Fill fill);

// An exam record as the server lists it.
exam_parameters exam_record(int code, int questions, int answers, bool id, bool version_code, bool group,
                            bool double_file);
// A survey record (no double file) and its texts.
encuesta_parameters survey_record(int code, int questions, int subjects, int boxes, bool id,
                                  bool version_code, bool group);
survey_texts survey_captions(int questions, int subjects);

// The scan of a page at `dpi`, slightly turned and noisy unless `params` says otherwise.
cv::Mat scan_page(const QImage& page, double dpi, scorvo_test::ScanParams params);
scorvo_test::ScanParams ordinary_scan(double dpi);

// The decided answers as the result file writes them ("A", "", "?"...), and digits with "?" unread.
QStringList as_strings(const DecidedAnswers& answers);
QString digits_text(const std::vector<int>& digits);

} // namespace reading_test
