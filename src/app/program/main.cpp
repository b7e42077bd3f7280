// ScorVO: the program opens its main window on the login frame and runs until a confirmed exit.

#include "app/language_catalogues.h"
#include "app/program/window_openers_setup.h"
#include "app/qt_catalogue.h"
#include "app/ui/ventana_principal.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <iostream>

int main(int argc, char** argv) {
    // Trace lines written to standard output are dropped: the stream has no buffer to write to.
    std::cout.rdbuf(nullptr);
    QApplication app(argc, argv);

    QTranslator translator;
    if (load_start_catalogue(translator, QLocale::system().name()))
        QApplication::installTranslator(&translator);
    use_qt_catalogue(QLocale::system().name());

    install_window_openers();
    auto* window = new VentanaPrincipal();
    window->show();
    return QApplication::exec();
}
