/*
 * Works out how many answer columns a test needs and whether they fit, then draws the grid and
 * records where its boxes lie. The image path works in whole pixels, drawing each row on the sheet
 * and filling the same boxes on the mask; the PDF path works in doubles and gets its boxes from
 * the row painter. Both place questions with question_place and have matching tables of column
 * edges. Fonts and letter colour come from sheet_drawing_state() and font_size_offset at the
 * moment of drawing, so these must be set before a layout call.
 */
#include "model/exam_answer_grid.h"

#include "model/global_settings.h"
#include "model/sheet_box_rows.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_texts.h"

#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cstdint>

namespace {

const QColor kBlack(0, 0, 0, 255);
// The number of a row that has none (the second row of a double-file question).
constexpr unsigned kBlankNumber = 1001;
// Room at the left of every row for the question number.
constexpr int kNumberWidth = 25;
// Width kept free across the page when deciding how many columns fit.
constexpr unsigned kPageMargins = 80;

// Blank for anything above 1000, which covers kBlankNumber. Real questions stay far below that,
// since exam_grid_fits allows at most 128.
QString number_text(unsigned number) {
    return number > 1000 ? QStringLiteral(" ") : QString::number(number);
}

// One size larger on the PDF and one larger with big letters, so a PDF with big letters gets both.
QFont number_font(bool pdf) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const int extra = (pdf ? 1 : 0) + (big ? 1 : 0);
    return sheet_font(sheet_font_sizes[kFontQuestionNumber] + font_size_offset + extra);
}

// Enlarges the letter by 0 or 4 on the image and by 2 or 6 on the PDF, the higher figure being for
// big letters.
QFont letter_font(bool pdf) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const int extra = pdf ? (big ? 6 : 2) : (big ? 4 : 0);
    return sheet_font(sheet_font_sizes[kFontOptionLetter] + font_size_offset + extra, big);
}

// Left edges of the k columns on the sheet image, in whole numbers (divisions round down).
QVector<int> column_left_edges(unsigned k, int cw, int page_width) {
    // Both halves are rounded before use. With cw 135 on a page 795 wide, half is 67 and middle
    // 397, so a single column starts at 330 and two columns start at 132 and 528.
    const int half = cw / 2;
    const int middle = page_width / 2;
    switch (k) {
    case 1:
        return {middle - half};
    case 2:
        return {middle - page_width / 4 - half, middle + page_width / 4 - half};
    // The outer columns are centred in the room left on either side of the middle one: 98, 330 and
    // 563 for the same sizes.
    case 3:
        return {(middle - half) / 2 - half, middle - half,
                page_width - (page_width - (middle + half)) / 2 - half};
    case 4: {
        // Five equal gaps, at both edges and between the columns: (795 - 540) / 5 = 51 puts them
        // at 51, 237, 423 and 609.
        const int spare = (page_width - 4 * cw) / 5;
        return {spare, spare + (cw + spare), spare + 2 * (cw + spare), spare + 3 * (cw + spare)};
    }
    default:
        // The empty list tells the layout functions to draw nothing.
        return {};
    }
}

// The same on the PDF page, without rounding.
QVector<double> column_left_edges_pdf(unsigned k, double cw, double page_width) {
    const double middle = page_width / 2;
    switch (k) {
    case 1:
        return {middle - cw / 2};
    case 2:
        return {middle - page_width / 4 - cw / 2, page_width / 4 + middle - cw / 2};
    case 3:
        return {(middle - cw / 2) / 2 - cw / 2, middle - cw / 2,
                page_width - (page_width - (middle + cw / 2)) / 2 - cw / 2};
    case 4: {
        const double spare = (page_width - 4 * cw) / 5;
        return {spare, spare + (cw + spare), spare + 2 * (cw + spare), spare + 3 * (cw + spare)};
    }
    default:
        return {};
    }
}

// Column (0-based) and place in it (0-based) of question j (1-based); the last column takes the rest.
std::pair<unsigned, unsigned> question_place(unsigned j, unsigned k, unsigned per_column) {
    // Needs j and k of at least 1, as the unsigned subtractions would wrap at 0. With k = 2 and 32
    // per column, question 33 gives column 1, place 0; question 70 would be in a third column but
    // is held in column 1, at place 37.
    const unsigned column = std::min(k, (j + per_column - 1) / per_column) - 1;
    return {column, j - 1 - per_column * column};
}

