#pragma once
// The exam definition form: a new exam test (opened by the model chooser) or a stored one (the main
// window's Edit). It keeps the counts to what the sheet prints, previews the sheet and sends the
// definition to the server on Save.

#include "forms/ui/logo_widgets.h"
#include "model/test_records.h"
#include "model/ui/typing_windows.h"
#include "ui_myQtAppDLG.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class ClientConnection;
class ImageViewer;
class QLabel;
class QMouseEvent;
class my_QScrollArea;

class myQtApp : public QWidget, public Ui::myQtAppDLG, public TypingWindow {
    Q_OBJECT
public:
    // A new exam: the code box proposes a free code; correct_file chooses the correction-file model.
    // The form is centred on opener.
    myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
            const std::vector<int>& test_codes, bool correct_file, QWidget* opener);
    // A stored exam: the widgets show exam, its code cannot change, and its sheet is previewed.
    myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
            const exam_parameters& exam, const std::vector<int>& test_codes, QWidget* opener);

    QWidget* parent_widget = nullptr;
    QString QS_user;
    QString QS_user_path;
    ClientConnection* client_connection = nullptr;
    exam_parameters exam_param;
    QLabel* preview_label = nullptr;
    QLabel* logo_label = nullptr;
    bool preview_shown = false;
    bool editing = false;
    my_QScrollArea* preview_area = nullptr;
    bool statement_on = true;
    std::vector<int> test_codes;
    // Those of test_codes that belong to tests deleted since the last full list.
    std::vector<int> deleted_test_codes;
    int big_letters = 0;
    QPointer<ImageViewer> template_viewer;

    // The definition the widgets hold, as the save sends it before the free texts are made safe:
    // captions, title and statement as UTF-8 carrier text, one blank for an empty text.
    exam_parameters exam_from_widgets() const;

    QString typing_user() const override { return QS_user; }
    // A stored exam: the widgets hold another definition than the one they showed as it opened or
    // was reloaded; a new exam: than the form proposed.
    bool holds_unsaved_typing() const override;
    QString unsaved_typing_text() const override;

public slots:
    void doSomething();
    void cancel_new_exam();
    void preview_mask_label();
    void show_mask();
    void fill_fields();
    void update_answers_max(int questions);
    void select_logo();
    void preview_logo();
    void ShowContextMenu(const QPoint& position);
    void removeLogo();
    void check_insert_logo(int state);
    void check_use_id(int state);
    void set_big_letters(int state);
    void set_limit_questions(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What both modes build before they part: the form, its style, the preview and logo widgets.
    myQtApp(const QString& user_path, const QString& user, ClientConnection* connection,
            const std::vector<int>& test_codes, QWidget* opener);
    void apply_style();
    void connect_slots();
    // The code the test is checked and saved under: the stored one when editing.
    int form_code() const;
    // Runs the checks before a preview or a save and shows the box of the first that fails.
    bool input_passes(bool clears_preview);
    // The sheet of a definition with its logo painted in; sets the held record's logo name.
    QImage sheet_image(const exam_parameters& exam);
    // True when the save may go on: the user accepted the counts that the stored test lost.
    bool confirm_changed_counts();
    // Sends the definition; a new test then gets its folders and its sheet shown. Closes the form
    // unless the line could not go.
    void send_and_close(const exam_parameters& exam);

    std::unique_ptr<LogoWidgets> logo_widgets_;
    // The stored test's counts, and whether the widgets could not hold them.
    int stored_questions_ = 0;
    int stored_answers_ = 0;
    bool counts_lost_ = false;
    // The stored test as the form opened (or reloaded) it, which a save checks the server keeps still;
    // unlike exam_param, a preview does not change its logo name.
    exam_parameters opened_exam_;
    // The definition the widgets showed as the form opened or reloaded the stored test.
    QString shown_definition_;
    void note_shown_definition();
};
