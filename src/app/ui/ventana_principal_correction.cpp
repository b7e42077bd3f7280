// The correction frame, correction runs of the current test and opening result files.

#include "app/correction_folders.h"
#include "app/private_files.h"
#include "app/test_folders.h"
#include "app/ui/ventana_principal.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"
#include "omr/ui/correct_folder.h"
#include "results/hand_corrections.h"
#include "results/result_file.h"
#include "results/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A run scores nothing (marks are not drawn), but hands the usual weights on all the same.
const str_punctuation kRunWeights{1.0, 0.33, 0.0};

// The window's cursor is the wait cursor while a result file is checked, and the arrow after.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window) : window_(window) { window_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { window_->setCursor(Qt::ArrowCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* window_;
};

// A code that is no test code names no folder: the list lets none through, and the path is refused
// should one come all the same.
bool folder_refused(QWidget* window, const QString& folder, const QString& code) {
    if (!folder.isEmpty())
        return false;
    prompts::warning(window, VentanaPrincipal::tr("The test code \"%1\" cannot name a folder: a test code "
                                                  "holds digits only.")
                                 .arg(code));
    return true;
}

} // namespace

// ---- The correction frame -----------------------------------------------------------------------

void VentanaPrincipal::open_corrector() {
    if (refuse_without_test(tr("Select a test to correct.")) || refuse_unusable_sheet())
        return;
    frame_4->setEnabled(false);
    frame_4->hide();
    frame_submenu->setEnabled(false);
    frame_submenu->hide();
    pushButton_NEncuesta->hide();
    preview_area->hide();
    frame_test_info->hide();
    frame_2->setEnabled(true);
    frame_2->show();
    preview_active = false;
    // The run takes the keys and people of the replies, which are also about this test.
    send_list_request(PendingReplies::Kind::AnswerKeys);
    send_list_request(PendingReplies::Kind::People);
}

// The folder is chosen through a file inside it, so that the scans show while choosing.
void VentanaPrincipal::getPath() {
    if (!has_current_test())
        return;
    const QString scans = scanned_tests_path(user, current_test.code, exam_name);
    if (folder_refused(this, scans, current_test.code))
        return;
    // A test made elsewhere has no folders here yet.
    make_private_folder(scans);
    const QString start = lineEdit->text().isEmpty() ? QDir(scans).absolutePath() : lineEdit->text();
    const QString chosen = QDir::fromNativeSeparators(
        prompts::current().open_file(this, tr("Choose a file inside to select the folder"), start,
                                     tr("Image Files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)")));
    if (chosen.isEmpty())
        return;
    lineEdit->setText(folder_field_text(QFileInfo(chosen).absolutePath()));
}

// Today's results folder is made at every press, whether or not it is chosen afterwards.
void VentanaPrincipal::getPath2() {
    if (!has_current_test())
        return;
    const QString results = results_path(user, current_test.code, exam_name);
    if (folder_refused(this, results, current_test.code))
        return;
    const QString today = results + QLatin1Char('/') + date_folder_name(clock_today());
    make_private_folder(today);
    const QString start = lineEdit_2->text().isEmpty() ? QDir(today).absolutePath() : lineEdit_2->text();
    const QString chosen = prompts::current().existing_directory(this, tr("Choose a folder to open"), start);
    if (!chosen.isEmpty())
        lineEdit_2->setText(folder_field_text(chosen));
}

// ---- Correction runs ----------------------------------------------------------------------------

// A run needs no server: a link lost while it reads is told, and the login frame shown, once it has
// ended, so that the box does not hold the run up.
void VentanaPrincipal::do_correction() {
    correction_running = true;
    if (exam_type == 1)
        correct();
    else if (exam_type == 2)
        correct_encuesta();
    correction_running = false;
    if (link_lost_in_run) {
        link_lost_in_run = false;
        seDesconecto(conn, user);
    }
}

