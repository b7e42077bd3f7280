#include "synth_corpus.h"

#include "model/save_file.h"
#include "model/sheet_geometry.h"
#include "omr/sheet_template.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <random>

namespace omr_synth {
namespace {

// Marks a person still means as marks: at least this share of the box, pencil at most this grey.
constexpr double kLeastFill = 0.7;
constexpr int kDarkestPencil = 60;
constexpr int kLightestPencil = 170;
// What an eraser leaves behind.
constexpr int kDarkestResidue = 200;
constexpr int kLightestResidue = 235;
// The pen of a cross, in design units (a quarter of a millimetre on the sheet).
constexpr double kThinnestStroke = 1.0;
constexpr double kThickestStroke = 2.0;
// Weak marks beside the digits: a dot of a pressed pen, a fill of a fifth to a quarter of the box.
constexpr double kSmallestDot = 2.0;
constexpr double kLargestDot = 4.0;
constexpr double kLeastWeakFill = 0.2;
constexpr double kMostWeakFill = 0.25;
// Ticks drawn in many shapes, as shares of the box's width and height.
constexpr double kNarrowestTick = 0.4;
constexpr double kWidestTick = 1.0;
constexpr double kShortestTick = 0.5;
constexpr double kTallestTick = 1.6;
// Second marks as pupils draw them: a strike running 1-2 mm past the box's sides with a pen of 1.2-2.5
// units, a dot of 1-1.9 mm, an upright fill over 25-40 % of the box's width, crosses and ticks running
// a little past the box.
constexpr double kThinnestStrike = 1.2;
constexpr double kThickestStrike = 2.5;
constexpr double kSteepestStrike = 6.0;
constexpr double kSmallestPupilDot = 1.0;
constexpr double kLargestPupilDot = 1.9;
constexpr double kNarrowestUpright = 0.25;
constexpr double kWidestUpright = 0.4;
constexpr double kLeastCrossOverrun = 1.0;
constexpr double kMostCrossOverrun = 4.0;
constexpr double kNarrowestLargeTick = 1.0;
constexpr double kWidestLargeTick = 1.3;
constexpr double kShortestLargeTick = 1.2;
constexpr double kTallestLargeTick = 1.8;
// Pupils' own marks: part fills of 40-75 % of the box no taller than 85 % of it, pencil greys from a
// dark pencil to a pale one.
constexpr double kLeastPupilFill = 0.4;
constexpr double kMostPupilFill = 0.75;
constexpr double kTallestPupilFill = 0.85;
constexpr int kDarkestPupilPencil = 110;
constexpr int kLightestPupilPencil = 185;
// A poorly erased mark beside a weak one: from a pencil mark's grey to the residue's.
constexpr int kDarkestPoorErasure = 120;
// Dirt on the scanner's glass, in millimetres: a feeder's streak, a speck, a thick hair, ink spatter;
// from near black to a mid grey.
constexpr double kUnitsPerMm = double(kSheetWidth) / 210.0;
constexpr double kNarrowestStreak = 0.5;
constexpr double kWidestStreak = 1.0;
constexpr double kSmallestSpeck = 1.0;
constexpr double kLargestSpeck = 1.5;
constexpr double kThinnestHair = 0.1;
constexpr double kThickestHair = 0.25;
constexpr double kShortestHair = 4.0;
constexpr double kLongestHair = 12.0;
constexpr double kSmallestDroplet = 0.3;
constexpr double kLargestDroplet = 1.0;
constexpr double kSpatterReach = 2.5;
// How far beside its box a speck, a hair or a spatter may lie.
constexpr double kDirtReach = 1.5;
constexpr int kDarkestDirt = 20;
constexpr int kLightestDirt = 120;

class Dice {
public:
    Dice(unsigned seed, int index, unsigned salt = 0x5c0f5eedu) {
        std::seed_seq seq{seed, unsigned(index), salt};
        engine_.seed(seq);
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }
    unsigned word() { return unsigned(engine_()); }

private:
    std::mt19937 engine_;
};

class Plan {
public:
    Plan(const CorpusSettings& settings, Dice& dice) : settings_(settings), dice_(dice) {}

    // The fixed value of a defect, or one drawn by `draw`.
    template <typename Draw> double value(const char* name, Draw draw) {
        const auto it = settings_.fixed.find(QLatin1String(name));
        return it != settings_.fixed.end() ? it.value() : draw();
    }

    BoxFill mark(BoxGrid grid, int row, int index) {
        BoxFill fill;
        fill.grid = grid;
        fill.row = row;
        fill.index = index;
        const double style = value("style", [&] {
            const double p = dice_.uniform(0.0, 1.0);
            if (p < 0.3)
                return double(MarkStyle::kSolid);
            if (p < 0.5)
                return double(MarkStyle::kPartial);
            if (p < 0.7)
                return double(MarkStyle::kPencil);
            if (p < 0.8)
                return double(MarkStyle::kBlueInk);
            if (p < 0.9)
                return double(MarkStyle::kRedInk);
            return double(MarkStyle::kOverflow);
        });
        fill.style = MarkStyle(int(style));
        fill.fraction = value("fill", [&] { return dice_.uniform(kLeastFill, 1.0); });
        if (fill.style == MarkStyle::kSolid || fill.style == MarkStyle::kOverflow)
            fill.fraction = 1.0;
        fill.grey =
            fill.style == MarkStyle::kPencil
                ? int(value("grey", [&] { return double(dice_.integer(kDarkestPencil, kLightestPencil)); }))
                : 20;
        fill.overflow = fill.style == MarkStyle::kOverflow ? dice_.uniform(1.0, 2.0) : 0.0;
        if (fill.style == MarkStyle::kCross)
            fill.stroke = value("stroke", [&] { return dice_.uniform(kThinnestStroke, kThickestStroke); });
        least_fraction_ = std::min(least_fraction_, fill.fraction);
        if (fill.style == MarkStyle::kPencil)
            lightest_grey_ = std::max(lightest_grey_, fill.grey);
        return fill;
    }

    // A weak mark ("weak_style", drawn among the four when not held): a cross or a tick of a pen of
    // 1-2 design units ("weak_stroke"), a dot 2-4 units across (likewise), dark ink over 20-25 % of
    // the box ("weak_fill").
    BoxFill weak_mark(BoxGrid grid, int row, int index) {
        if (value("pupil_shapes", [] { return 0.0; }) != 0.0)
            return pupil_mark(grid, row, index);
        BoxFill fill;
        fill.grid = grid;
        fill.row = row;
        fill.index = index;
        static const MarkStyle kWeakStyles[] = {MarkStyle::kCross, MarkStyle::kDot, MarkStyle::kTick,
                                                MarkStyle::kPartial};
        const int drawn_style = int(kWeakStyles[dice_.integer(0, 3)]);
        fill.style = MarkStyle(int(value("weak_style", [&] { return double(drawn_style); })));
        const double stroke = fill.style == MarkStyle::kDot ? dice_.uniform(kSmallestDot, kLargestDot)
                                                            : dice_.uniform(kThinnestStroke, kThickestStroke);
        fill.stroke = value("weak_stroke", [&] { return stroke; });
        const double fraction = dice_.uniform(kLeastWeakFill, kMostWeakFill);
        fill.fraction =
            fill.style == MarkStyle::kPartial ? value("weak_fill", [&] { return fraction; }) : 1.0;
        if (fill.style == MarkStyle::kTick && value("tick_shapes", [] { return 0.0; }) != 0.0)
            shape_tick(fill);
        return fill;
    }

    // A second mark as pupils draw it ("pupil_shapes" held; "weak_style" 10 a strike, 8 a dot, 11 an
    // upright fill, 7 a cross, 9 a tick, drawn among them unless held; "weak_stroke" and "weak_fill"
    // as for weak marks): a near-level strike (tilted up to 6 degrees) running 1-2 mm past the box's
    // sides, a dot of 1-1.9 mm up to a quarter of the box off its centre, an upright fill over 25-40 %
    // of its width, a cross running 1-4 units past its corners, a tick wider and taller than the box.
    BoxFill pupil_mark(BoxGrid grid, int row, int index) {
        BoxFill fill;
        fill.grid = grid;
        fill.row = row;
        fill.index = index;
        static const MarkStyle kPupilStyles[] = {MarkStyle::kStrike, MarkStyle::kDot, MarkStyle::kUpright,
                                                 MarkStyle::kCross, MarkStyle::kTick};
        const int drawn_style = int(kPupilStyles[dice_.integer(0, 4)]);
        fill.style = MarkStyle(int(value("weak_style", [&] { return double(drawn_style); })));
        // Every value is drawn whatever the style, so that holding one leaves the others as they were.
        const double pen = dice_.uniform(kThinnestStroke, kThickestStroke);
        const double strike_pen = dice_.uniform(kThinnestStrike, kThickestStrike);
        const double dot = dice_.uniform(kSmallestPupilDot, kLargestPupilDot) * kUnitsPerMm;
        const double overrun = dice_.uniform(1.0, 2.0) * kUnitsPerMm;
        const double cross_overrun = dice_.uniform(kLeastCrossOverrun, kMostCrossOverrun);
        const double tilt = dice_.uniform(-kSteepestStrike, kSteepestStrike);
        const double offset = dice_.uniform(-0.25, 0.25);
        const double fraction = dice_.uniform(kNarrowestUpright, kWidestUpright);
        fill.stroke = value("weak_stroke", [&] {
            return fill.style == MarkStyle::kDot ? dot : fill.style == MarkStyle::kStrike ? strike_pen : pen;
        });
        fill.fraction =
            fill.style == MarkStyle::kUpright ? value("weak_fill", [&] { return fraction; }) : 1.0;
        if (fill.style == MarkStyle::kStrike) {
            fill.overflow = overrun;
            fill.tilt = tilt;
            fill.offset = offset / 2.0;
        } else if (fill.style == MarkStyle::kCross) {
            fill.overflow = cross_overrun;
        } else if (fill.style == MarkStyle::kDot || fill.style == MarkStyle::kUpright) {
            fill.offset = offset;
        }
        const double width = dice_.uniform(kNarrowestLargeTick, kWidestLargeTick);
        const double height = dice_.uniform(kShortestLargeTick, kTallestLargeTick);
        if (fill.style == MarkStyle::kTick)
            shape_tick(fill, width, height);
        return fill;
    }

