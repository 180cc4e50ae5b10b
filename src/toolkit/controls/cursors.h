// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse pointers the windows use: the game's own arrow and the crosshair,
// both drawn at the zoom.
#include <QCursor>

class QWidget;

namespace puckrush::toolkit {

// The custom pointer drawn from ":/pictures/cursor.svg", hot spot top-left.
QCursor customCursor();
// The system's crosshair at the design size; a drawn one, as large as the zoom, above it.
QCursor crosshairCursor();

// Give a widget one of the pointers; it is drawn again when the zoom changes.
// The pointer shows at once, and whenever the widget becomes enabled, also
// while the mouse pointer rests on the widget without moving.
void setCustomCursor(QWidget& widget);
void setCrosshairCursor(QWidget& widget);
void followZoomCursor(QWidget& widget);

} // namespace puckrush::toolkit
