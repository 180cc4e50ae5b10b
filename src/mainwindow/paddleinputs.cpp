// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/paddleinputs.h"

#include "engine/table.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace puckrush {

namespace {

enum class Way { Left, Right, Up, Down };

struct DirectionKey {
    Qt::Key key;
    Way way;
};

// The keys that steer: the arrows (also the keypad's) and W A S D.
constexpr std::array<DirectionKey, 8> directionKeys{{
    {Qt::Key_Left, Way::Left},
    {Qt::Key_Right, Way::Right},
    {Qt::Key_Up, Way::Up},
    {Qt::Key_Down, Way::Down},
    {Qt::Key_A, Way::Left},
    {Qt::Key_D, Way::Right},
    {Qt::Key_W, Way::Up},
    {Qt::Key_S, Way::Down},
}};

// A press with Ctrl, Alt, Shift or Meta is another key's (a shortcut); a
// release is the key's whatever else is held by then.
std::optional<std::size_t> directionKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.type() == QEvent::KeyPress && mods != Qt::NoModifier)
        return std::nullopt;
    for (std::size_t i = 0; i < directionKeys.size(); ++i)
        if (directionKeys[i].key == key.key())
            return i;
    return std::nullopt;
}

} // namespace

PaddleInputs::PaddleInputs(match::PlayModel& play, TableView& table, QObject* parent)
    : QObject(parent), play_(play), table_(table) {}

void PaddleInputs::watchKeys(QWidget& control) {
    control.installEventFilter(this);
}

input::Held PaddleInputs::keysHeld() const {
    input::Held held;
    for (std::size_t i = 0; i < directionKeys.size(); ++i) {
        if (!keys_[i] && !tapped_[i])
            continue;
        switch (directionKeys[i].way) {
        case Way::Left:
            held.left = true;
            break;
        case Way::Right:
            held.right = true;
            break;
        case Way::Up:
            held.up = true;
            break;
        case Way::Down:
            held.down = true;
            break;
        }
    }
    return held;
}

void PaddleInputs::releaseKeys() {
    keys_ = {};
    tapped_ = {};
}

bool PaddleInputs::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // The keys' releases will go to another control or window.
        releaseKeys();
        break;
    default:
        break;
    }
    return false;
}

// A press steers only in play; a release always lets go, so no key stays
// held past the match. Only what steers is taken from the control.
bool PaddleInputs::keyEvent(const QKeyEvent& key) {
    const std::optional<std::size_t> index = directionKey(key);
    if (!index)
        return false;
    bool& down = keys_[*index];
    if (key.type() == QEvent::KeyRelease) {
        // The key repeating itself: still held.
        if (key.isAutoRepeat() || !down)
            return down;
        down = false;
        return true;
    }
    if (down)
        return true; // a repeat
    if (!live())
        return false;
    down = true;
    tapped_[*index] = true;
    if (wouldMove())
        emit wanted();
    return true;
}

void PaddleInputs::touchAt(QPointF at) {
    touch_ = at;
    emit wanted();
}

void PaddleInputs::setGamepads(std::unique_ptr<input::Gamepads> pads) {
    pads_ = std::move(pads);
    if (pads_) {
        connect(pads_.get(), &input::Gamepads::pressed, this, &PaddleInputs::padPressed);
        connect(pads_.get(), &input::Gamepads::countChanged, this, &PaddleInputs::padsChanged);
    }
    // Pads may be there already, or gone with the room before.
    emit padsChanged();
}

void PaddleInputs::pollPads() {
    if (!pads_)
        return;
    pads_->poll();
    if (wouldMove())
        emit wanted();
}

void PaddleInputs::sample() {
    if (!touch_)
        return;
    const QPointF at = *touch_;
    touch_.reset();
    table_.pointerAt(at);
}

void PaddleInputs::step() {
    if (pads_)
        pads_->poll();
    const input::Held now = held();
    tapped_ = {};
    const input::Stick bent = stick();
    if (!live() || (!now.any() && bent == input::Stick{})) {
        drive_.reset();
        return;
    }
    const input::Twips from = grip();
    const input::Twips to = input::moveWithin(from, drive_.step(now, bent), bounds());
    if (to != from)
        table_.gripAt(to.x, to.y);
}

bool PaddleInputs::live() const {
    return play_.shown().table && !play_.isPaused();
}

input::Held PaddleInputs::held() const {
    return pads_ ? keysHeld() | pads_->state().dpad : keysHeld();
}

input::Stick PaddleInputs::stick() const {
    return pads_ ? pads_->state().stick : input::Stick{};
}

input::Twips PaddleInputs::grip() const {
    const engine::Point paddle = play_.engine().shapes.paddle1;
    return {paddle.left + engine::table::playerGrip, paddle.top + engine::table::playerGrip};
}

// The whole paddle on the table, and in the player's half unless Paddle Free.
input::Bounds PaddleInputs::bounds() const {
    using namespace engine::table;
    const double top = play_.isPaddleFree() ? 0 : centreLineY;
    return {playerGrip, top + playerGrip, width - pieceSize + playerGrip,
            height - pieceSize + playerGrip};
}

bool PaddleInputs::wouldMove() const {
    if (!live())
        return false;
    const input::Twips from = grip();
    return input::moveWithin(from, drive_.peek(held(), stick()), bounds()) != from;
}

} // namespace puckrush