    // A tick as pupils draw them ("tick_shapes" held): 40-100 % of the box's width across, 50-160 %
    // of its height tall (over the outline and beyond), turning a fifth to under a half of the way
    // across, its short stroke starting a third to two thirds of the way down, placed up to a tenth of
    // the box off its centre.
    void shape_tick(BoxFill& fill) {
        const double width = dice_.uniform(kNarrowestTick, kWidestTick);
        const double height = dice_.uniform(kShortestTick, kTallestTick);
        shape_tick(fill, width, height);
    }
    void shape_tick(BoxFill& fill, double width, double height) {
        const double turn = dice_.uniform(0.2, 0.45);
        const double start = dice_.uniform(0.3, 0.7);
        const double left = 0.5 - width / 2.0 + dice_.uniform(-0.1, 0.1);
        const double top = 0.5 - height / 2.0 + dice_.uniform(-0.1, 0.1);
        fill.tick_start = QPointF(left, top + start * height);
        fill.tick_turn = QPointF(left + turn * width, top + height);
        fill.tick_end = QPointF(left + width, top);
    }

    BoxFill residue(BoxGrid grid, int row, int index) {
        BoxFill fill;
        fill.grid = grid;
        fill.row = row;
        fill.index = index;
        fill.style = MarkStyle::kResidue;
        // Drawn even when held, so that holding it leaves the rest of the sheet as it was.
        const int grey = dice_.integer(kDarkestResidue, kLightestResidue);
        fill.grey = int(value("residue", [&] { return double(grey); }));
        fill.fraction = dice_.uniform(0.4, 0.9);
        return fill;
    }

