/*
 * Lets the user fill up to ten rows with result files, checks each against the test, and merges
 * the rows shown into one output file. A chosen file reaches its row only after check_result_file
 * accepts it; doSomething then checks all of them again, reads their rows once, has merge_choice
 * ask about sheets and pupils held more than once, and hands the answers to merge_result_files.
 * The per-row lists share one index, 0 to 9, and must keep kRows entries. Until merge_result_files
 * is called, every refusal or cancelled question ends the run with no output written.
 */
#include "results/ui/combine_results.h"

#include "model/global_settings.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"
#include "results/combine_files.h"
#include "results/merge_texts.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>

namespace {

// The three widget lists filled in the constructor must each hold this many entries, because the
// loops over rows read them with at(i).
constexpr int kRows = 10;

// The folder of a chosen file, absolute, ending in "/".
QString folder_of(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return folder.isEmpty() ? folder : folder + QLatin1Char('/');
}

} // namespace

// The window gets no parent: main_window only serves to place it. The parameters end in _in so
// that test_code in the body means the member, which already holds the text moved out of the
// parameter.
combine_results::combine_results(QString test_code_in, int test_kind_in, int num_questions_in,
                                 int num_answers_in, QWidget* main_window)
    : QWidget(nullptr), test_code(std::move(test_code_in)), test_kind(test_kind_in),
      num_questions(num_questions_in), num_answers(num_answers_in) {
    setupUi(this);
    if (main_window)
        center_child(main_window, this);
    apply_style();
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    label_code->setText(label_code->text() + QLatin1Char(' ') + test_code);

    // Position i in the three lists is the same row of the form, so the order here must agree with
    // the row numbers the get_file and delete_file slots pass on.
    row_edits_ = {lineEdit,   lineEdit_2, lineEdit_3, lineEdit_4, lineEdit_5,
                  lineEdit_6, lineEdit_7, lineEdit_8, lineEdit_9, lineEdit_10};
    row_browse_ = {pushButton_browse,   pushButton_browse_2, pushButton_browse_3, pushButton_browse_4,
                   pushButton_browse_5, pushButton_browse_6, pushButton_browse_7, pushButton_browse_8,
                   pushButton_browse_9, pushButton_browse_10};
    row_delete_ = {pushButton_delete,   pushButton_delete_2, pushButton_delete_3, pushButton_delete_4,
                   pushButton_delete_5, pushButton_delete_6, pushButton_delete_7, pushButton_delete_8,
                   pushButton_delete_9, pushButton_delete_10};
    // Needs the widget lists above, as it goes through all ten rows. It is called directly because
    // the spin box is connected further down and reports only later changes.
    update_questions_form(2);
    // Every row gets its entry now, since browse_row and delete_row assign by index and never
    // append.
    for (int i = 0; i < kRows; ++i) {
        input_folders << QString();
        input_paths << QString();
        input_has_settings_block << true;
    }

    connect(pushButton_browse, &QPushButton::clicked, this, &combine_results::get_file);
    connect(pushButton_browse_2, &QPushButton::clicked, this, &combine_results::get_file_2);
    connect(pushButton_browse_3, &QPushButton::clicked, this, &combine_results::get_file_3);
    connect(pushButton_browse_4, &QPushButton::clicked, this, &combine_results::get_file_4);
    connect(pushButton_browse_5, &QPushButton::clicked, this, &combine_results::get_file_5);
    connect(pushButton_browse_6, &QPushButton::clicked, this, &combine_results::get_file_6);
    connect(pushButton_browse_7, &QPushButton::clicked, this, &combine_results::get_file_7);
    connect(pushButton_browse_8, &QPushButton::clicked, this, &combine_results::get_file_8);
    connect(pushButton_browse_9, &QPushButton::clicked, this, &combine_results::get_file_9);
    connect(pushButton_browse_10, &QPushButton::clicked, this, &combine_results::get_file_10);
    connect(pushButton_delete, &QPushButton::clicked, this, &combine_results::delete_file);
    connect(pushButton_delete_2, &QPushButton::clicked, this, &combine_results::delete_file_2);
    connect(pushButton_delete_3, &QPushButton::clicked, this, &combine_results::delete_file_3);
    connect(pushButton_delete_4, &QPushButton::clicked, this, &combine_results::delete_file_4);
    connect(pushButton_delete_5, &QPushButton::clicked, this, &combine_results::delete_file_5);
    connect(pushButton_delete_6, &QPushButton::clicked, this, &combine_results::delete_file_6);
    connect(pushButton_delete_7, &QPushButton::clicked, this, &combine_results::delete_file_7);
    connect(pushButton_delete_8, &QPushButton::clicked, this, &combine_results::delete_file_8);
    connect(pushButton_delete_9, &QPushButton::clicked, this, &combine_results::delete_file_9);
    connect(pushButton_delete_10, &QPushButton::clicked, this, &combine_results::delete_file_10);
    connect(pushButton_browse_output, &QPushButton::clicked, this, &combine_results::get_path_output);
    connect(pushButton_do, &QPushButton::clicked, this, &combine_results::doSomething);
    connect(Button_cancel, &QPushButton::clicked, this, &combine_results::close_widget);
    // qOverload names the signal that carries the number as an int, which becomes the count of
    // rows to show.
    connect(spinBox1, qOverload<int>(&QSpinBox::valueChanged), this, &combine_results::update_questions_form);
}

