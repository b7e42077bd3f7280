// The results window on a screen smaller than its form: it gives way to the screen's available area
// and stands within it.

#include "review/ui/correction_results.h"

#include "model/ui/window_placement.h"

#include <QScreen>

void correction_results::fit_to_screen() {
    const QScreen* shown_on = screen();
    if (shown_on == nullptr)
        return;
    const QRect available = shown_on->availableGeometry();
    const QSize frame_extra = frame_extent(this);
    const QSize room = available.size() - frame_extra;
    const QSize form_minimum = form_minimum_sizes_.front().second;
    const QSize missing = (form_minimum - room).expandedTo(QSize(0, 0));
    // The placement of the first tab and of the statistics view follows the window's size; only the
    // smallest sizes keep it from going below the form's.
    for (const auto& [part, minimum] : form_minimum_sizes_)
        part->setMinimumSize((minimum - missing).expandedTo(QSize(0, 0)));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    const QPoint top_left = frameGeometry().topLeft();
    const QPoint placed = within_area_position(top_left, size() + frame_extra, available);
    if (placed != top_left)
        move(placed);
}
