// The results window's sheet view: the selected sheet's corrected image read from disk with its box
// file, the click mask of its boxes, and the marks drawn against the answer key of its version.

#include "model/sheet_geometry.h"
#include "omr/sheet_template.h"
#include "results/annotated_image_file.h"
#include "results/result_file.h"
#include "review/results_tree.h"
#include "review/sheet_drawing.h"
#include "review/sheet_image_files.h"
#include "review/ui/correction_results.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

namespace {

// Only the coordinates are reset; the number of boxes stays, because load_exam_at_label compares
// the lines of a box file with it.
void zero_boxes(BoxTable& boxes) {
    for (std::vector<int>& box : boxes)
        box.assign(4, 0);
}

} // namespace

// With several rows selected, the topmost in the current sort order wins. The result is null when
// none is selected.
QTreeWidgetItem* correction_results::selected_row() const {
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        if (treeWidget->topLevelItem(i)->isSelected())
            return treeWidget->topLevelItem(i);
    }
    return nullptr;
}

// Entry 0 is the first question, and every column from kFirstAnswer to the end is taken as an
// answer, so a column of another kind must not be added after them.
QStringList correction_results::answer_cells(const QTreeWidgetItem* item) const {
    QStringList cells;
    for (int column = results_columns::kFirstAnswer; column < treeWidget->columnCount(); ++column)
        cells << item->text(column);
    return cells;
}

// Weights, style and maximum mark come straight from the widgets, while the letter groups and
// threshold are the values last applied.
SheetMarkSettings correction_results::sheet_mark_settings() const {
    SheetMarkSettings settings;
    settings.weights = {spin_box_correct->value(), spin_box_wrong->value(), spin_box_blank->value()};
    settings.numeric = radioButton_numeric->isChecked();
    settings.max_mark = doubleSpinBox_max_mark->value();
    settings.decimals = _num_decimals;
    settings.letter_groups = _vec_qualitative_marks;
    settings.letter_texts = _vec_qualitative_texts;
    settings.threshold = _threshold_mark;
    return settings;
}

// The question number counts from 0. One past the end of the key gives false instead of an invalid
// access: with 20 letters, question 19 is compared and question 20 is not.
bool correction_results::check_permutation(QTreeWidgetItem* item, uint32_t question, char letter) {
    const int key = find_answer_key(item->text(results_columns::kCode), item->text(results_columns::kGroup),
                                    _vec_permutations);
    if (key < 0)
        return false;
    const QByteArray& letters = _vec_permutations.at(key).answers;
    return question < uint32_t(letters.size()) && letters.at(int(question)) == letter;
}

bool correction_results::check_code_group(QTreeWidgetItem* item) {
    return !code_and_group_unread(item->text(results_columns::kCode), item->text(results_columns::kGroup));
}

bool correction_results::check_selected_permutation_exists(QTreeWidgetItem* item) {
    return find_answer_key(item->text(results_columns::kCode), item->text(results_columns::kGroup),
                           _vec_permutations) >= 0;
}

// draw_sheet handles both kinds, so this guard and the one below make each call do nothing for a
// test of the other kind.
void correction_results::change_all_results_exam(QTreeWidgetItem* item) {
    if (test_kind == 1)
        draw_sheet(item);
}

void correction_results::change_all_results_encuesta(QTreeWidgetItem* item) {
    if (test_kind == 2)
        draw_sheet(item);
}

// The marks go into Qim_aux itself, not into a copy. Drawing again without load_exam_at_label in
// between therefore adds to the marks already there; show_exam loads first for this reason.
void correction_results::draw_sheet(QTreeWidgetItem* item) {
    using namespace results_columns;
    if (item == nullptr || !sheet_loaded_ || (test_kind != 1 && test_kind != 2) || !check_code_group(item))
        return;
    const bool exam = test_kind == 1;
    SheetDrawing drawing;
    // Without a matching key there is nothing to score against, so the sheet gets only a warning
    // bar, and only while marks are displayed. This test also protects the branch below, which
    // uses score.key as an index into _vec_permutations.
    if (!check_selected_permutation_exists(item)) {
        if (!checkBox_display_marks->isChecked())
            return;
        drawing.bars << warning_bar();
    } else {
        const QStringList cells = answer_cells(item);
        // Discarded questions apply to exams only; a survey is scored with a null pointer in their
        // place.
        const bool discards = exam && _b_discard_questions;
        const SheetScore score = score_sheet(cells, item->text(kCode), item->text(kGroup), _vec_permutations,
                                             discards ? &_vec_discard_questions : nullptr);
        if (exam) {
            drawing = exam_marks(cells, score, box_corners, record_number(_exam_parameters_in.QS_num_answers),
                                 record_number(_exam_parameters_in.QS_correct_file) > 0);
            const str_discard_questions* record =
                discard_record_of(_vec_discard_questions, _vec_permutations.at(score.key));
            if (checkBox_display_correction_info->isChecked() && record)
                drawing.bars << exam_info_bar(int(record->evaluated_questions.size()),
                                              int(record->discarded_questions.size()));
        } else {
            drawing = survey_marks(cells, score, box_corners,
                                   record_number(_encuesta_parameters_in.QS_num_casillas_answers));
            if (checkBox_display_correction_info->isChecked())
                drawing.bars << survey_info_bar(_encuesta_parameters_in.QS_num_quest,
                                                _encuesta_parameters_in.QS_num_ans);
        }
        if (checkBox_display_marks->isChecked()) {
            if (radioButton_numeric->isChecked())
                _max_mark = doubleSpinBox_max_mark->value();
            // The mark is worked out from the score just made, not read from the row's mark cell,
            // so the bar follows the present settings even if the table has not been recomputed.
            const SheetMark mark = sheet_mark(score.correct, score.wrong, score.blank, sheet_mark_settings());
            drawing.bars << summary_bar(score, mark, _b_use_threshold, lineEdit_approved->text(),
                                        lineEdit_failed->text(), exam ? kExamCorrectX : kSurveyCorrectX);
        }
    }
    paint_sheet(Qim_aux, drawing);
    show_sheet_picture();
}

