// The survey form's checks, its sheet in the preview and the viewer, and Save.

#include "forms/ui/survey_form.h"

#include "app/server_protocol.h"
#include "app/stored_copy.h"
#include "forms/definition_checks.h"
#include "forms/definition_texts.h"
#include "forms/logo_store.h"
#include "forms/ui/definition_prompts.h"
#include "forms/ui/definition_widgets.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/stored_definition_check.h"
#include "model/conversions.h"
#include "model/sheet_geometry.h"
#include "model/survey_sheet.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"

#include <QMouseEvent>
#include <QTextEdit>

namespace {

// The first count entries of a list of UTF-8 bytes, as text.
QStringList decoded(const QList<QByteArray>& texts, int count) {
    // Where the list holds fewer entries than count, value() gives an empty one, so the result has
    // exactly count entries, and none for a count of zero.
    QStringList result;
    for (int k = 0; k < count; ++k)
        result << QString::fromUtf8(texts.value(k));
    return result;
}

} // namespace

// An edited survey keeps the code of its record; the spin box counts only for a new one.
int temp_enc_kvd::form_code() const {
    return editing ? encuesta_param.QS_code_in.toInt() : spinBox_code->value();
}

// Gathers the record that the sheet and the save use. The question and subject texts come from
// quest_sub_texts, not from the edits, so rellenar_quest_subject_enunciado() has to run first, or
// the record carries the texts of the last preview or save.
encuesta_parameters temp_enc_kvd::survey_from_widgets() const {
    encuesta_parameters survey;
    survey.QS_code_in = editing ? encuesta_param.QS_code_in : QString::number(spinBox_code->value());
    survey.QS_num_quest = QString::number(spinBox1->value());
    survey.QS_num_ans = QString::number(spinBox2->value());
    survey.QS_use_id = flag_of(checkBox);
    // One box drives both flags, so a survey has code and group together or neither.
    survey.QS_use_code = flag_of(checkBox_2);
    survey.QS_use_group = flag_of(checkBox_2);
    survey.QS_correct_file = QStringLiteral("0");
    survey.QS_name = lineEdit_name->text();
    survey.QS_test_type = QStringLiteral("2");
    survey.QS_num_casillas_answers = QString::number(spinBox_num_casillas->value());
    // The held list has an entry for each row of the form; with the spin box at 12, the first 12
    // go into the record and the rest stay behind.
    survey.vec_questions = decoded(quest_sub_texts.questions, spinBox1->value());
    survey.vec_subjects = decoded(quest_sub_texts.subjects, spinBox2->value());
    survey.QS_id_title = caption_text(lineEdit_DNI->text());
    survey.QS_code_title = caption_text(lineEdit_CODE->text());
    survey.QS_group_title = caption_text(lineEdit_GROUP->text());
    survey.QS_test_title = caption_text(lineEdit_test_title->text());
    // With the statement switched off the field holds a single blank, whatever the edit still
    // contains.
    survey.QS_test_enunciado =
        statement_on ? caption_text(textEdit_instructions->toPlainText()) : QStringLiteral(" ");
    survey.QS_logo = blank_if_empty(lineEdit_test_logo->text());
    survey.QS_field_name = caption_text(lineEdit_field_name_2->text());
    survey.QS_field_surname = caption_text(lineEdit_field_surname_2->text());
    survey.QS_field_date = caption_text(lineEdit_field_date_2->text());
    survey.QS_big_letters = big_letters == 1 ? QStringLiteral("1") : QStringLiteral("0");
    return survey;
}

// The edits are read as they stand: the held texts follow them only at a preview or a save.
QString temp_enc_kvd::typed_definition() const {
    // Makes one long text out of the whole form, to be compared with an earlier one and never
    // sent. The held texts are cleared from the record because a preview refreshes them: left in,
    // they would make a mere preview look like typing.
    encuesta_parameters survey = survey_from_widgets();
    survey.vec_questions.clear();
    survey.vec_subjects.clear();
    QStringList texts{survey_definition_request(QString(), survey, true)};
    // The edits are taken whatever the spin boxes say, so text typed into a row beyond the chosen
    // count is a change too.
    for (const QTextEdit* edit : question_edits_)
        texts << edit->toPlainText();
    for (const QTextEdit* edit : subject_edits_)
        texts << edit->toPlainText();
    // The zero character keeps the borders between texts: "ab", "c" and "a", "bc" would otherwise
    // give the same result.
    return texts.join(QChar(0));
}

