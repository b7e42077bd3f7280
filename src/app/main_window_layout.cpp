/*
 * Computes the main window's widget rectangles from its size without touching a widget. Positions
 * and sizes given for the reference frame are scaled, then held to each widget's size limits where
 * it has them. The order matters: the middle frame is placed from the tree and the preview, and
 * the submenu, logo and notice from rectangles computed before them.
 */
#include "app/main_window_layout.h"

#include <algorithm>

namespace {

constexpr int kReferenceWidth = 921;
constexpr int kReferenceHeight = 726;
constexpr int kNoLimit = 16777215;

// Rounded down, also for a negative value.
int half(int value) {
    // Plain division rounds towards zero: -3 / 2 is -1, while this gives -2.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// A rectangle as a widget with these size limits takes it.
QRect limited(int x, int y, int width, int height, QSize minimum, QSize maximum = QSize(kNoLimit, kNoLimit)) {
    // Only the size is clamped; x and y stay as given, so a widget held at its minimum extends
    // right and down.
    return QRect(x, y, std::clamp(width, minimum.width(), maximum.width()),
                 std::clamp(height, minimum.height(), maximum.height()));
}

} // namespace

MainWindowLayout main_window_layout(const MainWindowLayoutInput& input) {
    const int W = input.frame.width();
    const int H = input.frame.height();
    // Multiplying before dividing keeps the precision: at a width of 1842, 21 becomes 42.
    const auto of_w = [W](int k) { return k * W / kReferenceWidth; };
    const auto of_h = [H](int k) { return k * H / kReferenceHeight; };

    MainWindowLayout out;
    out.tree = limited(of_w(21), of_h(40), of_w(320), of_h(441), QSize(265, 441), QSize(480, 882));
    // The height is scaled by the width too, so the preview keeps its proportions when only the
    // window's height changes.
    out.preview_area = QRect(of_w(700), of_h(input.content_top), of_w(181), of_w(241));

    const int tree_right = out.tree.x() + out.tree.width();
    // Middle of the gap between tree and preview. At the reference size it is 341 + 179 = 520,
    // which puts frame_4 at x = 520 - 95 = 425.
    const int gap_middle = tree_right + half(out.preview_area.x() - tree_right);
    out.frame_4 = limited(gap_middle - half(of_w(191)), of_h(160), of_w(191), of_h(151), QSize(191, 151));
    out.frame_4_inside = QRect(half(out.frame_4.width()) - 85, half(out.frame_4.height()) - 65, 171, 131);

    out.login = limited(half(input.window_width) - 135, of_h(200), 271, 150, QSize(271, 121));
    out.create_account = QRect(QPoint(10, 10), input.create_account_size);
    const int below_login = out.login.y() + out.login.height();
    out.login_labels = QRect(out.login.x() + 30, below_login + 60, 369, 113);
    out.remember = QRect(out.login.x(), below_login + 10, 455, 20);

    out.correction = limited(of_w(350), of_h(40), of_w(530), of_h(441), QSize(530, 441));
    out.submenu = limited(out.frame_4.x(), of_h(420), out.frame_4.width(), of_h(61), QSize(171, 61));
    out.submenu_inside = QRect(half(out.submenu.width()) - 82, half(out.submenu.height()) - 23, 165, 47);

    out.logo = limited(out.login.x() + half(out.login.width()) - half(input.logo_width), of_h(64), 171, 81,
                       QSize(171, 81));
    out.logo_2 = limited(of_w(60), of_h(526), 141, 61, QSize(141, 61));

    const int centred = out.frame_4.x() + half(out.frame_4.width()) - half(input.advertise_width);
    const int logo_2_right = out.logo_2.x() + out.logo_2.width();
    // Centred under frame_4 unless that would touch or overlap the second logo. At the reference
    // size a 601 wide notice gets 425 + 95 - 300 = 220, right of the logo's edge at 201, so it
    // stays centred.
    out.advertise = QRect(centred > logo_2_right ? centred : of_w(280), of_h(526), 601, 61);
    out.advertise_edit = limited(input.advertise_edit_pos.x(), input.advertise_edit_pos.y(),
                                 out.advertise.width(), out.advertise.height(), QSize(601, 61));

    out.user = QRect(of_w(690), 0, 211, 41);
    out.test_info = limited(of_w(710), of_w(300), 190, 41, QSize(190, 41));
    return out;
}
