// The test tree, the test records it holds and the current test.

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "app/test_folder_identity.h"
#include "app/test_folders.h"
#include "app/test_list.h"
#include "app/ui/ventana_principal.h"
#include "app/ui/window_openers.h"
#include "app/upload_confirmation.h"
#include "model/global_settings.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/my_qtreewidgetitem.h"
#include "model/ui/prompts.h"
#include "results/ui/combine_results.h"

#include <QFileInfo>

namespace {

// Item types of the tree: a test's row, and the rows under it that hold the test's record.
constexpr int test_row_type = 0;
constexpr int field_row_type = 1111;
// Where a test row keeps its place in the server's list (column 0).
constexpr int kListIndexRole = Qt::UserRole;

// The test's record, as its field rows hold it.
QStringList record_of_row(const QTreeWidgetItem* row) {
    QStringList record;
    for (int k = 0; k < row->childCount(); ++k)
        record << row->child(k)->text(0);
    return record;
}

// A request to one of the windows that work on the user's tests, with the session's part filled in.
template <typename Request> Request session_request(VentanaPrincipal* window) {
    Request request;
    request.user_path = window->user_path;
    request.user = window->user;
    request.test_codes = window->test_codes;
    request.connection = window->conn;
    request.main_window = window;
    return request;
}

} // namespace

// ---- The tree -----------------------------------------------------------------------------------

void VentanaPrincipal::accionAbrirLanzada_bbdd(QString& message) {
    treeWidget->setSortingEnabled(false);
    clear_test_tree();
    test_codes.clear();
    test_records = test_records_from_list(user_path, message);
    for (const ListedTest& test : listed_tests(test_records)) {
        auto* row = new my_QTreeWidgetItem(treeWidget, test_row_type);
        row->setText(0, record_field(test.record, 8));
        row->setText(1, record_field(test.record, 1));
        row->setData(0, kListIndexRole, test.list_index);
        for (const QString& field : test.record)
            (new my_QTreeWidgetItem(row, field_row_type))->setText(0, field);
        test_codes << record_test_code(test.record);
    }
}

// Each test row takes the date of its place in the server's list, wherever sorting has moved it.
void VentanaPrincipal::set_exams_date_from_bbdd(QString& message) {
    treeWidget->setSortingEnabled(false);
    const QStringList dates = split_test_dates(message);
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = treeWidget->topLevelItem(i);
        const int index = row->data(0, kListIndexRole).toInt();
        if (index < dates.size())
            row->setText(2, dates.at(index));
    }
    treeWidget->setSortingEnabled(true);
}

// The rows go, and with them any pointer to the current test's row and any editor waiting for it.
void VentanaPrincipal::clear_test_tree() {
    selected_item = nullptr;
    form_pending = false;
    treeWidget->clear();
}

void VentanaPrincipal::forget_current_test() {
    exam_type = 0;
    permutations.clear();
    persons.clear();
}

// Rows are still in the server's order here: the dates that sort them come next.
void VentanaPrincipal::select_test_after_list() {
    QStringList row_codes;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
        row_codes << treeWidget->topLevelItem(i)->text(1);
    const ListSelection selection =
        choose_test_after_list(row_codes, QString::fromLatin1(exam_code.data(), qsizetype(exam_code.size())),
                               reselect_pending, select_last_pending);
    reselect_pending = selection.reselect_pending;
    select_last_pending = selection.select_last_pending;
    if (selection.row < 0)
        return;
    QTreeWidgetItem* row = treeWidget->topLevelItem(selection.row);
    treeWidget->setCurrentItem(row);
    load_selected_exam(row);
}

