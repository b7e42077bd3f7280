// The per-user preferences file and the remembered credentials.

#include "app/ui/ventana_principal.h"

void VentanaPrincipal::remember_credentials(int) {}

void VentanaPrincipal::get_user_config() {}

void VentanaPrincipal::write_user_config() {}

void VentanaPrincipal::get_user_credentials() {}

void VentanaPrincipal::save_user_credentials() {}
