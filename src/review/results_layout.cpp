/*
 * Works out the widgets' rectangles from the frame and tab sizes, on plain values that the caller
 * fills in beforehand and applies afterwards. The steps depend on their order: the bottom buttons
 * fix the tree's height, the toolbox and the image width fix where the image starts, and that
 * start fixes the tree's width and the widgets lined up with the image. Since place() may alter a
 * size, later steps read the stored rect and not the one asked for.
 */
#include "review/results_layout.h"

#include <QtGlobal>
#include <algorithm>

namespace {

// The form's size and the sheet frame's smallest size, from which the image grows in proportion.
constexpr int kFormWidth = 1110;
constexpr int kFormHeight = 711;
constexpr int kFrameWidth = 421;
constexpr int kFrameHeight = 541;
constexpr double kFrameRatio = 0.7781885397412199; // 421 / 541

// These helpers change a copy and leave the widget as it is until place() stores the result.
// moveLeft and moveTop keep the size, where setLeft and setTop would stretch the rectangle.
QRect with_x(QRect r, int x) {
    r.moveLeft(x);
    return r;
}
QRect with_y(QRect r, int y) {
    r.moveTop(y);
    return r;
}
QRect with_width(QRect r, int width) {
    r.setWidth(width);
    return r;
}
QRect with_height(QRect r, int height) {
    r.setHeight(height);
    return r;
}

} // namespace

void PlacedWidget::place(const QRect& r) {
    // The outer max lets the minimum win even over a smaller maximum. The position is not limited,
    // so a corrected size moves the right and bottom edges.
    const int width = std::max(minimum.width(), std::min(r.width(), maximum.width()));
    const int height = std::max(minimum.height(), std::min(r.height(), maximum.height()));
    rect = QRect(r.x(), r.y(), width, height);
}

void place_results_widgets(ResultsLayout& l) {
    const int tab_width = l.tab_widget.width();
    const int tab_height = l.tab_widget.height();

    // Leaves 30 pixels below the button: in a tab 700 high, a button 25 high stands at y 645.
    l.export_csv.place(with_y(l.export_csv.rect, tab_height - 30 - l.export_csv.rect.height()));
    l.export_tests.place(with_y(l.export_tests.rect, l.export_csv.rect.y()));
    l.toolbox.place(QRect(tab_width - 300, 2, 290, l.toolbox.rect.height()));
    l.tree.place(with_height(l.tree.rect, l.export_csv.rect.y() - l.tree.rect.y() - 5));

    // The image takes the smaller of the two scaled widths, so it fits both ways. A frame of 2220
    // x 711 allows 421 by height and 842 by width, and 421 is used.
    const int width_by_height = kFrameWidth * l.frame.height() / kFormHeight;
    const int width_by_width = kFrameWidth * l.frame.width() / kFormWidth;
    const int image_width = std::min(width_by_height, width_by_width);
    l.image_width = image_width;
    l.image_width_by_height = width_by_height;

    // In a tab 1100 wide with an image of 421, the toolbox starts at 800 and the image at 374;
    // with the toolbox hidden the image moves to 669, 10 pixels from the right edge.
    const int image_x = l.show_toolbox ? l.toolbox.rect.x() - image_width - 5 : tab_width - 10 - image_width;
    l.tree.place(with_width(l.tree.rect, image_x - 5 - l.tree.rect.x()));

    // The sheet area may be up to one and a half times as tall as the frame's proportions ask: a
    // width of 421 gives 811.5, so a tree 900 high is cut to 811 and one 600 high is matched.
    const double tallest = image_width / kFrameRatio * 1.5;
    const int tree_height = l.tree.rect.height();
    int image_height = tree_height > tallest ? int(tallest) : tree_height;
    if (l.sheet_area.rect.y() + image_height > tree_height)
        image_height = tree_height;
    l.sheet_area.place(QRect(image_x, l.sheet_area.rect.y(), image_width, image_height));

    l.display_marks.place(with_x(l.display_marks.rect, image_x));
    l.show_toolbox_box.place(QRect(image_x + image_width - l.show_toolbox_box.rect.width(),
                                   l.display_marks.rect.y(), l.show_toolbox_box.rect.width(),
                                   l.show_toolbox_box.rect.height()));
    l.export_tests.place(with_x(l.export_tests.rect, image_x));

    const int right_of_controls = l.use_nc.rect.x() + l.use_nc.rect.width();
    // Room is the width right of the controls, less 135 pixels. With a frame of 1110 and controls
    // ending at 300 it is 675; an image of 421 fits and is centred at x 442. With a room of 400
    // the area fills it and takes the height 514 in proportion.
    const int room = l.frame.width() - 135 - right_of_controls;
    if (width_by_height < room) {
        l.stat_area.place(QRect(right_of_controls + 15 + room / 2 - width_by_height / 2, l.stat_area.rect.y(),
                                width_by_height, l.stat_area.rect.height()));
    } else {
        l.stat_area.place(
            QRect(right_of_controls + 15, l.stat_area.rect.y(), room, kFrameHeight * room / kFrameWidth));
    }

    const QRect sheet = l.sheet_area.rect;
    l.display_correction_info.place(QRect(sheet.x() + sheet.width() - l.display_correction_info.rect.width(),
                                          l.export_tests.rect.y() + 4, l.display_correction_info.rect.width(),
                                          l.display_correction_info.rect.height()));
    const int beside_stats = l.stat_area.rect.x() + l.stat_area.rect.width() + 10;
    l.next.place(with_x(l.next.rect, beside_stats));
    l.previous.place(with_x(l.previous.rect, beside_stats));

    l.label_8.place(with_width(with_x(l.label_8.rect, l.marks_added.rect.x()), l.label8_width + 40));
    l.numeric_list.place(
        with_width(with_x(l.numeric_list.rect, l.letters_frame.rect.x() + 3), l.numeric_list_width + 40));
    l.label_9.place(with_x(l.label_9.rect, l.numeric_list.rect.x()));

    // Only pulls the group up, to 100 pixels below ov_perm_res, with the next three following in
    // steps of 25: from 200 they stand at 300, 325, 350 and 375. A second placement finds the
    // limit met and moves nothing.
    if (l.label_5.rect.y() > l.ov_perm_res.rect.y() + 100) {
        l.label_5.place(with_y(l.label_5.rect, l.ov_perm_res.rect.y() + 100));
        l.use_nc.place(with_y(l.use_nc.rect, l.label_5.rect.y() + 25));
        l.perm_res_stat.place(with_y(l.perm_res_stat.rect, l.use_nc.rect.y() + 25));
        l.ov_perm_res_stat.place(with_y(l.ov_perm_res_stat.rect, l.perm_res_stat.rect.y() + 25));
    }

    // Left until the end because it needs the button's final height and top; the first placing of
    // the toolbox was for its x, which the image position reads.
    l.toolbox.place(with_height(l.toolbox.rect, l.export_tests.rect.y() + l.export_tests.rect.height()));
}
