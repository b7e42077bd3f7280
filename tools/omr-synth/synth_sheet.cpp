/*
 * Draws one synthetic scan of a test's sheet from a SheetPlan and gives the plan's author the box
 * layout it needs. The blank sheet is drawn by one of two paths, a page image in design units or a
 * PDF page at the scan's resolution, into a DrawnPage that holds the pixels and the box outlines.
 * Every later step works on that DrawnPage and finds its boxes through it, so no mark or dirt code
 * needs to know the path. The order is fixed: blank print, its shift and weight, marks, dirt, and
 * last the scanner's defects. sheet_layout and parse_synth_test stand apart from the drawing and
 * only read the test.
 */
#include "synth_sheet.h"

#include "model/exam_sheet_builders.h"
#include "model/sheet_geometry.h"
#include "model/sheet_header.h"
#include "model/sheet_page.h"
#include "model/survey_sheet.h"
#include "model/test_record_parser.h"
#include "omr/sheet_template.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <random>

namespace omr_synth {
namespace {

constexpr double kA4WidthInches = 210.0 / 25.4;
constexpr double kA4HeightInches = 297.0 / 25.4;
constexpr double kMetresPerInch = 0.0254;

// A drawn page and how design units map onto its pixels.
struct DrawnPage {
    QImage image;
    RenderPath path = RenderPath::kImage;
    double page_scale = 1.0; // PDF path: page pixels per PDF page unit
    QTransform placement;    // PDF path: where the sheet's page units go on the paper's page units
    // Box outlines in whole pixels, filled on the image path only. The PDF path fills geometry_f
    // instead, in PDF page units before placement and scaling.
    SheetGeometry geometry;
    SheetGeometryF geometry_f;
    QPointF print_shift; // the identity grids' print off their place, design units

    // On the image path a design unit is a pixel. On the PDF path the point goes to page units
    // first, then through the placement, then to pixels; the placement is defined in page units,
    // so it cannot come after page_scale.
    QPointF design_point(double x, double y) const {
        if (path == RenderPath::kImage)
            return {x, y};
        return placement.map(QPointF(x * kPdfScaleX, y * kPdfScaleY)) * page_scale;
    }
    // Pixels per design unit, taken from the horizontal scale and used for both directions. Pen
    // widths, overflows and dirt sizes are multiplied by it, which keeps them the same size on
    // paper at every dpi.
    double design_unit() const {
        return path == RenderPath::kImage ? 1.0 : kPdfScaleX * placement.m11() * page_scale;
    }

    // box_place and rows dereference the result without a check, so a new BoxGrid value needs a
    // case both here and in pdf_rows.
    const box_rows* image_rows(BoxGrid grid) const {
        switch (grid) {
        case BoxGrid::kAnswer:
            return &geometry.answer_rows;
        case BoxGrid::kId:
            return &geometry.id_rows;
        case BoxGrid::kCode:
            return &geometry.code_rows;
        case BoxGrid::kGroup:
            return &geometry.group_rows;
        }
        return nullptr;
    }
    const box_rowsf* pdf_rows(BoxGrid grid) const {
        switch (grid) {
        case BoxGrid::kAnswer:
            return &geometry_f.answer_rows;
        case BoxGrid::kId:
            return &geometry_f.id_rows;
        case BoxGrid::kCode:
            return &geometry_f.code_rows;
        case BoxGrid::kGroup:
            return &geometry_f.group_rows;
        }
        return nullptr;
    }

    // The printed outline of a box on the page, through the centres of its outline strokes; null when
    // the sheet has no such box.
    QRectF box(const BoxFill& fill) const {
        // Answer boxes stay where they were drawn because shift_identity_print moves only the ID,
        // code and group grids. A null rectangle is passed on unmoved so that callers can still
        // test for it.
        const QRectF placed = box_place(fill);
        if (placed.isNull() || fill.grid == BoxGrid::kAnswer)
            return placed;
        return placed.translated(print_shift * design_unit());
    }
    // Where the sheet's drawing put the box, before any shift of its print.
    QRectF box_place(const BoxFill& fill) const {
        // Bounds are checked before indexing, and a null rectangle means no such box.
        // shift_identity_print relies on this to end its walk along a row.
        if (path == RenderPath::kImage) {
            const box_rows& rows = *image_rows(fill.grid);
            if (fill.row < 0 || fill.row >= rows.size() || fill.index < 0 ||
                fill.index >= rows[fill.row].size())
                return QRectF();
            const box_rect& b = rows[fill.row][fill.index];
            // The stored corners are the pixels of the outline itself, and the centre of pixel n
            // lies at n + 0.5. With x1 = 10 and x2 = 20 the rectangle runs from 10.5 to 20.5 and
            // is 10 wide, not 11.
            return QRectF(b.x1 + 0.5, b.y1 + 0.5, b.x2 - b.x1, b.y2 - b.y1);
        }
        const box_rowsf& rows = *pdf_rows(fill.grid);
        if (fill.row < 0 || fill.row >= rows.size() || fill.index < 0 || fill.index >= rows[fill.row].size())
            return QRectF();
        const box_rectf& b = rows[fill.row][fill.index];
        const QRectF placed = placement.mapRect(QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2)));
        return QRectF(placed.topLeft() * page_scale, placed.size() * page_scale);
    }

