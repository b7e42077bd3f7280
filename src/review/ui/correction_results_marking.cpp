// The results window's marking: counting every sheet against its answer key, the marks and the cells
// that show them, and the panels that set the weights, decimals, pass mark, mark style, letter-mark
// groups and discarded questions.

#include "results/discard_questions.h"
#include "results/numeric_lists.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"

#include <QSignalBlocker>

namespace {

// Entry i of the result is row i of the widget. The move functions rely on this, since they pass
// these texts to move_in_numeric_order together with row numbers from selected_rows.
QStringList texts_of(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The rows of the selected items, in the order the list reports the selection.
QList<int> selected_rows(const QListWidget* list) {
    QList<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows << list->row(item);
    return rows;
}

// Clearing deletes the items and the selection with them, so a caller has to read the selected
// rows before it fills the list again.
void show_texts(QListWidget* list, const QStringList& texts) {
    list->clear();
    list->addItems(texts);
}

} // namespace

// The group number is a plain array index without a range check: 0 is the widget without a suffix,
// 10 the last. The loops in this file run up to kLetterGroups, so that constant must not exceed
// the eleven entries here. The three tables below keep the same order, which lets one index reach
// the list, text field and buttons of one group.
QListWidget* correction_results::letter_group_list(int group) const {
    QListWidget* const lists[] = {
        listWidget_marks_added,   listWidget_marks_added_1, listWidget_marks_added_2,
        listWidget_marks_added_3, listWidget_marks_added_4, listWidget_marks_added_5,
        listWidget_marks_added_6, listWidget_marks_added_7, listWidget_marks_added_8,
        listWidget_marks_added_9, listWidget_marks_added_10};
    return lists[group];
}

// apply_new_style_threshold appends these texts in index order, so text i belongs to the marks in
// list i. Reordering this table alone would put the wrong letter on a group.
QLineEdit* correction_results::letter_group_text(int group) const {
    QLineEdit* const edits[] = {lineEdit_correspondence_to_mark,   lineEdit_correspondence_to_mark_1,
                                lineEdit_correspondence_to_mark_2, lineEdit_correspondence_to_mark_3,
                                lineEdit_correspondence_to_mark_4, lineEdit_correspondence_to_mark_5,
                                lineEdit_correspondence_to_mark_6, lineEdit_correspondence_to_mark_7,
                                lineEdit_correspondence_to_mark_8, lineEdit_correspondence_to_mark_9,
                                lineEdit_correspondence_to_mark_10};
    return edits[group];
}

QPushButton* correction_results::letter_group_add(int group) const {
    QPushButton* const buttons[] = {pushButton_add_mark,  pushButton_add_mark1, pushButton_add_mark2,
                                    pushButton_add_mark3, pushButton_add_mark4, pushButton_add_mark5,
                                    pushButton_add_mark6, pushButton_add_mark7, pushButton_add_mark8,
                                    pushButton_add_mark9, pushButton_add_mark10};
    return buttons[group];
}

QPushButton* correction_results::letter_group_remove(int group) const {
    QPushButton* const buttons[] = {pushButton_remove_mark,  pushButton_remove_mark1, pushButton_remove_mark2,
                                    pushButton_remove_mark3, pushButton_remove_mark4, pushButton_remove_mark5,
                                    pushButton_remove_mark6, pushButton_remove_mark7, pushButton_remove_mark8,
                                    pushButton_remove_mark9, pushButton_remove_mark10};
    return buttons[group];
}

// The leading :: is needed: inside the class the plain name finds this member and hides the free
// function. The discard records are passed only while _b_discard_questions is set, otherwise a
// null pointer goes in their place. recompute_marks does not call this itself, and its statistics
// take the three answer vectors as they stand.
void correction_results::init_mark_vectors() {
    ::init_mark_vectors(_exam_params, _vec_estimatedCode, _vec_estimatedGroup, _vec_permutations,
                        _b_discard_questions ? &_vec_discard_questions : nullptr, _answer_correct,
                        _answer_blank, _answer_wrong);
}

// _max_mark follows its spin box only in numeric style. In the other styles it keeps the last
// value taken, and that value is still passed on.
void correction_results::obtain_final_punctuation(str_punctuation& punctuation) {
    const bool numeric = radioButton_numeric->isChecked();
    if (numeric)
        _max_mark = doubleSpinBox_max_mark->value();
    ::obtain_final_punctuation(_exam_params, punctuation, numeric, _max_mark);
}

// The order matters: first the scoring values, then the statistics, then the cells of each row,
// and last the selected sheet, whose picture carries marks that depend on the same settings.
void correction_results::recompute_marks() {
    using namespace results_columns;
    // value(0) gives a null pointer when nothing is selected, where indexing an empty list would
    // be invalid. The item is kept by pointer because its row number can change when sorting is
    // switched on again below.
    QTreeWidgetItem* selected = treeWidget->selectedItems().value(0);
    has_marks = true;
    // The members are filled by position: correct, wrong, blank, the same order as in
    // sheet_mark_settings. All three are doubles, so a swapped pair would still compile.
    str_punctuation punctuation{spin_box_correct->value(), spin_box_wrong->value(), spin_box_blank->value()};
    // The steps below are given _exam_params but not this local punctuation, so the call has to
    // come before them.
    obtain_final_punctuation(punctuation);

    _current_graph = 0;
    if (_b_statistics_built)
        build_statistics();

    // The letter groups and texts are the ones last stored by apply_new_style_threshold, not what
    // the panel's lists hold at this moment. The pass and fail words, in contrast, are read from
    // their fields for each row.
    MarkStyle style;
    style.numeric = radioButton_numeric->isChecked();
    style.letters = radioButton_letters->isChecked();
    style.decimals = _num_decimals;
    style.correspondence_groups = _vec_qualitative_marks;
    style.correspondence_texts = _vec_qualitative_texts;
    {
        // One pass over every row: with the tree's signals on, each cell would show its sheet again,
        // and with sorting on, a row could move while it is written.
        const QSignalBlocker blocker(treeWidget);
        // The former sorting state is put back only after the last row is written. Switching
        // sorting on sorts the tree at once, so until then index i keeps pointing at the same row.
        const bool sorting = treeWidget->isSortingEnabled();
        treeWidget->setSortingEnabled(false);
        for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = treeWidget->topLevelItem(i);
            // The number stored in the id cell identifies the sheet, not the loop index: after the
            // user sorts the table, row 0 may hold any sheet.
            const std::optional<MarkCells> cells =
                row_mark_cells(item->data(kId, Qt::UserRole).toInt(), item->text(kCode), item->text(kGroup),
                               _exam_params, _vec_permutations, style, _threshold_mark,
                               lineEdit_approved->text(), lineEdit_failed->text());
            // A row for which no cells come back keeps the texts it had.
            if (!cells)
                continue;
            item->setText(kMark, cells->mark);
            item->setText(kCorrect, cells->correct);
            item->setText(kWrong, cells->wrong);
            item->setText(kBlank, cells->blank);
            item->setText(kPassFail, cells->pass_fail);
        }
        treeWidget->setSortingEnabled(sorting);
    }
    // Making the row current with signals on could show its sheet once through the signal and once
    // more through the call below. Blocking them leaves a single redraw. The selection has to be
    // set first, because show_exam2 looks for the selected row itself.
    if (selected) {
        {
            const QSignalBlocker blocker(treeWidget);
            treeWidget->setCurrentItem(selected, kId);
        }
        show_exam2();
    }
}

