// The results window and its result file: reading it into the record and the marking panel, writing
// it back from the panel and the tree, and the reload that follows every applied change.

#include "model/ui/prompts.h"
#include "results/box_file.h"
#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "results/run_placing.h"
#include "review/result_file_rights.h"
#include "review/results_tree.h"
#include "review/table_reading.h"
#include "review/ui/correction_results.h"
#include "review/verdict_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

// Dimensions of the zeroed table of counts that read_record() sets up before each reading of the
// file.
constexpr int kCountRows = 11;
constexpr int kCountColumns = 101;

} // namespace

// Takes a snapshot of the marking panel, applied or not. The save writes it, a reading starts from
// it, and apply_settings_to_panel() compares against it, so a setting missing here would be
// neither written nor seen as changed.
MarkingSettings correction_results::panel_settings() const {
    MarkingSettings s;
    s.display_marks = checkBox_display_marks->isChecked();
    s.decimals = radioButton_2decimals->isChecked() ? 2 : 3;
    s.correct_score = spin_box_correct->value();
    s.wrong_score = spin_box_wrong->value();
    s.blank_score = spin_box_blank->value();
    s.use_threshold_mark = checkBox_apto->isChecked();
    s.threshold = spin_box_threshold->value();
    // The field shows what shown_verdict_text() made of the file's text, which may not be that
    // text itself. So the text as last read goes in beside the shown one, with the default and its
    // translation, to settle what is stored.
    s.text_approved = stored_verdict_text(lineEdit_approved->text(), file_text_approved_,
                                          MarkingSettings().text_approved, tr("Pass"));
    s.text_failed = stored_verdict_text(lineEdit_failed->text(), file_text_failed_,
                                        MarkingSettings().text_failed, tr("Failed"));
    s.numeric = radioButton_numeric->isChecked();
    s.max_mark = doubleSpinBox_max_mark->value();
    s.qualitative = radioButton_letters->isChecked();
    s.num_qualitative = spinBox_qualitative->value();
    // Emptied before the list is copied, so that the pool holds the list's entries and nothing a
    // fresh MarkingSettings may start with.
    s.mark_pool.clear();
    for (int row = 0; row < listWidget_numeric_mark->count(); ++row)
        s.mark_pool << listWidget_numeric_mark->item(row)->text();
    for (int group = 0; group < kLetterGroups; ++group) {
        QStringList marks;
        QListWidget* list = letter_group_list(group);
        for (int row = 0; row < list->count(); ++row)
            marks << list->item(row)->text();
        s.letter_groups[group] = marks;
        s.letter_texts[group] = letter_group_text(group)->text();
    }
    return s;
}

// Copies the tree's rows from top to bottom, so the order on screen becomes the order in the file.
// Only the ID, image path, code, group and answer columns are taken; the other columns, marks
// among them, are left out because marks are worked out again after each reading.
QVector<ResultTableRow> correction_results::table_rows() const {
    using namespace results_columns;
    QVector<ResultTableRow> rows;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = treeWidget->topLevelItem(i);
        ResultTableRow row;
        // The page's id sits in a data role of the ID cell, apart from the text shown there, so
        // both have to be carried over.
        row.page = item->data(kId, kPageIdRole).toString();
        row.id = item->text(kId);
        row.image_path = item->text(kImagePath);
        row.code = item->text(kCode);
        row.group = item->text(kGroup);
        // Answers run from kFirstAnswer to the last column, so the number of answers per row
        // follows the tree's column count and not the test's parameters.
        for (int column = kFirstAnswer; column < treeWidget->columnCount(); ++column)
            row.answers << item->text(column);
        rows << row;
    }
    return rows;
}

