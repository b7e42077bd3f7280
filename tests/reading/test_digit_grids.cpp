// The ID, code and group grids judged box by box, as the answer boxes are: crosses and light pencil
// read, erasure residue beside a digit on a heavy print is no second mark, two marks in one column
// read "?" (also when the second is a thin cross beside a solid mark, or a weak mark beside an
// erasure as dark as pencil), and no column reads a digit that was not marked alone.

#include "omr/digit_box_judgement.h"
#include "omr/digit_grids.h"
#include "omr/dirt_lines.h"
#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>
#include <algorithm>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace omr_synth;
using reading_test::digits_text;

namespace {

// A 20-question exam with an 8-digit ID, a 1-digit code and a 2-digit group.
const QString kExamRecord = QStringLiteral(
    "2719;;;20;;;5;;;1;;;1;;;1;;;0;;;Digits;;;1;;;ID;;;CODE;;;GROUP;;;Digit grids;;; ;;; ;;;Name;;;"
    "Surname;;;Date;;;0");

// How a column is filled: one mark, or a second one beside it (the column then reads "?").
struct Column {
    int digit = 0; // -1: left blank, the column reads "?"
    MarkStyle style = MarkStyle::kSolid;
    int grey = 20;
    double fraction = 1.0;
    int second_digit = -1; // -1: none
    MarkStyle second_style = MarkStyle::kSolid;
    int second_grey = 20;
    double second_fraction = 1.0;
    double stroke = 1.5;    // pen of a cross or a tick, design units
    int residue_digit = -1; // -1: none; else an erased mark on this digit, never a mark
    int residue_grey = 200;
    double second_stroke = 1.5;
    int dirt_digit = -1; // -1: none; else `dirt` placed by the box of this digit, never a mark
    Dirt dirt;
    // The second mark's shape as a pupil draws it (omr_synth::BoxFill).
    double second_overflow = 0.0;
    double second_tilt = 0.0;
    double second_offset = 0.0;
    QPointF second_tick_start{0.2, 0.45};
    QPointF second_tick_turn{0.4, 0.85};
    QPointF second_tick_end{0.85, 0.15};
    // A pupil's pen line through this column's box of `second_digit` and on through the next
    // column's box of the same digit, level but for `pen_tilt` degrees, running `pen_past` design
    // units past their outer sides (drawn as a hair of pen ink): both columns read "?".
    bool pen_line_to_next = false;
    double pen_past = 4.0;
    double pen_tilt = 1.0;
    double pen_width = 1.5;
    int pen_grey = 20;
    bool crossed = false; // the pen line of the column before runs through this one: "?"
    // A line across the row through this column's box of `across_digit` (-1: none) and on through the
    // boxes of the same digit of the next `across_boxes` - 1 columns (of the eleven, whatever their
    // grid): its ink from `across_start` design units off this box's left outline (negative: left of
    // it) to `across_end` units off the last box's right outline (positive: right of it), `across_width`
    // units wide, of grey `across_grey`, level but for `across_tilt` degrees. A glass hair leaves the
    // truth as it is; a pupil's pen line (`across_pen`) makes every column it crosses "?".
    // `across_inside`: it starts and ends `across_inside` units inside the boxes beside the ones it
    // crosses instead (negative: short of their outlines; past the row's outer box, as `across_start`
    // and `across_end` say).
    int across_digit = -1;
    int across_boxes = 2;
    double across_start = -5.0;
    double across_end = 5.0;
    double across_width = 1.2;
    int across_grey = 40;
    double across_tilt = 0.0;
    bool across_pen = false;
    double across_inside = 0.0;
    // `across_into` > 0: it ends that many units past the near outline of the box after the last one
    // it crosses instead (inside that box), wherever it starts.
    double across_into = 0.0;
    // How far the line's middle lies below the middle of the boxes it crosses (units; negative: above).
    double across_dy = 0.0;
    // The column's mark drawn as a pupil's dash instead of a fill (`dash_width` > 0, design units): a
    // level stroke of grey `dash_grey` through the middle of its box, from 1 unit before its left
    // outline to `dash_into` units past the next column's left outline (negative: short of it, in
    // the paper between); `dash_back`, from `dash_into` units short of the previous column's right
    // outline to 1 unit past its own right outline.
    double dash_width = 0.0;
    int dash_grey = 20;
    double dash_into = 1.0;
    bool dash_back = false;
    // `dash_past` >= 0: the dash runs from `dash_past` units before its box's left outline to as far
    // past its right outline instead (a short dash through its own box). `dash_lead`: how far past
    // its own box's outline the dash starts (ends, `dash_back`) otherwise.
    double dash_past = -1.0;
    double dash_lead = 1.0;
    // `tick_into` > 0: the column's mark is a tick of `stroke` units (style kTick) whose short stroke
    // runs down from `tick_start` to `tick_turn` (shares of its box) and whose long stroke rises to
    // `tick_height` of the next column's box, `tick_into` units past that box's left outline.
    double tick_into = 0.0;
    QPointF tick_start{0.1, 0.2};
    QPointF tick_turn{0.35, 0.75};
    double tick_height = 0.25;
    // A pupil's own mark (style kOval, kBlob, kDash): an oval's or a blob's height as a share of the
    // box's, drawn in pencil of grey `grey` (else dark ink); a dash `stroke` units wide from
    // `dash_left` units past the box's left outline to `dash_right` past its right one.
    double part_height = 0.8;
    bool pencil = false;
    double dash_left = 1.0;
    double dash_right = 1.0;
};
using Columns = QVector<Column>; // ID columns, then code, then group: 11 in all

struct Case {
    int dpi = 300;
    Columns columns;
    double weight = 1.0; // print weight of the blank sheet
    int sheet = -1;      // the corpus sheet drawn (its answers and its scanner); -1: the one of `dpi`
};

int digit_row(int digit) {
    return digit == 0 ? 9 : digit - 1;
}

BoxFill fill_of(BoxGrid grid, int column, int digit, MarkStyle style, int grey, double fraction,
                double stroke = 1.5) {
    BoxFill fill;
    fill.grid = grid;
    fill.row = digit_row(digit);
    fill.index = column;
    fill.style = style;
    fill.grey = style == MarkStyle::kPencil || style == MarkStyle::kResidue ? grey : 20;
    fill.fraction = fraction;
    fill.stroke = stroke;
    return fill;
}

// The boxes of digit row `row` of the sheet's ID, code and group grids, left to right.
QVector<box_rect> row_boxes(const SheetTemplate& sheet, int row) {
    QVector<box_rect> boxes;
    for (const box_rows* grid :
         {&sheet.geometry.id_rows, &sheet.geometry.code_rows, &sheet.geometry.group_rows})
        if (row < grid->size())
            for (const box_rect& box : (*grid)[row])
                boxes.append(box);
    return boxes;
}

// The lines across the row that `columns` draw (Column::across_digit), as dirt on the glass is drawn:
// placed by the box of their first column.
void add_lines_across(const Columns& columns, const SheetTemplate& sheet, SheetPlan& plan) {
    const std::pair<BoxGrid, int> grids[] = {{BoxGrid::kId, 8}, {BoxGrid::kCode, 1}, {BoxGrid::kGroup, 2}};
    for (int i = 0; i < columns.size(); ++i) {
        const Column& col = columns[i];
        if (col.across_digit < 0)
            continue;
        const QVector<box_rect> boxes = row_boxes(sheet, digit_row(col.across_digit));
        const int last = i + col.across_boxes - 1;
        if (last >= boxes.size())
            qFatal("a line across runs past the grids");
        const bool inside = col.across_inside != 0.0;
        const double start =
            inside && i > 0 ? boxes[i - 1].x2 - col.across_inside : boxes[i].x1 + col.across_start;
        const bool into = col.across_into > 0.0 && last + 1 < boxes.size();
        const double end = into                                ? boxes[last + 1].x1 + col.across_into
                           : inside && last + 1 < boxes.size() ? boxes[last + 1].x1 + col.across_inside
                                                               : boxes[last].x2 + col.across_end;
        Dirt line;
        line.kind = DirtKind::kHair;
        int index = i;
        for (const auto& [grid, count] : grids) {
            if (index < count) {
                line.grid = grid;
                line.index = index;
                break;
            }
            index -= count;
        }
        line.row = digit_row(col.across_digit);
        line.grey = col.across_grey;
        line.width = col.across_width;
        line.dx = (start + end) / 2.0 - (boxes[i].x1 + boxes[i].x2) / 2.0;
        // The round caps reach half the width past the path's ends.
        line.length = end - start - col.across_width;
        line.angle = col.across_tilt;
        line.dy = col.across_dy;
        plan.dirt.push_back(line);
    }
}

// The pupils' dashes that `columns` draw (Column::dash_width) as their marks, as a pen line is drawn.
void add_dashes(const Columns& columns, const SheetTemplate& sheet, SheetPlan& plan) {
    for (int i = 0; i < columns.size(); ++i) {
        const Column& col = columns[i];
        if (col.dash_width <= 0.0 || col.digit < 0)
            continue;
        const QVector<box_rect> boxes = row_boxes(sheet, digit_row(col.digit));
        const bool own = col.dash_past >= 0.0;
        const int beside = own ? i : col.dash_back ? i - 1 : i + 1;
        if (beside < 0 || beside >= boxes.size())
            qFatal("a dash runs past the grids");
        const double start = own             ? boxes[i].x1 - col.dash_past
                             : col.dash_back ? boxes[beside].x2 - col.dash_into
                                             : boxes[i].x1 - col.dash_lead;
        const double end = own             ? boxes[i].x2 + col.dash_past
                           : col.dash_back ? boxes[i].x2 + col.dash_lead
                                           : boxes[beside].x1 + col.dash_into;
        Column line = col;
        line.across_digit = col.digit;
        line.across_boxes = 1;
        line.across_start = start - boxes[i].x1;
        line.across_end = end - boxes[i].x2;
        line.across_width = col.dash_width;
        line.across_grey = col.dash_grey;
        line.across_tilt = 0.0;
        line.across_inside = 0.0;
        Columns one(columns.size());
        one[i] = line;
        add_lines_across(one, sheet, plan);
    }
}

// The sheet with its digit grids filled as `columns` say, and what each field must read.
struct Drawn {
    cv::Mat scan;
    SheetTemplate sheet;
    QString id, code, group;
};

Drawn draw(const Case& c) {
    const int index = c.sheet >= 0 ? c.sheet : c.dpi;
    CorpusSettings settings;
    settings.seed = 91;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const QMap<QString, double> held{{"paper", 0},          {"falloff", 0.0},     {"keystone", 0.0},
                                     {"crop", 0.0},         {"weight", c.weight}, {"turned", 0},
                                     {"dpi", double(c.dpi)}};
    for (auto it = held.begin(); it != held.end(); ++it)
        settings.fixed[it.key()] = it.value();
    SynthTest test;
    if (!parse_synth_test(kExamRecord, test, nullptr))
        qFatal("record refused");
    SheetLayout layout;
    Drawn drawn;
    if (!sheet_layout(test, layout) || build_exam_template(test.exam, drawn.sheet) != TemplateStatus::kReady)
        qFatal("sheet not drawable");
    TruthRow truth;
    SheetPlan plan = plan_sheet(settings, test, layout, index, truth);
    add_lines_across(c.columns, drawn.sheet, plan);
    add_dashes(c.columns, drawn.sheet, plan);
    QVector<bool> under_pen(c.columns.size(), false);
    for (int i = 0; i < c.columns.size(); ++i)
        if (c.columns[i].across_digit >= 0 && c.columns[i].across_pen)
            for (int j = i; j < i + c.columns[i].across_boxes && j < under_pen.size(); ++j)
                under_pen[j] = true;
    plan.fills.erase(std::remove_if(plan.fills.begin(), plan.fills.end(),
                                    [](const BoxFill& fill) { return fill.grid != BoxGrid::kAnswer; }),
                     plan.fills.end());
    const int counts[] = {layout.id_columns, layout.code_columns, layout.group_columns};
    const BoxGrid grids[] = {BoxGrid::kId, BoxGrid::kCode, BoxGrid::kGroup};
    QString* fields[] = {&drawn.id, &drawn.code, &drawn.group};
    int next = 0;
    for (int g = 0; g < 3; ++g)
        for (int column = 0; column < counts[g]; ++column) {
            const Column& col = c.columns.value(next++);
            if (col.digit >= 0 && col.dash_width <= 0.0) {
                plan.fills.push_back(
                    fill_of(grids[g], column, col.digit, col.style, col.grey, col.fraction, col.stroke));
                BoxFill& own = plan.fills.back();
                own.height = col.part_height;
                own.pencil = col.pencil;
                own.grey = col.pencil ? col.grey : own.grey;
                own.overflow = col.style == MarkStyle::kDash ? col.dash_left : own.overflow;
                own.overflow_right = col.dash_right;
                own.shape_seed = unsigned(next);
            }
            if (col.digit >= 0 && col.dash_width <= 0.0 && col.tick_into > 0.0) {
                const double width = layout.digit_box_width;
                plan.fills.back().tick_start = col.tick_start;
                plan.fills.back().tick_turn = col.tick_turn;
                plan.fills.back().tick_end = {(width + layout.digit_gap_across + col.tick_into) / width,
                                              col.tick_height};
            }
            if (col.pen_line_to_next) {
                Dirt pen;
                pen.kind = DirtKind::kHair;
                pen.grid = grids[g];
                pen.index = column;
                pen.row = digit_row(col.second_digit);
                pen.grey = col.pen_grey;
                pen.width = col.pen_width;
                pen.dx = (layout.digit_box_width + layout.digit_gap_across) / 2.0;
                pen.length = 2.0 * layout.digit_box_width + layout.digit_gap_across + 2.0 * col.pen_past;
                pen.angle = col.pen_tilt;
                plan.dirt.push_back(pen);
            }
            if (col.residue_digit >= 0)
                plan.fills.push_back(
                    fill_of(grids[g], column, col.residue_digit, MarkStyle::kResidue, col.residue_grey, 0.8));
            if (col.dirt_digit >= 0) {
                Dirt dirt = col.dirt;
                dirt.grid = grids[g];
                dirt.index = column;
                dirt.row = digit_row(col.dirt_digit);
                // A feeder's streak runs straight down the scan, however the sheet lies on the glass.
                if (dirt.kind == DirtKind::kStreak)
                    dirt.angle = plan.scan.rotation_deg;
                plan.dirt.push_back(dirt);
            }
            if (col.digit < 0 || col.pen_line_to_next || col.crossed || under_pen.value(next - 1)) {
                *fields[g] += QLatin1Char('?');
            } else if (col.second_digit >= 0) {
                BoxFill second = fill_of(grids[g], column, col.second_digit, col.second_style,
                                         col.second_grey, col.second_fraction, col.second_stroke);
                second.overflow = col.second_overflow;
                second.tilt = col.second_tilt;
                second.offset = col.second_offset;
                second.tick_start = col.second_tick_start;
                second.tick_turn = col.second_tick_turn;
                second.tick_end = col.second_tick_end;
                plan.fills.push_back(second);
                *fields[g] += QLatin1Char('?');
            } else {
                *fields[g] += QString::number(col.digit);
            }
        }
    drawn.scan = synthesize_scan(test, plan);
    return drawn;
}

Columns single_marks(MarkStyle style, int grey = 20, double fraction = 1.0) {
    Columns columns;
    for (int i = 0; i < 11; ++i)
        columns.append(Column{(3 * i + 7) % 10, style, grey, fraction});
    return columns;
}

// One mark in every column, each a pupil's part fill (`style` kOval or kBlob) over `fraction` of the
// box, `height` of its height tall (paper above and below it), of dark ink or pencil of grey `grey`
// (0: ink).
Columns part_fills(MarkStyle style, double fraction, double height, int grey) {
    Columns columns = single_marks(style, grey > 0 ? grey : 20, fraction);
    for (Column& column : columns) {
        column.part_height = height;
        column.pencil = grey > 0;
    }
    return columns;
}

// One mark in every column, each a pupil's dash `width` units wide (pen, or pencil of grey `grey`)
// through its box from `left` units past its left outline to `right` past its right one (negative:
// short of it).
Columns own_dashes(double left, double right, double width, int grey) {
    Columns columns = single_marks(MarkStyle::kDash, grey > 0 ? grey : 20);
    for (Column& column : columns) {
        column.stroke = width;
        column.dash_left = left;
        column.dash_right = right;
        column.pencil = grey > 0;
    }
    return columns;
}

// Pen dashes 2 units past both sides of their boxes in the first `dashed` columns, the rest marked
// solid.
Columns dashes_in_first_columns(int dashed) {
    Columns columns = own_dashes(2.0, 2.0, 2.5, 0);
    for (int i = dashed; i < columns.size(); ++i)
        columns[i].style = MarkStyle::kSolid;
    return columns;
}

// Crosses, the columns drawn with a thin and a thick pen by turns.
Columns crosses(double thin, double thick) {
    Columns columns = single_marks(MarkStyle::kCross);
    for (int i = 0; i < columns.size(); ++i)
        columns[i].stroke = i % 2 ? thick : thin;
    return columns;
}

// Every column marked once in `style` with an erasure residue of `grey` over most of another digit's
// box, in the rows below and above the mark by turns.
Columns marks_beside_residue(MarkStyle style, int grey, int residue_grey) {
    Columns columns = single_marks(style, grey, style == MarkStyle::kPencil ? 0.85 : 1.0);
    for (int i = 0; i < columns.size(); ++i) {
        columns[i].residue_digit = (columns[i].digit + (i % 2 ? 9 : 1)) % 10;
        columns[i].residue_grey = residue_grey;
    }
    return columns;
}

// Every column marked twice, the second mark in another style: a cross, light pencil, a part fill.
Columns double_marks(int shift) {
    const Column kinds[] = {
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kCross, 20, 1.0},
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kPencil, 150, 0.8},
        {0, MarkStyle::kCross, 20, 1.0, 8, MarkStyle::kCross, 20, 1.0},
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kPartial, 20, 0.5},
        {0, MarkStyle::kPencil, 120, 0.9, 8, MarkStyle::kCross, 20, 1.0},
    };
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column = kinds[(i + shift) % 5];
        column.digit = (column.digit + i) % 10;
        column.second_digit = (column.second_digit + i) % 10;
        columns.append(column);
    }
    return columns;
}

// Every column filled solid, with a cross on another digit, of the thin and the thick pen by turns:
// a second mark, the column reads "?".
Columns solid_beside_crosses(double thin, double thick) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (int i = 0; i < columns.size(); ++i) {
        columns[i].second_digit = (columns[i].digit + 3 + i % 5) % 10;
        columns[i].second_style = MarkStyle::kCross;
        columns[i].second_stroke = i % 2 ? thick : thin;
    }
    return columns;
}

// Every column filled solid, with light pencil of `grey` over `fraction` of another digit's box: a
// second mark, the column reads "?".
Columns solid_beside_light_pencil(int grey, double fraction) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (int i = 0; i < columns.size(); ++i) {
        columns[i].second_digit = (columns[i].digit + 3 + i % 5) % 10;
        columns[i].second_style = MarkStyle::kPencil;
        columns[i].second_grey = grey;
        columns[i].second_fraction = fraction;
    }
    return columns;
}

// Every column marked weakly (a thin cross, a tick, a fill of a fifth of the box, by turns) beside a
// mark erased so poorly that its grey is a pencil's: the column reads the weak mark's digit or "?",
// never the erased digit.
Columns weak_beside_dark_erasure(int erased_grey) {
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column;
        column.digit = (3 * i + 7) % 10;
        switch (i % 3) {
        case 0:
            column.style = MarkStyle::kCross;
            column.stroke = 1.0;
            break;
        case 1:
            column.style = MarkStyle::kTick;
            column.stroke = 1.2;
            break;
        default:
            column.style = MarkStyle::kPartial;
            column.fraction = 0.22;
            break;
        }
        column.residue_digit = (column.digit + (i % 2 ? 9 : 1)) % 10;
        column.residue_grey = erased_grey;
        columns.append(column);
    }
    return columns;
}

