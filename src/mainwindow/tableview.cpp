#include "mainwindow/tableview.h"

#include "engine/table.h"
#include "toolkit/twips.h"

#include <QPainter>
#include <QRadialGradient>

namespace puckrush {

namespace {

// Twips to the painter's pixels at the zoom, unrounded so the pieces glide.
double px(double twips) {
    return toolkit::toPixelsF(twips);
}

QRectF pieceRect(engine::Point p) {
    const double size = px(engine::table::pieceSize);
    return {px(p.left), px(p.top), size, size};
}

// A piece is a disc in its fill colour, lit from the upper left so it reads as
// a raised paddle or puck on the ice; a paddle also shows its grip in the middle.
void drawPiece(QPainter& painter, engine::Point p, std::uint32_t fill, bool grip) {
    const QColor colour = toolkit::fromBgr(fill);
    // Inset by half the pen so the outline stays inside the box, as a shape's does.
    const double pen = toolkit::zoom(); // one design pixel
    const QRectF box = pieceRect(p).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QRadialGradient shade(box.center(), box.width() / 2,
                          box.topLeft() + QPointF(box.width() * 0.35, box.height() * 0.3));
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour.darker(115));
    painter.setPen(QPen(colour.darker(220), pen));
    painter.setBrush(shade);
    painter.drawEllipse(box);
    if (grip) {
        const double r = box.width() * 0.22;
        painter.setPen(QPen(colour.darker(160), pen));
        painter.setBrush(colour.lighter(120));
        painter.drawEllipse(box.center(), r, r);
    }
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
    const double pen = toolkit::zoom(); // one design pixel
    painter.setPen(QPen(Qt::black, pen));
    const double y = px(engine::table::centreLineY) + pen / 2;
    painter.drawLine(QPointF(px(engine::table::centreLineX1), y), QPointF(px(3480), y));

    const engine::Shapes& shapes = engine_.shapes;
    drawPiece(painter, shapes.paddle2, paddle2Color, true);
    drawPiece(painter, shapes.paddle1, paddle1_, true);
    drawPiece(painter, shapes.puck, puck_, false);
}

} // namespace puckrush
