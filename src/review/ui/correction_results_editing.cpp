// The results window's editing: in edit mode a click on an answer box, or the edit panel, changes an
// answer of the selected sheet, rings it on the stored corrected image and rewrites the result file;
// the panel also changes the sheet's ID, code and group. Outside edit mode a click opens the sheet in
// a viewer. The pointer shows where a click would act.

#include "model/ui/prompts.h"
#include "omr/sheet_template.h"
#include "results/annotated_image_file.h"
#include "results/result_file.h"
#include "review/results_tree.h"
#include "review/sheet_drawing.h"
#include "review/sheet_edits.h"
#include "review/sheet_image_files.h"
#include "review/ui/correction_results.h"

#include <QMouseEvent>

// Turns pointer events over the sheet picture, and the widgets of the edit panel, into changes of
// the selected tree row. Both routes to an answer meet in change_answer(), which toggles the
// cell's text, paints the rings on the loaded image and hands the change to table_save_.
// mousePressEvent() and modify_result() then call save_or_recount() once, after their changes are
// made. The methods share _b_edit_mode, the loaded image Qim_aux and the flags sheet_loaded_ and
// boxes_loaded_, which count only after the row's sheet has been loaded.
void correction_results::set_pointer(Qt::CursorShape shape) {
    if (cursor().shape() != shape)
        setCursor(shape);
}

// Only watches: it returns false on every path, so the event still reaches the widget it was meant
// for.
bool correction_results::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseMove || scroll_area_test == nullptr)
        return false;
    const auto* move = static_cast<QMouseEvent*>(event);
    const QWidget* viewport = scroll_area_test->viewport();
    // Goes through global coordinates, because the event's own position is relative to whichever
    // watched object received it.
    const QPoint position = viewport->mapFromGlobal(move->globalPosition().toPoint());
    if (!scroll_area_test->pointer_inside || !viewport->rect().contains(position)) {
        // The flag is cleared together with the pointer. Were it left true, coming back onto a box
        // would look like no change below and the hand would not return.
        _b_cursor_on_box = false;
        set_pointer(Qt::ArrowCursor);
        return false;
    }
    if (!_b_edit_mode) {
        _b_cursor_on_box = false;
        set_pointer(Qt::PointingHandCursor);
        return false;
    }
    if (selected_row() == nullptr)
        return false;
    const bool on_box = box_under(position).has_value();
    // Acts only when the pointer enters or leaves a box, not at each move within one.
    if (on_box != _b_cursor_on_box) {
        set_pointer(on_box ? Qt::PointingHandCursor : Qt::ArrowCursor);
        _b_cursor_on_box = on_box;
    }
    return false;
}

void correction_results::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!_b_inspector_tab) {
        if (scroll_area_statistics != nullptr && scroll_area_statistics->mouse_inside)
            paint_graphs_label_visor(_current_graph);
        return;
    }
    if (scroll_area_test == nullptr || !scroll_area_test->pointer_inside)
        return;
    if (!_b_edit_mode) {
        open_sheet_viewer();
        return;
    }
    const QWidget* viewport = scroll_area_test->viewport();
    // The press is given in this window's coordinates, while box_under() is asked in those of the
    // viewport, as in eventFilter().
    const QPoint position = viewport->mapFrom(this, event->position().toPoint());
    if (!viewport->rect().contains(position) || selected_row() == nullptr)
        return;
    const std::optional<int> box = box_under(position);
    if (!box)
        return;
    // The box index runs over the whole sheet, so it is split into answer and row, or answer,
    // question and subject, by the number of options the form has. A box that decodes to nothing
    // changes no answer.
    if (test_kind == 1) {
        const std::optional<ExamBox> exam_box =
            decode_exam_box(*box, record_number(_exam_parameters_in.QS_num_answers),
                            record_number(_exam_parameters_in.QS_correct_file) > 0);
        if (exam_box)
            change_result_exam(exam_box->answer, exam_box->row);
    } else if (test_kind == 2) {
        const std::optional<SurveyBox> survey_box =
            decode_survey_box(*box, record_number(_encuesta_parameters_in.QS_num_casillas_answers),
                              int(_encuesta_parameters_in.vec_subjects.size()),
                              int(_encuesta_parameters_in.vec_questions.size()));
        if (survey_box)
            change_result(survey_box->answer, survey_box->question, survey_box->subject);
    }
    save_or_recount();
}

