/*
 * Runs the form that creates or edits an exam: it fills the widgets, draws the answer sheet as a
 * preview and sends the definition to the server. exam_from_widgets is the one reader of the
 * fields, and preview, save and the search for unsaved typing all start from it. In edit mode
 * exam_param holds the stored exam shown in the form, while opened_exam_ keeps it as it was read,
 * to notice that the server's copy has changed since. A save passes the local checks, then for an
 * edit the comparison with the server, and ends in send_and_close.
 */
#include "forms/ui/exam_form.h"

#include "app/server_protocol.h"
#include "app/stored_copy.h"
#include "forms/definition_checks.h"
#include "forms/definition_texts.h"
#include "forms/logo_store.h"
#include "forms/ui/definition_prompts.h"
#include "forms/ui/definition_widgets.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/stored_definition_check.h"
#include "model/answer_key_use.h"
#include "model/conversions.h"
#include "model/exam_sheet_builders.h"
#include "model/global_settings.h"
#include "model/sheet_geometry.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace {

const QRect kPreviewAreaGeometry(704, 27, 181, 241);
// set_limit_questions switches between these two as checkBox_4 changes.
constexpr int kQuestionsMaximum = 128;
constexpr int kQuestionsMaximumCorrectFile = 64;

} // namespace

// The part common to both public constructors. It connects no slots, because a new exam and a
// stored one need them connected at different moments.
myQtApp::myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
                 const std::vector<int>& codes, QWidget* opener)
    : parent_widget(opener), QS_user(user), QS_user_path(user_path), client_connection(connection),
      test_codes(codes) {
    setupUi(this);
    center_child(opener, this);
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    apply_style();
    // Hidden, yet in use: exam_from_widgets and sheet_image read the logo's file name from this
    // field.
    lineEdit_test_logo->hide();
    lineEdit_test_logo->setEnabled(false);

    preview_area = make_picture_area(this, kPreviewAreaGeometry);

    // Hidden until they are put into their scroll areas.
    preview_label = new QLabel(this);
    preview_label->hide();
    logo_label = new QLabel(this);
    logo_label->hide();
    // Comes after the label is made, since it works on the widgets handed to it here.
    logo_widgets_ = std::make_unique<LogoWidgets>(this, checkBox_logo, listWidget_logo, lineEdit_test_logo,
                                                  scrollArea_logo, logo_label);
    logo_widgets_->refresh_list();
}

// Opens the form for a new test with a proposed code. The definition is noted last, so that the
// proposed code and the default values do not count as something the user typed.
myQtApp::myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
                 const std::vector<int>& codes, bool correct_file, QWidget* opener)
    : myQtApp(user_path, user, connection, codes, opener) {
    spinBox_code->setValue(propose_test_code(test_codes));
    logo_widgets_->apply_stored_logo(exam_param.QS_logo);
    checkBox_4->hide();
    checkBox_4->setChecked(correct_file);
    // Called by hand, because the slots are not connected yet and setting the check box did not
    // reach it.
    set_limit_questions(checkBox_4->checkState());
    connect_slots();
    note_shown_definition();
}

myQtApp::myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
                 const exam_parameters& exam, const std::vector<int>& codes, QWidget* opener)
    : myQtApp(user_path, user, connection, codes, opener) {
    editing = true;
    exam_param = exam;
    // exam_param does not stay as read: sheet_image writes the logo's name into it. The comparison
    // with the server needs this separate copy.
    opened_exam_ = exam;
    spinBox_code->setEnabled(false);
    logo_widgets_->apply_stored_logo(exam_param.QS_logo);
    // Connected before the fields are filled, so that the question count and checkBox_4 adjust the
    // limits of the spin boxes while fill_fields sets them.
    connect_slots();
    fill_fields();
    preview_mask_label();
    note_shown_definition();
}

void myQtApp::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("myQtApp")));
}

// To be called once for each form: a second call would connect the slots again and run them twice
// for each signal.
void myQtApp::connect_slots() {
    connect(pushButton_do, &QPushButton::clicked, this, &myQtApp::doSomething);
    connect(Button_cancel, &QPushButton::clicked, this, &myQtApp::cancel_new_exam);
    connect(pushButton_preview, &QPushButton::clicked, this, &myQtApp::preview_mask_label);
    connect(spinBox1, &QSpinBox::valueChanged, this, &myQtApp::update_answers_max);
    connect(listWidget_logo, &QListWidget::itemSelectionChanged, this, &myQtApp::preview_logo);
    connect(checkBox_logo, &QCheckBox::stateChanged, this, &myQtApp::check_insert_logo);
    connect(checkBox, &QCheckBox::stateChanged, this, &myQtApp::check_use_id);
    connect(checkBox_4, &QCheckBox::stateChanged, this, &myQtApp::set_limit_questions);
    connect(checkBox_big_letters, &QCheckBox::stateChanged, this, &myQtApp::set_big_letters);
    // The list sends customContextMenuRequested only under this policy.
    listWidget_logo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listWidget_logo, &QListWidget::customContextMenuRequested, this, &myQtApp::ShowContextMenu);
}

