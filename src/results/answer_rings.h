#pragma once
// The rings a hand change of an answer paints on a sheet's corrected image: white over the answer it
// had, red on the new one. The results window paints them as the teacher clicks; a merge that gives a
// row answers its image does not show paints the same rings on that image.

#include "results/box_file.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

// One ring painted on the sheet: round answer box `answer` of the cell's boxes; red marks the new
// answer, white wipes out an earlier ring.
struct AnswerRing {
    int answer = 0;
    bool red = false;
    bool operator==(const AnswerRing& other) const { return answer == other.answer && red == other.red; }
};

// What choosing an answer does to a cell, and the rings painted, in order.
struct AnswerToggle {
    QString cell;
    QVector<AnswerRing> rings;
};
// Choosing answer (from 0) in a cell of `options` boxes: the cell's own letter clears it to " " (white
// rings on it); another letter of the cell is replaced (white ring on it, red on the new one); "?" is
// replaced (white rings on every box, red on the new one); a blank or a letter past the options just
// takes the new letter (red ring). None when answer is not one of the options.
std::optional<AnswerToggle> toggle_answer(const QString& cell, int answer, int options);

// The rings that take a cell shown as `from` to `to` (cells as the results window holds them: a
// letter, "?" or " "), as choosing answers does: to a letter of the options, the rings of choosing it;
// to anything else, the white rings that wipe out `from`. None when the two are the same.
QVector<AnswerRing> answer_change_rings(const QString& from, const QString& to, int options);

// The 30-pixel square round a 20 x 10 answer box whose circle or ring marks it.
QRect ring_square(const std::vector<int>& box);

// Paints the rings of an edit round the boxes first_box + ring.answer; rings of missing boxes are left
// out.
void paint_answer_rings(QImage& image, const BoxTable& boxes, int first_box,
                        const QVector<AnswerRing>& rings);
