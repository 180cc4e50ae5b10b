// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/cursors.h"

#include "toolkit/units/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace puckrush::toolkit {
namespace {

constexpr const char* cursorProperty = "puckrushCursor";
enum class Pointer { Custom = 1, Crosshair = 2 };

// A transparent square of `side` pixels at the zoom, sharp at the screen's pixel ratio.
QPixmap blank(int side) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Qt changes the pointer when the mouse pointer enters a widget. A widget
// enabled, or given a pointer, while the mouse pointer already rests on it
// would show the pointer of what the mouse pointer last entered until it left
// and came back: the window takes the widget's pointer at once instead.
// A disabled widget shows the pointer of the nearest enabled one around it
// that has a pointer of its own, else the window's.
void showIfResting(QWidget& widget) {
    QWindow* window = widget.window()->windowHandle();
    if (window == nullptr || !widget.isVisible())
        return;
    QWidget* top = widget.window();
    const QPoint at = top->mapFromGlobal(QCursor::pos(window->screen()));
    QWidget* under = top->rect().contains(at) ? top->childAt(at) : nullptr;
    if (under != &widget && !widget.isAncestorOf(under))
        return;
    const QWidget* shown = &widget;
    while (!shown->isWindow() && !(shown->isEnabled() && shown->testAttribute(Qt::WA_SetCursor)))
        shown = shown->parentWidget();
    window->setCursor(shown->cursor());
}

class ShowWhenEnabled : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            showIfResting(*static_cast<QWidget*>(watched));
        return false;
    }
};

void give(QWidget& widget, Pointer pointer) {
    if (!widget.property(cursorProperty).isValid())
        widget.installEventFilter(new ShowWhenEnabled(&widget));
    widget.setProperty(cursorProperty, static_cast<int>(pointer));
    widget.setCursor(pointer == Pointer::Custom ? customCursor() : crosshairCursor());
    showIfResting(widget);
}

} // namespace

QCursor customCursor() {
    const int side = static_cast<int>(std::lround(32 * zoom())); // 32 pixels at the design size
    QSvgRenderer renderer(QStringLiteral(":/pictures/cursor.svg"));
    if (!renderer.isValid())
        return QCursor(Qt::ArrowCursor);
    QPixmap pixmap = blank(side);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return QCursor(pixmap, 0, 0);
}

QCursor crosshairCursor() {
    if (zoom() == 1)
        return QCursor(Qt::CrossCursor);
    // Arms of 8 design pixels around the hot spot, in black edged with white so
    // the pointer shows on any colour.
    const int arm = static_cast<int>(std::lround(8 * zoom()));
    const int line = linePixels(1);
    const int side = 2 * arm + line;
    QPixmap pixmap = blank(side + 2 * line);
    QPainter painter(&pixmap);
    const int c = line + arm; // the hot spot's column and row
    for (const auto& [colour, grow] :
         {std::pair{QColor(Qt::white), line}, {QColor(Qt::black), 0}}) {
        painter.fillRect(line - grow, c - grow, side + 2 * grow, line + 2 * grow, colour);
        painter.fillRect(c - grow, line - grow, line + 2 * grow, side + 2 * grow, colour);
    }
    painter.end();
    return QCursor(pixmap, c, c);
}

void setCustomCursor(QWidget& widget) {
    give(widget, Pointer::Custom);
}

void setCrosshairCursor(QWidget& widget) {
    give(widget, Pointer::Crosshair);
}

void followZoomCursor(QWidget& widget) {
    const QVariant pointer = widget.property(cursorProperty);
    if (pointer.isValid())
        give(widget, static_cast<Pointer>(pointer.toInt()));
}

} // namespace puckrush::toolkit