    double least_fraction() const { return least_fraction_; }
    int lightest_grey() const { return lightest_grey_; }

private:
    const CorpusSettings& settings_;
    Dice& dice_;
    double least_fraction_ = 1.0;
    int lightest_grey_ = 0;
};

// The options a person marks on one answer row: mostly one, sometimes none or two; now and then an
// erased mark beside them.
QString mark_answer_row(Plan& plan, Dice& dice, int row, int options, std::vector<BoxFill>& fills) {
    QString marked;
    const double p = dice.uniform(0.0, 1.0);
    const int first = dice.integer(0, options - 1);
    if (p >= 0.08) {
        marked += QChar('A' + first);
        if (p < 0.13 && options > 1) {
            const int second = (first + dice.integer(1, options - 1)) % options;
            marked += QChar('A' + second);
            std::sort(marked.begin(), marked.end());
        }
    }
    for (QChar c : marked)
        fills.push_back(plan.mark(BoxGrid::kAnswer, row, c.unicode() - 'A'));
    if (dice.chance(0.06) && marked.size() < options) {
        int erased = dice.integer(0, options - 1);
        while (marked.contains(QChar('A' + erased)))
            erased = (erased + 1) % options;
        fills.push_back(plan.residue(BoxGrid::kAnswer, row, erased));
    }
    return marked;
}

// The digits of one grid, column by column; a column left blank or marked twice reads "?".
QString mark_digits(Plan& plan, Dice& dice, BoxGrid grid, int columns, std::vector<BoxFill>& fills) {
    QString field;
    const auto digit_row = [](int digit) { return digit == 0 ? 9 : digit - 1; };
    // Columns marked twice: 2 % unless held ("digit_doubles", a share of the columns left unblank).
    const double doubles = plan.value("digit_doubles", [] { return 0.02; });
    for (int c = 0; c < columns; ++c) {
        const double p = dice.uniform(0.0, 1.0);
        const int digit = dice.integer(0, 9);
        if (p < 0.03) {
            field += QLatin1Char('?');
        } else if (p < 0.03 + doubles) {
            const int other = (digit + dice.integer(1, 9)) % 10;
            fills.push_back(plan.mark(grid, digit_row(digit), c));
            fills.push_back(plan.mark(grid, digit_row(other), c));
            field += QLatin1Char('?');
        } else {
            fills.push_back(plan.mark(grid, digit_row(digit), c));
            field += QString::number(digit);
        }
    }
    return field;
}

// Pupil numbers padded with zeros, as many schools write them: the ID's first "zero_padded" columns
// marked 0, the rest and the code drawn, the group "01" (zeros and a last 1); a share "digit_blank" of
// the columns left blank (they read "?"). Replaces the digits drawn before; drawn with dice of their
// own, so the rest of the sheet is the sheet drawn without it.
void plan_zero_padded(const CorpusSettings& settings, const SheetLayout& layout, int index, SheetPlan& sheet,
                      TruthRow& truth) {
    Dice dice(settings.seed, index, 0x2e80fad5u);
    Plan plan(settings, dice);
    const int zeros = int(plan.value("zero_padded", [] { return 5.0; }));
    const double blank = plan.value("digit_blank", [] { return 0.0; });
    sheet.fills.erase(std::remove_if(sheet.fills.begin(), sheet.fills.end(),
                                     [](const BoxFill& fill) { return fill.grid != BoxGrid::kAnswer; }),
                      sheet.fills.end());
    const auto digit_row = [](int digit) { return digit == 0 ? 9 : digit - 1; };
    const auto mark = [&](BoxGrid grid, int column, int digit, QString& field) {
        if (dice.chance(blank)) {
            field += QLatin1Char('?');
            return;
        }
        sheet.fills.push_back(plan.mark(grid, digit_row(digit), column));
        field += QString::number(digit);
    };
    truth.id.clear();
    truth.code.clear();
    truth.group.clear();
    for (int c = 0; c < layout.id_columns; ++c)
        mark(BoxGrid::kId, c, c < zeros ? 0 : dice.integer(0, 9), truth.id);
    for (int c = 0; c < layout.code_columns; ++c)
        mark(BoxGrid::kCode, c, dice.integer(0, 9), truth.code);
    for (int c = 0; c < layout.group_columns; ++c)
        mark(BoxGrid::kGroup, c, c + 1 == layout.group_columns ? 1 : 0, truth.group);
}

// Erasure residue beside the digits: in a share of the marked digit columns, a film on a box of
// another digit. Drawn with dice of their own, so the rest of the sheet is the sheet drawn without it.
void plan_digit_residue(const CorpusSettings& settings, int index, double share, SheetPlan& sheet) {
    Dice dice(settings.seed, index, 0x3e51d0e5u);
    Plan plan(settings, dice);
    const std::vector<BoxFill> marks = sheet.fills;
    for (BoxGrid grid : {BoxGrid::kId, BoxGrid::kCode, BoxGrid::kGroup}) {
        QMap<int, QVector<int>> marked_rows; // per column
        for (const BoxFill& fill : marks)
            if (fill.grid == grid)
                marked_rows[fill.index].append(fill.row);
        for (auto it = marked_rows.begin(); it != marked_rows.end(); ++it) {
            if (!dice.chance(share))
                continue;
            int row = dice.integer(0, 9);
            while (it.value().contains(row))
                row = (row + 1) % 10;
            sheet.fills.push_back(plan.residue(grid, row, it.key()));
        }
    }
}

QString weak_text(const BoxFill& fill) {
    switch (fill.style) {
    case MarkStyle::kDot:
        return QStringLiteral("dot") + QString::number(fill.stroke, 'f', 1);
    case MarkStyle::kCross:
        return QStringLiteral("cross") + QString::number(fill.stroke, 'f', 1) +
               (fill.overflow > 0.0 ? QStringLiteral("-past") + QString::number(fill.overflow, 'f', 1)
                                    : QString());
    case MarkStyle::kTick: {
        const QString pen = QStringLiteral("tick") + QString::number(fill.stroke, 'f', 1);
        if (fill.tick_end == BoxFill().tick_end && fill.tick_start == BoxFill().tick_start)
            return pen;
        return pen + QStringLiteral("-w") + QString::number(fill.tick_end.x() - fill.tick_start.x(), 'f', 2) +
               QStringLiteral("h") + QString::number(fill.tick_turn.y() - fill.tick_end.y(), 'f', 2);
    }
    case MarkStyle::kPartial:
        return QStringLiteral("fill") + QString::number(fill.fraction, 'f', 2);
    case MarkStyle::kStrike:
        return QStringLiteral("strike") + QString::number(fill.stroke, 'f', 1) + QStringLiteral("-past") +
               QString::number(fill.overflow / kUnitsPerMm, 'f', 1) + QStringLiteral("mm");
    case MarkStyle::kUpright:
        return QStringLiteral("upright") + QString::number(fill.fraction, 'f', 2);
    default:
        return QStringLiteral("style") + QString::number(int(fill.style));
    }
}

// Weak marks in the digit columns marked once: in a share "digit_extra" of them a second mark on
// another digit (the column then reads "?"), in a share "digit_weak" the mark itself weak, beside a
// poorly erased mark of grey 120-235 ("digit_residue_grey") on another digit (the column reads the
// weak mark's digit). Drawn with dice of their own, so the rest of the sheet is the sheet drawn
// without them. Returns what was drawn, column by column ("id3:extra-cross1.4").
QStringList plan_weak_digits(const CorpusSettings& settings, int index, SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x7e3ad1c5u);
    Plan plan(settings, dice);
    const double extra = plan.value("digit_extra", [] { return 0.0; });
    const double weak = plan.value("digit_weak", [] { return 0.0; });
    QStringList drawn;
    const std::vector<BoxFill> marks = sheet.fills;
    const std::pair<BoxGrid, QString*> fields[] = {
        {BoxGrid::kId, &truth.id}, {BoxGrid::kCode, &truth.code}, {BoxGrid::kGroup, &truth.group}};
    const char* names[] = {"id", "code", "group"};
    for (int g = 0; g < 3; ++g) {
        const BoxGrid grid = fields[g].first;
        QMap<int, QVector<size_t>> marked; // per column, the fills of its marks
        for (size_t f = 0; f < marks.size(); ++f)
            if (marks[f].grid == grid)
                marked[marks[f].index].append(f);
        for (auto it = marked.begin(); it != marked.end(); ++it) {
            const double p = dice.uniform(0.0, 1.0);
            int other = dice.integer(0, 9);
            if (it.value().size() != 1 || p >= extra + weak)
                continue;
            const size_t mark = it.value().first();
            if (other == sheet.fills[mark].row)
                other = (other + 1) % 10;
            const QString where = QLatin1String(names[g]) + QString::number(it.key()) + QLatin1Char(':');
            if (p < extra) {
                const BoxFill second = plan.weak_mark(grid, other, it.key());
                sheet.fills.push_back(second);
                (*fields[g].second)[it.key()] = QLatin1Char('?');
                drawn << where + QStringLiteral("extra-") + weak_text(second) + QStringLiteral("-on") +
                             QString::number((other + 1) % 10);
            } else {
                sheet.fills[mark] = plan.weak_mark(grid, sheet.fills[mark].row, it.key());
                BoxFill erased = plan.residue(grid, other, it.key());
                const double grey = dice.integer(kDarkestPoorErasure, kLightestResidue);
                erased.grey = int(plan.value("digit_residue_grey", [&] { return grey; }));
                drawn << where + QStringLiteral("weak-") + weak_text(sheet.fills[mark]) +
                             QStringLiteral("+erased") + QString::number(erased.grey) +
                             QStringLiteral("-on") + QString::number((other + 1) % 10);
                sheet.fills.push_back(erased);
            }
        }
    }
    return drawn;
}

QString decided(const QString& marked) {
    return marked.size() > 1 ? QStringLiteral("?") : marked;
}

QString number_text(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

const char* const kDirtNames[] = {"streak", "speck", "hair", "spatter"};

// Dirt in or beside a share "digit_dirt" of the digit columns: one "dirt_style" (0 a streak, 1 a speck,
// 2 a hair, 3 spatter; drawn among them unless held) of grey "dirt_grey" per column, by one of its
// boxes. A streak runs down the whole column, straight down the scan however the sheet lies on the
// glass. Never a mark: the truth is the sheet's without it. Drawn with dice of their own, so the rest
// of the sheet is the sheet drawn without it. Returns what was drawn ("id3:streak0.8").
QStringList plan_digit_dirt(const CorpusSettings& settings, const SheetLayout& layout, int index,
                            SheetPlan& sheet) {
    Dice dice(settings.seed, index, 0x0d1e7a11u);
    Plan plan(settings, dice);
    const double share = plan.value("digit_dirt", [] { return 0.0; });
    const double half_width = layout.digit_box_width / 2.0;
    const double half_height = layout.digit_box_height / 2.0;
    const double reach = kDirtReach * kUnitsPerMm;
    const std::pair<BoxGrid, int> grids[] = {{BoxGrid::kId, layout.id_columns},
                                             {BoxGrid::kCode, layout.code_columns},
                                             {BoxGrid::kGroup, layout.group_columns}};
    const char* names[] = {"id", "code", "group"};
    QStringList drawn;
    for (int g = 0; g < 3; ++g)
        for (int column = 0; column < grids[g].second; ++column) {
            if (!dice.chance(share))
                continue;
            Dirt dirt;
            dirt.grid = grids[g].first;
            dirt.index = column;
            dirt.row = dice.integer(0, 9);
            const int drawn_kind = dice.integer(0, 3);
            dirt.kind = DirtKind(int(plan.value("dirt_style", [&] { return double(drawn_kind); })));
            const int grey = dice.integer(kDarkestDirt, kLightestDirt);
            dirt.grey = int(plan.value("dirt_grey", [&] { return double(grey); }));
            dirt.dx = dice.uniform(-half_width - reach, half_width + reach);
            dirt.dy = dice.uniform(-half_height - reach, half_height + reach);
            double size_mm = 0.0;
            switch (dirt.kind) {
            case DirtKind::kStreak:
                // Across the box, its outline or the paper beside it, up to half the gap to the next
                // column; straight down the scan.
                size_mm = dice.uniform(kNarrowestStreak, kWidestStreak);
                dirt.dx = dice.uniform(-half_width - layout.digit_gap_across / 2.0,
                                       half_width + layout.digit_gap_across / 2.0);
                dirt.dy = 0.0;
                dirt.angle = sheet.scan.rotation_deg;
                break;
            case DirtKind::kSpeck:
                size_mm = dice.uniform(kSmallestSpeck, kLargestSpeck);
                break;
            case DirtKind::kHair:
                size_mm = dice.uniform(kThinnestHair, kThickestHair);
                dirt.length = dice.uniform(kShortestHair, kLongestHair) * kUnitsPerMm;
                dirt.angle = dice.uniform(0.0, 180.0);
                dirt.bend = dice.uniform(-1.0, 1.0) * kUnitsPerMm;
                break;
            case DirtKind::kSpatter:
                size_mm = dice.uniform(kSmallestDroplet, kLargestDroplet);
                dirt.length = dice.uniform(1.0, kSpatterReach) * kUnitsPerMm;
                dirt.count = dice.integer(4, 10);
                dirt.seed = dice.word();
                break;
            }
            dirt.width = size_mm * kUnitsPerMm;
            sheet.dirt.push_back(dirt);
            const int kind = qBound(0, int(dirt.kind), 3);
            drawn << QLatin1String(names[g]) + QString::number(column) + QLatin1Char(':') +
                         QLatin1String(kDirtNames[kind]) + number_text(size_mm, 2) + QStringLiteral("-on") +
                         QString::number((dirt.row + 1) % 10);
        }
    return drawn;
}

// Pupils' dashes and lines along a whole digit row, drawn with dice of their own and only when held.
// "digit_dashes" P: each marked digit column's fill is, with chance P, a pupil's dash instead: pen
// (grey 20) or pencil (grey 60-100), 2-4 units thick, level but for up to 0.5 degrees, from 1 unit
// before its box's left outline to 0.3-1.5 units inside the next box's outline, or from that far
// inside the previous box's outline to 1 unit past its own right outline, or stopping 1-3 units short
// of the box beside (the truth is unchanged). "row_line" (held) lays a line of dirt along the whole
// row of digit "row_line_digit" (0 unless held): 0.15-0.7 mm thick, grey 20-120, tilted up to 0.3
// degrees, 2-6 units past the row's outer boxes (the truth is unchanged); "row_blobs" P gives each
// column that marks another digit, with chance P, a pupil's dark blob over 50-75 % of its box on
// the line's digit (a second mark: the column is "?"). "pen_thin" (held, with "pen_past_ends") draws
// the pupils' pen lines 1.2-2.5 units thick, of grey 30-150, tilted up to 3 degrees, and one more
// through the ID's fourth and fifth columns, 3-6 units past both. "tick_run_on" P: each marked digit
// column with a column beside it on its right (at the grid's usual gap), with chance P, is marked
// with a tick instead, whose short stroke runs down from its upper part to its lower part, its
// bottom outline or up to 0.2 of its height past it, and whose long stroke rises to the right past
// the box's outline, over the paper and 1-6 units ("tick_into" when held; negative: short of it)
// into the next column's box, ending in its upper part: pen (1.5-3 units, from a ballpoint to a felt
// pen, dark ink) or pencil (2-3 units, grey 60-100) by turns of the dice (the truth is unchanged).
// "tick_pairs" P (with "tick_run_on"): the column after each ticked column, when it marks a digit and
// has a column beside it on its right too, is with chance P marked on the ticked column's digit instead
// (the truth changes with it) and ticked as well: two neighbouring columns ticked on one digit, the
// first tick's long stroke running on into the second tick's box.
// Returns what was drawn ("dash:id2-3-on4-into-0.8", "row:id0-on0-0.40", "blob:id5-on0",
// "tick:id3-on7-into-2.5-pen").
QStringList plan_row_marks(const CorpusSettings& settings, const SheetLayout& layout, int index,
                           SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x7d45a3c1u);
    Plan plan(settings, dice);
    const double dash_share = plan.value("digit_dashes", [] { return 0.0; });
    const bool row_line = settings.fixed.contains(QStringLiteral("row_line"));
    const int line_digit = int(plan.value("row_line_digit", [] { return 0.0; }));
    const double blob_share = plan.value("row_blobs", [] { return 0.0; });
    const std::vector<double>& left = layout.digit_column_left;
    const double width = layout.digit_box_width;
    const int columns = int(left.size());
    struct Place {
        BoxGrid grid;
        int index;
        QString* field;
        const char* name;
    };
    std::vector<Place> places;
    for (int c = 0; c < layout.id_columns; ++c)
        places.push_back({BoxGrid::kId, c, &truth.id, "id"});
    for (int c = 0; c < layout.code_columns; ++c)
        places.push_back({BoxGrid::kCode, c, &truth.code, "code"});
    for (int c = 0; c < layout.group_columns; ++c)
        places.push_back({BoxGrid::kGroup, c, &truth.group, "group"});
    if (int(places.size()) != columns || columns < 2)
        return {};
    const auto name = [&](int c) {
        return QLatin1String(places[size_t(c)].name) + QString::number(places[size_t(c)].index);
    };
    const auto marked = [&](int c) {
        const QString& field = *places[size_t(c)].field;
        const int at = places[size_t(c)].index;
        return at < field.size() && field[at].isDigit() ? field[at].digitValue() : -1;
    };
    const auto line = [&](int first, int digit, double start, double end, double thickness, int grey,
                          double angle) {
        Dirt dirt;
        dirt.kind = DirtKind::kHair;
        dirt.grid = places[size_t(first)].grid;
        dirt.index = places[size_t(first)].index;
        dirt.row = (digit + 9) % 10;
        dirt.grey = grey;
        dirt.width = thickness;
        dirt.dx = (start + end) / 2.0 - (left[size_t(first)] + width / 2.0);
        dirt.length = end - start - thickness; // the round caps reach half the width past its ends
        dirt.angle = angle;
        sheet.dirt.push_back(dirt);
    };
    // The fill of column `c` on `digit`'s row, or the end of the sheet's fills.
    const auto fill_of = [&](int c, int digit) {
        const Place& place = places[size_t(c)];
        const int row = (digit + 9) % 10;
        return std::find_if(sheet.fills.begin(), sheet.fills.end(), [&](const BoxFill& f) {
            return f.grid == place.grid && f.index == place.index && f.row == row;
        });
    };
    QStringList drawn;
    for (int c = 0; c < columns && dash_share > 0.0; ++c) {
        const int digit = marked(c);
        if (digit < 0 || !dice.chance(dash_share))
            continue;
        const auto fill = fill_of(c, digit);
        if (fill == sheet.fills.end())
            continue;
        sheet.fills.erase(fill);
        const bool back = c == columns - 1 || (c > 0 && dice.chance(0.5));
        const bool stops_short = dice.chance(0.5);
        const double into = stops_short ? -dice.uniform(1.0, 3.0) : dice.uniform(0.3, 1.5);
        const bool pencil = dice.chance(0.5);
        const int grey = pencil ? dice.integer(60, 100) : 20;
        const double thickness = dice.uniform(2.0, 4.0);
        const double angle = dice.uniform(-0.5, 0.5);
        const double start = back ? left[size_t(c - 1)] + width - into : left[size_t(c)] - 1.0;
        const double end = back ? left[size_t(c)] + width + 1.0 : left[size_t(c + 1)] + into;
        line(c, digit, start, end, thickness, grey, angle);
        const int first = back ? c - 1 : c;
        drawn << QStringLiteral("dash:") + name(first) + QLatin1Char('-') +
                     QString::number(places[size_t(first + 1)].index) + QStringLiteral("-on") +
                     QString::number(digit) +
                     (stops_short ? QStringLiteral("-short-") : QStringLiteral("-into-")) +
                     number_text(std::abs(into), 1);
    }
    const double tick_share = plan.value("tick_run_on", [] { return 0.0; });
    const double pair_share = plan.value("tick_pairs", [] { return 0.0; });
    const auto beside_right = [&](int c) {
        return c + 1 < columns &&
               std::abs(left[size_t(c + 1)] - left[size_t(c)] - width - layout.digit_gap_across) <= 1.0;
    };
    int paired = -1;
    for (int c = 0; c + 1 < columns && tick_share > 0.0; ++c) {
        const int digit = marked(c);
        if (digit < 0 || !beside_right(c) || (paired != c && !dice.chance(tick_share)))
            continue;
        // The next column marked on this digit and ticked too.
        const int next_digit = marked(c + 1);
        if (pair_share > 0.0 && paired != c && next_digit >= 0 && beside_right(c + 1) &&
            dice.chance(pair_share)) {
            const auto next_fill = fill_of(c + 1, next_digit);
            if (next_fill != sheet.fills.end()) {
                next_fill->row = (digit + 9) % 10;
                (*places[size_t(c + 1)].field)[places[size_t(c + 1)].index] = QLatin1Char(char('0' + digit));
                paired = c + 1;
            }
        }
        const double gap = left[size_t(c + 1)] - left[size_t(c)] - width;
        const auto fill = fill_of(c, digit);
        if (fill == sheet.fills.end())
            continue;
        const bool pencil = dice.chance(0.5);
        const double drawn_into = dice.uniform(1.0, 6.0);
        const double into = plan.value("tick_into", [&] { return drawn_into; });
        fill->style = MarkStyle::kTick;
        fill->fraction = 1.0;
        fill->stroke = pencil ? dice.uniform(2.0, 3.0) : dice.uniform(1.5, 3.0);
        fill->grey = pencil ? dice.integer(60, 100) : 20;
        fill->pencil = pencil;
        fill->tick_start = QPointF(dice.uniform(0.05, 0.2), dice.uniform(0.0, 0.4));
        fill->tick_turn = QPointF(dice.uniform(0.25, 0.45), dice.uniform(0.6, 1.2));
        fill->tick_end = QPointF((width + gap + into) / width, dice.uniform(0.1, 0.6));
        drawn << QStringLiteral("tick:") + name(c) + QStringLiteral("-on") + QString::number(digit) +
                     QStringLiteral("-into-") + number_text(into, 1) +
                     (pencil ? QStringLiteral("-pencil") : QStringLiteral("-pen"));
    }
    if (row_line) {
        const double mm = dice.uniform(0.15, 0.7);
        const double start = left[0] - dice.uniform(2.0, 6.0);
        const double end = left[size_t(columns - 1)] + width + dice.uniform(2.0, 6.0);
        line(0, line_digit, start, end, mm * kUnitsPerMm, dice.integer(kDarkestDirt, kLightestDirt),
             dice.uniform(-0.3, 0.3));
        drawn << QStringLiteral("row:") + name(0) + QStringLiteral("-on") + QString::number(line_digit) +
                     QLatin1Char('-') + number_text(mm, 2);
        for (int c = 0; c < columns; ++c) {
            const int digit = marked(c);
            if (digit < 0 || digit == line_digit || !dice.chance(blob_share))
                continue;
            BoxFill blob;
            blob.grid = places[size_t(c)].grid;
            blob.index = places[size_t(c)].index;
            blob.row = (line_digit + 9) % 10;
            blob.style = MarkStyle::kPartial;
            blob.fraction = dice.uniform(0.5, 0.75);
            sheet.fills.push_back(blob);
            (*places[size_t(c)].field)[places[size_t(c)].index] = QLatin1Char('?');
            drawn << QStringLiteral("blob:") + name(c) + QStringLiteral("-on") + QString::number(line_digit);
        }
    }
    return drawn;
}

// Lines across the digit rows, each over one digit's boxes of two neighbouring columns (of the ID's,
// the code's and the group's, side by side): with "hair_pairs" P, each pair of neighbouring columns
// gets with chance P a glass hair of 0.1-0.4 mm, from near black to a mid grey, tilted up to 1.5
// degrees, whose ends lie 4-12 units inside the box beside or 1-3.5 units past the two boxes by turns
// of the dice (never a mark: the truth is the sheet's without it); with "pen_past_ends" held, a
// pupil's pen line of 1.2-2 units through the same digit (one neither marks) of the ID's first two
// columns and of both group columns, 1-4 mm past the row's outer box and 3-6 units past the other:
// a second mark, those columns are "?". Drawn with dice of their own. Returns what was drawn
// ("hair:id6-7-on3-0.20", "pen:group0-1-on5-3.1mm").
QStringList plan_lines_across(const CorpusSettings& settings, const SheetLayout& layout, int index,
                              SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x5a1e0f2bu);
    Plan plan(settings, dice);
    const double hair_share = plan.value("hair_pairs", [] { return 0.0; });
    const bool pens = settings.fixed.contains(QStringLiteral("pen_past_ends"));
    const bool thin = settings.fixed.contains(QStringLiteral("pen_thin"));
    const std::vector<double>& left = layout.digit_column_left;
    const double width = layout.digit_box_width;
    const int columns = int(left.size());
    struct Place {
        BoxGrid grid;
        int index;
        QString* field;
        const char* name;
    };
    std::vector<Place> places;
    for (int c = 0; c < layout.id_columns; ++c)
        places.push_back({BoxGrid::kId, c, &truth.id, "id"});
    for (int c = 0; c < layout.code_columns; ++c)
        places.push_back({BoxGrid::kCode, c, &truth.code, "code"});
    for (int c = 0; c < layout.group_columns; ++c)
        places.push_back({BoxGrid::kGroup, c, &truth.group, "group"});
    if (int(places.size()) != columns)
        return {};
    // The line from `start` to `end` (design units across the page) over digit `digit`'s row, placed
    // by the box of column `first`.
    const auto line = [&](int first, int digit, double start, double end, double thickness, int grey) {
        Dirt dirt;
        dirt.kind = DirtKind::kHair;
        dirt.grid = places[size_t(first)].grid;
        dirt.index = places[size_t(first)].index;
        dirt.row = (digit + 9) % 10;
        dirt.grey = grey;
        dirt.width = thickness;
        dirt.dx = (start + end) / 2.0 - (left[size_t(first)] + width / 2.0);
        dirt.length = end - start - thickness; // the round caps reach half the width past its ends
        dirt.angle = dice.uniform(-1.5, 1.5);
        sheet.dirt.push_back(dirt);
    };
    const auto marked = [&](int c) {
        const QString& field = *places[size_t(c)].field;
        const int at = places[size_t(c)].index;
        return at < field.size() && field[at].isDigit() ? field[at].digitValue() : -1;
    };
    const auto name = [&](int first) {
        return QLatin1String(places[size_t(first)].name) + QString::number(places[size_t(first)].index) +
               QLatin1Char('-') + QString::number(places[size_t(first)].index + 1);
    };
    QStringList drawn;
    for (int first = 0; first + 1 < columns; ++first) {
        if (!dice.chance(hair_share))
            continue;
        int digit = dice.integer(0, 9);
        while (digit == marked(first) || digit == marked(first + 1))
            digit = (digit + 1) % 10;
        const bool inside = dice.chance(0.5);
        const double into = dice.uniform(4.0, 12.0);
        const double past = dice.uniform(1.0, 3.5);
        const double start =
            inside && first > 0 ? left[size_t(first - 1)] + width - into : left[size_t(first)] - past;
        const double end = inside && first + 2 < columns ? left[size_t(first + 2)] + into
                                                         : left[size_t(first + 1)] + width + past;
        const double mm = dice.uniform(kThinnestHair, 0.4);
        line(first, digit, start, end, mm * kUnitsPerMm, dice.integer(kDarkestDirt, kLightestDirt));
        drawn << QStringLiteral("hair:") + name(first) + QStringLiteral("-on") + QString::number(digit) +
                     (inside ? QStringLiteral("-inside-") : QStringLiteral("-past-")) + number_text(mm, 2);
    }
    if (pens)
        for (int first : {0, thin ? 3 : -1, columns - 2}) {
            const bool middle = first == 3;
            if (first < 0 || (first == 0 && layout.id_columns < 2) || (middle && layout.id_columns < 5) ||
                (first > 0 && !middle && layout.group_columns < 2))
                continue;
            int digit = dice.integer(0, 9);
            while (digit == marked(first) || digit == marked(first + 1))
                digit = (digit + 1) % 10;
            const double past_end = dice.uniform(1.0, 4.0);
            const double past_other = dice.uniform(3.0, 6.0);
            const double start = left[size_t(first)] - (first == 0 ? past_end * kUnitsPerMm : past_other);
            const double end = left[size_t(first + 1)] + width +
                               (first == 0 || middle ? past_other : past_end * kUnitsPerMm);
            if (thin) {
                const double thickness = dice.uniform(1.2, 2.5);
                const int grey = dice.integer(30, 150);
                line(first, digit, start, end, thickness, grey);
                sheet.dirt.back().angle = dice.uniform(-3.0, 3.0);
            } else {
                line(first, digit, start, end, dice.uniform(1.2, 2.0), 20);
            }
            for (int c : {first, first + 1})
                (*places[size_t(c)].field)[places[size_t(c)].index] = QLatin1Char('?');
            drawn << QStringLiteral("pen:") + name(first) + QStringLiteral("-on") + QString::number(digit) +
                         QLatin1Char('-') + number_text(past_end, 1) + QStringLiteral("mm");
        }
    return drawn;
}

