/*
 * Builds a whole survey sheet, as an image with its mask or on a PDF page. Both builders check the
 * survey, draw the header, blank the page-number cells, draw the grid, blank it again and then
 * redraw just the rows the cell layout keeps. The order matters, because blanking works by slot
 * number and a row's index stops being its slot once rows are erased. Rows and flags are reset at
 * the start and made to agree at the end. The template functions pack their arguments into one
 * input and call a builder.
 */
#include "model/survey_sheet.h"

#include "model/sheet_box_rows.h"
#include "model/sheet_builder_common.h"
#include "model/sheet_code_marks.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_header.h"
#include "model/sheet_page.h"
#include "model/sheet_registration_marks.h"
#include "model/survey_grid.h"
#include "model/survey_questions.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kPageMarkCount = 13;
constexpr int kPageMarkX = 324;
constexpr int kPageMarkY = 50;

SurveySheetInput template_input(const QByteArray& code_text, int num_quest, int num_subjects, int num_boxes,
                                bool DNI_ID, bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts,
                                int big_letters, const survey_texts& survey) {
    SurveySheetInput input;
    // A negative count becomes 0, which survey_sheet_is_valid refuses.
    input.questions = unsigned(std::max(0, num_quest));
    input.subjects = num_subjects;
    input.boxes = num_boxes;
    input.use_id = DNI_ID ? 1 : 0;
    input.use_code = CODI_ID ? 1 : 0;
    input.use_group = GROUP_ID ? 1 : 0;
    input.texts = texts;
    input.test_code = test_code_from_text(code_text);
    input.big_letters = big_letters;
    input.survey = survey;
    return input;
}

// The logo on paper reaches into the row of page-number cells, where the reading would take its ink
// for bits of the page number: every cell, 21 x 11 design units from its first corner, is cleared,
// whether a page number is drawn in it or not. `sx` and `sy` scale design units to the painter's units.
void clear_page_number_cells(QPainter& painter, double sx, double sy) {
    for (int k = 0; k < kPageMarkCount; ++k) {
        // The cells start at x 324 in steps of 30, so the last begins at 684. The extra unit each
        // way covers the outline, since drawRect with a pen one pixel wide spans one pixel more
        // than the size it is given.
        const QRectF cell((kPageMarkX + (kSurveyBoxWidth + kSurveyBoxGap) * k) * sx, kPageMarkY * sy,
                          (kSurveyBoxWidth + 1) * sx, (kSurveyBoxHeight + 1) * sy);
        painter.fillRect(cell, Qt::white);
    }
}

SheetHeaderValues survey_header_values(const SurveySheetInput& input) {
    SheetHeaderValues values = sheet_header_values(input);
    values.captions_below_blocks = true;
    return values;
}

void set_black_pen(QPainter& painter) {
    QPen pen;
    pen.setColor(QColor(0, 0, 0, 255));
    painter.setPen(pen);
}

// The grid rows that were drawn: slots past a block's 32nd lie below the answer area and are
// never drawn, so blanking them would only white out the footer.
template <typename Rows> Rows drawn_grid_rows(const Rows& grid, int blocks) {
    // Rows are emptied in a copy and not removed, so indexes still match slots while the loop
    // runs, and the caller's own 128 rows stay whole for survey_cell_layout, which refuses any
    // other number.
    Rows drawn = grid;
    for (int slot = 0; slot < drawn.size(); ++slot) {
        int block = 0;
        int place = 0;
        survey_slot_place(slot, blocks, block, place);
        if (place >= kSurveySlotsPerBlock)
            drawn[slot].clear();
    }
    return drawn;
}

} // namespace

bool survey_sheet_is_valid(const SurveySheetInput& input) {
    // A capacity of 0 marks a subject count outside 1..12. Seven questions pass with 6 subjects
    // but not with 9, where the capacity is 6.
    const int capacity = survey_question_capacity(input.subjects);
    return capacity > 0 && input.questions >= 1 && input.questions <= unsigned(capacity) && input.boxes >= 1;
}

