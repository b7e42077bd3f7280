// ScorVO: the program opens its main window on the login frame and runs until a confirmed exit.

#include "app/ui/ventana_principal.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <iostream>

// Window openers: each window's #include goes here, in alphabetical order.
#include "app/ui/window_openers.h"
#include "forms/ui/definition_windows.h"
#include "review/ui/correction_results.h"
// (end of window opener includes)

namespace {

// Windows reach each other through opener hooks; each window installs its own here, one call a line.
void install_window_openers() {
    install_results_window();
    set_exam_form_opener([](const ExamFormRequest& r) {
        open_exam_form(r.user_path, r.user, r.connection, r.exam,
                       std::vector<int>(r.test_codes.begin(), r.test_codes.end()), r.main_window);
    });
    // (end of window openers)
}

} // namespace

int main(int argc, char** argv) {
    // Trace lines written to standard output are dropped: the stream has no buffer to write to.
    std::cout.rdbuf(nullptr);
    QApplication app(argc, argv);

    // ":/myresources/trans_es_ES" falls back to "trans_es" by the translator's own search.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/myresources/trans_") + QLocale::system().name()))
        QApplication::installTranslator(&translator);

    install_window_openers();
    auto* window = new VentanaPrincipal();
    window->show();
    return QApplication::exec();
}
