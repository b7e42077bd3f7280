#pragma once
// A class's grading days as a teacher has them: the pupils' sheets filled in and scanned, graded
// through the real run, corrected by hand in the real results window, and combined.

#include "combine_fixtures.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace grading_days {

constexpr int kTestCode = 4321;
const QStringList kAnswers{"A", "B", "C", "D"}; // the key, code 2 group 01

inline QString pupil_id(int pupil) {
    return QStringLiteral("2026000%1").arg(pupil);
}

inline QString scan_name(int pupil) {
    return QStringLiteral("pupil_%1.png").arg(pupil);
}

inline exam_parameters the_exam() {
    return runs_test::exam_record(kTestCode, 4, 4);
}

inline permutations_answers the_key() {
    permutations_answers key;
    key.code = 2;
    key.group = 1;
    key.answers = kAnswers.join(QString()).toLatin1();
    return key;
}

// Pupil k's sheet: the first k answers right, the others blank; an ID of `id` (pupil_id by default;
// fewer digits leave the last columns unread).
inline bool write_pupil_scan(const QString& path, int pupil, unsigned seed, const QString& id = {}) {
    runs_test::ExamMarks marks;
    marks.printed_code = kTestCode;
    marks.id = id.isEmpty() ? pupil_id(pupil) : id;
    marks.code = "2";
    marks.group = "01";
    for (int q = 0; q < 4; ++q)
        marks.answers << (q < pupil ? kAnswers.at(q) : QString());
    return runs_test::write_scan(runs_test::filled_exam_page(the_exam(), marks), path,
                                 runs_test::ordinary_scan(seed));
}

inline void close_summaries() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("correction_log"))
            delete widget;
    }
}

inline correction_results* open_results_window_of_run() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* results = qobject_cast<correction_results*>(widget))
            return results;
    }
    return nullptr;
}

// Grades a folder of scans into `output` (ending in "/") through the run the main window starts; the
// result file, or none when the run failed. The results window opens only when asked for, and stays
// open for the caller to close.
inline QString grade(const QString& scans, const QString& output, bool open_results = false) {
    QDir().mkpath(output);
    exam_parameters exam = the_exam();
    QVector<permutations_answers> keys{the_key()};
    QVector<evaluated_person> people;
    if (open_results)
        install_results_window();
    else
        set_results_window_opener([](const CorrectionResultsRequest&) {});
    const int end = correct_exam_folder(scans, exam, output, keys, str_punctuation{}, people, false, nullptr);
    set_results_window_opener({});
    close_summaries();
    return end == 0 ? output + result_file_name(QString::number(kTestCode)) : QString();
}

inline int row_of_pupil(const correction_results* window, int pupil) {
    for (int i = 0; i < window->treeWidget->topLevelItemCount(); ++i) {
        if (window->treeWidget->topLevelItem(i)->text(results_columns::kId) == pupil_id(pupil))
            return i;
    }
    return -1;
}

// The answer cell of a pupil's question (from 1) in a results window.
inline QString answer_shown(const correction_results* window, int pupil, int question) {
    const int row = row_of_pupil(window, pupil);
    return row < 0
               ? QStringLiteral("<no row>")
               : window->treeWidget->topLevelItem(row)->text(results_columns::kFirstAnswer + question - 1);
}

// Sets a pupil's answer to a question (from 1) by hand through the results window's edit panel, as a
// teacher does: option 0 is "A".
inline void correct_answer(correction_results* window, int pupil, int question, int option) {
    const int row = row_of_pupil(window, pupil);
    QVERIFY(row >= 0);
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row));
    window->button_edit_res->click();
    window->checkBox_mod_res->click();
    window->spinBox_ques->setValue(question);
    window->comboBox_res->setCurrentIndex(option);
    window->button_edit_res_apply->click();
    window->button_edit_res->click();
}

// Sets a pupil's ID, code or group ("ID", "code", "group") by hand through the results window's edit
// panel, as a teacher does.
inline void correct_identity(correction_results* window, int pupil, const QString& field,
                             const QString& text) {
    const int row = row_of_pupil(window, pupil);
    QVERIFY(row >= 0);
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row));
    window->button_edit_res->click();
    QCheckBox* armed = field == "ID"     ? window->checkBox_mod_id
                       : field == "code" ? window->checkBox_mod_code
                                         : window->checkBox_mod_group;
    QLineEdit* edit = field == "ID"     ? window->lineEdit_mod_id
                      : field == "code" ? window->lineEdit_mod_code
                                        : window->lineEdit_mod_group;
    armed->click();
    edit->setText(text);
    window->button_edit_res_apply->click();
    window->button_edit_res->click();
}

// Grades the scans into `output` and sets a pupil's answer by hand in the results window the run
// opens, which is then closed; the result file, or none when the run failed.
inline QString grade_and_correct(const QString& scans, const QString& output, int pupil, int question,
                                 int option) {
    const QString result = grade(scans, output, true);
    QPointer<correction_results> window = open_results_window_of_run();
    if (result.isEmpty() || !window)
        return QString();
    correct_answer(window, pupil, question, option);
    window->close();
    delete window.data();
    return result;
}

// The row of a result file that holds a pupil's ID.
inline QString result_row(const QString& path, int pupil) {
    for (const QString& line :
         QString::fromUtf8(combine_fixtures::read_file(path)).split(QLatin1Char('\n'))) {
        if (line.section(QLatin1Char(','), 1, 1) == pupil_id(pupil))
            return line;
    }
    return QString();
}

// The row of a result file that names a pupil's scan, whatever ID it holds.
inline QString scan_row(const QString& path, int pupil) {
    for (const QString& line :
         QString::fromUtf8(combine_fixtures::read_file(path)).split(QLatin1Char('\n'))) {
        if (line.section(QLatin1Char(','), 2, 2) == scan_name(pupil))
            return line;
    }
    return QString();
}

// The answer field of a row for a question (from 1), as the loader reads it: 'A'.., or ' ' for blank.
inline char answer_in(const QString& row, int question) {
    return answer_from_field(row.section(QLatin1Char(','), 5 + question, 5 + question));
}

// The folders of a test's grading days: the piles of scans, a new folder for each day's run, and a new
// one for each combine.
class DayFolders {
protected:
    QTemporaryDir dir;

    QString scans(const QString& pile) const { return dir.filePath(pile) + "/"; }
    QString new_day() { return dir.filePath(QStringLiteral("day_%1").arg(++days_)) + "/"; }

    // Combines the files through the window's own buttons, answering the questions in order; the
    // prompter holds only what this combine showed.
    QString combine(scorvo_test::ScriptedPrompter& prompter, const QStringList& files,
                    const QStringList& answers) {
        const QString folder = dir.filePath(QStringLiteral("combined_%1").arg(++days_));
        QDir().mkpath(folder);
        combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
        combine_fixtures::choose(window, prompter, files, folder + "/all.qz");
        for (const QString& answer : answers)
            prompter.button_choices.enqueue(answer);
        prompter.messages.clear();
        prompter.buttons_shown.clear();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        return folder + "/all.qz";
    }

private:
    int days_ = 0;
};

// The rows of a result file, after its column header.
inline QStringList result_rows(const QString& path) {
    return combine_fixtures::rows_after_header(path);
}

// The IDs of a result file's rows, in their order.
inline QStringList result_ids(const QString& path) {
    QStringList ids;
    for (const QString& row : result_rows(path))
        ids << row.section(QLatin1Char(','), 1, 1);
    return ids;
}

} // namespace grading_days
