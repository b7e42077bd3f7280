#pragma once
// Where the results window puts the widgets of its first tab and its statistics view when it is
// resized: the sheet image keeps the proportions of its frame and grows with the window, the tree
// takes the width left, the buttons follow the bottom edge.

#include <QRect>
#include <QSize>

// A widget as the placement sees it: where it stands in its parent and the limits of its size.
struct PlacedWidget {
    QRect rect;
    QSize minimum{0, 0};
    QSize maximum{16777215, 16777215};
    // Takes r as the widget's geometry, its size held within the limits (the minimum wins).
    void place(const QRect& r);
};

struct ResultsLayout {
    QSize frame;      // the window with its frame and title bar
    QSize tab_widget; // the tab widget that holds both pages
    bool show_toolbox = true;
    // The form's own widths of the two letter-mark captions that grow by 40 pixels; they are widened
    // from these, so a second placement gives the same widths.
    int label8_width = 0;
    int numeric_list_width = 0;

    PlacedWidget export_csv, export_tests, toolbox, tree, sheet_area, display_marks, show_toolbox_box,
        display_correction_info, stat_area, next, previous, use_nc, label_5, ov_perm_res, perm_res_stat,
        ov_perm_res_stat, label_8, numeric_list, label_9, marks_added, letters_frame;

    // What the placement found: the sheet image's width (W) and the width its height allows (W_h).
    int image_width = 0;
    int image_width_by_height = 0;
};

// Places every widget of layout for its frame and tab sizes, each step reading what the earlier ones
// left. The two scroll areas that cover the sheet and statistics frames are the caller's to follow.
void place_results_widgets(ResultsLayout& layout);