// Serves the opening of a stored exam and its reload from the server, so it must set each field
// again and not rely on what the widgets held before.
void myQtApp::fill_fields() {
    // A stored code outside the range a new test may take is shown as it is: the box is disabled.
    const int code = exam_param.QS_code_in.toInt();
    // A spin box forces a value into its range. With 1111 as the first code, a stored 900 would
    // show as 1111; the range is widened to start at 900 instead.
    spinBox_code->setRange(std::min(code, kFirstFormTestCode), std::max(code, kLastFormTestCode));
    spinBox_code->setValue(code);
    lineEdit_name->setText(exam_param.QS_name);
    // Kept apart from the spin boxes, which may cut the values down to what the sheet can hold.
    stored_questions_ = exam_param.QS_num_quest.toInt();
    stored_answers_ = exam_param.QS_num_answers.toInt();
    spinBox1->setValue(stored_questions_);
    spinBox2->setValue(stored_answers_);
    checkBox->setChecked(exam_param.QS_use_id.toInt() == 1);
    checkBox_2->setChecked(exam_param.QS_use_code.toInt() == 1);
    checkBox_4->setChecked(exam_param.QS_correct_file.toInt() == 1);
    // A reloaded test may take the big letters away.
    big_letters = exam_param.QS_big_letters.toInt() == 1 ? 1 : 0;
    checkBox_big_letters->setChecked(big_letters == 1);
    lineEdit_DNI->setText(from_utf8_qstring(exam_param.QS_id_title));
    lineEdit_CODE->setText(from_utf8_qstring(exam_param.QS_code_title));
    lineEdit_GROUP->setText(from_utf8_qstring(exam_param.QS_group_title));
    lineEdit_test_title->setText(from_utf8_qstring(exam_param.QS_test_title));
    lineEdit_test_logo->setText(exam_param.QS_logo);
    // As plain text: a statement such as "<b>x</b>" is kept as typed.
    textEdit_instructions->setPlainText(from_utf8_qstring(exam_param.QS_test_enunciado));
    lineEdit_field_name->setText(from_utf8_qstring(exam_param.QS_field_name));
    lineEdit_field_surname->setText(from_utf8_qstring(exam_param.QS_field_surname));
    lineEdit_field_date->setText(from_utf8_qstring(exam_param.QS_field_date));
    // Must follow the setting of checkBox_4, which can lower both counts. An exam stored with 100
    // questions and a correction file ends with 64 in the box, so the flag is set and the save
    // asks first.
    counts_lost_ = spinBox1->value() != stored_questions_ || spinBox2->value() != stored_answers_;
}

// Lowering the maximum also lowers a current value above it, so more questions can reduce the
// answers without the user touching that box.
void myQtApp::update_answers_max(int questions) {
    spinBox2->setMaximum(exam_answers_maximum(questions, checkBox_4->checkState() == Qt::Checked));
}

void myQtApp::set_limit_questions(int state) {
    // This sends valueChanged only if the count itself has to drop. With 40 questions, a change of
    // maximum from 128 to 64 sends nothing, which is why the answers are updated directly below.
    spinBox1->setMaximum(state != 0 ? kQuestionsMaximumCorrectFile : kQuestionsMaximum);
    // The correction file's columns hold half as many questions: its answers maximum differs.
    update_answers_max(spinBox1->value());
}

// The statement can be edited only while checkBox is off. Its text stays in the disabled field and
// returns when the box is cleared, but exam_from_widgets leaves it out meanwhile.
void myQtApp::check_use_id(int /*state*/) {
    statement_on = !checkBox->isChecked();
    textEdit_instructions->setEnabled(statement_on);
    label_8->setEnabled(statement_on);
    label_19->setEnabled(statement_on);
}

void myQtApp::set_big_letters(int state) {
    big_letters = state != 0 ? 1 : 0;
}

void myQtApp::cancel_new_exam() {
    close();
}

// Makes the same choice as exam_from_widgets: an edited exam keeps its stored code, whatever the
// disabled box shows.
int myQtApp::form_code() const {
    return editing ? exam_param.QS_code_in.toInt() : spinBox_code->value();
}

