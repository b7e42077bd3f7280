// The current test's answer-sheet template: preview in the window, full view and PDF export.

#include "app/ui/ventana_principal.h"

#include <QMouseEvent>

void VentanaPrincipal::show_mask_image_label() {}

void VentanaPrincipal::mousePressEvent(QMouseEvent* event) {
    QMainWindow::mousePressEvent(event);
}

void VentanaPrincipal::show_mask() {}

void VentanaPrincipal::save_mask() {}

void VentanaPrincipal::getPath_save_template(QString*) {}
