// Leaving the program, and the manual and about boxes of the Help menu.

#include "app/client_connection.h"
#include "app/process_end.h"
#include "app/service_site.h"
#include "app/ui/ventana_principal.h"
#include "model/ui/prompts.h"

#include <QCloseEvent>

void VentanaPrincipal::accionSalirLanzada() {
    const QMessageBox::StandardButton answer = prompts::current().message_with_details(
        nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"), tr("You are going to exit the program."),
        tr("Do you want to continue?"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // A link closed on purpose is no lost connection to report.
    logged_out = true;
    conn->disconnect();
    end_process(0);
}

void VentanaPrincipal::closeEvent(QCloseEvent* event) {
    event->ignore();
    accionSalirLanzada();
}

void VentanaPrincipal::accionManualLanzada() {
    show_help_box(tr("<p>You will find all the information of Scorvo in the web page. Read the user's manual "
                     "at: </p>"));
}

void VentanaPrincipal::accionAcercaDeLanzada() {
    show_help_box(tr("<p>More information at: </p>"));
}

void VentanaPrincipal::show_help_box(const QString& paragraph) {
    const QString link = tr("<a href=\"%1\">%1</a>").arg(service_page_url(QStringLiteral("index.html")));
    prompts::current().about(this, tr("ScorVO. Version ") + version(), paragraph + link);
}