// Every column marked once (solid, pencil of grey 150 or dark ink over 45 % of the box, by turns),
// `dirt` by the box three digits on in every `step`th column, on the paper left and right of its
// printed digit by turns: dirt on the glass, never a mark.
Columns marks_beside_dirt(const Dirt& dirt, int step = 1) {
    static const Column kMarks[] = {{0, MarkStyle::kSolid, 20, 1.0},
                                    {0, MarkStyle::kPencil, 150, 0.85},
                                    {0, MarkStyle::kPartial, 20, 0.45}};
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column = kMarks[i % 3];
        column.digit = (3 * i + 7) % 10;
        column.dirt_digit = i % step == 0 ? (column.digit + 3) % 10 : -1;
        column.dirt = dirt;
        column.dirt.dx = i % 2 ? -dirt.dx : dirt.dx;
        column.dirt.seed = unsigned(i + 1);
        columns.append(column);
    }
    return columns;
}

// Every column filled solid, with a second mark on another digit as pupils draw it: `shape` gives its
// style and shape, turned by `vary`(column, i) column by column. The column reads "?".
template <typename Vary> Columns solid_beside(const Column& shape, Vary vary) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (int i = 0; i < columns.size(); ++i) {
        Column column = shape;
        column.digit = columns[i].digit;
        column.second_digit = (column.digit + 3 + i % 5) % 10;
        vary(column, i);
        columns[i] = column;
    }
    return columns;
}

// A design unit's share of a millimetre, as omr-synth draws.
constexpr double kUnitsPerMm = double(kSheetWidth) / 210.0;

// A near-level strike through the box, of a pen of 1.5 and 2.5 units by turns, running 1 and 2 mm
// past both its sides by turns, tilted up to 4 degrees either way. (A pen of 1.2 on print twice as
// heavy at 150 dpi leaves a grey film that every engine takes for erasure residue.)
Columns solid_beside_strikes() {
    Column strike;
    strike.second_style = MarkStyle::kStrike;
    return solid_beside(strike, [](Column& column, int i) {
        column.second_stroke = i % 2 ? 2.5 : 1.5;
        column.second_overflow = (i / 2 % 2 ? 2.0 : 1.0) * kUnitsPerMm;
        column.second_tilt = (i % 3 - 1) * 4.0;
    });
}

// A dot of `mm` across, a fifth or a quarter of the box's width left or right of its centre (a dot on
// the printed digit itself leaves the paper white and is seen by no engine).
Columns solid_beside_dots(double mm) {
    Column dot;
    dot.second_style = MarkStyle::kDot;
    dot.second_stroke = mm * kUnitsPerMm;
    return solid_beside(dot, [](Column& column, int i) {
        column.second_offset = (i % 2 ? -1.0 : 1.0) * (i % 3 ? 0.2 : 0.25);
    });
}

// An upright fill over 30 and 40 % of the box's width by turns, a fifth of it left or right of its
// centre (over the printed digit alone it is seen by no engine).
Columns solid_beside_upright_fills() {
    Column fill;
    fill.second_style = MarkStyle::kUpright;
    return solid_beside(fill, [](Column& column, int i) {
        column.second_fraction = i % 2 ? 0.4 : 0.3;
        column.second_offset = i / 2 % 2 ? -0.2 : 0.2;
    });
}

// Crosses running 1 to 4 units past the box's corners, ticks a little wider and taller than the box
// (a tick mostly outside the box leaves little ink in it and is seen by no engine).
Columns solid_beside_crosses_and_ticks_past_the_box() {
    Column mark;
    return solid_beside(mark, [](Column& column, int i) {
        column.second_stroke = i % 3 ? 1.5 : 2.0;
        if (i % 2) {
            column.second_style = MarkStyle::kCross;
            column.second_overflow = 1.0 + i % 4;
        } else {
            column.second_style = MarkStyle::kTick;
            column.second_tick_start = {0.05, 0.4};
            column.second_tick_turn = {0.35, 1.1};
            column.second_tick_end = {1.05, -0.1};
        }
    });
}

// A streak straight down every column (a feeder's, 1 mm wide) over the box of a second mark beside
// the solid digit: a tick of a pen of `thin` and `thick` units by turns, or dark ink over 20 and 25 %
// of the box by turns.
Columns streak_over_second_marks(MarkStyle second, double thin, double thick);

// Dirt in design units (a quarter of a millimetre): a streak 1 mm wide down the column, a speck of
// 1.4 mm, a thick hair (0.3 mm) 12 mm long lying along the box across its paper and on over the
// paper on both sides, four drops of ink up to 1.1 mm within 1 mm of a point by the box's side.
Dirt dirt_of(DirtKind kind) {
    Dirt dirt;
    dirt.kind = kind;
    dirt.grey = 40;
    dirt.dx = 7.0;
    switch (kind) {
    case DirtKind::kStreak:
        dirt.width = 3.8;
        break;
    case DirtKind::kSpeck:
        dirt.width = 5.3;
        break;
    case DirtKind::kHair:
        dirt.width = 1.2;
        dirt.length = 45.0;
        dirt.angle = 3.0;
        dirt.bend = 0.5;
        dirt.dx = 0.0;
        dirt.dy = -2.0;
        break;
    case DirtKind::kSpatter:
        dirt.width = 4.5;
        dirt.length = 4.0;
        dirt.count = 4;
        dirt.dx = 5.0;
        break;
    }
    return dirt;
}

Columns streak_over_second_marks(MarkStyle second, double thin, double thick) {
    Column mark;
    mark.second_style = second;
    return solid_beside(mark, [second, thin, thick](Column& column, int i) {
        // A streak down every column would leave the sheet's printed squares unread: every third.
        if (i % 3) {
            column.second_digit = -1;
            return;
        }
        column.second_fraction = second == MarkStyle::kPartial ? (i % 2 ? 0.25 : 0.2) : 1.0;
        column.second_stroke = i % 2 ? thin : thick;
        column.dirt_digit = column.second_digit;
        column.dirt = dirt_of(DirtKind::kStreak);
        // Over the second mark between the printed digit and the box's side, right and left by turns.
        column.dirt.dx = i % 2 ? -5.0 : 5.0;
    });
}

// A pupil number padded with zeros, "00000123" with group "01": the row of 0 marked in six columns of
// the eleven, and the code `code` (-1: left blank). The ID columns in `blank` are left blank; a
// feeder's streak (1 mm wide) runs down the columns in `streaked` (ID columns 0 to 7, the code 8), over
// the clear paper beside the printed digit, right and left by turns.
Columns zero_padded(int code, const QVector<int>& blank, const QVector<int>& streaked) {
    const int digits[] = {0, 0, 0, 0, 0, 1, 2, 3, code, 0, 1};
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column{blank.contains(i) ? -1 : digits[i], MarkStyle::kSolid};
        if (streaked.contains(i)) {
            column.dirt_digit = 5;
            column.dirt = dirt_of(DirtKind::kStreak);
            column.dirt.dx = i % 2 ? -5.0 : 5.0;
        }
        columns.append(column);
    }
    return columns;
}

// A zero-padded number whose code is marked solid with a pupil's `second` mark on another digit (a
// cross running past its corners, a strike past its sides: "?"), a streak down the code over it.
Columns zero_padded_code_marked_twice(MarkStyle second, int code, double streak_dx) {
    Columns columns = zero_padded(code, {}, {8});
    Column& column = columns[8];
    column.second_digit = (code + 4) % 10;
    column.second_style = second;
    column.second_stroke = 1.5;
    column.second_overflow = second == MarkStyle::kStrike ? 1.5 * kUnitsPerMm : 2.0;
    column.dirt_digit = column.second_digit;
    column.dirt.dx = streak_dx;
    return columns;
}

// Every column filled solid; in three pairs of neighbouring ID columns a pupil's pen line through the
// same digit of both, `past` design units past their outer sides, tilted by `tilt` degrees: both
// columns of each pair read "?".
Columns solid_beside_pen_lines(double past, double tilt) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (int first : {0, 3, 6}) {
        Column& column = columns[first];
        // A digit neither column marks.
        int digit = (column.digit + 4) % 10;
        while (digit == columns[first + 1].digit || digit == column.digit)
            digit = (digit + 1) % 10;
        column.second_digit = digit;
        column.pen_line_to_next = true;
        column.pen_past = past;
        column.pen_tilt = tilt;
        columns[first + 1].crossed = true;
    }
    return columns;
}

// A glass hair across exactly two boxes of a row, from the box of a column to the next one's (of the
// eleven), on a digit neither marks.
struct HairAcross {
    int first = 0;
    int digit = 0;
};

// A short ID and blank code and group under glass hairs crossing exactly two boxes: the ID "26842"
// with its last three columns, the code and the second group column left blank, the group's first
// column 5. Hairs of `width` units and grey `grey`, tilted by turns, through `hairs`; `inside`: each
// starts and ends inside the box beside the two it crosses (past the row's end, 3 units past its
// outer box), else 3 units past the two boxes' outer sides. A blank column reads "?", never the
// hair's digit; an honest one its digit or "?".
Columns hairs_across_two_boxes(const QVector<HairAcross>& hairs, bool inside, double width, int grey) {
    const int digits[] = {2, 6, 8, 4, 2, -1, -1, -1, -1, 5, -1};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    for (int h = 0; h < hairs.size(); ++h) {
        Column& column = columns[hairs[h].first];
        column.across_digit = hairs[h].digit;
        column.across_width = width;
        column.across_grey = grey;
        column.across_tilt = h % 2 ? 1.0 : -0.8;
        // Inside the box beside: past its near outline, short of its printed digit.
        column.across_inside = inside ? 8.0 : 0.0;
        column.across_start = -3.0;
        column.across_end = 3.0;
    }
    return columns;
}

// The ID "26842" with its last three columns, the code and the second group column left blank, the
// group's first column 5, under glass hairs of `width` units and grey `grey` that stop `past` units
// past a blank box's outline: one along the row of 3 over the ID's 6th to 8th columns ending past the
// 8th one's right outline, one along the row of 7 over the 7th, the 8th and the code starting that far
// before the 7th one's left outline, one along the row of 1 over the code and both group columns
// ending past the row's outer box, and one across the ID's last column and the code, on the row of 9,
// stopping that far past both. No blank column reads a digit: "?" (the engine before read the hair's digit
// where it stopped 0.3 to 2.5 units past).
Columns hairs_stopping_past_blank_boxes(double past, double width, int grey) {
    const int digits[] = {2, 6, 8, 4, 2, -1, -1, -1, -1, 5, -1};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    const struct {
        int first;
        int boxes;
        int digit;
        double start;
        double end;
    } hairs[] = {{5, 3, 3, -3.0, past}, {6, 3, 7, -past, 3.0}, {8, 3, 1, -3.0, past}, {7, 2, 9, -past, past}};
    for (size_t h = 0; h < std::size(hairs); ++h) {
        Column& column = columns[hairs[h].first];
        column.across_digit = hairs[h].digit;
        column.across_boxes = hairs[h].boxes;
        column.across_start = hairs[h].start;
        column.across_end = hairs[h].end;
        column.across_width = width;
        column.across_grey = grey;
        column.across_tilt = h % 2 ? 0.4 : -0.3;
    }
    return columns;
}

// The same columns under glass streaks of `width` units and grey `grey` that cross one blank box from
// 6 units before it and stop `into` units inside the box after it: over the ID's 6th column on the row of 3
// into the 7th, over the 8th on the row of 7 into the code, over the code on the row of 1 into the group's
// first column. No blank column reads a digit (the engine before read the streak's digit where it stopped 1
// to 4 units inside).
Columns streaks_stopping_inside_the_next_box(double into, double width, int grey) {
    const int digits[] = {2, 6, 8, 4, 2, -1, -1, -1, -1, 5, -1};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    const std::pair<int, int> streaks[] = {{5, 3}, {7, 7}, {8, 1}};
    for (const auto& [first, digit] : streaks) {
        Column& column = columns[first];
        column.across_digit = digit;
        column.across_boxes = 1;
        column.across_start = -6.0;
        column.across_into = into;
        column.across_width = width;
        column.across_grey = grey;
        column.across_tilt = first % 2 ? 0.3 : -0.2;
    }
    return columns;
}

// The ID "2684?5?2", the code 6 and the group "93": a line of dirt (`width` units, grey `grey`,
// tilted `tilt` degrees) on the row of 5 from `inside` units inside the blank fifth column's box,
// across the sixth column's box, marked 5, to as far inside the blank seventh's box. It lies as two
// neighbouring ticks' strokes lie across the second tick's box, meeting that box's ink, but the blank
// boxes at its ends hold nothing of their own: their columns read "?", never 5.
Columns line_from_blank_box_across_a_mark(double inside, double width, int grey, double tilt) {
    const int digits[] = {2, 6, 8, 4, -1, 5, -1, 2, 6, 9, 3};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    Column& column = columns[4];
    column.across_digit = 5;
    column.across_boxes = 3;
    column.across_start = inside;
    column.across_end = -inside;
    column.across_width = width;
    column.across_grey = grey;
    column.across_tilt = tilt;
    return columns;
}

// Columns marked solid on `digits` (-1 blank), with a line of `width` units and grey `grey`, a little
// askew, over the box of each (column, digit) of `lines` alone, from `past` units before its left outline
// to as far past its right one (negative: inside it).
Columns lines_over_blank_boxes(const std::vector<int>& digits, const std::vector<std::pair<int, int>>& lines,
                               double past, double width, int grey) {
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    for (const auto& [first, digit] : lines) {
        Column& column = columns[first];
        column.across_digit = digit;
        column.across_boxes = 1;
        column.across_start = -past;
        column.across_end = past;
        column.across_width = width;
        column.across_grey = grey;
        column.across_tilt = first % 2 ? 0.3 : -0.2;
    }
    return columns;
}

// The same columns under lines of `width` units and grey `grey` across one blank box, both ends
// `past` design units past its outlines: over the ID's 6th column on the row of 3, the 8th on the row of
// 7, the code on the row of 1 and the group's last column (the row's outer box) on the row of 9. Such a
// line runs on over the paper past both sides of the box, as no pupil's dash does (a dash starts at its
// box's outline or a unit before it): no blank column reads a digit (the engine before read the line's
// digit wherever it stopped short of the next box's interior).
Columns lines_across_one_blank_box(double past, double width, int grey) {
    return lines_over_blank_boxes({2, 6, 8, 4, 2, -1, -1, -1, -1, 5, -1}, {{5, 3}, {7, 7}, {8, 1}, {10, 9}},
                                  past, width, grey);
}

// Six columns blank, five filled solid; lines of dirt (2.5 units, grey 40, a little askew) over one box
// of five of the blank columns alone, from `past` units before its left outline to as far past its
// right one (negative: inside it).
Columns lines_across_five_blank_boxes(double past) {
    return lines_over_blank_boxes({-1, 6, -1, 4, -1, -1, 2, -1, 8, 5, 3},
                                  {{0, 3}, {2, 7}, {4, 1}, {5, 9}, {7, 0}}, past, 2.5, 40);
}

// Five columns filled solid, the rest blank; a line of dirt (2.5 units, grey `grey`, level) over the box
// of `digit` of blank column `column` alone, from `past` units before its left outline to as far past
// its right one, its middle `dy` units below the box's middle (negative: above).
Columns line_past_one_blank_box(int column, int digit, double past, double dy, int grey) {
    const int digits[] = {2, 6, 8, 4, 2, -1, -1, -1, -1, 5, -1};
    Columns columns;
    for (int d : digits)
        columns.append(Column{d, MarkStyle::kSolid});
    Column& line = columns[column];
    line.across_digit = digit;
    line.across_boxes = 1;
    line.across_start = -past;
    line.across_end = past;
    line.across_width = 2.5;
    line.across_grey = grey;
    line.across_dy = dy;
    return columns;
}

// Five columns filled solid, the rest blank; a streak (2.5 units, grey 40, level) over the box of
// `digit` of blank column `column` alone, its ends `inside` units inside the boxes beside on both sides
// (negative: short of their outlines, in the gaps), its middle `dy` units below the box's middle.
Columns streak_by_the_boxes_beside(int column, int digit, double inside, double dy = 0.0) {
    Columns columns = line_past_one_blank_box(column, digit, 0.0, dy, 40);
    columns[column].across_inside = inside;
    return columns;
}

// Every column filled solid but the fourth and fifth, both marked on 0 with a pupil's dash drawn back
// from the left, its middle `dy` units below the box's middle: the fourth from 2.4 units short of the
// third column's box, the fifth from 0.8 units inside the fourth column's box.
Columns dashes_drawn_back_on_one_digit(double dy) {
    const int digits[] = {8, 9, 4, 0, 0, 6, 3, 6, 7, 1, 5};
    Columns columns;
    for (int d : digits)
        columns.append(Column{d, MarkStyle::kSolid});
    const std::pair<int, double> dashes[] = {{3, -2.4}, {4, 0.8}};
    for (const auto& [column, into] : dashes) {
        Column& dash = columns[column];
        dash.dash_width = column == 3 ? 2.5 : 3.0;
        dash.dash_back = true;
        dash.dash_into = into;
        dash.across_dy = dy;
    }
    return columns;
}

// Every column filled solid; a pupil's pen line (`width` units, grey `grey`, tilted `tilt` degrees,
// `group_tilt` in the group) through the same digit of the first two ID columns, `id_past` mm past
// the ID's outer box and 5 units past the second, and one through both group columns, 5 units before
// the first and `group_past` mm past the group's outer box: those four columns read "?".
Columns solid_beside_pen_lines_past_the_ends(double id_past, double group_past, double width = 1.5,
                                             int grey = 20, double tilt = 1.0, double group_tilt = -1.5) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (int first : {0, 9}) {
        Column& column = columns[first];
        int digit = (column.digit + 4) % 10;
        while (digit == columns[first + 1].digit || digit == column.digit)
            digit = (digit + 1) % 10;
        column.across_digit = digit;
        column.across_pen = true;
        column.across_width = width;
        column.across_grey = grey;
        column.across_tilt = first == 0 ? tilt : group_tilt;
        column.across_start = first == 0 ? -id_past * kUnitsPerMm : -5.0;
        column.across_end = first == 0 ? 5.0 : group_past * kUnitsPerMm;
    }
    return columns;
}

// The ID "89442636", the code 7 and the group "15", five columns marked by a pupil's dash of grey
// `grey` (2 to 4 units thick) instead of a fill, each running 0.3 to 1.5 units into the outline of
// the box beside (`short_by` > 0: stopping that far short of it, in the paper between; starting
// `lead` units before their own box's outline): the ID's
// first 4 into the second 4's box, which is filled solid; its 6s into the blank boxes of the next
// columns (the second one into the code's); the 8 into the blank box of the next column; the group's
// 1 back from the code's blank box.
Columns dashes_into_the_next_box(int grey, double short_by = 0.0, double lead = 1.0) {
    const int digits[] = {8, 9, 4, 4, 2, 6, 3, 6, 7, 1, 5};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    const struct {
        int column;
        bool back;
        double width;
        double into;
    } dashes[] = {{2, false, 3.0, 1.0},
                  {5, false, 2.0, 1.5},
                  {7, false, 4.0, 0.3},
                  {0, false, 2.5, 0.8},
                  {9, true, 3.5, 0.5}};
    for (const auto& dash : dashes) {
        Column& column = columns[dash.column];
        column.dash_width = dash.width;
        column.dash_grey = grey;
        column.dash_into = short_by > 0.0 ? -short_by : dash.into;
        column.dash_back = dash.back;
        column.dash_lead = lead;
    }
    return columns;
}

// The ID "89442636", the code 7 and the group "15", five columns marked by a pupil's short dash of
// `width` units and grey `grey` through their own box alone, from `past` units before its left
// outline to as far past its right one: the ID's second and fifth columns, its seventh, the code and
// the group's last column (the row's outer box).
Columns short_dashes_through_their_boxes(double past, double width, int grey) {
    const int digits[] = {8, 9, 4, 4, 2, 6, 3, 6, 7, 1, 5};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    for (int c : {1, 4, 6, 8, 10}) {
        Column& column = columns[c];
        column.dash_width = width;
        column.dash_grey = grey;
        column.dash_past = past;
    }
    return columns;
}

