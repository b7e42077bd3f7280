#pragma once
// Where the main window puts its widgets for a given window size. The form has no layouts: every
// region is placed by these rules, in proportion to a reference frame of 921 x 726 pixels, at fixed
// sizes centred on others, or at fixed distances from the login frame.

#include <QPoint>
#include <QRect>
#include <QSize>

// What the rules read besides the window's size.
struct MainWindowLayoutInput {
    QSize frame;               // the window's outer size, title bar and borders included (W x H)
    int window_width = 0;      // the window's own width, without its frame
    int content_top = 0;       // menu bar height + tool bar height + 60
    int logo_width = 0;        // width of the first logo area before it is placed
    int advertise_width = 0;   // width of the server-notice frame before it is placed
    QSize create_account_size; // the account link keeps its size
    QPoint advertise_edit_pos; // the notice text keeps its place inside its frame
};

// Each rectangle is relative to the widget's parent: the central widget, except preview_area (the
// window), frame_4_inside (frame_4), submenu_inside (frame_submenu) and advertise_edit (frame_advertise).
struct MainWindowLayout {
    QRect tree;
    QRect preview_area;
    QRect frame_4;
    QRect frame_4_inside;
    QRect login;
    QRect create_account;
    QRect login_labels;
    QRect remember;
    QRect correction;
    QRect submenu;
    QRect submenu_inside;
    QRect logo;
    QRect logo_2;
    QRect advertise;
    QRect advertise_edit;
    QRect user;
    QRect test_info;
};

// The seventeen placements in order; a later one reads the sizes that an earlier one set, after the
// form's size limits of each widget have been applied, as the widgets themselves would report them.
MainWindowLayout main_window_layout(const MainWindowLayoutInput& input);