    int rows(BoxGrid grid) const {
        return path == RenderPath::kImage ? int(image_rows(grid)->size()) : int(pdf_rows(grid)->size());
    }
};

ExamSheetInput exam_input(const SynthTest& test, int printed_code) {
    ExamSheetInput input;
    // A negative number would wrap to a huge unsigned count, so it is held at 0 before the
    // conversion.
    input.questions = unsigned(qMax(0, record_number(test.exam.QS_num_quest)));
    input.answers = unsigned(qMax(0, record_number(test.exam.QS_num_answers)));
    input.use_id = record_number(test.exam.QS_use_id);
    input.use_code = record_number(test.exam.QS_use_code);
    input.use_group = record_number(test.exam.QS_use_group);
    input.correct_option = record_number(test.exam.QS_correct_file) != 0;
    input.texts = exam_sheet_texts(test.exam);
    // The code comes from the plan and not from the record, so a sheet can carry a code other than
    // the test's own.
    input.test_code = printed_code;
    input.big_letters = record_number(test.exam.QS_big_letters);
    return input;
}

SurveySheetInput survey_input(const SynthTest& test, int printed_code) {
    const encuesta_parameters& s = test.survey_record;
    SurveySheetInput input;
    input.questions = unsigned(qMax(0, record_number(s.QS_num_quest)));
    input.subjects = record_number(s.QS_num_ans);
    input.boxes = record_number(s.QS_num_casillas_answers);
    input.use_id = record_number(s.QS_use_id);
    input.use_code = record_number(s.QS_use_code);
    input.use_group = record_number(s.QS_use_group);
    input.texts.id_caption = s.QS_id_title;
    input.texts.code_caption = s.QS_code_title;
    input.texts.group_caption = s.QS_group_title;
    input.texts.title = s.QS_test_title;
    input.texts.statement = s.QS_test_enunciado;
    input.texts.name_caption = s.QS_field_name;
    input.texts.surname_caption = s.QS_field_surname;
    input.texts.date_caption = s.QS_field_date;
    input.test_code = printed_code;
    input.big_letters = record_number(s.QS_big_letters);
    input.survey = test.texts;
    return input;
}

