#pragma once
// The one seam through which every modal box, file dialog, progress dialog and modal
// window of the program goes. The desktop uses the real dialogs; tests install a
// scripted prompter that answers at once and records what was asked.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace prompts {

enum class Icon { Information, Warning, Critical, Question };

// A progress dialog of a long run: the run sets values and asks for cancelling once per item.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void set_value(int value) = 0;
    virtual void set_label(const QString& text) = 0;
    virtual bool was_canceled() = 0;
    // From now on the work cannot be cancelled: Cancel is shown disabled, and neither it, Escape nor
    // closing the dialog asks for a cancel that would not be taken.
    virtual void close_cancel() = 0;
    // Asked again and again while the run waits on a slow item, between its own asks: the dialog
    // answers meanwhile, and a Cancel pressed is told. None is told by default.
    virtual bool canceled_while_waiting() { return false; }
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual QMessageBox::StandardButton message(QWidget* parent, Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton default_button) = 0;
    // A box with an informative text under its main text; by default the two texts joined.
    virtual QMessageBox::StandardButton message_with_details(QWidget* parent, Icon icon, const QString& title,
                                                             const QString& text,
                                                             const QString& informative_text,
                                                             QMessageBox::StandardButtons buttons,
                                                             QMessageBox::StandardButton default_button) {
        return message(parent, icon, title,
                       informative_text.isEmpty() ? text : text + QStringLiteral("\n\n") + informative_text,
                       buttons, default_button);
    }
    // The toolkit's about box: a rich-text text with clickable links and one Ok button. By default an
    // information box.
    virtual void about(QWidget* parent, const QString& title, const QString& text) {
        message(parent, Icon::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
    }
    virtual QString open_file(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) = 0;
    virtual QStringList open_files(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    virtual QString save_file(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) = 0;
    virtual QString existing_directory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // Runs a modal dialog and returns its result code (QDialog::Accepted / Rejected).
    virtual int exec_dialog(QDialog* dialog) = 0;
    // Runs a popup menu at a global position; the chosen entry, or nullptr when none was chosen.
    virtual QAction* exec_menu(QMenu* menu, const QPoint& global_position);
    // A box without an icon offering buttons named by the caller and a Cancel button; the index of the
    // chosen named button, or -1 for Cancel, Escape or the box closed. The first named button is the
    // default.
    virtual int choose_button(QWidget* parent, const QString& title, const QString& text,
                              const QStringList& buttons);
    // The same with a check box under the text, unchecked at first, for an answer that goes for the
    // questions still to come; `checked` tells whether it was checked when a named button was chosen.
    virtual int choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                         const QStringList& buttons, const QString& check_text,
                                         bool& checked);
    virtual std::unique_ptr<Progress> progress(QWidget* parent, const QString& label,
                                               const QString& cancel_text, int minimum, int maximum) = 0;
};

// The boxes the desktop prompter runs, built but not yet shown: a test can show, measure and press the
// very box the program would show.
std::unique_ptr<QMessageBox> message_box(QWidget* parent, Icon icon, const QString& title,
                                         const QString& text, const QString& informative_text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton default_button);
struct ButtonBox {
    std::unique_ptr<QMessageBox> box;
    QList<QAbstractButton*> named; // the named buttons, in order; Cancel is the box's escape button
    QCheckBox* check = nullptr;    // the check box under the text, when one was asked for
};
// The box of choose_button (check_text empty) or of choose_button_with_check.
ButtonBox button_box(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                     const QString& check_text = QString());

// The prompter in force; the desktop one unless a test installed another.
Prompter& current();
// Installs a prompter (not owned); nullptr restores the desktop one.
void install(Prompter* prompter);

// The program's own boxes: title "ScorVO", the program icon, translated texts by the caller.
void information(QWidget* parent, const QString& text, const QString& title = QStringLiteral("ScorVO"));
void warning(QWidget* parent, const QString& text, const QString& title = QStringLiteral("ScorVO"));
// The same with an informative text under the main text; the box's only button is Ok.
QMessageBox::StandardButton information_details(QWidget* parent, const QString& text,
                                                const QString& informative_text,
                                                const QString& title = QStringLiteral("ScorVO"));
void warning_details(QWidget* parent, const QString& text, const QString& informative_text,
                     const QString& title = QStringLiteral("ScorVO"));
// Ok / Cancel with Cancel as the default; true when Ok was chosen.
bool confirm(QWidget* parent, const QString& text, const QString& title = QStringLiteral("ScorVO"));

} // namespace prompts
