/*
 * Draws the page header in two forms, in pixels with a mask and in PDF page units, from the same
 * design coordinates, which the PDF path multiplies by xs and ys. Both set the letter mode and
 * grey first, because the digit grids and labels read them from the shared state. The blocks in
 * use come next, then title, title box, statement and labels, and last the code marks and margin
 * cells. Box lists are appended to geometry, so the caller must pass them empty.
 */
#include "model/sheet_header.h"

#include "model/global_settings.h"
#include "model/sheet_code_marks.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_identity_grids.h"
#include "model/sheet_page.h"
#include "model/sheet_texts.h"
#include "model/sheet_title_box.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

const QColor kBlack(0, 0, 0, 255);
const QColor kTextGrey(100, 100, 100, 255);
// Thirteen bits hold codes from 0 to 8191; a larger code still prints in full on the code line,
// but the marks cannot carry it.
constexpr int kCodeMarks = 13;
constexpr int kMarginCells = 40;

// "Test code: #" and the code: the sentence is translated, the number is not.
QString code_line(int test_code) {
    // The cast matches the one made for the marks: a code of -1 prints as 4294967295.
    return sheet_text(QStringLiteral("Test code: #")) + QString::number(uint32_t(test_code));
}

template <typename Rect> void draw_code_line(QPainter& painter, const Rect& rect, int test_code) {
    // The global offset is added here: size 10 becomes 6 on a PDF page whose guard lowered the
    // offset from 0 to -4.
    painter.setFont(sheet_font(sheet_font_sizes[kFontCodeLine] + font_size_offset));
    painter.setPen(QPen(kTextGrey));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, code_line(test_code));
}

// Left edge of the identity area: the first block drawn, or 737 without any.
int identity_left(const SheetHeaderValues& values) {
    // The blocks have fixed places side by side, so the leftmost one in use sets the limit: code
    // and group without ID give 613. The statement's extent is derived from this value.
    if (values.use_id == 1)
        return 323;
    if (values.use_code == 1)
        return 613;
    if (values.use_group == 1)
        return 659;
    return 737;
}

// The label columns either side of the blocks in use; -1 when there are none.
std::pair<int, int> label_columns(const SheetHeaderValues& values) {
    const bool id = values.use_id == 1;
    const bool code = values.use_code == 1;
    const bool group = values.use_group == 1;
    if (!id && !code && !group)
        return {-1, -1};
    // The left column follows the first block in use and the right one the last. ID with group
    // gives 312 and 741, although the place of the code block between them stays empty; code alone
    // gives 602 and 665, just outside its frame from 613 to 659.
    const int left = id ? 312 : code ? 602 : 648;
    const int right = group ? 741 : code ? 665 : 619;
    return {left, right};
}

std::pair<int, int> caption_rows(const SheetHeaderValues& values) {
    if (values.captions_below_blocks)
        return {kCaptionBelowTop, kCaptionBelowBottom};
    return {kCaptionTop, kCaptionBottom};
}

// The caption of every block in use, centred over the block's columns between the rows top and bottom.
void draw_identity_captions(QPainter& painter, const SheetHeaderValues& values, int top, int bottom) {
    const int size = sheet_font_sizes[kFontBlockCaption];
    if (values.use_id == 1)
        draw_header_text(painter, values.id_caption, 323, top, 613, bottom, size, kBlack, false);
    // The code frame is narrow, 613 to 659, so the caption gets 20 units more on either side; its
    // centre stays at 636.
    if (values.use_code == 1)
        draw_header_text(painter, values.code_caption, 593, top, 679, bottom, size, kBlack, false);
    if (values.use_group == 1)
        draw_header_text(painter, values.group_caption, 659, top, 737, bottom, size, kBlack, false);
}

// A block's frame is an outline: a brush left on the painter by an earlier sheet must not fill
// it over the digit boxes drawn inside.
template <typename Rect> void draw_frame(QPainter& painter, const Rect& rect) {
    const QBrush kept = painter.brush();
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.setBrush(kept);
}

} // namespace

void apply_big_letters(int big_letters) {
    SheetDrawingState& state = sheet_drawing_state();
    // Reset first, so a value other than 0 or 1 ends with the mode off and the grey untouched.
    state.big_letters_mode = false;
    if (big_letters == 1) {
        state.big_letters_mode = true;
        state.sheet_grey() = state.light_grey();
    } else if (big_letters == 0) {
        state.sheet_grey() = state.dark_grey();
    }
}

