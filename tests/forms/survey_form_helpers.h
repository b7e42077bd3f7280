/*
 * Builds two independent fixtures for survey tests: a live form window and a filled record.
 * Opening the form needs a running QApplication, while the record only fills strings and can be
 * made at any time.
 */
#pragma once
// Opening the survey form in a test, and a survey record as the form saves it.

#include "forms/ui/definition_windows.h"
#include "forms/ui/survey_form.h"

// Nothing here deletes the form; a FormSession's destructor does so along with the other top-level
// widgets.
inline temp_enc_kvd* open_new_survey(ClientConnection* connection = nullptr,
                                     const std::vector<int>& codes = {}) {
    auto* form = new temp_enc_kvd(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"),
                                  connection, codes, nullptr);
    show_definition_window(form, nullptr);
    return form;
}

// A survey as the form sends it: questions and subjects as given, default captions.
inline encuesta_parameters plain_survey(const QString& code, const QString& name,
                                        const QStringList& questions, const QStringList& subjects,
                                        int boxes = 2) {
    encuesta_parameters survey;
    survey.QS_code_in = code;
    // Both counts come from the lists, so they cannot disagree with them: two questions and three
    // subjects give "2" and "3".
    survey.QS_num_quest = QString::number(questions.size());
    survey.QS_num_ans = QString::number(subjects.size());
    survey.QS_use_id = survey.QS_use_code = survey.QS_use_group = survey.QS_correct_file =
        QStringLiteral("0");
    survey.QS_name = name;
    survey.QS_test_type = QStringLiteral("2");
    survey.QS_num_casillas_answers = QString::number(boxes);
    survey.vec_questions = questions;
    survey.vec_subjects = subjects;
    survey.QS_id_title = QStringLiteral("ID");
    survey.QS_code_title = QStringLiteral("CoDe");
    survey.QS_group_title = QStringLiteral("GRouP");
    // An unset text is a single space, not an empty string.
    survey.QS_test_title = QStringLiteral(" ");
    survey.QS_test_enunciado = QStringLiteral(" ");
    survey.QS_logo = QStringLiteral(" ");
    survey.QS_field_name = QStringLiteral("NamE");
    survey.QS_field_surname = QStringLiteral("SurnamE");
    survey.QS_field_date = QStringLiteral("DatE");
    survey.QS_big_letters = QStringLiteral("0");
    return survey;
}
