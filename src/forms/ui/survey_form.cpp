/*
 * Builds the survey form, loads a survey into it and keeps its rows and limits in step with the
 * counts. Both constructors run build_form first, then set the logo, connect the slots in two
 * stages and note the definition shown; the order decides which slots react while the form is
 * being filled. The question count limits the subjects, and the subject count limits the answer
 * boxes. The logo slots pass straight on to LogoWidgets.
 */
#include "forms/ui/survey_form.h"

#include "forms/ui/definition_prompts.h"
#include "forms/ui/definition_widgets.h"
#include "model/conversions.h"
#include "model/global_settings.h"
#include "model/test_record_parser.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/window_placement.h"

#include <QIcon>
#include <QLabel>
#include <QTextEdit>
#include <algorithm>

namespace {

// Given as x, y, width and height: the area covers x 794 to 974 and y 26 to 266.
const QRect kPreviewAreaGeometry(794, 26, 181, 241);

} // namespace

temp_enc_kvd::temp_enc_kvd(const QString& user_path, const QString& user, ClientConnection* connection,
                           const std::vector<int>& codes, QWidget* opener)
    : parent_widget(opener), QS_user_path(user_path), QS_user(user), client_connection(connection),
      test_codes(codes) {
    build_form(opener);
    spinBox_code->setValue(propose_test_code(test_codes));
    logo_widgets_->apply_stored_logo(encuesta_param.QS_logo);
    connect_form_slots();
    connect_text_and_logo_slots();
    // Noted last, so that the proposed code and the other starting values do not count as typing
    // the user has yet to save.
    note_shown_definition();
}

temp_enc_kvd::temp_enc_kvd(const QString& user_path, const QString& user, ClientConnection* connection,
                           const encuesta_parameters& survey, const std::vector<int>& codes, QWidget* opener)
    : parent_widget(opener), QS_user_path(user_path), QS_user(user), client_connection(connection),
      encuesta_param(survey), editing(true), test_codes(codes) {
    // Copied before the preview below, which may change the logo name in encuesta_param; a later
    // save compares this copy with the server's.
    opened_survey_ = survey;
    build_form(opener);
    spinBox_code->setEnabled(false);
    logo_widgets_->apply_stored_logo(encuesta_param.QS_logo);
    // Must come before fill_fields: setting the count boxes there has to move the limits, and
    // setting the id box has to run check_use_id, which fill_fields does not call itself.
    connect_form_slots();
    // Loaded before the captions are watched: a stored caption over the limit shows whole until
    // the user next changes a caption.
    fill_fields();
    preview_mask_label();
    connect_text_and_logo_slots();
    note_shown_definition();
}

void temp_enc_kvd::build_form(QWidget* opener) {
    setupUi(this);
    center_child(opener, this);
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    apply_style();
    lineEdit_test_logo->hide();
    lineEdit_test_logo->setEnabled(false);
    preview_area = make_picture_area(this, kPreviewAreaGeometry);

    question_labels_ = {label_Q1, label_Q2, label_Q3, label_Q4,  label_Q5, label_Q6,
                        label_Q7, label_Q8, label_Q9, label_Q10, label_Q11};
    question_edits_ = {textEdit_Q_1, textEdit_Q_2, textEdit_Q_3, textEdit_Q_4,  textEdit_Q_5, textEdit_Q_6,
                       textEdit_Q_7, textEdit_Q_8, textEdit_Q_9, textEdit_Q_10, textEdit_Q_11};
    subject_labels_ = {label_S_1, label_S_2, label_S_3, label_S_4,  label_S_5,  label_S_6,
                       label_S_7, label_S_8, label_S_9, label_S_10, label_S_11, label_S_12};
    subject_edits_ = {textEdit_Q1_1, textEdit_Q1_2,  textEdit_Q1_3,  textEdit_Q1_4,
                      textEdit_Q1_5, textEdit_Q1_6,  textEdit_Q1_7,  textEdit_Q1_8,
                      textEdit_Q1_9, textEdit_Q1_10, textEdit_Q1_11, textEdit_Q1_12};
    // The arrays must be filled by now, since show_rows uses every pointer in them. One question
    // and one subject show at first.
    show_rows(question_labels_.data(), question_edits_.data(), kQuestionRows, 1);
    show_rows(subject_labels_.data(), subject_edits_.data(), kSubjectRows, 1);

    // Hidden until they are put into their scroll areas.
    preview_label = new QLabel(this);
    preview_label->hide();
    logo_label = new QLabel(this);
    logo_label->hide();
    logo_widgets_ = std::make_unique<LogoWidgets>(this, checkBox_logo, listWidget_logo, lineEdit_test_logo,
                                                  scrollArea_logo, logo_label);
    logo_widgets_->refresh_list();
}

