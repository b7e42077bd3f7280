#include "review/ui/correction_results.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

int main(int argc, char** argv) {
    // Trace lines go to standard output, which is not kept.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    install_results_window();
    QTranslator translator;
    if (translator.load(QStringLiteral(":/myresources/trans_") + QLocale::system().name().left(2)))
        app.installTranslator(&translator);
    std::fprintf(stderr, "ScorVO: the main window is not part of this build yet; "
                         "the sheet renderer, reader and test server are.\n");
    return 0;
}