// The sweep of where lines end ("sweep_end" held: 1 by the far outline of the boxes a line crosses, 2
// by the near outline of the box beside them): a level line of dirt of "sweep_width" design units
// (1.2 unless held) and grey "sweep_grey" (80 unless held) over one digit's boxes of "sweep_span"
// neighbouring columns (1 unless held), at the row's left end, in its middle and at its right end,
// each line on its own columns and its own digit. Both ends of a line lie the sheet's offset past
// that outline (negative: short of it): "sweep_from" + (index mod "sweep_steps") x "sweep_step"
// (-3, 33 and 0.25 unless held, from 3 units short to 5 units past). At the row's outer end, where
// no box lies beside, the end lies as far past the outer box as its other end past its own. The
// columns a line crosses and those beside them hold "sweep_content": 0 nothing (they read "?"), 1
// one solid mark on another digit, 2 the same and a pupil's pencil mark of grey 60-185 on the line's
// digit in the columns it crosses (those read "?"). Every other column holds one solid mark. A
// "sweep_grey" of 255 draws no line over the same marks. Each line's middle lies "sweep_dy" units
// below the middle of the boxes it crosses (0 unless held; negative: above). Drawn with dice of their
// own; replaces the
// digits drawn before. Returns the lines drawn, with the columns of the row they cross and those
// beside them, 0 the ID's first, and the greys of the pencil marks under them
// ("left:cross=0:beside=1:on=3", "middle:cross=4+5:beside=3+6:on=7:second=112+171").
QStringList plan_end_sweep(const CorpusSettings& settings, const SheetLayout& layout, int index,
                           SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x3c6ef372u);
    Plan plan(settings, dice);
    const int outline = int(plan.value("sweep_end", [] { return 1.0; }));
    const int steps = std::max(1, int(plan.value("sweep_steps", [] { return 33.0; })));
    const double offset = plan.value("sweep_from", [] { return -3.0; }) +
                          (index % steps) * plan.value("sweep_step", [] { return 0.25; });
    const int span = std::max(1, int(plan.value("sweep_span", [] { return 1.0; })));
    const double thickness = plan.value("sweep_width", [] { return 1.2; });
    const int grey = int(plan.value("sweep_grey", [] { return 80.0; }));
    const double below = plan.value("sweep_dy", [] { return 0.0; });
    const int content = int(plan.value("sweep_content", [] { return 0.0; }));
    const std::vector<double>& left = layout.digit_column_left;
    const double width = layout.digit_box_width;
    const int columns = int(left.size());
    struct Place {
        BoxGrid grid;
        int index;
        QString* field;
    };
    std::vector<Place> places;
    for (int c = 0; c < layout.id_columns; ++c)
        places.push_back({BoxGrid::kId, c, &truth.id});
    for (int c = 0; c < layout.code_columns; ++c)
        places.push_back({BoxGrid::kCode, c, &truth.code});
    for (int c = 0; c < layout.group_columns; ++c)
        places.push_back({BoxGrid::kGroup, c, &truth.group});
    if (int(places.size()) != columns || columns < span + 1)
        return {};
    // The first column each line crosses: the row's ends and one or two places between them, so that
    // no column lies under or beside two lines.
    std::vector<int> firsts;
    if (span == 1 && columns >= 10)
        firsts = {0, 3, 6, columns - 1};
    else if (span == 2 && columns >= 9)
        firsts = {0, 4, columns - 2};
    else
        firsts = {0, columns - span};

    sheet.fills.erase(std::remove_if(sheet.fills.begin(), sheet.fills.end(),
                                     [](const BoxFill& fill) { return fill.grid != BoxGrid::kAnswer; }),
                      sheet.fills.end());
    truth.id.fill(QLatin1Char('0'), layout.id_columns);
    truth.code.fill(QLatin1Char('0'), layout.code_columns);
    truth.group.fill(QLatin1Char('0'), layout.group_columns);
    const auto row_of = [](int digit) { return (digit + 9) % 10; };
    std::vector<int> line_digit(size_t(columns), -1); // per column, the digit of the line by it
    std::vector<bool> crossed(size_t(columns), false);
    std::vector<int> line_of(size_t(columns), -1);
    QStringList drawn;
    for (int first : firsts) {
        const int last = first + span - 1;
        const int digit = dice.integer(0, 9);
        const int before = first - 1;
        const int after = last + 1;
        const double left_outline = left[size_t(first)];
        const double right_outline = left[size_t(last)] + width;
        // Past each end's outline, outwards.
        double past_left = offset;
        double past_right = offset;
        if (outline == 2) {
            const double gap_left = before >= 0 ? left_outline - (left[size_t(before)] + width) : -1.0;
            const double gap_right = after < columns ? left[size_t(after)] - right_outline : -1.0;
            past_left = (gap_left >= 0.0 ? gap_left : gap_right) + offset;
            past_right = (gap_right >= 0.0 ? gap_right : gap_left) + offset;
        }
        const double start = left_outline - past_left;
        const double end = right_outline + past_right;
        Dirt dirt;
        dirt.kind = DirtKind::kHair;
        dirt.grid = places[size_t(first)].grid;
        dirt.index = places[size_t(first)].index;
        dirt.row = row_of(digit);
        dirt.grey = grey;
        dirt.width = thickness;
        dirt.dx = (start + end) / 2.0 - (left_outline + width / 2.0);
        dirt.length = std::max(0.0, end - start - thickness); // the round caps reach half the width past
        dirt.angle = 0.0;
        dirt.dy = below;
        // A line of grey 255 is paper: none is drawn, and the sheet holds the same marks as with a line
        // (dirt is painted over the marks, so a white line would erase them).
        if (grey < 255)
            sheet.dirt.push_back(dirt);
        QStringList cross;
        QStringList beside;
        for (int c = first; c <= last; ++c) {
            crossed[size_t(c)] = true;
            line_digit[size_t(c)] = digit;
            line_of[size_t(c)] = int(drawn.size());
            cross << QString::number(c);
        }
        for (int c : {before, after})
            if (c >= 0 && c < columns) {
                line_digit[size_t(c)] = digit;
                beside << QString::number(c);
            }
        const QString where = first == 0            ? QStringLiteral("left")
                              : last == columns - 1 ? QStringLiteral("right")
                                                    : QStringLiteral("middle");
        drawn << where + QStringLiteral(":cross=") + cross.join(QLatin1Char('+')) +
                     QStringLiteral(":beside=") + beside.join(QLatin1Char('+')) + QStringLiteral(":on=") +
                     QString::number(digit);
    }
    std::vector<QStringList> seconds(size_t(drawn.size()));
    for (int c = 0; c < columns; ++c) {
        const Place& place = places[size_t(c)];
        QChar& expected = (*place.field)[place.index];
        const int by = line_digit[size_t(c)];
        int digit = dice.integer(0, 9);
        if (digit == by)
            digit = (digit + 1) % 10;
        const double second_grey = dice.uniform(60.0, 185.0);
        const double second_fill = dice.uniform(kLeastFill, 1.0);
        if (by >= 0 && content == 0) {
            expected = QLatin1Char('?');
            continue;
        }
        BoxFill mark;
        mark.grid = place.grid;
        mark.index = place.index;
        mark.row = row_of(digit);
        sheet.fills.push_back(mark);
        expected = QChar('0' + digit);
        if (by >= 0 && content == 2 && crossed[size_t(c)]) {
            BoxFill second = mark;
            second.row = row_of(by);
            second.style = MarkStyle::kPencil;
            second.grey = int(second_grey);
            second.fraction = second_fill;
            sheet.fills.push_back(second);
            expected = QLatin1Char('?');
            seconds[size_t(line_of[size_t(c)])] << QString::number(second.grey);
        }
    }
    for (size_t l = 0; l < seconds.size(); ++l)
        if (!seconds[l].isEmpty())
            drawn[int(l)] += QStringLiteral(":second=") + seconds[l].join(QLatin1Char('+'));
    truth.conditions += {{"sweep_end", outline == 2 ? "beside" : "crossed"},
                         {"sweep_offset", number_text(offset, 2)},
                         {"sweep_span", QString::number(span)},
                         {"sweep_width", number_text(thickness, 2)},
                         {"sweep_grey", QString::number(grey)},
                         {"sweep_content", QString::number(content)}};
    if (below != 0.0)
        truth.conditions += {"sweep_dy", number_text(below, 2)};
    return drawn;
}

