#pragma once
// The people editor: the list of people who sit one test, one table row per person, with the test's
// answer sheet previewed for the current person; CSV import and export, one personalised PDF sheet
// per person, and the upload of the whole list to the server.

#include "editors/editor_sheet.h"
#include "editors/person_sheet_drawing.h"
#include "editors/student_sheet.h"
#include "editors/ui/running_dialogs.h"
#include "model/sheet_geometry.h"
#include "model/test_records.h"
#include "model/ui/image_viewer.h"
#include "model/ui/typing_windows.h"
#include "ui_set_name_DLG.h"

#include <QImage>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ClientConnection;
class QCloseEvent;
class QMouseEvent;
class my_QScrollArea;
class open_csv_delimiters;

class set_names : public QWidget, public Ui::set_name_DLG, public TypingWindow {
    Q_OBJECT
public:
    // test_record is the test as the main window keeps it (element 0 is not a definition field): the
    // sheets are drawn from it. The people fill the table. The window has no parent widget: parent
    // only places it. num_questions and num_answers are not used.
    set_names(const QString& QS_user, ClientConnection* con, const QList<evaluated_person>& vec_names,
              int use_ID, int use_code, int use_group, const QString& code_exam, int num_questions,
              int num_answers, const exam_parameters& exam_params_in, const QStringList& test_record,
              QWidget* parent);
    set_names(const QString& QS_user, ClientConnection* con, const QList<evaluated_person>& vec_names,
              int use_ID, int use_code, int use_group, const QString& code_exam, int num_questions,
              int num_answers, const encuesta_parameters& encuesta_params_in, const QStringList& test_record,
              QWidget* parent);
    ~set_names() override;

    // The row whose person the preview shows and the row commands act on; -1 when there is none. It
    // follows its person when the table is sorted again.
    int current_row() const;
    const QImage& template_image() const { return image_template; }
    const QImage& preview_image() const { return image_preview; }
    const SheetGeometry& sheet_geometry() const { return sheet_boxes; }
    const student_sheet_data& print_record() const { return student_sheet; }
    my_QScrollArea* preview_area() const { return scrollArea_preview; }
    ImageViewer* viewer() const { return sheet_viewer; }
    // The CSV import window last opened, while it is open.
    open_csv_delimiters* import_window() const;
    // The seven cell texts of a row (an absent cell as an empty text).
    QStringList row_cells(int row) const;
    // The rows the server kept when the list was read for this editor ("USER_EX_NAM:" payload): Save
    // first checks that the server keeps them still, and asks before it replaces others.
    void set_stored_rows(const QString& payload) { stored_rows = payload; }
    // True when the table holds other people than those the editor opened with (or reloaded).
    bool has_unsaved_people() const;
    // The test's name, as its record gives it.
    QString test_name() const;
    QString typing_user() const override { return QS_user; }
    bool holds_unsaved_typing() const override { return has_unsaved_people(); }
    QString unsaved_typing_text() const override;

public slots:
    void cancel_new_exam();
    void do_insertRow();
    void do_removeRow();
    void do_removeRow_all();
    void change_current_row(int row, int column);
    void change_current_row_cursor();
    QString getPath_csv();
    void open_csv();
    void send_answers_to_bbdd();
    void check_inserted_value(int row, int column);
    void show_mask();
    // Draws the person of the print record onto a copy of the blank sheet and shows it; the two
    // arguments are kept for the callers and not used.
    void show_save_mask_image_label(bool b_save_display, QString& QS_path_save_images);
    void compute_template_image();
    void fill_struct_student_data(int row);
    void export_to_csv();
    void export_personalized_tests();
    void show_help();
    // Writes the personalised sheet of the print record as a PDF file; false when it was not written.
    bool save_mask_image_label_pdf(QString& QS_path_save_images);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A close asked while one of the editor's dialogs runs waits for the dialog to return.
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const QList<evaluated_person>& vec_names, const QStringList& test_record);
    void apply_style();
    void fill_table(const QList<evaluated_person>& vec_names);
    // Writes a whole row at the end with the table's sorting held off, so that the row cannot move
    // between two of its cells; once the check is connected every cell goes through it. The table
    // sorts the row after.
    void append_row(const QStringList& cells);
    void set_row_controls_enabled(bool enabled);
    void show_in_preview(const QImage& image);
    void show_blank_sheet();
    void redraw_preview();
    PersonPrintOptions print_options() const;
    // What the personalised export proposes before it was given a name: a name of the test in its folder.
    QString proposed_tests_file() const;
    // The seven translated column captions.
    QStringList column_headers() const;
    // Where a file dialog starts: its own last choice, else the first choice made in any of the
    // editor's file dialogs, else fallback.
    QString dialog_start(const QString& own_choice, const QString& fallback) const;
    // Keeps a dialog's answer as its own last choice and, while there is none, as the first of all.
    void remember_choice(QString& own_choice, const QString& chosen);
    QList<QStringList> table_rows() const;
    void make_current(int row);
    // After the list went out: closes once the server confirms it, else says why and stays open.
    void wait_for_save_answer();
    // Sends the list and waits for the server's answer.
    void send_list(const QString& line, const QString& rows_payload);
    // Shows the rows the server keeps now in place of the table's.
    void reload_stored_rows(const QString& payload);
    // Takes the table's rows as the ones the server keeps.
    void note_stored_table();

    my_QScrollArea* scrollArea_preview = nullptr;
    // The test the sheets are drawn from, read from the record the editor was opened with.
    EditorSheetTest sheet_test;
    QPersistentModelIndex current_index;
    QString code_exam;
    QString QS_user;
    QPointer<ClientConnection> con;
    int use_code = 0;
    int use_group = 0;
    int use_ID = 1;
    exam_parameters exam_params;
    encuesta_parameters encuesta_params;
    student_sheet_data student_sheet;
    // The box geometry and title fields of the blank sheet image.
    SheetGeometry sheet_boxes;
    QImage image_template;
    QImage image_preview;
    bool b_preview_on = true;
    bool b_checking = false;
    QString QS_path_csv_open;
    QString QS_path_csv_export;
    QString QS_path_tests_export;
    QString QS_path_common;
    QPointer<ImageViewer> sheet_viewer;
    QPointer<open_csv_delimiters> csv_dialog;
    // The editor's dialogs that run now: the editor is not deleted under them.
    RunningDialogs running_dialogs{this};
    // The rows the server kept when the editor opened, then the rows it was last sent from here;
    // unset for an editor not opened on the server's rows, whose Save replaces them unchecked.
    std::optional<QString> stored_rows;
    QString sent_rows;
    // The rows the editor opened with or reloaded, in sorted order: the order of the rows is no change.
    QList<QStringList> stored_table_;
};

// Everything the people editor is opened with, as copies.
struct PeopleEditorRequest {
    // The test's record as the main window keeps it: element 0 its own, then the definition fields.
    QStringList test_record;
    QList<evaluated_person> people;
    // The "USER_EX_NAM:" payload the people were read from; see set_names::set_stored_rows.
    std::optional<QString> stored_rows;
    QString test_code;
    int use_id = 1;
    int use_code = 0;
    int use_group = 0;
    QString user;
    ClientConnection* connection = nullptr;
    // The window the editor is centred on.
    QWidget* parent = nullptr;
};

// Opens the people editor on the request as an application-modal top-level window that deletes
// itself when closed; an exam or a survey editor after the record's test type.
set_names* open_set_names(const PeopleEditorRequest& request);
