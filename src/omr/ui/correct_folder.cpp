#include "omr/ui/correct_folder.h"

#include "model/answer_key_use.h"
#include "model/short_list.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"
#include "omr/cancelled_run.h"
#include "omr/correction_run.h"
#include "omr/run_folders.h"
#include "omr/ui/correction_log.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

// Where the results window's menu of marking, discarding, editing and alerts ("toolBox") stands, in
// the window's coordinates: the summary beside it leaves that uncovered.
QRect results_menu_area(QWidget* results) {
    const QWidget* menu = results->findChild<QWidget*>(QStringLiteral("toolBox"));
    if (menu == nullptr)
        return QRect();
    return QRect(menu->mapTo(results, QPoint(0, 0)), menu->size());
}

std::function<void(const CorrectionResultsRequest&)>& results_opener() {
    static std::function<void(const CorrectionResultsRequest&)> opener;
    return opener;
}

QString tr_text(const char* text) {
    return QCoreApplication::translate("QObject", text);
}

// The most unwritten files a warning names one by one.
constexpr int kListedFailures = 10;

// The progress dialog of a run, opened when the run has counted its images. Its last step is the
// placing of the results: the dialog reaches its maximum, and closes, only once the run has ended, so
// that it stays on screen saying Cancel is no longer taken while the results are placed.
struct RunProgress {
    std::unique_ptr<prompts::Progress> dialog;
    int maximum = 0;

    RunCallbacks callbacks() {
        RunCallbacks callbacks;
        callbacks.started = [this](int count) {
            maximum = count + 1;
            dialog = prompts::current().progress(nullptr, tr_text("Correcting Tests!!!"),
                                                 tr_text("Cancel correction"), 0, maximum);
            QCoreApplication::processEvents();
        };
        callbacks.progress = [this](int handled) {
            if (dialog)
                dialog->set_value(std::min(handled, maximum - 1));
        };
        callbacks.canceled = [this] { return dialog && dialog->was_canceled(); };
        // Another correction holds the results folder: the dialog says so while the run waits for it.
        callbacks.folder_held = [this](const QString& text) {
            if (dialog)
                dialog->set_label(text);
            QCoreApplication::processEvents();
        };
        // A large scan may take a while: the dialog answers, and a Cancel is taken, meanwhile too.
        callbacks.canceled_while_reading = [this] { return dialog && dialog->canceled_while_waiting(); };
        // Once every sheet is read a cancel is no longer taken: Cancel cannot be pressed, and the dialog
        // says the results are being written.
        callbacks.cancel_closed = [this] {
            if (!dialog)
                return;
            dialog->close_cancel();
            dialog->set_label(tr_text("Writing the results in the folder: the correction can no longer "
                                      "be cancelled."));
        };
        return callbacks;
    }
};

// The first files of a list, one per line, and how many more.
QString listed_files(const QStringList& files) {
    return short_list(files, kListedFailures, QStringLiteral("\n"));
}

// What became of the results the folder held, as a sentence of its own; empty where it held none.
QString earlier_results_text(EarlierResults earlier) {
    switch (earlier) {
    case EarlierResults::kNone:
        return QString();
    case EarlierResults::kKept:
        return tr_text("The results that were in the folder are kept as they were.");
    case EarlierResults::kReplaced:
        return tr_text("The results that were in the folder have been replaced by those of this correction.");
    }
    return QString();
}

// A box's details followed by what became of the earlier results.
QString with_earlier_results(const QString& details, EarlierResults earlier) {
    const QString fate = earlier_results_text(earlier);
    return fate.isEmpty() ? details : details + QStringLiteral("\n\n") + fate;
}

void warn_unwritten(const QStringList& files, EarlierResults earlier) {
    prompts::warning_details(nullptr, tr_text("Some result files could not be written."),
                             with_earlier_results(tr_text("Please, check that the output folder exists and "
                                                          "that you have enough space in the disc. These "
                                                          "files were not written:\n%1")
                                                      .arg(listed_files(files)),
                                                  earlier));
}

