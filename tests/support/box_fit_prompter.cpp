/*
 * Takes each answer from a script and also puts the matching box on the screen to measure it. An
 * override first asks ScriptedPrompter for the answer, then builds the box through the prompts
 * builders and hands it to show_and_press with the button that stands for that answer. Problems
 * are gathered in misfits and do not change what is returned, so a test has to look at misfits
 * afterwards.
 */
#include "box_fit_prompter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScreen>
#include <QTest>

namespace scorvo_test {

namespace {

// A child's own position is relative to its parent, so box, buttons and screen are compared in
// global coordinates.
QRect global_rect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Uses show() rather than exec(), so no modal loop blocks the test. A box that is not exposed in
// time adds a misfit but no entry to box_sizes, so the two lists do not match by index.
void BoxFitPrompter::show_and_press(QMessageBox& box, QAbstractButton* pressed) {
    const QString name = box.text().left(60);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) {
        misfits << QStringLiteral("not shown: ") + name;
        return;
    }
    const QRect screen = box.screen()->availableGeometry();
    const QSize size = box.frameGeometry().size();
    box_sizes << size;
    // The title bar counts as part of what is centred. With the screen's centre at y 399, a box
    // 200 high goes to 399 - 80 = 319, so bar and box together span 279 to 519.
    box.move(screen.center() - QPoint(size.width() / 2, (size.height() - kTitleBarHeight) / 2));
    // A box 770 high on a screen 800 high is a misfit, since 770 + 40 is 810.
    if (size.width() > screen.width() || size.height() + kTitleBarHeight > screen.height())
        misfits << QStringLiteral("box of %1 x %2 (and a title bar) on %3: %4")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(rect_text(screen), name);
    // The search goes through all descendants, and a QCheckBox is a QAbstractButton too, so a
    // check box is tested like the push buttons.
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        // A button can lie on the screen and still be cut off by the box, hence both tests.
        if (!screen.contains(global_rect(button)) || !global_rect(&box).contains(global_rect(button)))
            misfits << QStringLiteral("button \"%1\" at %2 on %3: %4")
                           .arg(button->text(), rect_text(global_rect(button)), rect_text(screen), name);
    }
    // `pressed` is null when the box has no button for the scripted answer, which is recorded here
    // instead of being clicked.
    if (!pressed || !pressed->isVisible() || !pressed->isEnabled()) {
        misfits << QStringLiteral("no button to press: ") + name;
        box.close();
        return;
    }
    QTest::mouseClick(pressed, Qt::LeftButton);
    // A click that arrives both records the button and hides the box; either one missing means the
    // press did not work.
    if (box.clickedButton() != pressed || box.isVisible())
        misfits << QStringLiteral("button \"%1\" not pressed: %2").arg(pressed->text(), name);
    box.close();
}

QMessageBox::StandardButton BoxFitPrompter::message(QWidget* parent, prompts::Icon icon, const QString& title,
                                                    const QString& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton default_button) {
    // The answer must come first, because it decides which button is pressed in the box built
    // below.
    const QMessageBox::StandardButton answer =
        ScriptedPrompter::message(parent, icon, title, text, buttons, default_button);
    const auto box = prompts::message_box(parent, icon, title, text, QString(), buttons, default_button);
    show_and_press(*box, box->button(answer));
    return answer;
}

QMessageBox::StandardButton BoxFitPrompter::message_with_details(QWidget* parent, prompts::Icon icon,
                                                                 const QString& title, const QString& text,
                                                                 const QString& informative_text,
                                                                 QMessageBox::StandardButtons buttons,
                                                                 QMessageBox::StandardButton default_button) {
    const QMessageBox::StandardButton answer = ScriptedPrompter::message_with_details(
        parent, icon, title, text, informative_text, buttons, default_button);
    const auto box =
        prompts::message_box(parent, icon, title, text, informative_text, buttons, default_button);
    show_and_press(*box, box->button(answer));
    return answer;
}

int BoxFitPrompter::choose_button(QWidget* parent, const QString& title, const QString& text,
                                  const QStringList& buttons) {
    const int answer = ScriptedPrompter::choose_button(parent, title, text, buttons);
    // Without this return the box would be shown twice for one question, the first time without
    // its check box.
    if (in_check_box_)
        return answer; // shown by choose_button_with_check, with its check box
    const prompts::ButtonBox shown = prompts::button_box(parent, title, text, buttons);
    // A negative answer names no button and stands for leaving the box, so the escape button is
    // pressed. If there is none, show_and_press notes a misfit.
    show_and_press(*shown.box, answer >= 0 ? shown.named.value(answer) : shown.box->escapeButton());
    return answer;
}

int BoxFitPrompter::choose_button_with_check(QWidget* parent, const QString& title, const QString& text,
                                             const QStringList& buttons, const QString& check_text,
                                             bool& checked) {
    // The flag covers just the base call, so later calls of choose_button show their boxes again.
    in_check_box_ = true;
    const int answer =
        ScriptedPrompter::choose_button_with_check(parent, title, text, buttons, check_text, checked);
    in_check_box_ = false;
    const prompts::ButtonBox shown = prompts::button_box(parent, title, text, buttons, check_text);
    // The base call has settled `checked` by now; the box only displays it, and nothing is read
    // back from the box.
    if (shown.check)
        shown.check->setChecked(checked);
    show_and_press(*shown.box, answer >= 0 ? shown.named.value(answer) : shown.box->escapeButton());
    return answer;
}

} // namespace scorvo_test