void correction_results::load_exam_at_label(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // A box file shorter than the sheet's boxes leaves no box, so nothing is circled or clicked at
    // a stale place.
    zero_boxes(box_corners);
    boxes_loaded_ = false;
    const QString path = item->text(results_columns::kImagePath);
    // A sheet with changes not yet saved is shown, and ringed again, as the window drew it.
    const QImage ringed = table_save_.picture(path);
    const QImage image = !ringed.isNull() ? ringed : load_sheet_image(path);
    // A false value here keeps draw_sheet from putting marks on the grey replacement picture.
    sheet_loaded_ = !image.isNull();
    if (sheet_loaded_) {
        Qim_aux = image;
        QString box_path = box_file_path(path);
        const int lines = read_file_vbx(box_path);
        // The line count must match the number of boxes exactly: for 400 boxes, a file of 399
        // lines is dropped as a whole. The test for more than zero keeps an empty file from
        // counting as loaded when there are no boxes either.
        boxes_loaded_ = lines > 0 && lines == int(box_corners.size());
        if (!boxes_loaded_)
            zero_boxes(box_corners);
    } else {
        Qim_aux = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
        Qim_aux.fill(QColor(200, 200, 200));
        QPainter painter(&Qim_aux);
        QFont font(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(QColor(60, 60, 60));
        painter.drawText(Qim_aux.rect().adjusted(40, 0, -40, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("The corrected image of this test cannot be read:\n%1").arg(path));
    }
    // The mask is repainted even when the image or box file failed: the zeroed boxes then replace
    // the clickable areas of the sheet shown before.
    paint_box_mask(Qim_aux_mask, box_corners);
    Qim_aux_mask_resized = mask_at_size(Qim_aux_mask, scroll_area_test->viewport()->size());
    show_sheet_picture();
}

// Resetting sheet_loaded_ makes draw_sheet return early until another sheet is loaded. The label
// may not exist yet, as it is made with the first picture.
void correction_results::clear_sheet_picture() {
    zero_boxes(box_corners);
    boxes_loaded_ = false;
    sheet_loaded_ = false;
    Qim_aux = QImage();
    if (sheet_label_)
        sheet_label_->clear();
}

// The label is made once, and setWidget hands it to the scroll area, which then owns it. The
// pixmap is a copy of Qim_aux, so each change to that image needs another call here to become
// visible.
void correction_results::show_sheet_picture() {
    if (!sheet_label_) {
        sheet_label_ = new QLabel(this);
        sheet_label_->setBackgroundRole(QPalette::Base);
        sheet_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sheet_label_->setScaledContents(true);
        scroll_area_test->setBackgroundRole(QPalette::Dark);
        scroll_area_test->setWidget(sheet_label_);
    }
    sheet_label_->setPixmap(QPixmap::fromImage(Qim_aux));
}

// The mask is scaled again only when the viewport has changed size. That comparison cannot notice
// a new sheet at the same size, which is why load_exam_at_label rescales the mask itself.
const QImage& correction_results::click_mask() {
    const QSize size = scroll_area_test->viewport()->size();
    if (Qim_aux_mask_resized.size() != size)
        Qim_aux_mask_resized = mask_at_size(Qim_aux_mask, size);
    return Qim_aux_mask_resized;
}

// The mask has the viewport's size, so the position can be used as a pixel position directly, and
// the colour found there gives the box index. A position outside the mask gives no value.
std::optional<int> correction_results::box_under(const QPoint& viewport_position) {
    const QImage& mask = click_mask();
    if (!mask.valid(viewport_position))
        return std::nullopt;
    return box_index_of(mask.pixel(viewport_position));
}

// Loading comes first because it replaces the picture, and with it any marks drawn earlier.
// Without answer keys the sheet is shown unmarked.
void correction_results::show_exam(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    load_exam_at_label(item);
    if (has_permutations && sheet_loaded_)
        draw_sheet(item);
}

void correction_results::show_exam2() {
    show_exam(selected_row());
}

// Marks are part of the picture once painted, so hiding them means loading the sheet again and
// drawing only what the check boxes now ask for.
void correction_results::display_marks_in_tests() {
    show_exam2();
}
