// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table `Picture1`: the surface with its centre line, and the three pieces
// over it, drawn from the engine's shapes. The view only reads the engine;
// pointer moves, whether events or reads of the pointer, leave it through the
// picture box's mouseMove signal.
//
// Drawing follows the display, not the events: ticks and pointer moves only
// ask for a frame (`changed()`, `ticked()`), and the frame pacer merges them
// into at most one frame per refresh of the window's screen. A frame places
// the player's paddle where the pointer last put it and the puck and the
// computer's paddle between their last two engine states (see Motion), then
// repaints only the old and new squares of the pieces that moved. The surface
// (picture, back colour and centre line) is one cached opaque picture per
// size, pixel ratio and colour; each piece is rendered once per colour and
// size and then copied. Where the window system lets it (X11), a frame's
// squares are composed apart and put straight onto the window rather than
// repainted through the toolkit (see WindowSurface).
#include "engine/engine.h"
#include "mainwindow/motion.h"
#include "toolkit/controls/controls.h"
#include "toolkit/controls/compose.h"
#include "toolkit/clock/framepacer.h"
#include "toolkit/clock/pointersampler.h"
#include "toolkit/platform/windowsurface.h"

#include <QImage>
#include <QPixmap>
#include <QRect>

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace puckrush {

class TableView : public toolkit::PictureBox {
    Q_OBJECT
  public:
    using Clock = toolkit::FramePacer::Clock;

    TableView(const engine::Engine& engine, QWidget* parent = nullptr);
    TableView(const engine::Engine& engine, Clock nowNs, toolkit::FramePacer::Wake wake,
              QWidget* parent = nullptr);

    // Fill colours, 0x00BBGGRR.
    void setPaddle1Color(std::uint32_t bgr);
    std::uint32_t paddle1Color() const { return paddle1_; }
    void setPuckColor(std::uint32_t bgr);
    std::uint32_t puckColor() const { return puck_; }

    static constexpr std::uint32_t paddle2Color = 0x00FF0000;  // the computer's, blue
    static constexpr std::uint32_t designPaddle1 = 0x000000FF; // red
    static constexpr std::uint32_t designPuck = 0x00C0C0C0;    // grey

    // The engine ran a tick whose state belongs to atNs.
    void ticked(std::int64_t atNs);
    // The pieces were put somewhere new outside a tick (Start): drawn at once.
    void placed();
    // The player's paddle moved.
    void changed() { frames.request(); }

    // The match is paused: the table says so over the pieces, and the
    // pointer's motion events are used, not read.
    void showPaused(bool paused);
    bool showsPaused() const { return paused_; }
    // Puts the pointer on the player's paddle's grip, where the window system
    // lets a program move it, so a paddle held by a pause goes on from where
    // it stood; false where it cannot.
    bool pointerToPaddle();

    // Slides the puck and the computer's paddle between ticks (on by default);
    // off, a frame draws the latest tick as it is.
    void setSmoothMotion(bool on) { smooth_ = on; }
    // Frames at this rate instead of the screen's (0: the screen's).
    void setRefreshRate(double hz) { refreshHz_ = hz; }
    // Where frames go straight onto the window (none: every frame repaints);
    // the platform's by default.
    void setSurface(std::unique_ptr<toolkit::WindowSurface> surface) {
        surface_ = std::move(surface);
    }

    // Where the last frame put the pieces, in twips: the computer's paddle,
    // the player's, the puck, in drawing order.
    using Places = std::array<engine::Point, 3>;
    const Places& drawnPlaces() const { return drawn_; }

    // The frames; tests with a manual wake pump them.
    toolkit::FramePacer frames;
    // During play the pointer is read, not followed by its motion events: the
    // reads come out as this box's mouseMove, like the events.
    toolkit::PointerSampler pointer{*this};

  signals:
    // A frame is about to be placed: the moment to run the ticks due by now,
    // so the frame shows them.
    void frameStarting();
    // A frame went straight onto the window, over `region` (the box's own
    // logical pixels); a repaint shows as a paint event instead.
    void framePut(const QRegion& region);

  protected:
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

    void frame();
    bool putFrame(const std::vector<QRect>& squares);
    bool shownWhole(const QWidget& native) const;
    const QImage& stillImage();
    const QImage& spriteImage(std::size_t piece);
    void followScreen();
    double designPixel() const;
    QRect deviceSquare(engine::Point at) const;
    QRect widgetRect(const QRect& device) const;
    const QPixmap& sprite(std::size_t piece);
    std::uint32_t fillOf(std::size_t piece) const;
    void redrawPiece(std::size_t piece);
    void drawPaused(QPainter& painter);

    const engine::Engine& engine_;
    Motion motion_;
    GoalWatch goals_;
    Places drawn_;
    std::array<Sprite, 3> sprites_;
    std::uint32_t paddle1_ = designPaddle1;
    std::uint32_t puck_ = designPuck;
    bool smooth_ = true;
    bool paused_ = false;
    double refreshHz_ = 0;
    std::unique_ptr<toolkit::WindowSurface> surface_ = toolkit::platformWindowSurface();
    toolkit::Composer composer_;
    QImage still_; // the surface, premultiplied, for the composer
    qint64 stillKey_ = 0; // the surface picture still_ was made from
    QPointer<QWindow> exposing_; // the window whose exposes repaint the table
};

} // namespace puckrush
