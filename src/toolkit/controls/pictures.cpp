// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/pictures.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/controls/frame.h"
#include "toolkit/units/twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace puckrush::toolkit {

Image::Image(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    setMouseTracking(true);
}

Image::~Image() = default;

void Image::setPicture(const QString& resource) {
    resource_ = resource;
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    setShows(*this, resource);
    fitToPicture();
    update();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    fitToPicture();
    update();
}

void Image::setMirrored(bool mirrored) {
    mirrored_ = mirrored;
    update();
}

void Image::setBorder(bool single) {
    border_ = single;
    update();
}

void Image::fitToPicture() {
    if (!stretch_ && renderer_ && renderer_->isValid())
        resize(pictureSize().toSize());
}

QSizeF Image::pictureSize() const {
    // The picture's own size is in design pixels.
    return QSizeF(renderer_->defaultSize()) * zoom();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (renderer_ && renderer_->isValid()) {
        painter.save();
        if (mirrored_) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        const QRectF target = stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), pictureSize());
        renderer_->render(&painter, target);
        painter.restore();
    }
    if (border_)
        drawFrame(painter, rect(), Qt::black, Qt::black);
}

void Image::mouseDoubleClickEvent(QMouseEvent* event) {
    clicks_.doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.isClick(*this, *event))
        emit click();
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(*event);
    emit mouseMove(at.x(), at.y());
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    setMouseTracking(true);
    // The cached background is opaque and covers the whole box: nothing is
    // filled underneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QString& resource) {
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    setShows(*this, resource);
    dropBackground();
    update();
}

void PictureBox::drawStill(QPainter&) {}

const QPixmap& PictureBox::background() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor colour = palette().color(backgroundRole());
    if (background_.size() == pixels && background_.devicePixelRatio() == ratio &&
        backgroundColour_ == colour)
        return background_;
    background_ = QPixmap(pixels);
    background_.setDevicePixelRatio(ratio);
    background_.fill(colour);
    backgroundColour_ = colour;
    QPainter onto(&background_);
    if (renderer_ && renderer_->isValid())
        renderer_->render(&onto, QRectF(rect()));
    drawStill(onto);
    return background_;
}

void PictureBox::paintBackground(QPainter& painter, const QRegion& region) {
    const QPixmap& picture = background();
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect& r : region)
        painter.drawPixmap(r, picture,
                           QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintBackground(painter, event->region());
}

double PictureBox::pixelsPerTwip() const {
    return 1 / toTwips(1);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position() / pixelsPerTwip();
    emit mouseMove(at.x(), at.y());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    clicks_.doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.isClick(*this, *event))
        emit click();
}

} // namespace puckrush::toolkit
