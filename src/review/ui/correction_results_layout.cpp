// The results window's placement of its widgets on resize, and its small slots: the tab change, the
// "Show menu" switch, the mark-style buttons, the tree's cell changes, the style sheet, closing and
// the survey ordering switch.

#include "model/global_settings.h"
#include "model/ui/prompts.h"
#include "review/results_layout.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace {

PlacedWidget placed(const QWidget* widget) {
    return PlacedWidget{widget->geometry(), widget->minimumSize(), widget->maximumSize()};
}

} // namespace

void correction_results::follow_form_scroll_areas() {
    for (auto [area, form_area] : {std::pair<QWidget*, QWidget*>{scroll_area_test, scrollArea_1},
                                   std::pair<QWidget*, QWidget*>{scroll_area_statistics, scrollArea}}) {
        if (area == nullptr)
            continue;
        area->setGeometry(form_area->geometry());
        area->move(0, 0);
        area->setSizePolicy(form_area->sizePolicy());
    }
}

void correction_results::resize_widgets() {
    ResultsLayout layout;
    layout.frame = frameGeometry().size();
    layout.tab_widget = tabWidget->size();
    layout.show_toolbox = _b_show_toolbox;
    layout.label8_width = label8_base_width_;
    layout.numeric_list_width = numeric_list_base_width_;
    const std::pair<PlacedWidget*, QWidget*> widgets[] = {
        {&layout.export_csv, pushButton_export_csv},
        {&layout.export_tests, pushButton_export_tests},
        {&layout.toolbox, toolBox},
        {&layout.tree, treeWidget},
        {&layout.sheet_area, scrollArea_1},
        {&layout.display_marks, checkBox_display_marks},
        {&layout.show_toolbox_box, checkBox_show_toolBox},
        {&layout.display_correction_info, checkBox_display_correction_info},
        {&layout.stat_area, scrollArea},
        {&layout.next, pushButton_next},
        {&layout.previous, pushButton_previous},
        {&layout.use_nc, checkBox_use_NC},
        {&layout.label_5, label_5},
        {&layout.ov_perm_res, radioButton_ov_perm_res},
        {&layout.perm_res_stat, radioButton_perm_res_stat},
        {&layout.ov_perm_res_stat, radioButton_ov_perm_res_stat},
        {&layout.label_8, label_8},
        {&layout.numeric_list, listWidget_numeric_mark},
        {&layout.label_9, label_9},
        {&layout.marks_added, listWidget_marks_added},
        {&layout.letters_frame, frame_letters_mark},
    };
    for (const auto& [box, widget] : widgets)
        *box = placed(widget);
    place_results_widgets(layout);
    for (const auto& [box, widget] : widgets) {
        if (widget->geometry() != box->rect)
            widget->setGeometry(box->rect);
    }
    follow_form_scroll_areas();
    if (_b_edit_mode)
        show_exam2();
}

void correction_results::fit_captions() {
    QCheckBox* info = checkBox_display_correction_info;
    info->resize(std::max(info->width(), info->sizeHint().width()), info->height());
    // The form fixes the export buttons' widths to the English captions; a longer translation widens
    // them (there is room beside each).
    for (QPushButton* button :
         {pushButton_export_csv, pushButton_export_tests, pushButton_export_statistics_csv})
        button->setFixedWidth(std::max(button->width(), button->sizeHint().width()));
    // Every header from Name to Blank Answers shows its whole caption in the language in force ("Pass/Fail",
    // "Apto/No apto", "Respuestas correctas"); the answer columns keep their narrow width.
    QHeaderView* header = treeWidget->header();
    for (int column = results_columns::kName; column < results_columns::kFirstAnswer; ++column)
        header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

void correction_results::resizeEvent(QResizeEvent*) {
    resize_widgets();
}

void correction_results::enable_disable_buttons(int index) {
    if (index == 0) {
        _b_inspector_tab = true;
        frame->setVisible(true);
        resize_widgets();
    } else if (index == 1) {
        _b_inspector_tab = false;
        frame->hide();
        resize_widgets();
    }
    if (!has_marks) {
        for (QWidget* widget :
             {static_cast<QWidget*>(label_4), static_cast<QWidget*>(radioButton_ov_res),
              static_cast<QWidget*>(radioButton_perm_res), static_cast<QWidget*>(radioButton_ov_perm_res)})
            widget->setEnabled(false);
    }
}

void correction_results::checkBox_show_toolBox_pressed(bool checked) {
    toolBox->setVisible(checked);
    toolBox->setEnabled(checked);
    _b_show_toolbox = checked;
    resize_widgets();
}

void correction_results::change_bg_color() {
    setStyleSheet(window_style_sheet(QStringLiteral("correction_results")));
}

void correction_results::radioButton_numeric_pressed(bool checked) {
    label_blank_punc_6->setEnabled(checked);
    doubleSpinBox_max_mark->setEnabled(checked);
    label_blank_punc_7->setEnabled(!checked);
    spinBox_qualitative->setEnabled(!checked);
    frame_letters_mark->setEnabled(!checked);
}

void correction_results::radioButton_letters_pressed(bool checked) {
    radioButton_numeric_pressed(!checked);
}

void correction_results::scroll_to_item(QTreeWidgetItem* item, int column) {
    treeWidget->setCurrentItem(item, column);
}

void correction_results::keep_row_in_view() {
    QTreeWidgetItem* row = treeWidget->currentItem();
    if (row == nullptr)
        return;
    // Changing an answer made its cell current, far to the right; the row stays selected and shown.
    const QSignalBlocker blocker(treeWidget);
    treeWidget->setCurrentItem(row, results_columns::kId);
}

bool correction_results::close_form() {
    // The close event that close() raises comes back here; the file is written once.
    if (closing_)
        return true;
    // Every applied change is written at once; what is left is what the panel holds unapplied, or an
    // edit whose save was refused. A window in which nothing changed leaves the file as it is; changes
    // that cannot be saved are dropped only when the user says so (not when the user chose to read the
    // file again, or saved the table elsewhere, as the file had been changed by another writer).
    if (_b_file_loaded && !read_only_ && table_save_.holds_unsaved(file_text()) && !save_text_results() &&
        table_save_.holds_unsaved(file_text()) &&
        !prompts::confirm(this, tr("The changes could not be saved. Close the results and lose them?")))
        return false;
    closing_ = true;
    if (_main_window)
        _main_window->setCursor(Qt::ArrowCursor);
    close();
    return true;
}

void correction_results::closeEvent(QCloseEvent* event) {
    if (close_form())
        event->accept();
    else
        event->ignore();
}

void correction_results::change_results_order(int) {
    setCursor(Qt::WaitCursor);
    _b_res_order_by_question = checkBox_results_order_subject->checkState() != Qt::Checked;
    load_graphical_results_encuesta(_exam_params, _answer_correct, _answer_blank, _answer_wrong,
                                    _vec_permutations, _encuesta_parameters_in);
    setCursor(Qt::ArrowCursor);
}