// Returns 1 when the file was loaded, and 0 after a refused folder or a failed load. The codes,
// groups and exam counters are emptied first, so a failure does not leave those of the previous
// reading behind.
int correction_results::read_file_results(QString& file_in) {
    _vec_estimatedCode.clear();
    _vec_estimatedGroup.clear();
    _exam_params.num_overall_exams = 0;
    _exam_params.num_overall_exams_has_permutation = 0;

    // The folder was found unreadable as the window opened: it is said instead of rows, once.
    if (!placing_refusal_.isEmpty()) {
        if (!placing_refusal_told_)
            prompts::warning(nullptr, placing_refusal_);
        placing_refusal_told_ = true;
        setCursor(Qt::ArrowCursor);
        return 0;
    }
    // The reader works on copies of the panel's settings and of the discard records. The panel and
    // the members take them over only once the outcome is Loaded, so a failed reading leaves both
    // as they were.
    MarkingSettings settings = panel_settings();
    QVector<str_discard_questions> records = _vec_discard_questions;
    LoadedResults loaded;
    // Taken before the file is read: a change made while it is read is seen at the next save.
    table_save_.file_read(read_file_stamp(file_in));
    // The leading :: is needed: inside the class the plain name would find this method and hide
    // the free function.
    const ResultLoad outcome =
        ::read_file_results(file_in, _path_results_folder, _vec_permutations, settings, records, loaded);
    if (outcome != ResultLoad::Loaded) {
        prompts::warning(nullptr, result_load_message(outcome, file_in));
        setCursor(Qt::ArrowCursor);
        return 0;
    }
    // A torn row is named once, when the file is opened, not again at every reload after an edit.
    if (!_b_file_loaded && !loaded.torn_rows.isEmpty())
        prompts::warning(nullptr, torn_rows_message(loaded.torn_rows));
    // Set only after the check for torn rows, which uses it to tell the first load from a reload.
    // From here on save_text_results() may write the file and save_or_recount() may count from the
    // table.
    _b_file_loaded = true;
    _vec_discard_questions = records;
    read_menu_configuration(settings);
    // Replaces the whole record, including the vectors in it, so anything sized per sheet has to
    // be sized after this point, as read_record() does.
    _exam_params = loaded.record;
    _vec_estimatedCode = loaded.codes;
    _vec_estimatedGroup = loaded.groups;
    return 1;
}

// Adds one line to the window's current record, codes and groups. Whatever the free function
// returns other than 1 is reported as 0.
int correction_results::process_line(QString& line) {
    return ::process_line(line, _path_results_folder, _vec_permutations, _exam_params, _vec_estimatedCode,
                          _vec_estimatedGroup) == 1
               ? 1
               : 0;
}

int correction_results::read_file_vbx(QString& file_in) {
    // Starts at zero, so that the count returned is defined even if the reader does not set it.
    int lines = 0;
    ::read_file_vbx(file_in, box_corners, &lines);
    return lines;
}

int correction_results::read_menu_configuration(const MarkingSettings& settings) {
    apply_settings_to_panel(settings);
    show_chosen_discard_version();
    return 1;
}