bool draw_survey_sheet_image(QImage& image, cv::Mat& mask, const SurveySheetInput& input, bool draw_texts,
                             bool page_marks, int page_number, SheetGeometry& geometry,
                             SurveySheetLayout& layout, bool skip_page) {
    // Cleared before the survey is checked, so a refused one does not leave the caller the rows of
    // an earlier sheet. The image and the mask keep their old content in that case.
    geometry.clear_rows();
    // A flag stays true only for a slot whose row the answer rows hold; flags left over from an
    // earlier sheet must not survive either.
    layout.flags = grid_row_flags(kSurveyGridSlots, false);
    layout.blocks = 0;
    if (!survey_sheet_is_valid(input))
        return false;
    set_sheet_field_captions(input.texts);
    const int blocks = survey_block_count(input.subjects);
    layout.blocks = blocks;
    // All flags must start true, because survey_cell_layout only clears those of erased slots.
    layout.flags = make_grid_row_flags();
    // Drawing goes to a separate mask that is copied out at the end, so the caller's mask changes
    // only for an accepted survey.
    cv::Mat sheet_mask = make_sheet_mask();
    // With skip_page this stays true: the call succeeds with a blank mask, no answer rows and all
    // flags false.
    bool complete = true;
    if (!skip_page) {
        image = make_sheet_image();
        QPainter painter(&image);
        set_black_pen(painter);
        draw_exam_header_image(painter, sheet_mask, kSurveyBoxWidth, kSurveyBoxHeight, kSurveyBoxGap,
                               kSurveyRowSpacing, survey_header_values(input), geometry);
        // Comes after the header, which may leave ink in these cells, and before the page marks,
        // which it would wipe out.
        clear_page_number_cells(painter, 1.0, 1.0);
        if (page_marks) {
            QVector<bool> bits;
            // Thirteen marks hold thirteen bits, enough for page numbers 0 to 8191.
            int_to_bits(uint32_t(page_number), kPageMarkCount, bits);
            draw_page_marks(painter, sheet_mask, kPageMarkY, kPageMarkX, kSurveyBoxWidth, kSurveyBoxHeight,
                            kSurveyBoxGap, bits, layout.page_marks);
        }

        complete = survey_grid_fits(blocks, input.boxes);
        if (complete) {
            box_rows& rows = geometry.answer_rows;
            layout_survey_grid(painter, sheet_mask, blocks, survey_row_width(input.boxes), kSurveyRowSpacing,
                               kSurveyGridSlots, input.boxes, kSurveyBoxWidth, kSurveyBoxHeight,
                               kSurveyBoxGap, kSurveyGridTop, rows);
            // Taken while a row's index is still its slot number. The drawn slots are then blanked
            // on both mask and sheet, so that only the kept rows have to be drawn again.
            const box_rows drawn = drawn_grid_rows(rows, blocks);
            draw_mask_boxes(drawn, sheet_mask, 255);
            fill_boxes(drawn, painter, 255);
            // The drawing that follows uses the pen it finds, so the pen is made black first.
            set_black_pen(painter);
            row_ranges ranges;
            complete =
                survey_cell_layout(rows, ranges, layout.flags, int(input.questions), input.subjects, blocks);
            // A refusal by the cell layout leaves all 128 rows in the list, so they are dropped
            // here and none reaches the mask or the caller.
            if (!complete)
                rows.clear();
            // The kept boxes go on the mask whatever draw_texts says; that switch governs only the
            // drawing on the sheet.
            draw_mask_boxes(rows, sheet_mask, 0);
            if (draw_texts)
                draw_survey_questions_image(rows, input.questions, input.subjects, input.survey, painter);
        }
        draw_registration_marks(painter, sheet_mask, sheet_mask.cols, sheet_mask.rows);
        painter.end();
    }
    sheet_mask.copyTo(mask);
    // When the grid does not fit, the flags are still all true from the start of the drawing and
    // must be cleared to match the empty rows.
    if (geometry.answer_rows.isEmpty())
        layout.flags.fill(false);
    return complete;
}

