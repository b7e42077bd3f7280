#pragma once
// A scripted prompter that shows every box as the program would show it (built by the prompts seam's
// own builders), checks that it fits its screen with a title bar above it and every button on the
// screen, and answers by pressing the scripted button in the shown box.

#include "scripted_prompter.h"

#include <QSize>
#include <QStringList>

class QAbstractButton;

namespace scorvo_test {

// The room a window manager's title bar takes above a box.
constexpr int kTitleBarHeight = 40;

class BoxFitPrompter : public ScriptedPrompter {
public:
    QStringList misfits;    // one line per box that does not fit, or whose button could not be pressed
    QList<QSize> box_sizes; // every box shown, in order

    QMessageBox::StandardButton message(QWidget* parent, prompts::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button) override;
    QMessageBox::StandardButton message_with_details(QWidget* parent, prompts::Icon icon,
                                                     const QString& title, const QString& text,
                                                     const QString& informative_text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton default_button) override;
    int choose_button(QWidget* parent, const QString& title, const QString& text,
                      const QStringList& buttons) override;
    int choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                 const QStringList& buttons, const QString& check_text,
                                 bool& checked) override;

private:
    // Shows the box centred on its screen, as a box without a parent opens, checks it and presses
    // `pressed` in it.
    void show_and_press(QMessageBox& box, QAbstractButton* pressed);
    bool in_check_box_ = false;
};

} // namespace scorvo_test
