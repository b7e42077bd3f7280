/*
 * Supplies the reading tests with records, filled sheets and simulated scans, and turns what was
 * read back into text to compare. A test builds a record, marks boxes on the rendered QImage in
 * place, passes that page to scan_page, and formats the reader's results with as_strings and
 * digits_text. Nothing is shared between calls: the page and the scan parameters carry everything
 * from one step to the next.
 */
#include "reading_fixtures.h"

#include <QColor>
#include <QPainter>
#include <cmath>

namespace reading_test {

void fill_box(QImage& page, const box_rect& box, Fill fill) {
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 40));
    // Box corners are inclusive, hence the + 1: x1 = 20 and x2 = 43 make 24 pixels.
    const int w = box.x2 - box.x1 + 1;
    const int h = box.y2 - box.y1 + 1;
    if (fill == Fill::kSolid) {
        painter.drawRect(box.x1, box.y1, w, h);
        return;
    }
    // A pencil stroke that leaves the right part and the bottom edge of the box white.
    const int fw = int(std::lround(w * 0.78));
    // With the width share this covers 0.78 * 0.9, about 0.70 of the box; a 24 x 9 box gets 19 x
    // 8.
    const int fh = int(std::lround(h * 0.9));
    painter.drawRect(box.x1, box.y1, fw, fh);
}

void fill_digit(QImage& page, const box_rows& digit_rows, int column, int digit, Fill fill) {
    // Row 0 holds digit 1 and row 9 holds digit 0, so `digit` must lie in 0..9.
    const int row = digit == 0 ? 9 : digit - 1;
    fill_box(page, digit_rows[row][column], fill);
}

exam_parameters exam_record(int code, int questions, int answers, bool id, bool version_code, bool group,
                            bool double_file) {
    exam_parameters exam;
    exam.QS_code_in = QString::number(code);
    exam.QS_num_quest = QString::number(questions);
    exam.QS_num_answers = QString::number(answers);
    exam.QS_use_id = id ? "1" : "0";
    exam.QS_use_code = version_code ? "1" : "0";
    exam.QS_use_group = group ? "1" : "0";
    exam.QS_correct_file = double_file ? "1" : "0";
    exam.QS_name = "Reading";
    exam.QS_test_type = "1";
    exam.QS_big_letters = "0";
    return exam;
}

encuesta_parameters survey_record(int code, int questions, int subjects, int boxes, bool id,
                                  bool version_code, bool group) {
    encuesta_parameters survey;
    survey.QS_code_in = QString::number(code);
    survey.QS_num_quest = QString::number(questions);
    survey.QS_num_ans = QString::number(subjects);
    survey.QS_use_id = id ? "1" : "0";
    survey.QS_use_code = version_code ? "1" : "0";
    survey.QS_use_group = group ? "1" : "0";
    survey.QS_correct_file = "0";
    survey.QS_name = "Survey";
    survey.QS_test_type = "2";
    survey.QS_num_casillas_answers = QString::number(boxes);
    survey.QS_big_letters = "0";
    return survey;
}

survey_texts survey_captions(int questions, int subjects) {
    survey_texts texts;
    for (int q = 1; q <= questions; ++q)
        texts.questions << QByteArray("How clear was part ") + QByteArray::number(q) + "?";
    for (int s = 1; s <= subjects; ++s)
        texts.subjects << QByteArray("Subject ") + QByteArray::number(s);
    return texts;
}

scorvo_test::ScanParams ordinary_scan(double dpi) {
    scorvo_test::ScanParams params;
    params.scale = scorvo_test::scale_for_dpi(dpi, kSheetWidth);
    params.paper_margin = 12;
    params.bed_margin = 10;
    params.rotation_deg = 0.6;
    params.blur_sigma = 0.6;
    params.noise_sigma = 4.0;
    params.seed = 7;
    return params;
}

cv::Mat scan_page(const QImage& page, double dpi, scorvo_test::ScanParams params) {
    // A scale of exactly 1.0 counts as not set and is derived from `dpi`; with any other scale
    // `dpi` has no effect.
    if (params.scale == 1.0)
        params.scale = scorvo_test::scale_for_dpi(dpi, kSheetWidth);
    return scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
}

QStringList as_strings(const DecidedAnswers& answers) {
    QStringList list;
    // The length is passed because the characters carry no terminator; an empty entry still adds
    // an empty string, so list positions match the answers.
    for (const std::vector<char>& entry : answers)
        list << QString::fromLatin1(entry.data(), int(entry.size()));
    return list;
}

QString digits_text(const std::vector<int>& digits) {
    QString text;
    for (int d : digits)
        text += d < 0 ? QString("?") : QString::number(d);
    return text;
}

} // namespace reading_test