// Every test_kind other than 2 takes the exam path, whereas draw_sheet accepts only 1 and 2.
void correction_results::build_statistics() {
    if (test_kind == 2)
        load_graphical_results_encuesta(_exam_params, _answer_correct, _answer_blank, _answer_wrong,
                                        _vec_permutations, _encuesta_parameters_in);
    else
        load_graphical_results_exam(_exam_params, _answer_correct, _answer_blank, _answer_wrong,
                                    _vec_permutations, _exam_parameters_in);
}

// The threshold is stored in every style, but the letter groups are read only while the letter
// style is chosen, so switching to another style keeps the groups last applied. All kLetterGroups
// groups are read, including those update_questions_form has hidden.
void correction_results::apply_new_style_threshold() {
    _threshold_mark = spin_box_threshold->value();
    if (radioButton_letters->isChecked()) {
        // The texts are appended one by one, so without clearing, a second call would leave the
        // old texts at the front, where the group indexes point.
        _vec_qualitative_marks.clear();
        _vec_qualitative_texts.clear();
        QVector<QStringList> lists;
        for (int group = 0; group < kLetterGroups; ++group) {
            lists << texts_of(letter_group_list(group));
            _vec_qualitative_texts << letter_group_text(group)->text();
        }
        _vec_qualitative_marks = correspondence_groups_from(lists);
    }
    recompute_marks_button();
}

