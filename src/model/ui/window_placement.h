#pragma once
// Where a newly built window goes: centred on the window that opened it, or on the screen.
// Centring does not clamp: a window larger than its parent or the screen gets a position above or left
// of it; keep_within_screen then brings a window onto its screen's available area.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Top-left of a frame of frame_size centred on the client area parent_geometry; each halving
// truncates toward zero on its own.
QPoint centred_on_parent_position(const QRect& parent_geometry, const QSize& frame_size);
// Top-left of a frame of frame_size centred on a screen of screen_size, from the desktop's origin.
QPoint centred_on_screen_position(const QSize& screen_size, const QSize& frame_size);

// Moves child so that its frame is centred on parent's client area.
void center_child(QWidget* parent, QWidget* child);
// Moves window so that its frame is centred on the first screen.
void center_on_screen(QWidget* window);

// Top-left that brings a frame of frame_size standing at top_left within area, moved as little as
// possible; along a side where the frame is larger than the area it starts at the area's start.
QPoint within_area_position(const QPoint& top_left, const QSize& frame_size, const QRect& area);
// How much wider and higher a top-level window's frame is than the window: the frame the window
// system gave it; before it has told one, the largest another shown window got, which a new one will
// get too (a maximized window's lacks the borders); else room for a title bar.
QSize frame_extent(const QWidget* window);
// Moves a top-level window so that its frame stands within the available area of the screen it is
// on; a frame the window system has not told yet is taken as frame_extent guesses it.
void keep_within_screen(QWidget* window);
// For a window just shown: while the window system frames and places it (its first moments on the
// screen, which a window manager takes after the window is shown), calls fit at once where it is
// already on the screen and again each time it is given a frame or a place, so that fit works with
// the frame and place the window got. The frame guessed before showing can fall short of it
// (borrowed from a maximized window, which has no borders), and a window manager can place the window
// elsewhere than where it was moved.
void fit_once_framed(QWidget* window, std::function<void()> fit);
// fit_once_framed, moving the window so that the frame and place it was given stand within the
// screen's available area.
void keep_within_screen_once_framed(QWidget* window);

// Where two windows go to stand side by side on a screen, each centred in height: together and centred
// when the screen is wide enough. Else they overlap, the second above: the second a gap from the
// screen's left edge, the first a gap from its right edge (at the edges where there is no room for a
// gap), and the second moved left up to the edge to leave first_keep_clear (a part of the first, in
// its frame's coordinates, such as its menu) uncovered.
struct SideBySide {
    QPoint first;
    QPoint second;
    bool overlap = false;
};
SideBySide side_by_side_positions(const QSize& first, const QSize& second, const QRect& screen, int gap,
                                  const QRect& first_keep_clear = QRect());
// Moves two top-level windows side by side on the first one's screen (or on the given screen area)
// and raises the second: where they overlap, it is above, leaving first_keep_clear (in the first's
// client coordinates) uncovered where the screen is wide enough.
void place_side_by_side(QWidget* first, QWidget* second, const QRect& first_keep_clear = QRect());
void place_side_by_side(QWidget* first, QWidget* second, const QRect& first_keep_clear, const QRect& screen);
