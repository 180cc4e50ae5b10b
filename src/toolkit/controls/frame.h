// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-pixel frame that buttons and bordered images draw.
#include <QColor>

class QPainter;
class QRect;

namespace puckrush::toolkit {

// A frame one design pixel wide inside `box`: `light` on the top and left
// edges, `dark` on the bottom and right.
void drawFrame(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark);

} // namespace puckrush::toolkit