void layout_image(QPainter& painter, cv::Mat& mask, unsigned k, unsigned cw, unsigned rg, unsigned q,
                  unsigned n, unsigned w, unsigned h, unsigned gap, unsigned top, bool double_file,
                  box_rows& answer_rows) {
    // The width comes from the mask, so mask and sheet image must be equally wide for boxes and
    // drawing to agree.
    const QVector<int> left = column_left_edges(k, int(cw), mask.cols);
    if (left.isEmpty())
        return;
    const unsigned per_column = double_file ? kQuestionsPerColumnDoubleFile : kQuestionsPerColumn;
    const int pitch = int(h + rg);
    box_row row;
    // Sheet and mask get the same coordinates, which keeps the printed box and the recorded one
    // together. Rows are appended in the order they are laid, and that order is what ties a list
    // to its question.
    auto lay_row = [&](unsigned number, int x0, int y) {
        draw_answer_row(painter, number, n, int(w), int(h), int(gap), x0, y);
        push_mask_answer_row(mask, n, int(w), int(h), int(gap), x0, y, row);
        answer_rows.push_back(row);
    };
    for (unsigned j = 1; j <= q; ++j) {
        const auto [column, place] = question_place(j, k, per_column);
        const int x0 = left[int(column)];
        if (double_file) {
            // A question takes two pitches. With top 250 and pitch 26, question 2 has its rows at
            // 302 and 325, the second pulled up by 3 so that the pair reads as one group.
            const int y = int(top) + int(place) * 2 * pitch;
            lay_row(j, x0, y);
            lay_row(kBlankNumber, x0, y + pitch - 3);
        } else {
            lay_row(j, x0, int(top) + int(place) * pitch);
        }
    }
}

void layout_pdf(QPainter& painter, double page_width, double xs, double ys, unsigned k, double cw, double rg,
                unsigned q, unsigned n, double w, double h, double gap, double top, bool double_file,
                box_rowsf& answer_rows) {
    // Only page_width arrives in design units and is scaled here; cw is already in page units.
    const QVector<double> left = column_left_edges_pdf(k, cw, page_width * xs);
    if (left.isEmpty())
        return;
    const unsigned per_column = double_file ? kQuestionsPerColumnDoubleFile : kQuestionsPerColumn;
    const double pitch = h + rg;
    box_rowf row;
    double y = top;
    for (unsigned j = 1; j <= q; ++j) {
        const auto [column, place] = question_place(j, k, per_column);
        const double x0 = left[int(column)];
        // Every column starts at the top; each row's y is the previous one's plus the pitch.
        if (place == 0)
            y = top;
        draw_answer_row_pdf(painter, xs, ys, j, n, w, h, gap, x0, y, row);
        answer_rows.push_back(row);
        if (double_file) {
            // The 3 units taken off here are given back after the second row, so a question still
            // advances by exactly two pitches, as on the image.
            y += pitch - 3 * ys;
            draw_answer_row_pdf(painter, xs, ys, kBlankNumber, n, w, h, gap, x0, y, row);
            answer_rows.push_back(row);
            y += pitch + 3 * ys;
        } else {
            y += pitch;
        }
    }
}

} // namespace

// Stops at 4 even when the questions need more, so the upper limit has to be checked separately,
// as exam_grid_fits does. 33 questions give 2 columns, or 3 with the double-file option.
unsigned exam_answer_columns(unsigned questions, bool double_file) {
    const unsigned per_column = double_file ? kQuestionsPerColumnDoubleFile : kQuestionsPerColumn;
    if (questions <= per_column)
        return 1;
    if (questions <= 2 * per_column)
        return 2;
    if (questions <= 3 * per_column)
        return 3;
    return 4;
}

// Four answers give 80 + 30 + 25 = 135. The 20 and 10 must equal the box width and gap that the
// sheet builders pass to the layout, or the columns are centred for the wrong width. Zero is
// handled apart because answers - 1 would wrap.
unsigned exam_column_pitch(unsigned answers) {
    if (answers == 0)
        return kNumberWidth;
    return answers * 20 + (answers - 1) * 10 + kNumberWidth;
}

unsigned exam_columns_that_fit(unsigned answers) {
    // In 64 bits: a huge answer count must not wrap round to a narrow column.
    const uint64_t pitch = answers == 0 ? kNumberWidth : uint64_t(answers) * 30 + kNumberWidth - 10;
    // Rounds down: 5 answers (pitch 165) allow 4 columns, 6 answers (195) allow 3, and from 24
    // answers on the result is 0.
    return unsigned((unsigned(kSheetWidth) - kPageMargins) / pitch);
}

