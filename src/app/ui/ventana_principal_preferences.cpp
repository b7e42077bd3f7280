// The Preferences menu: interface language, background colour and decimal separator, and the
// window's own retranslation when the language or the system locale changes.

#include "app/language_catalogues.h"
#include "app/qt_catalogue.h"
#include "app/ui/ventana_principal.h"
#include "model/global_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QStatusBar>

void VentanaPrincipal::slotLanguageChanged(QAction* action) {
    if (!action)
        return;
    load_language(action->data().toString());
    write_user_config();
}

void VentanaPrincipal::slotBgColorChanged(QAction* action) {
    if (!action)
        return;
    change_bg_color(action->data().toUInt());
    write_user_config();
}

void VentanaPrincipal::slotDecimalPointChanged(QAction* action) {
    if (!action)
        return;
    switch (action->data().toInt()) {
    case 0:
        decimal_separator = QStringLiteral(".");
        break;
    case 1:
        decimal_separator = QStringLiteral(",");
        break;
    default:
        break;
    }
    write_user_config();
}

void VentanaPrincipal::change_bg_color(quint32 ui32_bg_color) {
    if (static_cast<qint64>(ui32_bg_color) == style_theme)
        return;
    style_theme = static_cast<int32_t>(ui32_bg_color);
    setStyleSheet(window_style_sheet(QStringLiteral("VentanaPrincipal")));
    switch (ui32_bg_color) {
    case 1:
        statusBar()->showMessage(tr("Color changed to black"));
        break;
    case 2:
        statusBar()->showMessage(tr("Color changed to blue"));
        break;
    case 3:
        statusBar()->showMessage(tr("Color changed to brown"));
        break;
    default:
        statusBar()->showMessage(tr("Color changed to gray"));
        break;
    }
}

// An empty code (a locale name without "_", an empty saved line) leaves everything as it is.
void VentanaPrincipal::load_language(const QString& code) {
    if (code.isEmpty())
        return;
    language_code = code;
    if (current_language == code)
        return;
    current_language = code;
    const QLocale locale(code);
    QLocale::setDefault(locale);
    use_qt_catalogue(code);
    if (switch_translator(translator, QStringLiteral("trans_%1.qm").arg(code)))
        statusBar()->showMessage(tr("Current Language changed to %1").arg(native_language_name(code)));
}

// The catalogue is sought beside the program, where the language menu found it, then among the
// program's resources. The start-up translator stays installed underneath either way.
bool VentanaPrincipal::switch_translator(QTranslator& window_translator, const QString& file_name) {
    QCoreApplication::removeTranslator(&window_translator);
    if (!window_translator.load(file_name, app_dir) &&
        !window_translator.load(file_name, QStringLiteral(":/myresources")))
        return false;
    QCoreApplication::installTranslator(&window_translator);
    return true;
}

void VentanaPrincipal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && menu_user) {
        retranslateUi(this);
        retranslate_menus();
        fill_links();
        // The form's captions end in a blank of their own: the labels read as the sign-in and the
        // selection of a test write them.
        if (!logged_out) {
            label_user->setText(tr("User: ") + user);
            show_test_name(tr("Test name: ") + exam_name);
            label_test_code->setText(tr("Test code: #") +
                                     QString::fromLatin1(exam_code.data(), qsizetype(exam_code.size())));
            // The form's own title is the generic one; the panel names the test it corrects.
            if (has_current_test())
                show_correction_title();
        }
    } else if (event->type() == QEvent::LocaleChange) {
        load_language(language_code_of_locale(QLocale::system().name()));
    }
    QMainWindow::changeEvent(event);
}

void VentanaPrincipal::retranslate_menus() {
    set_menu_titles();
    set_action_texts();
    set_option_texts();
    set_up_command_buttons_tips();
    fill_menus();
}