exam_parameters myQtApp::exam_from_widgets() const {
    exam_parameters exam;
    // The stored text is passed on unchanged when editing. Going through the spin box would turn a
    // code such as "0900" into "900", which is another text.
    exam.QS_code_in = editing ? exam_param.QS_code_in : QString::number(spinBox_code->value());
    exam.QS_num_quest = QString::number(spinBox1->value());
    exam.QS_num_answers = QString::number(spinBox2->value());
    exam.QS_use_id = flag_of(checkBox);
    // One check box drives both this flag and the group flag below.
    exam.QS_use_code = flag_of(checkBox_2);
    exam.QS_use_group = flag_of(checkBox_2);
    exam.QS_correct_file = flag_of(checkBox_4);
    exam.QS_name = lineEdit_name->text();
    exam.QS_test_type = QStringLiteral("1");
    exam.QS_id_title = caption_text(lineEdit_DNI->text());
    exam.QS_code_title = caption_text(lineEdit_CODE->text());
    exam.QS_group_title = caption_text(lineEdit_GROUP->text());
    exam.QS_test_title = caption_text(lineEdit_test_title->text());
    // A statement that is switched off goes out as a single space, not as the text still in the
    // field.
    exam.QS_test_enunciado =
        statement_on ? caption_text(textEdit_instructions->toPlainText()) : QStringLiteral(" ");
    exam.QS_logo = blank_if_empty(lineEdit_test_logo->text());
    exam.QS_field_name = caption_text(lineEdit_field_name->text());
    exam.QS_field_surname = caption_text(lineEdit_field_surname->text());
    exam.QS_field_date = caption_text(lineEdit_field_date->text());
    exam.QS_big_letters = big_letters == 1 ? QStringLiteral("1") : QStringLiteral("0");
    return exam;
}

// Uses the request line as a snapshot of all the fields it carries. The empty user and the fixed
// flag must be the same here and in holds_unsaved_typing, or the two lines would differ with
// nothing typed.
void myQtApp::note_shown_definition() {
    shown_definition_ = exam_definition_request(QString(), exam_from_widgets(), true);
}

// Compares contents, not keystrokes: a name that was changed and then typed back as it was leaves
// nothing unsaved.
bool myQtApp::holds_unsaved_typing() const {
    return exam_definition_request(QString(), exam_from_widgets(), true) != shown_definition_;
}

QString myQtApp::unsaved_typing_text() const {
    return unsaved_definition_text(editing, exam_param.QS_name, lineEdit_name->text());
}

// With clears_preview, an unfilled form also stops clicks on the preview from opening the large
// sheet; a problem with the code leaves them working. The box, if there is one, comes from
// definition_input_passes.
bool myQtApp::input_passes(bool clears_preview) {
    const DefinitionProblem problem =
        check_definition_input(form_code(), lineEdit_name->text(), {spinBox1->value(), spinBox2->value()},
                               test_codes, editing, exam_param.QS_code_in.toInt(), deleted_test_codes);
    if (problem == DefinitionProblem::NotFilled && clears_preview)
        preview_shown = false;
    return definition_input_passes(problem);
}

// Draws the sheet from exam, but takes the big letters from the member and the logo from its
// field. The picture is therefore consistent only for an exam just read from the widgets, as the
// callers here do.
QImage myQtApp::sheet_image(const exam_parameters& exam) {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    create_exam_template_image(exam.QS_code_in.toLatin1(), exam.QS_name.toLatin1(), exam.QS_num_quest.toInt(),
                               exam.QS_num_answers.toInt(), exam.QS_use_id == QLatin1String("1"),
                               exam.QS_use_code == QLatin1String("1"),
                               exam.QS_use_group == QLatin1String("1"), exam_sheet_texts(exam),
                               exam.QS_correct_file == QLatin1String("1"), big_letters, true, sheet);
    exam_param.QS_logo = lineEdit_test_logo->text();
    // The logo is painted last, over the finished sheet. A name that is too short to be a logo's
    // leaves the sheet without one.
    if (exam_param.QS_logo.size() >= kShortestLogoName)
        paint_logo_into_sheet(kLogoFolder + exam_param.QS_logo, &sheet);
    return sheet;
}

void myQtApp::preview_mask_label() {
    if (!input_passes(true))
        return;
    preview_shown = true;
    show_picture(preview_label, preview_area, sheet_image(exam_from_widgets()));
}

// Draws the sheet anew from the fields, so after further typing the large view can differ from the
// small preview that was clicked.
void myQtApp::show_mask() {
    if (!input_passes(false))
        return;
    template_viewer = new ImageViewer(sheet_image(exam_from_widgets()), this);
    show_definition_window(template_viewer, this);
}

