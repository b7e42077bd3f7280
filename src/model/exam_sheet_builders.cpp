/*
 * Builds a complete exam sheet, either as an image with its mask or on a PDF page. Both builders
 * take the same steps: empty the geometry, set the captions, draw the header, add the answer grid
 * if it fits, and finish with the registration marks. The template entry points pack their
 * separate arguments into an ExamSheetInput and pass it on to a builder. The result tells only
 * whether the grid was drawn; header and marks are drawn in either case.
 */
#include "model/exam_sheet_builders.h"

#include "model/exam_answer_grid.h"
#include "model/sheet_builder_common.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_header.h"
#include "model/sheet_page.h"
#include "model/sheet_registration_marks.h"

#include <QPainter>
#include <climits>

namespace {

// Box sizes of every exam sheet, in design units.
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 10;
// Together with the box width this must agree with the 20 and 10 written into exam_column_pitch
// and exam_columns_that_fit.
constexpr int kGapAcross = 10;
// Measured from the bottom of one row to the top of the next, so rows start 26 units apart.
constexpr int kGapDown = 16;
// A full column of 32 rows ends at 250 + 31 * 26 + 10 = 1066, and a double-file column of 16
// questions at 1063. Raising this or the row sizes pushes the grid towards the bottom of the page.
constexpr int kGridTop = 250;

ExamSheetInput template_input(const QByteArray& code_text, int num_quest, int num_answers, bool DNI_ID,
                              bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts, bool correct_option,
                              int big_letters, bool exam_mask) {
    ExamSheetInput input;
    // Negative counts become 0 instead of wrapping to huge unsigned values; exam_grid_fits then
    // refuses the grid and the sheet has only its header and marks.
    input.questions = unsigned(std::max(0, num_quest));
    input.answers = unsigned(std::max(0, num_answers));
    // The block flags are ints that must be exactly 1 to count, hence the explicit conversion.
    input.use_id = DNI_ID ? 1 : 0;
    input.use_code = CODI_ID ? 1 : 0;
    input.use_group = GROUP_ID ? 1 : 0;
    input.texts = texts;
    input.correct_option = correct_option;
    input.exam_mask = exam_mask;
    input.test_code = test_code_from_text(code_text);
    input.big_letters = big_letters;
    return input;
}

} // namespace

// Filled by position, and all eight members are QStrings, so a change of order here or in the
// struct would still compile but swap texts on the sheet.
ExamSheetTexts exam_sheet_texts(const exam_parameters& exam) {
    return ExamSheetTexts{exam.QS_id_title,      exam.QS_code_title,     exam.QS_group_title,
                          exam.QS_test_title,    exam.QS_test_enunciado, exam.QS_field_name,
                          exam.QS_field_surname, exam.QS_field_date};
}

