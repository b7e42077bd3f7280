/*
 * Stands in for the user in tests: a request for a box, dialog or menu is recorded in the
 * prompter's public lists and answered from a queue, or with a default when that queue is empty,
 * without opening a window. Progress dialogs work the same way through a small object that writes
 * back into the prompter. Queues are consumed in call order, so a test fills them in the order it
 * expects the questions.
 */
#include "scripted_prompter.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

namespace scorvo_test {
namespace {

// Holds only a reference to the prompter, so the counts and labels can still be read once the
// progress object is destroyed; the prompter must outlive it.
class ScriptedProgress : public prompts::Progress {
public:
    explicit ScriptedProgress(ScriptedPrompter& owner) : owner_(owner) {}
    void set_value(int value) override {
        owner_.progress_values.append(value);
        if (owner_.on_progress_value)
            owner_.on_progress_value(value);
    }
    void set_label(const QString& text) override { owner_.progress_labels.append(text); }
    bool was_canceled() override {
        if (owner_.cancel_closed_after >= 0)
            ++owner_.checks_after_cancel_closed;
        ++owner_.canceled_checks;
        // The call is counted before it is compared: with cancel_progress_after at 2 the first two
        // calls return false and the third true, with 0 the first is already true, and a negative
        // value never cancels.
        return owner_.cancel_progress_after >= 0 && owner_.canceled_checks > owner_.cancel_progress_after;
    }
    bool canceled_while_waiting() override {
        ++owner_.waiting_checks;
        return owner_.cancel_while_waiting;
    }

    void close_cancel() override {
        owner_.cancel_closed_after = owner_.canceled_checks;
        owner_.labels_at_cancel_closed = owner_.progress_labels.size();
    }

private:
    ScriptedPrompter& owner_;
};

} // namespace

QMessageBox::StandardButton ScriptedPrompter::message(QWidget*, prompts::Icon icon, const QString& title,
                                                      const QString& text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton default_button) {
    messages.append({icon, title, text, QString(), buttons});
    // The record is appended before the callback and the queue is read after it, so on_message can
    // look at the box and still queue its answer.
    if (on_message)
        on_message(messages.last());
    return button_answers.isEmpty() ? default_button : button_answers.dequeue();
}

QMessageBox::StandardButton ScriptedPrompter::message_with_details(
    QWidget*, prompts::Icon icon, const QString& title, const QString& text, const QString& informative_text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
    messages.append({icon, title, text, informative_text, buttons});
    if (on_message)
        on_message(messages.last());
    return button_answers.isEmpty() ? default_button : button_answers.dequeue();
}

QString ScriptedPrompter::open_file(QWidget*, const QString& caption, const QString& dir, const QString&) {
    file_captions.append(caption);
    file_dirs.append(dir);
    if (on_file_dialog)
        on_file_dialog(caption);
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QStringList ScriptedPrompter::open_files(QWidget*, const QString& caption, const QString& dir,
                                         const QString&) {
    file_captions.append(caption);
    file_dirs.append(dir);
    if (on_file_dialog)
        on_file_dialog(caption);
    return files_answers.isEmpty() ? QStringList() : files_answers.dequeue();
}

QString ScriptedPrompter::save_file(QWidget*, const QString& caption, const QString& dir, const QString&) {
    file_captions.append(caption);
    file_dirs.append(dir);
    if (on_file_dialog)
        on_file_dialog(caption);
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QString ScriptedPrompter::existing_directory(QWidget*, const QString& caption, const QString& dir) {
    file_captions.append(caption);
    file_dirs.append(dir);
    if (on_file_dialog)
        on_file_dialog(caption);
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

int ScriptedPrompter::exec_dialog(QDialog*) {
    ++dialogs_shown;
    return dialog_answers.isEmpty() ? QDialog::Rejected : dialog_answers.dequeue();
}

QAction* ScriptedPrompter::exec_menu(QMenu* menu, const QPoint&) {
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    menus_shown.append(entries);
    const QString answer = menu_answers.isEmpty() ? QString() : menu_answers.dequeue();
    // Separators usually have an empty text, so an empty answer must match nothing. The text has
    // to be equal in full, a mnemonic's ampersand included, and the entry is returned, not
    // triggered.
    for (QAction* action : menu->actions())
        if (!answer.isEmpty() && action->text() == answer)
            return action;
    return nullptr;
}

int ScriptedPrompter::choose_button(QWidget*, const QString& title, const QString& text,
                                    const QStringList& buttons) {
    messages.append({prompts::Icon::Question, title, text});
    buttons_shown.append(buttons);
    if (on_choice)
        on_choice(messages.last());
    // A name that is not among the buttons gives -1, and so does the empty text used when nothing
    // is queued, as long as no button is unnamed.
    return int(buttons.indexOf(button_choices.isEmpty() ? QString() : button_choices.dequeue()));
}

int ScriptedPrompter::choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                               const QStringList& buttons, const QString& check_text,
                                               bool& checked) {
    checks_shown.append(check_text);
    // The value passed in is overwritten. The check is taken before choose_button runs on_choice,
    // so that callback is too late to script it for this box.
    checked = !check_choices.isEmpty() && check_choices.dequeue();
    return choose_button(parent, title, text, buttons);
}

std::unique_ptr<prompts::Progress> ScriptedPrompter::progress(QWidget*, const QString& label, const QString&,
                                                              int, int) {
    progress_labels.append(label);
    // Reset so that cancel_progress_after counts afresh for each dialog; the lists of labels and
    // values run on across dialogs.
    canceled_checks = 0;
    if (on_progress)
        on_progress();
    return std::make_unique<ScriptedProgress>(*this);
}

} // namespace scorvo_test
