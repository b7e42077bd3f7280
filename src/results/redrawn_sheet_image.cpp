#include "results/redrawn_sheet_image.h"

#include "results/annotated_image_file.h"
#include "results/answer_rings.h"
#include "results/box_file.h"
#include "results/result_file.h"
#include "results/row_reading.h"
#include "results/text_lines.h"

#include <QVector>
#include <algorithm>
#include <optional>

namespace {

// An answer the kept row holds other than the image's row, as cells of the results window.
struct AnswerChange {
    int cell = 0; // from 0, in row order
    QString from;
    QString to;
};

QString cell_of(const QString& field) {
    return QString(QLatin1Char(answer_from_field(field)));
}

QVector<AnswerChange> answer_changes(const QStringList& image_row, const QStringList& kept_row) {
    QVector<AnswerChange> changes;
    const int fields = int(std::max(image_row.size(), kept_row.size()));
    for (int k = row_fields::kFirstAnswer; k < fields; ++k) {
        if (!same_field_reading(k, image_row.value(k), kept_row.value(k)))
            changes << AnswerChange{k - row_fields::kFirstAnswer, cell_of(image_row.value(k)),
                                    cell_of(kept_row.value(k))};
    }
    return changes;
}

// Where the boxes of each answer cell lie in the box file.
struct CellBoxes {
    int cells = 0;
    int options = 0;       // boxes of one row of a cell
    int rows_per_cell = 1; // 2 for an exam whose questions have a second row of boxes
    int first_box(int cell) const { return cell * rows_per_cell * options; }
    int boxes() const { return cells * rows_per_cell * options; }
};

// The layout of the test that a box file of `lines` boxes fits; none when it fits none.
std::optional<CellBoxes> cell_boxes(const TestShape& test, int lines) {
    CellBoxes layout;
    layout.cells = test.answer_columns;
    if (layout.cells <= 0 || lines <= 0)
        return std::nullopt;
    if (test.survey) {
        layout.options = test.boxes > 0 ? test.boxes : lines / layout.cells;
    } else {
        layout.options = test.options;
        if (layout.options > 0 && lines == 2 * layout.boxes())
            layout.rows_per_cell = 2;
    }
    if (layout.options <= 0 || layout.boxes() != lines)
        return std::nullopt;
    return layout;
}

int box_lines(const QString& path) {
    QStringList lines;
    if (!read_text_lines(path, lines))
        return -1;
    return int(
        std::count_if(lines.begin(), lines.end(), [](const QString& line) { return !line.isEmpty(); }));
}

} // namespace

RedrawnImage redraw_sheet_image(const GradedSheet& sheet, const QStringList& image_row,
                                const QStringList& kept_row, const TestShape& test) {
    RedrawnImage redrawn;
    const QVector<AnswerChange> changes = answer_changes(image_row, kept_row);
    if (changes.isEmpty())
        return redrawn;
    const int lines = box_lines(sheet.box_path());
    const std::optional<CellBoxes> layout = cell_boxes(test, lines);
    BoxTable boxes(std::size_t(std::max(lines, 0)));
    const auto has_boxes = [&layout](const AnswerChange& change) { return change.cell < layout->cells; };
    if (!layout || !std::all_of(changes.begin(), changes.end(), has_boxes) ||
        !read_file_vbx(sheet.box_path(), boxes)) {
        redrawn.outcome = RedrawnImage::NoBoxes;
        return redrawn;
    }
    QImage image = load_sheet_image(sheet.image_path());
    if (image.isNull()) {
        redrawn.outcome = RedrawnImage::NoImage;
        return redrawn;
    }
    for (const AnswerChange& change : changes)
        paint_answer_rings(image, boxes, layout->first_box(change.cell),
                           answer_change_rings(change.from, change.to, layout->options));
    redrawn.jpeg = annotated_jpeg_bytes(image);
    redrawn.outcome = redrawn.jpeg.isEmpty() ? RedrawnImage::NotEncoded : RedrawnImage::Redrawn;
    return redrawn;
}
