// SPDX-License-Identifier: GPL-3.0-or-later
// A build without the X11 fast paths: no switch for the motion events and no
// surface of our own, so the table uses the events and Qt's repaint.
#include "toolkit/platform/heads.h"
#include "toolkit/platform/motionevents.h"
#include "toolkit/platform/windowsurface.h"

namespace puckrush::toolkit {

std::unique_ptr<MotionEvents> platformMotionEvents() {
    return nullptr;
}

std::unique_ptr<WindowSurface> platformWindowSurface() {
    return nullptr;
}

std::vector<QRect> displayHeads() {
    return {};
}

} // namespace puckrush::toolkit
