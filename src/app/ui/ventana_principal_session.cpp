// Login and connection states, server messages, keep-alive and image upload.

#include "app/client_connection.h"
#include "app/ui/ventana_principal.h"

void VentanaPrincipal::seDesconecto(ClientConnection*, QString) {}

void VentanaPrincipal::on_pushButton_login_cancel_clicked() {
    lineEdit_user->clear();
    lineEdit_pass->clear();
}

void VentanaPrincipal::accionLogOutLanzada() {}

void VentanaPrincipal::reset_all_parameters() {}

void VentanaPrincipal::check_user() {}

void VentanaPrincipal::red_desconectada(bool) {}

void VentanaPrincipal::check_connection() {}

void VentanaPrincipal::procesarMensaje(ClientConnection*, QString, QString) {}

void VentanaPrincipal::start_timer() {}

void VentanaPrincipal::send_to_server_Iam_here() {}

void VentanaPrincipal::send_image_to_server() {}
