#pragma once
// The main window as the program builds it, with the seams a test needs: a network watcher that
// reports only when told, a process end that records its status, the scripted prompter, and the
// service site at a fixed address.

#include "app/network_watcher.h"
#include "app/process_end.h"
#include "app/qt_catalogue.h"
#include "app/ui/ventana_principal.h"
#include "model/global_settings.h"
#include "scripted_prompter.h"

#include <QList>
#include <QTest>
#include <memory>

namespace scorvo_test {

inline const QString kTestSite = QStringLiteral("http://site.test/");

class MainWindowFixture {
public:
    MainWindowFixture() {
        qputenv("SCORVO_SITE_URL", kTestSite.toLatin1());
        set_network_watcher_factory([](QObject* parent) { return new NetworkWatcher(parent); });
        set_process_end_hook([this](int status) { end_statuses.append(status); });
        window = std::make_unique<VentanaPrincipal>();
    }
    ~MainWindowFixture() {
        window.reset();
        set_process_end_hook({});
        set_network_watcher_factory({});
        qunsetenv("SCORVO_SITE_URL");
        style_theme = 0;
        decimal_separator = QStringLiteral(".");
        language_code = QStringLiteral("es");
        QLocale::setDefault(QLocale::c());
        use_qt_catalogue(QString());
    }

    ScriptedPrompter prompter;
    QList<int> end_statuses;
    std::unique_ptr<VentanaPrincipal> window;
};

} // namespace scorvo_test
