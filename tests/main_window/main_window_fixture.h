#pragma once
// The main window as the program builds it, with the seams a test needs: a network watcher that
// reports only when told, a process end that records its status, a browser that records what it is
// given, the scripted prompter, and the service site at a fixed address.

#include "app/browser.h"
#include "app/network_watcher.h"
#include "app/process_end.h"
#include "app/qt_catalogue.h"
#include "app/ui/ventana_principal.h"
#include "model/global_settings.h"
#include "scripted_prompter.h"

#include <QList>
#include <QTest>
#include <QUrl>
#include <memory>

namespace scorvo_test {

inline const QString kTestSite = QStringLiteral("http://site.test/");

class MainWindowFixture {
public:
    MainWindowFixture() {
        qputenv("SCORVO_SITE_URL", kTestSite.toLatin1());
        set_network_watcher_factory([](QObject* parent) { return new NetworkWatcher(parent); });
        set_process_end_hook([this](int status) { end_statuses.append(status); });
        set_browser_hook([this](const QUrl& url) {
            opened_in_browser.append(url);
            return browser_opens;
        });
        window = std::make_unique<VentanaPrincipal>();
    }
    ~MainWindowFixture() {
        window.reset();
        set_process_end_hook({});
        set_browser_hook({});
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
    QList<QUrl> opened_in_browser; // what the window handed to the desktop's browser
    bool browser_opens = true;
    std::unique_ptr<VentanaPrincipal> window;
};

} // namespace scorvo_test
