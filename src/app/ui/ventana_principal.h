#pragma once
// The program's one main window: the login frame, the menus and tool bar, the user's test tree and
// the commands on the current test. One class in several files, one per concern:
//   ventana_principal.cpp              construction and wiring
//   ventana_principal_widgets.cpp      login frame, links, logos, preview area, tree and command buttons
//   ventana_principal_menus.cpp        menus, tool bar, actions and option groups
//   ventana_principal_preferences.cpp  language, colours and decimal separator
//   ventana_principal_layout.cpp       placement of the widgets on resize
//   ventana_principal_exit_help.cpp    exit, manual and about
//   ventana_principal_session.cpp      login, connection states, server messages, keep-alive, image upload
//   ventana_principal_tests.cpp        test tree, test records and the current test
//   ventana_principal_user_settings.cpp  per-user preferences file and remembered credentials
//   ventana_principal_templates.cpp    template preview, display and PDF export
//   ventana_principal_correction.cpp   correction frame, correction runs and result files

#include "app/pending_replies.h"
#include "app/test_selection.h"
#include "model/test_records.h"
#include "ui_MainWindow.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <string>

class ClientConnection;
class ImageViewer;
struct ListEditorRequest;
struct WrongPasswordsNotice;
class NetworkWatcher;
class QAction;
class QActionGroup;
class QCloseEvent;
class QEvent;
class QImage;
class QLabel;
class QMenu;
class QMouseEvent;
class QResizeEvent;
class QTimer;
class QToolBar;
class QTreeWidgetItem;
class combine_results;
class correction_results;
class my_QScrollArea;
class myQtApp;
class myQtApp_encuesta;
class set_names;
class set_permutations;
class temp_enc_kvd;
struct DeletionMarks;

class VentanaPrincipal : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT
public:
    VentanaPrincipal();
    ~VentanaPrincipal() override;

    // The version that the link reports at login and the help boxes show.
    static QString version();

    QTranslator translator;
    QString current_language;
    QString app_dir;
    QString path_dfv;
    QString user_path;
    std::string exam_code;
    QList<QStringList> test_records;
    QString user;
    QString password;
    ::exam_parameters exam_parameters;
    ::encuesta_parameters encuesta_parameters;
    QString answers_message = QStringLiteral("NULL");
    QList<permutations_answers> permutations;
    QString names_message = QStringLiteral("NULL");
    QList<evaluated_person> persons;
    QList<int> test_codes;
    QString exam_name;

    ClientConnection* conn = nullptr;
    QMenu* menu_user = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_results = nullptr;
    QMenu* menu_preferences = nullptr;
    QMenu* menu_help = nullptr;
    QMenu* menu_language = nullptr;
    QMenu* menu_color = nullptr;
    QMenu* menu_decimal = nullptr;
    QToolBar* tool_bar = nullptr;
    QAction* action_new = nullptr;
    QAction* action_exit = nullptr;
    QAction* action_manual = nullptr;
    QAction* action_about = nullptr;
    QAction* action_logout = nullptr;
    QAction* action_edit = nullptr;
    QAction* action_delete = nullptr;
    QAction* action_show = nullptr;
    QAction* action_correct = nullptr;
    QAction* action_export = nullptr;
    QAction* action_open = nullptr;
    QAction* action_combine = nullptr;
    QActionGroup* language_group = nullptr;
    QActionGroup* decimal_group = nullptr;
    QActionGroup* color_group = nullptr;
    QTreeWidgetItem* selected_item = nullptr;
    int use_code = 0;
    int use_group = 0;
    int exam_type = 0; // 0 none, 1 exam, 2 survey
    int n_questions = 0;
    bool preview_active = false;
    bool display_marks = false;
    bool form_pending = false;
    // Which editor form_pending waits for: a reply of the other kind still due opens nothing.
    PendingReplies::Kind wanted_editor = PendingReplies::Kind::AnswerKeys;
    bool reselect_pending = false;
    bool select_last_pending = false;
    my_QScrollArea* preview_area = nullptr;
    QLabel* logo_label = nullptr;
    QLabel* logo_label_2 = nullptr;
    NetworkWatcher* network_manager = nullptr;
    bool offline_notice_given = true;
    bool logged_out = true;
    // A correction run is reading; a link lost meanwhile waits in link_lost_in_run for its end.
    bool correction_running = false;
    bool link_lost_in_run = false;
    int content_top = 0;
    // The last window of each kind opened from here; used only while it is being set up.
    ImageViewer* template_viewer = nullptr;
    myQtApp* exam_form = nullptr;
    temp_enc_kvd* survey_form = nullptr;
    set_permutations* answer_keys_form = nullptr;
    set_names* people_form = nullptr;
    correction_results* results_window = nullptr;
    combine_results* combine_window = nullptr;
    myQtApp_encuesta* new_test_chooser = nullptr;
    bool remember_credentials_checked = false;

    // The current test, as its record read when it was made current. It is a test the commands act on
    // only while has_current_test(); its answer keys are in permutations and its people in persons,
    // both emptied when it was made current and filled only by the server's replies about it.
    // current_test.sheet tells whether its answer sheets can be drawn and read (and why not).
    TestSelection current_test;
    bool has_current_test() const { return exam_type == 1 || exam_type == 2; }
    // The login lines went out on the link and the server has not answered them yet.
    bool awaiting_validation = false;
    // Runs while awaiting_validation: a login the server leaves unanswered this long (its interval) is
    // given up and the user told.
    QTimer* login_answer_timer = nullptr;
    // The tests that the awaited answer-key and people replies are about.
    PendingReplies pending_replies;

