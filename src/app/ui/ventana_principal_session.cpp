// Login and connection states, server messages, keep-alive and image upload.

#include "app/client_connection.h"
#include "app/network_watcher.h"
#include "app/server_address.h"
#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "app/test_list.h"
#include "app/ui/ventana_principal.h"
#include "app/ui/window_openers.h"
#include "app/user_files.h"
#include "link/wrong_passwords_notice.h"
#include "model/answer_key_use.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"
#include "model/ui/typing_windows.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMenuBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

namespace {

// "NULL" is what the server answers for a test it does not know; an editor opens on no such reply.
bool is_null_reply(const QString& payload) {
    return payload.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- Login and connection states ----------------------------------------------------------------

void VentanaPrincipal::check_user() {
    if (lineEdit_user->text().trimmed().isEmpty()) {
        prompts::current().message(this, prompts::Icon::Information, tr("Datos Vacios"), tr("User vacio"),
                                   QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!logged_out)
        return;
    // A link left from an earlier attempt ends here, before this attempt's name and password are kept;
    // that attempt is given up, not reported.
    awaiting_validation = false;
    login_answer_timer->stop();
    if (conn->isConnected())
        conn->disconnect();
    user = lineEdit_user->text();
    password = lineEdit_pass->text();
    pending_replies.clear();
    awaiting_validation = conn->connectToServer(server_host_in_force(), server_port_in_force(),
                                                lineEdit_user->text(), lineEdit_pass->text(), version());
    // Only a remembered password is needed after the login lines: "cre.c" is written once the login is
    // accepted.
    if (!remember_credentials_checked)
        password.clear();
    if (awaiting_validation)
        login_answer_timer->start();
    else
        prompts::warning(nullptr, tr("Error when connecting to the host"));
}

// Nothing came back on the link in time, or the network broke it: what to check is on this side.
void VentanaPrincipal::login_unanswered() {
    if (!give_up_login())
        return;
    prompts::warning_details(nullptr, tr("The server did not answer the login."),
                             tr("Please, check that this computer is connected to the network and that the "
                                "test server is running, then press Accept to try again."));
}

// The server was reached and ended the link without a word about the login.
void VentanaPrincipal::login_closed_by_server() {
    if (!give_up_login())
        return;
    prompts::warning_details(nullptr, tr("The server closed the connection before answering the login."),
                             tr("Please, press Accept to try again in a moment."));
}

bool VentanaPrincipal::give_up_login() {
    if (!awaiting_validation)
        return false;
    awaiting_validation = false;
    login_answer_timer->stop();
    password.clear();
    // A late answer must not sign in behind the user's back; the login frame stays as it is.
    conn->disconnect();
    return true;
}

void VentanaPrincipal::on_pushButton_login_cancel_clicked() {
    lineEdit_user->clear();
    lineEdit_pass->clear();
}

void VentanaPrincipal::accionLogOutLanzada() {
    const QMessageBox::StandardButton answer = prompts::current().message_with_details(
        nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"), tr("You are going to logout."),
        tr("Do you want to continue?"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    change_bg_color(0);
    reset_all_parameters();
    get_user_credentials();
}

void VentanaPrincipal::reset_all_parameters() {
    logged_out = true;
    awaiting_validation = false;
    login_answer_timer->stop();
    clear_test_tree();
    exam_type = 0;
    label_user->hide();
    frame_2->hide();
    lineEdit->clear();
    lineEdit_2->clear();
    frame_4->setEnabled(false);
    frame_4->hide();
    frame_submenu->setEnabled(false);
    frame_submenu->hide();
    label_test_name->hide();
    label_test_code->hide();
    preview_area->hide();
    frame_test_info->hide();
    pushButton_NEncuesta->setEnabled(false);
    treeWidget->hide();
    pushButton_NEncuesta->hide();
    menuBar()->hide();
    tool_bar->hide();
    on_pushButton_login_cancel_clicked();
    frame_login->show();
    frame_login_labels->show();
    checkBox_remember_credentials->show();
    label_login_create_account->show();
    scrollArea_logo_scorvo->show();
    scrollArea_logo_scorvo_2->hide();
    frame_advertise->hide();
    preview_active = false;
    n_questions = 0;
    answers_message = QStringLiteral("NULL");
    names_message = QStringLiteral("NULL");
    // Neither the next user nor the next test may find these.
    permutations.clear();
    persons.clear();
    password.clear();
    pending_replies.clear();
    form_pending = false;
    test_codes.clear();
    offline_notice_given = false;
    conn->disconnect();
}

void VentanaPrincipal::seDesconecto(ClientConnection*, QString) {
    // No reply of the closed link can come any more, and its login is over: closed before its answer,
    // by the server (a login whose lines did not reach it in time, a restart) or by a broken network.
    pending_replies.clear();
    if (awaiting_validation) {
        if (conn->closedByServer())
            login_closed_by_server();
        else
            login_unanswered();
        return;
    }
    if (logged_out) {
        password.clear();
        return;
    }
    if (correction_running) {
        link_lost_in_run = true;
        return;
    }
    reset_all_parameters();
    // The forms and editors keep what was typed beside the login frame; this one box says what they
    // have not saved.
    const QStringList unsaved = keep_typing_windows_over_sign_out();
    prompts::warning(nullptr,
                     (QStringList{tr("The connection with the server has been lost. Please try to connect it "
                                     "again.")} +
                      unsaved)
                         .join(QStringLiteral("\n\n")));
}

void VentanaPrincipal::red_desconectada(bool is_online) {
    if (!is_online) {
        if (offline_notice_given)
            return;
        offline_notice_given = true;
        prompts::warning(nullptr,
                         tr("The connection with the server has been lost. Please try to connect it again."));
        return;
    }
    setEnabled(true);
    offline_notice_given = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setEnabled(true);
}

void VentanaPrincipal::check_connection() {
    prompts::current().message(nullptr, prompts::Icon::Information, QString(),
                               tr("Estado de conexión: ") + QString::number(conn->socketState()),
                               QMessageBox::Ok, QMessageBox::Ok);
}

// ---- Server messages ----------------------------------------------------------------------------

void VentanaPrincipal::procesarMensaje(ClientConnection*, QString command, QString message) {
    if (command == kCmdValidation) {
        if (message == kServerBusyNotice)
            tell_server_busy();
        else if (const std::optional<WrongPasswordsNotice> refusal = read_wrong_passwords_notice(message))
            tell_too_many_wrong_passwords(*refusal);
        else
            show_server_notice(message);
        return;
    }
    if (command == kCmdNotConnected) {
        refuse_login();
        return;
    }
    if (command == kCmdUserPath) {
        accept_login(message);
        return;
    }
    // The rest speaks of a signed-in user's tests: nothing of it counts before the login is accepted.
    if (logged_out)
        return;
    if (command == kCmdUserExams)
        take_test_list(message);
    else if (command == kCmdUserExDate && !message.isEmpty())
        set_exams_date_from_bbdd(message);
    else if (command == kCmdUserExAns)
        take_answer_keys(message);
    else if (command == kCmdUserExNam)
        take_people(message);
}

void VentanaPrincipal::show_server_notice(const QString& notice) {
    if (notice.size() > 2) {
        frame_advertise->show();
        lineEdit_advertise->setText(notice);
    } else {
        frame_advertise->hide();
    }
}

void VentanaPrincipal::refuse_login() {
    if (awaiting_validation) {
        awaiting_validation = false;
        password.clear();
    }
    prompts::warning(nullptr,
                     tr("User not identified. Please, try again with the correct user and password"));
}

// The server closes the link after this notice; the login may simply be tried again.
void VentanaPrincipal::tell_server_busy() {
    if (awaiting_validation) {
        awaiting_validation = false;
        password.clear();
    }
    prompts::warning(nullptr, tr("The server is busy, try again in a moment."));
}

// The server did not check the password: too many wrong ones were tried lately. It closes the link
// after this notice; the user is told from when a login may be tried again.
void VentanaPrincipal::tell_too_many_wrong_passwords(const WrongPasswordsNotice& refusal) {
    if (awaiting_validation) {
        awaiting_validation = false;
        password.clear();
    }
    const QString at =
        retry_clock_time(QTime::currentTime(), refusal.seconds).toString(QStringLiteral("HH:mm:ss"));
    prompts::warning(nullptr, refusal.from == WrongPasswordsFrom::User
                                  ? tr("Too many wrong passwords were tried for this user. Please, try "
                                       "again at %1.")
                                        .arg(at)
                                  : tr("Too many wrong passwords were tried from this computer's network "
                                       "address. Please, try again at %1.")
                                        .arg(at));
}

// Only the answer to this window's own login lines signs a user in.
void VentanaPrincipal::accept_login(const QString& path) {
    if (!awaiting_validation)
        return;
    awaiting_validation = false;
    scrollArea_logo_scorvo->hide();
    scrollArea_logo_scorvo_2->show();
    frame_login->hide();
    frame_login_labels->hide();
    checkBox_remember_credentials->hide();
    label_login_create_account->hide();
    treeWidget->show();
    menuBar()->show();
    tool_bar->show();
    user_path = path;
    label_user->setText(tr("User: ") + user);
    label_user->show();
    label_test_name->show();
    label_test_code->show();
    logged_out = false;
    // A folder that cannot be made shows up when a test is corrected; the login goes on.
    make_user_tests_folder(user);
    if (remember_credentials_checked)
        save_user_credentials();
    get_user_config();
    resume_typing_windows(user);
}

void VentanaPrincipal::take_test_list(QString& list) {
    treeWidget->show();
    menuBar()->show();
    tool_bar->show();
    // An empty list leaves no test to look for: the last one listed may have just been deleted.
    if (list.isEmpty()) {
        clear_test_tree();
        test_records.clear();
    } else {
        accionAbrirLanzada_bbdd(list);
    }
    forget_current_test();
    preview_area->hide();
    frame_test_info->hide();
    select_test_after_list();
    find_test_folders();
}

void VentanaPrincipal::take_answer_keys(const QString& payload) {
    if (!reply_is_about_current_test(PendingReplies::Kind::AnswerKeys))
        return;
    answers_message = payload;
    permutations.clear();
    if (!answers_message.isEmpty())
        parse_permutations(answers_message, use_code, use_group, permutations);
    if (!form_pending || wanted_editor != PendingReplies::Kind::AnswerKeys || is_null_reply(payload))
        return;
    n_questions = record_field(current_test.record, 2).trimmed().toInt();
    if (use_code == 1 || use_group == 1)
        request_answer_keys_editor(list_editor_request(payload));
    else if (exam_type == 1)
        prompts::warning_details(nullptr,
                                 tr("Your test does not have code or group to define a permutation."),
                                 UnmarkedTestTexts::explanation());
    else
        prompts::warning(nullptr, tr("Your test does not have code or group to define a permutation."));
    form_pending = false;
}

void VentanaPrincipal::take_people(const QString& payload) {
    if (!reply_is_about_current_test(PendingReplies::Kind::People))
        return;
    names_message = payload;
    persons.clear();
    if (!names_message.isEmpty())
        parse_names(names_message, use_code, use_group, persons);
    if (!form_pending || wanted_editor != PendingReplies::Kind::People || is_null_reply(payload))
        return;
    n_questions = record_field(current_test.record, 2).trimmed().toInt();
    if (current_test.use_id == 1)
        request_people_editor(list_editor_request(payload));
    else
        prompts::warning(
            nullptr,
            tr("Your test does not have ID for evaluated people to insert the corresponding names."));
    form_pending = false;
}

// Each reply answers the oldest request of its kind still unanswered; one about another test than the
// current one (or with none current) is dropped whole.
bool VentanaPrincipal::reply_is_about_current_test(PendingReplies::Kind kind) {
    const std::optional<QString> code = pending_replies.answered(kind);
    return code && has_current_test() && *code == current_test.code;
}

ListEditorRequest VentanaPrincipal::list_editor_request(const QString& stored_rows) {
    ListEditorRequest request;
    request.stored_rows = stored_rows;
    request.test_record = current_test.record;
    request.test_type = exam_type;
    request.test_code = current_test.code;
    request.use_id = 1;
    request.use_code = use_code;
    request.use_group = use_group;
    request.num_questions = n_questions;
    request.num_answers = exam_type == 1 ? exam_parameters.QS_num_answers.trimmed().toInt()
                                         : encuesta_parameters.QS_num_ans.trimmed().toInt();
    request.keys = permutations;
    request.people = persons;
    request.user = user;
    request.connection = conn;
    request.main_window = this;
    return request;
}

// ---- Keep-alive ---------------------------------------------------------------------------------

void VentanaPrincipal::start_timer() {
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("keep_alive_timer"));
    connect(timer, &QTimer::timeout, this, &VentanaPrincipal::send_to_server_Iam_here);
    timer->start(400000);
}

void VentanaPrincipal::send_to_server_Iam_here() {
    conn->send(keep_alive_request(user));
}

// ---- Image upload -------------------------------------------------------------------------------

void VentanaPrincipal::send_image_to_server() {
    QImageReader reader(QStringLiteral("logo32.png"));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    QByteArray png;
    if (!picture.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const QByteArray block = image_block(png);
    const auto show_size = [](const char* text, qsizetype size) {
        prompts::current().message(nullptr, prompts::Icon::Information, QString(),
                                   QString::fromLatin1(text) + QString::number(size), QMessageBox::Ok,
                                   QMessageBox::Ok);
    };
    // The sizes as the message grows: length field, key, picture, terminator, length written.
    show_size("Image size after image size : ", 4);
    show_size("Image size after IMG: and image size : ", 8);
    show_size("Image size after save image, IMG: and image size : ", 8 + png.size());
    show_size("Image size after save image, IMG: and image size final: ", block.size());
    show_size("Image size after save image, IMG: and image size final and writing into the first position: ",
              block.size());
    conn->sendBytes(block);
}
