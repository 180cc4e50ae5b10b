// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/shapes.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/units/twips.h"

#include <QPainter>

#include <algorithm>

namespace puckrush::toolkit {

Shape::Shape(ShapeKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    describeControl(*this);
    // Mouse events pass through the shape to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setKind(ShapeKind kind) {
    kind_ = kind;
    update();
}

void Shape::setFillColor(std::optional<std::uint32_t> bgr) {
    fill_ = bgr;
    update();
}

void Shape::setBorderColor(std::uint32_t bgr) {
    border_ = bgr;
    update();
}

void Shape::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only curved shapes are antialiased; rectangles stay sharp on the pixel grid.
    painter.setRenderHint(QPainter::Antialiasing,
                          kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle);
    // A border width of zero or less draws no pen. Otherwise the width is in design pixels scaled
    // by linePixels().
    const int border = borderWidth_ > 0 ? linePixels(borderWidth_) : 0;
    // The box is inset by half the pen, so the stroke lies inside the widget: a 4-pixel border
    // takes 2 pixels off each side.
    const double inset = border / 2.0;
    QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle) {
        const double side = std::min(box.width(), box.height());
        // A square or circle takes the largest centred square: a 100×60 box gives 60×60, moved 20
        // to the right.
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    painter.setPen(border > 0 ? QPen(fromBgr(border_), border) : QPen(Qt::NoPen));
    // With no fill colour, no brush is used and the inside stays transparent.
    painter.setBrush(fill_ ? QBrush(fromBgr(*fill_)) : QBrush(Qt::NoBrush));
    if (kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}

Line::Line(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    // Mouse events pass through the line to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    fit();
}

void Line::setBorderColor(std::uint32_t bgr) {
    color_ = bgr;
    update();
}

void Line::setBorderWidth(int pixels) {
    // A width of zero or less is raised to 1.
    width_ = std::max(1, pixels);
    fit();
}

void Line::fit() {
    // The box spans both end points in parent pixels, plus the line width: (0,0) to (100,50) with
    // a 3-pixel width gives a geometry 103×53 at (0,0).
    const int left = std::min(toPixels(x1_), toPixels(x2_));
    const int top = std::min(toPixels(y1_), toPixels(y2_));
    const int right = std::max(toPixels(x1_), toPixels(x2_));
    const int bottom = std::max(toPixels(y1_), toPixels(y2_));
    const int width = linePixels(width_);
    setGeometry(left, top, right - left + width, bottom - top + width);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = pos();
    const int width = linePixels(width_);
    const double half = width / 2.0;
    // Subtracting pos() turns parent coordinates into widget coordinates. The half-width shift,
    // together with the square caps, makes the stroke start at 0 and end at the box's far edge.
    const QPointF from = QPointF(toPixels(x1_), toPixels(y1_)) - origin + QPointF(half, half);
    const QPointF to = QPointF(toPixels(x2_), toPixels(y2_)) - origin + QPointF(half, half);
    painter.setPen(QPen(fromBgr(color_), width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from, to);
}

} // namespace puckrush::toolkit
