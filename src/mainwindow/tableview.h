// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table `Picture1`: the surface with its centre line, and the three pieces
// over it. The view only draws: the play loop decides when a frame is made
// and where the pieces stand in it (draw()), and hands the pointer's reads in
// (pointerAt()), which leave the view through the picture box's mouseMove
// signal as its motion events do. A finger or a pen on the table is told on
// (touched()) for the loop to read at the same moments, and the
// places the keys and pads drive the paddle to leave as mouseMove too
// (gripAt()).
//
// A frame repaints only the old and new squares of the pieces that moved. The
// surface (picture, back colour and centre line) is one cached opaque picture
// per size, pixel ratio and colour; each piece is rendered once per colour and
// size and then copied. Where the window system lets it (X11), a frame's
// squares are composed apart and put straight onto the window rather than
// repainted through the toolkit (see WindowSurface).
#include "engine/engine.h"
#include "toolkit/controls/compose.h"
#include "toolkit/controls/controls.h"
#include "toolkit/platform/windowsurface.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace puckrush {

class TableView : public toolkit::PictureBox {
    Q_OBJECT
  public:
    // Drawn first where the engine's pieces stand.
    explicit TableView(const engine::Engine& engine, QWidget* parent = nullptr);

    // Fill colours, 0x00BBGGRR.
    void setPaddle1Color(std::uint32_t bgr);
    std::uint32_t paddle1Color() const { return paddle1_; }
    void setPuckColor(std::uint32_t bgr);
    std::uint32_t puckColor() const { return puck_; }

    static constexpr std::uint32_t paddle2Color = 0x00FF0000;  // the computer's, blue
    static constexpr std::uint32_t designPaddle1 = 0x000000FF; // red
    static constexpr std::uint32_t designPuck = 0x00C0C0C0;    // grey

    // The match is paused: the table says so over the pieces.
    // How the player plays on from a pause: P or a click on the table, or,
    // while the Records window lies over the table, moving it off.
    enum class PauseHint { PlayOn, RecordsCover };
    // The card a pause lays over the table, in words: "Paused", and how to play on.
    QString pausedCard() const;
    void showPaused(bool paused);
    void setPauseHint(PauseHint hint);
    PauseHint pauseHint() const { return hint_; }
    bool showsPaused() const { return paused_; }
    // The card the pause shows in the middle of the table: "Paused" above how
    // to play on, each in its font, and the room the texts are drawn in.
    struct PauseCard {
        QString title;
        QString hint;
        QFont titleFont;
        QFont hintFont;
        QRectF card;
        QRectF titleBox; // where each text is drawn, centred
        QRectF hintBox;  // wrapped at words
        QRectF room;     // inside the card's margins
    };
    PauseCard pauseCard() const;
    // Where frames go straight onto the window (none: every frame repaints);
    // the platform's by default.
    void setSurface(std::unique_ptr<toolkit::WindowSurface> surface) {
        surface_ = std::move(surface);
    }

    // Where the last frame put the pieces, in twips: the computer's paddle,
    // the player's, the puck, in drawing order.
    using Places = std::array<engine::Point, 3>;
    const Places& drawnPlaces() const { return drawn_; }

    // A frame: the pieces at `next`, drawn at once (the frame is already on
    // the display's beat).
    void draw(const Places& next);
    // The pointer read at `at`, in the box's own logical pixels.
    void pointerAt(QPointF at);
    // The player's paddle driven to hold its grip at (x, y) twips.
    void gripAt(double x, double y) { emit mouseMove(x, y); }
    // A place in twips, in the box's own logical pixels.
    QPointF pixelsAt(engine::Point twips) const;
    // The refresh rate of the box's screen; 0 when it tells none.
    double screenRefreshRate() const;

  signals:
    // A frame went straight onto the window, over `region` (the box's own
    // logical pixels); a repaint shows as a paint event instead.
    void framePut(const QRegion& region);
    // A finger or a pen on the enabled table, at `at` in the box's own logical
    // pixels. A lifted finger is a click as well, so a tap ends a pause as a
    // click does.
    void touched(QPointF at);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawStill(QPainter& painter) override;
    // The scale the table is drawn at, from the box's own width; the pointer
    // is told in twips by it too, so the paddle sits under the pointer.
    double pixelsPerTwip() const override;

  private:
    // A piece rendered at one size and pixel ratio, and the key it was made for.
    struct Sprite {
        QPixmap picture;
        QImage image; // the picture as the composer takes it
        std::uint32_t fill = 0;
        int side = 0; // device pixels
        qreal ratio = 0;
    };

    bool putFrame(const std::vector<QRect>& squares);
    bool shownWhole(const QWidget& native) const;
    const QImage& stillImage();
    const QImage& spriteImage(std::size_t piece);
    double designPixel() const;
    QRect deviceSquare(engine::Point at) const;
    QRect widgetRect(const QRect& device) const;
    const QPixmap& sprite(std::size_t piece);
    std::uint32_t fillOf(std::size_t piece) const;
    void redrawPiece(std::size_t piece);
    void drawPaused(QPainter& painter);

    Places drawn_;
    std::array<Sprite, 3> sprites_;
    std::uint32_t paddle1_ = designPaddle1;
    std::uint32_t puck_ = designPuck;
    bool paused_ = false;
    PauseHint hint_ = PauseHint::PlayOn;
    std::unique_ptr<toolkit::WindowSurface> surface_ = toolkit::platformWindowSurface();
    toolkit::Composer composer_;
    QImage still_;               // the surface, premultiplied, for the composer
    qint64 stillKey_ = 0;        // the surface picture still_ was made from
    QPointer<QWindow> exposing_; // the window whose exposes repaint the table
};

} // namespace puckrush