// Reads up to the first character that is not a digit: " -12a" gives -12, and "abc" or an empty
// text gives 0.
int test_code_from_text(const QByteArray& code_text) {
    int i = 0;
    const int size = code_text.size();
    while (i < size && (code_text[i] == ' ' || (code_text[i] >= '\t' && code_text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < size && (code_text[i] == '+' || code_text[i] == '-')) {
        negative = code_text[i] == '-';
        ++i;
    }
    long long value = 0;
    // Capping after every digit keeps value * 10 within long long however long the text is.
    // "99999999999" gives 2147483647, or its negative after a minus sign.
    for (; i < size && code_text[i] >= '0' && code_text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (code_text[i] - '0'), INT_MAX);
    return int(negative ? -value : value);
}

bool draw_exam_sheet_image(QImage& image, cv::Mat& mask, const ExamSheetInput& input, unsigned& columns,
                           SheetGeometry& geometry) {
    geometry.clear_rows();
    set_sheet_field_captions(input.texts);
    // Set even when the grid is refused, so the caller should go by the return value: 200
    // questions still report 4 columns.
    columns = exam_answer_columns(input.questions, input.correct_option);

    image = make_sheet_image();
    cv::Mat sheet_mask = make_sheet_mask();
    QPainter painter(&image);
    draw_exam_header_image(painter, sheet_mask, kBoxWidth, kBoxHeight, kGapAcross, kGapDown,
                           sheet_header_values(input), geometry);

    // Must be known before the layout call, because the layout itself does not check the question
    // limit or the width.
    const bool fits = exam_grid_fits(input.questions, input.answers, input.correct_option);
    if (fits) {
        const unsigned pitch = exam_column_pitch(input.answers);
        if (input.correct_option)
            layout_answer_grid_double(painter, sheet_mask, columns, pitch, kGapDown, input.questions,
                                      input.answers, kBoxWidth, kBoxHeight, kGapAcross, kGridTop,
                                      geometry.answer_rows);
        else
            layout_answer_grid(painter, sheet_mask, columns, pitch, kGapDown, input.questions, input.answers,
                               kBoxWidth, kBoxHeight, kGapAcross, kGridTop, geometry.answer_rows);
    }

    // Outside the condition, so a sheet without a grid still carries its marks, on the image and
    // on the mask.
    draw_registration_marks(painter, sheet_mask, sheet_mask.cols, sheet_mask.rows);
    // Ends painting before the image goes back to the caller.
    painter.end();
    // Gives the caller's matrix its own copy of the pixels, reallocated if its size or type
    // differed.
    sheet_mask.copyTo(mask);
    return fits;
}

bool draw_exam_sheet_pdf(QPainter& painter, const ExamSheetInput& input, const QString& logo_path,
                         SheetGeometryF& geometry) {
    geometry.clear_rows();
    // Has to be a named object: it then lives until the function returns and spans the header, the
    // grid and the marks, whereas a temporary would end with this statement.
    const FontSizeOffsetGuard pdf_fonts(kPdfFontSizeChange);
    const double xs = kPdfScaleX;
    const double ys = kPdfScaleY;
    set_sheet_field_captions(input.texts);
    // Widths and across gaps scale with xs, heights and down gaps with ys; mixing them would
    // distort the grid.
    const double w = kBoxWidth * xs;
    const double h = kBoxHeight * ys;
    const double gap_across = kGapAcross * xs;
    const double gap_down = kGapDown * ys;
    const unsigned columns = exam_answer_columns(input.questions, input.correct_option);
    // Page sizes stay in design units, because the drawing functions receive the scales along with
    // them.
    const double page_width = kSheetWidth;
    const double page_height = kSheetHeight;

    draw_exam_header_pdf(painter, xs, ys, w, h, page_width, gap_across, gap_down, logo_path,
                         sheet_header_values(input), geometry);

    const bool fits = exam_grid_fits(input.questions, input.answers, input.correct_option);
    if (fits) {
        const unsigned n = input.answers;
        // The sum of exam_column_pitch in page units, 135 * xs for four answers. n is at least 1
        // here because the grid fits, so n - 1 cannot wrap.
        const double pitch = n * w + (n - 1) * gap_across + 25 * xs;
        if (input.correct_option)
            layout_answer_grid_double_pdf(painter, page_width, xs, ys, columns, pitch, gap_down,
                                          input.questions, n, w, h, gap_across, kGridTop * ys,
                                          geometry.answer_rows);
        else
            layout_answer_grid_pdf(painter, page_width, xs, ys, columns, pitch, gap_down, input.questions, n,
                                   w, h, gap_across, kGridTop * ys, geometry.answer_rows);
    }

    draw_registration_marks_pdf(painter, xs, ys, page_width, page_height);
    return fits;
}

// For callers that need only the picture; the box geometry is built all the same and dropped.
bool create_exam_template_image(const QByteArray& code_text, const QByteArray& test_name, int num_quest,
                                int num_answers, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                                const ExamSheetTexts& texts, bool correct_option, int big_letters,
                                bool exam_mask, QImage& image) {
    SheetGeometry geometry;
    return create_exam_template_image_geometry(code_text, test_name, num_quest, num_answers, DNI_ID, CODI_ID,
                                               GROUP_ID, texts, correct_option, big_letters, exam_mask, image,
                                               geometry);
}

bool create_exam_template_image_geometry(const QByteArray& code_text, const QByteArray& /*test_name*/,
                                         int num_quest, int num_answers, bool DNI_ID, bool CODI_ID,
                                         bool GROUP_ID, const ExamSheetTexts& texts, bool correct_option,
                                         int big_letters, bool exam_mask, QImage& image,
                                         SheetGeometry& geometry) {
    // Mask and column count are required by the builder but go no further than this function.
    cv::Mat mask = make_sheet_mask();
    unsigned columns = 0;
    return draw_exam_sheet_image(image, mask,
                                 template_input(code_text, num_quest, num_answers, DNI_ID, CODI_ID, GROUP_ID,
                                                texts, correct_option, big_letters, exam_mask),
                                 columns, geometry);
}

// As with the image, the geometry is collected and discarded. The painter stays open for the
// caller, who can go on drawing or start a new page.
bool create_exam_template_pdf(QPainter& painter, const QByteArray& code_text, const QByteArray& test_name,
                              int num_quest, int num_answers, bool DNI_ID, bool CODI_ID, bool GROUP_ID,
                              const ExamSheetTexts& texts, bool correct_option, int big_letters,
                              bool exam_mask, const QString& logo_path) {
    SheetGeometryF geometry;
    return create_exam_template_pdf_geometry(painter, code_text, test_name, num_quest, num_answers, DNI_ID,
                                             CODI_ID, GROUP_ID, texts, correct_option, big_letters, exam_mask,
                                             logo_path, geometry);
}

// The code text is parsed and the counts are clamped by template_input, so both output forms treat
// odd input alike.
bool create_exam_template_pdf_geometry(QPainter& painter, const QByteArray& code_text,
                                       const QByteArray& /*test_name*/, int num_quest, int num_answers,
                                       bool DNI_ID, bool CODI_ID, bool GROUP_ID, const ExamSheetTexts& texts,
                                       bool correct_option, int big_letters, bool exam_mask,
                                       const QString& logo_path, SheetGeometryF& geometry) {
    return draw_exam_sheet_pdf(painter,
                               template_input(code_text, num_quest, num_answers, DNI_ID, CODI_ID, GROUP_ID,
                                              texts, correct_option, big_letters, exam_mask),
                               logo_path, geometry);
}