void correction_results::open_sheet_viewer() {
    if (Qim_aux.isNull())
        return;
    _viewer = new ImageViewer(Qim_aux, this);
    _viewer->setParent(this);
    // Set after setParent(), which resets the window flags; without Qt::Window the viewer would be
    // embedded in this window as a child.
    _viewer->setWindowFlags(Qt::Window);
    _viewer->setAttribute(Qt::WA_DeleteOnClose);
    // Modality has to be set before show() to take effect. As the viewer is application modal, the
    // results cannot be edited while it is open.
    _viewer->setWindowModality(Qt::ApplicationModal);
    _viewer->show();
    _viewer->raise();
    _viewer->activateWindow();
}

// Switches edit mode on or off. Either way the panel is first put back to its resting state, with
// nothing ticked and its inputs disabled, so no choice is carried over from the last time.
void correction_results::edit_res() {
    for (QCheckBox* box : {checkBox_mod_res, checkBox_mod_id, checkBox_mod_code, checkBox_mod_group})
        box->setChecked(false);
    for (QWidget* widget :
         {static_cast<QWidget*>(lineEdit_mod_id), static_cast<QWidget*>(lineEdit_mod_code),
          static_cast<QWidget*>(lineEdit_mod_group), static_cast<QWidget*>(checkBox_mod_id),
          static_cast<QWidget*>(checkBox_mod_code), static_cast<QWidget*>(checkBox_mod_group)}) {
        widget->setEnabled(false);
        widget->hide();
    }
    if (test_kind == 1 || test_kind == 2) {
        const bool exam = test_kind == 1;
        const QString uses[] = {exam ? _exam_parameters_in.QS_use_id : _encuesta_parameters_in.QS_use_id,
                                exam ? _exam_parameters_in.QS_use_code : _encuesta_parameters_in.QS_use_code,
                                exam ? _exam_parameters_in.QS_use_group
                                     : _encuesta_parameters_in.QS_use_group};
        const std::pair<QCheckBox*, QLineEdit*> fields[] = {{checkBox_mod_id, lineEdit_mod_id},
                                                            {checkBox_mod_code, lineEdit_mod_code},
                                                            {checkBox_mod_group, lineEdit_mod_group}};
        for (int i = 0; i < 3; ++i) {
            // A field the form does not use stays hidden and unticked, so apply_identity_edits()
            // passes over it. For one in use only the tick box is enabled; its line edit waits for
            // the tick.
            if (record_number(uses[i]) <= 0)
                continue;
            fields[i].first->show();
            fields[i].first->setEnabled(true);
            fields[i].second->show();
        }
    }
    for (QWidget* widget : {static_cast<QWidget*>(spinBox_ques), static_cast<QWidget*>(comboBox_sub),
                            static_cast<QWidget*>(comboBox_res)})
        widget->setEnabled(false);
    _b_edit_mode = !_b_edit_mode;
    frame_edit->setVisible(_b_edit_mode);
    if (_b_edit_mode)
        show_exam2();
}