// Pupils' own marks in the digit columns, honest: a share "digit_pupil" of the columns marked once
// (by a plain fill, not a tick) marked instead as pupils mark a box, each column due its digit as
// before. "pupil_kind" (0 an oval, 1 a blob, 2 a short dash, 3 a dash overshooting its box; drawn
// among them unless held); ink, or pencil of grey "pupil_grey" (110-185 unless held), by turns of the
// dice unless "pupil_pencil" (0/1) is held. An oval or a blob covers "pupil_fill" of the box
// (0.4-0.75 unless held) and is "pupil_height" of the box's height tall (from the larger of 0.5 and
// its share + 0.05 to 0.85 unless held), paper above and below it, placed up to what is left of that
// paper off the box's middle. A short dash stops 8-25 % of the box's width inside each side outline;
// an overshooting one runs "dash_past" units past each (1-3 unless held, either side drawn apart).
// Dashes are 1.5-3.5 units thick, tilted up to 3 degrees, up to 0.15 of the box's height off its
// middle. Drawn with dice of their own, so the rest of the sheet is the sheet drawn without them.
// Returns what was drawn ("id3:oval0.52-ink", "group1:blob0.61-pencil150", "code0:dash-short-ink",
// "id6:dash-past1.4+2.7-pencil120").
QStringList plan_pupil_marks(const CorpusSettings& settings, const SheetLayout& layout, int index,
                             SheetPlan& sheet, const TruthRow& truth) {
    Dice dice(settings.seed, index, 0x6b1f2e77u);
    Plan plan(settings, dice);
    const double share = plan.value("digit_pupil", [] { return 0.0; });
    const std::pair<BoxGrid, const QString*> fields[] = {
        {BoxGrid::kId, &truth.id}, {BoxGrid::kCode, &truth.code}, {BoxGrid::kGroup, &truth.group}};
    const char* names[] = {"id", "code", "group"};
    const auto plain = [](MarkStyle style) {
        return style == MarkStyle::kSolid || style == MarkStyle::kPartial || style == MarkStyle::kPencil ||
               style == MarkStyle::kBlueInk || style == MarkStyle::kRedInk || style == MarkStyle::kOverflow;
    };
    QStringList drawn;
    for (int g = 0; g < 3; ++g) {
        const QString& field = *fields[g].second;
        for (int column = 0; column < field.size(); ++column) {
            // Every value is drawn for every column, so that holding one leaves the others as they were.
            const bool chosen = dice.chance(share);
            const int drawn_kind = dice.integer(0, 3);
            const bool drawn_pencil = dice.chance(0.5);
            const int drawn_grey = dice.integer(kDarkestPupilPencil, kLightestPupilPencil);
            const double drawn_fill = dice.uniform(kLeastPupilFill, kMostPupilFill);
            const double height_draw = dice.uniform(0.0, 1.0);
            const double roundness = dice.uniform(2.0, 4.0);
            const double place = dice.uniform(-1.0, 1.0);
            const unsigned shape_seed = dice.word();
            const double inside_left = dice.uniform(0.08, 0.25);
            const double inside_right = dice.uniform(0.08, 0.25);
            const double past_left = dice.uniform(1.0, 3.0);
            const double past_right = dice.uniform(1.0, 3.0);
            const double pen = dice.uniform(1.5, 3.5);
            const double tilt = dice.uniform(-3.0, 3.0);
            const double dash_place = dice.uniform(-0.15, 0.15);
            if (!chosen || !field[column].isDigit())
                continue;
            const int row = (field[column].digitValue() + 9) % 10;
            std::vector<BoxFill*> marks;
            for (BoxFill& fill : sheet.fills)
                if (fill.grid == fields[g].first && fill.index == column)
                    marks.push_back(&fill);
            if (marks.size() != 1 || marks[0]->row != row || !plain(marks[0]->style))
                continue;
            BoxFill& mark = *marks[0];
            const int kind = int(plan.value("pupil_kind", [&] { return double(drawn_kind); }));
            mark = BoxFill{mark.grid, mark.row, mark.index};
            mark.pencil = plan.value("pupil_pencil", [&] { return drawn_pencil ? 1.0 : 0.0; }) != 0.0;
            mark.grey = mark.pencil ? int(plan.value("pupil_grey", [&] { return double(drawn_grey); })) : 20;
            QString text = QLatin1String(names[g]) + QString::number(column) + QLatin1Char(':');
            if (kind == 0 || kind == 1) {
                mark.style = kind == 0 ? MarkStyle::kOval : MarkStyle::kBlob;
                mark.fraction = plan.value("pupil_fill", [&] { return drawn_fill; });
                const double lowest = std::max(0.5, mark.fraction + 0.05);
                const double drawn_height = lowest + (kTallestPupilFill - lowest) * height_draw;
                mark.height =
                    std::min(kTallestPupilFill, plan.value("pupil_height", [&] { return drawn_height; }));
                mark.roundness = roundness;
                mark.shape_seed = shape_seed;
                mark.offset = place * std::max(0.0, (kTallestPupilFill - mark.height) / 2.0);
                text += QLatin1String(kind == 0 ? "oval" : "blob") + number_text(mark.fraction, 2);
            } else {
                mark.style = MarkStyle::kDash;
                mark.stroke = pen;
                mark.tilt = tilt;
                mark.offset = dash_place;
                const bool past = kind == 3;
                const double width = layout.digit_box_width;
                mark.overflow =
                    past ? plan.value("dash_past", [&] { return past_left; }) : -inside_left * width;
                mark.overflow_right =
                    past ? plan.value("dash_past", [&] { return past_right; }) : -inside_right * width;
                text += past ? QStringLiteral("dash-past") + number_text(mark.overflow, 1) +
                                   QLatin1Char('+') + number_text(mark.overflow_right, 1)
                             : QStringLiteral("dash-short");
            }
            text +=
                mark.pencil ? QStringLiteral("-pencil") + QString::number(mark.grey) : QStringLiteral("-ink");
            drawn << text;
        }
    }
    return drawn;
}