// Why nothing of a run was placed, the files and sheets it concerns, and what became of the results
// the folder held.
void warn_not_placed(const CorrectionOutcome& outcome) {
    QString text;
    QStringList details;
    switch (outcome.failure) {
    case SaveOutcome::kDiskFull:
        text = tr_text("The results of this correction could not be written: the disk is full.");
        details << tr_text("Please, free some space on the disk of the results folder and correct the tests "
                           "again.");
        break;
    case SaveOutcome::kCannotChange:
        text = tr_text("The results of this correction could not be written: a file or folder cannot be "
                       "changed.");
        details << tr_text(
            "Please, check that you have the right to change the results folder and its files, "
            "that none of them is locked or read-only, and correct the tests again.");
        break;
    default:
        text = tr_text("Some result files could not be written.");
        details << tr_text(
            "Please, check that the output folder exists and that you have enough space in the "
            "disc.");
        break;
    }
    if (!outcome.unwritten_files.isEmpty())
        details << tr_text("These files were not written:\n%1").arg(listed_files(outcome.unwritten_files));
    if (!outcome.kept_sheets.isEmpty())
        details << tr_text("The files of an earlier correction of these sheets cannot be removed:\n%1")
                       .arg(listed_files(outcome.kept_sheets));
    details << (outcome.earlier_results == EarlierResults::kNone
                    ? tr_text("Nothing of this correction was written.")
                    : earlier_results_text(outcome.earlier_results));
    prompts::warning_details(nullptr, text, details.join(QStringLiteral("\n\n")));
}

void warn_unread(const QStringList& files) {
    prompts::warning_details(nullptr, tr_text("Some files of the folder are not read."),
                             tr_text("Only PNG, JPEG and BMP images are read: please, save the scans in one "
                                     "of these kinds. These files were not read:\n%1")
                                 .arg(listed_files(files)));
}

// The box of scans that were not graded, with the sheets this program wrote that lay among them named
// under its advice.
void warn_not_graded(const QString& text, const QString& advice, const CorrectionOutcome& outcome) {
    const QStringList own = program_images(outcome);
    prompts::warning_details(
        nullptr, text,
        with_earlier_results(own.isEmpty()
                                 ? advice
                                 : advice + QStringLiteral("\n\n") +
                                       tr_text("These images are sheets this program wrote, not scans, and "
                                               "they are not graded again:\n%1")
                                           .arg(listed_files(own)),
                             outcome.earlier_results));
}

// The files of the corrected sheets that could not be put in place once the new results were.
void warn_sheet_files(const CorrectionOutcome& outcome) {
    if (!outcome.unwritten_files.isEmpty())
        warn_unwritten(outcome.unwritten_files, outcome.earlier_results);
}

// A cancelled run that found results in the folder says that they are kept and nothing of it was
// written; without them, the sheets graded up to the cancel stay: the box says how many were graded and
// kept, where their results are, and names the images not graded, each set-aside one with its reason.
// Their summary file is written as after a finished run, also when only images set aside are in it.
void tell_cancel(const CorrectionOutcome& outcome, const QString& output_folder) {
    if (outcome.earlier_results != EarlierResults::kNone) {
        prompts::information(nullptr, tr_text("The correction was cancelled: the results that were in the "
                                              "folder are kept as they were, and nothing of this correction "
                                              "was written."));
        return;
    }
    const CancelledRun cancelled = cancelled_run(outcome);
    QStringList details;
    if (cancelled.kept > 0)
        details << tr_text("Their results are in %1.").arg(QDir::toNativeSeparators(outcome.result_path));
    else if (!cancelled.set_aside.isEmpty())
        details << tr_text("No result file was written.");
    else
        details << tr_text("Nothing of this correction was written.");
    if (cancelled.kept > 0 || !cancelled.set_aside.isEmpty()) {
        const QString summary = output_folder + kCorrectionInfoName;
        if (write_correction_info(summary, outcome.corrected_images, outcome.skipped_images,
                                  skipped_reasons(outcome), cancelled_notice(outcome)) == SaveOutcome::kSaved)
            details << (cancelled.kept > 0
                            ? tr_text("The sheets graded and those set aside are listed in %1.")
                            : tr_text("The images set aside are listed in %1."))
                           .arg(QDir::toNativeSeparators(QFileInfo(summary).absoluteFilePath()));
    }
    if (!cancelled.not_read.isEmpty())
        details << tr_text("These images were not read: the cancel came before them.\n%1")
                       .arg(listed_files(cancelled.not_read));
    if (!cancelled.set_aside.isEmpty())
        details << tr_text("These images were read and set aside:\n%1")
                       .arg(listed_files(cancelled.set_aside_told));
    prompts::information_details(nullptr, cancelled_text(cancelled.kept),
                                 details.join(QStringLiteral("\n\n")));
    warn_sheet_files(outcome);
}

