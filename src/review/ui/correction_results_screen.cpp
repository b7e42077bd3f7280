// The results window on a screen smaller than its form: it gives way to the screen's available area
// and stands within it.

#include "review/ui/correction_results.h"

#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// The start of a span of length inside [low, low + room), or low where it is longer than the room.
int within(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

void correction_results::fit_to_screen() {
    const QScreen* shown_on = screen();
    if (shown_on == nullptr)
        return;
    const QRect available = shown_on->availableGeometry();
    QSize frame_extra = frameGeometry().size() - size();
    // A window manager may not have told the frame yet: leave room for a title bar.
    if (frame_extra.isNull())
        frame_extra = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QSize room = available.size() - frame_extra;
    const QSize form_minimum = form_minimum_sizes_.front().second;
    const QSize missing = (form_minimum - room).expandedTo(QSize(0, 0));
    // The placement of the first tab and of the statistics view follows the window's size; only the
    // smallest sizes keep it from going below the form's.
    for (const auto& [part, minimum] : form_minimum_sizes_)
        part->setMinimumSize((minimum - missing).expandedTo(QSize(0, 0)));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    const QRect frame = frameGeometry();
    move(within(frame.x(), frame.width(), available.x(), available.width()),
         within(frame.y(), frame.height(), available.y(), available.height()));
}
