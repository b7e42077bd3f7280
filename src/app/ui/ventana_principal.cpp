/*
 * Builds the main window and wires it up. The constructor runs the setup steps in a fixed order,
 * then makes the server link, the login timer and the network watcher and joins their signals to
 * the window's slots. From then on control arrives through those signals: a menu action, a button
 * or a message on the link calls a slot. Several commands can be reached from both an action and a
 * button, and both run the same slot. The link is made without a Qt parent, so the window deletes
 * it itself.
 */
#include "app/ui/ventana_principal.h"

#include "app/client_connection.h"
#include "app/network_watcher.h"
#include "app/server_protocol.h"
#include "model/global_settings.h"
#include "model/ui/window_placement.h"

#include <QIcon>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

QString VentanaPrincipal::version() {
    return kClientVersion;
}

VentanaPrincipal::VentanaPrincipal() : QMainWindow(nullptr) {
    // Makes the widgets of the form, which the steps below use through their member pointers, so
    // it has to come first.
    setupUi(this);
    first_question_field = 21;
    make_frames_flat();

    // The order matters: fill_menus() puts the actions into the menus and the tool bar, so both
    // must exist by then. Before these calls their pointers are still null.
    create_menus();
    create_actions();
    fill_menus();
    menuBar()->hide();
    tool_bar->hide();

    statusBar()->showMessage(tr("Welcome"));
    style_theme = 0;
    frame_2->hide();

    set_up_test_tree();
    place_login_frame();
    fill_links();
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    set_up_logos();
    set_up_preview_area();
    label_user->hide();
    label_test_name->hide();
    label_test_code->hide();

    font_size_offset = 0;
    pushButton_send_image->hide();
    pushButton_send_image->setEnabled(false);
    pushButton_check_connection->hide();
    pushButton_check_connection->setEnabled(false);

    start_timer();
    center_on_screen(this);
    connect_actions_and_buttons();
    place_command_frames();
    set_up_command_buttons();
    connect_command_buttons();

    conn = new ClientConnection();
    // Being single-shot, the timer gives one timeout for each start. It is only prepared here, not
    // started, and as a child of the window it is deleted with it.
    login_answer_timer = new QTimer(this);
    login_answer_timer->setObjectName(QStringLiteral("login_answer_timer"));
    login_answer_timer->setSingleShot(true);
    login_answer_timer->setInterval(ClientConnection::kLoginAnswerTimeoutMs);
    connect(login_answer_timer, &QTimer::timeout, this, &VentanaPrincipal::login_unanswered);
    connect(conn, &ClientConnection::disconnected, this, &VentanaPrincipal::seDesconecto);
    connect(conn, &ClientConnection::newMessage, this, &VentanaPrincipal::procesarMensaje);
    network_manager = make_network_watcher(this);
    // The slot's name speaks of a lost network, but its argument is is_online: read the value, not
    // the name.
    connect(network_manager, &NetworkWatcher::online, this, &VentanaPrincipal::red_desconectada);

    // Needs the submenus made by create_menus(), and must come before create_language_menu(),
    // which adds its options to the language_group made here.
    create_option_groups();
    create_language_menu();
    get_user_credentials();
    // Shown last, so that the resize that comes with showing finds the widgets built and can place
    // them.
    showMaximized();
}

// The window outlives the event loop in the program; tests build and drop several.
VentanaPrincipal::~VentanaPrincipal() {
    // Cut the link's signals first: whatever conn emits while it is being deleted must not call
    // slots of a window that is itself being destroyed.
    QObject::disconnect(conn, nullptr, this, nullptr);
    delete conn;
}

void VentanaPrincipal::connect_actions_and_buttons() {
    connect(action_new, &QAction::triggered, this, &VentanaPrincipal::accionNuevoLanzada_encuesta);
    connect(action_manual, &QAction::triggered, this, &VentanaPrincipal::accionManualLanzada);
    connect(action_about, &QAction::triggered, this, &VentanaPrincipal::accionAcercaDeLanzada);
    connect(action_exit, &QAction::triggered, this, &VentanaPrincipal::accionSalirLanzada);
    connect(action_logout, &QAction::triggered, this, &VentanaPrincipal::accionLogOutLanzada);
    connect(action_edit, &QAction::triggered, this, &VentanaPrincipal::edit_exam);
    connect(action_delete, &QAction::triggered, this, &VentanaPrincipal::delete_exam_from_bbdd);
    connect(action_show, &QAction::triggered, this, &VentanaPrincipal::show_mask);
    connect(action_correct, &QAction::triggered, this, &VentanaPrincipal::open_corrector);
    connect(action_export, &QAction::triggered, this, &VentanaPrincipal::save_mask);
    connect(action_open, &QAction::triggered, this, &VentanaPrincipal::open_results);
    connect(action_combine, &QAction::triggered, this, &VentanaPrincipal::show_combine_results);
    // Two signals load a test, as neither covers both cases: a click on the row already selected
    // changes no selection, and a move with the arrow keys is no click. Both slots share one name,
    // so qOverload picks the version whose parameters fit the signal.
    connect(treeWidget, &QTreeWidget::itemClicked, this,
            qOverload<QTreeWidgetItem*>(&VentanaPrincipal::load_selected_exam));
    connect(treeWidget, &QTreeWidget::itemSelectionChanged, this,
            qOverload<>(&VentanaPrincipal::load_selected_exam));
    connect(pushButton_NEncuesta, &QPushButton::clicked, this,
            &VentanaPrincipal::accionNuevoLanzada_encuesta);
    connect(pushButton_browse, &QPushButton::clicked, this, &VentanaPrincipal::getPath);
    connect(pushButton_browse_2, &QPushButton::clicked, this, &VentanaPrincipal::getPath2);
    connect(pushButton_do, &QPushButton::clicked, this, &VentanaPrincipal::do_correction);
    connect(but_f2_cancel, &QPushButton::clicked, this, &VentanaPrincipal::cancel_f2);
    connect(pushButton_login_accept, &QPushButton::clicked, this, &VentanaPrincipal::check_user);
    // Return or keypad Enter in the password field signs in, as "Accept" does.
    connect(lineEdit_pass, &QLineEdit::returnPressed, pushButton_login_accept, &QPushButton::click);
}

void VentanaPrincipal::connect_command_buttons() {
    connect(pushButton_NEncuesta_edit, &QToolButton::clicked, this, &VentanaPrincipal::edit_exam);
    connect(pushButton_NEncuesta_setans, &QToolButton::clicked, this,
            &VentanaPrincipal::show_set_permutations_form);
    connect(pushButton_NEncuesta_correct, &QToolButton::clicked, this, &VentanaPrincipal::open_corrector);
    connect(pushButton_NEncuesta_results, &QToolButton::clicked, this, &VentanaPrincipal::open_results);
    connect(pushButton_NEncuesta_set_names, &QPushButton::clicked, this,
            &VentanaPrincipal::show_set_names_form);
    connect(pushButton_combine_results, &QPushButton::clicked, this, &VentanaPrincipal::show_combine_results);
    connect(pushButton_send_image, &QPushButton::clicked, this, &VentanaPrincipal::send_image_to_server);
    connect(pushButton_check_connection, &QPushButton::clicked, this, &VentanaPrincipal::check_connection);
    // stateChanged also fires when code ticks or clears the box, not just when the user does, so
    // the slot can run without a click.
    connect(checkBox_remember_credentials, &QCheckBox::stateChanged, this,
            &VentanaPrincipal::remember_credentials);
}