// The end of a run: the box of its outcome and, after success, the two windows.
int finish_run(CorrectionOutcome& outcome, bool survey, RunProgress& progress, QString output_folder,
               QString input_folder, CorrectionResultsRequest request) {
    switch (outcome.end) {
    case RunEnd::kCanceled:
        progress.dialog.reset();
        tell_cancel(outcome, output_folder);
        return -1;
    case RunEnd::kTestRefused:
        prompts::warning_details(nullptr, tr_text("This test cannot be corrected."),
                                 with_earlier_results(outcome.refusal, outcome.earlier_results));
        return 0;
    case RunEnd::kFoldersOverlap:
        prompts::warning_details(nullptr, outcome.refusal,
                                 with_earlier_results(folders_overlap_advice(), outcome.earlier_results));
        return 0;
    case RunEnd::kScansHoldResults:
        prompts::warning_details(nullptr, outcome.refusal,
                                 with_earlier_results(scans_hold_results_advice(), outcome.earlier_results));
        return 0;
    case RunEnd::kResultFileRefused:
        progress.dialog.reset();
        prompts::warning_details(
            nullptr, outcome.refusal,
            with_earlier_results(result_place_refused_advice(), outcome.earlier_results));
        return 0;
    case RunEnd::kResultFileFailed:
        progress.dialog.reset();
        warn_not_placed(outcome);
        return 0;
    case RunEnd::kPlacingRunning:
        progress.dialog.reset();
        prompts::warning_details(nullptr, outcome.refusal, earlier_results_text(outcome.earlier_results));
        return 0;
    case RunEnd::kInputFolderMissing:
        progress.dialog.reset();
        prompts::warning_details(
            nullptr,
            survey ? tr_text("Couldn't open the input directory!!!")
                   : tr_text("The input directory can't be openned!!!"),
            with_earlier_results(tr_text("Please, select a correct path!!!."), outcome.earlier_results));
        return 0;
    case RunEnd::kFinished:
        break;
    }

    if (progress.dialog)
        progress.dialog->set_value(progress.maximum);
    progress.dialog.reset();
    if (!outcome.unread_files.isEmpty())
        warn_unread(outcome.unread_files);
    warn_sheet_files(outcome);

    switch (finished_run_report(outcome)) {
    case RunReport::kSuccess:
        break;
    case RunReport::kNothingWritten:
        return 0;
    case RunReport::kNoImage:
        prompts::warning_details(
            nullptr, tr_text("No test images found in the folder."),
            with_earlier_results(tr_text("Please, select a correct path!!!"), outcome.earlier_results));
        return 0;
    case RunReport::kAnnotatedImages:
        prompts::warning_details(
            nullptr, tr_text("The folder holds sheets this program wrote, not scans."),
            with_earlier_results(
                tr_text("Corrected sheets and the sheets exported from the results window carry the marks "
                        "read drawn on them, and they are not graded again. Please, choose the folder that "
                        "holds the scanned tests!!!"),
                outcome.earlier_results));
        return 0;
    case RunReport::kAlignmentErrors:
        warn_not_graded(
            tr_text("Errors while detecting the test images."),
            survey
                ? tr_text("Maybe the images inside the input folder are not tests to correct, or there are "
                          "some errors in the scanning process that produce miss detection of the "
                          "circunference marks. But no tests corresponding to this folder have been found. "
                          "Please, check that the folder contains test images. If so, check that the tests "
                          "are correctly scanned and the circunference marks appear correctly in the corner "
                          "of the images!!!")
                : tr_text("Maybe the images inside the input folder are not tests to correct, or there are "
                          "some errors in the scanning process that produce miss detection of the "
                          "circunference marks. But no tests corresponding to this template have been "
                          "found. Please, check that the folder contains test images. If so, check that the "
                          "tests are correctly scanned and the circunference marks appear correctly in the "
                          "corner of the images!!!"),
            outcome);
        return 0;
    case RunReport::kOtherTest:
        warn_not_graded(
            survey
                ? tr_text("Test images inside the folder don't correspond to the selected test template!!!")
                : tr_text("The test images inside the folder don't correspond to the selected test "
                          "template!!!"),
            tr_text(
                "Please, select the correct test template to analyze, or a correct path for the exams!!!"),
            outcome);
        return 0;
    }

    // A test without code or group has no answer key: its sheets are read, and the user is told here
    // rather than left to wonder at a results window without marks.
    const QString unmarked =
        survey || takes_answer_keys(request.exam)
            ? QString()
            : UnmarkedTestTexts::read_not_marked() + QLatin1Char(' ') + UnmarkedTestTexts::why();
    const QString press_ok = tr_text("Press OK to see a summary of the results.");
    if (prompts::information_details(
            nullptr, tr_text("Tests corrected!!!"),
            unmarked.isEmpty() ? press_ok : unmarked + QStringLiteral("\n\n") + press_ok) != QMessageBox::Ok)
        return 0;

    request.result_path = outcome.result_path;
    open_results_window(request);
    // The results window is application-modal: the one on top of the modal stack once it is open.
    QWidget* results = QApplication::activeModalWidget();

    auto* summary = new correction_log(outcome.corrected_images, outcome.skipped_images, output_folder,
                                       input_folder, request.parent, skipped_reasons(outcome));
    // The same paper scanned twice is two rows of one pupil: the summary names them.
    // The window names the first of them; the summary file keeps every one.
    const auto notice_lines = [&unmarked](const QString& shared) {
        QStringList notices;
        for (const QString& notice : {unmarked, shared}) {
            if (!notice.isEmpty())
                notices << notice;
        }
        return notices.join(QLatin1Char('\n'));
    };
    const QString shown = notice_lines(shared_ids_text(outcome.shared_ids));
    if (!shown.isEmpty())
        summary->set_notice(shown, notice_lines(shared_ids_text(outcome.shared_ids, true)));
    summary->setAttribute(Qt::WA_DeleteOnClose);
    summary->setWindowFlags(Qt::Window);
    summary->show();
    if (results != nullptr && results != summary)
        place_summary_beside_results(results, summary);
    // Placed before the window manager framed it, the summary can get its frame round the place given
    // to the window, past the screen's edge.
    keep_within_screen_once_framed(summary);
    return 0;
}

} // namespace

