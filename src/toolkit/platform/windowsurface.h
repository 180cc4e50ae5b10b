// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixels put straight onto a window on the window system, past the toolkit's
// own backing store. A widget that redraws a few small squares every frame
// pays more for the toolkit's repaint (dirty regions, a painter on the whole
// window's store, an upload into a server-side pixmap and a copy out of it)
// than for the squares themselves; through a surface it sends just the
// squares. Where the platform offers no such way (offscreen, Wayland) there
// is no surface and the widget repaints as usual.
//
// The toolkit's store no longer holds what the surface put there, so a widget
// that uses one has itself repainted whenever the window system asks for the
// window to be shown again (an expose): the toolkit would otherwise show its
// stale copy.
#include <QImage>
#include <QPoint>

#include <memory>

class QWindow;

namespace puckrush::toolkit {

class WindowSurface {
  public:
    virtual ~WindowSurface() = default;
    // Puts `image` (RGB32 or opaque premultiplied ARGB32, device pixels) with
    // its top-left corner at `at`, device pixels of `window`. False when it
    // cannot be done there (nothing was sent): repaint instead.
    virtual bool put(QWindow& window, const QImage& image, QPoint at) = 0;
    // Sends what was put.
    virtual void flush() = 0;
};

// The surface of the platform the game runs on (X11's), or none.
std::unique_ptr<WindowSurface> platformWindowSurface();

} // namespace puckrush::toolkit