// Brings the panel to the given settings. Plain values are simply set; settings that enable or
// rebuild other widgets are handled only where they differ from the panel, so a reload with
// unchanged settings does not run those slots or refill the lists.
void correction_results::apply_settings_to_panel(const MarkingSettings& s) {
    // Taken once, before any widget is touched: setting one widget may change another, and the
    // later comparisons must be with the state before all of it.
    const MarkingSettings panel = panel_settings();
    if (s.display_marks != panel.display_marks) {
        checkBox_display_marks->setChecked(s.display_marks);
        checkBox_display_correction_info->setChecked(s.display_marks);
    }
    // The panel knows only 2 and 3 decimals, and anything but 2 counts as 3. A stored 4 differs
    // from either, so it comes in here and selects 3. The slots are called directly because
    // setChecked() emits neither pressed() nor clicked().
    if (s.decimals != panel.decimals) {
        radioButton_2decimals->setChecked(s.decimals == 2);
        radioButton_3decimals->setChecked(s.decimals != 2);
        if (s.decimals == 2)
            set2decimals(true);
        else
            set3decimals(true);
    }
    spin_box_correct->setValue(s.correct_score);
    spin_box_wrong->setValue(s.wrong_score);
    spin_box_blank->setValue(s.blank_score);
    if (s.use_threshold_mark != panel.use_threshold_mark) {
        checkBox_apto->setChecked(s.use_threshold_mark);
        set_apto_no_apto();
    }
    spin_box_threshold->setValue(s.threshold);
    // The texts are kept as the file has them before the fields are filled with their shown form;
    // panel_settings() needs them to work out what to store at the next save.
    file_text_approved_ = s.text_approved;
    file_text_failed_ = s.text_failed;
    lineEdit_approved->setText(
        shown_verdict_text(s.text_approved, MarkingSettings().text_approved, tr("Pass")));
    lineEdit_failed->setText(shown_verdict_text(s.text_failed, MarkingSettings().text_failed, tr("Failed")));
    // Going from numeric to letters runs this branch and the one for letters below. The first
    // calls radioButton_numeric_pressed(false); the second calls
    // radioButton_letters_pressed(true), which calls the same slot with false again, so both agree
    // on which fields are enabled.
    if (s.numeric != panel.numeric) {
        radioButton_numeric->setChecked(s.numeric);
        radioButton_numeric_pressed(s.numeric);
    }
    doubleSpinBox_max_mark->setValue(s.max_mark);
    if (s.qualitative != panel.qualitative) {
        radioButton_letters->setChecked(s.qualitative);
        radioButton_letters_pressed(s.qualitative);
    }
    if (s.num_qualitative != panel.num_qualitative) {
        spinBox_qualitative->setValue(s.num_qualitative);
        update_questions_form(s.num_qualitative);
    }
    if (s.mark_pool != panel.mark_pool) {
        listWidget_numeric_mark->clear();
        listWidget_numeric_mark->addItems(s.mark_pool);
    }
    for (int group = 0; group < kLetterGroups; ++group) {
        // value() gives an empty list for a group the settings do not hold, so such a group is
        // emptied on the panel instead of keeping its old marks.
        if (s.letter_groups.value(group) != panel.letter_groups.value(group)) {
            letter_group_list(group)->clear();
            letter_group_list(group)->addItems(s.letter_groups.value(group));
        }
        letter_group_text(group)->setText(s.letter_texts.value(group));
    }
}

// Writes the settings block from the panel as it stands, not from the settings last read, so
// values typed but not yet applied are written too.
void correction_results::save_menu_configuration(QTextStream& CSVstream2, QString& QS_code_exam,
                                                 QString& QS_num_quest, QString& QS_num_answers) {
    write_settings_block(CSVstream2, QS_code_exam, QS_num_quest, QS_num_answers, panel_settings(),
                         _vec_discard_questions);
}

// Writes the settings block first and the line of column captions after it. The number of question
// columns comes from a text field, and toInt() makes it 0 if that text is not a number.
void correction_results::print_header_csv_exam(QTextStream& CSVstream2, int star_number_question,
                                               QString& QS_code_exam, QString& QS_num_quest,
                                               QString& QS_num_answers) {
    save_menu_configuration(CSVstream2, QS_code_exam, QS_num_quest, QS_num_answers);
    CSVstream2 << exam_column_header(QStringLiteral("ID"), star_number_question,
                                     _exam_parameters_in.QS_num_quest.toInt(), tr("Q"))
               << '\n';
}

// The survey's counterpart of print_header_csv_exam(): the captions follow the number of entries
// in vec_questions and the subjects, in the order the flag asks for.
void correction_results::print_header_csv_encuesta(QTextStream& CSVstream2, bool b_res_order_by_question,
                                                   int star_number_question, QString& QS_code_exam,
                                                   QString& QS_num_quest, QString& QS_num_answers) {
    save_menu_configuration(CSVstream2, QS_code_exam, QS_num_quest, QS_num_answers);
    CSVstream2 << survey_column_header(QStringLiteral("ID"), star_number_question,
                                       int(_encuesta_parameters_in.vec_questions.size()),
                                       _encuesta_parameters_in.vec_subjects, b_res_order_by_question, tr("Q"))
               << '\n';
}