// The ID "38157240", the code 6 and the group "93", five columns marked by a tick of a pen of
// `stroke` units whose long stroke rises over the paper and `into` units into the next column's box
// (marked solid on another digit), in the ID's first, third, fifth and seventh columns and the
// group's first; each tick lower or higher in its box than the one before. `blank_beside`: the
// columns the ticks run into are left blank instead (they read "?").
Columns ticks_running_on(double stroke, double into, bool blank_beside = false) {
    const int digits[] = {3, 8, 1, 5, 7, 2, 4, 0, 6, 9, 3};
    Columns columns;
    for (int i = 0; i < 11; ++i)
        columns.append(
            Column{blank_beside && (i == 1 || i == 3 || i == 5 || i == 7 || i == 10) ? -1 : digits[i],
                   MarkStyle::kSolid});
    const struct {
        int column;
        double turn;
        double height;
    } ticks[] = {{0, 0.75, 0.35}, {2, 0.7, 0.4}, {4, 0.8, 0.3}, {6, 0.75, 0.35}, {9, 0.7, 0.4}};
    for (const auto& tick : ticks) {
        Column& column = columns[tick.column];
        column.style = MarkStyle::kTick;
        column.stroke = stroke;
        column.tick_into = into;
        column.tick_turn = {0.35, tick.turn};
        column.tick_height = tick.height;
    }
    return columns;
}

// The ID "33815572", the code 6 and the group "93": the ID's first two columns ticked on 3 and its
// fifth and sixth on 5 by ticks of a pen of `stroke` units (pencil of grey `grey` when given) whose
// long strokes rise over the paper and `into` units into the next column's box, to `height` of it:
// each pair's first tick runs on into the second tick's box, where it meets that tick's short
// stroke, and lines up over the paper with the second tick's long stroke. Every other column is
// marked solid.
Columns ticked_pairs_on_one_digit(double stroke, double into, double height, int grey = 20) {
    const int digits[] = {3, 3, 8, 1, 5, 5, 7, 2, 6, 9, 3};
    Columns columns;
    for (int digit : digits)
        columns.append(Column{digit, MarkStyle::kSolid});
    for (int c : {0, 1, 4, 5}) {
        Column& column = columns[c];
        column.style = MarkStyle::kTick;
        column.stroke = stroke;
        column.grey = grey;
        column.tick_into = into;
        column.tick_start = {0.1, 0.1};
        column.tick_turn = {0.35, 0.9};
        column.tick_height = height;
    }
    return columns;
}

// An ID of zeros with one column left blank ("0000?000"), the code 3 and the group "01": the row of 0
// marked in eight columns of the eleven, and a line of dirt (`width` units, grey `grey`, tilted
// `tilt` degrees) along the whole row of 0, 4 units past the row's outer boxes. In `blobs`, the ID
// column marks another digit solid and holds a pupil's dark blob over 62 % of its 0 under the line:
// a second mark, that column reads "?".
Columns zeros_with_a_line_along_row(double width, int grey, double tilt, const QVector<int>& blobs = {}) {
    const int digits[] = {0, 0, 0, 0, -1, 0, 0, 0, 3, 0, 1};
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column{digits[i], MarkStyle::kSolid};
        if (blobs.contains(i)) {
            column.digit = 5 + i % 4;
            column.second_digit = 0;
            column.second_style = MarkStyle::kPartial;
            column.second_fraction = 0.62;
        }
        columns.append(column);
    }
    Column& first = columns[0];
    first.across_digit = 0;
    first.across_boxes = 11;
    first.across_start = -4.0;
    first.across_end = 4.0;
    first.across_width = width;
    first.across_grey = grey;
    first.across_tilt = tilt;
    return columns;
}

// Every column filled solid; a pale streak of glass dirt (2.5 units, grey 200) along the row of a digit
// the columns it crosses do not mark, over one box (the ID's 4th column) and over two (the ID's first
// two columns, the group's), from `past` units past the outer sides of the boxes it crosses (negative:
// inside them), over a pupil's pencil mark of grey `grey` over `fraction` of the box in each column it
// crosses: a second mark, those columns read "?" (`grey` 0: no pencil, every column reads its digit).
// `line_width` and `line_grey`: a line of that thickness and grey instead of the streak.
Columns solid_beside_pencil_under_a_pale_streak(int grey, double fraction, double past,
                                                double line_width = 2.5, int line_grey = 200) {
    Columns columns = single_marks(MarkStyle::kSolid);
    for (const auto& [first, boxes] : {std::pair{0, 2}, std::pair{3, 1}, std::pair{9, 2}}) {
        int digit = (columns[first].digit + 4) % 10;
        while (digit == columns[first].digit || digit == columns[first + boxes - 1].digit)
            digit = (digit + 1) % 10;
        for (int i = first; i < first + boxes && grey > 0; ++i) {
            columns[i].second_digit = digit;
            columns[i].second_style = MarkStyle::kPencil;
            columns[i].second_grey = grey;
            columns[i].second_fraction = fraction;
        }
        Column& column = columns[first];
        column.across_digit = digit;
        column.across_boxes = boxes;
        column.across_start = -past;
        column.across_end = past;
        column.across_width = line_width;
        column.across_grey = line_grey;
        column.across_tilt = 0.0;
    }
    return columns;
}

// Sheet `sheet` of the corpus of `seed` (the default exam, straight, evenly lit scans of the hard
// profile on white paper, the settings `held`) drawn as omr-synth draws it and read: its ID, code and
// group digits, "?" for a column unread; `truth` is the sheet's truth row.
QString read_corpus_sheet(unsigned seed, int sheet, const QVariantMap& held, TruthRow& truth, bool saved) {
    CorpusSettings settings;
    settings.seed = seed;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    settings.fixed = {{"turned", 0.0}, {"paper", 0.0}, {"falloff", 0.0}, {"keystone", 0.0}, {"crop", 0.0}};
    for (auto it = held.begin(); it != held.end(); ++it)
        settings.fixed[it.key()] = it.value().toDouble();
    SynthTest test;
    SheetLayout layout;
    SheetTemplate sheet_template;
    if (!parse_synth_test(default_exam_record(), test, nullptr) || !sheet_layout(test, layout) ||
        build_exam_template(test.exam, sheet_template) != TemplateStatus::kReady)
        qFatal("default exam not drawable");
    const SheetPlan plan = plan_sheet(settings, test, layout, sheet, truth);
    cv::Mat scan = synthesize_scan(test, plan);
    // `saved`: read as the corpus saves it, a JPEG of its quality (else a PNG).
    const int jpeg = truth.condition(QStringLiteral("jpeg")).toInt();
    if (saved && jpeg > 0) {
        std::vector<uchar> bytes;
        cv::imencode(".jpg", scan, bytes, {cv::IMWRITE_JPEG_QUALITY, jpeg});
        scan = cv::imdecode(bytes, cv::IMREAD_COLOR);
    }
    ReaderWorkspace workspace = make_reader_workspace();
    const SheetResult result = read_scanned_sheet(scan, sheet_template, workspace, {});
    if (result.outcome != SheetOutcome::kRead)
        return QString();
    return digits_text(result.id_digits) + digits_text(result.code_digits) + digits_text(result.group_digits);
}

} // namespace

Q_DECLARE_METATYPE(Columns)
Q_DECLARE_METATYPE(DigitBoxMeasures)

// The sweep of where lines end as the bench draws it: a line of `width` units and `grey` over one box
// of blank columns, its ends placed by outline `end` (1 the crossed box's far outline, 2 the near outline
// of the box beside), from 3 units short of it in steps of half a unit, one sheet a step.
// `more` holds further settings (the print's offset, the line's height).
static QVariantMap line_end_sweep(double end, double width, double grey, int dpi,
                                  const QVariantMap& more = {}) {
    QVariantMap settings{{"sweep_end", end},     {"sweep_span", 1.0},  {"sweep_content", 0.0},
                         {"sweep_width", width}, {"sweep_grey", grey}, {"dpi", double(dpi)},
                         {"sweep_from", -3.0},   {"sweep_step", 0.5},  {"sweep_steps", 17.0},
                         {"weight", 1.0}};
    settings.insert(more);
    return settings;
}

// The columns of a test of drawn columns.
static void add_column_columns() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<int>("least_exact"); // columns of the 11 that must read exactly
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("sheet"); // -1: the sheet of its dpi
}

// Every column reads its digit or "?", never another digit; a column marked twice reads "?".
static void read_drawn_columns() {
    QFETCH(int, dpi);
    QFETCH(Columns, columns);
    QFETCH(int, least_exact);
    QFETCH(double, weight);
    QFETCH(int, sheet);
    const Drawn drawn = draw(Case{dpi, columns, weight, sheet});
    cv::Mat scan = drawn.scan.clone();
    ReaderWorkspace workspace = make_reader_workspace();
    const SheetResult result = read_scanned_sheet(scan, drawn.sheet, workspace, {});
    QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
    const QString read =
        digits_text(result.id_digits) + digits_text(result.code_digits) + digits_text(result.group_digits);
    const QString truth = drawn.id + drawn.code + drawn.group;
    QCOMPARE(read.size(), truth.size());
    int exact = 0;
    for (int i = 0; i < truth.size(); ++i) {
        if (read[i] == truth[i])
            ++exact;
        else if (read[i] != QLatin1Char('?'))
            QFAIL(qPrintable(QStringLiteral("column %1 read %2 for %3 (%4 for %5)")
                                 .arg(i)
                                 .arg(read[i])
                                 .arg(truth[i])
                                 .arg(read, truth)));
    }
    QVERIFY2(exact >= least_exact,
             qPrintable(QStringLiteral("%1 of 11 exact: %2 for %3").arg(exact).arg(read, truth)));
}

// Three digit columns of ten boxes 23 x 8 pixels, 12 apart across and 6 down, as the reading copy
// holds the ID grid, on white paper.
static box_rows three_columns() {
    box_rows columns;
    for (int c = 0; c < 3; ++c) {
        box_row column;
        for (int r = 0; r < 10; ++r) {
            const int x = 20 + c * 35;
            const int y = 20 + r * 14;
            column.append(box_rect{x, y, x + 23, y + 8});
        }
        columns.append(column);
    }
    return columns;
}

// Every box of `columns` known to be blank.
static BlankBoxes all_blank(const box_rows& columns) {
    BlankBoxes blank;
    for (const box_row& column : columns)
        blank.emplace_back(size_t(column.size()), true);
    return blank;
}

static int lines_through(const ColumnLines& lines, int column, int row) {
    return int(lines[size_t(column)][size_t(row)].size());
}

// Each test function draws a few sheets of its own, so that none comes near QTest's watchdog on a
// loaded machine; the heavy slices are bench/accuracy's.
class TestDigitGrids : public QObject {
    Q_OBJECT
private slots:
    // One mark in every column, in every style the corpus draws.
    void digits_exact_or_unread_data() {
        add_column_columns();
        // Crosses as the only marks on a print twice as heavy, a sheet whose thin crosses come just
        // kMarkShare of the way: the sheet's threshold marks them on the working copy and they read
        // (but for one that comes short of kMarkShare: "?").
        QTest::addRow("crosses of pens 1 and 2 by turns, print 2, 300 dpi")
            << 300 << crosses(1.0, 2.0) << 10 << 2.0 << 3;
        for (int dpi : {150, 300}) {
            QTest::addRow("solid, %d dpi", dpi) << dpi << single_marks(MarkStyle::kSolid) << 11 << 1.0 << -1;
            QTest::addRow("crosses, %d dpi", dpi)
                << dpi << single_marks(MarkStyle::kCross) << 11 << 1.0 << -1;
            // The thinnest pen the corpus draws beside the thickest: the thin crosses come a third of
            // the way, where the answers' paper rule takes a box lighter than the sheet's own marks for
            // residue; their strokes cover the clear paper, and they count. (A few of the thinnest,
            // thinner than a pixel at 300 dpi, stay unread: "?", never another digit.)
            QTest::addRow("crosses of pens 1 and 2 by turns, %d dpi", dpi)
                << dpi << crosses(1.0, 2.0) << (dpi == 150 ? 10 : 8) << 1.0 << -1;
            QTest::addRow("dark ink over 40 %%, %d dpi", dpi)
                << dpi << single_marks(MarkStyle::kPartial, 20, 0.4) << 11 << 1.0 << -1;
            for (int grey : {120, 150, 170})
                QTest::addRow("pencil %d over 85 %%, %d dpi", grey, dpi)
                    << dpi << single_marks(MarkStyle::kPencil, grey, 0.85) << 11 << 1.0 << -1;
        }
    }
    void digits_exact_or_unread() { read_drawn_columns(); }

