#include "model/ui/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QPoint centred_on_parent_position(const QRect& parent_geometry, const QSize& frame_size) {
    return QPoint(parent_geometry.x() + parent_geometry.width() / 2 - frame_size.width() / 2,
                  parent_geometry.y() + parent_geometry.height() / 2 - frame_size.height() / 2);
}

QPoint centred_on_screen_position(const QSize& screen_size, const QSize& frame_size) {
    return QPoint((screen_size.width() - frame_size.width()) / 2,
                  (screen_size.height() - frame_size.height()) / 2);
}

void center_child(QWidget* parent, QWidget* child) {
    if (parent == nullptr || child == nullptr)
        return;
    child->move(centred_on_parent_position(parent->geometry(), child->frameGeometry().size()));
}

void center_on_screen(QWidget* window) {
    if (window == nullptr)
        return;
    // With one screen the desktop is that screen; otherwise the first screen is used.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    window->move(
        centred_on_screen_position(screens.first()->geometry().size(), window->frameGeometry().size()));
}

namespace {

int within_span(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QPoint within_area_position(const QPoint& top_left, const QSize& frame_size, const QRect& area) {
    return QPoint(within_span(top_left.x(), frame_size.width(), area.x(), area.width()),
                  within_span(top_left.y(), frame_size.height(), area.y(), area.height()));
}

QSize frame_extent(const QWidget* window) {
    const QSize own = window->frameGeometry().size() - window->size();
    if (!own.isNull())
        return own;
    QSize largest(0, 0);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible())
            continue;
        largest = largest.expandedTo(other->frameGeometry().size() - other->size());
    }
    if (!largest.isNull())
        return largest;
    return QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
}

namespace {

void keep_frame_within_screen(QWidget* window, const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = window->screen();
    if (screen == nullptr)
        return;
    const QPoint placed = within_area_position(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (placed != frame.topLeft())
        window->move(placed);
}

// How long after showing a window the window manager may still frame and place it. It tells the frame
// and the place it gave apart, and the place can come after the first exposure.
constexpr int kFramingMs = 2000;

// Watches a shown window's platform window while it is being framed and placed, and fits the window
// to each frame and place it is given; then goes.
class FramedWatch : public QObject {
public:
    FramedWatch(QWidget* window, std::function<void()> fit) : QObject(window), fit_(std::move(fit)) {
        QTimer::singleShot(kFramingMs, this, &QObject::deleteLater);
    }

    // The widget learns the frame and place from the event it is handed after this filter: the fit
    // waits until it has.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* shown = qobject_cast<QWindow*>(watched);
        if (shown != nullptr && shown->isExposed() &&
            (event->type() == QEvent::Expose || event->type() == QEvent::Move))
            QMetaObject::invokeMethod(
                this, [this] { fit_(); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> fit_;
};

} // namespace

void keep_within_screen(QWidget* window) {
    if (window == nullptr || !window->isWindow())
        return;
    keep_frame_within_screen(window,
                             QRect(window->frameGeometry().topLeft(), window->size() + frame_extent(window)));
}

void fit_once_framed(QWidget* window, std::function<void()> fit) {
    if (window == nullptr || !window->isWindow() || window->windowHandle() == nullptr || !fit)
        return;
    if (window->windowHandle()->isExposed())
        fit();
    window->windowHandle()->installEventFilter(new FramedWatch(window, std::move(fit)));
}

void keep_within_screen_once_framed(QWidget* window) {
    fit_once_framed(window, [window] { keep_frame_within_screen(window, window->frameGeometry()); });
}

namespace {

int centred_in_height(const QRect& screen, int height) {
    return screen.top() + std::max(0, (screen.height() - height) / 2);
}

} // namespace

SideBySide side_by_side_positions(const QSize& first, const QSize& second, const QRect& screen, int gap,
                                  const QRect& first_keep_clear) {
    SideBySide placed;
    const int total = first.width() + gap + second.width();
    const int y_first = centred_in_height(screen, first.height());
    const int y_second = centred_in_height(screen, second.height());
    if (total <= screen.width()) {
        const int left = screen.left() + (screen.width() - total) / 2;
        placed.first = QPoint(left, y_first);
        placed.second = QPoint(left + first.width() + gap, y_second);
        return placed;
    }
    placed.overlap = true;
    const int screen_end = screen.left() + screen.width();
    const int x_first = std::max(screen.left(), screen_end - gap - first.width());
    // Left of what must stay uncovered, a gap away where there is room; never off the screen.
    const int clear_left = first_keep_clear.isValid() ? x_first + first_keep_clear.left() - gap : screen_end;
    const int x_second = std::max(screen.left(), std::min(screen.left() + gap, clear_left - second.width()));
    placed.first = QPoint(x_first, y_first);
    placed.second = QPoint(x_second, y_second);
    return placed;
}

void place_side_by_side(QWidget* first, QWidget* second, const QRect& first_keep_clear, const QRect& screen) {
    if (first == nullptr || second == nullptr)
        return;
    constexpr int kGap = 10;
    // The part to keep clear in the first's frame, which is what is placed.
    const QRect keep_clear =
        first_keep_clear.translated(first->geometry().topLeft() - first->frameGeometry().topLeft());
    const SideBySide placed = side_by_side_positions(
        first->frameGeometry().size(), second->frameGeometry().size(), screen, kGap, keep_clear);
    first->move(placed.first);
    second->move(placed.second);
    // Shown last, the second belongs on top; a window system without a manager would leave it
    // wherever the first was raised.
    second->raise();
    second->activateWindow();
}

void place_side_by_side(QWidget* first, QWidget* second, const QRect& first_keep_clear) {
    if (first == nullptr || second == nullptr || first->screen() == nullptr)
        return;
    place_side_by_side(first, second, first_keep_clear, first->screen()->availableGeometry());
}
