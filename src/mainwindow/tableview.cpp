// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/tableview.h"

#include "engine/table.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/twips.h"

#include <QFontMetricsF>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace puckrush {

namespace {

enum Piece : std::size_t { paddle2, paddle1, puck }; // drawing order

constexpr double centreLineX2 = 3480; // X2 of `Line1`

std::int64_t area(const QRect& r) {
    return std::int64_t{r.width()} * r.height();
}

// A piece is a disc in its fill colour, lit from the upper left so it reads as
// a raised paddle or puck on the ice; a paddle also shows its grip in the middle.
void drawPiece(QPainter& painter, double side, double pen, std::uint32_t fill, bool grip) {
    const QColor colour = toolkit::fromBgr(fill);
    // Inset by half the pen so the outline stays inside the box, as a shape's does.
    const QRectF box = QRectF(0, 0, side, side).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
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
    : toolkit::PictureBox(parent), drawn_{engine.shapes.paddle2, engine.shapes.paddle1,
                                          engine.shapes.puck} {
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// A finger steers with the first of its points still down; a pen steers as it
// moves, over the table or on it, and its press and release are left to come
// back as the mouse's, so a pen clicks as the pointer does.
bool TableView::event(QEvent* event) {
    if (!isEnabled())
        return toolkit::PictureBox::event(event);
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        const auto down = std::find_if(points.begin(), points.end(), [](const QEventPoint& p) {
            return p.state() != QEventPoint::Released;
        });
        if (down != points.end())
            emit touched(down->position());
        event->accept();
        return true;
    }
    case QEvent::TouchEnd: {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        if (!points.isEmpty() && rect().contains(points.front().position().toPoint()))
            emit click();
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        event->accept();
        return true;
    case QEvent::TabletMove:
        emit touched(static_cast<QTabletEvent*>(event)->position());
        event->accept();
        return true;
    default:
        return toolkit::PictureBox::event(event);
    }
}

void TableView::setPaddle1Color(std::uint32_t bgr) {
    paddle1_ = bgr;
    redrawPiece(paddle1);
}

void TableView::setPuckColor(std::uint32_t bgr) {
    puck_ = bgr;
    redrawPiece(puck);
}

void TableView::showPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    // Not only painted: assistive technology reads the pause off the table.
    setAccessibleDescription(paused ? pausedCard() : QString());
    update();
}

void TableView::setPauseHint(PauseHint hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    if (paused_) {
        setAccessibleDescription(pausedCard());
        update();
    }
}

namespace {

QString hintText(TableView::PauseHint hint) {
    return hint == TableView::PauseHint::RecordsCover
               ? TableView::tr("Move the Records window off the table to play on")
               : TableView::tr("Press P or click the table to play on");
}

} // namespace

QString TableView::pausedCard() const {
    return tr("Paused") + QStringLiteral(". ") + hintText(hint_);
}

void TableView::pointerAt(QPointF at) {
    const double k = pixelsPerTwip();
    emit mouseMove(at.x() / k, at.y() / k);
}

QPointF TableView::pixelsAt(engine::Point twips) const {
    const double k = pixelsPerTwip();
    return {twips.left * k, twips.top * k};
}

double TableView::screenRefreshRate() const {
    const QScreen* s = screen();
    return s ? s->refreshRate() : 0;
}

void TableView::draw(const Places& next) {
    std::vector<QRect> squares; // device pixels
    for (std::size_t piece = 0; piece < next.size(); ++piece) {
        const QRect before = deviceSquare(drawn_[piece]);
        const QRect after = deviceSquare(next[piece]);
        if (before == after)
            continue;
        // A piece moves a few pixels a frame: one rectangle over both squares
        // is hardly larger than the two and costs one copy to the window
        // system, not two. A longer move redraws the two squares.
        const QRect both = before.united(after);
        if (area(both) <= area(before) + area(after)) {
            squares.push_back(both);
        } else {
            squares.push_back(before);
            squares.push_back(after);
        }
    }
    drawn_ = next;
    if (!squares.empty() && isVisible() && !putFrame(squares)) {
        QRegion dirty;
        for (const QRect& square : squares)
            dirty += widgetRect(square);
        repaint(dirty);
    }
}

namespace {

// Whether `rect` (in `w`'s parent's coordinates) is covered by a sibling of
// `w` stacked above it.
bool coveredFromAbove(const QWidget& w, const QRect& rect) {
    const QObjectList& siblings = w.parentWidget()->children();
    for (auto it = std::find(siblings.begin(), siblings.end(), &w) + 1; it < siblings.end(); ++it) {
        if (!(*it)->isWidgetType())
            continue;
        const auto* other = static_cast<const QWidget*>(*it);
        if (other->isVisible() && !other->isWindow() && other->geometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

// Whether the whole table shows in `native`'s window system window: no
// ancestor clips it, and no control of its own, of its parent's or of an
// ancestor's parent lies over it. Walked each frame, so it reads only flags
// and geometry.
bool TableView::shownWhole(const QWidget& native) const {
    for (const QObject* child : children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible())
            return false;
    QRect area = rect(); // in `w`'s coordinates below
    for (const QWidget* w = this; w != &native; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            return false;
        area.translate(w->pos());
        if (!parent->rect().contains(area) || coveredFromAbove(*w, area))
            return false;
    }
    return true;
}

// Composes each square (device pixels) from the background and the pieces
// over it, as paintEvent() would, and puts it straight onto the window. Only
// while the whole table shows, uncovered, at a whole pixel ratio, and not
// paused (the veil is painted); false when the frame must be repainted instead.
bool TableView::putFrame(const std::vector<QRect>& squares) {
    // The widget whose window system window the table lies in.
    QWidget* native = internalWinId() ? this : nativeParentWidget();
    QWindow* window = native ? native->windowHandle() : nullptr;
    const qreal ratio = devicePixelRatioF();
    if (!surface_ || paused_ || !window || ratio != std::floor(ratio) || !shownWhole(*native))
        return false;
    if (exposing_ != window) {
        if (exposing_)
            exposing_->removeEventFilter(this);
        exposing_ = window;
        window->installEventFilter(this);
    }
    const QImage& still = stillImage();
    const QPoint origin = mapTo(native, QPoint()) * static_cast<int>(ratio);
    for (const QRect& square : squares) {
        const QRect part = square & still.rect();
        if (part.isEmpty())
            continue;
        // The surface under the square, then the pieces over it in drawing order.
        composer_.start(still, part);
        for (std::size_t piece = 0; piece < drawn_.size(); ++piece)
            composer_.lay(spriteImage(piece), deviceSquare(drawn_[piece]).topLeft());
        if (!surface_->put(*window, composer_.image(), origin + part.topLeft()))
            return false;
    }
    surface_->flush();
    if (isSignalConnected(QMetaMethod::fromSignal(&TableView::framePut))) {
        QRegion shown;
        for (const QRect& square : squares)
            if (const QRect part = square & still.rect(); !part.isEmpty())
                shown += widgetRect(part);
        emit framePut(shown);
    }
    return true;
}

// The window's own copy of the table is not kept up to date by the frames put
// straight onto it: when the window system asks for the window again, the
// table is repainted before that copy is shown.
bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == exposing_ && event->type() == QEvent::Expose)
        update();
    return toolkit::PictureBox::eventFilter(watched, event);
}

// Logical pixels per twip, from the box's own width, so the pieces keep to the
// surface at any size of the window.
double TableView::pixelsPerTwip() const {
    return width() / engine::table::width;
}

// One pixel of the design size, at the table's size: the width of its lines.
double TableView::designPixel() const {
    return pixelsPerTwip() * toolkit::designTwipsPerPixel;
}

// The square a piece covers, in device pixels: its place rounded to a whole
// device pixel, so its picture is copied without resampling.
QRect TableView::deviceSquare(engine::Point at) const {
    const double scale = pixelsPerTwip() * devicePixelRatioF();
    const int side = static_cast<int>(std::ceil(engine::table::pieceSize * scale));
    return {static_cast<int>(std::lround(at.left * scale)),
            static_cast<int>(std::lround(at.top * scale)), side, side};
}

// The widget pixels that cover a device square.
QRect TableView::widgetRect(const QRect& device) const {
    const qreal ratio = devicePixelRatioF();
    const int left = static_cast<int>(std::floor(device.left() / ratio));
    const int top = static_cast<int>(std::floor(device.top() / ratio));
    const int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio));
    return {left, top, right - left, bottom - top};
}

std::uint32_t TableView::fillOf(std::size_t piece) const {
    switch (piece) {
    case paddle2:
        return paddle2Color;
    case paddle1:
        return paddle1_;
    default:
        return puck_;
    }
}

const QPixmap& TableView::sprite(std::size_t piece) {
    Sprite& s = sprites_[piece];
    const qreal ratio = devicePixelRatioF();
    const int side = deviceSquare({}).width();
    const std::uint32_t fill = fillOf(piece);
    if (s.picture.isNull() || s.fill != fill || s.side != side || s.ratio != ratio) {
        QPixmap picture(side, side);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter onto(&picture);
        onto.setRenderHint(QPainter::Antialiasing);
        drawPiece(onto, engine::table::pieceSize * pixelsPerTwip(), designPixel(), fill,
                  piece != puck);
        onto.end();
        s = {picture, toolkit::asPremultiplied(picture.toImage()), fill, side, ratio};
    }
    return s.picture;
}

const QImage& TableView::spriteImage(std::size_t piece) {
    sprite(piece);
    return sprites_[piece].image;
}

// The surface as the composer takes it, converted once per surface.
const QImage& TableView::stillImage() {
    const QPixmap& still = background();
    if (still.cacheKey() != stillKey_) {
        still_ = toolkit::asPremultiplied(still.toImage());
        stillKey_ = still.cacheKey();
    }
    return still_;
}

void TableView::redrawPiece(std::size_t piece) {
    update(widgetRect(deviceSquare(drawn_[piece])));
}

void TableView::drawStill(QPainter& painter) {
    // Line1, the centre line.
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = designPixel();
    painter.setPen(QPen(Qt::black, pen));
    const double k = pixelsPerTwip();
    const double y = engine::table::centreLineY * k + pen / 2;
    painter.drawLine(QPointF(engine::table::centreLineX1 * k, y), QPointF(centreLineX2 * k, y));
}

void TableView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintBackground(painter, event->region());
    const qreal ratio = devicePixelRatioF();
    for (std::size_t piece = 0; piece < drawn_.size(); ++piece) {
        const QRect device = deviceSquare(drawn_[piece]);
        if (!event->region().intersects(widgetRect(device)))
            continue;
        painter.drawPixmap(QPointF(device.left() / ratio, device.top() / ratio), sprite(piece));
    }
    if (paused_)
        drawPaused(painter);
}