// Only the change to checked counts, so the button being switched off cannot override the one
// switched on. Fewer decimals also round the values held in the boxes: 0.333 becomes 0.33.
void correction_results::set2decimals(bool checked) {
    if (!checked)
        return;
    _num_decimals = 2;
    for (QDoubleSpinBox* box : {spin_box_correct, spin_box_wrong, spin_box_blank, spin_box_threshold})
        box->setDecimals(2);
}

// Going back to three decimals does not recover a digit already rounded away: a weight cut from
// 0.333 to 0.33 reads 0.330.
void correction_results::set3decimals(bool checked) {
    if (!checked)
        return;
    _num_decimals = 3;
    for (QDoubleSpinBox* box : {spin_box_correct, spin_box_wrong, spin_box_blank, spin_box_threshold})
        box->setDecimals(3);
}

// The column is only hidden, not emptied, and recompute_marks fills it either way, so showing it
// again needs no new marking.
void correction_results::set_apto_no_apto() {
    _b_use_threshold = checkBox_apto->isChecked();
    treeWidget->setColumnHidden(results_columns::kPassFail, !_b_use_threshold);
    // The casts give the braced list one element type; labels and line edits together would not
    // let the compiler deduce it.
    for (QWidget* widget :
         {static_cast<QWidget*>(label_blank_punc_4), static_cast<QWidget*>(lineEdit_approved),
          static_cast<QWidget*>(label_blank_punc_5), static_cast<QWidget*>(lineEdit_failed)})
        widget->setEnabled(_b_use_threshold);
}

// All groups are hidden first and then the first n shown, so the result does not depend on the
// earlier count. With n = 3, groups 0, 1 and 2 appear; a larger n stops at kLetterGroups, and zero
// or less shows none. Hidden lists keep their marks.
void correction_results::update_questions_form(int n) {
    for (int group = 0; group < kLetterGroups; ++group) {
        for (QWidget* widget : {static_cast<QWidget*>(letter_group_add(group)),
                                static_cast<QWidget*>(letter_group_remove(group)),
                                static_cast<QWidget*>(letter_group_list(group)),
                                static_cast<QWidget*>(letter_group_text(group))}) {
            widget->setEnabled(false);
            widget->hide();
        }
    }
    for (int group = 0; group < std::min(n, kLetterGroups); ++group) {
        for (QWidget* widget : {static_cast<QWidget*>(letter_group_add(group)),
                                static_cast<QWidget*>(letter_group_remove(group)),
                                static_cast<QWidget*>(letter_group_list(group)),
                                static_cast<QWidget*>(letter_group_text(group))}) {
            widget->setEnabled(true);
            widget->show();
        }
    }
    // The width starts from the stored base width, not the current one, so repeated calls do not
    // widen the label by 40 each time.
    label_8->setGeometry(listWidget_marks_added->x(), label_8->y(), label8_base_width_ + 40,
                         label_8->height());
}

// The version is remembered before the search because move_discard_questions stores its lists
// under it. When no record matches, both lists keep what they showed.
void correction_results::update_discarded_questions_with_code(const QString& text) {
    const DiscardVersion version = discard_version_of(text);
    _QS_discard_code = version.code;
    _QS_discard_group = version.group;
    const int record = find_discard_record(_vec_discard_questions, version);
    if (record < 0)
        return;
    show_texts(listWidget_question_evaluate, _vec_discard_questions.at(record).evaluated_questions);
    show_texts(listWidget_questions_discard, _vec_discard_questions.at(record).discarded_questions);
}