void temp_enc_kvd::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("temp_enc_kvd")));
}

void temp_enc_kvd::connect_form_slots() {
    connect(pushButton_do, &QPushButton::clicked, this, &temp_enc_kvd::doSomething);
    connect(Button_cancel, &QPushButton::clicked, this, &temp_enc_kvd::close_widget);
    connect(spinBox1, &QSpinBox::valueChanged, this, &temp_enc_kvd::update_questions_form);
    connect(spinBox2, &QSpinBox::valueChanged, this, &temp_enc_kvd::update_subjects_form);
    connect(pushButton_preview, &QPushButton::clicked, this, &temp_enc_kvd::preview_mask_label);
    connect(checkBox_logo, &QCheckBox::stateChanged, this, &temp_enc_kvd::check_insert_logo);
    connect(checkBox, &QCheckBox::stateChanged, this, &temp_enc_kvd::check_use_id);
}

// Connected after the logo is applied, so selecting the stored logo does not preview it twice. On
// a stored survey it also comes after the load, so set_big_letters does not run during the first
// fill.
void temp_enc_kvd::connect_text_and_logo_slots() {
    for (QTextEdit* edit : subject_edits_)
        connect(edit, &QTextEdit::textChanged, this, &temp_enc_kvd::check_text_length);
    connect(listWidget_logo, &QListWidget::itemSelectionChanged, this, &temp_enc_kvd::preview_logo);
    // Without this policy Qt does not send customContextMenuRequested, and the logo menu would not
    // open.
    listWidget_logo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listWidget_logo, &QListWidget::customContextMenuRequested, this, &temp_enc_kvd::ShowContextMenu);
    connect(checkBox_big_letters, &QCheckBox::stateChanged, this, &temp_enc_kvd::set_big_letters);
}

// Rows count from 1, so row 1 is entry 0 and row 11 is entry 10. The row is not checked: the
// caller must stay within 1 to kQuestionRows.
QTextEdit* temp_enc_kvd::question_edit(int row) const {
    return question_edits_[row - 1];
}

QTextEdit* temp_enc_kvd::subject_edit(int row) const {
    return subject_edits_[row - 1];
}

void temp_enc_kvd::show_rows(QLabel* const* labels, QTextEdit* const* edits, int rows, int count) {
    // Hiding a row keeps its text: it shows again when the count grows.
    for (int k = 0; k < rows; ++k) {
        // With a count of 3, entries 0 to 2 show and the rest are hidden. A count of 0 hides every
        // row, and one above the number of rows shows them all.
        const bool shown = k < count;
        labels[k]->setVisible(shown);
        labels[k]->setEnabled(shown);
        edits[k]->setVisible(shown);
        edits[k]->setEnabled(shown);
    }
}

// The rows follow the value as given, but the limit is worked out from a value clamped to 1 to
// kMaxSurveyQuestions, so a stored count of 0 asks for the limit of one question.
void temp_enc_kvd::update_questions_form(int value) {
    show_rows(question_labels_.data(), question_edits_.data(), kQuestionRows, value);
    // A lower maximum lowers the subjects, which runs update_subjects_form in turn.
    spinBox2->setMaximum(max_survey_subjects(std::clamp(value, 1, kMaxSurveyQuestions)));
}

void temp_enc_kvd::update_subjects_form(int value) {
    show_rows(subject_labels_.data(), subject_edits_.data(), kSubjectRows, value);
    // Lowering this maximum below the current number of boxes pulls that number down too; raising
    // it again does not bring the old number back.
    spinBox_num_casillas->setMaximum(max_survey_boxes(std::clamp(value, 1, kMaxSurveySubjects)));
}