// retranslateUi puts the bare translated caption back into the label, so the test code has to be
// appended again. Doing so without that reset would repeat the code at each change of language.
void combine_results::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        label_code->setText(label_code->text() + QLatin1Char(' ') + test_code);
    }
    QWidget::changeEvent(event);
}

void combine_results::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("combine_results")));
}

// Hides all rows and then shows the first n, so the same steps serve a rising and a falling
// number: 3 shows rows 0 to 2, and anything above 10 stops at the tenth. The path of a hidden row
// stays stored and is there again when the row comes back.
void combine_results::update_questions_form(int n) {
    for (int i = 0; i < kRows; ++i) {
        // The casts give the list one element type; a line edit and two push buttons would not let
        // the compiler deduce it.
        for (QWidget* w : {static_cast<QWidget*>(row_edits_.at(i)), static_cast<QWidget*>(row_browse_.at(i)),
                           static_cast<QWidget*>(row_delete_.at(i))}) {
            w->setEnabled(false);
            w->hide();
        }
    }
    for (int i = 0; i < n && i < kRows; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(row_edits_.at(i)), static_cast<QWidget*>(row_browse_.at(i)),
                           static_cast<QWidget*>(row_delete_.at(i))}) {
            w->setEnabled(true);
            w->show();
        }
    }
}

// delete_row leaves the row's folder in place, so the dialog of a cleared row still opens where
// its last accepted file was.
QString combine_results::dialog_start(int row) const {
    if (!input_folders.value(row).isEmpty())
        return input_folders.at(row);
    if (!default_dialog_path.isEmpty())
        return default_dialog_path;
    return QStringLiteral("/");
}

// Writes to the three outputs only after a choice, so a caller that starts with an empty path can
// tell a cancelled dialog by it. Nothing is checked here: browse_row does that next.
void combine_results::choose_result_file(int row, QString& name, QString& folder, QString& path) {
    const QString chosen = prompts::current().open_file(this, tr("Choose one file .qz to combine"),
                                                        dialog_start(row), tr("ScorVO results (*.qz)"));
    if (chosen.isEmpty())
        return;
    // Set by the first choice only, and kept even when that file is refused afterwards.
    if (default_dialog_path.isEmpty())
        default_dialog_path = chosen;
    // With "/" as the one separator the name is simply the last section: "/data/a/x.qz" gives the
    // folder "/data/a/" and the name "x.qz".
    path = QDir::fromNativeSeparators(chosen);
    folder = folder_of(path);
    name = path.section(QLatin1Char('/'), -1);
}

// Shows what the check found and passes its number on. It serves both the choice of a file and the
// second check just before merging, so its boxes can appear at either moment.
int combine_results::check_result_file(const QString& path) {
    // The leading "::" reaches the free function; the plain name would find this member, which
    // takes only a path.
    const ResultFileCheck check =
        ::check_result_file(path, test_code, test_kind, num_questions, num_answers, boxes_per_subject);
    // Kept whole because doSomething needs the exact outcome, which it does not get from the
    // number returned.
    last_check_ = check;
    // A check that did not get as far as probing says nothing about the block, so the earlier
    // value stays.
    if (check.probed)
        has_settings_block = check.has_settings_block;
    // The notice is separate from the outcome: it is shown for an accepted file too, and before
    // any refusal.
    if (!check.placing_notice.isEmpty())
        prompts::information(nullptr, check.placing_notice);
    if (check.outcome != ResultFileCheck::Accepted)
        prompts::warning(nullptr, check_message(check, path));
    return check.result();
}

