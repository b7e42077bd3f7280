#pragma once
// The window that checks several result files of one test and merges them into one.

#include "results/combine_files.h"
#include "ui_combine_resultsDLG.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QCloseEvent;
class QEvent;
class QLineEdit;
class QPushButton;

class combine_results : public QWidget, public Ui::combine_resultsDLG {
    Q_OBJECT
public:
    combine_results(QString test_code, int test_kind, int num_questions, int num_answers,
                    QWidget* main_window);

    QString test_code;
    int test_kind;
    int num_questions;
    int num_answers;
    QStringList input_paths;   // per row: the accepted file, empty when none
    QStringList input_folders; // per row: the folder of the file last accepted, ending in "/"
    QString output_path;
    QString output_folder; // ends in "/"
    bool has_settings_block = false;
    QList<bool> input_has_settings_block;
    QString default_dialog_path; // the first path chosen in any dialog of the window
    int boxes_per_subject = 0;   // survey: answer boxes per subject, 0 when not known

    // Shows the open-file dialog of a row; name, folder and path stay as given when it is cancelled.
    void choose_result_file(int row, QString& name, QString& folder, QString& path);
    // Checks a file against the test and shows the refusal; 1 accepted, 0, -1 or -2 refused.
    int check_result_file(const QString& path);
    void apply_style();
    // Where the dialog of a row opens: its folder, else the first path chosen, else "/".
    QString dialog_start(int row) const;

public slots:
    void doSomething();
    void close_widget();
    void update_questions_form(int n);

private slots:
    void get_file();
    void get_file_2();
    void get_file_3();
    void get_file_4();
    void get_file_5();
    void get_file_6();
    void get_file_7();
    void get_file_8();
    void get_file_9();
    void get_file_10();
    void get_path_output();
    void delete_file();
    void delete_file_2();
    void delete_file_3();
    void delete_file_4();
    void delete_file_5();
    void delete_file_6();
    void delete_file_7();
    void delete_file_8();
    void delete_file_9();
    void delete_file_10();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A language chosen while the window is open shows at once.
    void changeEvent(QEvent* event) override;

private:
    // Asks what to keep of the sheets and pupils the inputs hold more than once, and then, for each
    // sheet kept whose files hold different values, which file's values its row keeps; none when the
    // user cancelled.
    std::optional<MergeChoice> merge_choice(const QVector<MergeInput>& inputs, const InputRows& read,
                                            const MergeFindings& findings);
    void report_merge(const MergeReport& report);
    void browse_row(int row);
    void delete_row(int row);
    // Each row's file after as much of its folder as tells it from the other rows' files.
    void show_input_names();

    ResultFileCheck last_check_; // what check_result_file found last
    QList<QLineEdit*> row_edits_;
    QList<QPushButton*> row_browse_;
    QList<QPushButton*> row_delete_;
};

// Opens the combine window for a test as an application-modal window that deletes itself on close.
// boxes_per_subject: a survey's answer boxes per subject, 0 when not known.
combine_results* open_combine_results(const QString& test_code, int test_kind, int num_questions,
                                      int num_answers, QWidget* main_window, int boxes_per_subject = 0);