// Writes encuesta_param into the widgets, for the first load and for a reload. Of the logo it sets
// only the name field; the list and its preview are left to LogoWidgets.
void temp_enc_kvd::fill_fields() {
    // A stored code outside the range a new survey may take is shown as it is: the box is disabled.
    const int code = encuesta_param.QS_code_in.toInt();
    spinBox_code->setRange(std::min(code, spinBox_code->minimum()), std::max(code, spinBox_code->maximum()));
    spinBox_code->setValue(code);
    lineEdit_name->setText(encuesta_param.QS_name);
    const int questions = encuesta_param.QS_num_quest.toInt();
    const int subjects = encuesta_param.QS_num_ans.toInt();
    // Questions go first, then subjects, then boxes: each value sets the maximum of the next, and
    // a spin box cuts down a value above its current maximum.
    spinBox1->setValue(questions);
    spinBox2->setValue(subjects);
    spinBox_num_casillas->setValue(encuesta_param.QS_num_casillas_answers.toInt());
    checkBox->setChecked(encuesta_param.QS_use_id.toInt() == 1);
    checkBox_2->setChecked(encuesta_param.QS_use_code.toInt() == 1);
    // A reloaded test may take the big letters away.
    big_letters = encuesta_param.QS_big_letters.toInt() == 1 ? 1 : 0;
    // The member is set directly above because on the first load this box's signal is not
    // connected yet.
    checkBox_big_letters->setChecked(big_letters == 1);
    // A spin box sends valueChanged only when its value changes. A stored count equal to the one
    // already there would leave the rows and limits untouched without these two calls.
    update_questions_form(questions);
    update_subjects_form(subjects);
    // As plain text: a question such as "<b>1</b>" is kept as typed. A record short of texts
    // leaves the remaining edits empty.
    const int loaded_questions =
        std::min({questions, int(kQuestionRows), int(encuesta_param.vec_questions.size())});
    // With 5 questions counted but 3 texts in the record, the smallest of 5, 11 and 3 lets only
    // three edits be written.
    for (int k = 0; k < loaded_questions; ++k)
        question_edits_[k]->setPlainText(encuesta_param.vec_questions.at(k));
    const int loaded_subjects =
        std::min({subjects, int(kSubjectRows), int(encuesta_param.vec_subjects.size())});
    for (int k = 0; k < loaded_subjects; ++k)
        subject_edits_[k]->setPlainText(encuesta_param.vec_subjects.at(k));
    // Captions, title and statement are held as UTF-8 carrier text and need converting to show;
    // the questions and subjects above are plain text already.
    lineEdit_DNI->setText(from_utf8_qstring(encuesta_param.QS_id_title));
    lineEdit_CODE->setText(from_utf8_qstring(encuesta_param.QS_code_title));
    lineEdit_GROUP->setText(from_utf8_qstring(encuesta_param.QS_group_title));
    lineEdit_test_title->setText(from_utf8_qstring(encuesta_param.QS_test_title));
    // Puts the stored name back even when the logo store has no such file to select.
    lineEdit_test_logo->setText(encuesta_param.QS_logo);
    textEdit_instructions->setPlainText(from_utf8_qstring(encuesta_param.QS_test_enunciado));
    lineEdit_field_name_2->setText(from_utf8_qstring(encuesta_param.QS_field_name));
    lineEdit_field_surname_2->setText(from_utf8_qstring(encuesta_param.QS_field_surname));
    lineEdit_field_date_2->setText(from_utf8_qstring(encuesta_param.QS_field_date));
}

// Using the id switches the statement off. The edit is only disabled, so its text is still there
// when the box is cleared.
void temp_enc_kvd::check_use_id(int /*state*/) {
    statement_on = !checkBox->isChecked();
    textEdit_instructions->setEnabled(statement_on);
    label_8->setEnabled(statement_on);
    label_20->setEnabled(statement_on);
}

void temp_enc_kvd::set_big_letters(int state) {
    // Qt gives 0 for an unchecked box and 2 for a checked one; the member holds just 0 or 1.
    big_letters = state != 0 ? 1 : 0;
}

void temp_enc_kvd::close_widget() {
    close();
}

void temp_enc_kvd::select_logo() {
    logo_widgets_->add_logo();
}

void temp_enc_kvd::preview_logo() {
    logo_widgets_->preview_selected();
}

void temp_enc_kvd::ShowContextMenu(const QPoint& position) {
    logo_widgets_->show_menu(position);
}

void temp_enc_kvd::removeLogo() {
    logo_widgets_->remove_selected();
}

// Switching off blanks the chosen name, so after switching on again a logo has to be picked anew.
void temp_enc_kvd::check_insert_logo(int state) {
    logo_widgets_->set_logo_on(state != 0);
}