// Works on local strings, so a cancelled dialog or a refused file leaves the row with the file it
// had.
void combine_results::browse_row(int row) {
    QString name;
    QString folder;
    QString path;
    choose_result_file(row, name, folder, path);
    if (path.isEmpty())
        return;
    if (check_result_file(path) != 1)
        return;
    input_folders[row] = folder;
    input_paths[row] = path;
    // All rows are written again, as the new path can change how much folder the others need to be
    // told apart.
    show_input_names();
}

// An empty path is what marks a row as free; show_input_names and doSomething both skip it.
void combine_results::delete_row(int row) {
    input_paths[row] = QString();
    show_input_names();
}

// Only filled rows go to telling_paths, so its results have to be mapped back. With files in rows
// 0 and 3, rows is {0, 3}; row 3 finds k = 1 and shows the second text, while row 1 finds -1 and
// is emptied. This relies on one text per path, in the order given.
void combine_results::show_input_names() {
    QList<int> rows;
    QStringList paths;
    for (int i = 0; i < kRows; ++i) {
        if (!input_paths.at(i).isEmpty()) {
            rows << i;
            paths << input_paths.at(i);
        }
    }
    const QStringList shown = telling_paths(paths);
    for (int i = 0; i < kRows; ++i) {
        const int k = int(rows.indexOf(i));
        row_edits_.at(i)->setText(k >= 0 ? shown.at(k) : QString());
        row_edits_.at(i)->setToolTip(k >= 0 ? QDir::toNativeSeparators(input_paths.at(i)) : QString());
    }
}

// Starts in the folder of the last output chosen, else at the first path chosen in the window,
// else at "/". Cancelling keeps the earlier output.
void combine_results::get_path_output() {
    QString start = output_folder;
    if (start.isEmpty())
        start = default_dialog_path.isEmpty() ? QStringLiteral("/") : default_dialog_path;
    const QString chosen = prompts::current().save_file(this, tr("Choose a file inside the folder"), start,
                                                        tr("ScorVO results (*.qz)"));
    if (chosen.isEmpty())
        return;
    if (default_dialog_path.isEmpty())
        default_dialog_path = chosen;
    output_path = QDir::fromNativeSeparators(chosen);
    output_folder = folder_of(output_path);
    // The field shows the name alone, and doSomething takes an empty field to mean that no output
    // was chosen.
    lineEdit_output->setText(output_path.section(QLatin1Char('/'), -1));
}

// Goes from the cheap checks to the reading of the files, then to the questions, and merges last.
// Each step returns on failure and leaves the window open with its rows unchanged, so the user can
// correct the choice and try again.
void combine_results::doSomething() {
    if (lineEdit_output->text().isEmpty()) {
        prompts::warning(nullptr, tr("Output file is empty. Please, select one !!"));
        return;
    }
    // Only rows on show take part: with the spin box at 2, a file still stored in row 5 is left
    // out.
    const int shown = spinBox1->value();
    QList<int> rows;
    for (int i = 0; i < shown && i < kRows; ++i) {
        if (!input_paths.at(i).isEmpty())
            rows << i;
    }
    if (rows.size() < 2) {
        prompts::warning(nullptr, tr("Please, select at least 2 input files to merge!!"));
        return;
    }
    // Opening the output for writing would empty an input before it is read.
    for (const int i : rows) {
        if (is_same_file(input_paths.at(i), output_path)) {
            prompts::warning(nullptr,
                             tr("The output file is one of the input files. Please, select another output "
                                "file!!\n Error in file: ") +
                                 output_path);
            return;
        }
    }
    QVector<MergeInput> inputs;
    for (const int i : rows) {
        const QString& path = input_paths.at(i);
        // Checked again because the file can have been changed or removed since it was chosen.
        const int result = check_result_file(path);
        // The member is overwritten by the next row's check, so its value is copied to the row at
        // once.
        input_has_settings_block[i] = has_settings_block;
        // A file of another shape is named by the check's own box, which says how it differs; so is a
        // folder where a killed correction's placing stays.
        if (last_check_.outcome == ResultFileCheck::ShapeDiffers ||
            last_check_.outcome == ResultFileCheck::BoxesDiffer ||
            last_check_.outcome == ResultFileCheck::PlacingLeft)
            return;
        QString refusal;
        if (result == 0)
            refusal = tr("Could not open the input file. Please, select a correct one!!\n Error in file: ");
        else if (result == -1)
            refusal =
                tr("File code doesn't match the test code. Please, select a correct result file!!\n Error in "
                   "file: ");
        else if (result == -2)
            refusal =
                tr("The number of questions of the selected file doesn't match the selected test number of "
                   "questions. Please, select a correct result file!!\n Error in file: ");
        if (!refusal.isEmpty()) {
            prompts::warning(nullptr, refusal + path);
            return;
        }
        // The last value is the row counted from 1 and differs from the position in inputs when
        // rows are left free: files in rows 0 and 3 are inputs 0 and 1, numbered 1 and 4.
        inputs << MergeInput{path, input_folders.at(i), input_has_settings_block.at(i), i + 1};
    }

    // A result file names each sheet by its scan's file name: the same scans corrected twice share
    // their names, and so may two classes scanned apart, whose sheets are still different.
    InputRows read;
    QString failed;
    // The rows read here serve the findings, the questions and the merge alike, so the answers
    // given refer to the same rows that are merged.
    if (!read_input_rows(inputs, read, failed)) {
        prompts::warning(
            nullptr,
            tr("Could not open the input file. Please, select a correct one!!\n Error in file: ") + failed);
        return;
    }
    // One shape tells both who one pupil is (a survey's pages) and where each answer's boxes lie.
    const TestShape test =
        counted_test_shape(test_code, test_kind, num_questions, num_answers, boxes_per_subject);
    const MergeFindings findings = find_merge_findings(read, test.survey);
    // No value means the user cancelled, which is different from a choice left at its defaults
    // because nothing had to be asked.
    const std::optional<MergeChoice> choice = merge_choice(inputs, read, findings);
    if (!choice)
        return;

    // Set after the last question, so the wait cursor covers only the merge itself.
    setCursor(Qt::WaitCursor);
    const MergeReport report =
        merge_result_files(inputs, read, findings, output_path, output_folder, *choice, test);
    setCursor(Qt::ArrowCursor);
    report_merge(report);
}

