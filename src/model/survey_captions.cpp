/*
 * Pairs answer rows with subject numbers and paints the subjects' names above them. walk_captions
 * follows the left edges, counts a new block at each change and matches the rows of a group with
 * the numbers from caption_subjects. Group sizes come from answer_box_rows_in_block, as in the
 * answer-box table, so captions and table divide the rows alike. The painters build the edges by
 * row index, which lets a caption find its row's boxes again.
 */
#include "model/survey_captions.h"

#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/survey_answer_box_table.h"
#include "model/survey_cell_layout.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kCaptionColour(180, 180, 180, 255);
const QColor kBlack(0, 0, 0, 255);

template <typename Edge> QVector<SubjectCaption> walk_captions(const QVector<Edge>& edges, int subjects) {
    QVector<SubjectCaption> captions;
    if (edges.isEmpty())
        return captions;
    int block = 1;
    Edge left_edge = edges.front();
    for (int i = 0; i < edges.size(); ++i) {
        // Edges are compared exactly, doubles too, so the rows of one block need the identical
        // value.
        if (edges[i] != left_edge) {
            ++block;
            left_edge = edges[i];
        }
        const QVector<int> cell = caption_subjects(subjects, block);
        for (int k = 0; k < cell.size() && i + k < edges.size(); ++k)
            captions.append({cell[k], i + k});
        // Skips the rest of the group. An empty cell, in a block that has no subjects, moves on by
        // one row without a caption.
        if (!cell.isEmpty())
            i += cell.size() - 1;
    }
    return captions;
}

QString caption_text(const survey_texts& texts, int subject) {
    // constData() ends the text at its first zero byte.
    return sheet_text(QString::fromLatin1(texts.subjects[subject - 1].constData()));
}

void set_pen_colour(QPainter& painter, const QColor& colour) {
    // A new pen, so width and style return to Qt's defaults whatever the painter held.
    QPen pen;
    pen.setColor(colour);
    painter.setPen(pen);
}

} // namespace

QVector<int> caption_subjects(int subjects, int block) {
    if (block < 1 || block > 4)
        return {};
    const int rows_here = answer_box_rows_in_block(subjects, block);
    // A single subject labels any block; the counting below would number block 2 as subject 2.
    if (subjects == 1)
        return {1};
    QVector<int> cell;
    // Subjects are numbered along the first rows of all blocks, then the second rows, then the third.
    for (int line = 0; line < rows_here; ++line) {
        int subject = 1;
        for (int c = 1; c <= 4; ++c)
            subject += qMin(line, answer_box_rows_in_block(subjects, c));
        for (int c = 1; c < block; ++c)
            if (answer_box_rows_in_block(subjects, c) > line)
                ++subject;
        cell.append(subject);
    }
    return cell;
}

QVector<SubjectCaption> subject_captions(const QVector<int>& row_left_edges, int subjects) {
    return walk_captions(row_left_edges, subjects);
}

QVector<SubjectCaption> subject_captions(const QVector<double>& row_left_edges, int subjects) {
    return walk_captions(row_left_edges, subjects);
}

void draw_subject_captions_image(const box_rows& rows, int subjects, const survey_texts& texts,
                                 QPainter& painter) {
    painter.setFont(sheet_font(sheet_font_sizes[kFontSubjectCaption] + font_size_offset));
    set_pen_colour(painter, kBlack);
    QVector<int> edges;
    for (const box_row& row : rows)
        edges.append(row.isEmpty() ? 0 : row.front().x1);
    set_pen_colour(painter, kCaptionColour);
    for (const SubjectCaption& caption : subject_captions(edges, subjects)) {
        const box_row& row = rows[caption.row];
        // A subject beyond the stored texts is passed over, since caption_text needs an index
        // inside the list.
        if (row.isEmpty() || caption.subject > texts.subjects.size())
            continue;
        painter.drawText(QPoint(edges[caption.row], row.front().y1 - 3),
                         caption_text(texts, caption.subject));
    }
    set_pen_colour(painter, kBlack);
}

void draw_subject_captions_pdf(const box_rowsf& rows, double y_scale, int subjects, const survey_texts& texts,
                               QPainter& painter) {
    painter.setFont(sheet_font(sheet_font_sizes[kFontSubjectCaption] + 2 + font_size_offset));
    set_pen_colour(painter, kBlack);
    QVector<double> edges;
    for (const box_rowf& row : rows)
        edges.append(row.isEmpty() ? 0.0 : row.front().x1);
    const double offset = 3 * y_scale;
    set_pen_colour(painter, kCaptionColour);
    for (const SubjectCaption& caption : subject_captions(edges, subjects)) {
        const box_rowf& row = rows[caption.row];
        if (row.isEmpty() || caption.subject > texts.subjects.size())
            continue;
        // The offset is taken off before the cut to whole units: y1 100.2 with y_scale 1.5 gives
        // 95.7, drawn at 95.
        const QPointF point(std::trunc(edges[caption.row]), std::trunc(row.front().y1 - offset));
        painter.drawText(point, caption_text(texts, caption.subject));
    }
    set_pen_colour(painter, kBlack);
}
