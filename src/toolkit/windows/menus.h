// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's way into a window's menus. Captions are written plain; each
// menu and item gets its access key here, the platform drawing the underline:
// the first letter of a word that no sibling has taken, else the first free
// letter, else none (the "100%" of the Size menu). F10 opens the first menu,
// the arrows go on from there.
class QMenuBar;
class QWidget;

namespace puckrush::toolkit {

// Gives every menu and item under `menus` (a menu bar or a menu) its access
// key; a caption that has one already keeps it.
void giveAccessKeys(QWidget& menus);

// F10 in `window` opens the first enabled menu of `bar`.
void openMenusByF10(QWidget& window, QMenuBar& bar);

} // namespace puckrush::toolkit
