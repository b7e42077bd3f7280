/*
 * Draws the answer area from rows the cell layout has already cut down, taking every position from
 * the boxes themselves and not from slots. One walk over the rows serves image and PDF alike: it
 * receives functions that draw a row, a question's text and the captions, and decides only when
 * each is called. The first text and the captions come first, then the rows in order, each later
 * text just before the first row of its question.
 */
#include "model/survey_questions.h"

#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_texts.h"
#include "model/survey_captions.h"

#include <QPainter>
#include <functional>

namespace {

const QColor kBlack(0, 0, 0, 255);

void set_pen_colour(QPainter& painter, const QColor& colour) {
    QPen pen;
    pen.setColor(colour);
    painter.setPen(pen);
}

// Reads the stored bytes up to the first zero byte, one character per byte, and passes them to
// sheet_text. The index is not checked here, so callers keep it below texts.questions.size().
QString question_text(const survey_texts& texts, int question) {
    return sheet_text(QString::fromLatin1(texts.questions[question].constData()));
}

// The question texts stand above the first row of every question of the first block; the rows of
// the other blocks get boxes and letters only. `draw_row` draws one row, `draw_text` a question's
// text above a row.
template <typename Rows, typename DrawRow, typename DrawText>
void walk_survey_rows(const Rows& rows, unsigned questions, int subjects, const survey_texts& texts,
                      DrawRow draw_row, DrawText draw_text, std::function<void()> draw_captions) {
    if (!texts.questions.isEmpty() && !rows.isEmpty())
        draw_text(0, rows.front());
    // Called before the check for empty rows, so the caption code must also cope with an empty
    // list.
    draw_captions();
    if (rows.isEmpty())
        return;
    const int rows_per_question = survey_text_rows_per_question(subjects);
    const int boxes = rows.front().size();
    // Here placed counts the questions already begun and count the rows since the last one began.
    // With 3 questions of 3 rows, texts stand above rows 0, 3 and 6; placed is then 3, and rows of
    // later blocks get none.
    unsigned placed = 1;
    int count = 0;
    for (int r = 0; r < rows.size(); ++r) {
        draw_row(rows[r], boxes);
        if (r + 1 >= rows.size())
            continue;
        if (++count == rows_per_question && placed < questions) {
            // A question without a stored text still counts as placed, so the walk keeps in step
            // with the rows.
            if (int(placed) < texts.questions.size())
                draw_text(int(placed), rows[r + 1]);
            ++placed;
            count = 0;
        }
    }
}

} // namespace

// Must match the rows kept per question in the first block, or the texts drift away from their
// questions. The exceptions are 6 subjects, with one row where 5, 7 and 8 have two, and 10, with
// two where 9, 11 and 12 have three.
int survey_text_rows_per_question(int subjects) {
    if (subjects >= 5 && subjects <= 8)
        return subjects == 6 ? 1 : 2;
    if (subjects < 9)
        return 1;
    return subjects == 10 ? 2 : 3;
}

void draw_survey_questions_image(const box_rows& rows, unsigned questions, int subjects,
                                 const survey_texts& texts, QPainter& painter) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const QFont text_font =
        sheet_font(sheet_font_sizes[kFontSurveyQuestion] + font_size_offset + (big ? 2 : 0), true);
    const QFont letter_font =
        sheet_font(sheet_font_sizes[kFontOptionLetter] + font_size_offset + (big ? 4 : 0), big);

    auto draw_text = [&](int question, const box_row& row) {
        if (row.isEmpty())
            return;
        painter.setFont(text_font);
        const int y = row.front().y1;
        // The text starts 50 above the row and wraps at a width of 720: for a row at y 276 it
        // starts at 226.
        painter.drawText(QRect(52, y - 50, 720, y), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         question_text(texts, question));
    };
    auto draw_row = [&](const box_row& row, int boxes) {
        if (row.isEmpty())
            return;
        const int w = row.front().x2 - row.front().x1;
        const int h = row.front().y2 - row.front().y1;
        // The offsets follow the box size, cut to whole pixels: in a 20 x 10 box a normal letter
        // goes to 8, 8 and a big one to 7, 9.
        const int dx = big ? int(w / 2.7) : int(w / 2.5);
        const int dy = big ? int(h / 1.17) + 1 : int(h / 1.3) + 1;
        for (int c = 0; c < boxes && c < row.size(); ++c) {
            const box_rect& box = row[c];
            painter.drawRect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
            set_pen_colour(painter, sheet_drawing_state().sheet_grey());
            draw_option_letter(painter, letter_font, box.x1 + dx, box.y1 + dy, c);
            set_pen_colour(painter, kBlack);
        }
    };
    walk_survey_rows(rows, questions, subjects, texts, draw_row, draw_text,
                     [&] { draw_subject_captions_image(rows, subjects, texts, painter); });
}

void draw_survey_questions_pdf(const box_rowsf& rows, double x_scale, double y_scale, unsigned questions,
                               int subjects, const survey_texts& texts, QPainter& painter) {
    const bool big = sheet_drawing_state().big_letters_mode;
    const QFont text_font =
        sheet_font(sheet_font_sizes[kFontSurveyQuestion] + font_size_offset + (big ? 2 : 1), true);
    const QFont letter_font =
        sheet_font(sheet_font_sizes[kFontOptionLetter] + font_size_offset + (big ? 6 : 2), big);

    auto draw_text = [&](int question, const box_rowf& row) {
        if (row.isEmpty())
            return;
        painter.setFont(text_font);
        // This is already in page units, so only the fixed distances below are multiplied by the
        // scales.
        const double y = row.front().y1;
        painter.drawText(QRectF(52 * x_scale, y - 50 * y_scale, 720 * x_scale, y),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, question_text(texts, question));
    };
    auto draw_row = [&](const box_rowf& row, int boxes) {
        for (int c = 0; c < boxes && c < row.size(); ++c) {
            const box_rectf& box = row[c];
            const double w = box.x2 - box.x1;
            const double h = box.y2 - box.y1;
            painter.drawRect(QRectF(box.x1, box.y1, w, h));
            set_pen_colour(painter, sheet_drawing_state().sheet_grey());
            draw_option_letter_pdf(painter, letter_font,
                                   QRectF(box.x1, box.y1 - (big ? 1.0 : 1.53), w, h + 3.0), c);
            set_pen_colour(painter, kBlack);
        }
    };
    walk_survey_rows(rows, questions, subjects, texts, draw_row, draw_text,
                     [&] { draw_subject_captions_pdf(rows, y_scale, subjects, texts, painter); });
}