public slots:
    // Login and connection states.
    void seDesconecto(ClientConnection* connection, QString nick);
    void on_pushButton_login_cancel_clicked();
    void accionLogOutLanzada();
    void reset_all_parameters();
    void check_user();
    void red_desconectada(bool is_online);
    void check_connection();
    // Server messages.
    void procesarMensaje(ClientConnection* connection, QString command, QString message);
    // Keep-alive.
    void start_timer();
    void send_to_server_Iam_here();
    // Image upload.
    void send_image_to_server();
    // Test tree and test records.
    void accionNuevoLanzada_encuesta();
    void accionAbrirLanzada_bbdd(QString& message);
    void set_exams_date_from_bbdd(QString& message);
    void edit_exam();
    void delete_exam_from_bbdd();
    void show_combine_results();
    void show_set_permutations_form();
    void show_set_names_form();
    void cancel_f2();
    // Test selection.
    void load_selected_exam(QTreeWidgetItem* item);
    void load_selected_exam();
    // Correction runs, correction frame and result files.
    void do_correction();
    void correct();
    void correct_encuesta();
    void open_corrector();
    void getPath();
    void getPath2();
    QString getPath_scorvo();
    void open_results();
    // Template preview, display and export.
    void show_mask_image_label();
    void show_mask();
    void save_mask();
    QString getPath_save_template(QString* selected_filter);
    // Preferences.
    void slotLanguageChanged(QAction* action);
    void slotBgColorChanged(QAction* action);
    void slotDecimalPointChanged(QAction* action);
    void change_bg_color(quint32 ui32_bg_color);
    // Per-user settings and remembered credentials.
    void remember_credentials(int state);
    void get_user_config();
    void write_user_config();
    void get_user_credentials();
    void save_user_credentials();
    // Exit, manual and about.
    void accionSalirLanzada();
    void accionManualLanzada();
    void accionAcercaDeLanzada();

protected slots:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Construction steps, each in the file of its concern.
    void make_frames_flat();
    void set_up_test_tree();
    void place_login_frame();
    void fill_links();
    void set_up_logos();
    void set_up_preview_area();
    void place_command_frames();
    void set_up_command_buttons();
    // Tool tips, and accessible names where a button has no text.
    void set_up_command_buttons_tips();
    void create_menus();
    void create_actions();
    void set_menu_titles();
    void set_action_texts();
    void set_option_texts();
    void fill_menus();
    void create_option_groups();
    void create_language_menu();
    void connect_actions_and_buttons();
    void connect_command_buttons();
    // Shows text ("Test name: …") in the test's name label, elided to the label's frame, whole in its
    // tool tip.
    void show_test_name(const QString& text);
    // Names the current test in the correction panel's title, in the language shown.
    void show_correction_title();

    // Server messages, one handler a key.
    void show_server_notice(const QString& notice);
    void refuse_login();
    void tell_server_busy();
    void tell_too_many_wrong_passwords(const WrongPasswordsNotice& refusal);
    // The login's answer did not come in time, or the network broke the link first.
    void login_unanswered();
    // The server closed the link before it answered the login.
    void login_closed_by_server();
    // Ends the attempt awaiting its answer and closes its link; false when there was none.
    bool give_up_login();
    void accept_login(const QString& path);
    void take_test_list(QString& list);
    void take_answer_keys(const QString& payload);
    void take_people(const QString& payload);
    // Test tree and current test.
    void clear_test_tree();
    void select_test_after_list();
    void forget_current_test();
    // Brings each listed test's folder under its current name, or says where its files are.
    void find_test_folders();
    // Marks the folders of the test of this code and name as a deleted test's once the server has
    // answered the deletion just sent.
    void tell_deleted_test_folders(const QString& code, const QString& name, const DeletionMarks& marks);
    void send_list_request(PendingReplies::Kind kind);
    bool reply_is_about_current_test(PendingReplies::Kind kind);
    bool refuse_without_test(const QString& text);
    // Template and correction commands on a test whose record the sheets cannot be drawn from.
    bool refuse_unusable_sheet();
    void open_template_viewer(const QImage& image);
    // The launch's checks of the two folder fields, asking before a run replaces earlier results.
    bool correction_folders_ready();
    // stored_rows: the payload of the reply the editor opens on.
    ListEditorRequest list_editor_request(const QString& stored_rows);

    void load_language(const QString& code);
    bool switch_translator(QTranslator& translator, const QString& file_name);
    void retranslate_menus();
    void show_help_box(const QString& paragraph);
};