// Gathers what the file's head needs from the parameters of the open test. Kind 2 is a survey,
// whose question columns are counted from vec_questions; every other kind takes the exam's
// parameters and reads the count from their text.
ResultFileHead correction_results::file_head() const {
    ResultFileHead head;
    head.test_kind = test_kind;
    if (test_kind == 2) {
        head.test_code = _encuesta_parameters_in.QS_code_in;
        head.num_questions = _encuesta_parameters_in.QS_num_quest;
        head.num_answers = _encuesta_parameters_in.QS_num_ans;
        head.question_columns = int(_encuesta_parameters_in.vec_questions.size());
        head.subjects = _encuesta_parameters_in.vec_subjects;
    } else {
        head.test_code = _exam_parameters_in.QS_code_in;
        head.num_questions = _exam_parameters_in.QS_num_quest;
        head.num_answers = _exam_parameters_in.QS_num_answers;
        head.question_columns = _exam_parameters_in.QS_num_quest.toInt();
    }
    return head;
}

// Builds the whole file in memory from the panel, the discard records and the table. The same text
// is compared with what the file holds and then written, so a change to any of the three counts as
// unsaved; close_form() relies on this as well.
QString correction_results::file_text() const {
    return result_file_text(file_head(), panel_settings(), _vec_discard_questions, table_rows());
}

// Returns true when the file holds the table, whether it was written now or held it already, and
// false when it was not written over. save_or_recount() picks between reading the file and
// counting the table by this result.
bool correction_results::save_text_results() {
    // A file that did not load is never written: the window holds none of its rows. Nor is a file of
    // another test: written in this test's shape it would lose what does not fit. Nor a file another
    // writer changed since the window read it: its newer rows would be lost.
    if (!_b_file_loaded || read_only_)
        return false;
    keep_row_in_view();
    // Built once, so that the text compared, the text written and the text recorded as saved are
    // the same.
    const QString text = file_text();
    if (!file_still_as_read())
        return false;
    // The file holds the table already (as after opening it, or a change undone): it is not rewritten.
    if (!table_save_.holds_unsaved(text)) {
        // Even without a write, the news and pictures that belong to this text are passed on, just
        // as after a real save.
        const TableSave::Saved held = table_save_.held(text);
        tell(held.news);
        store_ringed_images(held.pictures);
        return true;
    }
    // The folder is held as a run holds it until the pictures are written: no run places its results
    // over the file, nor its copies beside the window's, meanwhile.
    FolderHold hold;
    // The hold is a local of the whole function, so it still covers store_ringed_images() near the
    // end. It is asked for only now, once there is something to write, so a save with nothing new
    // does not wait for the folder.
    if (!hold_folder_for_save(hold, QFileInfo(_path_file_respuestas).absolutePath(),
                              tr("This window's changes were not saved"))) {
        tell(table_save_.refused());
        return false;
    }
    // A run may have placed its results while the hold was waited for.
    if (table_save_.changed_elsewhere(_path_file_respuestas)) {
        hold.release(); // the box's second way writes elsewhere, under that folder's hold
        // Asked again because the file changed after the first check. Its answer becomes the
        // result of the save, and nothing is written over the file here.
        return file_still_as_read();
    }
    if (!write_table(_path_file_respuestas, text)) {
        tell(table_save_.refused());
        return false;
    }
    // Recorded only after the write succeeded. Done earlier, a failed write would leave the table
    // marked as held by the file, and the next save would skip it.
    const TableSave::Saved saved = table_save_.saved(text);
    tell(saved.news);
    store_ringed_images(saved.pictures);
    // The file now holds the rows in the tree's order, so the next reading numbers them so.
    const QSignalBlocker blocker(treeWidget);
    // A row read as number 5 and since sorted to the top gets 0. Without the blocker each
    // setData() would emit itemChanged(), as an edit of a cell does.
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
        treeWidget->topLevelItem(i)->setData(results_columns::kId, Qt::UserRole, i);
    return true;
}