// The identity grids' print off their place ("print_shift" R, held only): right and down by
// "print_dx" and "print_dy" design units, each drawn from -R to R unless held. Drawn with dice of
// their own.
void plan_print_shift(const CorpusSettings& settings, int index, SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x1f0ff5e7u);
    Plan plan(settings, dice);
    const double reach = plan.value("print_shift", [] { return 0.0; });
    const double dx = dice.uniform(-reach, reach);
    const double dy = dice.uniform(-reach, reach);
    sheet.print_shift =
        QPointF(plan.value("print_dx", [&] { return dx; }), plan.value("print_dy", [&] { return dy; }));
    truth.conditions += {{"print_dx", number_text(sheet.print_shift.x(), 2)},
                         {"print_dy", number_text(sheet.print_shift.y(), 2)}};
}

// The hard profile's paper, light, printing and scanner, drawn with dice of their own so that the
// rest of the sheet is the standard profile's sheet of the same index.
void plan_hard_conditions(const CorpusSettings& settings, const SheetLayout& layout, int index, int step,
                          SheetPlan& sheet, TruthRow& truth) {
    Dice dice(settings.seed, index, 0x4a7d0c0du);
    Plan plan(settings, dice);
    scorvo_test::ScanParams& scan = sheet.scan;

    const int paper = int(plan.value("paper", [&] {
        const double p = dice.uniform(0.0, 1.0);
        return p < 0.25 ? 0.0 : p < 0.65 ? 1.0 : 2.0;
    }));
    const double level =
        paper == 0 ? 255.0 : plan.value("paper_level", [&] { return dice.uniform(200.0, 250.0); });
    if (paper == 1)
        scan.paper_tint = cv::Scalar(level, level + (255.0 - level) * 0.6, 255.0);
    else
        scan.paper_tint = cv::Scalar::all(level);

    const double falloff = plan.value("falloff", [&] { return dice.uniform(0.0, 0.25); });
    const bool vignette = plan.value("vignette", [&] { return dice.chance(0.5) ? 1.0 : 0.0; }) != 0.0;
    const double angle = dice.uniform(0.0, 360.0);
    const cv::Point2d centre(dice.uniform(0.0, 1.0), dice.uniform(0.0, 1.0));
    scan.gradient = vignette ? 0.0 : falloff;
    scan.gradient_angle_deg = angle;
    scan.vignette = vignette ? falloff : 0.0;
    scan.vignette_centre = centre;

    // A keystone of p % makes one edge p % longer than the opposite one.
    const double keystone = plan.value("keystone", [&] { return dice.uniform(0.0, 2.0); });
    const int keystone_dir = int(plan.value("keystone_dir", [&] { return double(dice.integer(0, 1)); }));
    const double signed_keystone = (dice.chance(0.5) ? 1.0 : -1.0) * keystone / 200.0;
    scan.keystone = keystone_dir == 0 ? signed_keystone : 0.0;
    scan.keystone_x = keystone_dir == 0 ? 0.0 : signed_keystone;

    const bool crop = plan.value("crop", [&] { return dice.chance(1.0 / 3.0) ? 1.0 : 0.0; }) != 0.0;
    const double crop_rotation = plan.value("rotation", [&] { return dice.uniform(-1.0, 1.0); });
    if (crop) {
        scan.crop_to_paper = true;
        scan.paper_margin = 0;
        scan.rotation_deg = crop_rotation;
        scan.shift = cv::Point2d(dice.uniform(-2.0, 2.0), dice.uniform(-2.0, 2.0)) * (sheet.dpi / 300.0);
    }

    sheet.print_weight =
        plan.value("weight", [&] { return dice.chance(1.0 / 3.0) ? dice.uniform(1.0, 2.0) : 1.0; });

    // More erasure residue, on this paper.
    for (int r = 0; r < layout.answer_rows; r += step) {
        if (!dice.chance(0.1))
            continue;
        std::vector<bool> filled(size_t(layout.boxes_per_row), false);
        for (const BoxFill& fill : sheet.fills)
            if (fill.grid == BoxGrid::kAnswer && fill.row == r && fill.index < layout.boxes_per_row)
                filled[size_t(fill.index)] = true;
        const int start = dice.integer(0, layout.boxes_per_row - 1);
        for (int i = 0; i < layout.boxes_per_row; ++i) {
            const int box = (start + i) % layout.boxes_per_row;
            if (!filled[size_t(box)]) {
                sheet.fills.push_back(plan.residue(BoxGrid::kAnswer, r, box));
                break;
            }
        }
    }

    for (auto& condition : truth.conditions) {
        if (condition.first == QLatin1String("rotation"))
            condition.second = number_text(scan.rotation_deg, 2);
        else if (condition.first == QLatin1String("tint"))
            condition.second = number_text(level, 0);
    }
    truth.conditions += {
        {"paper", paper == 0   ? "white"
                  : paper == 1 ? "yellow"
                               : "grey"},
        {"paper_level", number_text(level, 0)},
        {"falloff", number_text(falloff, 3)},
        {"falloff_shape", vignette ? "vignette" : "gradient"},
        {"keystone", number_text(keystone, 2)},
        {"keystone_dir", keystone_dir == 0 ? "top-bottom" : "left-right"},
        {"crop", crop ? "1" : "0"},
        {"weight", number_text(sheet.print_weight, 2)},
    };
}

} // namespace

