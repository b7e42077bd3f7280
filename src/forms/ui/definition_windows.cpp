/*
 * Creates the exam form, the survey form and the model chooser and shows them all in one way:
 * modal, inside the screen and deleted on close. The pointers returned by the open functions are
 * therefore valid only until the window closes.
 */
#include "forms/ui/definition_windows.h"

#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "forms/ui/test_model_chooser.h"
#include "model/ui/window_placement.h"

void show_definition_window(QWidget* window, QWidget* parent) {
    // Must come before setWindowFlags: setParent resets the flags and would leave the window an
    // embedded child.
    if (parent)
        window->setParent(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(Qt::Window);
    // Set before show, since a change of modality has no effect on a visible window.
    window->setWindowModality(Qt::ApplicationModal);
    // Centred on its opener, a tall form could reach below the screen's bottom edge: kept within the
    // screen with the frame it is expected to get, and again with the frame it got.
    keep_within_screen(window);
    window->show();
    // The real frame size is known only after show, hence the second correction.
    keep_within_screen_once_framed(window);
    window->raise();
    window->activateWindow();
}

myQtApp* open_exam_form(const QString& user_path, const QString& user, ClientConnection* connection,
                        const exam_parameters& exam, const std::vector<int>& test_codes,
                        QWidget* main_window) {
    auto* form = new myQtApp(user_path, user, connection, exam, test_codes, main_window);
    // Null leaves whatever parent the constructor gave the form.
    show_definition_window(form, nullptr);
    return form;
}

temp_enc_kvd* open_survey_form(const QString& user_path, const QString& user, ClientConnection* connection,
                               const encuesta_parameters& survey, const std::vector<int>& test_codes,
                               QWidget* main_window) {
    auto* form = new temp_enc_kvd(user_path, user, connection, survey, test_codes, main_window);
    show_definition_window(form, nullptr);
    return form;
}

myQtApp_encuesta* open_test_model_chooser(const QString& user_path, const QString& user,
                                          const std::vector<int>& test_codes, ClientConnection* connection,
                                          QWidget* main_window) {
    auto* chooser = new myQtApp_encuesta(user_path, user, test_codes, connection, main_window);
    show_definition_window(chooser, nullptr);
    return chooser;
}
