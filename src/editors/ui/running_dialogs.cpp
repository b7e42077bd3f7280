#include "editors/ui/running_dialogs.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

RunningDialogs::Scope::Scope(RunningDialogs& dialogs) : dialogs_(dialogs) {
    ++dialogs_.running_;
}

RunningDialogs::Scope::~Scope() {
    if (--dialogs_.running_ > 0 || !dialogs_.close_held_)
        return;
    dialogs_.close_held_ = false;
    // Queued: the code that waited for the dialog finishes first, and a dialog it opens next holds the
    // close again.
    QMetaObject::invokeMethod(dialogs_.window_, &QWidget::close, Qt::QueuedConnection);
}

bool RunningDialogs::hold_close(QCloseEvent* event) {
    if (running_ == 0)
        return false;
    close_held_ = true;
    event->ignore();
    return true;
}