QString default_exam_record() {
    return QStringLiteral(
        "1234;;;128;;;5;;;1;;;1;;;1;;;0;;;Synthetic;;;1;;;ID;;;CODE;;;GROUP;;;"
        "Physics, second term;;;Mark one box per question.;;; ;;;Name;;;Surname;;;Date;;;0");
}

QString default_survey_record() {
    return QStringLiteral(
        "1300;;;4;;;3;;;1;;;1;;;1;;;0;;;Opinion;;;2;;;4;;;ID;;;CODE;;;GROUP;;;"
        "Course survey;;; ;;; ;;;Name;;;Surname;;;Date;;;0;;;How clear was the course?;;;"
        "How useful were the exercises?;;;How fair was the exam?;;;Would you recommend it?;;;"
        "Teacher;;;Labs;;;Book");
}

SheetPlan plan_sheet(const CorpusSettings& settings, const SynthTest& test, const SheetLayout& layout,
                     int index, TruthRow& truth) {
    Dice dice(settings.seed, index);
    Plan plan(settings, dice);
    SheetPlan sheet;
    truth = TruthRow();

    // What was printed and what happened to the paper.
    sheet.printed_code = test.test_code;
    truth.expected = kExpectCorrected;
    const double fate = dice.uniform(0.0, 1.0);
    if (fate < settings.other_test_share) {
        // One code mark changed: the closest another test can come.
        do {
            sheet.printed_code = test.test_code ^ (1 << dice.integer(0, 12));
        } while (sheet.printed_code > 8191 || sheet.printed_code == test.test_code);
        truth.expected = kExpectOtherTest;
    } else if (fate < settings.other_test_share + settings.missing_mark_share) {
        sheet.erased_corner = dice.integer(0, 3);
        truth.expected = kExpectMissingMark;
    }
    sheet.path = plan.value("pdf", [&] { return dice.chance(settings.pdf_share) ? 1.0 : 0.0; }) != 0.0
                     ? RenderPath::kPdf
                     : RenderPath::kImage;
    sheet.placed = settings.placed && sheet.path == RenderPath::kPdf;
    static const double kResolutions[] = {150, 200, 240, 300, 300, 400, 600};
    static const double kHardResolutions[] = {150, 150, 150, 200, 240, 300, 400};
    const double* resolutions = settings.profile == CorpusProfile::kHard ? kHardResolutions : kResolutions;
    sheet.dpi = plan.value("dpi", [&] { return resolutions[dice.integer(0, 6)]; });

    // The person.
    const int step = record_number(test.exam.QS_correct_file) != 0 && !test.survey ? 2 : 1;
    QStringList row_marks;
    for (int r = 0; r < layout.answer_rows; ++r)
        row_marks << (r % step == 0 ? mark_answer_row(plan, dice, r, layout.boxes_per_row, sheet.fills)
                                    : QString());
    truth.row_marks = row_marks;
    if (test.survey) {
        for (const std::vector<int>& fields : layout.survey_fields)
            for (int row : fields)
                truth.answers << decided(row_marks.value(row));
        if (sheet.path == RenderPath::kImage)
            sheet.page_number = dice.integer(1, 999);
    } else {
        for (int r = 0; r < layout.answer_rows; r += step)
            truth.answers << decided(row_marks[r]);
    }
    truth.page = sheet.page_number;
    // Only when held: the corpora drawn without it stay as they were.
    sheet.old_captions = test.survey && plan.value("old_captions", [] { return 0.0; }) != 0.0;
    truth.id = mark_digits(plan, dice, BoxGrid::kId, layout.id_columns, sheet.fills);
    truth.code = mark_digits(plan, dice, BoxGrid::kCode, layout.code_columns, sheet.fills);
    truth.group = mark_digits(plan, dice, BoxGrid::kGroup, layout.group_columns, sheet.fills);
    // Only when held: pupil numbers padded with zeros.
    if (settings.fixed.contains(QStringLiteral("zero_padded")))
        plan_zero_padded(settings, layout, index, sheet, truth);
    // Only when held, like the captions: residue beside the digits.
    const double digit_residue = plan.value("digit_residue", [] { return 0.0; });
    if (digit_residue > 0.0)
        plan_digit_residue(settings, index, digit_residue, sheet);
    // Only when held: weak marks beside the digits.
    const bool weak_digits = settings.fixed.contains(QStringLiteral("digit_extra")) ||
                             settings.fixed.contains(QStringLiteral("digit_weak"));
    const QStringList weak_drawn =
        weak_digits ? plan_weak_digits(settings, index, sheet, truth) : QStringList();

    // The scanner.
    scorvo_test::ScanParams& scan = sheet.scan;
    scan.seed = dice.word() | 1u;
    scan.scale = plan.value("scale", [&] { return dice.uniform(0.97, 1.03); });
    scan.stretch_x = 1.0 + dice.uniform(-0.003, 0.003);
    scan.stretch_y = 1.0 + dice.uniform(-0.003, 0.003);
    scan.keystone = dice.uniform(-0.002, 0.002);
    scan.shear = dice.uniform(-0.002, 0.002);
    scan.rotation_deg = plan.value("rotation", [&] { return dice.uniform(-3.0, 3.0); });
    scan.upside_down = plan.value("turned", [&] { return dice.chance(0.2) ? 1.0 : 0.0; }) != 0.0;
    const double page_pixels_per_mm =
        sheet.path == RenderPath::kImage ? double(kSheetWidth) / 210.0 : sheet.dpi / 25.4;
    scan.paper_margin = int(std::lround(dice.uniform(0.0, 8.0) * page_pixels_per_mm));
    scan.bed_margin = dice.integer(0, int(sheet.dpi / 10));
    scan.shift = cv::Point2d(dice.uniform(-5.0, 5.0), dice.uniform(-5.0, 5.0));
    const double tint = plan.value("tint", [&] { return dice.uniform(225.0, 255.0); });
    scan.paper_tint = cv::Scalar(tint, tint + (255.0 - tint) * 0.6, 255.0);
    scan.gradient = dice.uniform(0.0, 0.1);
    scan.gradient_angle_deg = dice.uniform(0.0, 360.0);
    const double blur = plan.value("blur", [&] { return dice.uniform(0.0, 1.5); });
    scan.blur_sigma = blur * sheet.dpi / 300.0;
    scan.noise_sigma = plan.value("noise", [&] { return dice.uniform(0.0, 8.0); });
    scan.channel_noise_sigma = dice.uniform(0.0, 2.0);
    const int jpeg = int(plan.value(
        "jpeg", [&] { return dice.chance(settings.png_share) ? 0.0 : double(dice.integer(50, 95)); }));

    truth.image =
        QStringLiteral("scan_%1.%2").arg(index, 5, 10, QLatin1Char('0')).arg(jpeg > 0 ? "jpg" : "png");
    truth.conditions = {
        {"render", sheet.path == RenderPath::kPdf ? "pdf" : "image"},
        {"dpi", number_text(sheet.dpi, 0)},
        {"rotation", number_text(scan.rotation_deg, 2)},
        {"turned", scan.upside_down ? "1" : "0"},
        {"scale", number_text(scan.scale, 3)},
        {"blur", number_text(blur, 2)},
        {"noise", number_text(scan.noise_sigma, 1)},
        {"tint", number_text(tint, 0)},
        {"jpeg", QString::number(jpeg)},
        {"least_fill", number_text(plan.least_fraction(), 2)},
        {"lightest_pencil", QString::number(plan.lightest_grey())},
        {"erased_corner", QString::number(sheet.erased_corner)},
        {"printed_code", QString::number(sheet.printed_code)},
    };
    if (settings.placed)
        truth.conditions += {{"placed", sheet.placed ? "1" : "0"}};
    if (sheet.old_captions)
        truth.conditions += {{"old_captions", "1"}};
    if (weak_digits)
        truth.conditions += {{"weak_digits", weak_drawn.join(QLatin1Char(' '))}};
    if (settings.profile == CorpusProfile::kHard)
        plan_hard_conditions(settings, layout, index, step, sheet, truth);
    // Only when held, and once the sheet lies on the glass as it will: dirt by the digits.
    if (settings.fixed.contains(QStringLiteral("digit_dirt")))
        truth.conditions +=
            {{"dirt", plan_digit_dirt(settings, layout, index, sheet).join(QLatin1Char(' '))}};
    // Only when held: pupils' dashes and lines along a whole digit row.
    if (settings.fixed.contains(QStringLiteral("digit_dashes")) ||
        settings.fixed.contains(QStringLiteral("row_line")) ||
        settings.fixed.contains(QStringLiteral("tick_run_on")))
        truth.conditions +=
            {{"rowmarks", plan_row_marks(settings, layout, index, sheet, truth).join(QLatin1Char(' '))}};
    // Only when held: hairs and pupils' pen lines across two boxes of a digit row.
    if (settings.fixed.contains(QStringLiteral("hair_pairs")) ||
        settings.fixed.contains(QStringLiteral("pen_past_ends")))
        truth.conditions +=
            {{"across", plan_lines_across(settings, layout, index, sheet, truth).join(QLatin1Char(' '))}};
    // Only when held: pupils' own marks in the digit columns, honest.
    if (settings.fixed.contains(QStringLiteral("digit_pupil")))
        truth.conditions +=
            {{"pupil", plan_pupil_marks(settings, layout, index, sheet, truth).join(QLatin1Char(' '))}};
    // Only when held: the identity grids' print off their place.
    if (settings.fixed.contains(QStringLiteral("print_shift")) ||
        settings.fixed.contains(QStringLiteral("print_dx")) ||
        settings.fixed.contains(QStringLiteral("print_dy")))
        plan_print_shift(settings, index, sheet, truth);
    // Only when held: the sweep of where lines end, over digits of its own.
    if (settings.fixed.contains(QStringLiteral("sweep_end")))
        truth.conditions +=
            {{"sweep", plan_end_sweep(settings, layout, index, sheet, truth).join(QLatin1Char(' '))}};
    return sheet;
}

