#pragma once
// The results window: one row per corrected sheet of a result file with its identity, answers and
// mark, the sheet view, the marking panels and the statistics tab. The file stays in step with the
// window: every applied change rewrites it and reads it back.
//
// One class in several files, one per concern:
//   correction_results.cpp            building the window and wiring its widgets
//   correction_results_file.cpp       reading, saving and reloading the result file
//   correction_results_save_check.cpp a save's check that the file is still the one read, and the edit
//                                     history told as saved or not
//   correction_results_marking.cpp    counting, marks and the marking panels
//   correction_results_layout.cpp     placement on resize and the small slots of the window
//   correction_results_sheet_view.cpp the selected sheet's view with its marks
//   correction_results_editing.cpp    editing a sheet by clicking its boxes and by the edit panel
//   correction_results_alerts.cpp     the alerts: cells of marks the reading could not tell
//   correction_results_export.cpp     the export of the corrected sheets as images
//   correction_results_statistics.cpp the statistics tab: building, showing and stepping through pages
//   correction_results_exports.cpp    the statistics pages and CSV, and the results table as CSV

#include "model/test_records.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "results/marking.h"
#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "results/settings_block.h"
#include "review/results_alerts.h"
#include "review/sheet_score.h"
#include "review/table_save.h"
#include "review/ui/my_qscrollarea_corr_res.h"
#include "stats/draw_record.h"
#include "stats/statistics_build.h"
#include "ui_corr_res_DLG.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCloseEvent;
class QEvent;
class QLabel;
class QListWidget;
class QMouseEvent;
class QResizeEvent;
class QTreeWidgetItem;
class FolderHold;
struct CopySheets;
struct CorrectionResultsRequest;

class correction_results : public QWidget, public Ui::corr_res_DLG {
    Q_OBJECT
public:
    // An exam's results and a survey's results. The int is not read; main_window (maybe null) is the
    // window to centre on and to give the arrow cursor back when this one closes.
    correction_results(QVector<permutations_answers>& answer_keys, QString& path_file_respuestas,
                       exam_parameters& exam, QVector<evaluated_person>& people, int, QWidget* main_window);
    correction_results(QVector<permutations_answers>& answer_keys, QString& path_file_respuestas,
                       encuesta_parameters& survey, QVector<evaluated_person>& people, int,
                       QWidget* main_window);
    ~correction_results() override;

    QPointer<QWidget> _main_window;
    struct_correction _exam_params;
    QImage Qim_aux;
    QImage Qim_aux_mask;
    QImage Qim_aux_mask_resized;
    std::vector<std::vector<draw_record>> _str_graph_res;
    std::vector<int> _graph_heights;
    std::vector<int> _graph_widths;
    uint32_t _current_graph = 0;
    uint32_t _last_graph = 0;
    uint32_t _first_graph = 0;
    uint32_t _start_perm_res = 0;
    uint32_t _start_overall_perm_res = 0;
    uint32_t _start_stat_perm_res = 0;
    uint32_t _start_stat_overall_perm_res = 0;
    uint32_t _start_stat_perm_res_no_NC = 0;
    uint32_t _start_stat_overall_perm_res_no_NC = 0;
    uint32_t _num_perm_graphs = 0;
    uint32_t _num_stat_graphs = 0;
    bool has_marks = false;
    bool _b_res_order_by_question = true;
    QVector<QVector<int>> _answer_correct;
    QVector<QVector<int>> _answer_blank;
    QVector<QVector<int>> _answer_wrong;
    QVector<permutations_answers> _vec_permutations;
    encuesta_parameters _encuesta_parameters_in;
    exam_parameters _exam_parameters_in;
    QStringList _vec_estimatedCode;
    QStringList _vec_estimatedGroup;
    QString _path_results_folder;
    bool _b_inspector_tab = true;
    std::vector<std::vector<int>> box_corners;
    bool _b_edit_mode = false;
    QString _path_file_respuestas;
    int test_kind = 1;
    bool has_permutations = false;
    int _legend_type = 2;
    my_QScrollArea_corr_res* scroll_area_test = nullptr;
    my_QScrollArea* scroll_area_statistics = nullptr;
    bool _b_cursor_on_box = false;
    bool _b_alerts_shown = false;
    int _current_alert = 0;
    bool _b_names_available = false;
    bool _b_discard_questions = false;
    double _threshold_mark = 5.0;
    int _num_decimals = 2;
    QVector<str_discard_questions> _vec_discard_questions;
    QString _QS_discard_code;
    QString _QS_discard_group;
    double _max_mark = 10.0;
    QVector<QVector<int>> _vec_qualitative_marks;
    QStringList _vec_qualitative_texts;
    QPointer<ImageViewer> _viewer;
    bool _b_use_threshold = true;
    bool _b_show_toolbox = true;
    QStringList _statistics_csv;
    bool _b_statistics_built = false;
    QString _path_save_result;
    QString _path_save_overall_result;
    QString _path_statistics_csv;
    QString _path_results_csv;
    QString last_export_folder;

