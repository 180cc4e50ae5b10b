// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of the game's windows, in percent of their design size: one of
// app::sizePercents. Every window, picture, font and pointer follows it at
// once; the engine never sees it, as it works in twips.
//
// The Options menu's "Size" submenu and the keys Ctrl++ (also Ctrl+=), Ctrl+-
// and Ctrl+0 choose it; each key shows on its item of the submenu ("Larger",
// "Smaller", "100%"). A size at which the main window, with its options panel
// open, would not fit the available area of its screen is greyed and skipped;
// the design size never is.
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QSizeF>

#include <functional>

class QMenu;
class QWidget;

namespace puckrush::size {

// Tells every change of the size, after the windows have followed it.
class Notifier : public QObject {
    Q_OBJECT
  signals:
    void changed(int percent);
};

// The size now, 100 until apply() sets another.
int current();
// Sets the size; false, and nothing changes, for a value that is not one of
// app::sizePercents.
bool apply(int percent);
// Emits changed(int percent) after every change.
QObject* notifier();

// The pixels a window takes on the screen at `percent`: `outerTwips` is its
// outer size as designed (frame allowance included), `frame` its real frame.
QSize neededPixels(int percent, QSizeF outerTwips, QMargins frame);
// Whether `window`, at `outerTwips` when at the design size, fits the available
// area of its screen at `percent`. The design size always counts as fitting.
bool fits(int percent, const QWidget& window, QSizeF outerTwips);
// The largest size up to `percent` for which `fitsAt` holds: the design size
// at least.
int largestFitting(int percent, const std::function<bool(int)>& fitsAt);
// Applies the largest size up to `percent` that fits, telling in one line on
// stderr when that is less than `percent` (`whose`: "the asked", "the stored").
void applyFitting(int percent, const std::function<bool(int)>& fitsAt, const char* whose);

// Adds the "Size" submenu at the end of `options`, and the keys to `window`
// (working in every window of the game). `outerTwips` is the largest outer size
// of `window` at the design size, the one the fit rule measures.
QMenu* addMenu(QMenu& options, QWidget& window, QSizeF outerTwips);

} // namespace puckrush::size