void place_summary_beside_results(QWidget* results, QWidget* summary, const QRect& screen) {
    if (screen.isValid())
        place_side_by_side(results, summary, results_menu_area(results), screen);
    else
        place_side_by_side(results, summary, results_menu_area(results));
}

void set_results_window_opener(std::function<void(const CorrectionResultsRequest&)> opener) {
    results_opener() = std::move(opener);
}

bool open_results_window(const CorrectionResultsRequest& request) {
    if (!results_opener())
        return false;
    results_opener()(request);
    return true;
}

int correct_exam_folder(const QString& input_folder, exam_parameters& exam, const QString& output_folder,
                        QVector<permutations_answers>& answer_keys, const str_punctuation& /*weights*/,
                        QVector<evaluated_person>& people, bool display_marks, QWidget* parent) {
    ExamRunInput input;
    input.input_folder = input_folder;
    input.output_folder = output_folder;
    input.exam = exam;
    input.answer_keys = answer_keys;
    input.display_marks = display_marks;
    RunProgress progress;
    CorrectionOutcome outcome = run_exam_correction(input, progress.callbacks());

    CorrectionResultsRequest request;
    request.answer_keys = answer_keys;
    request.exam = exam;
    request.people = people;
    request.parent = parent;
    return finish_run(outcome, false, progress, output_folder, input_folder, request);
}

int correct_encuesta_folder(const QString& input_folder, encuesta_parameters& survey,
                            const QString& output_folder, survey_texts& texts, bool /*label_order*/,
                            QVector<permutations_answers>& answer_keys, const str_punctuation& /*weights*/,
                            QVector<evaluated_person>& people, bool /*display_marks*/, QWidget* parent) {
    SurveyRunInput input;
    input.input_folder = input_folder;
    input.output_folder = output_folder;
    input.survey = survey;
    input.texts = texts;
    RunProgress progress;
    CorrectionOutcome outcome = run_survey_correction(input, progress.callbacks());

    CorrectionResultsRequest request;
    request.is_survey = true;
    request.answer_keys = answer_keys;
    request.survey = survey;
    request.people = people;
    request.parent = parent;
    return finish_run(outcome, true, progress, output_folder, input_folder, request);
}