// Toggles one answer of one cell. first_box is the index in box_corners of the cell's first box,
// and options is how many boxes the cell has. The checks come before the first change, so a
// refusal leaves the table, the image and the history as they were.
void correction_results::change_answer(QTreeWidgetItem* item, int column, int first_box, int options,
                                       int answer, const QString& where) {
    // A read-only file's sheets are not drawn on either.
    if (read_only_ || column < results_columns::kFirstAnswer || column >= treeWidget->columnCount())
        return;
    // Worked out from the cell's present text: the result carries both the new text and the rings
    // to paint.
    const std::optional<AnswerToggle> toggle = toggle_answer(item->text(column), answer, options);
    if (!toggle)
        return;
    // The rings go on the image as stored, so that it gathers every edit.
    load_exam_at_label(item);
    // Without its image the sheet's answer is not changed in the table either. modify_result()
    // reads the same flag afterwards to tell the user.
    if (!sheet_loaded_)
        return;
    // Named in the edit history once the save that follows has written it, or been refused.
    const TableEdit edit = table_edit(item, where, item->text(column), toggle->cell);
    // Comes after the edit is built, which needs the old text of the cell.
    item->setText(column, toggle->cell);
    QString ringed_path;
    // When the boxes are not known the table still changes, but no ring is painted and the path
    // stays empty.
    if (boxes_loaded_) {
        paint_answer_rings(Qim_aux, box_corners, first_box, toggle->rings);
        ringed_path = ringed_image_path(item);
    }
    // Must follow the painting, so that the image handed over already has the new rings.
    table_save_.change(edit, ringed_path, Qim_aux);
    show_sheet_picture();
    if (has_permutations)
        draw_sheet(item);
}

TableEdit correction_results::table_edit(const QTreeWidgetItem* item, const QString& where,
                                         const QString& from, const QString& to) const {
    // A cell with no text, or only spaces, is named in words, so that the history does not show an
    // empty place for the old or new value.
    const auto shown = [](const QString& cell) { return cell.trimmed().isEmpty() ? tr("blank") : cell; };
    return TableEdit{scanned_file_name(item->text(results_columns::kImagePath)), where, shown(from),
                     shown(to)};
}

QString correction_results::ringed_image_path(const QTreeWidgetItem* item) {
    const QString path = item->text(results_columns::kImagePath);
    // The path comes from the result file: only a corrected image of the file's own folder is written.
    if (!is_file_in_folder(path, _path_results_folder)) {
        keep_row_in_view();
        prompts::warning(nullptr, tr("The corrected image is not in the folder of the result file, so the "
                                     "change was not drawn on it.\n Error in file: ") +
                                      path);
        // The empty path only keeps the image from being written: change_answer() goes on and the
        // new cell text stays.
        return QString();
    }
    return path;
}

// The map has one image for each path, so a sheet is written once however many edits its image
// gathered. A failed write is told and the rest are still tried.
void correction_results::store_ringed_images(const std::map<QString, QImage>& images) {
    for (const auto& [path, image] : images)
        if (save_annotated_image(path, image) != SaveOutcome::kSaved)
            prompts::warning(nullptr, tr("The corrected image could not be written, so it does not show the "
                                         "change. Please, check that the folder exists and that there is "
                                         "enough space in the disc.\n Error in file: ") +
                                          path);
}

// row counts rows of boxes on the sheet, not questions: in a double file a question takes two of
// them. For question 3 of such a file modify_result() passes row 4, and with 4 options its first
// box is 16.
void correction_results::change_result_exam(int answer, int row) {
    QTreeWidgetItem* item = selected_row();
    if (item == nullptr || row < 0)
        return;
    const bool double_file = record_number(_exam_parameters_in.QS_correct_file) > 0;
    const int options = record_number(_exam_parameters_in.QS_num_answers);
    const int question = question_of_row(row, double_file);
    change_answer(item, results_columns::kFirstAnswer + question, row * options, options, answer,
                  tr("question %1").arg(question + 1));
}

void correction_results::change_result(int answer, int question, int subject) {
    QTreeWidgetItem* item = selected_row();
    const QStringList& subjects = _encuesta_parameters_in.vec_subjects;
    // The subject needs its upper limit here: with 3 subjects, subject 3 of question 0 would give
    // cell 3, which belongs to question 1. A column past the table's end is refused by
    // change_answer().
    if (item == nullptr || question < 0 || subject < 0 || subject >= subjects.size())
        return;
    const int options = record_number(_encuesta_parameters_in.QS_num_casillas_answers);
    // Cells run question by question, with the subjects inside each. With 3 subjects, question 2
    // and subject 1, both counted from 0, give cell 3 * 2 + 1 = 7; with 5 options its first box is
    // 35.
    const int cell = int(subjects.size()) * question + subject;
    change_answer(item, results_columns::kFirstAnswer + cell, options * cell, options, answer,
                  tr("question %1 subject %2").arg(question + 1).arg(subjects.at(subject)));
}

