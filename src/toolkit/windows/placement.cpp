// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace puckrush::toolkit::placement {
namespace {

int keptInSpan(int start, int length, int roomStart, int roomLength) {
    // Too long: the start (title bar, left edge) stays in sight.
    if (length >= roomLength)
        return roomStart;
    return std::clamp(start, roomStart, roomStart + roomLength - length);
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

QPoint beside(QSize size, QPoint right, QRect anchor, QRect keepClear, QRect room) {
    const auto whole = [&](QPoint at) { return room.contains(QRect(at, size)); };
    const int top = keptIn(QRect(right, size), room).top();
    const QPoint onRight(std::max(right.x(), anchor.right() + 1), top);
    if (whole(onRight))
        return onRight;
    const int gap = onRight.x() - (anchor.right() + 1);
    const QPoint onLeft(anchor.left() - gap - size.width(), top);
    if (whole(onLeft))
        return onLeft;
    // Every place that lines up with an edge of the room or of the area kept
    // clear; the best of them covers least of that area.
    const std::array xs{room.left(), room.right() + 1 - size.width(),
                        keepClear.left() - size.width(), keepClear.right() + 1, right.x()};
    const std::array ys{room.top(), room.bottom() + 1 - size.height(),
                        keepClear.top() - size.height(), keepClear.bottom() + 1, right.y()};
    QPoint best = keptIn(QRect(right, size), room).topLeft();
    long long bestCover = std::numeric_limits<long long>::max();
    for (const int x : xs)
        for (const int y : ys) {
            const QPoint at = keptIn(QRect(QPoint(x, y), size), room).topLeft();
            const long long cover = overlap(QRect(at, size), keepClear);
            if (cover < bestCover ||
                (cover == bestCover && distance(at, right) < distance(best, right))) {
                best = at;
                bestCover = cover;
            }
        }
    return best;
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
    const QScreen* screen = QGuiApplication::screenAt(outerRect(owner).center());
    if (!screen)
        screen = owner.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace puckrush::toolkit::placement
