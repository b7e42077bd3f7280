/*
 * Builds the window in which the results of a corrected exam or survey are browsed, marked and
 * edited. open_correction_results copies the request and picks a constructor, which sets the kind
 * and parameters of the test before build_window reads them. build_window then sets up the form,
 * reads the record, computes marks, fills the tree and hides what the test lacks. The signals are
 * connected near the end, so that filling the widgets does not run the slots connected here.
 */
#include "review/ui/correction_results.h"

#include "model/answer_key_use.h"
#include "model/ui/window_placement.h"
#include "omr/ui/correct_folder.h"
#include "results/discard_questions.h"
#include "results/result_file.h"
#include "review/results_tree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <algorithm>

namespace {

// Qim_aux and its mask are both made at this size, so a point has the same coordinates in the two.
constexpr int kSheetWidth = 795;
constexpr int kSheetHeight = 1124;

// Gives 0 for a text that is no whole number, so a faulty count reads as none and a faulty option
// as off: " 12 " gives 12, "12a" gives 0.
int number_of(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// The first nine texts of an exam's record, from its code to its type; the rest stays empty.
exam_parameters exam_fields_of(const exam_parameters& exam) {
    // Copied field by field: a field added to the record stays empty in this window until it is
    // copied here too.
    exam_parameters copy;
    copy.QS_code_in = exam.QS_code_in;
    copy.QS_num_quest = exam.QS_num_quest;
    copy.QS_num_answers = exam.QS_num_answers;
    copy.QS_use_id = exam.QS_use_id;
    copy.QS_use_code = exam.QS_use_code;
    copy.QS_use_group = exam.QS_use_group;
    copy.QS_correct_file = exam.QS_correct_file;
    copy.QS_name = exam.QS_name;
    copy.QS_test_type = exam.QS_test_type;
    return copy;
}

// The first ten texts of a survey's record and its two text lists; the captions stay empty.
encuesta_parameters survey_fields_of(const encuesta_parameters& survey) {
    encuesta_parameters copy;
    copy.QS_code_in = survey.QS_code_in;
    copy.QS_num_quest = survey.QS_num_quest;
    copy.QS_num_ans = survey.QS_num_ans;
    copy.QS_use_id = survey.QS_use_id;
    copy.QS_use_code = survey.QS_use_code;
    copy.QS_use_group = survey.QS_use_group;
    copy.QS_correct_file = survey.QS_correct_file;
    copy.QS_name = survey.QS_name;
    copy.QS_test_type = survey.QS_test_type;
    copy.QS_num_casillas_answers = survey.QS_num_casillas_answers;
    // The sizes of these two lists set the answer columns and the range of the question chooser.
    copy.vec_questions = survey.vec_questions;
    copy.vec_subjects = survey.vec_subjects;
    return copy;
}

// A count of 4 gives A to D; zero or less gives an empty list, and the limit of 26 stops at Z.
QStringList option_letters(int count) {
    QStringList letters;
    for (int i = 0; i < count && i < 26; ++i)
        letters << QString(QLatin1Char(char('A' + i)));
    return letters;
}

// Places a scroll area of the window exactly over a scroll area of the form.
void cover(QWidget* area, QWidget* form_area) {
    // The geometry brings the size but also a position counted from the form area's own parent.
    // The callers create area inside form_area, so it is then moved to the origin, or it would be
    // shifted twice.
    area->setGeometry(form_area->geometry());
    area->move(0, 0);
    area->setSizePolicy(form_area->sizePolicy());
}

} // namespace

correction_results::correction_results(QVector<permutations_answers>& answer_keys,
                                       QString& path_file_respuestas, exam_parameters& exam,
                                       QVector<evaluated_person>& people, int, QWidget* main_window)
    : QWidget(nullptr) {
    // 1 means an exam and 2 a survey throughout this class. Kind and parameters have to be set
    // before build_window, which branches on them from its first line.
    test_kind = 1;
    _exam_parameters_in = exam_fields_of(exam);
    build_window(answer_keys, path_file_respuestas, people, main_window);
}

correction_results::correction_results(QVector<permutations_answers>& answer_keys,
                                       QString& path_file_respuestas, encuesta_parameters& survey,
                                       QVector<evaluated_person>& people, int, QWidget* main_window)
    : QWidget(nullptr) {
    test_kind = 2;
    _encuesta_parameters_in = survey_fields_of(survey);
    build_window(answer_keys, path_file_respuestas, people, main_window);
}

correction_results::~correction_results() = default;

int correction_results::number_of_questions() const {
    // Read from the parameter text on each call and not stored, so a parameter changed in between
    // counts from the next call on.
    return number_of(test_kind == 2 ? _encuesta_parameters_in.QS_num_quest
                                    : _exam_parameters_in.QS_num_quest);
}

// The order of the steps matters: widgets exist only after setupUi, the file's shape is checked
// before questions are counted, weights and pass mark are set before marks are computed, and rows
// exist before the first is shown. The path and the people are copied into members, so the
// caller's own objects may go once this returns.
void correction_results::build_window(const QVector<permutations_answers>& given_keys,
                                      QString& path_file_respuestas, QVector<evaluated_person>& people,
                                      QWidget* main_window) {
    const bool exam = test_kind == 1;
    // A key kept for a test without code or group names no version and never meets a sheet: it would
    // only show as a version of placeholder numbers.
    QVector<permutations_answers> answer_keys = keys_naming_a_version(given_keys);
    // Stays until the last line of this method, which sets the arrow again.
    setCursor(Qt::WaitCursor);
    // Installed on the application, the filter sees the events of all its objects and not just
    // this window's; Qt removes it when the window is destroyed.
    qApp->installEventFilter(this);

    setupUi(this);
    // Noted straight after setupUi, while the widths are still the form's; the widening of label_8
    // below is counted from this base.
    label8_base_width_ = label_8->width();
    numeric_list_base_width_ = listWidget_numeric_mark->width();
    // Keeps the minimum sizes as the form gives them, before later steps can alter them.
    for (QWidget* part :
         std::initializer_list<QWidget*>{this, tabWidget, treeWidget, toolBox, scrollArea_1, scrollArea})
        form_minimum_sizes_.emplace_back(part, part->minimumSize());
    center_child(main_window, this);
    change_bg_color();
    // Called directly because the spin box and the radio button are not connected yet and would
    // not call these themselves.
    update_questions_form(1);
    radioButton_numeric_pressed(true);

    _main_window = main_window;
    people_ = people;
    _b_cursor_on_box = false;
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    _b_use_threshold = true;
    _b_show_toolbox = true;
    if (exam) {
        label_8->setGeometry(listWidget_marks_added->x(), label_8->y(), label8_base_width_ + 40,
                             label_8->height());
    }

    scroll_area_statistics = new my_QScrollArea(scrollArea);
    cover(scroll_area_statistics, scrollArea);
    scroll_area_test = new my_QScrollArea_corr_res(scrollArea_1);
    cover(scroll_area_test, scrollArea_1);

    _num_decimals = 2;
    // The first pass mark is whatever value the form gives the spin box.
    _threshold_mark = spin_box_threshold->value();
    lineEdit_approved->setText(tr("Pass"));
    lineEdit_failed->setText(tr("Failed"));
    _legend_type = 2;
    _b_inspector_tab = true;
    // The calls that follow are not handed the path, so the member has to hold it by now.
    _path_file_respuestas = path_file_respuestas;
    // A refusal does not end the building here: open_correction_results looks at placing_refusal_
    // afterwards and deletes the window.
    settle_folder_placing();
    // Before anything is sized by the test's questions: a file of another shape is shown in its own.
    check_file_fits_test(answer_keys);
    check_file_can_change();
    if (exam) {
        checkBox_results_order_subject->hide();
        checkBox_results_order_subject->setEnabled(false);
    }
    // The final "/" is kept, so names can be appended directly: "/r/day/a.csv" gives "/r/day/". A
    // path without "/" gives an empty folder.
    _path_results_folder =
        _path_file_respuestas.left(_path_file_respuestas.lastIndexOf(QLatin1Char('/')) + 1);
    _b_alerts_shown = false;
    frame_alerts->setEnabled(false);
    frame_alerts->hide();
    textEdit_alert->setEnabled(false);
    textEdit_alert->hide();
    _b_res_order_by_question = true;

    // The range is set before the values because setValue clamps to the range in force.
    for (QDoubleSpinBox* box : {spin_box_correct, spin_box_wrong, spin_box_blank}) {
        box->setRange(0.0, 1.0);
        box->setSingleStep(0.01);
    }
    // The weights have to stand before recompute_marks and obtain_final_punctuation run below.
    spin_box_correct->setValue(1.0);
    spin_box_wrong->setValue(0.33);
    spin_box_blank->setValue(0.0);

    // Counted only after check_file_fits_test; the question list, discard records, boxes and
    // question chooser for an exam are all sized by this number.
    const int questions = number_of_questions();
    for (int q = 1; q <= questions; ++q)
        listWidget_question_evaluate->addItem(QString::number(q));
    listWidget_numeric_mark->addItems(default_mark_pool());
    // Entries are added in key order. The first one added to an empty chooser becomes current, and
    // its text gives the discard version below.
    for (const permutations_answers& key : answer_keys)
        comboBox_discard_permutation->addItem(discard_chooser_text(key));
    if (exam) {
        _vec_discard_questions = make_discard_records(answer_keys, questions);
        const DiscardVersion version = discard_version_of(comboBox_discard_permutation->currentText());
        _QS_discard_code = version.code;
        _QS_discard_group = version.group;
    }

    _vec_permutations = answer_keys;
    // Decided by the keys left after filtering: a test whose keys name no version opens like one
    // without keys.
    has_marks = !_vec_permutations.isEmpty();
    if (!has_marks)
        checkBox_display_marks->hide();

    int boxes = 0;
    if (exam) {
        // An exam of 20 questions with 4 options has 80 boxes, or 160 when QS_correct_file is
        // above 0.
        boxes = questions * number_of(_exam_parameters_in.QS_num_answers);
        if (number_of(_exam_parameters_in.QS_correct_file) > 0)
            boxes *= 2;
    } else {
        // A survey of 3 questions with QS_num_ans 2 and QS_num_casillas_answers 5 has 30 boxes.
        boxes = questions * number_of(_encuesta_parameters_in.QS_num_ans) *
                number_of(_encuesta_parameters_in.QS_num_casillas_answers);
    }
    // The lower bound of 0 keeps a negative product from turning into a huge unsigned size. Four
    // zeros are a box without area.
    box_corners.assign(size_t(std::max(boxes, 0)), std::vector<int>(4, 0));

    has_permutations = !answer_keys.isEmpty();
    if (has_permutations) {
        // first() needs a list that is not empty, hence the test above. Each version gets a row of
        // tallies starting at 0, all as long as the first key.
        const int letters = int(_vec_permutations.first().answers.size());
        _answer_correct = QVector<QVector<int>>(_vec_permutations.size(), QVector<int>(letters, 0));
        _answer_blank = _answer_correct;
        _answer_wrong = _answer_correct;
    }
    _b_discard_questions = exam && has_permutations;
    read_record();

    // Lowered for the first computation of marks and raised after it, whether or not there are
    // keys.
    _b_statistics_built = false;
    if (has_permutations) {
        init_mark_vectors();
        recompute_marks();
    }
    _b_statistics_built = true;
    // The values are given by position, so they have to follow the order of the members of
    // str_punctuation.
    str_punctuation punctuation{spin_box_correct->value(), spin_box_wrong->value(), spin_box_blank->value()};
    obtain_final_punctuation(punctuation);

    _current_graph = 0;
    // A QImage made from a size and a format has undefined pixels, so these images have to be
    // filled or drawn before they are read.
    Qim_aux = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    Qim_aux_mask = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    Qim_aux_mask_resized = QImage(scrollArea_1->geometry().size(), QImage::Format_ARGB32);

    fill_tree(people);
    // The table as the file holds it: applying the file's own settings below writes nothing.
    table_save_.table_as_read(file_text());

    // Without questions the range would be 1 to 0, which Qt reduces to the single value 1.
    spinBox_ques->setRange(1, exam ? questions : int(_encuesta_parameters_in.vec_questions.size()));
    spinBox_ques->setSingleStep(1);
    if (exam) {
        comboBox_sub->hide();
        label_folder_3->hide();
        comboBox_res->addItems(option_letters(number_of(_exam_parameters_in.QS_num_answers)));
    } else {
        comboBox_sub->addItems(_encuesta_parameters_in.vec_subjects);
        comboBox_res->addItems(option_letters(number_of(_encuesta_parameters_in.QS_num_casillas_answers)));
    }

    // Without keys there are no marks to style, so only the statistics are built and shown; with
    // keys the pass mark and style are applied before the overall results are drawn.
    if (!has_permutations) {
        build_statistics();
        show_stat_perm_results();
    } else {
        apply_new_style_threshold();
        show_overall_results();
    }

    if (QTreeWidgetItem* first = treeWidget->topLevelItem(0)) {
        treeWidget->setCurrentItem(first);
        // The selection signal is not connected yet, so choosing the current row shows nothing by
        // itself. An empty table has no first row and skips this.
        show_exam(first);
    }
    _b_edit_mode = false;
    frame_edit->hide();
    // Without a list of people there is nothing to fill the name columns with.
    if (people.isEmpty()) {
        treeWidget->hideColumn(results_columns::kName);
        treeWidget->hideColumn(results_columns::kSurname);
    }
    if (!exam) {
        // A survey sheet without the ID, code or group block leaves that column empty on every row.
        const std::pair<int, const QString*> blocks[] = {
            {results_columns::kId, &_encuesta_parameters_in.QS_use_id},
            {results_columns::kCode, &_encuesta_parameters_in.QS_use_code},
            {results_columns::kGroup, &_encuesta_parameters_in.QS_use_group}};
        for (const auto& [column, use] : blocks)
            if (number_of(*use) <= 0)
                treeWidget->hideColumn(column);
    }
    if (!has_marks) {
        // The columns are hidden and not removed, so the indexes in results_columns stay valid for
        // the columns after them.
        for (const int column : {results_columns::kMark, results_columns::kPassFail,
                                 results_columns::kCorrect, results_columns::kWrong, results_columns::kBlank})
            treeWidget->hideColumn(column);
        toolBox->setItemEnabled(0, false);
        toolBox->setItemEnabled(1, false);
        for (QWidget* widget :
             {static_cast<QWidget*>(label_4), static_cast<QWidget*>(radioButton_ov_res),
              static_cast<QWidget*>(radioButton_perm_res), static_cast<QWidget*>(radioButton_ov_perm_res)})
            widget->setEnabled(false);
    }
    // Discard records are made for exams only, so this page stays closed for a survey even when it
    // has keys.
    if (!exam)
        toolBox->setItemEnabled(1, false);
    // Placed after the steps that enable and disable widgets, so that they cannot undo its locks.
    if (read_only_)
        lock_read_only_window();
    treeWidget->resizeColumnToContents(results_columns::kId);
    fit_captions();
    name_inputs();
    reach_toolbox_by_keyboard();
    connect_widgets();
    // Taken a second time, because the style, pass mark and display steps since the first may have
    // altered the table's text; otherwise a window just opened could count as holding unsaved
    // changes.
    table_save_.table_as_read(file_text());
    setCursor(Qt::ArrowCursor);
}

// Makes one row for each sheet in _exam_params. The style buttons, letter groups, pass mark and
// verdict texts have to be set before, as the cells are made from them; a later change to these
// does not reach the rows through this method.
void correction_results::fill_tree(const QVector<evaluated_person>& people) {
    using namespace results_columns;
    // These titles have to stand in the order of the indexes in results_columns, with the answer
    // columns after them.
    QStringList header{QStringLiteral("ID"),  tr("NaME"),          tr("SurnaME"),      tr("Code"),
                       tr("Group"),           tr("Mark"),          tr("Pass/Fail"),    tr("Test Path"),
                       tr("Correct Answers"), tr("Wrong Answers"), tr("Blank Answers")};
    if (test_kind == 2)
        header << answer_column_labels(2, int(_encuesta_parameters_in.vec_questions.size()),
                                       int(_encuesta_parameters_in.vec_subjects.size()), tr("Q"), tr("S"));
    else
        header << answer_column_labels(1, number_of_questions(), 0, tr("Q"), tr("S"));
    treeWidget->setColumnCount(int(header.size()));
    treeWidget->setHeaderLabels(header);
    treeWidget->header()->setStyleSheet(QStringLiteral("QWidget { font-weight: bold; }"));
    _b_names_available = !people.isEmpty();

    // The rows stand in the file's order until the user sorts them.
    const bool sorting = treeWidget->isSortingEnabled();
    treeWidget->setSortingEnabled(false);
    // With no column marked, switching sorting on again below has nothing to sort by and leaves
    // the order as it is.
    treeWidget->header()->setSortIndicator(-1, Qt::AscendingOrder);
    InitialRowStyle style;
    style.numeric = radioButton_numeric->isChecked();
    style.letters = radioButton_letters->isChecked();
    style.letter_groups = _vec_qualitative_marks;
    style.letter_texts = _vec_qualitative_texts;
    style.threshold = _threshold_mark;
    style.text_approved = lineEdit_approved->text();
    style.text_failed = lineEdit_failed->text();
    QList<QTreeWidgetItem*> rows;
    for (int sheet = 0; sheet < int(_exam_params.code_digits.size()); ++sheet) {
        auto* row = new QTreeWidgetItem(initial_row_cells(_exam_params, sheet, people, style));
        // The sheet's number is stored in the row, because after sorting its position in the tree
        // no longer tells which sheet it is.
        row->setData(kId, Qt::UserRole, sheet);
        // value() gives a default where a sheet has no page id, so a shorter list does no harm.
        row->setData(kId, kPageIdRole, _exam_params.page_ids.value(sheet));
        rows << row;
    }
    treeWidget->addTopLevelItems(rows);
    treeWidget->setSortingEnabled(sorting);
}

// Sets the names that screen readers speak for these inputs. Groups count from 0 in the code and
// from 1 in the spoken names.
void correction_results::name_inputs() {
    treeWidget->setAccessibleName(tr("Results"));
    spin_box_threshold->setAccessibleName(tr("Pass mark"));
    lineEdit_mod_id->setAccessibleName(tr("New ID"));
    lineEdit_mod_code->setAccessibleName(tr("New code"));
    lineEdit_mod_group->setAccessibleName(tr("New group"));
    textEdit_alert->setAccessibleName(tr("Alerts"));
    for (int group = 0; group < kLetterGroups; ++group) {
        letter_group_list(group)->setAccessibleName(tr("Marks of group %1").arg(group + 1));
        letter_group_text(group)->setAccessibleName(tr("Text of group %1").arg(group + 1));
        letter_group_add(group)->setAccessibleName(tr("Add to group %1").arg(group + 1));
        letter_group_remove(group)->setAccessibleName(tr("Remove from group %1").arg(group + 1));
    }
}

// The tool box's page buttons take no focus of their own: without Tab a keyboard could never open
// the marking, discarding, editing and alert pages.
void correction_results::reach_toolbox_by_keyboard() {
    // Only direct children are taken: buttons inside the pages lie deeper and keep their own focus
    // policy.
    for (QAbstractButton* page_button :
         toolBox->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        page_button->setFocusPolicy(Qt::TabFocus);
}

// Meant to run once for each window: a second run would connect the signals again, and each slot
// would then be called twice for one action.
void correction_results::connect_widgets() {
    using Self = correction_results;
    // Selection by keyboard arrives only through this signal. A click on the row already selected
    // changes no selection and arrives only through itemClicked, so both are needed.
    connect(treeWidget, &QTreeWidget::itemSelectionChanged, this, &Self::show_exam2);
    connect(treeWidget, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { show_exam(item); });
    // Qt sends itemChanged for changes made by code too, so writing to a cell elsewhere in the
    // class also scrolls.
    connect(treeWidget, &QTreeWidget::itemChanged, this, &Self::scroll_to_item);
    connect(button_edit_res, &QPushButton::clicked, this, &Self::edit_res);
    connect(pushButton_do, &QPushButton::clicked, this, &Self::close_form);
    connect(pushButton_next, &QPushButton::clicked, this, &Self::show_next_statistic);
    connect(pushButton_previous, &QPushButton::clicked, this, &Self::show_previous_statistic);
    connect(pushButton_export_this, &QPushButton::clicked, this, &Self::save_result);
    connect(pushButton_export_all, &QPushButton::clicked, this, &Self::save_overall_result);
    connect(radioButton_ov_res, &QRadioButton::clicked, this, &Self::show_overall_results);
    connect(radioButton_perm_res, &QRadioButton::clicked, this, &Self::show_permutation_results);
    connect(radioButton_ov_perm_res, &QRadioButton::clicked, this, &Self::show_overall_perm_results);
    connect(radioButton_perm_res_stat, &QRadioButton::clicked, this, &Self::show_stat_perm_results);
    connect(radioButton_ov_perm_res_stat, &QRadioButton::clicked, this, &Self::show_stat_overall_results);
    // stateChanged also fires when code sets the box, unlike clicked, which needs a user's action
    // or a call to click().
    connect(checkBox_use_NC, &QCheckBox::stateChanged, this, &Self::change_NC_consideration);
    connect(tabWidget, &QTabWidget::currentChanged, this, &Self::enable_disable_buttons);
    connect(checkBox_results_order_subject, &QCheckBox::stateChanged, this, &Self::change_results_order);
    // Shared with button_apply_threshold and button_recompute_style: all three apply style and
    // pass mark together.
    connect(button_recompute, &QPushButton::clicked, this, &Self::apply_new_style_threshold);
    connect(button_edit_res_apply, &QPushButton::clicked, this, &Self::modify_result);
    connect(pushButton_export_csv, &QPushButton::clicked, this, &Self::write_file_results);
    connect(pushButton_export_tests, &QPushButton::clicked, this, &Self::export_exams_images);
    connect(checkBox_mod_res, &QCheckBox::clicked, this, &Self::enable_modif_res);
    connect(checkBox_mod_id, &QCheckBox::clicked, this, &Self::enable_modif_id);
    connect(checkBox_mod_code, &QCheckBox::clicked, this, &Self::enable_modif_code);
    connect(checkBox_mod_group, &QCheckBox::clicked, this, &Self::enable_modif_group);
    connect(button_alerts, &QPushButton::clicked, this, &Self::show_hide_alerts);
    connect(button_first_alert, &QPushButton::clicked, this, &Self::goto_first_alert);
    connect(button_last_alert, &QPushButton::clicked, this, &Self::goto_last_alert);
    connect(button_next_alert, &QPushButton::clicked, this, &Self::goto_next_alert);
    connect(button_previous_alert, &QPushButton::clicked, this, &Self::goto_previous_alert);
    connect(button_apply_threshold, &QPushButton::clicked, this, &Self::apply_new_style_threshold);
    connect(checkBox_display_marks, &QCheckBox::clicked, this, &Self::display_marks_in_tests);
    connect(radioButton_2decimals, &QRadioButton::clicked, this, &Self::set2decimals);
    connect(radioButton_3decimals, &QRadioButton::clicked, this, &Self::set3decimals);
    connect(pushButton_discard, &QPushButton::clicked, this, &Self::discard_button_pressed);
    connect(pushButton_no_discard, &QPushButton::clicked, this, &Self::no_discard_button_pressed);
    // Only an exam fills the discard version and records these slots work with.
    if (test_kind == 1) {
        connect(comboBox_discard_permutation, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this](int) {
                    update_discarded_questions_with_code(comboBox_discard_permutation->currentText());
                });
        connect(pushButton_recompute_discard, &QPushButton::clicked, this, &Self::recompute_discard);
    }
    using Slot = void (Self::*)();
    // The position in the array is the group's number. This array and the next need an entry for
    // each of the kLetterGroups groups, or the loops below read past their end.
    const Slot add_slots[] = {&Self::pushButton_add_mark_pressed,  &Self::pushButton_add_mark_pressed1,
                              &Self::pushButton_add_mark_pressed2, &Self::pushButton_add_mark_pressed3,
                              &Self::pushButton_add_mark_pressed4, &Self::pushButton_add_mark_pressed5,
                              &Self::pushButton_add_mark_pressed6, &Self::pushButton_add_mark_pressed7,
                              &Self::pushButton_add_mark_pressed8, &Self::pushButton_add_mark_pressed9,
                              &Self::pushButton_add_mark_pressed10};
    const Slot remove_slots[] = {
        &Self::pushButton_remove_mark_pressed,  &Self::pushButton_remove_mark_pressed1,
        &Self::pushButton_remove_mark_pressed2, &Self::pushButton_remove_mark_pressed3,
        &Self::pushButton_remove_mark_pressed4, &Self::pushButton_remove_mark_pressed5,
        &Self::pushButton_remove_mark_pressed6, &Self::pushButton_remove_mark_pressed7,
        &Self::pushButton_remove_mark_pressed8, &Self::pushButton_remove_mark_pressed9,
        &Self::pushButton_remove_mark_pressed10};
    for (int group = 0; group < kLetterGroups; ++group)
        connect(letter_group_add(group), &QPushButton::clicked, this, add_slots[group]);
    for (int group = 0; group < kLetterGroups; ++group)
        connect(letter_group_remove(group), &QPushButton::clicked, this, remove_slots[group]);
    connect(button_recompute_style, &QPushButton::clicked, this, &Self::apply_new_style_threshold);
    connect(spinBox_qualitative, qOverload<int>(&QSpinBox::valueChanged), this, &Self::update_questions_form);
    connect(checkBox_apto, &QCheckBox::clicked, this, &Self::set_apto_no_apto);
    connect(radioButton_numeric, &QRadioButton::clicked, this, &Self::radioButton_numeric_pressed);
    connect(radioButton_letters, &QRadioButton::clicked, this, &Self::radioButton_letters_pressed);
    connect(checkBox_show_toolBox, &QCheckBox::clicked, this, &Self::checkBox_show_toolBox_pressed);
    connect(pushButton_export_statistics_csv, &QPushButton::clicked, this, &Self::export_statistics_csv);
    connect(checkBox_display_correction_info, &QCheckBox::clicked, this, &Self::display_marks_in_tests);
}

// Opens the window and returns it without handing over ownership: it deletes itself when closed,
// so the pointer must not be used after that. Returns nullptr when the folder is refused.
correction_results* open_correction_results(const CorrectionResultsRequest& request) {
    // The constructors take references that are not const, so the request is copied. These copies
    // end with this function, and the window keeps its own.
    QVector<permutations_answers> keys = request.answer_keys;
    QString path = request.result_path;
    QVector<evaluated_person> people = request.people;
    correction_results* window = nullptr;
    if (request.is_survey) {
        encuesta_parameters survey = request.survey;
        window = new correction_results(keys, path, survey, people, 1, request.parent);
    } else {
        exam_parameters exam = request.exam;
        window = new correction_results(keys, path, exam, people, 1, request.parent);
    }
    // A folder whose results are not read (a correction placing its results there, or one cut short
    // that cannot be finished) has been said in a box: no window without rows follows it.
    if (!window->placing_refusal_.isEmpty()) {
        // Deleted directly, as the window was not shown and closing it would not yet delete it.
        delete window;
        return nullptr;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(Qt::Window);
    // Set before show(), because Qt does not apply a changed modality to a window already visible.
    window->setWindowModality(Qt::ApplicationModal);
    // Fitted with the frame it is expected to get; then, as a window manager frames and places it
    // after it is shown, with the frame and place it got.
    window->fit_to_screen();
    window->show();
    fit_once_framed(window, [window] { window->fit_to_screen(); });
    window->raise();
    window->activateWindow();
    return window;
}

// Has to run before the results window is first asked for through the opener. The returned pointer
// is dropped, since the window looks after its own deletion.
void install_results_window() {
    set_results_window_opener(
        [](const CorrectionResultsRequest& request) { open_correction_results(request); });
}
