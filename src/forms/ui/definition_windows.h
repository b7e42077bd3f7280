#pragma once
// How the definition forms, the model chooser and their viewers are opened: the main window's New,
// and its Edit on an exam or a survey.

#include "model/test_records.h"

#include <QString>
#include <QStringList>
#include <vector>

class ClientConnection;
class QWidget;
class myQtApp;
class myQtApp_encuesta;
class temp_enc_kvd;

// Gives window parent (when not null), makes it an application-modal top-level window that
// deletes itself when closed, and shows, raises and activates it.
void show_definition_window(QWidget* window, QWidget* parent);

// The exam form in edit mode on a stored exam, opened as a parentless window centred on the main
// window. The form sends its save through connection; the server's reply reaches the main window.
myQtApp* open_exam_form(const QString& user_path, const QString& user, ClientConnection* connection,
                        const exam_parameters& exam, const std::vector<int>& test_codes,
                        QWidget* main_window);

// The survey form in edit mode on a stored survey, opened as a parentless window centred on the
// main window. The form sends its save through connection.
temp_enc_kvd* open_survey_form(const QString& user_path, const QString& user, ClientConnection* connection,
                               const encuesta_parameters& survey, const std::vector<int>& test_codes,
                               QWidget* main_window);

// The model chooser of the New command, centred on the main window; the form that its Next opens
// becomes the main window's child.
myQtApp_encuesta* open_test_model_chooser(const QString& user_path, const QString& user,
                                          const std::vector<int>& test_codes, ClientConnection* connection,
                                          QWidget* main_window);
