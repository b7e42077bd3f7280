// The results window's statistics tab: building the statistics pages of the marks, showing a page,
// choosing a section and stepping through it, and opening a page in the image viewer.

#include "model/answer_key_use.h"
#include "model/global_settings.h"
#include "model/ui/prompts.h"
#include "review/ui/correction_results.h"
#include "review/ui/statistics_page_label.h"
#include "stats/exam_statistics.h"
#include "stats/statistics_helpers.h"
#include "stats/statistics_painter.h"
#include "stats/survey_statistics.h"

#include <QLoggingCategory>
#include <QPixmap>

namespace {

// Debug messages of this category are off by default, so the trace in take_statistics shows only
// once a logging rule switches it on.
Q_LOGGING_CATEGORY(statistics_trace, "scorvo.statistics", QtInfoMsg)

int number_of(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// What both builders read of the window: the sheets' marks and versions, the counts per key and how
// marks are judged and shown.
void fill_statistics_input(StatisticsInput& input, const correction_results& window,
                           const struct_correction& exam_params, const QVector<QVector<int>>& answer_correct,
                           const QVector<QVector<int>>& answer_blank,
                           const QVector<QVector<int>>& answer_wrong,
                           const QVector<permutations_answers>& permutations) {
    input.record = exam_params;
    input.codes = window._vec_estimatedCode;
    input.groups = window._vec_estimatedGroup;
    input.counts = KeyQuestionCounts{answer_correct, answer_blank, answer_wrong};
    input.keys = permutations;
    input.has_versions = window.test_kind == 2 ? takes_answer_keys(window._encuesta_parameters_in)
                                               : takes_answer_keys(window._exam_parameters_in);
    input.threshold = window._threshold_mark;
    input.max_mark = window._max_mark;
    input.style.numeric = window.radioButton_numeric->isChecked();
    input.style.letters = window.radioButton_letters->isChecked();
    input.style.decimals = window._num_decimals;
    input.style.correspondence_groups = window._vec_qualitative_marks;
    input.style.correspondence_texts = window._vec_qualitative_texts;
    input.decimal_separator = decimal_separator;
}

} // namespace

void correction_results::load_graphical_results_exam(struct_correction& exam_params,
                                                     QVector<QVector<int>>& answer_correct,
                                                     QVector<QVector<int>>& answer_blank,
                                                     QVector<QVector<int>>& answer_wrong,
                                                     QVector<permutations_answers>& permutations,
                                                     exam_parameters& exam) {
    setCursor(Qt::WaitCursor);
    ExamStatisticsInput input;
    fill_statistics_input(input, *this, exam_params, answer_correct, answer_blank, answer_wrong,
                          permutations);
    input.num_questions = number_of(exam.QS_num_quest);
    input.num_answers = number_of(exam.QS_num_answers);
    StatisticsBuild build = build_exam_statistics(input);
    exam_params.counter_3 = build.num_combinations;
    // Without the lower bound a text of "-3" would become 4294967293 in the unsigned counter; with
    // it the counter is 0.
    exam_params.counter_4 = uint32_t(std::max(input.num_questions, 0));
    take_statistics(std::move(build));
    setCursor(Qt::ArrowCursor);
}

// Takes the build by value so that the page lists can be moved in rather than copied, then brings
// the page, the section and the buttons in line with them.
void correction_results::take_statistics(StatisticsBuild build) {
    // Read before the move below replaces the list: the comparison further down needs the old
    // number of pages.
    const size_t pages_before = _str_graph_res.size();
    // The three lists run in parallel: entry n of the widths and heights belongs to page n, so
    // they are replaced together.
    _str_graph_res = std::move(build.pages);
    _graph_widths = std::move(build.widths);
    _graph_heights = std::move(build.heights);
    _statistics_csv = build.csv_lines;
    _start_perm_res = build.start_perm_res;
    _start_overall_perm_res = build.start_overall_perm_res;
    _start_stat_perm_res = build.start_stat_perm_res;
    _start_stat_overall_perm_res = build.start_stat_overall_perm_res;
    _start_stat_perm_res_no_NC = build.start_stat_perm_res_no_NC;
    _start_stat_overall_perm_res_no_NC = build.start_stat_overall_perm_res_no_NC;
    _num_perm_graphs = build.num_keys;
    _num_stat_graphs = build.num_combinations;
    qCDebug(statistics_trace) << "_start_perm_res:" << _start_perm_res
                              << "_start_overall_perm_res:" << _start_overall_perm_res
                              << "_start_stat_perm_res:" << _start_stat_perm_res
                              << "_start_stat_overall_perm_res:" << _start_stat_overall_perm_res
                              << "_start_stat_perm_res_no_NC:" << _start_stat_perm_res_no_NC
                              << "_start_stat_overall_perm_res_no_NC:" << _start_stat_overall_perm_res_no_NC
                              << "num_stat_keys:" << _num_perm_graphs;
    // Edited sheets can change the combinations, and with them where every later section starts; a new
    // marking starts again at page 0. The checked section is shown anew whenever the page in hand is no
    // longer one of its pages, so the page, the section and the step buttons always agree.
    const bool in_section = _current_graph >= _first_graph && _current_graph <= _last_graph;
    if (_str_graph_res.size() != pages_before || !in_section) {
        // The section functions paint the page themselves, so a second painting is skipped. With
        // no section button checked, the current page number is painted again from the new list.
        if (show_checked_statistics_section())
            return;
    }
    paint_graphs_label(_current_graph);
}

// Returns false, having changed nothing, when no section button is checked. For the two stat
// sections the called function picks the pages by checkBox_use_NC.
bool correction_results::show_checked_statistics_section() {
    if (radioButton_ov_res->isChecked())
        show_overall_results();
    else if (radioButton_perm_res->isChecked())
        show_permutation_results();
    else if (radioButton_ov_perm_res->isChecked())
        show_overall_perm_results();
    else if (radioButton_perm_res_stat->isChecked())
        show_stat_perm_results();
    else if (radioButton_ov_perm_res_stat->isChecked())
        show_stat_overall_results();
    else
        return false;
    return true;
}

void correction_results::load_graphical_results_encuesta(struct_correction& exam_params,
                                                         QVector<QVector<int>>& answer_correct,
                                                         QVector<QVector<int>>& answer_blank,
                                                         QVector<QVector<int>>& answer_wrong,
                                                         QVector<permutations_answers>& permutations,
                                                         encuesta_parameters& survey) {
    setCursor(Qt::WaitCursor);
    SurveyStatisticsInput input;
    fill_statistics_input(input, *this, exam_params, answer_correct, answer_blank, answer_wrong,
                          permutations);
    input.questions = survey.vec_questions;
    input.subjects = survey.vec_subjects;
    input.boxes = number_of(survey.QS_num_casillas_answers);
    input.order_by_question = _b_res_order_by_question;
    StatisticsBuild build = build_survey_statistics(input);
    exam_params.counter_3 = build.num_combinations;
    // One count for each pair of question and subject: 10 questions for 3 subjects give 30, and an
    // empty list of either gives 0.
    exam_params.counter_4 = uint32_t(input.questions.size() * input.subjects.size());
    take_statistics(std::move(build));
    setCursor(Qt::ArrowCursor);
}

// A null image means either that the page number lies outside the list, which passes silently, or
// that painting failed, which is reported here. Callers only need to test for null.
QImage correction_results::statistics_page_image(uint32_t page) {
    if (page >= _str_graph_res.size())
        return QImage();
    const int width = _graph_widths.at(page);
    const int height = _graph_heights.at(page);
    QImage image = paint_statistics_page(_str_graph_res.at(page), width, height);
    if (image.isNull())
        prompts::warning(this, tr("The statistics page could not be drawn: there is not enough memory for an "
                                  "image of %1 x %2 pixels.")
                                   .arg(width)
                                   .arg(height));
    return image;
}

void correction_results::show_statistics_page(const QImage& image) {
    auto* label = new StatisticsPageLabel;
    label->setBackgroundRole(QPalette::Base);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    label->setAccessibleName(tr("Statistics page"));
    // The page number is read at the press, not when the label is made. Naming this window as the
    // receiver ends the connection when the window goes.
    connect(label, &StatisticsPageLabel::left_pressed, this,
            [this] { paint_graphs_label_visor(_current_graph); });
    scroll_area_statistics->setBackgroundRole(QPalette::Dark);
    // The label shown may be the one whose press asks for this page: it goes once its press is done.
    if (QWidget* shown = scroll_area_statistics->takeWidget())
        shown->deleteLater();
    // setWidget would delete a label still in the area at once, so the old one has been taken out
    // before; the area now owns the new one.
    scroll_area_statistics->setWidget(label);
    label->setPixmap(QPixmap::fromImage(image));
}

// When no image comes back, the label already in the area stays.
void correction_results::paint_graphs_label(uint32_t page) {
    setCursor(Qt::WaitCursor);
    const QImage image = statistics_page_image(page);
    if (!image.isNull())
        show_statistics_page(image);
    setCursor(Qt::ArrowCursor);
}

// Redraws the page in the tab and opens the same image in a window of its own. Without an image
// neither happens.
void correction_results::paint_graphs_label_visor(uint32_t page) {
    const QImage image = statistics_page_image(page);
    if (image.isNull())
        return;
    show_statistics_page(image);
    auto* viewer = new ImageViewer(image, this);
    _viewer = viewer;
    // Setting the parent resets the window flags, so Qt::Window has to follow it; the viewer is
    // then a window of its own yet still owned by this one.
    viewer->setParent(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowFlags(Qt::Window);
    // Set before show(), since a change of modality has no effect on a visible window. show()
    // itself returns at once and does not wait for the viewer to close.
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

// Opens a section at its first page; first and last both belong to it. The page in hand is set
// before painting, which reads _current_graph.
void correction_results::show_statistics_section(QRadioButton* button, uint32_t first, uint32_t last,
                                                 bool several_pages) {
    // Needed when the call does not come from the button, so that show_checked_statistics_section
    // later finds the same section.
    button->setChecked(true);
    _first_graph = first;
    _last_graph = last;
    _current_graph = first;
    pushButton_previous->setEnabled(false);
    pushButton_next->setEnabled(several_pages);
    paint_graphs_label(_current_graph);
}

void correction_results::show_overall_results() {
    setCursor(Qt::WaitCursor);
    show_statistics_section(radioButton_ov_res, 0, 0, false);
    setCursor(Qt::ArrowCursor);
}

void correction_results::show_permutation_results() {
    setCursor(Qt::WaitCursor);
    // One page per key: a start of 1 with 4 keys gives pages 1 to 4.
    show_statistics_section(radioButton_perm_res, _start_perm_res, _start_perm_res + _num_perm_graphs - 1,
                            true);
    setCursor(Qt::ArrowCursor);
}

void correction_results::show_overall_perm_results() {
    setCursor(Qt::WaitCursor);
    show_statistics_section(radioButton_ov_perm_res, _start_overall_perm_res, _start_overall_perm_res, false);
    setCursor(Qt::ArrowCursor);
}

// Each set of pages ends right before its overall page: a start of 6 and an overall page at 9 give
// pages 6 to 8. Both sets are in the list already, so the box only chooses between them.
void correction_results::show_stat_perm_results() {
    // A partly checked box counts as not checked.
    if (checkBox_use_NC->checkState() == Qt::Checked)
        show_statistics_section(radioButton_perm_res_stat, _start_stat_perm_res,
                                _start_stat_overall_perm_res - 1, true);
    else
        show_statistics_section(radioButton_perm_res_stat, _start_stat_perm_res_no_NC,
                                _start_stat_overall_perm_res_no_NC - 1, true);
}

void correction_results::show_stat_overall_results() {
    const uint32_t page = checkBox_use_NC->checkState() == Qt::Checked ? _start_stat_overall_perm_res
                                                                       : _start_stat_overall_perm_res_no_NC;
    show_statistics_section(radioButton_ov_perm_res_stat, page, page, false);
}

// The number stops at _last_graph, so a step does not leave the section. In pages 4 to 6, stepping
// from 5 reaches 6 and disables the next button.
void correction_results::show_next_statistic() {
    if (_current_graph < _last_graph)
        ++_current_graph;
    pushButton_next->setEnabled(_current_graph != _last_graph);
    pushButton_previous->setEnabled(true);
    paint_graphs_label(_current_graph);
}

void correction_results::show_previous_statistic() {
    if (_current_graph > _first_graph)
        --_current_graph;
    pushButton_previous->setEnabled(_current_graph != _first_graph);
    pushButton_next->setEnabled(true);
    paint_graphs_label(_current_graph);
}

// The state passed in is ignored because the section functions ask the box themselves.
void correction_results::change_NC_consideration(int) {
    setCursor(Qt::WaitCursor);
    // The page in hand may belong to either set, so both overall pages are tested, and tested
    // first, since they would pass the next test too. That test relies on the set without NC lying
    // after _start_stat_perm_res; on earlier pages the box changes nothing.
    if (_current_graph == _start_stat_overall_perm_res ||
        _current_graph == _start_stat_overall_perm_res_no_NC)
        show_stat_overall_results();
    else if (_current_graph >= _start_stat_perm_res)
        show_stat_perm_results();
    setCursor(Qt::ArrowCursor);
}

QString correction_results::print_header_csv_statistics_exam(exam_parameters& exam_parameters_in,
                                                             bool b_use_NC) {
    return exam_distribution_header(exam_parameters_in.QS_num_answers, b_use_NC);
}

// The two unnamed numbers have no effect on the header.
QString correction_results::print_header_csv_statistics_encuesta(encuesta_parameters& exam_parameters_in,
                                                                 uint32_t, uint32_t, bool b_order_by_question,
                                                                 bool b_use_NC) {
    return survey_distribution_header(exam_parameters_in.QS_num_casillas_answers, b_order_by_question,
                                      b_use_NC);
}