// Sets the state that holds_unsaved_typing() compares with. Call it after the fields are filled,
// or the filling itself counts as typing.
void temp_enc_kvd::note_shown_definition() {
    shown_definition_ = typed_definition();
}

// Whole texts are compared, so a change that is typed back to what it was no longer counts.
bool temp_enc_kvd::holds_unsaved_typing() const {
    return typed_definition() != shown_definition_;
}

QString temp_enc_kvd::unsaved_typing_text() const {
    return unsaved_definition_text(editing, encuesta_param.QS_name, lineEdit_name->text());
}

// The preview and the save both judge the form by this answer and differ only in how they act on
// it. While editing, form_code() and the survey's own code passed further on are the same number.
DefinitionProblem temp_enc_kvd::input_problem() const {
    return check_definition_input(form_code(), lineEdit_name->text(),
                                  {spinBox1->value(), spinBox2->value(), spinBox_num_casillas->value()},
                                  test_codes, editing, encuesta_param.QS_code_in.toInt(), deleted_test_codes);
}

// With clears_preview, an unfilled form also switches off the press that opens the viewer; other
// problems leave preview_shown as it was.
bool temp_enc_kvd::preview_input_passes(bool clears_preview) {
    const DefinitionProblem problem = input_problem();
    if (problem == DefinitionProblem::NotFilled && clears_preview)
        preview_shown = false;
    return definition_input_passes(problem);
}

// The two problems with the code get their own messages here; the rest, and the case without a
// problem, are left to definition_input_passes().
bool temp_enc_kvd::save_input_passes() {
    const DefinitionProblem problem = input_problem();
    if (problem == DefinitionProblem::CodeTaken) {
        prompts::warning(nullptr, tr("Ups, this test code is already in use. Please, change it!!"));
        return false;
    }
    if (problem == DefinitionProblem::CodeOfDeletedTest) {
        prompts::warning(nullptr, tr("Ups, this test code is already in use: it belonged to a deleted test, "
                                     "and it is free again once you sign in again. Please, change it!!"));
        return false;
    }
    return definition_input_passes(problem);
}

// Stops at the first text that cannot be sent, so the user gets one message at a time: names
// first, then questions, then subjects.
bool temp_enc_kvd::texts_can_be_sent(const encuesta_parameters& survey) {
    if (!names_can_be_sent(survey.QS_name, survey.QS_logo))
        return false;
    // The index counts from 0 and is negative when all texts pass; the message counts from 1, so
    // index 0 is shown as question 1.
    if (const int question = first_text_latin1_cannot_carry(survey.vec_questions); question >= 0) {
        prompts::warning(nullptr, tr("Question %1 can only hold letters of Western European languages. "
                                     "Please, change it!!")
                                      .arg(question + 1));
        return false;
    }
    if (const int subject = first_text_latin1_cannot_carry(survey.vec_subjects); subject >= 0) {
        prompts::warning(nullptr, tr("Subject %1 can only hold letters of Western European languages. "
                                     "Please, change it!!")
                                      .arg(subject + 1));
        return false;
    }
    return true;
}

// Draws the sheet and then lays the logo over it. The question and subject texts come from
// quest_sub_texts and the logo from its edit, not from survey, so survey should be one just built
// from the widgets.
QImage temp_enc_kvd::sheet_image(const encuesta_parameters& survey) {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    create_survey_template_image(
        survey.QS_code_in.toLatin1(), survey.QS_name.toLatin1(), survey.QS_num_quest.toInt(),
        survey.QS_num_ans.toInt(), survey.QS_num_casillas_answers.toInt(),
        survey.QS_use_id == QLatin1String("1"), survey.QS_use_code == QLatin1String("1"),
        survey.QS_use_group == QLatin1String("1"), survey_sheet_texts(survey), true, big_letters,
        quest_sub_texts, sheet);
    // Even a preview writes the typed logo into encuesta_param. The comparison with the stored
    // survey in doSomething() reads opened_survey_, which stays untouched here.
    encuesta_param.QS_logo = lineEdit_test_logo->text();
    if (encuesta_param.QS_logo.size() >= kShortestLogoName)
        paint_logo_into_sheet(kLogoFolder + encuesta_param.QS_logo, &sheet);
    return sheet;
}

