#pragma once
// For the template and correction tests of the main window: the windows its commands open, found
// among the top-level widgets and closed afterwards, and the results window's opener replaced by one
// that records what it is asked to open.

#include "model/ui/image_viewer.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "review/ui/correction_results.h"

#include <QApplication>
#include <QPointer>

namespace scorvo_test {

// The visible top-level windows of one kind.
template <typename Window> QList<Window*> shown_windows() {
    QList<Window*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            found << window;
    return found;
}

// Deletes every viewer, results window and summary window a test left open.
inline void close_opened_windows() {
    // One may own another: each goes once, with its owner or on its own.
    QList<QPointer<QWidget>> opened;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<ImageViewer*>(widget) || qobject_cast<correction_results*>(widget) ||
            qobject_cast<correction_log*>(widget))
            opened << widget;
    for (const QPointer<QWidget>& widget : opened)
        delete widget.data();
}

// Stands in for the results window while it lives: keeps every request.
class RecordingResultsOpener {
public:
    RecordingResultsOpener() {
        set_results_window_opener([this](const CorrectionResultsRequest& r) { requests << r; });
    }
    ~RecordingResultsOpener() { set_results_window_opener({}); }
    QList<CorrectionResultsRequest> requests;
};

} // namespace scorvo_test