    // The result file was read when the window opened; a file that was not is never written.
    bool _b_file_loaded = false;
    // The pass and fail texts as the result file holds them, written back while the panel shows them
    // unchanged.
    QString file_text_approved_ = MarkingSettings().text_approved;
    QString file_text_failed_ = MarkingSettings().text_failed;

    // The file belongs to another test (another code, or other answer columns): the window shows it
    // in its own layout and never writes it.
    bool read_only_ = false;
    // Such a file's answer keys do not fit it: the window shows no mark and exports none.
    bool marks_withheld_ = false;
    // Why the file's folder is not read (a correction's placing there is running, damaged or cannot be
    // finished): found once as the window opens, and said in place of the rows.
    QString placing_refusal_;
    bool placing_refusal_told_ = false;

    // The marking panel as the settings block writes it.
    MarkingSettings panel_settings() const;
    // The tree's rows in tree order, as the rewrite takes them.
    QVector<ResultTableRow> table_rows() const;
    // Reads the result file again into the record and counts and marks it: what every applied change
    // does after it has saved the file.
    void reload_results();

public slots:
    // Result file: reading, saving, reloading.
    int read_file_results(QString& file_in);
    int process_line(QString& line);
    int read_file_vbx(QString& file_in);
    int read_menu_configuration(const MarkingSettings& settings);
    void save_menu_configuration(QTextStream& CSVstream2, QString& QS_code_exam, QString& QS_num_quest,
                                 QString& QS_num_answers);
    bool save_text_results();
    void print_header_csv_exam(QTextStream& CSVstream2, int star_number_question, QString& QS_code_exam,
                               QString& QS_num_quest, QString& QS_num_answers);
    void print_header_csv_encuesta(QTextStream& CSVstream2, bool b_res_order_by_question,
                                   int star_number_question, QString& QS_code_exam, QString& QS_num_quest,
                                   QString& QS_num_answers);
    void recompute_marks_button();
    void recompute_discard();

    // Counting, marks and the marking panels.
    void init_mark_vectors();
    void obtain_final_punctuation(str_punctuation& punctuation);
    void recompute_marks();
    void apply_new_style_threshold();
    void set2decimals(bool checked);
    void set3decimals(bool checked);
    void set_apto_no_apto();
    void update_questions_form(int n);
    void update_discarded_questions_with_code(const QString& text);
    void discard_button_pressed();
    void no_discard_button_pressed();
    void pushButton_add_mark_pressed();
    void pushButton_add_mark_pressed1();
    void pushButton_add_mark_pressed2();
    void pushButton_add_mark_pressed3();
    void pushButton_add_mark_pressed4();
    void pushButton_add_mark_pressed5();
    void pushButton_add_mark_pressed6();
    void pushButton_add_mark_pressed7();
    void pushButton_add_mark_pressed8();
    void pushButton_add_mark_pressed9();
    void pushButton_add_mark_pressed10();
    void pushButton_remove_mark_pressed();
    void pushButton_remove_mark_pressed1();
    void pushButton_remove_mark_pressed2();
    void pushButton_remove_mark_pressed3();
    void pushButton_remove_mark_pressed4();
    void pushButton_remove_mark_pressed5();
    void pushButton_remove_mark_pressed6();
    void pushButton_remove_mark_pressed7();
    void pushButton_remove_mark_pressed8();
    void pushButton_remove_mark_pressed9();
    void pushButton_remove_mark_pressed10();

    // Layout and the small slots of the window.
    void resize_widgets();
    // Widens the correction-info switch and the name headers to their whole texts in the language shown.
    void fit_captions();
    // Where the form is larger than the available area of the window's screen, lowers the smallest
    // sizes of the window and of its large parts by what is missing and shrinks it to that area; then
    // moves it within the area. On a screen with room nothing changes but the position.
    void fit_to_screen();
    void enable_disable_buttons(int index);
    void checkBox_show_toolBox_pressed(bool checked);
    void change_bg_color();
    void radioButton_numeric_pressed(bool checked);
    void radioButton_letters_pressed(bool checked);
    // Saves what changed and closes; false when a refused save is kept open at the user's word.
    bool close_form();
    void change_results_order(int state);
    void scroll_to_item(QTreeWidgetItem* item, int column);