// Draws the blank sheet and fills the outlines of the path in use. On the image path the drawing
// function creates the page, so plan.dpi has no effect until synthesize_scan rescales; on the PDF
// path the page is made at plan.dpi here. False when the sheet cannot be drawn.
bool draw_page(const SynthTest& test, const SheetPlan& plan, DrawnPage& drawn) {
    drawn.path = plan.path;
    if (plan.path == RenderPath::kImage) {
        // Needed only as an argument of the drawing functions; nothing reads it afterwards.
        cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
        if (test.survey) {
            SurveySheetLayout layout;
            return draw_survey_sheet_image(drawn.image, mask, survey_input(test, plan.printed_code), true,
                                           true, plan.page_number, drawn.geometry, layout);
        }
        unsigned columns = 0;
        return draw_exam_sheet_image(drawn.image, mask, exam_input(test, plan.printed_code), columns,
                                     drawn.geometry);
    }
    // The PDF page drawn straight at the scan resolution, as a printer would put it on paper: the
    // device keeps the PDF page's 120 dpi for the fonts and the painter scales it up.
    drawn.page_scale = plan.dpi / kPdfResolution;
    // At 300 dpi this gives 2480 x 3508 pixels, and a page unit of 1/120 inch covers 300 / 120 =
    // 2.5 of them.
    const int width = int(std::lround(kA4WidthInches * plan.dpi));
    const int height = int(std::lround(kA4HeightInches * plan.dpi));
    drawn.image = QImage(width, height, QImage::Format_RGB32);
    // 120 dots per inch are 4724 per metre. Fonts sized in points take their pixel size from this
    // value, so setting the scan's dpi here would enlarge the text twice, once by the device and
    // once by the painter's scale.
    const int dots_per_metre = int(std::lround(kPdfResolution / kMetresPerInch));
    drawn.image.setDotsPerMeterX(dots_per_metre);
    drawn.image.setDotsPerMeterY(dots_per_metre);
    // A new QImage holds undefined pixels, so the paper has to be painted before anything is drawn
    // on it.
    drawn.image.fill(Qt::white);
    QPainter painter(&drawn.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(drawn.page_scale, drawn.page_scale);
    if (plan.placed) {
        drawn.placement = printed_sheet_placement(QSizeF(210.0, 297.0));
        // With `true` the placement is combined with the scale already set and applied before it:
        // page units are placed first and scaled to pixels second, the same order as in
        // design_point and box_place.
        painter.setWorldTransform(drawn.placement, true);
    }
    if (test.survey) {
        grid_row_flags flags = make_grid_row_flags();
        return draw_survey_sheet_pdf(painter, survey_input(test, plan.printed_code), QString(), flags,
                                     drawn.geometry_f);
    }
    return draw_exam_sheet_pdf(painter, exam_input(test, plan.printed_code), QString(), drawn.geometry_f);
}

// The colour of a mark. Dashes, ovals and blobs turn grey only with `pencil` set, pencil marks and
// residues are grey at once, and a tick's pencil is handled in draw_tick. There is no default
// case, so a style added to the enum should get its own line here.
QColor ink_of(const BoxFill& fill) {
    switch (fill.style) {
    case MarkStyle::kSolid:
    case MarkStyle::kPartial:
    case MarkStyle::kOverflow:
    case MarkStyle::kCross:
    case MarkStyle::kDot:
    case MarkStyle::kTick:
    case MarkStyle::kStrike:
    case MarkStyle::kUpright:
        return QColor(22, 22, 38);
    case MarkStyle::kDash:
    case MarkStyle::kOval:
    case MarkStyle::kBlob:
        return fill.pencil ? QColor(fill.grey, fill.grey, fill.grey) : QColor(22, 22, 38);
    case MarkStyle::kPencil:
    case MarkStyle::kResidue:
        return QColor(fill.grey, fill.grey, fill.grey);
    case MarkStyle::kBlueInk:
        return QColor(28, 48, 150);
    case MarkStyle::kRedInk:
        return QColor(185, 32, 36);
    }
    return Qt::black;
}

// The part of the box a fill covers: the whole outline, grown past it, or a centred patch of
// `fraction` of its area.
QRectF covered_area(const QRectF& box, const BoxFill& fill, double unit) {
    if (fill.style == MarkStyle::kSolid)
        return box;
    if (fill.style == MarkStyle::kOverflow) {
        const double grow = fill.overflow * unit;
        return box.adjusted(-grow, -grow, grow, grow);
    }
    if (fill.style == MarkStyle::kUpright) {
        // An upright fill keeps the box's full height, so the fraction applies to the width alone.
        // `offset` moves its centre sideways by a share of the box's width.
        const double w = box.width() * qBound(0.0, fill.fraction, 1.0);
        const double x = box.center().x() + fill.offset * box.width();
        return QRectF(x - w / 2, box.top(), w, box.height());
    }
    // The fraction is one of area, so each side takes its square root: 0.25 gives a patch half as
    // wide and half as high as the box.
    const double side = std::sqrt(qBound(0.0, fill.fraction, 1.0));
    const double w = box.width() * side;
    const double h = box.height() * side;
    return QRectF(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
}

// The identity captions where older survey prints put them, over the page-number cells: the
// captions' page laid over the sheet, placed as the sheet is.
void print_old_captions(const SynthTest& test, DrawnPage& drawn) {
    const encuesta_parameters& s = test.survey_record;
    SheetHeaderValues values;
    values.use_id = record_number(s.QS_use_id);
    values.use_code = record_number(s.QS_use_code);
    values.use_group = record_number(s.QS_use_group);
    values.id_caption = s.QS_id_title;
    values.code_caption = s.QS_code_title;
    values.group_caption = s.QS_group_title;
    const QImage captions = identity_captions_above_blocks(values);
    QPainter painter(&drawn.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Darken keeps the darker value of each channel, so the white paper of the captions' page
    // leaves the sheet under it untouched and only its print comes through.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    if (drawn.path == RenderPath::kPdf) {
        // The painter applies the transform set last first, so these calls read backwards: design
        // units to page units, then the placement, then pixels. The captions thus land where
        // design_point would put them.
        painter.scale(drawn.page_scale, drawn.page_scale);
        painter.setWorldTransform(drawn.placement, true);
        painter.scale(kPdfScaleX, kPdfScaleY);
    }
    painter.drawImage(QPointF(0, 0), captions);
}

// Moves the print of each identity grid (its boxes and a margin of paper round them) `drawn.print_shift`
// design units, the fraction of a pixel as a blend of the pixels beside, leaving paper where it was.
void shift_identity_print(DrawnPage& drawn) {
    // A zero shift leaves the page pixel for pixel as drawn, with no resampling.
    if (drawn.print_shift.isNull())
        return;
    const double unit = drawn.design_unit();
    const cv::Point2d by(drawn.print_shift.x() * unit, drawn.print_shift.y() * unit);
    // Room round the grid for the moved print, with one pixel more for the blended edge: a shift
    // of 2.4 pixels gives 3 + 1 = 4.
    const int reach = int(std::ceil(std::max(std::abs(by.x), std::abs(by.y)))) + 1;
    // The Mat borrows the image's own pixels, so every write below changes the drawing directly.
    // It needs an image of four bytes per pixel, and bytesPerLine carries any padding of the rows.
    cv::Mat page(drawn.image.height(), drawn.image.width(), CV_8UC4, drawn.image.bits(),
                 size_t(drawn.image.bytesPerLine()));
    const cv::Rect whole(0, 0, page.cols, page.rows);
    for (BoxGrid grid : {BoxGrid::kId, BoxGrid::kCode, BoxGrid::kGroup}) {
        QRectF area;
        BoxFill place;
        place.grid = grid;
        // The inner loop has no column count and stops at the first null box. box_place is used
        // and not box, because print_shift is already set and box would give the place the print
        // has yet to move to.
        for (place.row = 0; place.row < drawn.rows(grid); ++place.row)
            for (place.index = 0; !drawn.box_place(place).isNull(); ++place.index)
                area = area.united(drawn.box_place(place));
        if (area.isNull())
            continue;
        // Two design units more on each side take in the full thickness of the outer outlines,
        // which box_place measures only to the middle of the stroke.
        const QRect grown = area.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit).toAlignedRect();
        const cv::Rect patch = cv::Rect(grown.x() - reach, grown.y() - reach, grown.width() + 2 * reach,
                                        grown.height() + 2 * reach) &
                               whole;
        const cv::Rect inner = cv::Rect(grown.x(), grown.y(), grown.width(), grown.height()) & whole;
        // A sheet of paper with nothing but this grid on it, so that other print lying within
        // `reach` does not move along.
        cv::Mat print(patch.size(), CV_8UC4, cv::Scalar::all(255));
        page(inner).copyTo(print(inner - patch.tl()));
        // The old place is cleared only after the copy is taken and before the moved print goes
        // in; otherwise the darker-of-two step below would leave the grid printed twice.
        page(inner).setTo(cv::Scalar::all(255));
        const cv::Mat move = (cv::Mat_<double>(2, 3) << 1, 0, by.x, 0, 1, by.y);
        cv::Mat moved;
        cv::warpAffine(print, moved, move, print.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                       cv::Scalar::all(255));
        cv::Mat target = page(patch);
        // The darker pixel wins, so the paper round the moved grid does not wipe print of the
        // sheet that lies in the patch. `target` is a view into the page, and the result lands in
        // the image.
        cv::min(target, moved, target);
    }
}

// Prints the blank sheet heavier: every stroke grows by (weight - 1) / 2 design units on each side,
// the fraction of a pixel as a partly darkened edge.
void print_heavier(DrawnPage& drawn, double weight) {
    // Half of the growth goes to each side of a stroke. At one pixel per design unit, weight 2
    // gives 0.5: no whole pixel, and a half-dark edge. A weight of 1 or less changes nothing.
    const double grow = (weight - 1.0) / 2.0 * drawn.design_unit();
    if (grow <= 0.0)
        return;
    cv::Mat page(drawn.image.height(), drawn.image.width(), CV_8UC4, drawn.image.bits(),
                 size_t(drawn.image.bytesPerLine()));
    const int whole = int(std::floor(grow));
    const double part = grow - whole;
    const auto grown = [&](int pixels) {
        cv::Mat out;
        const cv::Mat element =
            cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * pixels + 1, 2 * pixels + 1));
        // Erosion takes the darkest pixel of the square, so dark print spreads by `pixels` on
        // every side.
        cv::erode(page, out, element);
        return out;
    };
    // The fraction blends two whole growths: 1.25 pixels are 0.75 of the growth by 1 plus 0.25 of
    // the growth by 2. Both growths are made from the page before the result is written over it.
    const cv::Mat inner = whole > 0 ? grown(whole) : page.clone();
    if (part > 0.0)
        cv::addWeighted(inner, 1.0 - part, grown(whole + 1), part, 0.0, page);
    else
        inner.copyTo(page);
}

