// The test tree, the test records it holds and the current test.

#include "app/ui/ventana_principal.h"

void VentanaPrincipal::accionNuevoLanzada_encuesta() {}

void VentanaPrincipal::accionAbrirLanzada_bbdd(QString&) {}

void VentanaPrincipal::set_exams_date_from_bbdd(QString&) {}

void VentanaPrincipal::edit_exam() {}

void VentanaPrincipal::delete_exam_from_bbdd() {}

void VentanaPrincipal::show_combine_results() {}

void VentanaPrincipal::show_set_permutations_form() {}

void VentanaPrincipal::show_set_names_form() {}

void VentanaPrincipal::cancel_f2() {}

void VentanaPrincipal::load_selected_exam(QTreeWidgetItem*) {}

void VentanaPrincipal::load_selected_exam() {}
