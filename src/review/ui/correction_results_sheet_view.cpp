// The results window's sheet view: the selected sheet's corrected image with its marks, editing a
// sheet by clicking its boxes or through the edit panel, the alerts and the export of the corrected
// sheets as images. Until the sheet view is built these slots do nothing.

#include "review/ui/correction_results.h"

bool correction_results::check_permutation(QTreeWidgetItem*, uint32_t, char) {
    return false;
}

void correction_results::change_all_results_exam(QTreeWidgetItem*) {}

bool correction_results::check_code_group(QTreeWidgetItem*) {
    return false;
}

bool correction_results::check_selected_permutation_exists(QTreeWidgetItem*) {
    return false;
}

void correction_results::change_all_results_encuesta(QTreeWidgetItem*) {}

void correction_results::load_exam_at_label(QTreeWidgetItem*) {}

void correction_results::show_exam(QTreeWidgetItem*) {}

void correction_results::show_exam2() {}

void correction_results::display_marks_in_tests() {}

void correction_results::export_exams_images() {}

void correction_results::show_hide_alerts() {}

void correction_results::goto_first_alert() {}

void correction_results::goto_last_alert() {}

void correction_results::goto_next_alert() {}

void correction_results::goto_previous_alert() {}

void correction_results::edit_res() {}

void correction_results::change_result_exam(int, int) {}

void correction_results::change_result(int, int, int) {}

void correction_results::modify_result() {}

void correction_results::enable_modif_res() {}

void correction_results::enable_modif_id() {}

void correction_results::enable_modif_code() {}

void correction_results::enable_modif_group() {}

bool correction_results::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}

void correction_results::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
}
