#include "model/survey_sheet.h"

#include "model/sheet_box_rows.h"
#include "model/sheet_code_marks.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_page.h"
#include "model/sheet_registration_marks.h"
#include "model/survey_grid.h"
#include "model/survey_questions.h"

#include <QPainter>

namespace {

constexpr int kPageMarkCount = 13;
constexpr int kPageMarkX = 324;
constexpr int kPageMarkY = 50;

void store_field_captions(const SurveySheetValues& values) {
    sheet_drawing_state().sheet_field_captions = {values.name_caption, values.surname_caption,
                                                  values.date_caption};
}

void set_black_pen(QPainter& painter) {
    QPen pen;
    pen.setColor(QColor(0, 0, 0, 255));
    painter.setPen(pen);
}

// The grid rows that were drawn: slots past a block's 32nd lie below the answer area and are
// never drawn, so blanking them would only white out the footer.
template <typename Rows> Rows drawn_grid_rows(const Rows& grid, int blocks) {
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

bool survey_sheet_is_valid(const SurveySheetValues& values) {
    const int capacity = survey_question_capacity(values.subjects);
    return capacity > 0 && values.questions >= 1 && values.questions <= unsigned(capacity) &&
           values.boxes >= 1;
}

bool draw_survey_sheet_image(QImage& image, cv::Mat& mask, const SurveySheetValues& values, bool draw_texts,
                             bool page_marks, int page_number, SheetGeometry& geometry,
                             SurveySheetLayout& layout, bool skip_page) {
    geometry.clear_rows();
    if (!survey_sheet_is_valid(values))
        return false;
    store_field_captions(values);
    const int blocks = survey_block_count(values.subjects);
    layout.blocks = blocks;

    cv::Mat sheet_mask = make_sheet_mask();
    bool complete = true;
    if (!skip_page) {
        image = make_sheet_image();
        QPainter painter(&image);
        set_black_pen(painter);
        draw_exam_header_image(painter, sheet_mask, kSurveyBoxWidth, kSurveyBoxHeight, kSurveyBoxGap,
                               kSurveyRowSpacing, values.header, geometry);
        if (page_marks) {
            QVector<bool> bits;
            int_to_bits(uint32_t(page_number), kPageMarkCount, bits);
            draw_page_marks(painter, sheet_mask, kPageMarkY, kPageMarkX, kSurveyBoxWidth, kSurveyBoxHeight,
                            kSurveyBoxGap, bits, layout.page_marks);
        }

        complete = survey_grid_fits(blocks, values.boxes);
        if (complete) {
            box_rows& rows = geometry.answer_rows;
            layout_survey_grid(painter, sheet_mask, blocks, survey_row_width(values.boxes), kSurveyRowSpacing,
                               kSurveyGridSlots, values.boxes, kSurveyBoxWidth, kSurveyBoxHeight,
                               kSurveyBoxGap, kSurveyGridTop, rows);
            const box_rows drawn = drawn_grid_rows(rows, blocks);
            draw_mask_boxes(drawn, sheet_mask, 255);
            fill_boxes(drawn, painter, 255);
            set_black_pen(painter);
            row_ranges ranges;
            complete = survey_cell_layout(rows, ranges, layout.flags, int(values.questions), values.subjects,
                                          blocks);
            draw_mask_boxes(rows, sheet_mask, 0);
            if (draw_texts)
                draw_survey_questions_image(rows, values.questions, values.subjects, values.texts, painter);
        }
        draw_registration_marks(painter, sheet_mask, sheet_mask.cols, sheet_mask.rows);
        painter.end();
    }
    sheet_mask.copyTo(mask);
    return complete;
}

bool draw_survey_sheet_pdf(QPainter& painter, const SurveySheetValues& values, const QString& logo_path,
                           grid_row_flags& flags, SheetGeometryF& geometry) {
    geometry.clear_rows();
    if (!survey_sheet_is_valid(values))
        return false;
    const FontSizeOffsetGuard smaller_fonts;
    store_field_captions(values);
    const double sx = kPdfScaleX;
    const double sy = kPdfScaleY;
    const double box_width = kSurveyBoxWidth * sx;
    const double box_height = kSurveyBoxHeight * sy;
    const double gap = kSurveyBoxGap * sx;
    const double row_spacing = kSurveyRowSpacing * sy;
    const int blocks = survey_block_count(values.subjects);

    draw_exam_header_pdf(painter, sx, sy, box_width, box_height, kSheetWidth, gap, row_spacing, logo_path,
                         values.header, geometry);
    // The image's fit rule decides on paper too, so a printed sheet always has the grid the reading expects.
    bool complete = survey_grid_fits(blocks, values.boxes);
    if (complete) {
        box_rowsf& rows = geometry.answer_rows;
        const double row_width = box_width * values.boxes + gap * (values.boxes - 1) + 25 * sx;
        layout_survey_grid_pdf(painter, kSheetWidth, sx, sy, blocks, row_width, row_spacing, kSurveyGridSlots,
                               values.boxes, box_width, box_height, gap, kSurveyGridTop * sy, rows);
        fill_boxes_f(drawn_grid_rows(rows, blocks), painter, 255);
        row_ranges ranges;
        complete = survey_cell_layout(rows, ranges, flags, int(values.questions), values.subjects, blocks);
        set_black_pen(painter);
        draw_survey_questions_pdf(rows, sx, sy, values.questions, values.subjects, values.texts, painter);
    }
    draw_registration_marks_pdf(painter, sx, sy, kSheetWidth, kSheetHeight);
    return complete;
}
