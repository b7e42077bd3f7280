#pragma once
// The survey definition form: a new survey (opened by the model chooser) or a stored one (the main
// window's Edit). Every question is asked for every subject; the form keeps the questions, subjects
// and answer boxes to what the sheet prints, previews the sheet and sends the survey on Save.

#include "forms/definition_checks.h"
#include "forms/ui/logo_widgets.h"
#include "model/test_records.h"
#include "model/ui/typing_windows.h"
#include "ui_temp_enc_kvdDLG.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class ClientConnection;
class ImageViewer;
class QLabel;
class QMouseEvent;
class QTextEdit;
class my_QScrollArea;

class temp_enc_kvd : public QWidget, public Ui::temp_enc_kvdDLG, public TypingWindow {
    Q_OBJECT
public:
    // A new survey: the code box proposes a free code. The form is centred on opener.
    temp_enc_kvd(const QString& user_path, const QString& user, ClientConnection* connection,
                 const std::vector<int>& test_codes, QWidget* opener);
    // A stored survey: the widgets show survey, its code cannot change, and its sheet is previewed.
    temp_enc_kvd(const QString& user_path, const QString& user, ClientConnection* connection,
                 const encuesta_parameters& survey, const std::vector<int>& test_codes, QWidget* opener);

    QWidget* parent_widget = nullptr;
    QString QS_user_path;
    QString QS_user;
    // The question and subject edits' texts as UTF-8 bytes: 11 and 12 entries after
    // rellenar_quest_subject_enunciado, hidden and empty edits included.
    survey_texts quest_sub_texts;
    ClientConnection* client_connection = nullptr;
    encuesta_parameters encuesta_param;
    QLabel* preview_label = nullptr;
    QLabel* logo_label = nullptr;
    bool preview_shown = false;
    bool editing = false;
    int max_subject_length = 10;
    my_QScrollArea* preview_area = nullptr;
    bool statement_on = true;
    std::vector<int> test_codes;
    // Those of test_codes that belong to tests deleted since the last full list.
    std::vector<int> deleted_test_codes;
    int big_letters = 0;
    QPointer<ImageViewer> template_viewer;

    // The rows of the form, row k at index k - 1.
    static constexpr int kQuestionRows = 11;
    static constexpr int kSubjectRows = 12;
    QTextEdit* question_edit(int row) const;
    QTextEdit* subject_edit(int row) const;

    // The survey the widgets hold, as the save sends it before the free texts are made safe:
    // captions, title and statement as UTF-8 carrier text, one blank for an empty text; the first
    // spinBox1 questions and spinBox2 subjects of quest_sub_texts as plain text.
    encuesta_parameters survey_from_widgets() const;

    QString typing_user() const override { return QS_user; }
    // A stored survey: the widgets hold another definition than the one they showed as it opened or
    // was reloaded; a new survey: than the form proposed.
    bool holds_unsaved_typing() const override;
    QString unsaved_typing_text() const override;

public slots:
    void doSomething();
    void close_widget();
    void update_questions_form(int value);
    void update_subjects_form(int value);
    void rellenar_quest_subject_enunciado();
    void preview_mask_label();
    void show_mask();
    void fill_fields();
    void set_big_letters(int state);

private slots:
    void check_text_length();
    void fill_quest_sub_utf8(const QString& QS_aux, bool quest_or_sub);
    void select_logo();
    void preview_logo();
    void ShowContextMenu(const QPoint& position);
    void removeLogo();
    void check_insert_logo(int state);
    void check_use_id(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What both modes build before they part: the form, its style, the rows, the preview and logo
    // widgets.
    void build_form(QWidget* opener);
    void apply_style();
    // The connections made before a stored survey is loaded, and those made after it.
    void connect_form_slots();
    void connect_text_and_logo_slots();
    // Shows and enables rows 1 to count of one kind, hides and disables the others.
    void show_rows(QLabel* const* labels, QTextEdit* const* edits, int rows, int count);
    // The code the survey is checked and saved under: the stored one when editing.
    int form_code() const;
    // The first problem of the checks that run before a preview or a save.
    DefinitionProblem input_problem() const;
    // Runs the checks before a preview and shows the box of the first that fails.
    bool preview_input_passes(bool clears_preview);
    // The checks before a save; the taken code has a box of its own.
    bool save_input_passes();
    // False, after a box naming it, when a sent text holds a character Latin-1 cannot carry.
    bool texts_can_be_sent(const encuesta_parameters& survey);
    // Sends the definition; a new survey then gets its folders and its sheet shown. Closes the form
    // unless the line could not go.
    void send_and_close(const encuesta_parameters& survey);
    // The sheet of a survey with its logo painted in; sets the held record's logo name.
    QImage sheet_image(const encuesta_parameters& survey);

    std::array<QLabel*, kQuestionRows> question_labels_{};
    std::array<QTextEdit*, kQuestionRows> question_edits_{};
    std::array<QLabel*, kSubjectRows> subject_labels_{};
    std::array<QTextEdit*, kSubjectRows> subject_edits_{};
    std::unique_ptr<LogoWidgets> logo_widgets_;
    // The stored survey as the form opened (or reloaded) it, which a save checks the server keeps
    // still; unlike encuesta_param, a preview does not change its logo name.
    encuesta_parameters opened_survey_;
    // The definition the widgets showed as the form opened or reloaded the stored survey, with the
    // texts of every question and subject edit as typed.
    QString shown_definition_;
    QString typed_definition() const;
    void note_shown_definition();
};