void temp_enc_kvd::preview_mask_label() {
    rellenar_quest_subject_enunciado();
    if (!preview_input_passes(true))
        return;
    // From here on a left press inside the preview opens the sheet in the viewer.
    preview_shown = true;
    show_picture(preview_label, preview_area, sheet_image(survey_from_widgets()));
}

// Draws the sheet anew from the widgets, so the viewer also shows what was typed since the last
// preview.
void temp_enc_kvd::show_mask() {
    rellenar_quest_subject_enunciado();
    if (!preview_input_passes(false))
        return;
    template_viewer = new ImageViewer(sheet_image(survey_from_widgets()), this);
    show_definition_window(template_viewer, this);
}

void temp_enc_kvd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && preview_shown &&
        within_picture(event->position(), preview_area->geometry()))
        show_mask();
}

// The held texts are refreshed before the record is built, and nothing is sent until the input,
// the letters and the sign-in have passed.
void temp_enc_kvd::doSomething() {
    rellenar_quest_subject_enunciado();
    if (!save_input_passes())
        return;
    const encuesta_parameters survey = survey_from_widgets();
    if (!texts_can_be_sent(survey) || !signed_in_to_save(client_connection, QS_user))
        return;
    if (!editing) {
        send_and_close(survey);
        return;
    }
    // An edit is first compared with the copy on the server, to notice a survey changed since it
    // was opened. The second handler holds its own copy of survey, so it sends what was checked
    // above even if the widgets change before it runs.
    check_stored_definition(
        this, pushButton_do, client_connection, QS_user, survey.QS_code_in,
        [this](const TestSelection& stored) { return same_definition(stored.survey, opened_survey_); },
        [this, survey](StoredDefinitionChoice choice, const TestSelection& stored) {
            // Keep and Unread leave the form as it is; any choice other than these and Reload
            // sends the survey.
            if (choice == StoredDefinitionChoice::Reload) {
                encuesta_param = stored.survey;
                // The reloaded survey becomes the new base for the next comparison; with the old
                // one, the next save would find the same difference again.
                opened_survey_ = stored.survey;
                fill_fields();
                note_shown_definition();
            } else if (choice != StoredDefinitionChoice::Keep && choice != StoredDefinitionChoice::Unread) {
                send_and_close(survey);
            }
        });
}

void temp_enc_kvd::send_and_close(const encuesta_parameters& survey) {
    // A new test's code was free: the folders a deleted test of that code left here are told apart
    // before the test exists on the server, so that no list of tests can take them for its folder.
    const SetAside set_aside =
        editing ? SetAside() : set_aside_deleted_test_folders(QS_user, survey.QS_code_in, survey.QS_name);
    // If the sending fails, the form stays open with its texts and the steps below are skipped.
    if (!send_definition(client_connection, survey_definition_request(QS_user, survey, editing)))
        return;
    if (editing) {
        // sheet_image() changes only the logo of encuesta_param, so its name is still the one from
        // before this edit, and survey has the new one.
        move_test_folder_once_saved(client_connection, QS_user, survey.QS_code_in, encuesta_param.QS_name,
                                    survey.QS_name);
        close_widget();
        return;
    }
    // Drawn before the form closes, because sheet_image() reads the form's edits.
    const QImage sheet = sheet_image(survey);
    create_test_folders_and_tell(QS_user, survey.QS_code_in, survey.QS_name, set_aside);
    template_viewer = new ImageViewer(sheet, this);
    // No window is passed here, where show_mask() passes the form, since the form closes right
    // after.
    show_definition_window(template_viewer, nullptr);
    close_widget();
}
