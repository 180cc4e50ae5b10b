// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heads (monitors) of the X server's screen as Xinerama tells them, in
// screen pixels. An X server with Xinerama and no RandR gives Qt one screen
// as wide as all its heads; the heads let the game still keep each window on
// one of them. With RandR the X server tells its monitors here too. None
// where the game does not run on X11 or the X server tells none.
#include <QRect>

#include <vector>

namespace puckrush::toolkit {

std::vector<QRect> displayHeads();

} // namespace puckrush::toolkit
