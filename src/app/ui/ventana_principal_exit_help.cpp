// Leaving the program, the user guide and the about box of the Help menu.

#include "app/browser.h"
#include "app/client_connection.h"
#include "app/process_end.h"
#include "app/service_site.h"
#include "app/ui/ventana_principal.h"
#include "app/user_guide.h"
#include "model/ui/prompts.h"
#include "model/ui/typing_windows.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

void VentanaPrincipal::accionSalirLanzada() {
    QString text = tr("You are going to exit the program.");
    // Forms and editors kept open over a lost link are not modal, so Exit can be reached with their
    // typing still unsaved.
    if (const int kept = kept_windows_holding_typing(); kept > 0)
        text += QLatin1Char(' ') + tr("%n window(s) kept open since the connection to the server was lost "
                                      "still hold what has not been saved: exiting now drops it.",
                                      nullptr, kept);
    const QMessageBox::StandardButton answer = prompts::current().message_with_details(
        nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"), text, tr("Do you want to continue?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // A link closed on purpose is no lost connection, nor login left unanswered, to report.
    logged_out = true;
    awaiting_validation = false;
    conn->disconnect();
    end_process(0);
}

void VentanaPrincipal::closeEvent(QCloseEvent* event) {
    event->ignore();
    accionSalirLanzada();
}

void VentanaPrincipal::accionManualLanzada() {
    // The default locale follows the language the window shows: the system's at start, then each one
    // chosen or restored.
    const QString guide = user_guide_path(QLocale().name());
    if (!QFileInfo::exists(guide) || !open_in_browser(QUrl::fromLocalFile(guide)))
        prompts::warning(this,
                         tr("The user guide could not be opened: %1").arg(QDir::toNativeSeparators(guide)));
}

void VentanaPrincipal::accionAcercaDeLanzada() {
    show_help_box(tr("<p>More information at: </p>"));
}

void VentanaPrincipal::show_help_box(const QString& paragraph) {
    const QString link = tr("<a href=\"%1\">%1</a>").arg(service_page_url(QStringLiteral("index.html")));
    prompts::current().about(this, tr("ScorVO. Version ") + version(), paragraph + link);
}
