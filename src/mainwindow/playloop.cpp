// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/playloop.h"

#include "engine/table.h"

#include <QCursor>

namespace puckrush {

namespace {

TableView::Places placesOf(const MovingPieces& moving, engine::Point player) {
    return {moving.paddle2, player, moving.puck};
}

} // namespace

PlayLoop::PlayLoop(match::PlayModel& play, TableView& table, Clock nowNs, Wake wake,
                   QObject* parent)
    : QObject(parent), ticks(nowNs, wake), frames(nowNs, wake),
      pointer(
          table, nowNs, [] { return QCursor::pos(); }, toolkit::platformMotionEvents()),
      inputs(play, table), play_(play), table_(table), wake_(wake),
      motion_(toolkit::TickDriver::periodNs, movingPieces(play.engine().shapes)) {
    connect(&ticks, &toolkit::TickDriver::tick, this, &PlayLoop::tick);
    connect(&frames, &toolkit::FramePacer::frame, this, &PlayLoop::frame);
    connect(&pointer, &toolkit::PointerSampler::moved, &table, &TableView::pointerAt);
    connect(&table, &TableView::touched, &inputs, &PaddleInputs::touchAt);
    connect(&inputs, &PaddleInputs::wanted, this, &PlayLoop::paddleMoved);
    connect(&inputs, &PaddleInputs::padsChanged, this, &PlayLoop::planPadPolls);
    padPolls_.setInterval(padPollMs);
    connect(&padPolls_, &QTimer::timeout, this, &PlayLoop::pollPads);
    if (wake == Wake::Timer)
        inputs.setGamepads(input::platformGamepads());
    // While frames come, the ticks due run at the start of each (so a frame
    // never lags a tick that is due), and the driver leaves a tick to the
    // frame that will show it instead of waking for it on its own. For the
    // ticks no frame comes for, its wake-ups wait half a period: less than a
    // period, so the timer never finds two ticks due at once.
    ticks.setWakeSlackNs(toolkit::TickDriver::periodNs / 2);
    ticks.followFrames(frames);
    const auto counted = [this] { ++effects_; };
    connect(&play, &match::PlayModel::cue, this, counted);
    connect(&play, &match::PlayModel::rebound, this, counted);
    connect(&play, &match::PlayModel::changed, this, counted);
    connect(&play, &match::PlayModel::changed, this, &PlayLoop::followModel);
    followModel();
}

void PlayLoop::followModel() {
    ticks.setEnabled(play_.shown().ticking);
    ticks.setHeld(play_.isPaused());
    // Paused, the pointer's motion events are used, not read.
    if (play_.isPaused() != table_.showsPaused()) {
        table_.showPaused(play_.isPaused());
        pointer.setEnabled(!play_.isPaused());
    }
    wake();
    planPadPolls();
}

// At rest no tick reads the pointer, so its motion events come back to say
// when the paddle moves.
void PlayLoop::wake() {
    if (!ticks.isResting())
        return;
    ticks.setResting(false);
    pointer.setEnabled(!play_.isPaused());
    planPadPolls();
}

// The pointer, and a finger or a pen, where they are now.
void PlayLoop::sampleInputs() {
    pointer.sample();
    inputs.sample();
}

// The ticks read the pads; while they do not run, and only while a pad is
// there, the pads are read on their own.
void PlayLoop::planPadPolls() {
    const bool ticking = ticks.isEnabled() && !ticks.isHeld() && !ticks.isResting();
    const bool poll = wake_ == Wake::Timer && inputs.padsPresent() && !ticking;
    if (poll == padPolls_.isActive())
        return;
    if (poll)
        padPolls_.start();
    else
        padPolls_.stop();
}

void PlayLoop::tick() {
    advance(ticks.lastDueNs());
}

void PlayLoop::advance(std::int64_t atNs) {
    // Where the pointer is now, while its motion events are off, and where
    // what is held moves the paddle by this tick.
    sampleInputs();
    inputs.step();
    const engine::Engine& engine = play_.engine();
    const engine::Vars varsBefore = engine.vars;
    const engine::Shapes before = engine.shapes;
    const int effectsBefore = effects_;
    play_.tick();
    // The idle table between matches changes nothing: no frame for it. The
    // view also follows the goal latch, to draw the puck's return at once.
    if (!(engine.shapes == before) || varsBefore.goal || engine.vars.goal) {
        const bool jumped = goals_.puckJumped(engine.vars.goal);
        motion_.step(movingPieces(engine.shapes), atNs, jumped);
        frames.request();
    }
    if (engine.vars == varsBefore && engine.shapes == before && effects_ == effectsBefore &&
        ticks.isEnabled()) {
        ticks.setResting(true);
        pointer.setEnabled(false);
        planPadPolls();
    }
}

void PlayLoop::placed() {
    motion_.jump(movingPieces(play_.engine().shapes));
    frames.request();
}

void PlayLoop::paddleMoved() {
    wake();
    frames.request();
}

bool PlayLoop::pointerToPaddle() {
    const engine::Point paddle = play_.engine().shapes.paddle1;
    const QPointF corner = table_.pixelsAt(paddle);
    const QPointF grip = table_.pixelsAt({engine::table::playerGrip, engine::table::playerGrip});
    return pointer.moveTo(corner + grip);
}

void PlayLoop::frame() {
    emit frameStarting();
    sampleInputs();
    ticks.pump();
    frames.setRefreshRate(refreshHz_ > 0 ? refreshHz_ : table_.screenRefreshRate());
    // The pieces are placed for the frame's time on the display's beat, not
    // for the moment the wake-up came, so late wake-ups do not jolt them.
    const std::int64_t now = frames.frameNs();
    const MovingPieces moving = smooth_ ? motion_.at(now) : motion_.latest();
    table_.draw(placesOf(moving, play_.engine().shapes.paddle1));
    // Still sliding toward the latest tick: the next frame moves on.
    if (smooth_ && !motion_.settled(now))
        frames.request();
}

} // namespace puckrush