// A vector of this length and direction. The page's y axis points down, so positive angles turn
// clockwise to the eye.
QPointF turned(double length, double degrees) {
    const double radians = qDegreesToRadians(degrees);
    return {length * std::cos(radians), length * std::sin(radians)};
}

void draw_cross(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    QPen pen(ink_of(fill), fill.stroke * unit);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Both diagonals run corner to corner of the box grown by `overflow` design units; the round
    // caps reach half the pen's width further.
    const double grow = fill.overflow * unit;
    const QRectF reach = box.adjusted(-grow, -grow, grow, grow);
    painter.drawLine(reach.topLeft(), reach.bottomRight());
    painter.drawLine(reach.topRight(), reach.bottomLeft());
    painter.restore();
}

void draw_strike(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(ink_of(fill), fill.stroke * unit);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre = box.center() + QPointF(0.0, fill.offset * box.height());
    // `overflow` is counted to the ends of the line, and the round caps come on top. draw_dash
    // counts to the ends of the ink instead, so the same number reaches further here.
    const double half = box.width() / 2.0 + fill.overflow * unit;
    const QPointF along = turned(half, fill.tilt);
    painter.drawLine(centre - along, centre + along);
    painter.restore();
}

void draw_dash(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double pen_width = fill.stroke * unit;
    QPen pen(ink_of(fill), pen_width);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The round caps reach half the pen past the line's ends.
    const double start = box.left() - fill.overflow * unit + pen_width / 2.0;
    const double end = box.right() + fill.overflow_right * unit - pen_width / 2.0;
    const QPointF centre((start + end) / 2.0, box.center().y() + fill.offset * box.height());
    // The two insets can pass each other in a short dash with a thick pen. In a box from 0 to 20
    // with both overflows -8 and a pen of 6, start is 11 and end is 9; the half length is then
    // held at 0 instead of turning the line round.
    const QPointF along = turned(std::max(0.0, (end - start) / 2.0), fill.tilt);
    painter.drawLine(centre - along, centre + along);
    painter.restore();
}

