// The ID, code and group grids judged box by box, as the answer boxes are: crosses and light pencil
// read, erasure residue beside a digit on a heavy print is no second mark, two marks in one column
// read "?" (also when the second is a thin cross beside a solid mark, or a weak mark beside an
// erasure as dark as pencil), and no column reads a digit that was not marked alone.

#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgcodecs.hpp>

using namespace omr_synth;
using reading_test::digits_text;

namespace {

// A 20-question exam with an 8-digit ID, a 1-digit code and a 2-digit group.
const QString kExamRecord = QStringLiteral(
    "2719;;;20;;;5;;;1;;;1;;;1;;;0;;;Digits;;;1;;;ID;;;CODE;;;GROUP;;;Digit grids;;; ;;; ;;;Name;;;"
    "Surname;;;Date;;;0");

// How a column is filled: one mark, or a second one beside it (the column then reads "?").
struct Column {
    int digit = 0;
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
            plan.fills.push_back(
                fill_of(grids[g], column, col.digit, col.style, col.grey, col.fraction, col.stroke));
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
            if (col.second_digit >= 0) {
                plan.fills.push_back(fill_of(grids[g], column, col.second_digit, col.second_style,
                                             col.second_grey, col.second_fraction, col.second_stroke));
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

class TestDigitGrids : public QObject {
    Q_OBJECT
private slots:
    void digits_exact_or_unread_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<int>("least_exact"); // columns of the 11 that must read exactly
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("sheet"); // -1: the sheet of its dpi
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
            // A dark printer (or a photocopied blank) and an erasure beside every digit: the residue
            // darkens the heavy digit printed under it as far as a light mark, and is no mark.
            for (double weight : {1.5, 2.0}) {
                for (int residue : {200, 230})
                    QTest::addRow("solid beside residue %d, print %.1f, %d dpi", residue, weight, dpi)
                        << dpi << marks_beside_residue(MarkStyle::kSolid, 20, residue) << 11 << weight << -1;
                QTest::addRow("pencil 150 beside residue 200, print %.1f, %d dpi", weight, dpi)
                    << dpi << marks_beside_residue(MarkStyle::kPencil, 150, 200) << 11 << weight << -1;
            }
        }
    }
    // Dirt on the scanner's glass beside honest marks: a streak down a column, a speck, a thick hair
    // lying along a box and on over the paper on both sides, ink spatter (each by a blank box of the
    // columns), on a sheet printed as drawn and on one printed twice as heavy. The columns read their
    // digits as they did before dirt was sorted with the strokes of a pen as doubts, which left them
    // "?"; never another digit. (Drops that fall on the clear paper beside a heavy print's digit
    // without a solid core are not told from a short stroke: one or two columns stay "?".)
    void honest_columns_beside_dirt_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<int>("least_exact"); // columns of the 11 that must read exactly
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("sheet"); // -1: the sheet of its dpi
        const Columns streaks = marks_beside_dirt(dirt_of(DirtKind::kStreak), 4);
        const Columns specks = marks_beside_dirt(dirt_of(DirtKind::kSpeck));
        const Columns hairs = marks_beside_dirt(dirt_of(DirtKind::kHair));
        const Columns spatter = marks_beside_dirt(dirt_of(DirtKind::kSpatter));
        QTest::addRow("streak, print 1, 150 dpi") << 150 << streaks << 11 << 1.0 << -1;
        QTest::addRow("streak, print 2, 300 dpi") << 300 << streaks << 11 << 2.0 << -1;
        QTest::addRow("speck, print 1, 300 dpi") << 300 << specks << 11 << 1.0 << -1;
        QTest::addRow("speck, print 2, 150 dpi") << 150 << specks << 11 << 2.0 << -1;
        QTest::addRow("hair, print 1, 150 dpi") << 150 << hairs << 11 << 1.0 << -1;
        QTest::addRow("hair, print 2, 300 dpi") << 300 << hairs << 11 << 2.0 << -1;
        QTest::addRow("spatter, print 1, 300 dpi") << 300 << spatter << 11 << 1.0 << -1;
        QTest::addRow("spatter, print 2, 300 dpi") << 300 << spatter << 9 << 2.0 << -1;
    }
    void honest_columns_beside_dirt() { digits_exact_or_unread(); }

    // Every column reads its digit or "?", never another digit; a column marked twice reads "?".
    void digits_exact_or_unread() {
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
        const QString read = digits_text(result.id_digits) + digits_text(result.code_digits) +
                             digits_text(result.group_digits);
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
    // '.' where a column reads its digit or "?", never another digit.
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
            const bool right = expected[i] == QLatin1Char('.')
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