// The question limit is tested before the columns because exam_answer_columns never reports more
// than 4. 100 questions of 6 answers fail, needing 4 columns where 3 fit; 90 such questions pass
// with 3.
bool exam_grid_fits(unsigned questions, unsigned answers, bool double_file) {
    if (questions == 0 || answers == 0)
        return false;
    if (questions > (double_file ? kMaxSheetQuestionsDoubleFile : kMaxSheetQuestions))
        return false;
    return exam_answer_columns(questions, double_file) <= exam_columns_that_fit(answers);
}

// Checks only k; the caller tests exam_grid_fits beforehand.
void layout_answer_grid(QPainter& painter, cv::Mat& mask, unsigned k, unsigned cw, unsigned rg, unsigned q,
                        unsigned n, unsigned w, unsigned h, unsigned gap, unsigned top,
                        box_rows& answer_rows) {
    layout_image(painter, mask, k, cw, rg, q, n, w, h, gap, top, false, answer_rows);
}

void layout_answer_grid_double(QPainter& painter, cv::Mat& mask, unsigned k, unsigned cw, unsigned rg,
                               unsigned q, unsigned n, unsigned w, unsigned h, unsigned gap, unsigned top,
                               box_rows& answer_rows) {
    layout_image(painter, mask, k, cw, rg, q, n, w, h, gap, top, true, answer_rows);
}

void layout_answer_grid_pdf(QPainter& painter, double page_width, double xs, double ys, unsigned k, double cw,
                            double rg, unsigned q, unsigned n, double w, double h, double gap, double top,
                            box_rowsf& answer_rows) {
    layout_pdf(painter, page_width, xs, ys, k, cw, rg, q, n, w, h, gap, top, false, answer_rows);
}

void layout_answer_grid_double_pdf(QPainter& painter, double page_width, double xs, double ys, unsigned k,
                                   double cw, double rg, unsigned q, unsigned n, double w, double h,
                                   double gap, double top, box_rowsf& answer_rows) {
    layout_pdf(painter, page_width, xs, ys, k, cw, rg, q, n, w, h, gap, top, true, answer_rows);
}

// The number and the first box use the pen set by the caller; the later boxes use the black pen
// restored after each letter.
void draw_answer_row(QPainter& painter, unsigned number, unsigned n, int w, int h, int gap, int x0, int y) {
    painter.setFont(number_font(false));
    painter.drawText(QPoint(x0, y + 8), sheet_text(number_text(number)));
    const QFont font = letter_font(false);
    const bool big = sheet_drawing_state().big_letters_mode;
    for (unsigned i = 0; i < n; ++i) {
        // With 20-wide boxes and gaps of 10, option i starts at x0 + 25 + 30 * i.
        const int x1 = x0 + kNumberWidth + int(i) * (w + gap);
        painter.drawRect(QRect(x1, y, w, h));
        painter.setPen(QPen(sheet_drawing_state().sheet_grey()));
        if (big)
            draw_option_letter(painter, font, x1 + w / 2 - 3, y + 10, int(i));
        else
            draw_option_letter(painter, font, x1 + w / 2 - 2, y + 8, int(i));
        painter.setPen(QPen(kBlack));
    }
}

void draw_answer_row_pdf(QPainter& painter, double xs, double ys, unsigned number, unsigned n, double w,
                         double h, double gap, double x0, double y, box_rowf& row) {
    row.clear();
    painter.setFont(number_font(true));
    // The number's position is cut to whole units, while the boxes keep their fractions.
    painter.drawText(QPoint(int(x0), int(y + 8 * ys)), sheet_text(number_text(number)));
    const QFont font = letter_font(true);
    const double letter_shift = sheet_drawing_state().big_letters_mode ? 1.0 : 1.53;
    double x1 = x0 + kNumberWidth * xs;
    for (unsigned i = 0; i < n; ++i) {
        // Stored as left, top, right and bottom, from the same values that draw the frame, so the
        // geometry matches the print.
        row.push_back(box_rectf{x1, y, x1 + w, y + h});
        painter.drawRect(QRectF(x1, y, w, h));
        painter.setPen(QPen(sheet_drawing_state().sheet_grey()));
        // The letter's rectangle is 3 units taller than the box and starts slightly above it; this
        // affects the letter only, not the recorded box.
        draw_option_letter_pdf(painter, font, QRectF(x1, y - letter_shift, w, h + 3.0), int(i));
        painter.setPen(QPen(kBlack));
        x1 = x1 + w + gap;
    }
}