    // Sheet view, editing, alerts and image export.
    bool check_permutation(QTreeWidgetItem* item, uint32_t question, char letter);
    void change_all_results_exam(QTreeWidgetItem* item);
    bool check_code_group(QTreeWidgetItem* item);
    bool check_selected_permutation_exists(QTreeWidgetItem* item);
    void change_all_results_encuesta(QTreeWidgetItem* item);
    void load_exam_at_label(QTreeWidgetItem* item);
    void show_exam(QTreeWidgetItem* item);
    void show_exam2();
    void display_marks_in_tests();
    void export_exams_images();
    void show_hide_alerts();
    void goto_first_alert();
    void goto_last_alert();
    void goto_next_alert();
    void goto_previous_alert();
    void edit_res();
    void change_result_exam(int answer, int row);
    void change_result(int answer, int question, int subject);
    void modify_result();
    void enable_modif_res();
    void enable_modif_id();
    void enable_modif_code();
    void enable_modif_group();

    // Statistics tab.
    void load_graphical_results_exam(struct_correction& exam_params, QVector<QVector<int>>& answer_correct,
                                     QVector<QVector<int>>& answer_blank, QVector<QVector<int>>& answer_wrong,
                                     QVector<permutations_answers>& permutations, exam_parameters& exam);
    void
    load_graphical_results_encuesta(struct_correction& exam_params, QVector<QVector<int>>& answer_correct,
                                    QVector<QVector<int>>& answer_blank, QVector<QVector<int>>& answer_wrong,
                                    QVector<permutations_answers>& permutations, encuesta_parameters& survey);
    void paint_graphs_label(uint32_t page);
    void paint_graphs_label_visor(uint32_t page);
    void show_overall_results();
    void show_permutation_results();
    void show_overall_perm_results();
    void show_stat_perm_results();
    void show_stat_overall_results();
    void show_next_statistic();
    void show_previous_statistic();
    void change_NC_consideration(int state);
    void save_result();
    void save_overall_result();
    void export_statistics_csv();
    void write_file_results();
    QString print_header_csv_statistics_exam(exam_parameters& exam_parameters_in, bool b_use_NC);
    QString print_header_csv_statistics_encuesta(encuesta_parameters& exam_parameters_in,
                                                 uint32_t num_questions, uint32_t num_subjects,
                                                 bool b_order_by_question, bool b_use_NC);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Sheet view and editing.
    QTreeWidgetItem* selected_row() const;
    QStringList answer_cells(const QTreeWidgetItem* item) const;
    SheetMarkSettings sheet_mark_settings() const;
    // Paints the marks of the window's kind on the loaded sheet of item.
    void draw_sheet(QTreeWidgetItem* item);
    // Shows Qim_aux in the sheet area.
    void show_sheet_picture();
    // Shows no sheet, as when no row is left to show.
    void clear_sheet_picture();
    // The click mask at the size the sheet is shown at now.
    const QImage& click_mask();
    std::optional<int> box_under(const QPoint& viewport_position);
    void open_sheet_viewer();
    void set_pointer(Qt::CursorShape shape);
    // Chooses answer in the cell at column of item (a cell of `options` boxes from first_box): the
    // cell, the rings on the stored corrected image and the edit history; nothing when the sheet's
    // image cannot be read.
    void change_answer(QTreeWidgetItem* item, int column, int first_box, int options, int answer,
                       const QString& where);
    // A change of a cell of item's row as the edit history names it.
    TableEdit table_edit(const QTreeWidgetItem* item, const QString& where, const QString& from,
                         const QString& to) const;
    // The path of the sheet's corrected image in `item` when a ring may be written on it, else empty
    // (said in a box).
    QString ringed_image_path(const QTreeWidgetItem* item);
    // Writes the ringed images given, now that the result file holds their changes.
    void store_ringed_images(const std::map<QString, QImage>& images);
    // Writes the tree to the result file and reads it back with its marks; when the save is refused,
    // counts the marks from the tree instead.
    void save_or_recount();
    // Counts the marks, the statistics and the sheet shown from the table as it stands, changes the
    // result file does not hold included.
    void recount_table();
    bool apply_identity_edits();
    void go_to_alert(const std::optional<AlertCell>& cell);
    CellGrid cell_grid() const;
    QVector<bool> alert_rows() const;