// Asks in two rounds: first the rule for everything held more than once, then one question for
// each conflict that the rule leaves. Cancelling in either round drops all the answers given so
// far.
std::optional<MergeChoice> combine_results::merge_choice(const QVector<MergeInput>& inputs,
                                                         const InputRows& read,
                                                         const MergeFindings& findings) {
    MergeChoice choice;
    const MergeQuestion question = merge_question(inputs, read, findings);
    if (!question.asked())
        return choice;
    // The prompt returns a position among the buttons, negative when cancelled, so question.rules
    // must run parallel to question.buttons.
    const int rule =
        prompts::current().choose_button(this, QStringLiteral("ScorVO"), question.text, question.buttons);
    if (rule < 0)
        return std::nullopt;
    choice.rule = question.rules.at(rule);
    // Can only be worked out now, since the conflicts depend on the rule just chosen.
    const QVector<ConflictQuestion> conflicts = conflict_questions(inputs, read, findings, choice.rule);
    std::optional<int> for_all; // an answer given for every sheet after it
    for (int k = 0; k < conflicts.size(); ++k) {
        // Each answer is stored under the conflict's group, the key by which the merge gets it in
        // conflict_inputs.
        const ConflictQuestion& conflict = conflicts.at(k);
        // A sheet without a row of the file chosen for all is asked on its own.
        if (for_all && (*for_all == kKeepAllItsRows || conflict.answers.contains(*for_all))) {
            choice.conflict_inputs.insert(conflict.group, *for_all);
            continue;
        }
        bool same_for_all = false;
        // The last conflict has no sheet after it, so it is asked without the check box: of three,
        // k = 2 gives 3 < 3, which is false.
        const bool more_to_ask = k + 1 < conflicts.size();
        const int answer = more_to_ask ? prompts::current().choose_button_with_check(
                                             this, QStringLiteral("ScorVO"), conflict.text, conflict.buttons,
                                             same_for_all_text(), same_for_all)
                                       : prompts::current().choose_button(this, QStringLiteral("ScorVO"),
                                                                          conflict.text, conflict.buttons);
        if (answer < 0)
            return std::nullopt;
        // The button's position is turned into the value in answers; storing the position itself
        // would name the wrong input whenever the two differ.
        choice.conflict_inputs.insert(conflict.group, conflict.answers.at(answer));
        if (same_for_all)
            for_all = conflict.answers.at(answer);
    }
    return choice;
}

