// The main window as it opens: the logged-out state, its form, the command actions and menus.

#include "app/client_connection.h"
#include "main_window_fixture.h"
#include "model/ui/my_qscrollarea.h"
#include "test_registry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QActionGroup>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The number of connections to a signal, through the one way QObject lets anybody ask.
struct ReceiverCount : QObject {
    // receivers() is protected, so it cannot be called on a plain QObject from outside. Naming it
    // through the derived class is allowed, and the resulting pointer has the type of a QObject
    // member, so it can be applied to any object. The signal must be given in the form the
    // SIGNAL() macro produces.
    static int of(const QObject* object, const char* signal) {
        return (object->*(&ReceiverCount::receivers))(signal);
    }
};

// Keeps the order and the "&" mnemonics, and writes a separator as "|", so that comparing the list
// also checks where the separators stand.
QStringList texts_of(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

} // namespace

// Each slot builds its own MainWindowFixture, once per row where there is data, so that no test
// sees a window another has changed; the fixture's destructor also puts the global settings back,
// even when a failed check leaves the slot early. The exception is form_as_set_up, which examines
// the bare form without the window's constructor.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Reads the state straight after construction, with no login and no input: what is shown, what
    // is enabled, and the starting values of the window's fields and of the globals it uses.
    void opens_logged_out_on_the_login_frame() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // The fixture builds the window without calling show(), so this passes just when the
        // constructor shows it. The visibility checks below need that, since no child is visible
        // in a window that is not.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized());
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Welcome"));
        QCOMPARE(w.windowTitle(), QStringLiteral("SCORVO -- USER SPACE --"));

        const QList<QWidget*> seen{w.frame_login,
                                   w.frame_login_labels,
                                   w.label_login_forget,
                                   w.label_login_forget_2,
                                   w.label_login_create_account,
                                   w.checkBox_remember_credentials,
                                   w.scrollArea_logo_scorvo,
                                   w.pushButton_login_accept,
                                   w.pushButton_login_cancel};
        // isVisible() also needs every ancestor to be shown, so this covers the containers of
        // these widgets too. The message names the widget that failed.
        for (QWidget* widget : seen)
            QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
        const QList<QWidget*> unseen{w.menuBar(),
                                     w.tool_bar,
                                     w.treeWidget,
                                     w.pushButton_NEncuesta,
                                     w.frame_4,
                                     w.frame_submenu,
                                     w.frame_2,
                                     w.preview_area,
                                     w.scrollArea_logo_scorvo_2,
                                     w.frame_advertise,
                                     w.label_user,
                                     w.label_test_name,
                                     w.label_test_code,
                                     w.pushButton_send_image,
                                     w.pushButton_check_connection};
        for (QWidget* widget : unseen)
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
        // Hiding alone is not enough for these: they must be disabled as well. The casts are
        // needed because a braced list of different pointer types has no common element type for
        // the loop to deduce.
        for (QWidget* widget :
             {static_cast<QWidget*>(w.pushButton_NEncuesta), static_cast<QWidget*>(w.frame_4),
              static_cast<QWidget*>(w.frame_submenu), static_cast<QWidget*>(w.pushButton_send_image),
              static_cast<QWidget*>(w.pushButton_check_connection)})
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        // The two frames stay visible although the labels checked above, such as label_user and
        // label_test_name, are hidden; without a frame shape, frame_user draws no border around
        // the empty space.
        QVERIFY(w.frame_user->isVisible());
        QVERIFY(w.frame_test_info->isVisible());
        QCOMPARE(w.frame_user->frameShape(), QFrame::NoFrame);
        QCOMPARE(w.frame_login_labels->lineWidth(), 0);

        // QImage equality also compares the pixel format, and a pixmap may hold its picture in
        // another format than the file's. The resource is therefore converted to the pixmap's
        // format first; without that, equal pictures could compare as different.
        QVERIFY(w.logo_label->pixmap().toImage() ==
                QImage(QStringLiteral(":/myresources/LogoScorvo.png"))
                    .convertToFormat(w.logo_label->pixmap().toImage().format()));
        QCOMPARE(w.scrollArea_logo_scorvo_2->widget(), w.logo_label_2);
        QVERIFY(w.logo_label->hasScaledContents());
        QCOMPARE(w.preview_area->parentWidget(), &w);
        QVERIFY(!w.checkBox_remember_credentials->isChecked());
        QVERIFY(w.lineEdit_user->text().isEmpty());

        QCOMPARE(w.exam_type, 0);
        QVERIFY(w.logged_out);
        QVERIFY(w.offline_notice_given);
        // Before any login these fields hold the four-letter text "NULL", not an empty string, so
        // a test for emptiness would not recognise the starting state.
        QCOMPARE(w.answers_message, QStringLiteral("NULL"));
        QCOMPARE(w.names_message, QStringLiteral("NULL"));
        QVERIFY(!w.conn->isConnected());
        QCOMPARE(first_question_field, 21);
        QCOMPARE(style_theme, 0);
        // Opening the window must not put any message before the user.
        QVERIFY(fixture.prompter.messages.isEmpty());
    }

    // Sends the same keys with the menus hidden and then shown. The second half gives the first
    // its meaning: it proves that the keys do arrive, so that the zero counts come from the hidden
    // menus and not from a window without focus.
    void command_keys_do_nothing_before_login() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        w.activateWindow();
        // Shortcuts are matched against the active window, so the keys may be sent only once
        // activation has really happened.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy new_test(w.action_new, &QAction::triggered);
        QSignalSpy manual(w.action_manual, &QAction::triggered);
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
        // Qt ignores the shortcut of an action while none of the widgets holding it is visible,
        // and here both the menu bar and the tool bar are hidden.
        QCOMPARE(new_test.count(), 0);
        QCOMPARE(manual.count(), 0);

        // Once the menus are shown (as a login does), the same keys reach their commands.
        w.menuBar()->show();
        w.tool_bar->show();
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        // The action sits in the File menu and in the tool bar, yet one key press must trigger it
        // once.
        QCOMPARE(new_test.count(), 1);
    }

    // A screen reader names each command button of a test and presses it through its action.
    void command_buttons_are_pressed_through_accessibility_data() {
        // This column holds object names, which findChild() looks up below; renaming a button in
        // the form breaks its row.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("edit") << "pushButton_NEncuesta_edit"
                              << "Edit test";
        // The expected name is what the button itself announces, "Set perms", and need not
        // resemble the row's title.
        QTest::newRow("answer keys") << "pushButton_NEncuesta_setans"
                                     << "Set perms";
        QTest::newRow("correct") << "pushButton_NEncuesta_correct"
                                 << "Correct";
        QTest::newRow("results") << "pushButton_NEncuesta_results"
                                 << "Analyze results";
        QTest::newRow("people") << "pushButton_NEncuesta_set_names"
                                << "Evaluated people";
        QTest::newRow("combine") << "pushButton_combine_results"
                                 << "Combine result files";
    }
    void command_buttons_are_pressed_through_accessibility() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // As a login leaves them: shown and enabled.
        for (QFrame* frame : {w.frame_4, w.frame_submenu}) {
            // Both frames start disabled and hidden, and their children inherit that. A press on a
            // disabled button does nothing, so the click awaited below would never come.
            frame->setEnabled(true);
            frame->show();
        }
        // The rows mix button classes; pushButton_NEncuesta_setans, for one, has a tool button's
        // popup mode. The common base class finds them all.
        auto* pressed = w.findChild<QAbstractButton*>(button);
        QVERIFY(pressed);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pressed);
        QVERIFY(accessible && accessible->actionInterface());
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY(
            accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The spy has to exist before the action runs, or a click sent at once would be missed.
        QSignalSpy clicked(pressed, &QAbstractButton::clicked);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicked.count(), 1); // a push button's press shows as a short animated click
    }

    // Applies the form to a plain QMainWindow, so the values are those of the form itself, before
    // the main window's constructor changes any of them. The menu bar, for example, is hidden in
    // the opened window, while here nothing may be hidden.
    void form_as_set_up() {
        QMainWindow bare;
        Ui::MainWindow form;
        form.setupUi(&bare);
        QCOMPARE(bare.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(bare.minimumSize(), QSize(903, 679));
        QCOMPARE(bare.font().pointSize(), 10);
        QVERIFY(bare.styleSheet().startsWith(QStringLiteral("#MainWindow {\nbackground:  qlineargradient(")));
        QCOMPARE(bare.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
        QStringList disabled;
        QStringList hidden;
        for (QWidget* widget : bare.findChildren<QWidget*>()) {
            // This attribute marks a widget disabled by its own setting, whereas isEnabled() is
            // also false for the children of a disabled parent. That is why frame_2 can be listed
            // without its contents.
            if (widget->testAttribute(Qt::WA_ForceDisabled))
                disabled << widget->objectName();
            // The bare window is never shown, so isVisible() would be false for every widget;
            // isHidden() picks out those hidden themselves. Widgets without a name or with a "qt_"
            // name are skipped, because Qt creates such helpers inside its own widgets and hides
            // them as it sees fit.
            if (widget->isHidden() && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith("qt_"))
                hidden << widget->objectName();
        }
        QCOMPARE(disabled, QStringList{QStringLiteral("frame_2")});
        QCOMPARE(hidden, QStringList());
        QCOMPARE(form.lineEdit_pass->echoMode(), QLineEdit::Password);
        QCOMPARE(form.lineEdit_user->echoMode(), QLineEdit::Normal);
        // The buddy is the field that gets the focus when the label's mnemonic is pressed, so each
        // label must lead to its own field.
        QCOMPARE(form.label_6->buddy(), form.lineEdit_user);
        QCOMPARE(form.label_7->buddy(), form.lineEdit_pass);
        QCOMPARE(form.treeWidget->columnCount(), 3);
        QCOMPARE(form.treeWidget->headerItem()->text(2), QStringLiteral("Data"));
        QVERIFY(form.treeWidget->isSortingEnabled());
        // Rows are sortable but cannot be opened by the user, neither by the arrow nor by a double
        // click.
        QVERIFY(!form.treeWidget->itemsExpandable());
        QVERIFY(!form.treeWidget->expandsOnDoubleClick());
        QCOMPARE(form.treeWidget->minimumSize(), QSize(265, 441));
        QCOMPARE(form.treeWidget->maximumSize(), QSize(480, 882));
        QCOMPARE(form.frame_4->geometry(), QRect(492, -20, 191, 151));
        QCOMPARE(form.label_login_forget->text(), QStringLiteral("Did you forget your password?"));
        // Without a menu to pop up, an instant-popup button offers assistive technology nothing to press.
        QCOMPARE(form.pushButton_NEncuesta_setans->popupMode(), QToolButton::DelayedPopup);
        QCOMPARE(form.lineEdit->minimumWidth(), 471);
        QVERIFY(form.lineEdit_2->isReadOnly());
        QVERIFY(form.pushButton_do->isDefault());
        // A second retranslation leaves the same texts.
        const QString code = form.label_test_code->text();
        form.retranslateUi(&bare);
        QCOMPARE(form.label_test_code->text(), code);
    }

    void tab_order() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        const QList<QWidget*> expected{w.lineEdit_user,
                                       w.lineEdit_pass,
                                       w.pushButton_login_accept,
                                       w.pushButton_login_cancel,
                                       w.checkBox_remember_credentials,
                                       w.pushButton_NEncuesta_edit,
                                       w.pushButton_NEncuesta_setans,
                                       w.pushButton_NEncuesta_correct,
                                       w.pushButton_NEncuesta_results,
                                       w.pushButton_NEncuesta_set_names,
                                       w.pushButton_combine_results,
                                       w.lineEdit_2,
                                       w.scrollArea_logo_scorvo,
                                       w.scrollArea_logo_scorvo_2,
                                       w.lineEdit_advertise,
                                       w.pushButton_browse,
                                       w.pushButton_browse_2,
                                       w.lineEdit,
                                       w.treeWidget,
                                       w.pushButton_send_image,
                                       w.pushButton_check_connection,
                                       w.pushButton_NEncuesta,
                                       w.but_f2_cancel,
                                       w.pushButton_do};
        QList<QWidget*> chain;
        QWidget* widget = w.lineEdit_user;
        // The focus chain is a ring through all widgets of the window, hidden ones included. The
        // walk starts at the user field, keeps the first meeting with each expected widget and
        // passes over the rest, so just the relative order is checked. It ends once all 24 are
        // found; if one is not in the ring, the limit of 1000 steps stops it and the comparison
        // fails on the shorter list.
        for (int step = 0; step < 1000 && chain.size() < expected.size();
             ++step, widget = widget->nextInFocusChain())
            if (expected.contains(widget) && !chain.contains(widget))
                chain << widget;
        QCOMPARE(chain, expected);
    }

    void cancel_empties_the_login_fields_once_connected() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // Exactly one connection per button: with a second one to the same handler, a single press
        // would run it twice.
        QCOMPARE(ReceiverCount::of(w.pushButton_login_cancel, SIGNAL(clicked())), 1);
        QCOMPARE(ReceiverCount::of(w.pushButton_login_accept, SIGNAL(clicked())), 1);
        QTest::keyClicks(w.lineEdit_user, QStringLiteral("ana"));
        QTest::keyClicks(w.lineEdit_pass, QStringLiteral("secret"));
        QTest::mouseClick(w.pushButton_login_cancel, Qt::LeftButton);
        QVERIFY(w.lineEdit_user->text().isEmpty());
        QVERIFY(w.lineEdit_pass->text().isEmpty());
    }

    // The first column is the key under which actions() finds the action, so a new row also needs
    // an entry in the map there.
    void actions_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("has_icon");
        // The standard key is used instead of a written "Ctrl+N", so the row follows the
        // platform's own binding.
        QTest::newRow("new") << "new"
                             << "&New" << QKeySequence(QKeySequence::New) << "Create new test" << true;
        QTest::newRow("exit") << "exit"
                              << "&Exit" << QKeySequence() << "Exit application" << true;
        QTest::newRow("manual") << "manual"
                                << "&Manual" << QKeySequence("Ctrl+M") << "Read the user's manual" << false;
        // The space at the end of the tip is part of the expected text, as the comparison is
        // exact.
        QTest::newRow("about") << "about"
                               << "&About" << QKeySequence() << "Information about ScorVO " << false;
        QTest::newRow("logout") << "logout"
                                << "Log&Out" << QKeySequence() << "" << true;
        QTest::newRow("edit") << "edit"
                              << "&Edit" << QKeySequence("Ctrl+E") << "Edit Test" << true;
        QTest::newRow("delete") << "delete"
                                << "&Delete" << QKeySequence("Ctrl+D") << "Delete Test" << true;
        QTest::newRow("show") << "show"
                              << "Sh&ow" << QKeySequence("Ctrl+O") << "Show Test" << true;
        QTest::newRow("correct") << "correct"
                                 << "Co&rrect" << QKeySequence("Ctrl+R") << "Correct Test!!" << true;
        QTest::newRow("export") << "export"
                                << "E&xport" << QKeySequence("Ctrl+X") << "Export template to image test!!"
                                << true;
        QTest::newRow("open") << "open"
                              << "Ope&n" << QKeySequence("Ctrl+A") << "Open results file" << true;
        QTest::newRow("combine") << "combine"
                                 << "Combin&e" << QKeySequence("Ctrl+I") << "Combine result files" << true;
    }
    void actions() {
        QFETCH(QString, member);
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        QFETCH(QString, tip);
        QFETCH(bool, has_icon);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        const QMap<QString, QAction*> actions{
            {"new", w.action_new},       {"exit", w.action_exit},     {"manual", w.action_manual},
            {"about", w.action_about},   {"logout", w.action_logout}, {"edit", w.action_edit},
            {"delete", w.action_delete}, {"show", w.action_show},     {"correct", w.action_correct},
            {"export", w.action_export}, {"open", w.action_open},     {"combine", w.action_combine}};
        QAction* action = actions.value(member);
        // A row whose key is not in the map gets a null pointer; stopping here keeps the lines
        // below from using it.
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), key);
        QCOMPARE(action->statusTip(), tip);
        QCOMPARE(!action->icon().isNull(), has_icon);
        // As children of the window, the actions are deleted with it and not by the menus or the
        // tool bar that show them.
        QCOMPARE(action->parent(), &w);
    }

    void menus_in_order() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QCOMPARE(texts_of(w.menuBar()->actions()),
                 (QStringList{"&User", "&File", "&Results", "&Preferences", "H&elp"}));
        // Comparing the pointers, not the texts, proves that the menu holds the window's own
        // action objects, so a change to one of them shows wherever it is placed.
        QCOMPARE(w.menu_user->actions(), (QList<QAction*>{w.action_logout, w.action_exit}));
        // This menu is compared by text because it ends in a separator, which has no member of the
        // window to compare with.
        QCOMPARE(texts_of(w.menu_file->actions()),
                 (QStringList{"&New", "&Edit", "Sh&ow", "E&xport", "Co&rrect", "&Delete", "|"}));
        QCOMPARE(w.menu_results->actions(), (QList<QAction*>{w.action_open, w.action_combine}));
        QCOMPARE(w.menu_help->actions(), (QList<QAction*>{w.action_manual, w.action_about}));
        // A submenu appears in its parent as its menuAction(), so these are the objects to expect
        // in place of the menus themselves.
        QCOMPARE(w.menu_preferences->actions(),
                 (QList<QAction*>{w.menu_language->menuAction(), w.menu_color->menuAction(),
                                  w.menu_decimal->menuAction()}));
        QCOMPARE(texts_of(w.menu_preferences->actions()),
                 (QStringList{"&Language", "&Color", "&Decimal separator"}));
        // The tool bar shares its three actions with the window's commands instead of having
        // copies.
        QCOMPARE(w.tool_bar->actions(), (QList<QAction*>{w.action_new, w.action_export, w.action_delete}));
        QCOMPARE(w.tool_bar->windowTitle(), QStringLiteral("File"));
    }

    void option_groups() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QCOMPARE(texts_of(w.color_group->actions()), (QStringList{"&Gray", "&Black", "B&lue", "Bro&wn"}));
        QCOMPARE(texts_of(w.decimal_group->actions()), (QStringList{"&dot \".\" ", "&comma \",\" "}));
        QCOMPARE(w.menu_color->actions(), w.color_group->actions());
        QCOMPARE(w.menu_decimal->actions(), w.decimal_group->actions());
        // Exclusive groups keep at most one option checked: choosing another clears the previous
        // one.
        for (QActionGroup* group : {w.color_group, w.decimal_group, w.language_group}) {
            QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
            for (int i = 0; i < group->actions().size(); ++i) {
                QVERIFY(group->actions()[i]->isCheckable());
                // Colour and decimal options carry their position as data, from 0 for "&Gray" to 3
                // for "Bro&wn", so inserting or moving an option changes the numbers of those
                // after it. Language options carry a language code instead and are checked further
                // down.
                if (group != w.language_group)
                    QCOMPARE(group->actions()[i]->data().toInt(), i);
            }
        }
        // The first options match the starting settings, theme 0 and the "." separator, which the
        // fixture restores after each test.
        QCOMPARE(w.color_group->checkedAction(), w.color_group->actions().first());
        QCOMPARE(w.decimal_group->checkedAction(), w.decimal_group->actions().first());
        QCOMPARE(w.color_group->parent(), w.menu_color);
        QVERIFY(!w.color_group->actions()[2]->icon().isNull());

        // The catalogues beside the program (the test runs from the program's folder).
        QStringList codes;
        for (QAction* action : w.language_group->actions())
            codes << action->data().toString();
        // The list comes from the folder the program runs in, so adding a catalogue there changes
        // both this expectation and the next one.
        QCOMPARE(codes, (QStringList{"en", "es"}));
        QCOMPARE(texts_of(w.language_group->actions()), (QStringList{"English", "Español"}));
        QCOMPARE(w.app_dir, QCoreApplication::applicationDirPath());
    }

    void tree_and_command_buttons() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QCOMPARE(w.treeWidget->header()->sectionSize(1), 80);
        // Rows start in ascending order of the first column, which decides the test that stands at
        // the top of the list.
        QCOMPARE(w.treeWidget->header()->sortIndicatorSection(), 0);
        QCOMPARE(w.treeWidget->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(w.pushButton_NEncuesta_set_names->toolTip(),
                 QStringLiteral("Associate ID with names,\npersonalize tests"));
        QCOMPARE(w.pushButton_NEncuesta_setans->toolTip(), QStringLiteral("Set Permutations Results"));
        QCOMPARE(w.pushButton_combine_results->iconSize(), QSize(51, 28));
        QCOMPARE(w.pushButton_NEncuesta_edit->iconSize(), QSize(41, 41));
        QVERIFY(!w.pushButton_NEncuesta_results->icon().isNull());
        QCOMPARE(w.windowIcon().isNull(), false);
    }
};

SCORVO_TEST_CLASS(TestMainWindow)
#include "test_main_window.moc"
