#include "mainwindow/tableview.h"

#include "engine/table.h"
#include "toolkit/twips.h"

#include <QPainter>

namespace puckrush {

namespace {

// Twips to the painter's pixels, unrounded so the pieces glide.
double px(double twips) {
    return twips / toolkit::twipsPerPixel;
}

QRectF pieceRect(engine::Point p) {
    const double size = px(engine::table::pieceSize);
    return {px(p.left), px(p.top), size, size};
}

void drawPiece(QPainter& painter, engine::Point p, std::uint32_t fill) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toolkit::fromBgr(fill));
    // Inset by half the pen so the outline stays inside the box, as a shape's does.
    painter.drawEllipse(pieceRect(p).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

TableView::TableView(const engine::Engine& engine, QWidget* parent)
    : toolkit::PictureBox(parent), engine_(engine) {}

void TableView::setPaddle1Color(std::uint32_t bgr) {
    paddle1_ = bgr;
    update();
}

void TableView::setPuckColor(std::uint32_t bgr) {
    puck_ = bgr;
    update();
}

void TableView::paintEvent(QPaintEvent* event) {
    toolkit::PictureBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Line1, the centre line.
    painter.setPen(QPen(Qt::black, 1));
    const double y = px(engine::table::centreLineY) + 0.5;
    painter.drawLine(QPointF(px(engine::table::centreLineX1), y), QPointF(px(3480), y));

    const engine::Shapes& shapes = engine_.shapes;
    drawPiece(painter, shapes.paddle2, paddle2Color);
    drawPiece(painter, shapes.paddle1, paddle1_);
    drawPiece(painter, shapes.puck, puck_);
}

} // namespace puckrush
