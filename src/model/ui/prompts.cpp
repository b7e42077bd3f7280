/*
 * Puts every question, notice, file choice and progress display behind a Prompter that can be
 * replaced. The free helpers ask current() for the prompter at each call and get the installed
 * one, or the desktop one built on Qt's own dialogs. message_box and button_box only build a box;
 * running it is left to the caller. Progress displays process pending events as they are updated,
 * so a long run on the GUI thread still repaints and notices a cancel.
 */
#include "model/ui/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>

namespace prompts {
namespace {

// Eats what would still ask a dialog for a cancel once none is taken: Escape and closing it.
class CancelClosed : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both steps are needed: returning true keeps the event from the dialog, and ignoring it
        // tells Qt that the window was not closed.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Holds its dialog by value, so destroying the Progress object also takes the dialog off the
// screen.
class DesktopProgress : public Progress {
public:
    DesktopProgress(QWidget* parent, const QString& label, const QString& cancel_text, int minimum,
                    int maximum)
        : dialog_(label, cancel_text, minimum, maximum, parent) {
        // A long text (a folder's path, who holds it) wraps: the dialog stays narrower than a small
        // screen, its Cancel on it.
        auto* wrapped = new QLabel(label, &dialog_);
        wrapped->setWordWrap(true);
        dialog_.setLabel(wrapped);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setWindowTitle(QStringLiteral("ScorVO"));
        // Without this the dialog would wait for its default delay; with 0 it appears as soon as
        // the first value is set, on the next line.
        dialog_.setMinimumDuration(0);
        dialog_.setValue(minimum);
    }
    void set_value(int value) override {
        dialog_.setValue(value);
        // Lets the dialog repaint and take clicks while the caller is busy. Timers and queued
        // slots can run here too, so the caller's state must be consistent at each call.
        QApplication::processEvents();
    }
    // Shown at once: a run may go on for a while without turning to the dialog again.
    void set_label(const QString& text) override {
        dialog_.setLabelText(text);
        // Grown to the new text's wrapped height, never wider than the text wraps to.
        dialog_.resize(dialog_.sizeHint().expandedTo(QSize(dialog_.width(), 0)));
        QApplication::processEvents();
    }
    bool was_canceled() override {
        // Events come first, so that a click on Cancel still waiting in the queue is counted in
        // the answer.
        QApplication::processEvents();
        return dialog_.wasCanceled();
    }
    // Shuts each way to cancel: the button, the Escape shortcut, and key presses or a close
    // request, which the filter eats. A cancel made earlier stays recorded and is still reported
    // by was_canceled.
    void close_cancel() override {
        for (QPushButton* button : dialog_.findChildren<QPushButton*>())
            button->setEnabled(false);
        // The dialog's own Escape shortcut would ask for a cancel past its button.
        for (QShortcut* shortcut : dialog_.findChildren<QShortcut*>())
            shortcut->setEnabled(false);
        // The filter is a child of the dialog and is destroyed with it.
        dialog_.installEventFilter(new CancelClosed(&dialog_));
    }
    bool canceled_while_waiting() override { return was_canceled(); }

private:
    QProgressDialog dialog_;
};

// Holds no state of its own; its calls open modal Qt dialogs and return once the user has
// answered, except progress, which returns at once.
class DesktopPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button) override {
        return message_with_details(parent, icon, title, text, QString(), buttons, default_button);
    }
    QMessageBox::StandardButton message_with_details(QWidget* parent, Icon icon, const QString& title,
                                                     const QString& text, const QString& informative_text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton default_button) override {
        // The temporary pointer owns the box until the end of the full expression, so the box
        // outlives exec() and is destroyed right after it.
        return static_cast<QMessageBox::StandardButton>(
            message_box(parent, icon, title, text, informative_text, buttons, default_button)->exec());
    }
    void about(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::about(parent, title, text);
    }
    QString open_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QStringList open_files(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override {
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    }
    QString save_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString existing_directory(QWidget* parent, const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
    int exec_dialog(QDialog* dialog) override { return dialog->exec(); }
    std::unique_ptr<Progress> progress(QWidget* parent, const QString& label, const QString& cancel_text,
                                       int minimum, int maximum) override {
        // The caller owns the result and ends the display by letting it go.
        return std::make_unique<DesktopProgress>(parent, label, cancel_text, minimum, maximum);
    }
};

// Built at the first call, so a program that installs its own prompter from the start need not
// create it.
DesktopPrompter& desktop() {
    static DesktopPrompter prompter;
    return prompter;
}

// Not owned: whoever installs a prompter must keep it alive until another, or null, is installed.
// Null means the desktop prompter.
Prompter* installed = nullptr;

} // namespace

// Gives null when the menu is closed without a choice.
QAction* Prompter::exec_menu(QMenu* menu, const QPoint& global_position) {
    return menu->exec(global_position);
}

namespace {

// A box without an icon with the named buttons (the first the default) and Cancel; a check box under
// the text when check_text is given. The index of the named button chosen, or -1.
int run_button_box(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                   const QString& check_text, bool* checked) {
    // shown owns the box, so the check box and buttons read after exec() still exist.
    const ButtonBox shown = button_box(parent, title, text, buttons, check_text);
    shown.box->exec();
    // The check state is reported whichever button closed the box, Cancel included; without a
    // check box it is false.
    if (checked)
        *checked = shown.check && shown.check->isChecked();
    // Cancel is not in the named list, so it gives -1; with buttons "Replace" and "Keep", choosing
    // "Keep" gives 1.
    return int(shown.named.indexOf(shown.box->clickedButton()));
}

} // namespace

int Prompter::choose_button(QWidget* parent, const QString& title, const QString& text,
                            const QStringList& buttons) {
    return run_button_box(parent, title, text, buttons, QString(), nullptr);
}

int Prompter::choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                       const QStringList& buttons, const QString& check_text, bool& checked) {
    return run_button_box(parent, title, text, buttons, check_text, &checked);
}