// Writes the text and tells the user why if it could not. Returns true only for kSaved; telling
// table_save_ about the result is left to the caller.
bool correction_results::write_table(const QString& path, const QString& text) {
    // Rights are checked as the file is written, not only when the window opened it: a file made
    // read-only since would be replaced by a writable one.
    const SaveOutcome outcome = result_file_right(path) == ResultFileRight::kCanChange
                                    ? write_result_text(path, text)
                                    : SaveOutcome::kCannotChange;
    switch (outcome) {
    case SaveOutcome::kSaved:
        return true;
    case SaveOutcome::kNotAFile:
        prompts::warning(nullptr,
                         tr("%1 is a link, a folder or a device, not a result file: the changes were "
                            "not saved in its place. Please, move it out of the results folder and "
                            "open the results again!!")
                             .arg(QDir::toNativeSeparators(path)));
        return false;
    case SaveOutcome::kDiskFull:
        prompts::warning(nullptr, tr("The disk is full: the changes were not saved and the result file is as "
                                     "it was. Please, free some space on the disk of the results folder!!\n "
                                     "Error in file: ") +
                                      path);
        return false;
    case SaveOutcome::kCannotChange:
        prompts::warning(nullptr, tr("The result file or its folder cannot be changed: you have no right to "
                                     "change them, or they are locked or read-only. The changes were not "
                                     "saved and the result file is as it was.\n Error in file: ") +
                                      path);
        return false;
    // Leaves the switch for the general message below, since this outcome has no more exact cause
    // to name.
    case SaveOutcome::kFailed:
        break;
    }
    prompts::warning(nullptr, tr("The result file could not be written. Please, check that the folder "
                                 "exists and that there is enough space in the disc.\n Error in file: ") +
                                  path);
    return false;
}

// Settles what an earlier placing of results left in the folder and keeps the refusal, if there is
// one. It has to run before the two checks below and the first reading, because all three look at
// placing_refusal_ and an empty one lets them go on.
void correction_results::settle_folder_placing() {
    const QString folder = QFileInfo(_path_file_respuestas).absolutePath();
    const LeftPlacing left = settle_result_placing(_path_file_respuestas);
    placing_refusal_ = left_placing_refusal(left.state, _path_file_respuestas);
    if (const QString notice = left_placing_notice(left, folder); !notice.isEmpty())
        prompts::information(nullptr, notice);
}

