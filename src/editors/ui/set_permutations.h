#pragma once
// The answer-key editor: one table row per version of a test (Code, Group and one answer letter per
// question, or per question and subject of a survey), beside the test's sheet marked as the current
// row's key. Versions are typed, imported from CSV or exported to it, printed one PDF sheet each,
// and saved to the server.

#include "app/answer_key_editor_request.h"
#include "editors/editor_sheet.h"
#include "editors/permutation_sheet.h"
#include "editors/ui/running_dialogs.h"
#include "model/test_records.h"
#include "model/ui/typing_windows.h"
#include "ui_set_perm_DLG.h"

#include <QImage>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ClientConnection;
class ImageViewer;
class QCloseEvent;
class QMouseEvent;
class my_QScrollArea;

class set_permutations : public QWidget, public Ui::set_perm_DLG, public TypingWindow {
    Q_OBJECT
public:
    // user: the login name; keys: the test's keys as the server last sent them; exam_code: the test
    // code of the upload line; n: answers per question (exam) or subjects (survey); test_record: the
    // test's record as the main window keeps it (element 0 the server's own field), from which the
    // sheet is drawn; main_window: the window the editor is centred on.
    set_permutations(const QString& user, ClientConnection* connection,
                     const QList<permutations_answers>& keys, int use_code, int use_group,
                     const QString& exam_code, int num_questions, int n, const exam_parameters& record,
                     const QStringList& test_record, QWidget* main_window);
    set_permutations(const QString& user, ClientConnection* connection,
                     const QList<permutations_answers>& keys, int use_code, int use_group,
                     const QString& exam_code, int num_questions, int n, const encuesta_parameters& record,
                     const QStringList& test_record, QWidget* main_window);
    ~set_permutations() override;

    void apply_style();
    // True when the table holds other keys than those the editor opened with (or reloaded): closing it
    // would drop them.
    bool has_unsaved_keys() const;
    // The test's name, as its record gives it.
    QString test_name() const;
    QString typing_user() const override { return QS_user; }
    bool holds_unsaved_typing() const override { return has_unsaved_keys(); }
    QString unsaved_typing_text() const override;
    // The row whose sheet is shown and on which Remove and Duplicate act: -1 when there is none.
    int current_row_index() const { return current_row.isValid() ? current_row.row() : -1; }
    // The cells of a row as the table shows them.
    QStringList row_cells(int row) const;
    QList<QStringList> table_rows() const;

    my_QScrollArea* scrollArea_preview = nullptr;
    QStringList test_record;
    // The current row, followed when the table sorts its rows; invalid when there is none.
    QPersistentModelIndex current_row;
    QString exam_code;
    QString QS_user;
    QPointer<ClientConnection> connection;
    int num_answers = 0;
    int use_code = 0;
    int use_group = 0;
    QString QS_code;
    exam_parameters exam_params;
    encuesta_parameters encuesta_params;
    permutation_sheet_data sheet_data;
    EditorSheetTest sheet_test;
    EditorSheetImage image_sheet; // the blank sheet's boxes and, for a survey, its answer-box table
    SheetGeometryF pdf_geometry;  // the boxes of the last PDF page written
    QImage blank_sheet_image;
    QImage marked_sheet_image;
    bool preview_enabled = true;
    bool duplicating = false;
    QStringList header_labels;
    QPointer<ImageViewer> image_viewer;
    QString QS_path_open_csv;
    QString QS_path_export_csv;
    QString QS_path_export_pdf;
    QString QS_path_shared;
    // The rows the server kept when the keys were read for this editor ("USER_EX_ANS:" payload), then
    // the rows last sent from here: Save first checks that the server keeps one of them still, and
    // asks before it replaces others. Unset for an editor not opened on the server's keys.
    std::optional<QString> stored_rows;
    QString sent_rows;

public slots:
    void cancel_new_exam();
    void do_insertRow();
    void do_removeRow();
    void do_duplicate_perm();
    void change_current_row(int row, int column);
    void change_current_row_cursor();
    void send_answers_to_bbdd();
    void check_inserted_value(int row, int column);
    void show_mask();
    void show_save_mask_image_label(bool b_save_display, QString& QS_path_save_images);
    bool save_mask_image_label_pdf(QString& QS_path_save_images);
    void compute_template_image();
    void preview_permutation();
    void fill_struct_permutation_solutions(int row);
    void export_permutation_tests();
    QString getPath_csv();
    void open_csv();
    void export_to_csv();
    void do_removeRow_all();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A close asked while one of the editor's dialogs runs waits for the dialog to return.
    void closeEvent(QCloseEvent* event) override;

private:
    set_permutations(const QString& user, ClientConnection* connection, int use_code, int use_group,
                     const QString& exam_code, const QStringList& test_record, QWidget* main_window);
    void fill_table(const QList<permutations_answers>& keys);
    void make_connections();
    void refresh_preview();
    void show_in_preview(const QImage& image);
    void enter_empty_state();
    QList<QWidget*> row_dependent_widgets() const;
    PermutationMarks marks_settings() const;
    // Appends a row with these texts, sorting held off so the row is written whole.
    void append_row(const QStringList& cells);
    // After the keys went out: closes once the server confirms them, else says why and stays open.
    void wait_for_save_answer();
    void send_keys(const QString& line, const QString& rows_payload);
    // Shows the keys the server keeps now in place of the table's.
    void reload_stored_rows(const QString& payload);
    // Takes the table's rows as the ones the server keeps.
    void note_stored_table();
    // True when the table holds no unsaved keys, or the user chose to drop them.
    bool may_drop_keys();

    // The editor's dialogs that run now: the editor is not deleted under them.
    RunningDialogs running_dialogs{this};
    // The rows the editor opened with or reloaded, in sorted order: the order of the rows is no change.
    QList<QStringList> stored_table_;
};

// Opens the answer-key editor of the request's test as an application-modal window that deletes
// itself on close. A record that cannot be read is refused with a warning, and nothing is opened.
set_permutations* open_set_permutations(const AnswerKeyEditorRequest& request);
