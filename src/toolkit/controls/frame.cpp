// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/frame.h"

#include "toolkit/units/twips.h"

#include <QPainter>
#include <QRect>

namespace puckrush::toolkit {

void drawFrame(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark) {
    // The edge is one design pixel turned into device pixels by linePixels(), so the frame grows
    // thicker as the zoom grows.
    const int edge = linePixels(1);
    painter.fillRect(box.left(), box.top(), box.width(), edge, light);
    painter.fillRect(box.left(), box.top(), edge, box.height(), light);
    // QRect::bottom() is top + height - 1, so bottom() + 1 - edge ends the band on the box's last
    // row: top 0, height 20, edge 2 fills rows 18 and 19. The dark bands are painted last, so they
    // cover the light ones at the top-right and bottom-left corners.
    painter.fillRect(box.left(), box.bottom() + 1 - edge, box.width(), edge, dark);
    painter.fillRect(box.right() + 1 - edge, box.top(), edge, box.height(), dark);
}

} // namespace puckrush::toolkit
