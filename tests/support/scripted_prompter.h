#pragma once
// A prompter for tests: records every box and dialog and answers from scripted queues,
// falling back to a default answer, so that no test ever blocks on a window.

#include "model/ui/prompts.h"

#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

namespace scorvo_test {

struct ShownMessage {
    prompts::Icon icon;
    QString title;
    QString text;
    QString informative_text; // empty for a box without one
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
};

class ScriptedPrompter : public prompts::Prompter {
public:
    ScriptedPrompter() { prompts::install(this); }
    ~ScriptedPrompter() override { prompts::install(nullptr); }

    // Scripted answers, taken in order; when a queue is empty the default is used.
    QQueue<QMessageBox::StandardButton> button_answers;  // default: the box's default button
    QQueue<QString> file_answers;                        // open_file, save_file, existing_directory
    QQueue<QStringList> files_answers;                   // open_files
    QQueue<int> dialog_answers;                          // exec_dialog; default: Rejected
    int cancel_progress_after = -1;                      // was_canceled() true from that call on
    bool cancel_while_waiting = false;                   // canceled_while_waiting()
    std::function<void()> on_progress;                   // run when a progress dialog opens
    std::function<void(int)> on_progress_value;          // run when a progress dialog is given a value
    std::function<void(const ShownMessage&)> on_message; // run when a box shows, before it is answered
    std::function<void(const QString&)> on_file_dialog;  // run with its caption when a file dialog shows
    std::function<void(const ShownMessage&)> on_choice;  // run when a choose_button box shows
    QQueue<QString> menu_answers;                        // exec_menu: the entry's text; default: none
    QQueue<QString> button_choices;                      // choose_button: the button's name; default: Cancel
    QQueue<bool> check_choices;                          // choose_button_with_check: default unchecked

    QList<ShownMessage> messages;
    QStringList file_captions;
    QStringList file_dirs; // the start folder (or name) of every file dialog
    int dialogs_shown = 0;
    QStringList progress_labels;
    QList<int> progress_values;
    QList<QStringList> menus_shown;   // the entries' texts of every menu
    QList<QStringList> buttons_shown; // the named buttons of every choose_button box (also in messages)
    QStringList checks_shown;         // the check box of every box that had one, in order

    QString last_text() const { return messages.isEmpty() ? QString() : messages.last().text; }

    QMessageBox::StandardButton message(QWidget*, prompts::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons,
                                        QMessageBox::StandardButton default_button) override;
    QMessageBox::StandardButton message_with_details(QWidget*, prompts::Icon icon, const QString& title,
                                                     const QString& text, const QString& informative_text,
                                                     QMessageBox::StandardButtons,
                                                     QMessageBox::StandardButton default_button) override;
    QString open_file(QWidget*, const QString& caption, const QString&, const QString&) override;
    QStringList open_files(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString save_file(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString existing_directory(QWidget*, const QString& caption, const QString&) override;
    int exec_dialog(QDialog* dialog) override;
    QAction* exec_menu(QMenu* menu, const QPoint&) override;
    int choose_button(QWidget*, const QString& title, const QString& text,
                      const QStringList& buttons) override;
    int choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                 const QStringList& buttons, const QString& check_text,
                                 bool& checked) override;
    std::unique_ptr<prompts::Progress> progress(QWidget*, const QString& label, const QString&, int,
                                                int) override;

    int canceled_checks = 0;
    int cancel_closed_after = -1;       // the was_canceled() calls made when Cancel was closed; -1: never
    int checks_after_cancel_closed = 0; // was_canceled() calls made once Cancel was closed
    int labels_at_cancel_closed = -1;   // progress_labels' size when Cancel was closed
    int waiting_checks = 0;             // canceled_while_waiting() asks
};

} // namespace scorvo_test