bool VentanaPrincipal::correction_folders_ready() {
    if (lineEdit->text().isEmpty() || lineEdit_2->text().isEmpty()) {
        prompts::current().message(this, prompts::Icon::Warning, tr("Empty fields"),
                                   tr("Please, fill all the fields!!"), QMessageBox::Ok,
                                   QMessageBox::NoButton);
        return false;
    }
    if (refuse_unusable_sheet())
        return false;
    // The run writes its result file anew: the rows of an earlier run and every edit made to them since
    // would be lost. The corrections made by hand are counted and named, with the way to keep them.
    const QString results = lineEdit_2->text() + result_file_name(current_test.code);
    if (!QFileInfo::exists(results))
        return true;
    QStringList said;
    if (const QString other = other_account_results_warning(results); !other.isEmpty())
        said << other;
    if (const QString hand = hand_corrections_warning(hand_corrected_sheets(results), persons);
        !hand.isEmpty())
        said << hand;
    said << tr("Do you want to continue?");
    const QString details = said.join(QStringLiteral("\n\n"));
    return prompts::current().message_with_details(this, prompts::Icon::Warning, QStringLiteral("ScorVO"),
                                                   tr("The results folder already holds the results of this "
                                                      "test. Correcting again replaces them, and the "
                                                      "pictures, box files and identity files of their "
                                                      "sheets go with them."),
                                                   details, QMessageBox::Ok | QMessageBox::Cancel,
                                                   QMessageBox::Cancel) == QMessageBox::Ok;
}

// The run works on copies: a reply or the loss of the link while it runs changes neither what it reads
// nor what its results window opens with.
void VentanaPrincipal::correct() {
    if (!correction_folders_ready())
        return;
    ::exam_parameters exam = current_test.sheet.exam;
    QVector<permutations_answers> keys = permutations;
    QVector<evaluated_person> people = persons;
    correct_exam_folder(lineEdit->text(), exam, lineEdit_2->text(), keys, kRunWeights, people, display_marks,
                        this);
}

void VentanaPrincipal::correct_encuesta() {
    if (!correction_folders_ready())
        return;
    ::encuesta_parameters survey = current_test.sheet.survey;
    survey_texts texts = current_test.sheet.texts;
    QVector<permutations_answers> keys = permutations;
    QVector<evaluated_person> people = persons;
    correct_encuesta_folder(lineEdit->text(), survey, lineEdit_2->text(), texts, false, keys, kRunWeights,
                            people, display_marks, this);
}

// ---- Result files -------------------------------------------------------------------------------

void VentanaPrincipal::open_results() {
    if (refuse_without_test(tr("Select a test first.")))
        return;
    if (!preview_active) {
        prompts::information(this, tr("Leave the correction panel (Back) before you open a result file."));
        return;
    }
    if (prompts::current().choose_button(
            nullptr, tr("ScorVO. Results"),
            tr("Select the scorvo file (.qz) of the test that you want to analyze."),
            {tr("Select file")}) != 0) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const QString path = getPath_scorvo();
    if (path.isEmpty())
        return;
    // A pipe or a device picked as a result file would hold the window for ever: it is never opened.
    const int kind = is_results_file(path);
    if (kind == -3) {
        prompts::warning(nullptr, unfit_result_file_message(path));
        return;
    }
    QFile opened;
    if (open_text_file(path, opened) != FileFit::kFits) {
        prompts::information(this, tr("Try again."), tr("Error when opening the file"));
        return;
    }

    const WaitCursor wait(this);
    switch (kind) {
    case -1:
        prompts::warning(
            nullptr,
            tr("Could not  find the file type. Please, select a correct one!!\n Error in file: ") + path);
        return;
    case -2:
        prompts::warning(
            nullptr,
            tr("Could not open the input file. Please, select a correct one!!\n Error in file: ") + path);
        return;
    default:
        break;
    }
    const bool exam = exam_type == 1;
    const QString& test_code = exam ? exam_parameters.QS_code_in : encuesta_parameters.QS_code_in;
    if (read_result_test_code(path) != test_code) {
        prompts::information(
            this, tr("Answers file doesn't match with the test you want to correct. Select a correct one."),
            tr("Error "));
        return;
    }

    CorrectionResultsRequest request;
    request.is_survey = !exam;
    request.answer_keys = permutations;
    request.result_path = path;
    if (exam)
        request.exam = exam_parameters;
    else
        request.survey = encuesta_parameters;
    request.people = persons;
    request.parent = this;
    open_results_window(request);
}

// The chooser starts in the test's folder, above its "results".
QString VentanaPrincipal::getPath_scorvo() {
    const QString folder = test_folder_path(user, current_test.code, exam_name);
    if (folder_refused(this, folder, current_test.code))
        return QString();
    return QDir::fromNativeSeparators(prompts::current().open_file(
        this, tr("Open scorvo result file"), folder, tr("ScorVO Result Files (*.qz )")));
}
