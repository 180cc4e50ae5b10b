// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game reaches under Qt for speed: on X11 it switches the table's
// pointer motion events off and reads the pointer itself (motionevents.h),
// and puts the table's frames straight onto the window (windowsurface.h).
// Both can go: a build configured with PUCKRUSH_X11=OFF has neither (and no
// xcb at all), and PUCKRUSH_NO_X11=1 in the environment turns them off for a
// run. Without them the game takes what Qt offers: the motion events, the
// pointer from QCursor::pos() and Qt's repaint.
namespace puckrush::toolkit {

// The X11 fast paths are built in and not switched off (read on each call,
// so a test may set the variable).
bool x11FastPaths();

} // namespace puckrush::toolkit