TableView::PauseCard TableView::pauseCard() const {
    PauseCard c;
    const double w = width();
    c.title = tr("Paused");
    c.hint = hintText(hint_);
    c.titleFont = toolkit::vbFont(QStringLiteral("Comic Sans MS"), 12, true);
    c.titleFont.setPixelSize(std::max(1, static_cast<int>(std::lround(w * 0.14))));
    c.hintFont = toolkit::vbFont(QStringLiteral("Arial"), 8, true);
    c.hintFont.setPixelSize(std::max(1, static_cast<int>(std::lround(w * 0.052))));

    const double margin = w * 0.06;
    const double inner = w * 0.84 - 2 * margin;
    const QRectF title = QFontMetricsF(c.titleFont)
                             .boundingRect(QRectF(0, 0, inner, height()), Qt::AlignCenter, c.title);
    const QRectF hint = QFontMetricsF(c.hintFont)
                            .boundingRect(QRectF(0, 0, inner, height()),
                                          Qt::AlignCenter | Qt::TextWordWrap, c.hint);
    const double cardHeight = title.height() + hint.height() + 2.5 * margin;
    c.card = QRectF((w - (inner + 2 * margin)) / 2, (height() - cardHeight) / 2, inner + 2 * margin,
                    cardHeight);
    c.room = c.card.adjusted(margin, margin, -margin, -margin);
    c.titleBox = QRectF(c.room.left(), c.room.top(), c.room.width(), title.height());
    c.hintBox =
        QRectF(c.room.left(), c.room.bottom() - hint.height(), c.room.width(), hint.height());
    return c;
}

// A veil over the table, and on it a card: "Paused" and how to play on.
void TableView::drawPaused(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(20, 34, 52, 110));
    const PauseCard c = pauseCard();
    const double margin = width() * 0.06;

    painter.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), designPixel() * 2));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(c.card, margin, margin);

    painter.setPen(QColor(0x20, 0x3a, 0x7a));
    painter.setFont(c.titleFont);
    painter.drawText(c.titleBox, Qt::AlignCenter, c.title);
    painter.setPen(QColor(0x3a, 0x4a, 0x5c));
    painter.setFont(c.hintFont);
    painter.drawText(c.hintBox, Qt::AlignCenter | Qt::TextWordWrap, c.hint);
}

} // namespace puckrush
