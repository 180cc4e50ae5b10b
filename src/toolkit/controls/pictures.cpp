// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/pictures.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/controls/frame.h"
#include "toolkit/units/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace puckrush::toolkit {

Image::Image(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    // Mouse tracking makes mouseMoveEvent(), and so mouseMove(), run with no button held.
    setMouseTracking(true);
}

// The destructor is defined here because the header only declares QSvgRenderer, and unique_ptr
// needs the complete type to delete it.
Image::~Image() = default;

void Image::setPicture(const QString& resource) {
    resource_ = resource;
    // Each call replaces the previous renderer. An invalid one is still kept, and paintEvent() and
    // fitToPicture() skip it.
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    setShows(*this, resource);
    // The box is resized before update(), so the repaint uses the new size.
    fitToPicture();
    update();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    // Turning stretch off gives the box the picture's size; turning it on keeps the current box
    // size.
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

void Image::setPressable(bool pressable) {
    pressable_ = pressable;
    // StrongFocus lets Tab and a click give focus; NoFocus drops the image out of the focus chain.
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void Image::press() {
    // This guard covers every path to a press: the keys, and any direct call.
    if (pressable_ && isVisible() && isEnabled())
        emit click();
}

bool Image::isPressKey(const QKeyEvent& event) {
    const int key = event.key();
    // The keypad modifier is masked out, so the keypad's Enter counts. Any other modifier, such as
    // Shift+Space, makes the key no press.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

void Image::keyPressEvent(QKeyEvent* event) {
    // On an image that is not pressable, or for other keys, the event goes to QWidget, which
    // passes it on to the parent.
    if (pressable_ && isPressKey(*event)) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Enter on a focused pressable image presses the image, as on a focused
// button, rather than the window's default button.
bool Image::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && pressable_ &&
        isPressKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting ShortcutOverride makes Qt deliver the key to keyPressEvent() instead of
        // running it as a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Image::fitToPicture() {
    // A stretched image, or one with no valid picture, keeps whatever size it has.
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
            // Moving by the width and then scaling x by -1 mirrors the picture inside the box. An
            // unstretched picture fills the same box only while the box has the picture's width.
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        const QRectF target = stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), pictureSize());
        renderer_->render(&painter, target);
        // The state is restored before the frame and focus marks are drawn, so those are never
        // mirrored.
        painter.restore();
    }
    if (border_)
        drawFrame(painter, rect(), Qt::black, Qt::black);
    if (pressable_ && hasFocus()) {
        // Two design pixels of dark blue dots, seen on light and dark pictures.
        const double width = 2 * zoom();
        painter.setPen(QPen(QColor(0x00, 0x00, 0xA0), width, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The rectangle is inset by half the pen width, so the whole stroke stays inside the
        // widget instead of half of it being clipped at the edges.
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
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
    // The pointer's position is turned into twips before it is emitted.
    const QPointF at = twipsAt(*event);
    emit mouseMove(at.x(), at.y());
}

ImageGrid::ImageGrid(QObject* parent, std::vector<std::vector<Image*>> rows)
    : QObject(parent), rows_(std::move(rows)) {
    // Each image gets this grid as an event filter; the grid keeps plain pointers to the images it
    // was given.
    for (const auto& row : rows_)
        for (Image* image : row)
            image->installEventFilter(this);
}

bool ImageGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keys = static_cast<QKeyEvent*>(event);
    // An arrow with Shift, Ctrl or Alt held is passed on unhandled.
    if (keys->modifiers() & ~Qt::KeypadModifier)
        return false;
    // The watched image is found by a linear search over every row.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto& row = rows_[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] != watched)
                continue;
            Image* next = nullptr;
            switch (keys->key()) {
            case Qt::Key_Left:
                next = c > 0 ? row[c - 1] : nullptr;
                break;
            case Qt::Key_Right:
                next = c + 1 < row.size() ? row[c + 1] : nullptr;
                break;
            case Qt::Key_Up:
            case Qt::Key_Down: {
                const bool up = keys->key() == Qt::Key_Up;
                // At the first or last row nothing gets the focus, but the key is still consumed
                // below.
                if ((up && r == 0) || (!up && r + 1 == rows_.size()))
                    break;
                const auto& other = rows_[up ? r - 1 : r + 1];
                if (!other.empty())
                    next = other[std::min(c, other.size() - 1)];
                break;
            }
            default:
                // Keys other than the arrows go on to the image itself.
                return false;
            }
            if (next)
                next->setFocus(Qt::OtherFocusReason);
            return true; // the arrows stay inside the grid, also at its ends
        }
    }
    // The watched object is not in the grid.
    return false;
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
    // A new picture always replaces the old renderer, even when it is invalid.
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    setShows(*this, resource);
    // The cache is dropped, so the next paint renders the new picture.
    dropBackground();
    update();
}

// The base box draws nothing still; a derived box overrides this.
void PictureBox::drawStill(QPainter&) {}

const QPixmap& PictureBox::background() {
    const qreal ratio = devicePixelRatioF();
    // The cache holds device pixels: a 200×100 box at ratio 2 needs a 400×200 pixmap. A change to
    // that size, to the ratio or to the back colour rebuilds it.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor colour = palette().color(backgroundRole());
    if (background_.size() == pixels && background_.devicePixelRatio() == ratio &&
        backgroundColour_ == colour)
        return background_;
    background_ = QPixmap(pixels);
    // With the ratio set, painting onto the pixmap uses widget coordinates, so rect() covers the
    // whole pixmap.
    background_.setDevicePixelRatio(ratio);
    background_.fill(colour);
    backgroundColour_ = colour;
    QPainter onto(&background_);
    // With no valid picture, the cache holds only the back colour and whatever drawStill() draws.
    if (renderer_ && renderer_->isValid())
        renderer_->render(&onto, QRectF(rect()));
    drawStill(onto);
    // The reference stays good until the next rebuild or dropBackground().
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
    // toTwips(1) is twips per pixel, so its reciprocal is pixels per twip: 15 twips per pixel
    // gives 1/15.
    return 1 / toTwips(1);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    // Dividing by pixels per twip gives twips: x = 30 pixels at 1/15 gives 450.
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
