#pragma once
// The windows that hold a teacher's typing for the server (the definition forms, the answer-key and
// people editors) and how they outlive a lost link. At the sign-out each that holds changes stops
// blocking the main window, so that the teacher can sign in again with it open, and says what it has
// not saved; one that holds none closes, as nothing is lost with it. Once their teacher is signed in
// again the windows kept block the main window again.

#include <QString>
#include <QStringList>

class QWidget;

// What such a window tells of itself. A window class takes it beside QWidget.
class TypingWindow {
public:
    virtual ~TypingWindow() = default;
    // The teacher under whose name the window saves.
    virtual QString typing_user() const = 0;
    // True when the window holds other contents than the server keeps (a new test's form: than the form
    // opened with).
    virtual bool holds_unsaved_typing() const = 0;
    // The sentence of the lost-link box on what the window has not saved.
    virtual QString unsaved_typing_text() const = 0;
};

// When the link is lost: keeps the shown windows that hold changes (a cell still being typed into
// counts), beside the main window, and closes the others. The sentences of those kept.
QStringList keep_typing_windows_over_sign_out();
// Once user is signed in again: that user's windows kept block the main window again.
void resume_typing_windows(const QString& user);
// How many windows kept since a lost link hold changes now: the program's end would drop them.
int kept_windows_holding_typing();
