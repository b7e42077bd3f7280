// The results window's statistics tab: building the statistics pages of the marks, showing and
// stepping through them, and exporting them as images and CSV files, with the results table as CSV.
// Until the statistics are built these slots do nothing.

#include "review/ui/correction_results.h"

void correction_results::load_graphical_results_exam(struct_correction&, QVector<QVector<int>>&,
                                                     QVector<QVector<int>>&, QVector<QVector<int>>&,
                                                     QVector<permutations_answers>&, exam_parameters&) {}

void correction_results::load_graphical_results_encuesta(struct_correction&, QVector<QVector<int>>&,
                                                         QVector<QVector<int>>&, QVector<QVector<int>>&,
                                                         QVector<permutations_answers>&,
                                                         encuesta_parameters&) {}

void correction_results::paint_graphs_label(uint32_t) {}

void correction_results::paint_graphs_label_visor(uint32_t) {}

void correction_results::show_overall_results() {}

void correction_results::show_permutation_results() {}

void correction_results::show_overall_perm_results() {}

void correction_results::show_stat_perm_results() {}

void correction_results::show_stat_overall_results() {}

void correction_results::show_next_statistic() {}

void correction_results::show_previous_statistic() {}

void correction_results::change_NC_consideration(int) {}

void correction_results::save_result() {}

void correction_results::save_overall_result() {}

void correction_results::export_statistics_csv() {}

void correction_results::write_file_results() {}

QString correction_results::print_header_csv_statistics_exam(exam_parameters&, bool) {
    return QString();
}

QString correction_results::print_header_csv_statistics_encuesta(encuesta_parameters&, uint32_t, uint32_t,
                                                                 bool, bool) {
    return QString();
}
