// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace puckrush::toolkit::placement {
namespace {

int keptInSpan(int start, int length, int roomStart, int roomLength) {
    // Too long: the start (title bar, left edge) stays in sight.
    if (length >= roomLength)
        return roomStart;
    return std::clamp(start, roomStart, roomStart + roomLength - length);
}

std::function<std::vector<QRect>()>& heads() {
    static std::function<std::vector<QRect>()> told;
    return told;
}

long long overlap(QRect a, QRect b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

long long distance(QPoint a, QPoint b) {
    return std::llabs(a.x() - b.x()) + std::llabs(a.y() - b.y());
}

bool framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry() != window.geometry();
}

QMargins marginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

bool byWindowSystem() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect keptIn(QRect frame, QRect room) {
    return {keptInSpan(frame.left(), frame.width(), room.left(), room.width()),
            keptInSpan(frame.top(), frame.height(), room.top(), room.height()), frame.width(),
            frame.height()};
}

QPoint offsetFrom(QPoint design, QPoint anchorDesign, QPoint anchorNow) {
    return design + (anchorNow - anchorDesign);
}

QRect beside(QSize size, QSize least, QPoint right, QRect anchor, QRect keepClear, QRect room) {
    const int gap = std::max(0, right.x() - (anchor.right() + 1));
    const int height = std::min(size.height(), room.height());
    const int top = keptIn(QRect(right, QSize(size.width(), height)), room).top();
    // The room on each side, from the anchor (or the room's edge, for an
    // anchor partly off the room) to the room's far edge.
    const int rightStart = std::max(anchor.right() + 1 + gap, room.left());
    const int onRight = room.right() + 1 - rightStart;
    if (onRight >= least.width())
        return {rightStart, top, std::min(size.width(), onRight), height};
    const int leftEnd = std::min(anchor.left() - gap, room.right() + 1);
    const int onLeft = leftEnd - room.left();
    if (onLeft >= least.width()) {
        const int width = std::min(size.width(), onLeft);
        return {leftEnd - width, top, width, height};
    }
    // At its least width, so that as much as can of the anchor stays in
    // sight: every place that lines up with an edge of the room or of the
    // area kept clear; the best of them covers least of that area.
    const QSize cut =
        QSize(std::min(size.width(), least.width()), size.height()).boundedTo(room.size());
    const std::array xs{room.left(), room.right() + 1 - cut.width(), keepClear.left() - cut.width(),
                        keepClear.right() + 1, right.x()};
    const std::array ys{room.top(), room.bottom() + 1 - cut.height(),
                        keepClear.top() - cut.height(), keepClear.bottom() + 1, right.y()};
    QPoint best = keptIn(QRect(right, cut), room).topLeft();
    long long bestCover = std::numeric_limits<long long>::max();
    for (const int x : xs)
        for (const int y : ys) {
            const QPoint at = keptIn(QRect(QPoint(x, y), cut), room).topLeft();
            const long long cover = overlap(QRect(at, cut), keepClear);
            if (cover < bestCover ||
                (cover == bestCover && distance(at, right) < distance(best, right))) {
                best = at;
                bestCover = cover;
            }
        }
    return {best, cut};
}

QMargins frameOf(const QWidget& window) {
    if (framed(window))
        return marginsOf(window);
    // Not framed yet: the window manager frames the application's windows alike.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isWindow() && framed(*other) &&
            !(other->windowFlags() & Qt::FramelessWindowHint) && other->windowType() != Qt::Popup &&
            other->windowType() != Qt::ToolTip)
            return marginsOf(*other);
    return designFrame;
}

QRect outerRect(const QWidget& window) {
    if (framed(window))
        return window.frameGeometry();
    // Before it is framed, a window's place is that of its frame's corner.
    return {window.pos(), window.size().grownBy(frameOf(window))};
}

QRect room(const QWidget& window, const QWidget* anchor) {
    const QWidget& owner = anchor ? *anchor : window;
    const QPoint centre = outerRect(owner).center();
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = owner.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    if (heads())
        for (const QRect& head : heads()())
            if (head.contains(centre) && head.intersects(available))
                return available.intersected(head);
    return available;
}

void setHeads(std::function<std::vector<QRect>()> told) {
    heads() = std::move(told);
}

} // namespace puckrush::toolkit::placement
