#pragma once
// One synthetic scan: a test's sheet drawn by the program's own renderer (page image, or the PDF
// page rasterised at the scan resolution), filled in by a simulated person and passed through the
// scan simulation.

#include "model/test_records.h"
#include "scan_sim.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <opencv2/core.hpp>
#include <vector>

class QPainter;

namespace omr_synth {

// The test a corpus is drawn for: a parsed test record.
struct SynthTest {
    bool survey = false;
    exam_parameters exam;
    encuesta_parameters survey_record;
    survey_texts texts;
    int test_code = 0;
};

enum class RenderPath { kImage, kPdf };

enum class MarkStyle {
    kSolid,    // dark ink over the whole box
    kPartial,  // dark ink over `fraction` of the box
    kPencil,   // grey `grey` over `fraction` of the box
    kBlueInk,  // blue ballpoint over `fraction` of the box
    kRedInk,   // red ballpoint over `fraction` of the box
    kOverflow, // dark ink over the box and `overflow` design units past each edge
    kResidue,  // what an eraser leaves: a light grey smear over the box's print; never a mark
    kCross,    // two dark ink strokes from corner to corner, `stroke` design units wide, running
               // `overflow` design units past the corners
    kDot,      // a round dot of dark ink `stroke` design units across, `offset` off the box's centre
    kTick,     // a tick of dark ink, `stroke` design units wide: a short stroke down, a long one up
    kStrike,   // a near-level stroke of dark ink through the box, `stroke` design units wide, running
               // `overflow` design units past both its sides, tilted `tilt` degrees
    kUpright,  // dark ink over `fraction` of the box's width and its whole height: a narrow upright fill
    kDash,     // a pupil's dash, `stroke` design units wide, from `overflow` design units past the box's left
               // outline to `overflow_right` past its right one (negative: short of it), tilted `tilt`
               // degrees
    kOval,     // a pupil's part fill: a rounded oval over `fraction` of the box, `height` of its height tall
    kBlob,     // the same with an uneven outline, drawn from `shape_seed`
};

// Where a box is: the answer rows or one of the digit grids, by the builder's lists.
enum class BoxGrid { kAnswer, kId, kCode, kGroup };

struct BoxFill {
    BoxGrid grid = BoxGrid::kAnswer;
    int row = 0;
    int index = 0;
    MarkStyle style = MarkStyle::kSolid;
    double fraction = 1.0;
    int grey = 20;
    double overflow = 0.0; // an overflowing fill, a strike, and a cross run this far past the box
    double stroke = 1.5;
    // A strike's tilt from the level, in degrees.
    double tilt = 0.0;
    // A dot, an upright fill or a strike lies this share of the box's width (height, a strike) off
    // its centre.
    double offset = 0.0;
    // A tick: where its short stroke starts, where it turns and where its long stroke ends, as shares
    // of the box's width and height from its top-left corner (below 0 or past 1: beyond the box).
    QPointF tick_start{0.2, 0.45};
    QPointF tick_turn{0.4, 0.85};
    QPointF tick_end{0.85, 0.15};
    // A tick, a dash, an oval or a blob drawn in pencil of grey `grey` rather than dark ink.
    bool pencil = false;
    // A dash: how far it runs past the box's right outline (`overflow`: past its left one).
    double overflow_right = 0.0;
    // An oval or a blob: its height as a share of the box's (below 1: paper above and below it), how
    // square its outline is (2 an ellipse, larger rounder corners of a rectangle), and the seed of a
    // blob's uneven outline. `offset` moves it this share of the box's height down.
    double height = 0.8;
    double roundness = 2.0;
    unsigned shape_seed = 1;
};

// The outline of an oval or a blob in `box` (any units): the shape whose ink inside the box covers
// `fill.fraction` of it, `fill.height` of the box's height tall, as wide as that takes (wider than the
// box for a large share of a low shape).
QPolygonF part_fill_outline(const QRectF& box, const BoxFill& fill);

// Draws one fill in `box`, `unit` pixels to a design unit, as a scan's sheet is filled in.
void draw_box_fill(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit);

// Dirt on the scanner's glass or on the sheet, drawn over the marks in a dark grey: never a mark.
enum class DirtKind {
    kStreak,  // a band `width` across running down the page over the whole height of its digit grid,
              // tilted by `angle` (a speck on a feeder's glass draws it straight down the scan)
    kSpeck,   // a round speck `width` across
    kHair,    // a hair `width` thick and `length` long, at `angle`, bowed sideways by `bend`
    kSpatter, // `count` droplets of ink up to `width` across, within `length` of the centre
};

// Sizes in design units (a quarter of a millimetre on the sheet, about), angles in degrees.
struct Dirt {
    DirtKind kind = DirtKind::kSpeck;
    BoxGrid grid = BoxGrid::kId; // the box the dirt is placed by
    int row = 0;
    int index = 0;
    double dx = 0.0; // the dirt's centre from the box's centre
    double dy = 0.0;
    double width = 4.0;
    double length = 0.0;
    double angle = 0.0;
    double bend = 0.0;
    int count = 0;
    int grey = 40;
    unsigned seed = 1; // where the droplets of a spatter fall
};

// Everything one synthetic scan is made from.
struct SheetPlan {
    RenderPath path = RenderPath::kImage;
    int printed_code = 0;
    int page_number = 0;    // surveys, image path only: the PDF page carries no page number
    int erased_corner = -1; // 0..3 whites out that corner mark before the scan; -1 none
    std::vector<BoxFill> fills;
    std::vector<Dirt> dirt; // drawn after the fills
    double dpi = 300.0;
    // How heavy the printer put the blank sheet's ink on paper: 1 as drawn, 2 every outline, letter
    // and mark twice as thick (a dark printer, or a photocopy of the blank sheet).
    double print_weight = 1.0;
    // PDF path: the sheet placed inside the printer's reach as the program prints it, not over the
    // whole page as PDF files were written before.
    bool placed = false;
    // Surveys: the identity captions printed above their blocks, through the page-number cells, as
    // sheets were printed before the captions moved under the blocks.
    bool old_captions = false;
    // The identity grids printed this far off their place on the sheet (design units, right and down),
    // as a printer's paper feed puts them: every mark and every dirt by a digit box is placed by its print.
    QPointF print_shift;
    scorvo_test::ScanParams scan; // scale is relative to the scan resolution (1.0 = exact dpi)
};

// The scan of the plan, 8-bit, 3 channels. Empty when the sheet cannot be drawn.
cv::Mat synthesize_scan(const SynthTest& test, const SheetPlan& plan);

// The box lists of the test's sheet (image path), as the engine rebuilds them.
struct SheetLayout {
    int answer_rows = 0;
    int boxes_per_row = 0;
    int id_columns = 0;
    int code_columns = 0;
    int group_columns = 0;
    // The size of a digit box (design units), and the gaps to the next box across and down.
    double digit_box_width = 0.0;
    double digit_box_height = 0.0;
    double digit_gap_across = 0.0;
    double digit_gap_down = 0.0;
    // The left outline of every digit column (design units), the ID's, the code's, then the group's:
    // the columns side by side in one row of boxes.
    std::vector<double> digit_column_left;
    // Surveys: per question, the answer rows of its subjects in result-file order.
    std::vector<std::vector<int>> survey_fields;
};
bool sheet_layout(const SynthTest& test, SheetLayout& layout);

// Reads a test record as the server lists it (fields joined by ";;;", without the server's own first
// field). False with `error` set when the program would refuse it.
bool parse_synth_test(const QString& record, SynthTest& test, QString* error);

} // namespace omr_synth
