#pragma once
// The mouse pointers the windows use: the game's own arrow and the crosshair.
#include <QCursor>

namespace puckrush::toolkit {

// The custom pointer drawn from ":/pictures/cursor.svg", hot spot top-left.
QCursor customCursor();
QCursor crosshairCursor();

} // namespace puckrush::toolkit
