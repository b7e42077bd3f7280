#pragma once
// Keeps a window from being deleted while one of its own dialogs runs. A dialog's event loop still
// carries out presses on the window behind it (a screen reader can press its buttons); a close that
// deleted the window there would delete the dialog under the code that waits for it. A close asked
// meanwhile is held and done once the last of the window's dialogs has returned.

class QCloseEvent;
class QWidget;

class RunningDialogs {
public:
    explicit RunningDialogs(QWidget* window) : window_(window) {}
    RunningDialogs(const RunningDialogs&) = delete;
    RunningDialogs& operator=(const RunningDialogs&) = delete;

    // Counts one dialog of the window as running for its lifetime.
    class Scope {
    public:
        explicit Scope(RunningDialogs& dialogs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RunningDialogs& dialogs_;
    };

    // For the window's closeEvent: while a dialog runs, ignores the event, keeps the close for later and
    // returns true.
    bool hold_close(QCloseEvent* event);
    bool running() const { return running_ > 0; }

private:
    QWidget* window_;
    int running_ = 0;
    bool close_held_ = false;
};