// The box is returned unshown, and the caller owns it.
std::unique_ptr<QMessageBox> message_box(QWidget* parent, Icon icon, const QString& title,
                                         const QString& text, const QString& informative_text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton default_button) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setInformativeText(informative_text);
    box->setWindowTitle(title);
    box->setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    box->setText(text);
    box->setStandardButtons(buttons);
    // Has to follow setStandardButtons, because only a button the box already has can become its
    // default.
    box->setDefaultButton(default_button);
    switch (icon) {
    case Icon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    return box;
}

ButtonBox button_box(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                     const QString& check_text) {
    ButtonBox built;
    built.box = std::make_unique<QMessageBox>(parent);
    QMessageBox& box = *built.box;
    box.setWindowTitle(title);
    box.setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    box.setText(text);
    // The named buttons are stored in the order given, which is what lets run_button_box turn the
    // clicked one into an index.
    for (const QString& name : buttons)
        built.named << box.addButton(name, QMessageBox::ActionRole);
    // Escape and closing the box then count as Cancel, whatever buttons were added.
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    // addButton with a text creates a push button, so the cast holds; with an empty list there is
    // no first button to take.
    if (!built.named.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(built.named.first()));
    if (!check_text.isEmpty()) {
        // The box owns the check box, so built.check is valid only as long as built.box lives.
        built.check = new QCheckBox(check_text, &box);
        built.check->setAccessibleName(check_text);
        box.setCheckBox(built.check);
    }
    return built;
}

Prompter& current() {
    return installed ? *installed : desktop();
}

// Passing null brings the desktop prompter back.
void install(Prompter* prompter) {
    installed = prompter;
}

// Goes through current(), so an installed prompter receives these notices as well; the button
// pressed is dropped.
void information(QWidget* parent, const QString& text, const QString& title) {
    current().message(parent, Icon::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void warning(QWidget* parent, const QString& text, const QString& title) {
    current().message(parent, Icon::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton information_details(QWidget* parent, const QString& text,
                                                const QString& informative_text, const QString& title) {
    return current().message_with_details(parent, Icon::Information, title, text, informative_text,
                                          QMessageBox::Ok, QMessageBox::Ok);
}

void warning_details(QWidget* parent, const QString& text, const QString& informative_text,
                     const QString& title) {
    current().message_with_details(parent, Icon::Warning, title, text, informative_text, QMessageBox::Ok,
                                   QMessageBox::Ok);
}

// Cancel is the default, so pressing Enter at once does not confirm; any answer other than Ok
// gives false.
bool confirm(QWidget* parent, const QString& text, const QString& title) {
    return current().message(parent, Icon::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                             QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace prompts