// Returns true only when a cell really changed, so that the caller does not save for nothing.
bool correction_results::apply_identity_edits() {
    QTreeWidgetItem* item = selected_row();
    if (item == nullptr || read_only_)
        return false;
    // Lets the three fields pass through the same loop of checks; each column keeps its own length
    // limit and message.
    struct IdentityField {
        QCheckBox* armed;
        QLineEdit* edit;
        int column;
        int longest;
        QString message;
        QString where; // as the edit history names the field
    };
    const IdentityField fields[] = {
        {checkBox_mod_id, lineEdit_mod_id, results_columns::kId, kLongestId,
         tr("The new ID must be made of the digits 0 to 9 and \"?\", at most 8 of them."), tr("ID")},
        {checkBox_mod_code, lineEdit_mod_code, results_columns::kCode, kLongestCode,
         tr("The new code must be one digit from 0 to 9 or \"?\"."), tr("code")},
        {checkBox_mod_group, lineEdit_mod_group, results_columns::kGroup, kLongestGroup,
         tr("The new group must be made of the digits 0 to 9 and \"?\", at most 2 of them."), tr("group")}};
    bool changed = false;
    for (const IdentityField& field : fields) {
        if (!field.armed->isChecked())
            continue;
        const QString text = field.edit->text();
        if (!is_identity_text(text, field.longest)) {
            prompts::warning(this, field.message);
            // A refused text leaves its own cell alone, and the other ticked fields are still
            // applied.
            continue;
        }
        // The same value typed again makes no history entry and no save.
        if (text == item->text(field.column))
            continue;
        // Told in the edit history, and dropped with the answers, as the save that follows goes.
        table_save_.change(table_edit(item, field.where, item->text(field.column), text));
        item->setText(field.column, text);
        changed = true;
    }
    return changed;
}

void correction_results::modify_result() {
    if (read_only_)
        return;
    setCursor(Qt::WaitCursor);
    bool reload = false;
    if (checkBox_mod_res->isChecked()) {
        const int answer = comboBox_res->currentIndex();
        // The panel counts questions from 1, the methods from 0.
        const int question = spinBox_ques->value() - 1;
        if (test_kind == 2) {
            change_result(answer, question, comboBox_sub->currentIndex());
        } else {
            const bool double_file = record_number(_exam_parameters_in.QS_correct_file) > 0;
            // The first of the question's two rows in a double file, so question 5 of the panel is
            // row 8.
            change_result_exam(answer, double_file ? 2 * question : question);
        }
        // change_answer() stops without a word when the image cannot be loaded, so the panel tells
        // it here.
        if (selected_row() != nullptr && !sheet_loaded_)
            prompts::warning(this, tr("The corrected image of this test cannot be read, so its answers "
                                      "cannot be changed."));
        reload = true;
    }
    // A new code or group may meet another answer key: the marks follow it at once.
    if (apply_identity_edits())
        reload = true;
    // One save for the answer and the identity fields together, after both have been applied to
    // the table.
    if (reload)
        save_or_recount();
    setCursor(Qt::ArrowCursor);
}

// The inputs follow the tick in both directions, matching modify_result(), which reads them only
// while the box is ticked.
void correction_results::enable_modif_res() {
    const bool armed = checkBox_mod_res->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(spinBox_ques), static_cast<QWidget*>(comboBox_sub),
                            static_cast<QWidget*>(comboBox_res)})
        widget->setEnabled(armed);
}

// This line edit, like the code and group ones below, can be typed in only while its box is
// ticked, the same condition apply_identity_edits() tests.
void correction_results::enable_modif_id() {
    lineEdit_mod_id->setEnabled(checkBox_mod_id->isChecked());
}

void correction_results::enable_modif_code() {
    lineEdit_mod_code->setEnabled(checkBox_mod_code->isChecked());
}

void correction_results::enable_modif_group() {
    lineEdit_mod_group->setEnabled(checkBox_mod_group->isChecked());
}