bool draw_survey_sheet_pdf(QPainter& painter, const SurveySheetInput& input, const QString& logo_path,
                           grid_row_flags& flags, SheetGeometryF& geometry) {
    geometry.clear_rows();
    flags = grid_row_flags(kSurveyGridSlots, false);
    if (!survey_sheet_is_valid(input))
        return false;
    flags = make_grid_row_flags();
    // A named local, so it lives until the function returns and spans all the drawing below.
    const FontSizeOffsetGuard smaller_fonts;
    set_sheet_field_captions(input.texts);
    const double sx = kPdfScaleX;
    const double sy = kPdfScaleY;
    // From here on lengths are the image's lengths times the page scale: across by sx, down by sy.
    const double box_width = kSurveyBoxWidth * sx;
    const double box_height = kSurveyBoxHeight * sy;
    const double gap = kSurveyBoxGap * sx;
    const double row_spacing = kSurveyRowSpacing * sy;
    const int blocks = survey_block_count(input.subjects);

    draw_exam_header_pdf(painter, sx, sy, box_width, box_height, kSheetWidth, gap, row_spacing, logo_path,
                         survey_header_values(input), geometry);
    clear_page_number_cells(painter, sx, sy);
    // The image's fit rule decides on paper too, so a printed sheet always has the grid the reading expects.
    bool complete = survey_grid_fits(blocks, input.boxes);
    if (complete) {
        box_rowsf& rows = geometry.answer_rows;
        // The same sum as survey_row_width in page units: 5 boxes give 165 * sx.
        const double row_width = box_width * input.boxes + gap * (input.boxes - 1) + 25 * sx;
        // The page width goes in unscaled because the layout multiplies it by sx itself; the other
        // lengths are already scaled.
        layout_survey_grid_pdf(painter, kSheetWidth, sx, sy, blocks, row_width, row_spacing, kSurveyGridSlots,
                               input.boxes, box_width, box_height, gap, kSurveyGridTop * sy, rows);
        // Blanking has to come before the cell layout shortens the rows. The kept boxes are
        // outlined again by draw_survey_questions_pdf, which here has no draw_texts switch.
        fill_boxes_f(drawn_grid_rows(rows, blocks), painter, 255);
        row_ranges ranges;
        complete = survey_cell_layout(rows, ranges, flags, int(input.questions), input.subjects, blocks);
        if (!complete)
            rows.clear();
        set_black_pen(painter);
        draw_survey_questions_pdf(rows, sx, sy, input.questions, input.subjects, input.survey, painter);
    }
    draw_registration_marks_pdf(painter, sx, sy, kSheetWidth, kSheetHeight);
    // As in the image builder, a sheet without answer rows must not report kept slots.
    if (geometry.answer_rows.isEmpty())
        flags.fill(false);
    return complete;
}

bool create_survey_template_image(const QByteArray& code_text, const QByteArray& test_name, int num_quest,
                                  int num_subjects, int num_boxes, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                  const ExamSheetTexts& texts, bool draw_texts, int big_letters,
                                  const survey_texts& survey, QImage& image) {
    // The builder needs somewhere to put the geometry; this caller has no use for it, so it is
    // dropped on return.
    SheetGeometry geometry;
    return create_survey_template_image_geometry(code_text, test_name, num_quest, num_subjects, num_boxes,
                                                 DNI_ID, CODI_ID, GROUP_ID, texts, draw_texts, big_letters,
                                                 survey, image, geometry);
}

bool create_survey_template_image_geometry(const QByteArray& code_text, const QByteArray& /*test_name*/,
                                           int num_quest, int num_subjects, int num_boxes, bool DNI_ID,
                                           bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts,
                                           bool draw_texts, int big_letters, const survey_texts& survey,
                                           QImage& image, SheetGeometry& geometry) {
    // A refused survey still leaves the caller a blank page to show.
    image = make_sheet_image();
    // The mask and the layout are dropped on return too. The false and 0 below ask for a sheet
    // without page marks.
    cv::Mat mask = make_sheet_mask();
    SurveySheetLayout layout;
    return draw_survey_sheet_image(image, mask,
                                   template_input(code_text, num_quest, num_subjects, num_boxes, DNI_ID,
                                                  CODI_ID, GROUP_ID, texts, big_letters, survey),
                                   draw_texts, false, 0, geometry, layout);
}

bool create_survey_template_pdf(QPainter& painter, const QByteArray& code_text, const QByteArray& test_name,
                                int num_quest, int num_subjects, int num_boxes, bool DNI_ID, bool CODI_ID,
                                bool GROUP_ID, const ExamSheetTexts& texts, int big_letters,
                                const QString& logo_path, const survey_texts& survey) {
    SheetGeometryF geometry;
    return create_survey_template_pdf_geometry(painter, code_text, test_name, num_quest, num_subjects,
                                               num_boxes, DNI_ID, CODI_ID, GROUP_ID, texts, big_letters,
                                               logo_path, survey, geometry);
}

bool create_survey_template_pdf_geometry(QPainter& painter, const QByteArray& code_text,
                                         const QByteArray& /*test_name*/, int num_quest, int num_subjects,
                                         int num_boxes, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                         const ExamSheetTexts& texts, int big_letters,
                                         const QString& logo_path, const survey_texts& survey,
                                         SheetGeometryF& geometry) {
    // The builder resets these flags itself, and they are not passed on. The painter belongs to
    // the caller, who also has to end it.
    grid_row_flags flags = make_grid_row_flags();
    return draw_survey_sheet_pdf(painter,
                                 template_input(code_text, num_quest, num_subjects, num_boxes, DNI_ID,
                                                CODI_ID, GROUP_ID, texts, big_letters, survey),
                                 logo_path, flags, geometry);
}