// Turns the window read-only when the file or its folder cannot be changed. A window already
// read-only, or one that shows no rows because of a refusal, gets no second message.
void correction_results::check_file_can_change() {
    if (read_only_ || !placing_refusal_.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(_path_file_respuestas);
    switch (result_file_right(_path_file_respuestas)) {
    case ResultFileRight::kCanChange:
        return;
    case ResultFileRight::kFileReadOnly:
        read_only_ = true;
        prompts::information(nullptr, tr("The result file %1 is read-only. The results are opened read-only, "
                                         "so that the file stays as it is: no change can be made.")
                                          .arg(path));
        return;
    case ResultFileRight::kFolderCannotChange:
        read_only_ = true;
        prompts::information(nullptr, tr("The folder of the result file %1 cannot be changed: you may only "
                                         "read it, or it is locked or on a read-only disk. The results are "
                                         "opened read-only: no change can be made.")
                                          .arg(path));
        return;
    }
}

// Compares the file's shape with the open test. When they do not fit, the window becomes read-only
// and takes the file's layout, and the caller's keys may be emptied. Where they fit, nothing is
// changed.
void correction_results::check_file_fits_test(QVector<permutations_answers>& keys) {
    if (!placing_refusal_.isEmpty())
        return;
    const ResultFileShape file = read_result_file_shape(_path_file_respuestas);
    const TestShape test =
        test_kind == 2 ? survey_test_shape(_encuesta_parameters_in) : exam_test_shape(_exam_parameters_in);
    if (result_file_fits(file, test))
        return;
    read_only_ = true;
    const StatedLayout layout = stated_layout(file, test.survey);
    // Marks are worked out afresh at every opening: only keys of the file's own test and shape give
    // the marks it was graded with.
    marks_withheld_ = !keys.isEmpty() &&
                      !(result_file_code_fits(file, test) && answer_keys_fit(keys, layout.answers_per_row));
    // With no keys there is nothing to withhold and the flag stays false. With keys, both the code
    // and the answers per row must fit: keys of the right shape but for another code are dropped
    // too.
    if (marks_withheld_)
        keys.clear();
    // Changes the test's parameters, so it comes after test was built from them: the notice below
    // still names the test's own counts beside the file's.
    take_file_layout(layout);

    prompts::warning(nullptr, misfit_notice(file, test, layout));
}

// Picks the most exact message the file's data allows, and the general one when the file states no
// question count or no code. It reads marks_withheld_, so that has to be settled before the call.
QString correction_results::misfit_notice(const ResultFileShape& file, const TestShape& test,
                                          const StatedLayout& layout) const {
    const QString file_code = file.test_code.trimmed();
    const QString test_code = test.test_code.trimmed();
    const bool code_fits = result_file_code_fits(file, test);
    const bool counts_differ = layout.questions != test.questions || layout.subjects != test.subjects;
    QString notice;
    // For an exam file of 40 questions against a test of 50, this branch names both counts and
    // codes. The codes go in through arg() with several texts, which fills them in one pass, so a
    // code that itself contains "%3" stays as written.
    if (!test.survey && layout.questions >= 0 && !file_code.isEmpty() &&
        (layout.questions != test.questions || !code_fits))
        notice = tr("This result file was written for a test of %1 questions with the code %2, but the test "
                    "has %3 questions with the code %4. The file is opened read-only, so that nothing in it "
                    "is lost: no change can be made.")
                     .arg(layout.questions)
                     .arg(file_code, QString::number(test.questions), test_code);
    else if (test.survey && !counts_differ && code_fits && layout.boxes > 0 && layout.boxes != test.boxes)
        notice =
            tr("This result file was written for a survey of %1 answer boxes per subject, but the survey "
               "has %2. The file is opened read-only, so that nothing in it is lost: no change can be made.")
                .arg(layout.boxes)
                .arg(test.boxes);
    else if (test.survey && layout.questions >= 0 && !file_code.isEmpty() && (counts_differ || !code_fits))
        notice =
            tr("This result file was written for a survey of %1 questions and %2 subjects with the code "
               "%3, but the survey has %4 questions and %5 subjects with the code %6. The file is opened "
               "read-only, so that nothing in it is lost: no change can be made.")
                .arg(layout.questions)
                .arg(layout.subjects)
                .arg(file_code, QString::number(test.questions), QString::number(test.subjects), test_code);
    else
        notice =
            tr("This result file was not written for the test with the code %1 as it is now: its code or "
               "its answer columns differ. The file is opened read-only, so that nothing in it is lost: "
               "no change can be made.")
                .arg(test_code);
    if (marks_withheld_)
        notice +=
            QStringLiteral("\n\n") + tr("The test's answer keys were not made for this file, so no mark "
                                        "is shown and the results cannot be exported to a spreadsheet.");
    return notice;
}

// Makes the parameters follow the file, so that its columns are not cut or padded to the test's
// count. A negative question count means the file stated none, and everything stays as it is.
void correction_results::take_file_layout(const StatedLayout& layout) {
    if (layout.questions < 0)
        return;
    if (test_kind != 2) {
        _exam_parameters_in.QS_num_quest = QString::number(layout.questions);
        return;
    }
    encuesta_parameters& survey = _encuesta_parameters_in;
    survey.QS_num_quest = QString::number(layout.questions);
    survey.QS_num_ans = QString::number(layout.subjects);
    // Without a stated number of boxes the survey keeps its own.
    if (layout.boxes > 0)
        survey.QS_num_casillas_answers = QString::number(layout.boxes);
    // Keeps the first entries. From 12 questions to a file's 10 the last two are dropped; from 8
    // to 10 two empty ones are added. The subjects are resized alike when the file gives no texts
    // for them.
    survey.vec_questions.resize(layout.questions);
    if (!layout.subject_texts.isEmpty())
        survey.vec_subjects = layout.subject_texts;
    else
        survey.vec_subjects.resize(layout.subjects);
}

void correction_results::lock_read_only_window() {
    // Marking, discarding and editing all rewrite the file.
    for (int page = 0; page < 3; ++page) {
        // setItemEnabled() acts on the page's tab. The page itself is disabled as well, or the
        // fields of the page now open could still be used.
        toolBox->setItemEnabled(page, false);
        toolBox->widget(page)->setEnabled(false);
    }
    // A merely read-only window may still export. Only one without fitting keys may not, and the
    // reason is given both as a tooltip and to screen readers.
    if (marks_withheld_) {
        pushButton_export_csv->setEnabled(false);
        const QString why = tr("The test's answer keys were not made for this result file: it shows no mark "
                               "and exports none.");
        pushButton_export_csv->setToolTip(why);
        pushButton_export_csv->setAccessibleDescription(why);
    }
}

// Clears the record, reads the file into it and makes room for the marks. The result of the
// reading is not looked at: after a failure the record stays as it was prepared here.
void correction_results::read_record() {
    clear_result_record(_exam_params);
    _exam_params.code_group_counts = QVector<QVector<int>>(kCountRows, QVector<int>(kCountColumns, 0));
    read_file_results(_path_file_respuestas);
    // One entry per sheet read, made after the reading because that replaces the record. The
    // values are left for recompute_marks() to work out.
    const int sheets = int(_exam_params.code_digits.size());
    _exam_params.marks.resize(sheets);
    _exam_params.correct.resize(sheets);
    _exam_params.wrong.resize(sheets);
    _exam_params.blank.resize(sheets);
}

// Counts everything again from the file. The order matters: the record must be read and sized
// before the mark vectors are set up, and those before the marks are worked out.
void correction_results::reload_results() {
    read_record();
    if (has_permutations)
        init_mark_vectors();
    recompute_marks();
}

// Does what reload_results() does, but from the rows on screen, without touching the file, the
// panel or the discard records. It is the way to right marks while the table holds changes the
// file does not.
void correction_results::recount_table() {
    LoadedResults counted = read_table_rows(table_rows(), _path_results_folder, _vec_permutations);
    // The vectors are sized in the new record before it replaces the old one, since
    // read_table_rows() brings its own record and read_record() is not run here.
    const int sheets = int(counted.record.code_digits.size());
    counted.record.marks.resize(sheets);
    counted.record.correct.resize(sheets);
    counted.record.wrong.resize(sheets);
    counted.record.blank.resize(sheets);
    _exam_params = counted.record;
    _vec_estimatedCode = counted.codes;
    _vec_estimatedGroup = counted.groups;
    {
        // Each row is now counted at its place in the table.
        const QSignalBlocker blocker(treeWidget);
        for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
            treeWidget->topLevelItem(i)->setData(results_columns::kId, Qt::UserRole, i);
    }
    if (has_permutations)
        init_mark_vectors();
    recompute_marks();
}

// If the file never loaded, neither way is taken: there are no rows to count.
void correction_results::save_or_recount() {
    // A refused save keeps the table as the user left it (reading the file back would show the change
    // as undone): its marks, the sheet's and the exports' are counted from the table, not the file.
    if (save_text_results())
        reload_results();
    else if (_b_file_loaded)
        recount_table();
}

void correction_results::recompute_marks_button() {
    setCursor(Qt::WaitCursor);
    // A read-only window counts what the file holds.
    if (read_only_)
        reload_results();
    else
        save_or_recount();
    setCursor(Qt::ArrowCursor);
}

// Discarding needs no path of its own: the discard records are part of file_text(), so a change to
// them is saved and counted like an edited answer.
void correction_results::recompute_discard() {
    recompute_marks_button();
}
