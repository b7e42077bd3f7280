/*
 * Works out which rings turn one cell value into another, and paints them. toggle_answer decides
 * the new cell text and its rings, answer_change_rings reuses it for a change between two known
 * values, and paint_answer_rings draws the list. The list's order matters: white rings come before
 * the red one, since a later ring covers an earlier one on the same box.
 */
#include "results/answer_rings.h"

#include <QPainter>

namespace {

constexpr int kRingPen = 5;

QString letter(int index) {
    return QString(QLatin1Char(char('A' + index)));
}

// The option a cell's letter stands for; -1 for "?", a blank or a letter past the options.
int option_of(const QString& cell, int options) {
    for (int j = 0; j < options; ++j) {
        if (cell == letter(j))
            return j;
    }
    return -1;
}

// The white rings that wipe out what a cell shows: every box for "?", the box of its letter.
QVector<AnswerRing> wiping_rings(const QString& cell, int options) {
    QVector<AnswerRing> rings;
    if (cell == QLatin1String("?")) {
        for (int j = 0; j < options; ++j)
            rings << AnswerRing{j, false};
    } else if (const int option = option_of(cell, options); option >= 0) {
        rings << AnswerRing{option, false};
    }
    return rings;
}

} // namespace

std::optional<AnswerToggle> toggle_answer(const QString& cell, int answer, int options) {
    if (answer < 0 || answer >= options)
        return std::nullopt;
    AnswerToggle toggle;
    toggle.rings = wiping_rings(cell, options);
    // With "B" among four options, choosing 1 gives " " and two white rings on box 1, one from
    // wiping_rings and one added here; choosing 2 gives "C", white on box 1, then red on box 2.
    if (cell == letter(answer)) {
        toggle.cell = QStringLiteral(" ");
        toggle.rings << AnswerRing{answer, false};
    } else {
        toggle.cell = letter(answer);
        toggle.rings << AnswerRing{answer, true};
    }
    return toggle;
}

QVector<AnswerRing> answer_change_rings(const QString& from, const QString& to, int options) {
    if (from == to)
        return {};
    // option_of yields an index below options, so the optional holds a value here.
    if (const int answer = option_of(to, options); answer >= 0)
        return toggle_answer(from, answer, options)->rings;
    return wiping_rings(from, options);
}

QRect ring_square(const std::vector<int>& box) {
    // Index 2 is the top edge, as the order is x1, x2, y1, y2: a box starting at 100, 200 gets a
    // square starting at 95, 190, centred on the box.
    return QRect(box[0] - 5, box[2] - 10, 30, 30);
}

void paint_answer_rings(QImage& image, const BoxTable& boxes, int first_box,
                        const QVector<AnswerRing>& rings) {
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    for (const AnswerRing& ring : rings) {
        const std::vector<int>* box = box_entry(boxes, first_box + ring.answer);
        if (!box)
            continue;
        painter.setPen(QPen(ring.red ? QColor(255, 0, 0) : QColor(255, 255, 255), kRingPen));
        painter.drawEllipse(ring_square(*box));
    }
}