// A rename whose answer was lost (link cut, program ended) left the test's folder under its old name;
// the list says the name the server kept. Other folders of a test's code are left as they are: they
// may be a deleted test's, whose code a new test has taken.
void VentanaPrincipal::find_test_folders() {
    const auto absolute = [](const QStringList& paths) {
        QStringList folders;
        for (const QString& path : paths)
            folders << QFileInfo(path).absoluteFilePath();
        return folders.join(QStringLiteral(", "));
    };
    QStringList renamed;
    QStringList elsewhere;
    for (const ListedTest& test : listed_tests(test_records)) {
        const QString code = record_field(test.record, 1);
        const QString name = record_field(test.record, 8);
        const TestFolderSearch search = find_test_folder(user, code, name);
        if (search.outcome == TestFolderSearch::Outcome::Renamed) {
            first_telling_of(search.elsewhere);
            renamed << tr("The folder of the test \"%1\" (code %2) had an old name of the test: it has been "
                          "renamed, with its scanned tests and results, to %3")
                           .arg(name, code, absolute({search.folder}));
        }
        if (search.outcome == TestFolderSearch::Outcome::Elsewhere && first_telling_of(search.elsewhere))
            elsewhere << tr("Scanned tests or results of the test \"%1\" (code %2) are in %3, under an old "
                            "name of the test. The test's own folder is %4")
                             .arg(name, code, absolute(search.elsewhere), absolute({search.folder}));
        if (!search.set_aside.isEmpty()) {
            first_telling_of(search.set_aside);
            renamed
                << tr("Scanned tests or results of a deleted test that had the code %2 were in the folder "
                      "of the test \"%1\": they have been moved to %3, apart from it.")
                       .arg(name, code, absolute(search.set_aside));
        }
        if (!search.bad_records.isEmpty() && first_telling_of(search.bad_records)) {
            QStringList records;
            for (const QString& folder : std::as_const(search.bad_records))
                records << test_folder_identity_path(folder);
            elsewhere << tr("%1 is not a test folder's record as this program writes it (it may be a link or "
                            "a pipe): it was neither read nor changed.")
                             .arg(absolute(records));
        }
        if (!search.not_known.isEmpty() && first_telling_of(search.not_known))
            elsewhere << tr("Scanned tests or results of the code %2 are in %3, which nothing shows to be "
                            "the folder of the test \"%1\": it may be a deleted test's. It is left as it is. "
                            "The test's own folder is %4")
                             .arg(name, code, absolute(search.not_known), absolute({search.folder}));
    }
    const QString text = (renamed + elsewhere).join(QStringLiteral("\n\n"));
    if (!elsewhere.isEmpty())
        prompts::warning(this, text);
    else if (!renamed.isEmpty())
        prompts::information(this, text);
}

// ---- Commands on the whole test -----------------------------------------------------------------

bool VentanaPrincipal::refuse_without_test(const QString& text) {
    if (has_current_test())
        return false;
    prompts::information(this, text, tr("Test not found"));
    return true;
}

void VentanaPrincipal::accionNuevoLanzada_encuesta() {
    cancel_f2();
    // A re-selection still pending (an editor or form closed without saving brings no list) must not
    // take the new test's place.
    reselect_pending = false;
    select_last_pending = true;
    NewTestChooserRequest request = session_request<NewTestChooserRequest>(this);
    // An empty list keeps the codes it had (deleted tests'), which the server frees at the next sign-in.
    QList<int> listed;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
        listed << treeWidget->topLevelItem(i)->text(1).toInt();
    for (const int code : std::as_const(test_codes))
        if (!listed.contains(code))
            request.deleted_test_codes << code;
    request_new_test_chooser(request);
}

void VentanaPrincipal::edit_exam() {
    if (refuse_without_test(tr("Select a test to edit.")))
        return;
    if (!treeWidget->selectedItems().isEmpty())
        reselect_pending = true;
    if (exam_type == 1) {
        ExamFormRequest request = session_request<ExamFormRequest>(this);
        request.exam = exam_parameters;
        request_exam_form(request);
    } else {
        SurveyFormRequest request = session_request<SurveyFormRequest>(this);
        request.survey = encuesta_parameters;
        request_survey_form(request);
    }
}

