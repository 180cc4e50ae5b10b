/*
 * Builds the game's two mouse pointers. The custom pointer is rendered from an SVG resource onto a
 * transparent 32-pixel square, with its hot spot at the top-left, and falls back to the standard
 * arrow when the picture cannot be read. The crosshair is Qt's own.
 */
#include "toolkit/cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace puckrush::toolkit {

QCursor customCursor() {
    constexpr int size = 32; // pixels; the picture is drawn at this size
    QSvgRenderer renderer(QStringLiteral(":/pictures/cursor.svg"));
    if (!renderer.isValid())
        return QCursor(Qt::ArrowCursor);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return QCursor(pixmap, 0, 0);
}

QCursor crosshairCursor() {
    return QCursor(Qt::CrossCursor);
}

} // namespace puckrush::toolkit
