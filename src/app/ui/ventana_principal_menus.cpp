// The command surface: menus, tool bar, the twelve command actions and the three option groups.

#include "app/language_catalogues.h"
#include "app/ui/ventana_principal.h"

#include <QAccessible>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Makes a command without text, which set_action_texts() gives it later. The window is its parent,
// so the action outlives any clearing of the menus that show it.
QAction* make_action(QWidget* window, const char* icon_path) {
    auto* action = new QAction(window);
    // A null path means a command without an icon, as for the manual and the about box.
    if (icon_path)
        action->setIcon(QIcon(QString::fromLatin1(icon_path)));
    return action;
}

// Makes one checkable choice of an option group. The data holds the value the choice stands for,
// so that it can be told apart without its text, which changes with the language. The window owns
// the action; the menu and the group only refer to it. It is returned already in its group, so a
// caller that ticks it gets the group's exclusive behaviour.
QAction* make_option(QWidget* window, QMenu* menu, QActionGroup* group, const QString& text,
                     const QIcon& icon, const QVariant& data) {
    auto* action = new QAction(icon, text, window);
    action->setCheckable(true);
    action->setData(data);
    menu->addAction(action);
    group->addAction(action);
    return action;
}

} // namespace

// The menus are made with empty titles, and set_menu_titles() fills them at the end, when all the
// pointers it uses are set, the tool bar's included. The order of the calls is the order on the
// menu bar.
void VentanaPrincipal::create_menus() {
    menu_user = menuBar()->addMenu(QString());
    menu_file = menuBar()->addMenu(QString());
    menu_results = menuBar()->addMenu(QString());
    menu_preferences = menuBar()->addMenu(QString());
    menu_help = menuBar()->addMenu(QString());
    menu_language = menu_preferences->addMenu(QString());
    menu_color = menu_preferences->addMenu(QString());
    menu_decimal = menu_preferences->addMenu(QString());
    tool_bar = addToolBar(QString());
    set_menu_titles();
}

// Each tr() looks its text up in the translators installed at that moment, so calling this again
// after a change of language renews the titles. The letter after each & is the keyboard mnemonic,
// and within one menu the letters should differ: the bar uses U, F, R, E and P.
void VentanaPrincipal::set_menu_titles() {
    menu_user->setTitle(tr("&User"));
    menu_file->setTitle(tr("&File"));
    menu_results->setTitle(tr("&Results"));
    menu_help->setTitle(tr("H&elp"));
    menu_language->setTitle(tr("&Language"));
    menu_color->setTitle(tr("&Color"));
    menu_decimal->setTitle(tr("&Decimal separator"));
    menu_preferences->setTitle(tr("&Preferences"));
    // The title is the tool bar's name for a screen reader, which would spell a shortcut mark out.
    tool_bar->setWindowTitle(tr("&File").remove(QLatin1Char('&')));
    // Qt's accessible tool bar keeps the title it was made with: a new one takes the new language.
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tool_bar))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
}

// Can be run again to take a new language, as it touches texts and status tips but neither icons
// nor shortcuts. The mnemonics differ within each menu: the File menu has N, E, O, X, R and D.
void VentanaPrincipal::set_action_texts() {
    action_new->setText(tr("&New"));
    action_new->setStatusTip(tr("Create new test"));
    action_exit->setText(tr("&Exit"));
    action_exit->setStatusTip(tr("Exit application"));
    action_manual->setText(tr("&Manual"));
    action_manual->setStatusTip(tr("Read the user's manual"));
    action_about->setText(tr("&About"));
    action_about->setStatusTip(tr("Information about ScorVO "));
    action_logout->setText(tr("Log&Out"));
    action_edit->setText(tr("&Edit"));
    action_edit->setStatusTip(tr("Edit Test"));
    action_delete->setText(tr("&Delete"));
    action_delete->setStatusTip(tr("Delete Test"));
    action_show->setText(tr("Sh&ow"));
    action_show->setStatusTip(tr("Show Test"));
    action_correct->setText(tr("Co&rrect"));
    action_correct->setStatusTip(tr("Correct Test!!"));
    action_export->setText(tr("E&xport"));
    action_export->setStatusTip(tr("Export template to image test!!"));
    action_open->setText(tr("Ope&n"));
    action_open->setStatusTip(tr("Open results file"));
    action_combine->setText(tr("Combin&e"));
    action_combine->setStatusTip(tr("Combine result files"));
}

// Texts are matched to options by position, so both lists must keep the order in which
// create_option_groups() makes the options. Index 2, for instance, is the colour with the blue
// icon and data 2, and it gets "B&lue". The languages are not handled here, as their names come
// with the options themselves.
void VentanaPrincipal::set_option_texts() {
    const QList<QAction*> colours = color_group->actions();
    const QStringList colour_texts{tr("&Gray"), tr("&Black"), tr("B&lue"), tr("Bro&wn")};
    // Stops at the shorter list, so an option without a text, or a text without an option, is
    // passed over instead of read out of range.
    for (int i = 0; i < colours.size() && i < colour_texts.size(); ++i)
        colours[i]->setText(colour_texts[i]);
    const QList<QAction*> separators = decimal_group->actions();
    const QStringList separator_texts{tr("&dot \".\" "), tr("&comma \",\" ")};
    for (int i = 0; i < separators.size() && i < separator_texts.size(); ++i)
        separators[i]->setText(separator_texts[i]);
}