void draw_tick(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(fill.pencil ? QColor(fill.grey, fill.grey, fill.grey) : ink_of(fill), fill.stroke * unit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Tick points are shares of the box, from (0, 0) at its top left to (1, 1) at its bottom
    // right. Values outside that range run past it: x = 1.2 in a box 20 wide ends 4 beyond the
    // right side.
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    const QPointF points[] = {at(fill.tick_start.x(), fill.tick_start.y()),
                              at(fill.tick_turn.x(), fill.tick_turn.y()),
                              at(fill.tick_end.x(), fill.tick_end.y())};
    painter.drawPolyline(points, 3);
    painter.restore();
}

void draw_dot(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(ink_of(fill));
    // For a dot `stroke` is the diameter in design units, and `offset` moves it sideways by a
    // share of the box's width.
    const double radius = fill.stroke * unit / 2.0;
    painter.drawEllipse(box.center() + QPointF(fill.offset * box.width(), 0.0), radius, radius);
    painter.restore();
}

void fill_boxes(DrawnPage& drawn, const SheetPlan& plan) {
    QPainter painter(&drawn.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Marks are painted in the plan's order, so a later one covers an earlier one on the same box.
    // Fills that name a box the sheet does not have are skipped.
    for (const BoxFill& fill : plan.fills) {
        const QRectF box = drawn.box(fill);
        if (!box.isNull())
            draw_box_fill(painter, box, fill, drawn.design_unit());
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Corners count 0 top left, 1 top right, 2 bottom left, 3 bottom right, and any other number
    // erases none. The white square is 26 units wide and starts 2 units off the page's edge on the
    // left and top, or ends 2 units past it on the right and bottom, so no rim of the mark is
    // left.
    if (plan.erased_corner >= 0 && plan.erased_corner < 4) {
        // Each corner mark covers 20 x 20 design units at the page corner.
        const double x = plan.erased_corner % 2 ? kSheetWidth - 24 : -2;
        const double y = plan.erased_corner / 2 ? kSheetHeight - 24 : -2;
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(drawn.design_point(x, y), drawn.design_point(x + 26, y + 26)));
    }
}

// A streak runs over its grid's rows and this far past the first and the last.
constexpr double kStreakOverrun = 12.0;

// The streak spans the whole grid whatever row the dirt names; that row only fixes the point the
// tilted line passes through.
void draw_streak(QPainter& painter, const DrawnPage& drawn, const Dirt& dirt, const QPointF& centre,
                 double unit) {
    BoxFill first;
    first.grid = dirt.grid;
    first.index = dirt.index;
    BoxFill last = first;
    last.row = drawn.rows(dirt.grid) - 1;
    const QRectF top = drawn.box(first);
    const QRectF bottom = drawn.box(last);
    if (top.isNull() || bottom.isNull())
        return;
    // Tilted from the page's vertical by `angle`, through the centre.
    const double slope = std::tan(qDegreesToRadians(dirt.angle));
    const double y1 = top.top() - kStreakOverrun * unit;
    const double y2 = bottom.bottom() + kStreakOverrun * unit;
    // Flat caps end the streak exactly at the overrun.
    QPen pen(QColor(dirt.grey, dirt.grey, dirt.grey), dirt.width * unit);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Each end's x follows from its height above or below the centre: at 1 degree an end 400
    // pixels away is about 7 pixels to the side.
    painter.drawLine(QPointF(centre.x() + slope * (y1 - centre.y()), y1),
                     QPointF(centre.x() + slope * (y2 - centre.y()), y2));
}

void draw_hair(QPainter& painter, const Dirt& dirt, const QPointF& centre, double unit) {
    const QPointF half = turned(dirt.length * unit / 2.0, dirt.angle);
    // A quadratic curve passes only halfway to its control point at its middle, so the control
    // point is set at twice `bend` for the hair to bow by `bend` design units.
    const QPointF bow = turned(dirt.bend * unit * 2.0, dirt.angle + 90.0);
    QPainterPath path(centre - half);
    path.quadTo(centre + bow, centre + half);
    QPen pen(QColor(dirt.grey, dirt.grey, dirt.grey), dirt.width * unit);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void draw_spatter(QPainter& painter, const Dirt& dirt, const QPointF& centre, double unit) {
    // Seeded by the dirt itself, so the droplets depend on the plan and not on what was drawn
    // before.
    std::mt19937 engine(dirt.seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(dirt.grey, dirt.grey, dirt.grey));
    for (int d = 0; d < dirt.count; ++d) {
        // Droplets fall thicker near the centre.
        const QPointF at = centre + turned(dirt.length * unit * share(engine), 360.0 * share(engine));
        // Droplets measure 0.3 to 1 times `width` across.
        const double across = dirt.width * unit * (0.3 + 0.7 * share(engine));
        painter.drawEllipse(at, across / 2.0, across / 2.0);
    }
}

// Dirt is placed from the centre of a box, with dx and dy in design units, and lies over the marks
// as well as the print. It is skipped when the sheet has no such box.
void draw_dirt(DrawnPage& drawn, const SheetPlan& plan) {
    QPainter painter(&drawn.image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = drawn.design_unit();
    for (const Dirt& dirt : plan.dirt) {
        BoxFill place;
        place.grid = dirt.grid;
        place.row = dirt.row;
        place.index = dirt.index;
        const QRectF box = drawn.box(place);
        if (box.isNull())
            continue;
        const QPointF centre = box.center() + QPointF(dirt.dx, dirt.dy) * unit;
        // Each kind sets its own pen and brush; saving and restoring keeps them from reaching the
        // next piece.
        painter.save();
        switch (dirt.kind) {
        case DirtKind::kStreak:
            draw_streak(painter, drawn, dirt, centre, unit);
            break;
        case DirtKind::kSpeck:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(dirt.grey, dirt.grey, dirt.grey));
            painter.drawEllipse(centre, dirt.width * unit / 2.0, dirt.width * unit / 2.0);
            break;
        case DirtKind::kHair:
            draw_hair(painter, dirt, centre, unit);
            break;
        case DirtKind::kSpatter:
            draw_spatter(painter, dirt, centre, unit);
            break;
        }
        painter.restore();
    }
}

} // namespace

// Returns an empty Mat when the sheet cannot be drawn, so callers must test for that before using
// the scan.
cv::Mat synthesize_scan(const SynthTest& test, const SheetPlan& plan) {
    DrawnPage drawn;
    if (!draw_page(test, plan, drawn) || drawn.image.isNull())
        return cv::Mat();
    if (test.survey && plan.old_captions)
        print_old_captions(test, drawn);
    // From here on box() gives the shifted outlines, so marks and dirt follow the print to its new
    // place.
    drawn.print_shift = plan.print_shift;
    shift_identity_print(drawn);
    // Done while the sheet is still blank: later, the marks and dirt would grow with the strokes.
    print_heavier(drawn, plan.print_weight);
    fill_boxes(drawn, plan);
    draw_dirt(drawn, plan);
    scorvo_test::ScanParams params = plan.scan;
    // Brings the drawing to the plan's dpi. A PDF page already has that size and gets a factor of
    // about 1; a page image 1240 pixels wide would need 2 at 300 dpi. The plan's own scale stays
    // as a factor on top.
    params.scale *= kA4WidthInches * plan.dpi / drawn.image.width();
    const cv::Mat page = scorvo_test::mat_from_qimage(drawn.image);
    // Lets go of the drawing before the simulation allocates its own images. This relies on `page`
    // holding its own pixels.
    drawn.image = QImage();
    return scorvo_test::simulate_scan(page, params).image;
}

// The outline of an oval or a blob that covers `fraction` of the box's area. Its height is given
// by the fill, so only the width is free, and it is found by bisection on the area inside the box.
// The shape may run past the box's sides.
QPolygonF part_fill_outline(const QRectF& box, const BoxFill& fill) {
    // The shape about its centre, half a unit each way: a superellipse (|x|^n + |y|^n = 1), for a blob
    // its radius varied by three slow waves of the seed's sizes and phases.
    constexpr int kPoints = 96;
    std::mt19937 engine(fill.shape_seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    double wave_size[3] = {0.0, 0.0, 0.0};
    double wave_phase[3] = {0.0, 0.0, 0.0};
    // An oval keeps all waves at zero, so its seed has no effect.
    if (fill.style == MarkStyle::kBlob)
        for (int k = 0; k < 3; ++k) {
            wave_size[k] = 0.09 * share(engine);
            wave_phase[k] = 2.0 * M_PI * share(engine);
        }
    // Roundness 2 gives exponent 1, a plain ellipse; larger values make the shape squarer. The
    // floor of 1, a diamond, also prevents a division by zero.
    const double exponent = 2.0 / std::max(1.0, fill.roundness);
    QPolygonF shape;
    for (int p = 0; p < kPoints; ++p) {
        const double t = 2.0 * M_PI * p / kPoints;
        double radius = 1.0;
        // The waves have 2, 3 and 4 lobes round the shape. Each is at most 0.09 high, so the
        // radius stays between 0.73 and 1.27 and never reaches zero.
        for (int k = 0; k < 3; ++k)
            radius += wave_size[k] * std::cos((k + 2) * t + wave_phase[k]);
        const double c = std::cos(t);
        const double s = std::sin(t);
        // The power is taken of the absolute value, since a negative base with a fractional
        // exponent has no real result; copysign then puts the point back in its quadrant.
        shape << QPointF(radius * std::copysign(std::pow(std::abs(c), exponent), c),
                         radius * std::copysign(std::pow(std::abs(s), exponent), s));
    }
    // The waves push a blob off centre and change its size. Scaling by the true extent makes the
    // placed shape exactly `height` of the box high and centres it on `centre`.
    const QRectF extent = shape.boundingRect();
    const QPointF centre(box.center().x(), box.center().y() + fill.offset * box.height());
    const auto placed = [&](double width_share) {
        QPolygonF out;
        for (const QPointF& point : shape)
            out << centre +
                       QPointF((point.x() - extent.center().x()) / extent.width() * width_share * box.width(),
                               (point.y() - extent.center().y()) / extent.height() * fill.height *
                                   box.height());
        return out;
    };
    // The shoelace sum gives twice the signed area; taking its absolute value makes the direction
    // of the points irrelevant.
    const auto area = [](const QPolygonF& polygon) {
        double twice = 0.0;
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        return std::abs(twice) / 2.0;
    };
    const double box_area = box.width() * box.height();
    const QPolygonF frame(box);
    // The share covered grows with the width: halve the interval of widths.
    double narrow = 0.02;
    // Widths are shares of the box's width. Thirty halvings bring the interval below a
    // hundred-millionth. A fraction the height cannot hold, such as 0.7 at height 0.5, drives the
    // result to the upper end, about three boxes wide.
    double wide = 3.0;
    for (int step = 0; step < 30; ++step) {
        const double middle = (narrow + wide) / 2.0;
        if (area(placed(middle).intersected(frame)) / box_area < fill.fraction)
            narrow = middle;
        else
            wide = middle;
    }
    return placed((narrow + wide) / 2.0);
}

// Draws one mark and leaves the painter's state as it found it. `unit` is the pixels per design
// unit, so a mark can be drawn on any painter and box, not just on a DrawnPage.
void draw_box_fill(QPainter& painter, const QRectF& box, const BoxFill& fill, double unit) {
    painter.save();
    // Dots, ovals, blobs and rectangles count on having no outline, which would widen them. The
    // line styles set their own pen.
    painter.setPen(Qt::NoPen);
    switch (fill.style) {
    case MarkStyle::kCross:
        draw_cross(painter, box, fill, unit);
        break;
    case MarkStyle::kTick:
        draw_tick(painter, box, fill, unit);
        break;
    case MarkStyle::kDot:
        draw_dot(painter, box, fill, unit);
        break;
    case MarkStyle::kStrike:
        draw_strike(painter, box, fill, unit);
        break;
    case MarkStyle::kDash:
        draw_dash(painter, box, fill, unit);
        break;
    case MarkStyle::kOval:
    case MarkStyle::kBlob:
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(ink_of(fill));
        painter.drawPolygon(part_fill_outline(box, fill));
        break;
    // All remaining styles are rectangles from covered_area. Multiply darkens what lies below: a
    // residue of grey 200 leaves white paper at 200 and ink of 22 at 17, while the other styles
    // paint over the print.
    default:
        // An eraser leaves a grey film: the printed letter and outline show through it.
        painter.setCompositionMode(fill.style == MarkStyle::kResidue ? QPainter::CompositionMode_Multiply
                                                                     : QPainter::CompositionMode_SourceOver);
        painter.setBrush(ink_of(fill));
        painter.drawRect(covered_area(box, fill, unit));
        break;
    }
    painter.restore();
}

// Takes the layout from the template built for reading the sheet, not from a drawn page, so its
// sizes are in the template's units. On failure `layout` keeps its old contents.
bool sheet_layout(const SynthTest& test, SheetLayout& layout) {
    SheetTemplate sheet;
    const TemplateStatus status = test.survey ? build_survey_template(test.survey_record, test.texts, sheet)
                                              : build_exam_template(test.exam, sheet);
    if (status != TemplateStatus::kReady)
        return false;
    layout = SheetLayout();
    layout.answer_rows = int(sheet.geometry.answer_rows.size());
    layout.boxes_per_row = sheet.boxes_per_row;
    // A grid's first row holds one box per digit column, so its length is the number of columns. A
    // grid not in use counts 0.
    const auto columns = [](const box_rows& rows) { return rows.isEmpty() ? 0 : int(rows[0].size()); };
    layout.id_columns = sheet.use_id == 1 ? columns(sheet.geometry.id_rows) : 0;
    layout.code_columns = sheet.use_code == 1 ? columns(sheet.geometry.code_rows) : 0;
    layout.group_columns = sheet.use_group == 1 ? columns(sheet.geometry.group_rows) : 0;
    for (const box_rows* grid :
         {&sheet.geometry.id_rows, &sheet.geometry.code_rows, &sheet.geometry.group_rows})
        if (grid->size() > 1 && !(*grid)[0].isEmpty()) {
            const box_rect& first = (*grid)[0][0];
            layout.digit_box_width = first.x2 - first.x1;
            layout.digit_box_height = first.y2 - first.y1;
            layout.digit_gap_down = (*grid)[1][0].y1 - first.y2;
            layout.digit_gap_across = (*grid)[0].size() > 1 ? (*grid)[0][1].x1 - first.x2 : 0.0;
            break;
        }
    // The left sides form one list in the order ID, code, group, so an index into it runs on from
    // one grid to the next.
    for (const box_rows* grid :
         {&sheet.geometry.id_rows, &sheet.geometry.code_rows, &sheet.geometry.group_rows})
        if (!grid->isEmpty())
            for (const box_rect& box : (*grid)[0])
                layout.digit_column_left.push_back(box.x1);
    if (test.survey) {
        // One list of box numbers per row of the survey's table, in the order the boxes are read.
        for (int q = 0; q < sheet.table.size(); ++q) {
            const QVector<int> order = answer_box_reading_order(sheet.table, q);
            layout.survey_fields.emplace_back(order.begin(), order.end());
        }
    }
    return true;
}

// On a refused record `test` stays as it was and the parser's message goes to `error`, which may
// be null.
bool parse_synth_test(const QString& record, SynthTest& test, QString* error) {
    const ParsedTestRecord parsed = parse_test_record(QStringList{QString()} + split_test_record(record));
    if (!parsed.ok) {
        if (error)
            *error = parsed.error;
        return false;
    }
    test = SynthTest();
    test.survey = parsed.is_survey();
    test.exam = parsed.exam;
    test.survey_record = parsed.survey;
    test.texts = parsed.texts;
    // Both kinds of record are copied above, but the code is taken only from the one that `survey`
    // selects.
    test.test_code = record_number(test.survey ? parsed.survey.QS_code_in : parsed.exam.QS_code_in);
    return true;
}

} // namespace omr_synth