void correction_results::show_chosen_discard_version() {
    if (_vec_discard_questions.isEmpty())
        return;
    // The chooser keeps its version across a reading, so the lists follow it rather than the first.
    if (comboBox_discard_permutation->currentIndex() >= 0)
        update_discarded_questions_with_code(comboBox_discard_permutation->currentText());
    else
        update_discarded_questions_with_code(discard_record_key(_vec_discard_questions.first()));
}

// Both texts and selected rows are read before either list is refilled, as refilling loses the
// selection. The lists are then stored by role, evaluated first and discarded second, and not as
// from and to, so the same code serves both directions.
void correction_results::move_discard_questions(QListWidget* from, QListWidget* to) {
    QStringList source = texts_of(from);
    QStringList target = texts_of(to);
    move_in_numeric_order(source, target, selected_rows(from));
    show_texts(from, source);
    show_texts(to, target);
    store_discard_lists(_vec_discard_questions, DiscardVersion{_QS_discard_code, _QS_discard_group},
                        texts_of(listWidget_question_evaluate), texts_of(listWidget_questions_discard));
}

void correction_results::discard_button_pressed() {
    move_discard_questions(listWidget_question_evaluate, listWidget_questions_discard);
}

void correction_results::no_discard_button_pressed() {
    move_discard_questions(listWidget_questions_discard, listWidget_question_evaluate);
}

// Nothing is stored here, unlike with the discard lists: the new grouping takes effect once
// apply_new_style_threshold reads the lists. With no selection the lists are left untouched.
void correction_results::move_letter_marks(QListWidget* from, QListWidget* to) {
    const QList<int> rows = selected_rows(from);
    if (rows.isEmpty())
        return;
    QStringList source = texts_of(from);
    QStringList target = texts_of(to);
    move_in_numeric_order(source, target, rows);
    show_texts(from, source);
    show_texts(to, target);
}

// The number ending each slot's name is the group index, and no number means 0. Adding takes the
// marks out of the shared numeric list, so a mark sits in one group at a time.
void correction_results::pushButton_add_mark_pressed() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(0));
}
void correction_results::pushButton_add_mark_pressed1() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(1));
}
void correction_results::pushButton_add_mark_pressed2() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(2));
}
void correction_results::pushButton_add_mark_pressed3() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(3));
}
void correction_results::pushButton_add_mark_pressed4() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(4));
}
void correction_results::pushButton_add_mark_pressed5() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(5));
}
void correction_results::pushButton_add_mark_pressed6() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(6));
}
void correction_results::pushButton_add_mark_pressed7() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(7));
}
void correction_results::pushButton_add_mark_pressed8() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(8));
}
void correction_results::pushButton_add_mark_pressed9() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(9));
}
void correction_results::pushButton_add_mark_pressed10() {
    move_letter_marks(listWidget_numeric_mark, letter_group_list(10));
}
// The remove slots run the other way: the marks return to the shared list, in numeric order, and
// can then be given to another group.
void correction_results::pushButton_remove_mark_pressed() {
    move_letter_marks(letter_group_list(0), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed1() {
    move_letter_marks(letter_group_list(1), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed2() {
    move_letter_marks(letter_group_list(2), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed3() {
    move_letter_marks(letter_group_list(3), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed4() {
    move_letter_marks(letter_group_list(4), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed5() {
    move_letter_marks(letter_group_list(5), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed6() {
    move_letter_marks(letter_group_list(6), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed7() {
    move_letter_marks(letter_group_list(7), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed8() {
    move_letter_marks(letter_group_list(8), listWidget_numeric_mark);
}
void correction_results::pushButton_remove_mark_pressed9() {
    move_letter_marks(letter_group_list(9), listWidget_numeric_mark);
}
// Index 10 is the last one the widget tables hold; a further group would need an entry in each of
// the four tables as well as its own pair of slots.
void correction_results::pushButton_remove_mark_pressed10() {
    move_letter_marks(letter_group_list(10), listWidget_numeric_mark);
}