void VentanaPrincipal::create_actions() {
    action_new = make_action(this, ":/myresources/IconNew.png");
    action_exit = make_action(this, ":/myresources/IconSalir.png");
    action_manual = make_action(this, nullptr);
    action_about = make_action(this, nullptr);
    action_logout = make_action(this, ":/myresources/IconLogout.png");
    action_edit = make_action(this, ":/myresources/IconEdit.png");
    action_delete = make_action(this, ":/myresources/IconDelete.png");
    action_show = make_action(this, ":/myresources/IconShow.png");
    action_correct = make_action(this, ":/myresources/IconCorrect.png");
    action_export = make_action(this, ":/myresources/IconExport.png");
    action_open = make_action(this, ":/myresources/IconResults.png");
    action_combine = make_action(this, ":/myresources/IconCombineResults.png");

    // The platform's own key for "new"; the others are fixed letters. Note that Ctrl+O shows the
    // test, while a results file is opened with Ctrl+A.
    action_new->setShortcut(QKeySequence::New);
    action_manual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    action_edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action_show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action_correct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    action_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    action_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    action_combine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // Comes after all twelve actions are made, as it uses every one of their pointers.
    set_action_texts();
}

void VentanaPrincipal::fill_menus() {
    // Emptying first lets this run again without doubling the entries: a second run still leaves
    // six commands and one separator in the File menu. clear() deletes just the actions a menu
    // owns, such as the separator; the commands belong to the window and survive.
    for (QMenu* menu : {menu_user, menu_file, menu_results, menu_help, menu_preferences})
        menu->clear();
    tool_bar->clear();
    menu_user->addAction(action_logout);
    menu_user->addAction(action_exit);
    menu_file->addAction(action_new);
    menu_file->addAction(action_edit);
    menu_file->addAction(action_show);
    menu_file->addAction(action_export);
    menu_file->addAction(action_correct);
    menu_file->addAction(action_delete);
    menu_file->addSeparator();
    menu_results->addAction(action_open);
    menu_results->addAction(action_combine);
    menu_help->addAction(action_manual);
    menu_help->addAction(action_about);
    // The clearing above also took the three submenus out of Preferences, so they are put back
    // here.
    menu_preferences->addMenu(menu_language);
    menu_preferences->addMenu(menu_color);
    menu_preferences->addMenu(menu_decimal);
    tool_bar->addAction(action_new);
    tool_bar->addAction(action_export);
    tool_bar->addAction(action_delete);
}

// Each group belongs to its menu and keeps one option ticked at a time. Its triggered signal comes
// from a user's choice and not from setChecked(), so the ticks set below do not run the slots.
void VentanaPrincipal::create_option_groups() {
    language_group = new QActionGroup(menu_language);
    language_group->setExclusive(true);
    connect(language_group, &QActionGroup::triggered, this, &VentanaPrincipal::slotLanguageChanged);

    decimal_group = new QActionGroup(menu_decimal);
    decimal_group->setExclusive(true);
    connect(decimal_group, &QActionGroup::triggered, this, &VentanaPrincipal::slotDecimalPointChanged);
    // The data is 0 for the dot and 1 for the comma, and the dot starts ticked.
    make_option(this, menu_decimal, decimal_group, QString(), QIcon(), 0)->setChecked(true);
    make_option(this, menu_decimal, decimal_group, QString(), QIcon(), 1);

    color_group = new QActionGroup(menu_color);
    color_group->setExclusive(true);
    connect(color_group, &QActionGroup::triggered, this, &VentanaPrincipal::slotBgColorChanged);
    const char* colour_icons[] = {":/myresources/IconBgGray.png", ":/myresources/IconBgBlack.png",
                                  ":/myresources/IconBgBlue.png", ":/myresources/IconBgBrown.png"};
    // The position in colour_icons becomes the option's data, from 0 for gray to 3 for brown. A
    // new colour needs its icon here, its text at the same place in set_option_texts() and a
    // higher loop limit.
    for (int colour = 0; colour < 4; ++colour)
        make_option(this, menu_color, color_group, QString(),
                    QIcon(QString::fromLatin1(colour_icons[colour])), colour);
    color_group->actions().constFirst()->setChecked(true);
    // The separator and colour options were made with empty texts, and they get them here, once
    // both groups are filled.
    set_option_texts();
}

// Adds one option for each language that language_options() returns for the program's folder and
// the system's locale. That function also decides which one starts ticked.
void VentanaPrincipal::create_language_menu() {
    app_dir = QCoreApplication::applicationDirPath();
    for (const LanguageOption& option : language_options(app_dir, QLocale::system().name())) {
        // Both values go into one arg() call, which replaces them in a single pass, so a "%2"
        // within the program's path would stay as it is. A code "xx" gives "languages/xx.ico"
        // under the program's folder.
        const QString icon_path =
            QStringLiteral("%1/%2.ico").arg(app_dir + QStringLiteral("/languages"), option.code);
        // A language without an icon file is still offered, with its name alone.
        const QIcon icon = QFileInfo::exists(icon_path) ? QIcon(icon_path) : QIcon();
        make_option(this, menu_language, language_group, option.name, icon, option.code)
            ->setChecked(option.checked);
    }
}