    // A pupil's part fill, a blob of ink or pencil over 40 to 75 % of the box that leaves paper above
    // and below it, is a mark where it alone is one: every column reads its digit on a plain sheet with
    // no line (the engine before took a blob of half the box, level and dark all across its middle, for
    // a line lying in that box alone and read it "?").
    void part_fills_read_their_digit_data() {
        add_column_columns();
        // A blob's uneven outline may leave it, across the paper beside the printed digit, no thicker
        // than where it is seen by the box's outlines, as a line: a doubt in a few columns at most.
        for (int dpi : {150, 300})
            for (const auto& [style, name] :
                 {std::pair{MarkStyle::kOval, "oval"}, {MarkStyle::kBlob, "blob"}})
                for (double fraction : {0.45, 0.6})
                    QTest::addRow("ink %s over %.0f %%, 0.7 of the box tall, %d dpi", name, 100 * fraction,
                                  dpi)
                        << dpi << part_fills(style, fraction, 0.7, 0) << (style == MarkStyle::kBlob ? 8 : 11)
                        << 1.0 << -1;
    }
    void part_fills_read_their_digit() { read_drawn_columns(); }
    void pencil_part_fills_read_their_digit_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (int grey : {110, 150})
                for (double fraction : {0.5, 0.7})
                    QTest::addRow("pencil %d oval over %.0f %%, 0.8 of the box tall, %d dpi", grey,
                                  100 * fraction, dpi)
                        << dpi << part_fills(MarkStyle::kOval, fraction, 0.8, grey) << 11 << 1.0 << -1;
    }
    void pencil_part_fills_read_their_digit() { read_drawn_columns(); }

    // A pupil's own dash as the only mark of every column, short, inside its box or from its left
    // outline to 1 to 3 units past its right one, lies there as a hair's end lying in that one box does
    // (a_line_in_one_blank_box, a_line_just_past_one_box): ink alone does not tell them apart. Every
    // column dashed so, the dashes are the pupil's way of marking (a_pupil_who_dashes_every_column); a
    // column reads its digit or "?", never another digit.
    void pupils_own_dashes_data() {
        add_column_columns();
        for (int dpi : {150, 300}) {
            QTest::addRow("pen dash inside the box, %d dpi", dpi)
                << dpi << own_dashes(-2.0, -2.0, 2.5, 0) << 0 << 1.0 << -1;
            for (double past : {1.0, 3.0})
                QTest::addRow("pen dash from the left outline to %.0f units past the right, %d dpi", past,
                              dpi)
                    << dpi << own_dashes(0.0, past, 2.5, 0) << 0 << 1.0 << -1;
        }
    }
    void pupils_own_dashes() { read_drawn_columns(); }

    // A pupil who marks every column by a dash through its box, short inside it or running 1 to 3 units
    // past both its outlines: a line across one box alone in most columns is the pupil's way of marking,
    // and each box is judged by its ink as any mark is (the engine before read every such column "?"; a
    // short dash at 300 dpi is a doubt on its own ink in 5 columns of 11). Lines over the blank boxes of
    // fewer columns than that stay lines there ("?", a_line_in_one_blank_box).
    void a_pupil_who_dashes_every_column_data() {
        add_column_columns();
        for (int dpi : {150, 300}) {
            QTest::addRow("pen dashes inside their boxes, %d dpi", dpi)
                << dpi << own_dashes(-2.0, -2.0, 2.5, 0) << (dpi == 150 ? 11 : 6) << 1.0 << -1;
            for (double past : {1.0, 2.0, 3.0})
                QTest::addRow("pen dashes %.0f units past both sides, %d dpi", past, dpi)
                    << dpi << own_dashes(past, past, 2.5, 0) << 11 << 1.0 << -1;
            QTest::addRow("pencil dashes 2 units past both sides, %d dpi", dpi)
                << dpi << own_dashes(2.0, 2.0, 3.0, 130) << 11 << 1.0 << -1;
            QTest::addRow("dashes in six columns of eleven, the rest solid, %d dpi", dpi)
                << dpi << dashes_in_first_columns(6) << 11 << 1.0 << -1;
            QTest::addRow("lines over the blank boxes of five columns, %d dpi", dpi)
                << dpi << lines_across_five_blank_boxes(-2.0) << 11 << 1.0 << -1;
            QTest::addRow("lines 1.5 units past the blank boxes of five columns, %d dpi", dpi)
                << dpi << lines_across_five_blank_boxes(1.5) << 11 << 1.0 << -1;
        }
    }
    void a_pupil_who_dashes_every_column() { read_drawn_columns(); }

    // Two marks in a column, or a weak mark beside a poor erasure.
    void second_marks_unread_data() {
        add_column_columns();
        for (int dpi : {150, 300}) {
            for (int shift : {0, 1, 2})
                QTest::addRow("two marks in every column (%d), %d dpi", shift, dpi)
                    << dpi << double_marks(shift) << 11 << 1.0 << -1;
            // Sheets whose marks are solid, with a cross in a second box of every column: lighter than
            // the sheet's own marks, and where its strokes run over the printed digit and the outline
            // it covers little clear paper (the thinnest pen's may not even come kMarkShare of the
            // way); it stops its column all the same.
            for (double weight : {1.0, 2.0})
                QTest::addRow("solid beside crosses of pens 1 and 2, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_crosses(1.0, 2.0) << 11 << weight << -1;
            // A light pencil mark of grey 176 over 60 % of a second box beside a solid one: its film
            // measures up to 0.46 of the clear paper, under residue_film; the column reads "?"
            // (residue_film at 0.43 takes it for residue, and the solid digit reads).
            if (dpi == 150)
                QTest::addRow("solid beside light pencil 176, print 1, 150 dpi")
                    << dpi << solid_beside_light_pencil(176, 0.6) << 11 << 1.0 << -1;
            // A weak mark (a thin cross, a tick, a fill of a fifth) beside an erasure as dark as
            // pencil: the engine cannot tell which the pupil meant, and the erased digit must not
            // stand alone.
            QTest::addRow("weak marks beside an erasure of grey %d, print 2, %d dpi", dpi == 150 ? 130 : 170,
                          dpi)
                << dpi << weak_beside_dark_erasure(dpi == 150 ? 130 : 170) << 0 << 2.0 << -1;
        }
    }
    void second_marks_unread() { read_drawn_columns(); }

    // A dark printer (or a photocopied blank) and an erasure beside every digit: the residue darkens
    // the heavy digit printed under it as far as a light mark, and is no mark.
    void solid_and_pencil_beside_residue_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (double weight : {1.5, 2.0}) {
                for (int residue : {200, 230})
                    QTest::addRow("solid beside residue %d, print %.1f, %d dpi", residue, weight, dpi)
                        << dpi << marks_beside_residue(MarkStyle::kSolid, 20, residue) << 11 << weight << -1;
                QTest::addRow("pencil 150 beside residue 200, print %.1f, %d dpi", weight, dpi)
                    << dpi << marks_beside_residue(MarkStyle::kPencil, 150, 200) << 11 << weight << -1;
            }
    }
    void solid_and_pencil_beside_residue() { read_drawn_columns(); }

    // A pupil's second mark in or over one box beside a solid digit, drawn as pupils draw it: a strike
    // running past both the box's sides, a dot of 1.5 mm, a narrow upright fill, crosses and ticks
    // running past the box. It is no dirt: every column reads "?", never the solid digit.
    void second_marks_as_pupils_draw_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300}) {
                QTest::addRow("strike past both sides, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_strikes() << 11 << weight << -1;
                QTest::addRow("dot of 1.5 mm, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_dots(1.5) << 11 << weight << -1;
                QTest::addRow("narrow upright fill, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_upright_fills() << 11 << weight << -1;
                QTest::addRow("crosses and ticks past the box, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_crosses_and_ticks_past_the_box() << 11 << weight << -1;
            }
    }
    void second_marks_as_pupils_draw() { read_drawn_columns(); }

    // A feeder's streak down every column, over the box of a tick or a light fill beside the solid
    // digit: the streak's own ink is taken out, and what is left is a second mark: "?".
    void streak_over_a_second_mark_data() {
        add_column_columns();
        // Ticks of a pen of 1 and 1.2 units on print 1 (the engine before read the solid digit in a
        // column or two), of 1.5 and 2 on print twice as heavy (what a streak leaves of a thinner tick
        // there looks like the heavy print: the solid digit reads, as docs/accuracy.md tells).
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300}) {
                QTest::addRow("streak over a tick, print %.0f, %d dpi", weight, dpi)
                    << dpi
                    << streak_over_second_marks(MarkStyle::kTick, weight == 1.0 ? 1.0 : 1.5,
                                                weight == 1.0 ? 1.2 : 2.0)
                    << 11 << weight << -1;
                QTest::addRow("streak over a fill of 20-25 %%, print %.0f, %d dpi", weight, dpi)
                    << dpi << streak_over_second_marks(MarkStyle::kPartial, 1.5, 1.5) << 11 << weight << -1;
            }
    }
    void streak_over_a_second_mark() { read_drawn_columns(); }

    // Dirt on the scanner's glass beside honest marks: a streak down a column, a thick hair across a
    // row of boxes, ink spatter (each by a blank box of the columns), on a sheet printed as drawn and
    // on one printed twice as heavy. The columns read their digits; never another digit. (Drops that
    // fall on the clear paper beside a heavy print's digit without a solid core are not told from a
    // short stroke: one or two columns stay "?".) A lone speck of 1.4 mm, and a hair lying along one
    // box that stops short of the next, are what a pupil's dot and strike are: "?" or the digit.
    void honest_columns_beside_dirt_data() {
        add_column_columns();
        const Columns streaks = marks_beside_dirt(dirt_of(DirtKind::kStreak), 4);
        const Columns specks = marks_beside_dirt(dirt_of(DirtKind::kSpeck));
        // A hair 29 mm long lying level across a box of the ID and on through the boxes on both its
        // sides, in every third ID column: it ends in the paper between the boxes.
        Dirt long_hair = dirt_of(DirtKind::kHair);
        long_hair.length = 110.0;
        long_hair.angle = 1.0;
        long_hair.bend = 0.0;
        long_hair.dy = -1.0;
        Columns hairs_across = marks_beside_dirt(long_hair, 3);
        for (int i = 8; i < hairs_across.size(); ++i)
            hairs_across[i].dirt_digit = -1;
        const Columns hairs_along = marks_beside_dirt(dirt_of(DirtKind::kHair));
        const Columns spatter = marks_beside_dirt(dirt_of(DirtKind::kSpatter));
        // Eight drops of ink up to 1.1 mm within 2.5 mm of a point by the box's side: they lie apart,
        // in the box and beside it.
        Dirt spread = dirt_of(DirtKind::kSpatter);
        spread.count = 8;
        spread.length = 10.0;
        const Columns spread_spatter = marks_beside_dirt(spread);
        QTest::addRow("streak, print 1, 150 dpi") << 150 << streaks << 11 << 1.0 << -1;
        QTest::addRow("streak, print 2, 300 dpi") << 300 << streaks << 11 << 2.0 << -1;
        QTest::addRow("speck, print 1, 300 dpi") << 300 << specks << 0 << 1.0 << -1;
        QTest::addRow("speck, print 2, 150 dpi") << 150 << specks << 0 << 2.0 << -1;
        // (The hair by the first ID column runs over it and the second one and on past the row's outer
        // box: two boxes, no dirt, a doubt; at 300 dpi on print 2 the one by the seventh ends just
        // short of the code's box, and crosses two too. Those columns read "?".)
        QTest::addRow("hair across boxes, print 1, 150 dpi") << 150 << hairs_across << 10 << 1.0 << -1;
        QTest::addRow("hair across boxes, print 2, 300 dpi") << 300 << hairs_across << 9 << 2.0 << -1;
        QTest::addRow("hair along one box, print 1, 150 dpi") << 150 << hairs_along << 0 << 1.0 << -1;
        QTest::addRow("spatter, print 1, 300 dpi") << 300 << spread_spatter << 5 << 1.0 << -1;
        QTest::addRow("spatter, print 2, 300 dpi") << 300 << spread_spatter << 5 << 2.0 << -1;
        QTest::addRow("spatter in a clump, print 1, 300 dpi") << 300 << spatter << 0 << 1.0 << -1;
    }
    void honest_columns_beside_dirt() { read_drawn_columns(); }

    // Pupil numbers padded with zeros (group "01"): the row of 0 is marked in most columns, and what
    // most of its boxes show is a mark, not their print. A feeder's streak through a column left blank
    // leaves it "?", through an honest column its digit, through a blank code "?" (never 0: the sheet
    // would be graded with the key of version 0).
    void zero_padded_numbers_under_streaks_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300}) {
                // (On print 1, the honest 3 and the code's 0 under a streak may read "?": a stroke of
                // the printed digit beside the band that lies off the row's blank print is carried
                // into the band as a mark would be. Never a digit for the blank column.)
                QTest::addRow("blank ID column, honest 3 and code 0 under streaks, print %.0f, %d dpi",
                              weight, dpi)
                    << dpi << zero_padded(0, {5}, {5, 7, 8}) << (weight == 1.0 ? 9 : 11) << weight << -1;
                // (At 150 dpi on print 1 a faint stroke of the printed 7 beside the streak through the
                // marked 0 lies two pixels off the row's blank print, is carried into the band as a
                // mark would be, and leaves that column "?".)
                QTest::addRow("marked 0, honest 2 and blank code under streaks, print %.0f, %d dpi", weight,
                              dpi)
                    << dpi << zero_padded(-1, {}, {2, 6, 8}) << (weight == 1.0 && dpi == 150 ? 10 : 11)
                    << weight << -1;
            }
    }
    void zero_padded_numbers_under_streaks() { read_drawn_columns(); }

    // A streak down the code column of a zero-padded number, through the middle of a pupil's cross
    // beside the solid code 0: the code reads "?" (the engine before read 0, and the sheet was graded
    // with the key of version 0).
    void streak_down_the_code_over_a_second_mark_data() {
        add_column_columns();
        QTest::addRow("cross, code 0, print 2, 300 dpi")
            << 300 << zero_padded_code_marked_twice(MarkStyle::kCross, 0, 0.0) << 11 << 2.0 << -1;
    }
    void streak_down_the_code_over_a_second_mark() { read_drawn_columns(); }

    // A pupil's pen line through the same digit of two neighbouring columns, beside each column's
    // solid digit, is a second mark in each (a line through two boxes is no dirt): both read "?".
    void pen_line_through_two_columns_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300}) {
                QTest::addRow("5 units past, tilted up, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_pen_lines(5.0, 1.5) << 11 << weight << -1;
                QTest::addRow("6 units past, tilted, print %.0f, %d dpi", weight, dpi)
                    << dpi << solid_beside_pen_lines(6.0, -2.0) << 11 << weight << -1;
            }
    }
    void pen_line_through_two_columns() { read_drawn_columns(); }

    // A glass hair across exactly two boxes of a row (two ID columns, the last ID column and the code,
    // the code and the group, both group columns) is no dirt and no pupil's mark alone: over a blank
    // column it is a doubt, the column reads "?", never the hair's digit (the engine before read it
    // in ID, code and group columns); an honest column reads its digit or "?". A hair dark enough to
    // be a mark by itself is what a pupil's pen line is: an honest column it crosses reads "?" (the
    // group's 5 among the blank columns, the ID's 6 and 8 and the group's 5 among the others; a hair
    // ending inside the ID's 2 or 4 may leave it "?" too), every other column its digit.
    void hair_across_two_boxes_data() {
        add_column_columns();
        const QVector<HairAcross> blank_pairs{{5, 3}, {7, 7}, {9, 1}};
        const QVector<HairAcross> mixed_pairs{{1, 9}, {6, 3}, {8, 4}};
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300})
                for (bool inside : {false, true}) {
                    // A hair the engine before took for a mark in blank columns (0.4 and 0.5 mm).
                    const double hair = dpi == 300 ? 2.0 : 1.6;
                    const int grey = 20;
                    const char* ends = inside ? "ending inside the boxes beside" : "3 units past";
                    QTest::addRow("blank ID, code and group, %s, print %.0f, %d dpi", ends, weight, dpi)
                        << dpi << hairs_across_two_boxes(blank_pairs, inside, hair, grey) << 9 << weight
                        << -1;
                    QTest::addRow("honest and blank columns, %s, print %.0f, %d dpi", ends, weight, dpi)
                        << dpi << hairs_across_two_boxes(mixed_pairs, inside, hair, grey) << 6 << weight
                        << -1;
                }
    }
    void hair_across_two_boxes() { read_drawn_columns(); }

    // Glass hairs that stop on a blank box's outline or just past it, the end of a dark 2.5-unit hair
    // moved across it a quarter unit at a time at 150 dpi: no blank column reads the hair's digit, no
    // honest one another digit (the engine before read the hair's digit in the group's last column,
    // the hair taken for dirt there and the paper past its end for the line's paper).
    void a_hair_stopping_past_a_blank_box_data() {
        add_column_columns();
        for (int quarters = 0; quarters <= 12; ++quarters)
            QTest::addRow("2.5 units, grey 60, %.2f units past, 150 dpi", quarters / 4.0)
                << 150 << hairs_stopping_past_blank_boxes(quarters / 4.0, 2.5, 60) << 10 << 1.0 << -1;
    }
    void a_hair_stopping_past_a_blank_box() { read_drawn_columns(); }

    // The same at 300 dpi, half a unit at a time, and thinner or paler hairs at 150 dpi.
    void other_hairs_stopping_past_a_blank_box_data() {
        add_column_columns();
        for (int halves = 0; halves <= 6; ++halves)
            QTest::addRow("2.5 units, grey 60, %.1f units past, 300 dpi", halves / 2.0)
                << 300 << hairs_stopping_past_blank_boxes(halves / 2.0, 2.5, 60) << 10 << 1.0 << -1;
        for (const auto& [width, grey] : {std::pair<double, int>{1.2, 40}, {2.0, 120}})
            for (double past : {0.5, 1.5, 2.5})
                QTest::addRow("%.1f units, grey %d, %.1f units past, 150 dpi", width, grey, past)
                    << 150 << hairs_stopping_past_blank_boxes(past, width, grey) << 10 << 1.0 << -1;
    }
    void other_hairs_stopping_past_a_blank_box() { read_drawn_columns(); }

    // Glass streaks across one blank box that stop inside the box after it, the end of a 2.5-unit
    // streak moved a quarter unit at a time from 1 to 4 units inside at 150 dpi: no blank column reads
    // the streak's digit (the engine before read it: the streak ran into the next box too little to
    // be a line there, and the box it crossed was judged as it lay).
    void a_streak_stopping_inside_the_next_box_data() {
        add_column_columns();
        for (int quarters = 4; quarters <= 16; ++quarters)
            QTest::addRow("2.5 units, grey 60, %.2f units inside, 150 dpi", quarters / 4.0)
                << 150 << streaks_stopping_inside_the_next_box(quarters / 4.0, 2.5, 60) << 10 << 1.0 << -1;
    }
    void a_streak_stopping_inside_the_next_box() { read_drawn_columns(); }

    // The same at 300 dpi, half a unit at a time from its outline to 5 units inside, and thinner or
    // wider streaks at 150 dpi.
    void other_streaks_stopping_inside_the_next_box_data() {
        add_column_columns();
        for (int halves = 1; halves <= 10; ++halves)
            QTest::addRow("2.5 units, grey 60, %.1f units inside, 300 dpi", halves / 2.0)
                << 300 << streaks_stopping_inside_the_next_box(halves / 2.0, 2.5, 60) << 10 << 1.0 << -1;
        for (const auto& [width, grey] : {std::pair<double, int>{1.2, 40}, {3.8, 120}})
            for (double into : {1.0, 4.0})
                QTest::addRow("%.1f units, grey %d, %.1f units inside, 150 dpi", width, grey, into)
                    << 150 << streaks_stopping_inside_the_next_box(into, width, grey) << 10 << 1.0 << -1;
    }
    void other_streaks_stopping_inside_the_next_box() { read_drawn_columns(); }

    // Dark lines across one blank box running on 5 to 13 units past both its outlines (into the gaps
    // beside it, to the outlines of the boxes beside, and past them): no blank column reads the line's
    // digit, no honest column another digit.
    // A line of dirt from inside a blank box across a marked box of the same digit to inside the next
    // blank box: the blank columns read "?" and the marked one its digit or "?".
    void a_line_from_a_blank_box_across_a_mark_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (double inside : {4.0, 10.0, 18.0})
                for (double tilt : {-1.0, 0.0, 1.0})
                    for (const auto& [width, grey] : {std::pair<double, int>{2.5, 40}, {1.5, 20}})
                        QTest::addRow("%.1f units, grey %d, %.0f units inside, tilt %.0f, %d dpi", width,
                                      grey, inside, tilt, dpi)
                            << dpi << line_from_blank_box_across_a_mark(inside, width, grey, tilt) << 10
                            << 1.0 << -1;
    }
    void a_line_from_a_blank_box_across_a_mark() { read_drawn_columns(); }

    void a_line_across_one_blank_box_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (double past : {5.0, 8.0, 11.0, 13.0})
                QTest::addRow("2.5 units, grey 40, %.0f units past both sides, %d dpi", past, dpi)
                    << dpi << lines_across_one_blank_box(past, 2.5, 40) << 10 << 1.0 << -1;
        for (const auto& [width, grey] : {std::pair<double, int>{1.8, 20}, {3.8, 80}})
            QTest::addRow("%.1f units, grey %d, 5 units past both sides, 150 dpi", width, grey)
                << 150 << lines_across_one_blank_box(5.0, width, grey) << 10 << 1.0 << -1;
    }
    void a_line_across_one_blank_box() { read_drawn_columns(); }

    // Where a line across one box stops past both its outlines: from 1.5 units past both on at 300
    // dpi, 2 units at 150, it runs on further than a pupil's dash starts before its box, and a blank
    // column under it reads "?" (the engine before read the line's digit up to 3.5 units past: it
    // counted the reach from the box's place, a pixel or two off its printed outline); the dashes that
    // run on across the gap towards the next box (starting a unit before their own) read their digit.
    // A pupil's short dash through its own box alone, 0.5 units past both outlines, is a doubt: it reads
    // "?" (a_line_in_one_blank_box), never another digit.
    void a_line_just_past_one_box_data() {
        add_column_columns();
        const std::pair<int, double> strikes[] = {{300, 1.5}, {300, 2.0}, {300, 3.0},
                                                  {150, 2.0}, {150, 2.5}, {150, 3.0}};
        for (const auto& [dpi, past] : strikes)
            QTest::addRow("blank, 2.5 units, grey 40, %.1f units past both sides, %d dpi", past, dpi)
                << dpi << lines_across_one_blank_box(past, 2.5, 40) << 10 << 1.0 << -1;
        for (int dpi : {150, 300}) {
            QTest::addRow("short pen dashes, 0.5 units past both sides, %d dpi", dpi)
                << dpi << short_dashes_through_their_boxes(0.5, 2.5, 20) << 6 << 1.0 << -1;
            QTest::addRow("short pencil dashes, 0.5 units past both sides, %d dpi", dpi)
                << dpi << short_dashes_through_their_boxes(0.5, 3.0, 90) << 6 << 1.0 << -1;
            QTest::addRow("pen dashes stopping 2 units short of the next box, %d dpi", dpi)
                << dpi << dashes_into_the_next_box(20, 2.0) << 11 << 1.0 << -1;
            QTest::addRow("pencil dashes stopping 3 units short of the next box, %d dpi", dpi)
                << dpi << dashes_into_the_next_box(90, 3.0) << 11 << 1.0 << -1;
            QTest::addRow("pen dashes from 3 units before their box to 3 units short of the next, %d dpi",
                          dpi)
                << dpi << dashes_into_the_next_box(20, 3.0, 3.0) << 11 << 1.0 << -1;
        }
    }
    void a_line_just_past_one_box() { read_drawn_columns(); }

    // A line over one blank box alone, from 3 units inside both its outlines to 1.5 units past them, at
    // every half unit: it lies in that box alone, as a hair's end or a glass streak may, and a pupil's
    // short dash does. No blank column reads the line's digit (the engine before read it at each of
    // these ends: ink that runs on past neither outline was taken for the pupil's).
    void a_line_in_one_blank_box_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (int halves = -6; halves <= 3; ++halves)
                QTest::addRow("2.5 units, grey 40, %+.1f units past both sides, %d dpi", halves / 2.0, dpi)
                    << dpi << lines_across_one_blank_box(halves / 2.0, 2.5, 40) << 11 << 1.0 << -1;
        for (const auto& [width, grey] : {std::pair<double, int>{1.8, 80}, {2.5, 120}, {3.5, 20}})
            for (double past : {-2.0, 0.5})
                QTest::addRow("%.1f units, grey %d, %+.1f units past both sides, 150 dpi", width, grey, past)
                    << 150 << lines_across_one_blank_box(past, width, grey) << 11 << 1.0 << -1;
    }
    void a_line_in_one_blank_box() { read_drawn_columns(); }

    // A line across one blank box that runs on past both its outlines, above or below the box's
    // middle, where a stroke of the printed digit (the flag of a 1, the foot of a 9) meets it inside
    // the box past one outline and leaves no paper between them there: the column reads "?", in the
    // ID as at the group's last column (the engine before saw the line inside the box past the other
    // outline only and read its digit). Lines of 2.5 units, grey 80, 8.5 units past both outlines, and
    // grey 40, 1.5 units past (at 150 dpi such a line seen past both outlines reaches a pixel past
    // each of them).
    void a_line_on_the_printed_digit_past_one_box_data() {
        add_column_columns();
        const struct {
            int column;
            int digit;
            double dy;
            double past;
            int grey;
            int dpi;
            int sheet;
        } lines[] = {{5, 1, 1.0, 8.5, 80, 150, -1},  {5, 1, 1.0, 8.5, 80, 300, -1},
                     {5, 9, -1.0, 8.5, 80, 150, -1}, {10, 1, -1.0, 8.5, 80, 150, 2},
                     {6, 1, 1.0, 1.5, 40, 150, -1},  {5, 1, -0.5, 1.5, 40, 150, 0},
                     {6, 9, -0.5, 1.5, 40, 150, 0},  {10, 9, 1.0, 1.5, 40, 150, -1}};
        for (const auto& line : lines)
            QTest::addRow(
                "column %d, digit %d, %+.1f units off the middle, %.1f units past, grey %d, %d dpi, sheet %d",
                line.column, line.digit, line.dy, line.past, line.grey, line.dpi, line.sheet)
                << line.dpi << line_past_one_blank_box(line.column, line.digit, line.past, line.dy, line.grey)
                << 11 << 1.0 << line.sheet;
    }
    void a_line_on_the_printed_digit_past_one_box() { read_drawn_columns(); }

    // A streak across one blank box, through its middle, that runs on over the gaps on both sides to
    // a unit or two short of the boxes beside, or into them: the column reads "?", never the streak's
    // digit, whether the printed digit meets the streak inside the box (4, 8) or not.
    void a_streak_by_the_boxes_beside_data() {
        add_column_columns();
        for (int digit : {4, 8})
            for (double inside : {-2.0, -0.75, 1.0, 1.75, 3.0})
                QTest::addRow("digit %d, ends %+.2f units inside the boxes beside, 150 dpi", digit, inside)
                    << 150 << streak_by_the_boxes_beside(6, digit, inside) << 11 << 1.0 << -1;
    }
    void a_streak_by_the_boxes_beside() { read_drawn_columns(); }

    // The same streak a unit or more above or below the box's middle, where it meets the blur of the
    // box's top or bottom outline or a stroke of the printed digit inside the box: seen inside past one
    // outline, or past neither, it still runs on over the gaps into neither box beside past its middle,
    // as the dashes of the columns beside would: the column reads "?".
    void a_streak_off_the_middle_by_the_boxes_beside_data() {
        add_column_columns();
        const struct {
            int digit;
            double inside;
            double dy;
            int dpi;
        } streaks[] = {{1, -0.75, 1.5, 300},  {1, 1.0, -1.0, 150},  {1, 3.0, 1.0, 300},  {4, 1.75, 1.0, 300},
                       {4, -0.75, -1.5, 150}, {4, 3.0, -1.0, 300},  {8, 1.0, -1.0, 150}, {8, 3.0, 1.5, 300},
                       {8, -0.75, 1.0, 150},  {8, 1.75, -1.5, 300}, {8, -2.0, 1.0, 150}, {1, 1.75, 1.5, 150}};
        for (const auto& streak : streaks)
            QTest::addRow(
                "digit %d, ends %+.2f units inside the boxes beside, %+.1f units off the middle, %d dpi",
                streak.digit, streak.inside, streak.dy, streak.dpi)
                << streak.dpi << streak_by_the_boxes_beside(6, streak.digit, streak.inside, streak.dy) << 11
                << 1.0 << -1;
    }
    void a_streak_off_the_middle_by_the_boxes_beside() { read_drawn_columns(); }

    // A streak across one blank box, a unit or more above or below its middle, running on 8 units past
    // both its outlines over the gaps, short of the boxes beside: where the blur of the box's top or
    // bottom outline or the printed digit meets it past both outlines, it is seen over the paper on both
    // sides of the box only, dark all across it. The column reads "?", never the streak's digit.
    void a_streak_off_the_middle_past_one_box_data() {
        add_column_columns();
        const struct {
            int digit;
            double past;
            double dy;
            int dpi;
        } streaks[] = {{1, 8.0, -1.5, 150}, {3, 8.5, -1.5, 150}, {8, 8.0, -1.0, 150}, {8, 8.5, 1.0, 150},
                       {1, 8.5, 1.5, 150},  {3, 8.0, 1.5, 150},  {1, 8.0, -1.5, 300}, {8, 8.5, -1.5, 300},
                       {3, 8.5, 1.5, 300},  {8, 8.0, 1.5, 300}};
        for (const auto& streak : streaks)
            QTest::addRow("digit %d, %.1f units past, %+.1f units off the middle, %d dpi", streak.digit,
                          streak.past, streak.dy, streak.dpi)
                << streak.dpi << line_past_one_blank_box(6, streak.digit, streak.past, streak.dy, 40) << 11
                << 1.0 << -1;
    }
    void a_streak_off_the_middle_past_one_box() { read_drawn_columns(); }

    // Two neighbouring columns marked on 0 with dashes drawn back from the left, on print twice as
    // heavy: the first starts 2.4 units short of the box before it, the second 0.8 units inside the
    // first one's box. Over that box the strokes are seen inside it past one outline only (the print
    // meets them past the other) and run over the paper to the boxes on both its sides, as two dashes
    // meeting in it do, not as a line across it: every column reads its digit.
    void dashes_meeting_over_the_printed_digit_data() {
        add_column_columns();
        const std::pair<double, int> dashes[] = {{-0.5, 150}, {-1.0, 150}, {1.0, 150}, {1.0, 300}};
        for (const auto& [dy, dpi] : dashes)
            QTest::addRow("pen of 2.5 and 3 units, %+.1f units off the middle, print 2, %d dpi", dy, dpi)
                << dpi << dashes_drawn_back_on_one_digit(dy) << 11 << 2.0 << -1;
    }
    void dashes_meeting_over_the_printed_digit() { read_drawn_columns(); }

    // A pupil's pen line through the same digit of the first two ID columns, or of both group
    // columns, running 1 to 4 mm past the row's outer box, crosses two boxes as it does in the middle
    // of the row: both columns read "?" (the engine before took a line 2 mm past and more for dirt and
    // read the solid digits).
    void pen_line_past_the_row_ends_data() {
        add_column_columns();
        const std::pair<double, double> pasts[] = {{1.0, 3.0}, {2.0, 4.0}, {4.0, 2.5}};
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300})
                for (const auto& [id_past, group_past] : pasts)
                    QTest::addRow("ID %.1f mm, group %.1f mm past, print %.0f, %d dpi", id_past, group_past,
                                  weight, dpi)
                        << dpi << solid_beside_pen_lines_past_the_ends(id_past, group_past) << 11 << weight
                        << -1;
    }
    void pen_line_past_the_row_ends() { read_drawn_columns(); }

    // A pupil's dash across its box that runs into the outline of the box beside, without crossing
    // that box, is the mark of its own box and no line across two boxes: every column reads its
    // digit, also the one beside whose box it touches and that marks the same digit (the engine
    // before read those columns "?").
    void dash_into_the_next_box_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300}) {
                QTest::addRow("pen, print %.0f, %d dpi", weight, dpi)
                    << dpi << dashes_into_the_next_box(20) << 11 << weight << -1;
                QTest::addRow("pencil of grey 90, print %.0f, %d dpi", weight, dpi)
                    << dpi << dashes_into_the_next_box(90) << 11 << weight << -1;
                QTest::addRow("pen stopping 1 unit short, print %.0f, %d dpi", weight, dpi)
                    << dpi << dashes_into_the_next_box(20, 1.0) << 11 << weight << -1;
            }
    }
    void dash_into_the_next_box() { read_drawn_columns(); }

    // A pupil's tick whose long stroke runs on over the paper into the box of the next column is the
    // mark of its own box and no line across two boxes: the stroke rises to the right and crosses
    // the paper on the far side of neither box. Every column reads its digit (the engine before read
    // the ticked columns "?"), and a blank column the stroke runs into stays "?".
    void tick_running_into_the_next_box_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300})
                for (double stroke : {2.5, 3.0}) {
                    QTest::addRow("pen of %.1f units, 5.5 units in, print %.0f, %d dpi", stroke, weight, dpi)
                        << dpi << ticks_running_on(stroke, 5.5) << 11 << weight << -1;
                    QTest::addRow("pen of %.1f units into blank boxes, print %.0f, %d dpi", stroke, weight,
                                  dpi)
                        << dpi << ticks_running_on(stroke, 5.5, true) << 11 << weight << -1;
                }
    }
    void tick_running_into_the_next_box() { read_drawn_columns(); }

    // Two neighbouring columns ticked on one digit, twice in the ID: the first tick's long stroke runs
    // on into the second tick's box and lines up over the paper with the second tick's long stroke, a
    // line across that box. Both columns read their digit; the column the second tick runs into reads
    // its own (the engine before took the strokes for a line across two boxes and read a pen of 1.5
    // units 4 units in "?" at 150 dpi).
    void neighbouring_ticks_on_one_digit_data() {
        add_column_columns();
        for (double into : {2.0, 4.0, 5.5})
            for (int grey : {20, 80})
                QTest::addRow("pen of 1.5 units, grey %d, %.1f units in, print 1, 150 dpi", grey, into)
                    << 150 << ticked_pairs_on_one_digit(1.5, into, 0.2, grey) << 11 << 1.0 << -1;
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300})
                for (double into : {2.0, 4.0, 5.5}) {
                    // (At 300 dpi the first tick of a pen of 2.5 units running 2 units in reads "?".)
                    if (dpi == 300 && into < 4.0)
                        continue;
                    QTest::addRow("pen of 2.5 units, %.1f units in, print %.0f, %d dpi", into, weight, dpi)
                        << dpi << ticked_pairs_on_one_digit(2.5, into, 0.2) << 11 << weight << -1;
                }
    }
    void neighbouring_ticks_on_one_digit() { read_drawn_columns(); }

    // A line of dirt along the whole row of 0 on zero-padded numbers, where the row's boxes are marked
    // in most columns: a fill under the line is still a mark, every marked column reads its digit and
    // the blank column "?" (the engine before read every column under it "?").
    void zeros_under_a_line_along_their_row_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300}) {
                // (On print 2 the group's 1 beside the line's end may read "?", and at 300 dpi an ID
                // column of zeros under the streak.)
                QTest::addRow("streak of 2.4 units, grey 60, print %.0f, %d dpi", weight, dpi)
                    << dpi << zeros_with_a_line_along_row(2.4, 60, 0.2) << (weight == 2.0 ? 9 : 11) << weight
                    << -1;
                QTest::addRow("hair of 1.2 units, grey 30, print %.0f, %d dpi", weight, dpi)
                    << dpi << zeros_with_a_line_along_row(1.2, 30, -0.3) << (weight == 2.0 ? 9 : 11) << weight
                    << -1;
            }
    }
    void zeros_under_a_line_along_their_row() { read_drawn_columns(); }

    // A pupil's second mark (a dark blob over 62 % of the box) on the 0 of a column marking another
    // digit, under a line of dirt along the row of 0 that most columns mark: the column reads "?",
    // never its other digit (the engine before read the other digit).
    void second_mark_under_a_line_along_its_row_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 200, 300})
                // (On print 2 the group's 1 beside the streak's end may read "?", at 300 dpi an ID
                // column of zeros too.)
                QTest::addRow("streak of 2.4 units, grey 60, print %.0f, %d dpi", weight, dpi)
                    << dpi << zeros_with_a_line_along_row(2.4, 60, 0.2, {0, 5}) << (weight == 2.0 ? 9 : 11)
                    << weight << -1;
    }
    void second_mark_under_a_line_along_its_row() { read_drawn_columns(); }

    // A pale streak of glass dirt along a row over a pupil's pencil mark beside a solid digit: the
    // measuring copy leaves the streak as paper, and in its band the mark's grey is a film, as erasure
    // residue is; the pencil is a second mark all the same, and its column reads "?", never the solid
    // digit (the engine before took the box for residue and read the solid digit).
    void pencil_under_a_pale_streak_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (int grey : {120, 165})
                for (double past : {-2.0, 3.0})
                    QTest::addRow("pencil %d over 70 %%, %.0f units past, %d dpi", grey, past, dpi)
                        << dpi << solid_beside_pencil_under_a_pale_streak(grey, 0.7, past) << 11 << 1.0 << -1;
        // The same streaks over blank boxes of honest columns: every column reads its digit.
        for (int dpi : {150, 300})
            QTest::addRow("no pencil, %d dpi", dpi)
                << dpi << solid_beside_pencil_under_a_pale_streak(0, 0.7, 3.0) << 11 << 1.0 << -1;
    }
    void pencil_under_a_pale_streak() { read_drawn_columns(); }

    // A thin faint hair over a pupil's pale pencil mark beside a solid digit: over the paper the
    // measuring copy leaves the hair as paper, and only where it lies over the pencil does it show, as
    // a line in that box alone. It is the pale line running across the box, whose film tells the mark
    // under it: the pencil column reads "?" as it did, never the solid digit. (Pencil of 182 under the
    // hair of 0.6 / 160 at 300 dpi lies past what the reader sees as a mark, hair or none: left out.)
    void pale_pencil_under_a_faint_hair_data() {
        add_column_columns();
        for (int dpi : {150, 300})
            for (int grey : {175, 182})
                for (const auto& [width, line_grey] : {std::pair<double, int>{0.3, 120}, {0.6, 160}})
                    for (double past : {3.0, 13.0})
                        if (grey < 180 || line_grey < 160 || dpi < 300)
                            QTest::addRow("pencil %d, hair %.1f / %d, %.0f units past, %d dpi", grey, width,
                                          line_grey, past, dpi)
                                << dpi
                                << solid_beside_pencil_under_a_pale_streak(grey, 0.85, past, width, line_grey)
                                << 11 << 1.0 << -1;
    }
    void pale_pencil_under_a_faint_hair() { read_drawn_columns(); }

    // A thin pupil's pen line through the same digit of the first two ID columns or of both group
    // columns, past the row's outer box, of any grey darker than the print: the line alone is no mark
    // by the ordinary rule, yet those columns read "?", never their solid digit (the engine before
    // read the solid digits). In the middle of the ID the same.
    void thin_pen_line_at_the_row_ends_data() {
        add_column_columns();
        const struct {
            double width;
            int grey;
            double tilt;
        } pens[] = {{1.2, 60, 3.0}, {1.2, 140, -2.5}, {2.0, 150, 1.0}, {2.5, 30, -3.0}};
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300})
                for (const auto& pen : pens)
                    QTest::addRow("%.1f units, grey %d, %.1f degrees, print %.0f, %d dpi", pen.width,
                                  pen.grey, pen.tilt, weight, dpi)
                        << dpi
                        << solid_beside_pen_lines_past_the_ends(2.0, 3.0, pen.width, pen.grey, pen.tilt,
                                                                -pen.tilt)
                        << 11 << weight << -1;
        for (int dpi : {150, 300}) {
            Columns middle = solid_beside_pen_lines(5.0, 2.0);
            for (Column& column : middle) {
                column.pen_width = 1.2;
                column.pen_grey = 120;
            }
            QTest::addRow("1.2 units, grey 120, in the ID's middle, %d dpi", dpi)
                << dpi << middle << 11 << 1.0 << -1;
        }
    }
    void thin_pen_line_at_the_row_ends() { read_drawn_columns(); }

    // A pupil's pen line through the same digit of the first two ID columns or of both group columns
    // on print twice as heavy, whose printed digits are as black as the line: along its run through a
    // box the line lies as dark as that print, no lighter, and the box is a doubt where the line alone
    // is no mark too. Those columns read "?", never their solid digit (the engine before read the ID's
    // first 7 at 150 dpi: a line no darker than the print was taken for a faint hair's edge).
    void pen_line_as_dark_as_heavy_print_data() {
        add_column_columns();
        const struct {
            double width;
            int grey;
            double tilt;
        } pens[] = {{1.2, 30, 1.0}, {1.5, 30, 2.5}, {2.0, 60, 0.5}};
        for (int dpi : {150, 300})
            for (const auto& pen : pens)
                QTest::addRow("%.1f units, grey %d, %.1f degrees, %d dpi", pen.width, pen.grey, pen.tilt, dpi)
                    << dpi
                    << solid_beside_pen_lines_past_the_ends(3.5, 4.5, pen.width, pen.grey, pen.tilt,
                                                            -pen.tilt)
                    << 11 << 2.0 << -1;
        QTest::addRow("1.2 units, grey 30, 1.0 degrees, 1.5 mm past, 150 dpi")
            << 150 << solid_beside_pen_lines_past_the_ends(1.5, 2.5, 1.2, 30, 1.0, -1.0) << 11 << 2.0 << -1;
    }
    void pen_line_as_dark_as_heavy_print() { read_drawn_columns(); }

    // A streak down a column and a pupil's pen line through the same digit of it and the next column:
    // the box under both is under the line across two boxes, both columns read "?".
    void pen_line_across_a_streak_data() {
        add_column_columns();
        for (double weight : {1.0, 2.0})
            for (int dpi : {150, 300}) {
                Columns columns = solid_beside_pen_lines(5.0, 1.0);
                for (int first : {0, 3, 6}) {
                    Column& column = columns[first];
                    column.dirt_digit = column.second_digit;
                    column.dirt = dirt_of(DirtKind::kStreak);
                    column.dirt.dx = first % 2 ? -5.0 : 5.0;
                }
                QTest::addRow("print %.0f, %d dpi", weight, dpi) << dpi << columns << 11 << weight << -1;
            }
    }
    void pen_line_across_a_streak() { read_drawn_columns(); }

    // The annotated picture saved as PNG and read again as a scan: the program's own X on every box it
    // doubted or counted runs past the box, and is no dirt; every column marked twice still reads "?".
    void annotated_picture_read_again_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Columns>("columns");
        QTest::addRow("dots beside solid digits, 150 dpi") << 150 << solid_beside_dots(1.5);
        QTest::addRow("strikes beside solid digits, 300 dpi") << 300 << solid_beside_strikes();
    }
    void annotated_picture_read_again() {
        QFETCH(int, dpi);
        QFETCH(Columns, columns);
        const Drawn drawn = draw(Case{dpi, columns, 1.0, -1});
        cv::Mat scan = drawn.scan.clone();
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult first = read_scanned_sheet(scan, drawn.sheet, workspace, {});
        QCOMPARE(int(first.outcome), int(SheetOutcome::kRead));
        std::vector<uchar> png;
        QVERIFY(cv::imencode(".png", first.annotated, png));
        cv::Mat again_scan = cv::imdecode(png, cv::IMREAD_COLOR);
        ReaderWorkspace again_workspace = make_reader_workspace();
        const SheetResult again = read_scanned_sheet(again_scan, drawn.sheet, again_workspace, {});
        QCOMPARE(int(again.outcome), int(SheetOutcome::kRead));
        const QString read =
            digits_text(again.id_digits) + digits_text(again.code_digits) + digits_text(again.group_digits);
        QCOMPARE(read, drawn.id + drawn.code + drawn.group);
    }

    // A line is dirt only where it runs on through the boxes beside: a strike past both sides of one
    // box, or an upright stroke over its top and bottom, is no line; a hair across the row and a
    // streak down the column are, in every box they run through.
    void lines_run_through_the_boxes_beside() {
        const box_rows columns = three_columns();
        const cv::Scalar ink(30, 30, 30);
        const box_rect& box = columns[1][4];
        cv::Mat strike(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(strike, {box.x1 - 7, box.y1 + 4}, {box.x2 + 7, box.y1 + 4}, ink, 2);
        // A strike past both sides of one box is a line across that box alone: no dirt, and none in the
        // boxes beside (its box is a doubt where the strike alone is a mark).
        const ColumnLines struck = lines_through_boxes(columns, strike, 8);
        QCOMPARE(lines_through(struck, 1, 4), 1);
        QVERIFY(struck[1][4][0].kind == LineKind::kAcrossOneBox);
        QCOMPARE(lines_through(struck, 0, 4), 0);
        QCOMPARE(lines_through(struck, 2, 4), 0);
        // One that starts at the box's outline, as a pupil's dash does, is no line.
        cv::Mat dash(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(dash, {box.x1, box.y1 + 4}, {box.x2 + 7, box.y1 + 4}, ink, 2);
        QCOMPARE(lines_through(lines_through_boxes(columns, dash, 8), 1, 4), 0);
        cv::Mat upright(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(upright, {box.x1 + 8, box.y1 - 5}, {box.x1 + 8, box.y2 + 5}, ink, 3);
        QCOMPARE(lines_through(lines_through_boxes(columns, upright, 8), 1, 4), 0);
        cv::Mat hair(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(hair, {5, box.y1 + 4}, {150, box.y1 + 5}, ink, 1);
        const ColumnLines across = lines_through_boxes(columns, hair, 8);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(lines_through(across, c, 4), 1);
        QCOMPARE(lines_through(across, 1, 3), 0);
        cv::Mat streak(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(streak, {box.x1 + 8, 5}, {box.x1 + 9, 180}, ink, 3);
        const ColumnLines down = lines_through_boxes(columns, streak, 8);
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(lines_through(down, 1, r), 1);
            QCOMPARE(lines_through(down, 0, r), 0);
        }
        // A band wider than a line (a fill over the edge) is no line either.
        cv::Mat band(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::rectangle(band, {box.x1 + 2, 5}, {box.x1 + 14, 180}, ink, cv::FILLED);
        QCOMPARE(lines_through(lines_through_boxes(columns, band, 8), 1, 4), 0);
    }

    // The streak's ink is taken out of every box it runs through, and the paper about it; a mark
    // under it is left.
    void a_streak_is_taken_out_and_a_mark_under_it_left() {
        const box_rows columns = three_columns();
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        const box_rect& marked = columns[1][6];
        cv::rectangle(image, {marked.x1 + 3, marked.y1 + 2}, {marked.x1 + 15, marked.y2 - 2},
                      cv::Scalar::all(20), cv::FILLED);
        cv::line(image, {marked.x1 + 8, 5}, {marked.x1 + 8, 180}, cv::Scalar::all(40), 3);
        BlankBoxes blank = all_blank(columns);
        blank[1][6] = false;
        const cv::Mat clean = without_lines(columns, lines_through_boxes(columns, image, 8), blank, image);
        for (int r = 0; r < 10; ++r) {
            const box_rect& box = columns[1][r];
            const cv::Mat inside =
                clean(cv::Rect(box.x1, box.y1 - 3, box.x2 - box.x1 + 1, box.y2 - box.y1 + 7));
            const double darkest = [&] {
                double least = 0.0;
                cv::minMaxLoc(inside.reshape(1), &least);
                return least;
            }();
            if (r == 6) {
                // Carried into the band, not painted as a blank box (which leaves it at 147).
                const cv::Mat fill =
                    clean(cv::Rect(marked.x1 + 3, marked.y1 + 2, 13, marked.y2 - marked.y1 - 3));
                QVERIFY2(cv::mean(fill)[0] < 128.0, "the fill under the streak was taken out");
            } else {
                QVERIFY2(darkest == 255.0, qPrintable(QStringLiteral("streak left in box %1").arg(r)));
            }
        }
    }

    // What the lines through one box make of it: a line short of dirt makes a doubt of the box unless
    // every such line is two ticks' strokes; lines of dirt alone are taken out; a pale line counts only
    // where no other line is found.
    void lines_over_one_box_data() {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<bool>("pale");
        QTest::addColumn<int>("expected");
        const int dirt = int(LineKind::kDirt);
        const int two = int(LineKind::kAcrossTwoBoxes);
        const int one = int(LineKind::kAcrossOneBox);
        const int ticks = int(LineKind::kTickStrokes);
        QTest::addRow("no line") << QList<int>{} << false << int(LinesOverBox::kNone);
        QTest::addRow("a pale line only") << QList<int>{} << true << int(LinesOverBox::kPale);
        QTest::addRow("a line of dirt, a pale one too")
            << QList<int>{dirt} << true << int(LinesOverBox::kDirt);
        QTest::addRow("two lines of dirt") << QList<int>{dirt, dirt} << false << int(LinesOverBox::kDirt);
        QTest::addRow("across two boxes") << QList<int>{two} << false << int(LinesOverBox::kShortOfDirt);
        QTest::addRow("across one box") << QList<int>{one} << false << int(LinesOverBox::kShortOfDirt);
        QTest::addRow("dirt and across one box")
            << QList<int>{dirt, one} << false << int(LinesOverBox::kShortOfDirt);
        QTest::addRow("two ticks' strokes") << QList<int>{ticks} << false << int(LinesOverBox::kTickStrokes);
        QTest::addRow("dirt and two ticks' strokes")
            << QList<int>{dirt, ticks} << false << int(LinesOverBox::kTickStrokes);
        QTest::addRow("two ticks' strokes and a line across two boxes")
            << QList<int>{ticks, two} << false << int(LinesOverBox::kShortOfDirt);
    }
    void lines_over_one_box() {
        QFETCH(QList<int>, kinds);
        QFETCH(bool, pale);
        QFETCH(int, expected);
        std::vector<BoxLine> through;
        for (int kind : kinds) {
            BoxLine line;
            line.down = false;
            line.kind = LineKind(kind);
            through.push_back(line);
        }
        QCOMPARE(int(lines_over_box(through, pale)), expected);
    }

    // A line across the row is dirt only where it crosses three boxes: a pupil's line through the same
    // digit of two neighbouring columns, a hair running on past the row's outer box over the paper
    // where the next box would begin, a hair that starts inside a box and crosses two more, each lies
    // in its boxes as a line short of dirt (a doubt, not taken for dirt); a hair across three boxes is
    // dirt in every box it crosses.
    void lines_short_of_dirt() {
        const box_rows columns = three_columns();
        const cv::Scalar ink(30, 30, 30);
        const box_rect& first = columns[0][4];
        const box_rect& second = columns[1][4];
        const box_rect& third = columns[2][4];
        const auto lines_in = [](const ColumnLines& lines, int column, int row, bool short_of_dirt) {
            const std::vector<BoxLine>& in = lines[size_t(column)][size_t(row)];
            return int(std::count_if(in.begin(), in.end(), [&](const BoxLine& line) {
                return line.short_of_dirt() == short_of_dirt;
            }));
        };
        cv::Mat pen(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(pen, {first.x1 - 5, first.y1 + 4}, {second.x2 + 5, first.y1 + 4}, ink, 2);
        const ColumnLines by_pen = lines_through_boxes(columns, pen, 8);
        cv::Mat hair(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(hair, {2, first.y1 + 4}, {second.x2 + 5, first.y1 + 4}, ink, 1);
        const ColumnLines by_hair = lines_through_boxes(columns, hair, 8);
        cv::Mat inside(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(inside, {first.x2 - 6, first.y1 + 4}, {third.x2 + 5, first.y1 + 5}, ink, 1);
        const ColumnLines from_inside = lines_through_boxes(columns, inside, 8);
        for (const ColumnLines* lines : {&by_pen, &by_hair, &from_inside})
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(lines_in(*lines, c, 4, false), 0);
                QCOMPARE(lines_in(*lines, c, 4, true) > 0, lines == &from_inside || c < 2);
                QCOMPARE(lines_in(*lines, c, 3, true), 0);
            }
        cv::Mat across(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(across, {first.x1 - 5, first.y1 + 4}, {third.x2 + 5, first.y1 + 5}, ink, 1);
        const ColumnLines by_long_hair = lines_through_boxes(columns, across, 8);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(lines_in(by_long_hair, c, 4, false), 1);
            QCOMPARE(lines_in(by_long_hair, c, 4, true), 0);
        }
    }

    // The band of a line across two boxes follows the line: through a box it crosses, from where it
    // enters the box to where it leaves it; in a box it ends inside, at the slant it has through the
    // box beside. Every pixel of the line inside those boxes lies in the band.
    void short_line_bands_follow_the_line() {
        const box_rows columns = three_columns();
        const box_rect& crossed = columns[1][4];
        const box_rect& ended_in = columns[2][4];
        // From the paper between the first two columns (short of the first box's side), through the
        // second box, into the third, ending inside it: 5 degrees.
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        const cv::Point from(crossed.x1 - 6, crossed.y1 + 1);
        const cv::Point to(ended_in.x2 - 5, from.y + int(std::lround(0.09 * (ended_in.x2 - 5 - from.x))));
        cv::line(image, from, to, cv::Scalar::all(30), 2);
        const ColumnLines lines = lines_through_boxes(columns, image, 8);
        const cv::Mat bands = line_bands(columns, lines, image.size(), 0);
        for (const box_rect* box : {&crossed, &ended_in}) {
            const std::vector<BoxLine>& in = lines[box == &crossed ? 1 : 2][4];
            QVERIFY(!in.empty());
            QVERIFY(
                std::all_of(in.begin(), in.end(), [](const BoxLine& line) { return line.short_of_dirt(); }));
            for (int y = box->y1 + 1; y < box->y2; ++y)
                for (int x = box->x1 + 2; x <= box->x2 - 2; ++x)
                    if (image.at<cv::Vec3b>(y, x)[0] != 255)
                        QVERIFY2(
                            bands.at<uchar>(y, x) == 255,
                            qPrintable(QStringLiteral("line at (%1, %2) outside the band").arg(x).arg(y)));
        }
        QCOMPARE(lines_through(lines, 0, 4), 0);
    }

    // The print lies up to 3 pixels above or below the boxes' places on the reading copy (the
    // alignment's limit), and a line over one box alone, from its printed outline to the other, lies
    // against the box's top or bottom row, that paper all that lies between it and the printed outline:
    // a line across that box alone, a doubt where it alone is a mark (the engine before looked for it by
    // the box's place, saw no line, and read the line's digit). The printed outline itself is no line,
    // wherever the print lies (engines before took one printed two pixels inside the box's place, and
    // then the outline of the box above printed 3 pixels low, for a line in that box alone).
    void a_line_in_one_box_beside_the_print_off_its_place_data() {
        QTest::addColumn<int>("print_dx");
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("line_top"); // rows from the box's printed top; -1: no line
        QTest::addColumn<int>("lines");
        for (int print_dx : {0, 2})
            for (int print_dy = -2; print_dy <= 2; ++print_dy)
                QTest::addRow("no line, print %+d, %+d", print_dx, print_dy)
                    << print_dx << print_dy << -1 << 0;
        // A line two rows high against the box's top row (print above) or bottom row (print below).
        for (int print_dy : {-2, -1})
            QTest::addRow("print %d pixels above, line against the box's top row", -print_dy)
                << 0 << print_dy << 1 - print_dy << 1;
        for (int print_dy : {1, 2})
            QTest::addRow("print %d pixels below, line against the box's bottom row", print_dy)
                << 0 << print_dy << 6 - print_dy << 1;
        QTest::addRow("print a pixel above, line in the middle") << 0 << -1 << 4 << 1;
        QTest::addRow("print a pixel below, line in the middle") << 0 << 1 << 2 << 1;
        // As far off as the alignment lets the print lie, 3 pixels each way.
        for (int print_dx : {-3, 0, 3})
            for (int print_dy : {-3, 0, 3})
                QTest::addRow("no line, print %+d, %+d (the alignment's limit)", print_dx, print_dy)
                    << print_dx << print_dy << -1 << 0;
        QTest::addRow("print 3 pixels above, line against the box's top row") << 0 << -3 << 4 << 1;
        QTest::addRow("print 3 pixels below, line against the box's bottom row") << 0 << 3 << 3 << 1;
        QTest::addRow("print 3 pixels left and above, line against the box's top row") << -3 << -3 << 4 << 1;
        QTest::addRow("print 3 pixels right and below, line in its middle") << 3 << 3 << 3 << 1;
    }
    void a_line_in_one_box_beside_the_print_off_its_place() {
        QFETCH(int, print_dx);
        QFETCH(int, print_dy);
        QFETCH(int, line_top);
        QFETCH(int, lines);
        const box_rows columns = three_columns();
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        for (const box_row& column : columns)
            for (const box_rect& box : column)
                cv::rectangle(image, {box.x1 + print_dx, box.y1 + print_dy},
                              {box.x2 + print_dx, box.y2 + print_dy}, cv::Scalar::all(40), 1);
        const box_rect& lined = columns[1][4];
        if (line_top >= 0)
            cv::rectangle(image, {lined.x1 + print_dx, lined.y1 + print_dy + line_top},
                          {lined.x2 + print_dx, lined.y1 + print_dy + line_top + 1}, cv::Scalar::all(20),
                          cv::FILLED);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 10; ++r) {
                const int expected = c == 1 && r == 4 ? lines : 0;
                QVERIFY2(lines_through(found, c, r) == expected,
                         qPrintable(QStringLiteral("%1 lines in column %2, row %3")
                                        .arg(lines_through(found, c, r))
                                        .arg(c)
                                        .arg(r)));
            }
        if (lines > 0)
            QVERIFY(found[1][4][0].kind == LineKind::kAcrossOneBox);
    }

    // A pupil's dash across its box that runs into the outline of the next box, or starts from the
    // previous box's outline, crosses the paper between them yet not the other box: no line across
    // two boxes, in neither box (also where the other box is filled solid). A line that runs on into
    // the other box, past its outline, is one.
    void a_dash_into_the_next_outline_is_no_line() {
        const box_rows columns = three_columns();
        const box_rect& dashed = columns[1][4];
        const box_rect& next = columns[2][4];
        const box_rect& previous = columns[0][4];
        for (bool filled : {false, true}) {
            cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
            for (const box_rect& box : {previous, dashed, next})
                cv::rectangle(image, {box.x1, box.y1}, {box.x2, box.y2}, cv::Scalar::all(60), 1);
            if (filled)
                cv::rectangle(image, {next.x1 + 1, next.y1 + 1}, {next.x2 - 1, next.y2 - 1},
                              cv::Scalar::all(20), cv::FILLED);
            for (bool back : {false, true}) {
                cv::Mat dashed_image = image.clone();
                if (back)
                    cv::line(dashed_image, {previous.x2 - 1, previous.y1 + 2},
                             {dashed.x2 + 1, previous.y1 + 2}, cv::Scalar::all(20), 2);
                else
                    cv::line(dashed_image, {dashed.x1 - 1, dashed.y1 + 4}, {next.x1 + 1, dashed.y1 + 4},
                             cv::Scalar::all(20), 3);
                const ColumnLines lines = lines_through_boxes(columns, dashed_image, 8);
                for (int c = 0; c < 3; ++c)
                    QVERIFY2(lines_through(lines, c, 4) == 0,
                             qPrintable(QStringLiteral("a line in column %1 (%2, %3)")
                                            .arg(c)
                                            .arg(filled ? "filled" : "blank")
                                            .arg(back ? "drawn back" : "drawn on")));
            }
        }
        // Both in one box, one stroke from the previous box's outline to the next box's: a line over that
        // box that ink alone does not tell from a pupil's stroke (a doubt where it alone is a mark), in
        // neither box beside.
        cv::Mat both(200, 160, CV_8UC3, cv::Scalar::all(255));
        for (const box_rect& box : {previous, dashed, next})
            cv::rectangle(both, {box.x1, box.y1}, {box.x2, box.y2}, cv::Scalar::all(60), 1);
        cv::line(both, {dashed.x1 - 1, dashed.y1 + 4}, {next.x1 + 1, dashed.y1 + 4}, cv::Scalar::all(20), 3);
        cv::line(both, {previous.x2 - 1, previous.y1 + 2}, {dashed.x2 + 1, previous.y1 + 2},
                 cv::Scalar::all(20), 2);
        const ColumnLines across_one = lines_through_boxes(columns, both, 8);
        QCOMPARE(lines_through(across_one, 0, 4), 0);
        QCOMPARE(lines_through(across_one, 2, 4), 0);
        QVERIFY(!across_one[1][4].empty());
        for (const BoxLine& line : across_one[1][4])
            QVERIFY(line.short_of_dirt());
        cv::Mat into(200, 160, CV_8UC3, cv::Scalar::all(255));
        cv::line(into, {dashed.x1 - 1, dashed.y1 + 4}, {next.x1 + 8, dashed.y1 + 4}, cv::Scalar::all(20), 2);
        const ColumnLines lines = lines_through_boxes(columns, into, 8);
        QCOMPARE(lines_through(lines, 1, 4) > 0, true);
        QCOMPARE(lines_through(lines, 2, 4) > 0, true);
    }

    // Just at the step of a fill under a line of dirt along a row: a box whose band, row by row, is
    // darker by more than `filled` than where the line crosses the paper beside it keeps its band as
    // it is (a fill under the line); one darker by just `filled` has the band taken out.
    void a_fill_under_a_line_along_its_row_at_the_step_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("kept");
        const int filled = kDigitGridTuning.filled;
        QTest::addRow("%d darker: a fill", filled + 1) << filled + 1 << true;
        QTest::addRow("%d darker: no fill", filled) << filled << false;
    }
    void a_fill_under_a_line_along_its_row_at_the_step() {
        QFETCH(int, step);
        QFETCH(bool, kept);
        const box_rows columns = three_columns();
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        const box_rect& filled = columns[1][4];
        const int y = filled.y1 + 4;
        const int line_grey = 120;
        cv::line(image, {columns[0][4].x1 - 8, y}, {columns[2][4].x2 + 8, y}, cv::Scalar::all(line_grey), 1);
        // A light fill over the box's inside: every pixel of it, the line's too, `step` darker.
        cv::Mat inside = image(
            cv::Rect(filled.x1 + 1, filled.y1 + 1, filled.x2 - filled.x1 - 1, filled.y2 - filled.y1 - 1));
        inside -= cv::Scalar::all(step);
        const ColumnLines lines = lines_through_boxes(columns, image, 8);
        QCOMPARE(lines_through(lines, 1, 4), 1);
        QVERIFY(!lines[1][4].front().short_of_dirt());
        const cv::Mat clean = without_lines(columns, lines, all_blank(columns), image);
        const int middle = (filled.x1 + filled.x2) / 2;
        const int on_line = clean.at<cv::Vec3b>(y, middle)[0];
        if (kept)
            QCOMPARE(on_line, line_grey - step);
        else
            QVERIFY2(on_line > line_grey, qPrintable(QStringLiteral("the band left at %1").arg(on_line)));
    }

    // Just at the reach inside a box: a level line of one pixel through a box and on into the next,
    // past its outline, is a line across the two once it shows as far as `inside_farthest` pixels
    // inside the next box, and none when it stops a pixel short of that, from either side.
    void a_line_into_the_next_box_at_the_inside_reach_data() {
        QTest::addColumn<int>("reach");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("a_line");
        const int farthest = kDigitGridTuning.inside_farthest;
        for (bool backwards : {false, true}) {
            const char* from = backwards ? "from the right" : "from the left";
            QTest::addRow("%d pixels inside, %s", farthest, from) << farthest << backwards << true;
            QTest::addRow("%d pixels inside, %s", farthest - 1, from) << farthest - 1 << backwards << false;
        }
    }
    void a_line_into_the_next_box_at_the_inside_reach() {
        QFETCH(int, reach);
        QFETCH(bool, backwards);
        QFETCH(bool, a_line);
        const box_rows columns = three_columns();
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        for (const box_row& column : columns)
            cv::rectangle(image, {column[4].x1, column[4].y1}, {column[4].x2, column[4].y2},
                          cv::Scalar::all(60), 1);
        const box_rect& crossed = columns[backwards ? 2 : 0][4];
        const box_rect& entered = columns[1][4];
        const int y = crossed.y1 + 4;
        if (backwards)
            cv::line(image, {crossed.x2 + 1, y}, {entered.x2 - reach, y}, cv::Scalar::all(20), 1);
        else
            cv::line(image, {crossed.x1 - 1, y}, {entered.x1 + reach, y}, cv::Scalar::all(20), 1);
        const ColumnLines lines = lines_through_boxes(columns, image, 8);
        QCOMPARE(lines_through(lines, backwards ? 2 : 0, 4) > 0, a_line);
        QCOMPARE(lines_through(lines, 1, 4) > 0, a_line);
    }

    // The band a streak leaves is given the print of the row's boxes known to be blank: where most
    // columns mark the row's digit, a blank box under the streak stays blank; with no blank box in
    // the row, the band gets paper, never a mark.
    void without_lines_paints_blank_print_data() {
        QTest::addColumn<int>("marked"); // how many of the five columns mark row 9
        QTest::addColumn<bool>("told");  // the marked boxes are known not to be blank
        QTest::addRow("three of five marked, told") << 3 << true;
        QTest::addRow("four of five marked, told") << 4 << true;
        QTest::addRow("every other column marked, none blank") << 4 << false;
    }
    void without_lines_paints_blank_print() {
        QFETCH(int, marked);
        QFETCH(bool, told);
        // Five columns, the streak through the last one, left blank.
        box_rows columns;
        for (int c = 0; c < 5; ++c) {
            box_row column;
            for (int r = 0; r < 10; ++r)
                column.append(box_rect{20 + c * 35, 20 + r * 14, 43 + c * 35, 28 + r * 14});
            columns.append(column);
        }
        cv::Mat image(200, 200, CV_8UC3, cv::Scalar::all(255));
        BlankBoxes blank;
        for (const box_row& column : columns)
            blank.emplace_back(size_t(column.size()), true);
        for (int c = 0; c < marked; ++c) {
            const box_rect& box = columns[c][9];
            cv::rectangle(image, {box.x1 + 2, box.y1 + 2}, {box.x2 - 2, box.y2 - 2}, cv::Scalar::all(20),
                          cv::FILLED);
            blank[size_t(c)][9] = false;
        }
        if (!told)
            for (auto& column : blank)
                column[9] = false;
        const box_rect& streaked = columns[4][9];
        cv::line(image, {streaked.x1 + 10, 5}, {streaked.x1 + 10, 195}, cv::Scalar::all(40), 3);
        const ColumnLines lines = lines_through_boxes(columns, image, 8);
        QCOMPARE(lines_through(lines, 4, 9), 1);
        const cv::Mat clean = without_lines(columns, lines, blank, image);
        const cv::Mat inside = clean(cv::Rect(streaked.x1 + 2, streaked.y1 + 2, streaked.x2 - streaked.x1 - 3,
                                              streaked.y2 - streaked.y1 - 3));
        double darkest = 0.0;
        cv::minMaxLoc(inside.reshape(1), &darkest);
        QVERIFY2(darkest == 255.0, qPrintable(QStringLiteral("the band holds %1").arg(darkest)));
    }

    // One box judged from its measures (its digit's blank boxes at 210, the dark reference at 20:
    // kMarkShare of the way is 153; the sheet's threshold 126).
    void box_judgement_data() {
        QTest::addColumn<DigitBoxMeasures>("box");
        QTest::addColumn<int>("expected");
        const auto box = [](double luminance, double as_printed, double cover, double film, double span,
                            double beside, double core = 5.0) {
            DigitBoxMeasures m;
            m.luminance = luminance;
            m.as_printed = as_printed;
            m.threshold = 153.0;
            m.answer_rule = 0.0; // the answers' paper rule sets it aside
            m.cover = cover;
            m.film = film;
            m.span = span;
            m.drops_beside = beside;
            m.core = core;
            return m;
        };
        QTest::addRow("blank") << box(208, 200, 0.02, 0.05, 0.05, 0) << int(DigitBox::kBlank);
        QTest::addRow("covering its clear paper: a mark")
            << box(140, 135, 0.5, 0.1, 0.8, 0) << int(DigitBox::kMark);
        QTest::addRow("a film over its clear paper: residue")
            << box(170, 150, 0.3, 0.6, 0.8, 0) << int(DigitBox::kResidue);
        QTest::addRow("far enough and marked on the working copy: a mark")
            << box(140, 120, 0.3, 0.1, 0.8, 0) << int(DigitBox::kMark);
        // Not marked on the working copy: neither a stroke nor residue for sure.
        QTest::addRow("far enough, not marked on the working copy: a doubt")
            << box(140, 135, 0.3, 0.1, 0.8, 0) << int(DigitBox::kDoubt);
        // Far enough from blank is never dirt nor print, whatever its ink looks like.
        QTest::addRow("far enough, shaped as spatter: a doubt")
            << box(140, 135, 0.3, 0.1, 0.3, 6) << int(DigitBox::kDoubt);
        QTest::addRow("far enough, little clear paper covered: a doubt")
            << box(140, 135, 0.1, 0.1, 0.3, 0) << int(DigitBox::kDoubt);
        // A heavy print comes as dark as the sheet's threshold with no more ink than its print.
        QTest::addRow("heavy print: no mark") << box(190, 120, 0.03, 0.1, 0.1, 0) << int(DigitBox::kPrint);
        // A mark laid over the printed digit covers little of its clear paper, yet darkens the box
        // beyond its digit's blank boxes.
        DigitBoxMeasures over_print = box(175, 120, 0.03, 0.1, 0.1, 0);
        over_print.share = 0.2;
        QTest::addRow("no more ink than its print, darker than its blank boxes: a doubt")
            << over_print << int(DigitBox::kDoubt);
        QTest::addRow("a lone spot: a doubt") << box(175, 168, 0.35, 0.05, 0.27, 0) << int(DigitBox::kDoubt);
        QTest::addRow("spots in the box and drops beside it: spatter")
            << box(175, 168, 0.35, 0.05, 0.3, 6) << int(DigitBox::kDirt);
        QTest::addRow("ink without a solid core and ink beside the box (a tick running out of it): a doubt")
            << box(175, 168, 0.3, 0.05, 0.3, 6, 2) << int(DigitBox::kDoubt);
        QTest::addRow("a stroke across the box with ink beside it: a doubt")
            << box(175, 168, 0.3, 0.05, 0.8, 6) << int(DigitBox::kDoubt);
        // What a streak leaves in sight of a thin tick under it, short of `ink_cover` of the whole box.
        DigitBoxMeasures tick_under_streak = box(173, 162, 0.16, 0.13, 0.75, 0, 0);
        tick_under_streak.lines = LinesOverBox::kDirt;
        tick_under_streak.cover_in_sight = 0.16;
        QTest::addRow("a trace in sight beside a line's band: a doubt")
            << tick_under_streak << int(DigitBox::kDoubt);
        // The grey edges a streak leaves in the whole box of a blank box, none beside the band.
        DigitBoxMeasures blank_under_streak = box(217, 209, 0.16, 0.17, 0.5, 0, 0);
        blank_under_streak.lines = LinesOverBox::kDirt;
        blank_under_streak.cover_in_sight = 0.0;
        QTest::addRow("a line's edges, nothing in sight beside its band: blank")
            << blank_under_streak << int(DigitBox::kBlank);
        // Under a line across two boxes that is no dirt, with nothing left beside its band.
        DigitBoxMeasures under_short = box(208, 200, 0.02, 0.05, 0.05, 0);
        under_short.lines = LinesOverBox::kShortOfDirt;
        QTest::addRow("under a line across two boxes, lighter than the print and no mark alone: blank")
            << under_short << int(DigitBox::kBlank);
        DigitBoxMeasures alone = under_short;
        alone.line_alone_a_mark = true;
        QTest::addRow("under a line across two boxes that alone is a mark: a doubt")
            << alone << int(DigitBox::kDoubt);
        DigitBoxMeasures darker = under_short;
        darker.line_darker_than_print = true;
        QTest::addRow("under a line across two boxes darker than the print: a doubt")
            << darker << int(DigitBox::kDoubt);
        // Under two ticks' strokes lining up: what the tick leaves once they are taken out decides
        // whether the box is read as it lies.
        DigitBoxMeasures tick_left = box(175, 168, 0.3, 0.05, 0.3, 6, 2);
        tick_left.lines = LinesOverBox::kTickStrokes;
        tick_left.line_alone_a_mark = true;
        tick_left.as_it_lies = DigitBox::kMark;
        QTest::addRow("under two ticks' strokes, a doubt once they are out, a mark as it lies: a mark")
            << tick_left << int(DigitBox::kMark);
        tick_left.as_it_lies = DigitBox::kDoubt;
        QTest::addRow("under two ticks' strokes, a doubt either way: a doubt")
            << tick_left << int(DigitBox::kDoubt);
        DigitBoxMeasures nothing_left = alone;
        nothing_left.lines = LinesOverBox::kTickStrokes;
        nothing_left.as_it_lies = DigitBox::kMark;
        QTest::addRow("under strokes lined up as two ticks', blank once they are out: a doubt, never a mark")
            << nothing_left << int(DigitBox::kDoubt);
        // A line of dirt darker than the print makes no doubt of a box it leaves blank.
        DigitBoxMeasures under_dirt = darker;
        under_dirt.lines = LinesOverBox::kDirt;
        QTest::addRow("under a line of dirt darker than the print: blank")
            << under_dirt << int(DigitBox::kBlank);
        DigitBoxMeasures marked_under_short = box(140, 120, 0.3, 0.1, 0.8, 0);
        marked_under_short.lines = LinesOverBox::kShortOfDirt;
        marked_under_short.line_darker_than_print = true;
        QTest::addRow("a mark under a line across two boxes: a mark")
            << marked_under_short << int(DigitBox::kMark);
        // A pale streak (grey 200) over a pencil mark leaves a film of the mark's grey in its band and
        // the pencil beside it (as the sweep of where lines end measures such boxes).
        DigitBoxMeasures pencil_under_pale = box(134, 106, 0.25, 0.76, 0.9, 0);
        pencil_under_pale.share = 0.42;
        pencil_under_pale.cover_in_sight = 0.25;
        QTest::addRow("pencil under no line, its film over the clear paper: residue")
            << pencil_under_pale << int(DigitBox::kResidue);
        pencil_under_pale.lines = LinesOverBox::kPale;
        QTest::addRow("pencil under a pale line, its film over the clear paper: a mark")
            << pencil_under_pale << int(DigitBox::kMark);
        DigitBoxMeasures light_under_pale = box(172, 141, 0.2, 0.99, 0.9, 0);
        light_under_pale.share = 0.24;
        light_under_pale.cover_in_sight = 0.2;
        light_under_pale.lines = LinesOverBox::kPale;
        QTest::addRow("light pencil under a pale line, short of the sheet's threshold: a doubt")
            << light_under_pale << int(DigitBox::kDoubt);
        // A faint hair across a blank box, found as a pale line where it crosses the paper, its grey
        // edges a film over half the box (as a slice of hairs across two boxes measures one): no darker
        // than its digit's blank boxes, it is blank.
        DigitBoxMeasures hair_pale = box(210, 193, 0.19, 0.53, 0.9, 0, 0);
        hair_pale.share = 0.04;
        hair_pale.cover_in_sight = 0.19;
        hair_pale.lines = LinesOverBox::kPale;
        QTest::addRow("a faint hair across a blank box: blank") << hair_pale << int(DigitBox::kBlank);
        // The same on print twice as heavy, short of `print_share` from its digit's blank boxes: its film
        // is taken for residue, as where no line is found.
        DigitBoxMeasures heavy_hair = box(206, 186, 0.42, 0.75, 0.9, 0, 0);
        heavy_hair.share = 0.14;
        heavy_hair.cover_in_sight = 0.42;
        heavy_hair.lines = LinesOverBox::kPale;
        QTest::addRow("a hair across a blank box on a heavy print: residue")
            << heavy_hair << int(DigitBox::kResidue);
    }
    void box_judgement() {
        QFETCH(DigitBoxMeasures, box);
        QFETCH(int, expected);
        QCOMPARE(int(judge_digit_box(box, 126.0)), expected);
    }

    // The box under a line judged as it lies, its measures taken with the line's ink left in: the
    // line's band and what is in sight beside it do not count, nor the line across two boxes. A faint
    // hair whose grey edges cover little of the clear paper is no mark alone (judged with the line
    // still counted it would be a doubt, and an honest column under it "?"); a dark one is.
    void box_judged_as_it_lies() {
        DigitBoxMeasures faint;
        faint.luminance = 190.0;
        faint.as_printed = 185.0;
        faint.threshold = 153.0;
        faint.cover = 0.12;
        faint.film = 0.2;
        faint.span = 1.0;
        faint.share = 0.2;
        faint.lines = LinesOverBox::kShortOfDirt;
        faint.cover_in_sight = 0.2;
        QCOMPARE(int(judge_digit_box(faint, 126.0)), int(DigitBox::kDoubt));
        QCOMPARE(int(judge_as_it_lies(faint, 126.0)), int(DigitBox::kBlank));
        DigitBoxMeasures dark = faint;
        dark.luminance = 140.0;
        dark.as_printed = 120.0;
        dark.cover = 0.3;
        QCOMPARE(int(judge_as_it_lies(dark, 126.0)), int(DigitBox::kMark));
    }

    // Sheets of the reader's corpus slices (bench/accuracy/reader_slices.sh), drawn as omr-synth draws
    // them, whose digits read exactly.
    void corpus_sheets_read_exactly_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QVariantMap>("held");
        // Every mark a cross of a pen of 1 to 2 design units: a thin cross lighter than the sheet's
        // other crosses, whose strokes cover 0.397 of its digit's clear paper, reads by its paper.
        QTest::addRow("crosses, 300 dpi, sheet 1")
            << 501u << 1 << QVariantMap{{"weight", 1.0}, {"dpi", 300.0}, {"style", 7.0}};
        // An erasure beside every marked digit on a print twice as heavy: residue that comes kMarkShare
        // of the way (set aside by the answers' paper rule) and residue the sheet's threshold marks on
        // the working copy (set aside by its film), beside marks in every style of the corpus.
        QTest::addRow("residue beside the digits, print 2, 150 dpi, sheet 0")
            << 505u << 0 << QVariantMap{{"weight", 2.0}, {"dpi", 150.0}, {"digit_residue", 1.0}};
        QTest::addRow("residue beside the digits, print 2, 300 dpi, sheet 13")
            << 505u << 13 << QVariantMap{{"weight", 2.0}, {"dpi", 300.0}, {"digit_residue", 1.0}};
    }
    void corpus_sheets_read_exactly() {
        QFETCH(unsigned, seed);
        QFETCH(int, sheet);
        QFETCH(QVariantMap, held);
        TruthRow truth;
        const QString read = read_corpus_sheet(seed, sheet, held, truth, false);
        QCOMPARE(read, truth.id + truth.code + truth.group);
    }

    // The bounds of the digit rule, each pinned from both sides by sheets of the reader's slices
    // drawn as omr-synth draws them: `expected` holds the digits of the columns that must read so,
    // '.' where a column reads its digit or "?", never another digit, '*' where the row pins nothing.
    void digit_rule_bounds_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QVariantMap>("held");
        QTest::addColumn<QString>("expected");
        const QVariantMap residue_2_150{{"weight", 2.0}, {"dpi", 150.0}, {"digit_residue", 1.0}};
        const QVariantMap residue_15_300{{"weight", 1.5}, {"dpi", 300.0}, {"digit_residue", 1.0}};
        const QVariantMap residue_180_2_300{
            {"weight", 2.0}, {"dpi", 300.0}, {"digit_residue", 1.0}, {"residue", 180.0}};
        const QVariantMap weak_2_300{{"weight", 2.0}, {"dpi", 300.0}, {"style", 0.0}, {"digit_weak", 0.3}};
        // A pupil's thin pen line through the same digit of the ID's fourth and fifth columns beside
        // their solid digits (bench/accuracy/row_slices.sh, thinpen): both read "?" (the engine before
        // read the solid digits, 9 and 0 at 150 dpi, 0 at 300).
        for (int dpi : {150, 300})
            QTest::addRow("thin pen line through the ID's middle, print 1, %d dpi, sheet 3", dpi)
                << 524u << 3
                << QVariantMap{{"style", 0.0},
                               {"weight", 1.0},
                               {"dpi", double(dpi)},
                               {"pen_past_ends", 1.0},
                               {"pen_thin", 1.0}}
                << QStringLiteral("??1??5535??");
        // Thin pupils' pen lines at the row's ends on print twice as heavy (the same slice): the ID's
        // first two columns and both group columns read "?" (the engine before read the ID's second 4
        // and the group's second 3: in one box of the two the line lay as black as the print, no
        // darker, and alone made no mark). The line through the ID's middle is not pinned.
        const auto thin_pens_2 = [](int dpi) {
            return QVariantMap{{"style", 0.0},
                               {"weight", 2.0},
                               {"dpi", double(dpi)},
                               {"pen_past_ends", 1.0},
                               {"pen_thin", 1.0}};
        };
        QTest::addRow("thin pen line at the row's ends, print 2, 150 dpi, sheet 0")
            << 524u << 0 << thin_pens_2(150) << QStringLiteral("??2**4651??");
        for (int dpi : {200, 300})
            QTest::addRow("thin pen line at the row's ends, print 2, %d dpi, sheet 3", dpi)
                << 524u << 3 << thin_pens_2(dpi) << QStringLiteral("??1??5535??");
        // A line of dirt (2.5 units, grey 40) across one box of the sweep of where lines end, its ends
        // 4.5 and 5 units past the outline of the box beside: it only reaches into that box, where no
        // blank box of its row shows the print, and along its run through the box the median is
        // paper, as that print is taken; no line as dark as the print, the honest column reads its
        // digit (taken for one, it read "?").
        const QVariantMap sweep_end{{"sweep_end", 2.0},   {"sweep_span", 1.0},  {"sweep_content", 1.0},
                                    {"sweep_width", 2.5}, {"sweep_grey", 40.0}, {"dpi", 150.0},
                                    {"sweep_from", -3.0}, {"sweep_step", 0.5},  {"sweep_steps", 17.0},
                                    {"weight", 1.0}};
        QTest::addRow("line of dirt 4.5 units into the box beside, 150 dpi, sheet 15")
            << 3478632668u << 15 << sweep_end << QStringLiteral(".........9.");
        QTest::addRow("line of dirt 5 units into the boxes beside, 150 dpi, sheet 16")
            << 3478632668u << 16 << sweep_end << QStringLiteral(".10.6......");
        // A line of dirt (2.5 units, grey 40) over the group's last box alone, ending at its outlines (and
        // 0.25 units short of them), where the print lies a pixel above the box's place: the column reads
        // "?" (the engine before saw no line in the box and read the line's digit, 0).
        for (const auto& [seed, from] :
             {std::pair<unsigned, double>{296532674u, -3.0}, {1036965127u, -2.75}}) {
            const QVariantMap one_box{
                {"sweep_end", 1.0},   {"sweep_span", 1.0},  {"sweep_content", 0.0},
                {"sweep_width", 2.5}, {"sweep_grey", 40.0}, {"dpi", 150.0},
                {"sweep_from", from}, {"sweep_step", 0.5},  {"sweep_steps", from == -3.0 ? 17.0 : 16.0},
                {"weight", 1.0}};
            QTest::addRow("line of dirt in the group's last box alone, from %.2f, 150 dpi", from)
                << seed << (from == -3.0 ? 6 : 0) << one_box << QStringLiteral("????????.??");
        }
        // The same line over one blank box alone, 3 units short of the boxes' places (1.5 short at the last
        // sheet), where the print lies 2 units off the places (or in place, at 150 dpi): it ends in the
        // windows by the printed outlines, where its blurred end is a row thinner than across the box's
        // middle, as a part fill growing towards its middle is. Those columns read "?" (taken for a fill,
        // the line's ink read as a mark and the column its digit).
        const struct {
            unsigned seed;
            int dpi;
            double dx;
            double dy;
            int sheet;
            const char* expected;
        } print_off[] = {{296532674u, 150, 0.0, 0.0, 0, "...?......."},
                         {2577990690u, 150, 0.0, -2.0, 0, "......?...?"},
                         {1926076037u, 300, 0.0, 2.0, 0, "...?......?"},
                         {3815112849u, 300, 2.0, 0.0, 0, "...?......."},
                         {3772209567u, 300, 2.0, 2.0, 3, "...?......."}};
        for (const auto& line : print_off) {
            QVariantMap held = line_end_sweep(1.0, 2.5, 40.0, line.dpi);
            if (line.dx != 0.0 || line.dy != 0.0) {
                held.insert(QStringLiteral("print_dx"), line.dx);
                held.insert(QStringLiteral("print_dy"), line.dy);
            }
            QTest::addRow("line of dirt in one box alone, %.1f units short, print %+.0f,%+.0f, %d dpi",
                          3.0 - 0.5 * line.sheet, line.dx, line.dy, line.dpi)
                << line.seed << line.sheet << held << QString::fromLatin1(line.expected);
        }
        // The same line 2.5 units short of the outlines at 300 dpi, the print 2 units right: a stroke of the
        // printed digit, lighter than the measuring copy's paper level, darkens the line's blurred lower edge
        // row past halfway where it lies under it, so that across the box's middle the line counted a row
        // thicker than where it is seen, as a part fill growing towards its middle does. Thicker only over
        // that print as the working copy shows it in the row's boxes, it is a line in that box alone: the
        // ID's last column reads "?" (taken for a fill, it read the line's digit, 8).
        QTest::addRow(
            "line of dirt in one box alone over its faint digit, 2.5 units short, print +2,+0, 300 dpi")
            << 3815112849u << 1 << line_end_sweep(1.0, 2.5, 40.0, 300, {{"print_dx", 2.0}, {"print_dy", 0.0}})
            << QStringLiteral("..........?");
        // A line of dirt 2.5 units thick, grey 120, over one blank box of the ID alone, 2 to 2.5 units short
        // of its outlines (or 0.5 over the group's last box), print in place: a pixel off level, or over
        // the printed digit, one of its blurred edge rows lies on the halfway grey across the box's middle
        // and it counts a row thicker there than where it is seen, yet holds less than a row of ink more.
        // Its column reads "?" (the engine before took it for a part fill and read the line's digit).
        const struct {
            unsigned seed;
            int dpi;
            int sheet;
        } edge_on_halfway[] = {{1039013571u, 150, 2}, {1039013571u, 150, 5}, {543059520u, 300, 1}};
        for (const auto& line : edge_on_halfway) {
            const QVariantMap held = line_end_sweep(1.0, 2.5, 120.0, line.dpi);
            QTest::addRow("line of dirt 2.5 / 120 in one box alone, %+.1f units, %d dpi",
                          -3.0 + 0.5 * line.sheet, line.dpi)
                << line.seed << line.sheet << held << QStringLiteral("????????.??");
        }
        // The same line 1.5 units above or below the boxes' middle over one box of the ID, ending at the
        // boxes beside or up to 4 units into them, where the print lies a pixel or two off the boxes'
        // places: it lies against the box's printed top or bottom outline, and in the boxes beside
        // against the blur of theirs, which is ink all the way through them as a dash through them is.
        // The column reads "?" (the engine before took the line for two dashes meeting, or saw none, and
        // read its digit).
        const struct {
            unsigned seed;
            double dy;
            int dpi;
            int sheet;
        } off_the_middle[] = {{3778720875u, -1.5, 150, 6}, {3778720875u, -1.5, 150, 14},
                              {3487775783u, 1.5, 150, 6},  {3487775783u, 1.5, 150, 9},
                              {2021068822u, -1.5, 300, 8}, {2021068822u, -1.5, 300, 9}};
        for (const auto& line : off_the_middle) {
            const QVariantMap held = line_end_sweep(2.0, 2.5, 40.0, line.dpi, {{"sweep_dy", line.dy}});
            QTest::addRow(
                "line of dirt %+.1f units off the middle, ends %+.1f units into the boxes beside, %d dpi",
                line.dy, -3.0 + 0.5 * line.sheet, line.dpi)
                << line.seed << line.sheet << held << QStringLiteral("????????.??");
        }
        // The same line level through the boxes' middle over one blank box of the ID, ending up to 4 units
        // into the boxes beside, where the print lies 2 units off the boxes' places: the printed outlines
        // lie a pixel and a half off the box's edges, and the one row of paper between the line and the
        // outline it lies near is the box's own edge row. Seen inside the box past its near outline, it
        // is no tick's stroke from the box before meeting a tick in this box, and the column reads "?"
        // (the engine before took it for two ticks' strokes and read the line's digit).
        const struct {
            unsigned seed;
            int dpi;
            double dx;
            double dy;
            int sheet;
        } print_two_off[] = {{2640075872u, 150, -2.0, -2.0, 12}, {51915178u, 150, 0.0, -2.0, 7},
                             {1978039622u, 150, 2.0, 2.0, 4},    {1978039622u, 150, 2.0, 2.0, 5},
                             {3610045169u, 300, -2.0, -2.0, 14}, {2842556200u, 300, 0.0, 2.0, 1}};
        for (const auto& line : print_two_off) {
            const QVariantMap held =
                line_end_sweep(2.0, 2.5, 40.0, line.dpi, {{"print_dx", line.dx}, {"print_dy", line.dy}});
            QTest::addRow(
                "line of dirt over one box, ends %+.1f units into the boxes beside, print %+.0f,%+.0f, "
                "%d dpi",
                -3.0 + 0.5 * line.sheet, line.dx, line.dy, line.dpi)
                << line.seed << line.sheet << held << QStringLiteral("????????.??");
        }
        // A glass hair (1.2 units, grey 40) over three or four blank boxes of the ID and of the code and
        // group, 2.5 units above the boxes' middle with the print 2 units below their places (or 2.5 below
        // it, the print in place), its ends 0 to 3.5 units past the outer boxes' outlines: it lies against
        // the printed top (bottom) outline with no paper between them, and the outline's blur row makes the
        // print look a pixel off, in place. Where the row's boxes print paper it is ink, seen inside each
        // box past its outlines: a line across two boxes, and every column it crosses reads "?" (the engine
        // before saw no line in those boxes and read the hair's digit).
        const struct {
            unsigned seed;
            int span;
            int dpi;
            double dy;
            double print_dy;
            int sheet;
        } against_outline[] = {{497410128u, 3, 150, -2.5, 2.0, 1},  {497410128u, 3, 150, -2.5, 2.0, 4},
                               {497410128u, 3, 150, -2.5, 2.0, 7},  {2944816548u, 3, 300, -2.5, 2.0, 6},
                               {4105724280u, 4, 150, -2.5, 2.0, 3}, {4105724280u, 4, 150, -2.5, 2.0, 6},
                               {592088792u, 4, 300, 2.5, 0.0, 0}};
        for (const auto& hair : against_outline) {
            QVariantMap held{{"sweep_end", 1.0},     {"sweep_span", double(hair.span)},
                             {"sweep_content", 0.0}, {"sweep_width", 1.2},
                             {"sweep_grey", 40.0},   {"dpi", double(hair.dpi)},
                             {"sweep_from", 0.0},    {"sweep_step", 0.5},
                             {"sweep_steps", 11.0},  {"weight", 1.0},
                             {"sweep_dy", hair.dy}};
            if (hair.print_dy != 0.0) {
                held.insert(QStringLiteral("print_dx"), 0.0);
                held.insert(QStringLiteral("print_dy"), hair.print_dy);
            }
            QTest::addRow("glass hair over %d boxes %+.1f units off the middle, print %+.0f down, ends %.1f "
                          "units past, %d dpi",
                          hair.span, hair.dy, hair.print_dy, 0.5 * hair.sheet, hair.dpi)
                << hair.seed << hair.sheet << held << QStringLiteral("...........");
        }
        // Pupils' marks against a box's printed top or bottom outline where a stroke crosses the paper beside
        // the box (honest slices: ticks whose stroke runs into the next box, a part-filled ink blob beside
        // the next column's tick): no hair along the outline, and each column reads its digit. A tick's
        // stroke slants (no row of it is ink all along the box); the blob against the outline is thicker than
        // a hair, a row and its grey edge (taken for a hair along the outline, each read "?").
        const struct {
            unsigned seed;
            int dpi;
            int sheet;
            bool blob;
            const char* expected;
        } against_outline_marks[] = {{547u, 150, 0, false, "......2...."},
                                     {547u, 150, 1, false, ".....0....."},
                                     {547u, 150, 3, false, "...0......."},
                                     {547u, 300, 22, false, ".3..0.8...."},
                                     {543u, 150, 19, true, "......5...."}};
        for (const auto& mark : against_outline_marks) {
            QVariantMap held{{"weight", 1.0}, {"dpi", double(mark.dpi)}, {"style", 0.0}};
            if (mark.blob) {
                held.insert(QStringLiteral("digit_pupil"), 1.0);
                held.insert(QStringLiteral("pupil_kind"), 1.0);
                held.insert(QStringLiteral("pupil_pencil"), 0.0);
            } else {
                held.insert(QStringLiteral("tick_run_on"), 1.0);
            }
            QTest::addRow("%s against the outline, %d dpi, sheet %d",
                          mark.blob ? "ink blob" : "tick into the next box", mark.dpi, mark.sheet)
                << mark.seed << mark.sheet << held << QString::fromLatin1(mark.expected);
        }
        // A tick 5.5 units into the next box on print twice as heavy (tickdeep, seed 532), its stroke a
        // hair's thickness along the outline of the boxes it runs through: the tick leaves ink past it across
        // the box, and it is no hair; the ID's first 7 reads (taken for a hair, it read "?").
        QTest::addRow("tick 5.5 units into the next box against the outline, print 2, 150 dpi, sheet 1")
            << 532u << 1
            << QVariantMap{{"style", 0.0},
                           {"weight", 2.0},
                           {"dpi", 150.0},
                           {"tick_run_on", 0.5},
                           {"tick_into", 5.5}}
            << QStringLiteral("7..........");
        // Two neighbouring columns ticked on one digit on print twice as heavy (tickpair, seed 533): where
        // a tick's stroke runs through a box beside the one it crosses, in the rows of that box's outline
        // blur, it is darker than the blur, and the ticks are no line across one box: the ID's second 5
        // reads (with every pixel of the blur rows taken for paper, it read "?").
        QTest::addRow("ticks on one digit of two columns, print 2, 150 dpi, sheet 2")
            << 533u << 2
            << QVariantMap{{"style", 0.0},
                           {"weight", 2.0},
                           {"dpi", 150.0},
                           {"tick_run_on", 0.5},
                           {"tick_pairs", 1.0}}
            << QStringLiteral(".5.........");
        // A line seen through a box where it lies is not looked for again where the box is printed: a
        // tick on the ID's fourth 3 beside its 0 (bench/accuracy/zero_slices.sh, zeropupil), seen there
        // as a line across that box alone, keeps its column "?" (looked for where printed only, it was
        // not seen, and the column read 0); a pupil's dash through the group's 6 from the box before,
        // seen where it lies as a dash (row_slices.sh options, digit_dashes=1, seed 531), reads 6 (looked for
        // again where printed, it was taken for a line in that box alone: "?").
        QTest::addRow("tick beside a zero, print 1, 150 dpi, sheet 0")
            << 514u << 0 << QVariantMap{{"style", 0.0},       {"weight", 1.0},       {"dpi", 150.0},
                                        {"zero_padded", 5.0}, {"digit_blank", 0.15}, {"digit_dirt", 0.3},
                                        {"dirt_style", 0.0},  {"digit_extra", 0.3},  {"pupil_shapes", 1.0}}
            << QStringLiteral("...?.......");
        QTest::addRow("dash from the box before, print 2, 200 dpi, sheet 3")
            << 531u << 3
            << QVariantMap{{"style", 0.0}, {"weight", 2.0}, {"dpi", 200.0}, {"digit_dashes", 1.0}}
            << QStringLiteral(".........6.");
        // Residue of grey 200-235 beside the code's digit on print twice as heavy: its film measures
        // 0.57 of its clear paper (residue_film, 0.5 at 0.6: "?").
        QTest::addRow("film over residue, print 2, 150 dpi, sheet 10")
            << 505u << 10 << residue_2_150 << QStringLiteral("73048816808");
        // Residue beside the ID's second digit on print 1.5, whose clear paper lies between grey 175
        // and 200 (darkest_film, 175 at 200: "?").
        QTest::addRow("residue between grey 175 and 200, print 1.5, 300 dpi, sheet 12")
            << 505u << 12 << residue_15_300 << QStringLiteral("23488454346");
        // A weak mark beside a poor erasure on print twice as heavy: the grey of 150 to 175 about its
        // strokes is no film, the box stays a doubt (darkest_film at 150: it is taken for residue and
        // the column reads 9 for 3).
        QTest::addRow("weak mark beside a dark erasure, print 2, 300 dpi, sheet 13")
            << 507u << 13 << weak_2_300 << QStringLiteral("30..0795190");
        // Residue of grey 180 on print twice as heavy beside the marks: far enough from blank, over
        // 0.30 of its clear paper but short of stroke_cover, a film over most of it (stroke_cover at
        // 0.30: a second mark, and the ID's 3, 0 and 8 read "?").
        QTest::addRow("residue of grey 180, print 2, 300 dpi, sheet 10")
            << 505u << 10 << residue_180_2_300 << QStringLiteral(".304.8.6...");
        // A feeder's streak down every column, ticks beside 30 % of the digits on print twice as heavy:
        // the streak's band hides the short stroke of a thin tick (pen 1.1) under it and most of the
        // clear paper of the box, whose ink covers 0.16 of it (below ink_cover: the ID's seventh column
        // read the solid 2 where the streak left nothing in sight to judge the box by).
        const QVariantMap streak_ticks{{"weight", 2.0},     {"style", 0.0},       {"digit_dirt", 1.0},
                                       {"dirt_style", 0.0}, {"digit_extra", 0.3}, {"weak_style", 9.0}};
        for (int dpi : {150, 300}) {
            QVariantMap held = streak_ticks;
            held.insert(QStringLiteral("dpi"), double(dpi));
            QTest::addRow("thin tick under a streak, print 2, %d dpi, sheet 1", dpi)
                << 512u << 1 << held << QStringLiteral("......?....");
        }
        // A streak down every column and a second mark beside 30 % of the digits: a strike through
        // the box of the ID's 8 beside its solid 0 runs from the solid box on its left to the box on
        // its right, and the ragged edge of the streak down the paper left of the solid box is no line
        // crossing the paper beyond it (taken for one, the strike was a hair across the row, taken
        // out, and the column read 0).
        QTest::addRow("strike beside a streak, print 1, 300 dpi, sheet 1")
            << 511u << 1 << QVariantMap{{"weight", 1.0},      {"dpi", 300.0},      {"style", 0.0},
                                        {"digit_dirt", 1.0},  {"dirt_style", 0.0}, {"digit_extra", 0.3},
                                        {"pupil_shapes", 1.0}}
            << QStringLiteral(".?.........");
        // A second mark laid over the printed digit beside a solid one on print twice as heavy: it
        // covers little or none of its digit's clear paper yet comes 0.2 of the way and more from its
        // digit's blank boxes, where blank boxes of such print lie within 0.1 (print_share; taken for
        // the print, the columns read the solid digit). A narrow upright fill beside the code's solid 1
        // (and at 300 dpi beside the ID's third 5), a cross past the corners beside the ID's first 5,
        // a tick larger than the box beside the ID's last 3 (the tick beside the group's solid 6 is
        // still read as the 6, as it was before lines of dirt were taken out: that column is not
        // pinned here).
        const auto pupil_2 = [](int weak_style, int dpi) {
            return QVariantMap{{"weight", 2.0},       {"dpi", double(dpi)},
                               {"style", 0.0},        {"digit_extra", 0.3},
                               {"pupil_shapes", 1.0}, {"weak_style", double(weak_style)}};
        };
        for (int dpi : {150, 200})
            QTest::addRow("narrow upright fill over the print, print 2, %d dpi, sheet 2", dpi)
                << 510u << 2 << pupil_2(11, dpi) << QStringLiteral("........?..");
        QTest::addRow("narrow upright fill over the print, print 2, 300 dpi, sheet 2")
            << 510u << 2 << pupil_2(11, 300) << QStringLiteral("..?.....?..");
        QTest::addRow("cross past the corners over the print, print 2, 300 dpi, sheet 1")
            << 510u << 1 << pupil_2(7, 300) << QStringLiteral("?..........");
        QTest::addRow("tick larger than the box over the print, print 2, 300 dpi, sheet 1")
            << 510u << 1 << pupil_2(9, 300) << QStringLiteral(".......?.*.");
        // The pupils' marks with the print 2.5 units right and up (the honest corner slice at 150 dpi,
        // honest_slices.sh, seed 551): ticks whose long stroke runs into the next box and ink blobs dark
        // from the box's top outline to its bottom one and out past its sides each read their digit (the
        // engine before read "?" for each: by the box's place its printed bottom outline lies inside it,
        // and a tick's stroke meeting it was taken for a line in that box alone; a blob so dark measured
        // no thickness and was taken for a line past both sides).
        const QVariantMap corner{{"weight", 1.0},      {"dpi", 150.0},       {"style", 0.0},
                                 {"digit_pupil", 1.0}, {"tick_run_on", 0.3}, {"print_dx", 2.5},
                                 {"print_dy", -2.5}};
        QTest::addRow("a blob and a tick, print 2.5 right and up, 150 dpi, sheet 5")
            << 551u << 5 << corner << QStringLiteral("5.....4....");
        QTest::addRow("three ticks and a blob, print 2.5 right and up, 150 dpi, sheet 17")
            << 551u << 17 << corner << QStringLiteral("..6..116...");
        QTest::addRow("a tick low in its box, print 2.5 right and up, 150 dpi, sheet 21")
            << 551u << 21 << corner << QStringLiteral("......4....");
        // Pupils' ticks running on into the next box and short dashes where the print lies 2 to 3 units
        // off (the honest shift and corner slices, honest_slices.sh, seeds 550 and 551): each column
        // reads its digit. Measured at the box's place, the mark left part of its ink out of the window,
        // or lent it to the box beside, and its one box in sight was a doubt (the engine before read "?").
        const QVariantMap shift_150{{"weight", 1.0},      {"dpi", 150.0},       {"style", 0.0},
                                    {"digit_pupil", 1.0}, {"tick_run_on", 0.3}, {"print_shift", 3.0}};
        QTest::addRow("two ticks into the next box, print off, 150 dpi, sheet 1")
            << 550u << 1 << shift_150 << QStringLiteral("....81.....");
        QTest::addRow("two ticks into the next box, print off, 150 dpi, sheet 18")
            << 550u << 18 << shift_150 << QStringLiteral("..7.4......");
        QVariantMap corner_300 = corner;
        corner_300.insert({{"dpi", 300.0}, {"print_dx", -2.5}, {"print_dy", 2.5}});
        QTest::addRow("a tick and a short dash, print 2.5 left and down, 300 dpi, sheet 6")
            << 551u << 6 << corner_300 << QStringLiteral("8.1........");
        QTest::addRow("a tick and a short dash, print 2.5 left and down, 300 dpi, sheet 21")
            << 551u << 21 << corner_300 << QStringLiteral("89.........");
        // A pale line (2.5 units, grey 200) over one box of each crossed column, where a pupil's pencil
        // second mark lies under it beside the column's solid mark, the print 2 units off both ways:
        // each such column reads "?". Measured at the boxes' places, the window held only part of the
        // pencil mark, the line (paper on the measuring copy) took two of its rows more, and the rest
        // was judged residue: the column read its solid digit. On sheets 7 and 2 the blur of the
        // outline printed off the box's place, run together with the line and the pencil, was taken
        // for a line in that box alone, and its band left the box blank or residue at its place and
        // a doubt where it is printed (the engine before read the solid digit).
        const struct {
            unsigned seed;
            int dpi;
            double off;
            int sheet;
        } pale_second[] = {{351948112u, 300, 2.0, 15},   {1516963876u, 150, 2.0, 13},
                           {1877206670u, 300, -2.0, 14}, {630411295u, 150, -2.0, 12},
                           {351948112u, 300, 2.0, 7},    {630411295u, 150, -2.0, 2}};
        for (const auto& line : pale_second)
            QTest::addRow("pencil second mark under a pale line, print %+.0f,%+.0f, %d dpi, sheet %d",
                          line.off, line.off, line.dpi, line.sheet)
                << line.seed << line.sheet
                << line_end_sweep(1.0, 2.5, 200.0, line.dpi,
                                  {{"sweep_content", 2.0}, {"print_dx", line.off}, {"print_dy", line.off}})
                << QStringLiteral("?..?..?...?");
        // Numbers padded with zeros, a feeder's streak down some columns, the print up to 3 units off.
        // Where the print lies, a box taken for no mark at its place may be a doubt only because the
        // band of the line taken out of it was given the row's print, off its place: with the line's ink
        // left in, the box is blank, and its column reads its zero (sheets 7 and 3 read "?" while every
        // doubt there counted). Beside that, a pupil's second mark, a doubt where it is printed, makes
        // its column "?" (sheet 12 read the other digit while only a mark there counted).
        const QVariantMap zeros{{"weight", 1.0},     {"zero_padded", 5.0}, {"digit_blank", 0.15},
                                {"digit_dirt", 0.3}, {"dirt_style", 0.0},  {"print_shift", 3.0}};
        QVariantMap zeros_150 = zeros;
        zeros_150.insert("dpi", 150.0);
        QTest::addRow("padded zeros under streaks, print off, 150 dpi, sheet 7")
            << 715u << 7 << zeros_150 << QStringLiteral(".......0...");
        QVariantMap zeros_pupil_300 = zeros;
        zeros_pupil_300.insert({{"dpi", 300.0}, {"style", 0.0}, {"digit_extra", 0.3}, {"pupil_shapes", 1.0}});
        QTest::addRow("padded zeros and second marks under streaks, print off, 300 dpi, sheet 3")
            << 716u << 3 << zeros_pupil_300 << QStringLiteral("00.0.......");
        QTest::addRow("padded zeros and second marks under streaks, print off, 300 dpi, sheet 12")
            << 716u << 12 << zeros_pupil_300 << QStringLiteral("........?..");
    }
    void digit_rule_bounds() {
        QFETCH(unsigned, seed);
        QFETCH(int, sheet);
        QFETCH(QVariantMap, held);
        QFETCH(QString, expected);
        TruthRow truth;
        const QString read = read_corpus_sheet(seed, sheet, held, truth, true);
        const QString digits = truth.id + truth.code + truth.group;
        QCOMPARE(read.size(), digits.size());
        QCOMPARE(expected.size(), digits.size());
        for (int i = 0; i < digits.size(); ++i) {
            const bool right = expected[i] == QLatin1Char('*') ? true
                               : expected[i] == QLatin1Char('.')
                                   ? read[i] == digits[i] || read[i] == QLatin1Char('?')
                                   : read[i] == expected[i];
            QVERIFY2(
                right,
                qPrintable(
                    QStringLiteral("column %1: %2 for %3 (truth %4)").arg(i).arg(read, expected, digits)));
        }
    }
};

SCORVO_TEST_CLASS(TestDigitGrids)
#include "test_digit_grids.moc"