bool write_corpus(const CorpusSettings& settings, const QString& record, const QString& out_dir,
                  QString* error, const std::function<void(int, int)>& progress) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    SynthTest test;
    if (!parse_synth_test(record, test, error))
        return false;
    SheetLayout layout;
    if (!sheet_layout(test, layout))
        return fail(QStringLiteral("the test's sheet cannot be drawn"));
    QDir dir(out_dir);
    if (!dir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create ") + out_dir);

    QVector<TruthRow> rows;
    for (int i = 0; i < settings.count; ++i) {
        const int index = settings.first + i;
        TruthRow truth;
        const SheetPlan plan = plan_sheet(settings, test, layout, index, truth);
        if (!settings.truth_only) {
            const cv::Mat scan = synthesize_scan(test, plan);
            if (scan.empty())
                return fail(QStringLiteral("the sheet cannot be drawn"));
            const int jpeg = truth.condition(QStringLiteral("jpeg")).toInt();
            std::vector<int> options;
            if (jpeg > 0)
                options = {cv::IMWRITE_JPEG_QUALITY, jpeg};
            const QString path = dir.filePath(truth.image);
            if (!cv::imwrite(QFile::encodeName(path).toStdString(), scan, options))
                return fail(QStringLiteral("cannot write ") + path);
        }
        rows.append(truth);
        if (progress)
            progress(i + 1, settings.count);
    }
    if (!write_truth(dir.filePath(kTruthFileName), rows))
        return fail(QStringLiteral("cannot write ") + dir.filePath(kTruthFileName));
    if (save_file_outcome(dir.filePath(kRecordFileName), record.toUtf8() + '\n') != SaveOutcome::kSaved)
        return fail(QStringLiteral("cannot write ") + dir.filePath(kRecordFileName));
    return true;
}

} // namespace omr_synth