void draw_exam_header_image(QPainter& painter, cv::Mat& mask, int box_width, int box_height, int gap_across,
                            int gap_down, const SheetHeaderValues& values, SheetGeometry& geometry) {
    apply_big_letters(values.big_letters);
    painter.setPen(QPen(kBlack));
    if (values.use_id == 1) {
        // Eight columns 35 apart put the last box at 332 + 7 * 35 = 577, ending at 600 inside the
        // frame's 613. Ten rows 14 apart end at 72 + 9 * 14 + 8 = 206, above the frame's 212. A
        // change of size or gap affects the frame and the fixed label spacing too.
        draw_identity_grid(painter, mask, 72, 332, 10, 8, 23, 8, 12, 6, geometry.id_rows);
        draw_frame(painter, QRect(323, 65, 290, 147));
    }
    if (values.use_code == 1) {
        draw_identity_grid(painter, mask, 72, 624, 10, 1, 23, 8, 10, 6, geometry.code_rows);
        draw_frame(painter, QRect(613, 65, 46, 147));
    }
    if (values.use_group == 1) {
        // Two columns 33 apart: boxes at 672 and 705, the last ending at 728 within the frame's
        // 737.
        draw_identity_grid(painter, mask, 72, 672, 10, 2, 23, 8, 10, 6, geometry.group_rows);
        draw_frame(painter, QRect(659, 65, 78, 147));
    }
    const auto [top, bottom] = caption_rows(values);
    draw_identity_captions(painter, values, top, bottom);
    const int xl = identity_left(values);

    draw_code_line(painter, QRect(0, 1070, 200, 40), values.test_code);
    draw_header_text(painter, QStringLiteral("Powered by ScorVO"), 0, 1070, 794, 1110,
                     sheet_font_sizes[kFontFooter], kTextGrey, false);
    draw_header_text(painter, values.title, 0, 25, 794, 45, sheet_font_sizes[kFontTitle], kTextGrey, true);

    draw_title_box(painter, 32, 73, 297, 206, values.use_id, values.use_code, values.use_group,
                   values.id_caption, values.code_caption, values.group_caption,
                   sheet_font_sizes[kFontTitleBox], kBlack, geometry.fields);

    // Both variants come down to 212, the lower edge of the block frames: 65 + 147 and 150 + 62.
    // With an ID block xl - 53 is 270; without any block it is 684.
    if (values.use_id == 1)
        draw_statement_text(painter, values.statement, 33, 65, xl - 53, 147, sheet_font_sizes[kFontStatement],
                            kTextGrey);
    else
        draw_statement_text(painter, values.statement, 33, 150, xl - 53, 62, sheet_font_sizes[kFontStatement],
                            kTextGrey);

    const auto [left_labels, right_labels] = label_columns(values);
    // A header without blocks has no rows to label.
    if (left_labels >= 0) {
        draw_digit_labels(painter, left_labels, 73);
        draw_digit_labels(painter, right_labels, 73);
    }

    QVector<bool> bits;
    // Code 5 is binary 101, so marks 0 and 2 are filled and the other eleven are not.
    int_to_bits(uint32_t(values.test_code), kCodeMarks, bits);
    draw_code_marks(painter, mask, 350, 5, kCodeMarks, 1, box_width, box_height, gap_across, gap_down, bits,
                    geometry.code_marks);
    // fill also resizes the list to 40 and wipes the bits of the code, so no margin cell is
    // painted on the sheet; the cells go to the mask and margin_cells.
    bits.fill(false, kMarginCells);
    // Measured from the right edge of the mask: with 795 columns and a box 20 wide the cells start
    // at x = 770.
    draw_code_marks(painter, mask, 50, (mask.cols - 5) - box_width, kMarginCells, 1, box_width, box_height,
                    gap_across, gap_down, bits, geometry.margin_cells);
}