void myQtApp::mousePressEvent(QMouseEvent* event) {
    // Both the click and the area's geometry are in the form's coordinates, so they compare
    // directly. Before a first successful preview a click does nothing.
    if (event->button() == Qt::LeftButton && preview_shown &&
        within_picture(event->position(), preview_area->geometry()))
        show_mask();
}

// Asks only when fill_fields could not show the stored counts. For an exam stored with 100
// questions and cut to 64, the box names both numbers, and a refusal stops the save with the form
// still open.
bool myQtApp::confirm_changed_counts() {
    if (!counts_lost_)
        return true;
    return prompts::confirm(nullptr, tr("This test was stored with %1 questions and %2 answers per question, "
                                        "which its answer sheet cannot hold. Do you want to save it with %3 "
                                        "questions and %4 answers?")
                                         .arg(stored_questions_)
                                         .arg(stored_answers_)
                                         .arg(spinBox1->value())
                                         .arg(spinBox2->value()));
}

void myQtApp::doSomething() {
    if (!input_passes(false))
        return;
    const exam_parameters exam = exam_from_widgets();
    // Evaluated from left to right and stopped at the first failure, so the user gets one box at a
    // time and is not asked about the counts when the save cannot go ahead anyway.
    if (!names_can_be_sent(exam.QS_name, exam.QS_logo) || !signed_in_to_save(client_connection, QS_user) ||
        !confirm_changed_counts())
        return;
    if (!editing) {
        send_and_close(exam);
        return;
    }
    // The server's copy is compared with the exam as opened, not with the fields, which differ by
    // the user's own changes. The handler holds a copy of exam, so what goes out is what the form
    // held when the button was pressed.
    check_stored_definition(
        this, pushButton_do, client_connection, QS_user, exam.QS_code_in,
        [this](const TestSelection& stored) { return same_definition(stored.exam, opened_exam_); },
        [this, exam](StoredDefinitionChoice choice, const TestSelection& stored) {
            // Reload replaces what was typed with the server's copy and makes it the new base for
            // later comparisons. Keep and Unread send nothing and leave the form open; the
            // remaining choices send the user's version.
            if (choice == StoredDefinitionChoice::Reload) {
                exam_param = stored.exam;
                opened_exam_ = stored.exam;
                fill_fields();
                note_shown_definition();
            } else if (choice != StoredDefinitionChoice::Keep && choice != StoredDefinitionChoice::Unread) {
                send_and_close(exam);
            }
        });
}

void myQtApp::send_and_close(const exam_parameters& exam) {
    // A new test's code was free: the folders a deleted test of that code left here are told apart
    // before the test exists on the server, so that no list of tests can take them for its folder.
    const SetAside set_aside =
        editing ? SetAside() : set_aside_deleted_test_folders(QS_user, exam.QS_code_in, exam.QS_name);
    // After a failed send the form stays open with its fields, so the user can press the button
    // again.
    if (!send_definition(client_connection, exam_definition_request(QS_user, exam, editing)))
        return;
    // Saved all the same: the test may be printed to be read only, but the user must know before the
    // sheets go out that they will never carry a mark. An edit says it when it takes them away.
    if (!takes_answer_keys(exam) && (!editing || takes_answer_keys(opened_exam_)))
        prompts::information_details(this, UnmarkedTestTexts::saved(), UnmarkedTestTexts::explanation());
    if (editing) {
        // exam_param still holds the stored name here, which makes it the old name of the rename.
        // The wait for the answer does not need this form, so it can close right after.
        move_test_folder_once_saved(client_connection, QS_user, exam.QS_code_in, exam_param.QS_name,
                                    exam.QS_name);
        close();
        return;
    }
    const QImage sheet = sheet_image(exam);
    // The result is not used: the definition has already been sent, and the user has been told of
    // folders that could not be made. The sheet is shown in either case.
    create_test_folders_and_tell(QS_user, exam.QS_code_in, exam.QS_name, set_aside);
    template_viewer = new ImageViewer(sheet, this);
    show_definition_window(template_viewer, nullptr);
    close();
}

void myQtApp::select_logo() {
    logo_widgets_->add_logo();
}

void myQtApp::preview_logo() {
    logo_widgets_->preview_selected();
}

void myQtApp::ShowContextMenu(const QPoint& position) {
    logo_widgets_->show_menu(position);
}

void myQtApp::removeLogo() {
    logo_widgets_->remove_selected();
}

// A nonzero state, partly checked included, turns the logo on.
void myQtApp::check_insert_logo(int state) {
    logo_widgets_->set_logo_on(state != 0);
}
