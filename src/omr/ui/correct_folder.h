#pragma once
// The two correction runs as the main window starts them: the run core under a progress dialog,
// the end box of the outcome and, after a successful run, the results window and the summary window.

#include "model/test_records.h"
#include "results/marking.h"

#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// What the results window is opened with at the end of a successful run.
struct CorrectionResultsRequest {
    bool is_survey = false;
    QVector<permutations_answers> answer_keys;
    QString result_path;
    exam_parameters exam;       // exam runs
    encuesta_parameters survey; // survey runs
    QVector<evaluated_person> people;
    QWidget* parent = nullptr;
};

// The one hook through which a successful run opens the results window; nothing is opened until the
// results window sets it. An empty function removes it.
void set_results_window_opener(std::function<void(const CorrectionResultsRequest&)> opener);
// Opens the results window through that hook; false, and nothing opens, while none is set.
bool open_results_window(const CorrectionResultsRequest& request);

// Places the summary window beside the results window on the screen area (the results window's
// screen when screen is empty): apart where there is room, else above it, on the screen and clear of
// the results window's menu as far as the screen allows.
void place_summary_beside_results(QWidget* results, QWidget* summary, const QRect& screen = QRect());

// 0 for a run that ended in any way but a cancel, -1 for a cancelled run. The folders end with "/".
// weights are taken for the caller's sake; the sheets are scored only to circle right answers.
int correct_exam_folder(const QString& input_folder, exam_parameters& exam, const QString& output_folder,
                        QVector<permutations_answers>& answer_keys, const str_punctuation& weights,
                        QVector<evaluated_person>& people, bool display_marks, QWidget* parent);
// label_order changes nothing written; the result file is always question by question.
int correct_encuesta_folder(const QString& input_folder, encuesta_parameters& survey,
                            const QString& output_folder, survey_texts& texts, bool label_order,
                            QVector<permutations_answers>& answer_keys, const str_punctuation& weights,
                            QVector<evaluated_person>& people, bool display_marks, QWidget* parent);