// Every outcome but Merged shows its box and returns inside the switch, so the code after it deals
// only with a finished merge.
void combine_results::report_merge(const MergeReport& report) {
    switch (report.outcome) {
    case MergeReport::OutputNotWritable:
        prompts::warning(nullptr,
                         tr("Could not open the output file. Please, check that you have permissions to "
                            "write in the selected folder, and try again!!"));
        return;
    case MergeReport::OutputNotAFile:
        prompts::warning(nullptr,
                         tr("%1 is a link, a folder or a device, not a result file: the files were not "
                            "combined and nothing was written. Please, select another output file!!")
                             .arg(QDir::toNativeSeparators(output_path)));
        return;
    case MergeReport::DiskFull:
        prompts::warning(nullptr, tr("The disk is full: the files were not combined and nothing was written. "
                                     "Please, free some space on the disk of the output folder, or select "
                                     "another folder, and try again!!"));
        return;
    case MergeReport::FolderHeld:
        // Here held_by completes the message by itself; in the other case it is set into a
        // sentence about a correction still running in the output folder.
        if (report.hold_in_the_way) {
            prompts::warning(nullptr, tr("The files were not combined: %1").arg(report.held_by));
            return;
        }
        prompts::warning(
            nullptr,
            tr("The files were not combined and nothing was written: another correction "
               "is writing in %1 right now: %2. Please, combine them again once that "
               "correction has ended.")
                .arg(QDir::toNativeSeparators(QFileInfo(output_path).absolutePath()), report.held_by));
        return;
    case MergeReport::InputNotReadable:
        prompts::warning(
            nullptr, tr("Could not open the input file. Please, select a correct one!!\n Error in file: ") +
                         report.failed_input);
        return;
    case MergeReport::Merged:
        break;
    }
    // Built once for all three closing boxes, so the images that do not show their rows are listed
    // even when the headline is about failed copies.
    const QString details =
        merge_details(report.renamed, report.carried_corrections, report.pupils_on_several_rows,
                      report.pupils_in_file, report.partly_read, report.images_not_showing_rows);
    // Failed copies come first in the headline when both problems are present. The count is passed
    // as %n, which also picks the plural form.
    if (report.failed_copies > 0)
        prompts::warning_details(
            nullptr,
            tr("Files combined, but %n corrected image(s), box file(s) or identity file(s) could not be "
               "copied to the output folder.",
               nullptr, report.failed_copies),
            details);
    else if (!report.images_not_showing_rows.isEmpty())
        prompts::warning_details(
            nullptr, tr("Files combined, but some corrected images do not show the answers of their rows."),
            details);
    else
        prompts::information_details(nullptr, tr("Files correctly combined!!!"), details);
}

// close() goes through closeEvent and, for a window from open_combine_results, also deletes the
// object, so nothing may use the window afterwards.
void combine_results::close_widget() {
    close();
}

// Accepts without asking; the files chosen in the rows are not stored anywhere and go with the
// window.
void combine_results::closeEvent(QCloseEvent* event) {
    event->accept();
}

// The clicked signal does not say which row it came from, so each button has its own slot with a
// fixed row. The slot numbers count from 1 and the rows from 0: get_file is row 0 and get_file_10
// is row 9.
void combine_results::get_file() {
    browse_row(0);
}
void combine_results::get_file_2() {
    browse_row(1);
}
void combine_results::get_file_3() {
    browse_row(2);
}
void combine_results::get_file_4() {
    browse_row(3);
}
void combine_results::get_file_5() {
    browse_row(4);
}
void combine_results::get_file_6() {
    browse_row(5);
}
void combine_results::get_file_7() {
    browse_row(6);
}
void combine_results::get_file_8() {
    browse_row(7);
}
void combine_results::get_file_9() {
    browse_row(8);
}
void combine_results::get_file_10() {
    browse_row(9);
}
// Numbered like the get_file slots: delete_file clears row 0 and delete_file_10 row 9.
void combine_results::delete_file() {
    delete_row(0);
}
void combine_results::delete_file_2() {
    delete_row(1);
}
void combine_results::delete_file_3() {
    delete_row(2);
}
void combine_results::delete_file_4() {
    delete_row(3);
}
void combine_results::delete_file_5() {
    delete_row(4);
}
void combine_results::delete_file_6() {
    delete_row(5);
}
void combine_results::delete_file_7() {
    delete_row(6);
}
void combine_results::delete_file_8() {
    delete_row(7);
}
void combine_results::delete_file_9() {
    delete_row(8);
}
void combine_results::delete_file_10() {
    delete_row(9);
}

// The caller must not delete the window, and a pointer it keeps is no longer valid once the user
// closes it.
combine_results* open_combine_results(const QString& test_code, int test_kind, int num_questions,
                                      int num_answers, QWidget* main_window, int boxes_per_subject) {
    auto* window = new combine_results(test_code, test_kind, num_questions, num_answers, main_window);
    // Set before the window is shown, hence before a file can be checked, as each check passes
    // this number on.
    window->boxes_per_subject = boxes_per_subject;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(window->windowFlags() | Qt::Window);
    // Has to come before show(): Qt does not apply a new modality to a window already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
