// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's windows stand on the screen. Every rectangle here is a
// window's outer rectangle in screen pixels: its frame, title bar included.
//
//  - A secondary window opens at its designed offset from the main window's
//    designed place, applied to where the main window stands now; one that
//    opens beside the main window (the Records window) goes on its right,
//    else on its left, cut to the room down to its least size, and where
//    neither side has that room, at its least width at the place that covers
//    least of the area the main window keeps clear (the table).
//  - Then, and whenever a window grows, it is kept wholly in the available
//    area of the main window's screen, moved up or left as far as needed. A
//    window larger than that area keeps its top-left corner in it, so its
//    title bar and menu bar stay in sight.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QScreen;
class QWidget;

namespace puckrush::toolkit::placement {

// Whether the window system places the windows itself and tells no one where
// (Wayland): the game then neither moves a window nor keeps it on the screen,
// and a window it would keep the activation in is modal to its anchor instead.
bool byWindowSystem();

// The frame a window manager gave the design: borders of 3 pixels, a title bar of 17.
inline constexpr QMargins designFrame{3, 17, 3, 3};

// `frame` moved the least way into `room`.
QRect keptIn(QRect frame, QRect room);

// The top-left corner of a window designed at `design` when the window it is
// designed against, designed at `anchorDesign`, stands at `anchorNow`.
QPoint offsetFrom(QPoint design, QPoint anchorDesign, QPoint anchorNow);

// The outer rectangle of a window of outer size `size` beside `anchor` within
// `room`. It keeps the gap and the top of `right` (its designed place on the
// right), the top kept in the room. It goes on the right of `anchor` if the
// room there is `least` wide at least, else on the left as far from `anchor`
// if the room there is; on that side it takes as much of `size` as the room
// allows. Where neither side has the room, it is `size` at the least width,
// cut to the room, where it covers least of `keepClear`, the nearest such
// place to `right`.
QRect beside(QSize size, QSize least, QPoint right, QRect anchor, QRect keepClear, QRect room);

// The frame around `window`'s client rectangle: the window manager's, once the
// window is mapped and framed; before, that of another framed window of the
// application, else the design's.
QMargins frameOf(const QWidget& window);

// The outer rectangle of `window` now.
QRect outerRect(const QWidget& window);

// The available area of the screen `window` is on (of `anchor`'s, when given),
// within the head that holds the window's centre where heads are known.
QRect room(const QWidget& window, const QWidget* anchor = nullptr);

// Where the window system tells the heads (monitors) of a screen that Qt
// takes for one (an X server with Xinerama and no RandR): main() gives the
// platform's. None by default.
void setHeads(std::function<std::vector<QRect>()> heads);

} // namespace puckrush::toolkit::placement
