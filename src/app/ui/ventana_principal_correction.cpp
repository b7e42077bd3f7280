// The correction frame, correction runs of the current test and opening result files.

#include "app/ui/ventana_principal.h"

void VentanaPrincipal::do_correction() {}

void VentanaPrincipal::correct() {}

void VentanaPrincipal::correct_encuesta() {}

void VentanaPrincipal::open_corrector() {}

void VentanaPrincipal::getPath() {}

void VentanaPrincipal::getPath2() {}

void VentanaPrincipal::getPath_scorvo() {}

void VentanaPrincipal::open_results() {}