    bool sheet_loaded_ = false; // Qim_aux holds the shown row's corrected image, not the placeholder
    bool boxes_loaded_ = false; // box_corners holds every box of the shown row
    QPointer<QLabel> sheet_label_;

private:
    // The steps both constructors share, after the test record has been copied in.
    void build_window(const QVector<permutations_answers>& given_keys, QString& path_file_respuestas,
                      QVector<evaluated_person>& people, QWidget* main_window);
    // What the rewrite puts before the rows, from the test record.
    ResultFileHead file_head() const;
    // The result file as the window's state would write it.
    QString file_text() const;
    // Whether the result file states this window's test. When not, the window is read-only, takes the
    // layout the file states and keeps only answer keys that fit it, and says so.
    // Finishes or clears what a killed correction left in the file's folder before anything is read
    // from it, saying once that a killed one was finished; notes why the folder is not read otherwise.
    void settle_folder_placing();
    void check_file_fits_test(QVector<permutations_answers>& keys);
    // Whether the result file and its folder can be changed. When not (a read-only file, a folder the
    // teacher may only read), the window is read-only and says why.
    void check_file_can_change();
    // What the window says of a file that does not fit its test, naming only what the file states.
    QString misfit_notice(const ResultFileShape& file, const TestShape& test,
                          const StatedLayout& layout) const;
    void take_file_layout(const StatedLayout& layout);
    // Turns off what would rewrite the file or export marks it was not graded with.
    void lock_read_only_window();
    // Reads the result file into an emptied record, its per-sheet lists sized to the sheets read.
    void read_record();
    // Builds the statistics pages of the window's kind from the record and counters as they stand.
    void build_statistics();
    void fill_tree(const QVector<evaluated_person>& people);
    void connect_widgets();
    void name_inputs();
    void reach_toolbox_by_keyboard();
    // Sets on the panel every value of settings that differs from what the panel shows, in the order
    // of the settings block, calling the slots that keep the panel in line.
    void apply_settings_to_panel(const MarkingSettings& settings);
    // Shows in the discard editor the version the chooser names (else the first), after a reading.
    void show_chosen_discard_version();
    void move_discard_questions(QListWidget* from, QListWidget* to);
    void move_letter_marks(QListWidget* from, QListWidget* to);
    QListWidget* letter_group_list(int group) const;
    QLineEdit* letter_group_text(int group) const;
    QPushButton* letter_group_add(int group) const;
    QPushButton* letter_group_remove(int group) const;
    int number_of_questions() const;
    // Statistics: takes a new build, shows its page _current_graph, and shows the checked section
    // again when the build's page count differs from the last one's.
    void take_statistics(StatisticsBuild build);
    bool show_checked_statistics_section(); // false when no section is checked
    void show_statistics_section(QRadioButton* button, uint32_t first, uint32_t last, bool several_pages);
    // The page painted, or a null image (the page does not exist, or could not be painted: reported).
    QImage statistics_page_image(uint32_t page);
    void show_statistics_page(const QImage& image);
    // Said after an export's success while the table and the result file differ: how, and why; else
    // empty. statistics: said of the statistics counted from the table.
    QString unsaved_export_note(bool statistics = false) const;
    // Where an export's dialog starts: the name chosen last time, else name in the result's folder.
    QString export_start(const QString& remembered, const QString& name) const;
    void follow_form_scroll_areas();

    // The form's own widths of the two captions that the placement widens.
    int label8_base_width_ = 0;
    int numeric_list_base_width_ = 0;
    // The form's smallest sizes of the window and of the parts that give way on a small screen.
    std::vector<std::pair<QWidget*, QSize>> form_minimum_sizes_;
    bool closing_ = false;
    // What of the table the result file holds, what it does not yet, and the pictures ringed for it.
    TableSave table_save_;
    QVector<evaluated_person> people_;
    // Shows the current row from its ID on, as a save leaves it: a box of the save path, or one about
    // the change just made, comes up over the row the teacher was correcting.
    void keep_row_in_view();
    // Writes text as the result file at path; false, said in a box, when it could not be written.
    bool write_table(const QString& path, const QString& text);
    // Whether the result file still holds what the window read. When not, a box says so and offers to
    // read it again or to save the window's table under another name; false then, whatever is chosen.
    bool file_still_as_read();
    // Reads the result file again into an emptied tree, once the save state has dropped the changes
    // not saved, and tells the history news of that step.
    void read_file_again(const HistoryNews& news);
    void save_table_elsewhere();
    // Takes the hold of the folder a save writes in, as a correction run does, waiting the while a run
    // waits for another. False when another correction held it all the wait (or something stands at
    // its lock file's name): a box says why nothing was written, beginning with `not_saved`.
    bool hold_folder_for_save(FolderHold& hold, const QString& folder, const QString& not_saved);
    // What the box says of a copy saved under another name and of the sheets brought beside it.
    QString copy_saved_text(const QString& copy_path, const CopySheets& sheets) const;
    // Tells in the edit history what a step of the table's save did.
    void tell(const HistoryNews& news);
};

// Opens the results window of the request (exam or survey) as an application-modal window that
// deletes itself when closed; none, and null, when the folder's results are not read (said in a box).
correction_results* open_correction_results(const CorrectionResultsRequest& request);
// Makes every finished correction run open its results window.
void install_results_window();