// Box sizes and gaps arrive in page units, while page_width is in design units and is scaled here.
// The font offset is left alone, so the caller's guard decides the text sizes.
void draw_exam_header_pdf(QPainter& painter, double xs, double ys, double box_width, double box_height,
                          double page_width, double gap_across, double gap_down, const QString& logo_path,
                          const SheetHeaderValues& values, SheetGeometryF& geometry) {
    apply_big_letters(values.big_letters);

    const QImage logo = logo_path.isEmpty() ? QImage() : QImage(logo_path);
    if (!logo.isNull()) {
        // The scaled copy serves for its size alone; the original is drawn into that rectangle,
        // which keeps its full resolution. A 600 x 200 logo comes out as 150 x 50.
        const QImage fitted = logo.scaled(300, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const double sw = fitted.width();
        const double sh = fitted.height();
        // Centred on x = 155, so a logo 150 wide starts at 80. From a width of 260 on the start is
        // held at 25: one 300 wide covers 25 to 325.
        double x = 155 * xs - sw * xs / 2;
        if (x <= 25 * xs)
            x = 25 * xs;
        painter.drawImage(QRectF(x, 20 * ys, std::min(sw * xs, 300 * xs), std::min(sh * ys, 50 * ys)), logo);
    }

    painter.setPen(QPen(kBlack));
    const int caption_size = sheet_font_sizes[kFontBlockCaption] + 1;
    const auto [top, bottom] = caption_rows(values);
    if (values.use_id == 1) {
        draw_identity_grid_pdf(painter, 72 * ys, 332 * xs, 10, 8, 23 * xs, 8 * ys, 12 * xs, 6 * ys,
                               geometry.id_rows);
        draw_frame(painter, QRectF(323 * xs, 65 * ys, 290 * xs, 147 * ys));
        draw_header_text_pdf(painter, values.id_caption, 323 * xs, top * ys, 613 * xs, bottom * ys,
                             caption_size, kBlack, false);
    }
    if (values.use_code == 1) {
        draw_identity_grid_pdf(painter, 72 * ys, 624 * xs, 10, 1, 23 * xs, 8 * ys, 10 * xs, 6 * ys,
                               geometry.code_rows);
        draw_frame(painter, QRectF(613 * xs, 65 * ys, 46 * xs, 147 * ys));
        draw_header_text_pdf(painter, values.code_caption, 593 * xs, top * ys, 679 * xs, bottom * ys,
                             caption_size, kBlack, false);
    }
    if (values.use_group == 1) {
        draw_identity_grid_pdf(painter, 72 * ys, 672 * xs, 10, 2, 23 * xs, 8 * ys, 10 * xs, 6 * ys,
                               geometry.group_rows);
        draw_frame(painter, QRectF(659 * xs, 65 * ys, 78 * xs, 147 * ys));
        draw_header_text_pdf(painter, values.group_caption, 659 * xs, top * ys, 737 * xs, bottom * ys,
                             caption_size, kBlack, false);
    }
    const double xl = identity_left(values) * xs;

    draw_code_line(painter, QRectF(0, 1070 * ys, 200 * xs, 40 * ys), values.test_code);
    draw_header_text_pdf(painter, QStringLiteral("Powered by ScorVO"), 0, 1070 * ys, 794 * xs, 1110 * ys,
                         sheet_font_sizes[kFontFooter], kTextGrey, false);
    draw_header_text_pdf(painter, values.title, 0, 25 * ys, 795 * xs, 45 * ys,
                         sheet_font_sizes[kFontTitle] + 1, kTextGrey, true);

    draw_title_box_pdf(painter, xs, ys, 32 * xs, 73 * ys, 297 * xs, 206 * ys, values.use_id, values.use_code,
                       values.use_group, values.id_caption, values.code_caption, values.group_caption,
                       sheet_font_sizes[kFontTitleBox], kBlack, geometry.fields);

    // The statement is placed in whole units, so fractions are cut off: with kPdfScaleX, 33
    // becomes 41.
    if (values.use_id == 1)
        draw_statement_text(painter, values.statement, int(33 * xs), int(65 * ys), int(xl - 53 * xs),
                            int(147 * ys), sheet_font_sizes[kFontStatement], kTextGrey);
    else
        draw_statement_text(painter, values.statement, int(33 * xs), int(150 * ys), int(xl - 53 * xs),
                            int(62 * ys), sheet_font_sizes[kFontStatement], kTextGrey);

    // All three grids share their rows; the labels follow whichever was drawn.
    const box_rowsf& label_rows = !geometry.id_rows.isEmpty()     ? geometry.id_rows
                                  : !geometry.code_rows.isEmpty() ? geometry.code_rows
                                                                  : geometry.group_rows;
    // Labels are placed from the rows recorded above, which keeps them level with the boxes. Rows
    // left over from an earlier page would be labelled as well, those past the ninth with "0".
    const auto [left_labels, right_labels] = label_columns(values);
    if (left_labels >= 0) {
        draw_digit_labels_pdf(painter, left_labels * xs, label_rows);
        draw_digit_labels_pdf(painter, right_labels * xs, label_rows);
    }

    QVector<bool> bits;
    int_to_bits(uint32_t(values.test_code), kCodeMarks, bits);
    // The start row is cut to a whole unit: with kPdfScaleY, 350 gives 437.03 and so 437.
    draw_code_marks_pdf(painter, int(350 * ys), 5 * xs, kCodeMarks, 1, box_width, box_height, gap_across,
                        gap_down, bits, geometry.code_marks);
    // Forty cleared bits paint nothing and add forty empty lists, so margin_cells keeps the same
    // count as on the image path.
    bits.fill(false, kMarginCells);
    draw_code_marks_pdf(painter, int(50 * ys), (page_width - 5) * xs - box_width, kMarginCells, 1, box_width,
                        box_height, gap_across, gap_down, bits, geometry.margin_cells);
}

QImage identity_captions_above_blocks(const SheetHeaderValues& values) {
    QImage image = make_sheet_image();
    QPainter painter(&image);
    // The upper rows are passed outright, so captions_below_blocks has no effect here.
    draw_identity_captions(painter, values, kCaptionTop, kCaptionBottom);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}