// The test stays current: it leaves the tree with the list the server sends back.
void VentanaPrincipal::delete_exam_from_bbdd() {
    if (refuse_without_test(tr("You can not delete anything.")))
        return;
    const QMessageBox::StandardButton answer = prompts::current().message_with_details(
        nullptr, prompts::Icon::Warning, QStringLiteral("ScorVO"), tr("The file is going to be deleted."),
        tr("Do you want to continue?"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // Marked before the deletion is sent: a program ended before the server's answer leaves no folder
    // of the test for a later test of its code to take.
    const DeletionMarks marks = mark_test_folders_for_deletion(user, current_test.code, current_test.name);
    if (conn->send(delete_test_request(user, current_test.code)))
        tell_deleted_test_folders(current_test.code, current_test.name, marks);
    else
        unmark_refused_deletion(marks, current_test.code);
    cancel_f2();
}

// The server's answer settles the marks: a refused deletion takes them back. Once the test is deleted,
// the teacher is told where its scans and results stay, or which folders could not be marked.
void VentanaPrincipal::tell_deleted_test_folders(const QString& code, const QString& name,
                                                 const DeletionMarks& marks) {
    auto* answer = new UploadConfirmation(conn, kUploadAnswerMs, conn);
    connect(
        answer, &UploadConfirmation::answered, answer,
        [answer, code, name, marks](UploadConfirmation::Outcome outcome, const QString&) {
            answer->deleteLater();
            if (outcome == UploadConfirmation::Outcome::Refused) {
                unmark_refused_deletion(marks, code);
                return;
            }
            if (outcome != UploadConfirmation::Outcome::Saved)
                return;
            const auto absolute = [](const QStringList& paths) {
                QStringList folders;
                for (const QString& folder : paths)
                    folders << QFileInfo(folder).absoluteFilePath();
                return folders.join(QStringLiteral(", "));
            };
            QStringList texts;
            if (!marks.kept.isEmpty())
                texts << tr("The test \"%1\" (code %2) has been deleted. Its scanned tests and results are "
                            "kept in %3.")
                             .arg(name, code, absolute(marks.kept));
            if (!marks.unmarked.isEmpty())
                texts << tr("These folders of the deleted test could not be marked as a deleted test's, so "
                            "a test may take them for its own later: %1. Please, check that the disk is not "
                            "full.")
                             .arg(absolute(marks.unmarked));
            if (!marks.unmarked.isEmpty())
                prompts::warning(nullptr, texts.join(QStringLiteral("\n\n")));
            else if (!texts.isEmpty())
                prompts::information(nullptr, texts.join(QStringLiteral("\n\n")));
        });
}

void VentanaPrincipal::show_combine_results() {
    if (refuse_without_test(tr("Select one test first.")))
        return;
    const bool exam = exam_type == 1;
    const int questions =
        (exam ? exam_parameters.QS_num_quest : encuesta_parameters.QS_num_quest).trimmed().toInt();
    const int answers =
        (exam ? exam_parameters.QS_num_answers : encuesta_parameters.QS_num_ans).trimmed().toInt();
    const int boxes = exam ? 0 : encuesta_parameters.QS_num_casillas_answers.trimmed().toInt();
    combine_window = open_combine_results(current_test.code, exam_type, questions, answers, this, boxes);
}

// The editor opens when the server's reply comes (procesarMensaje).
void VentanaPrincipal::show_set_permutations_form() {
    if (refuse_without_test(tr("Select one test first.")))
        return;
    if (!treeWidget->selectedItems().isEmpty())
        reselect_pending = true;
    form_pending = true;
    wanted_editor = PendingReplies::Kind::AnswerKeys;
    send_list_request(PendingReplies::Kind::AnswerKeys);
}

void VentanaPrincipal::show_set_names_form() {
    if (refuse_without_test(tr("Select one test first.")))
        return;
    if (!treeWidget->selectedItems().isEmpty())
        reselect_pending = true;
    form_pending = true;
    wanted_editor = PendingReplies::Kind::People;
    send_list_request(PendingReplies::Kind::People);
}

void VentanaPrincipal::send_list_request(PendingReplies::Kind kind) {
    const QString& code = current_test.code;
    const QString line =
        kind == PendingReplies::Kind::AnswerKeys ? answers_request(user, code) : names_request(user, code);
    if (conn->send(line))
        pending_replies.sent(kind, code);
}

// The folder fields stay for the next visit to the panel; they belong to the current test.
void VentanaPrincipal::cancel_f2() {
    frame_2->hide();
    preview_area->show();
    frame_test_info->show();
    answers_message = QStringLiteral("NULL");
    names_message = QStringLiteral("NULL");
    preview_active = true;
    form_pending = false;
    frame_4->setEnabled(true);
    frame_4->show();
    frame_submenu->setEnabled(true);
    frame_submenu->show();
}

// ---- Test selection -----------------------------------------------------------------------------

void VentanaPrincipal::load_selected_exam(QTreeWidgetItem* item) {
    if (!item || item->type() == field_row_type)
        return;
    cancel_f2();
    preview_active = true;
    answers_message = QStringLiteral("NULL");
    names_message = QStringLiteral("NULL");
    preview_area->show();
    frame_test_info->show();

    const QString previous_code = has_current_test() ? current_test.code : QString();
    current_test = select_test_record(record_of_row(item));
    if (current_test.code != previous_code) {
        lineEdit->clear();
        lineEdit_2->clear();
    }
    exam_name = current_test.name;
    selected_item = item;
    exam_type = current_test.type;
    use_code = current_test.use_code;
    use_group = current_test.use_group;
    exam_code = current_test.code.toLatin1().toStdString();

    show_correction_title();
    show_test_name(tr("Test name: ") + exam_name);
    label_test_code->setText(tr("Test code: #") + current_test.code);
    frame_4->setEnabled(true);
    frame_4->show();
    frame_submenu->setEnabled(true);
    frame_submenu->show();

    if (exam_type == 2) {
        encuesta_parameters = current_test.survey;
        if (current_test.sheet.ok)
            first_question_field = current_test.sheet.first_question_field;
    } else {
        exam_parameters = current_test.exam;
    }
    // Until the server answers about this test, it has no keys and no people here.
    permutations.clear();
    persons.clear();
    if (has_current_test()) {
        form_pending = false;
        send_list_request(PendingReplies::Kind::AnswerKeys);
        send_list_request(PendingReplies::Kind::People);
    }
    show_mask_image_label();
}

void VentanaPrincipal::load_selected_exam() {
    const QList<QTreeWidgetItem*> rows = treeWidget->selectedItems();
    if (!rows.isEmpty())
        load_selected_exam(rows.first());
}
