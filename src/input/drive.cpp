// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/drive.h"

#include <algorithm>

namespace puckrush::input {

namespace {

// The held directions as a unit vector, or none.
Twips heading(Held held) {
    // Opposite keys cancel: left and right held together give x = 0.
    const double x = (held.right ? 1.0 : 0.0) - (held.left ? 1.0 : 0.0);
    const double y = (held.down ? 1.0 : 0.0) - (held.up ? 1.0 : 0.0);
    const double length = std::hypot(x, y);
    if (length == 0)
        return {};
    // Dividing by the length makes a diagonal as fast as a straight line: right and down give
    // (0.707, 0.707), not (1, 1).
    return {x / length, y / length};
}

} // namespace

Twips stickSpeed(Stick stick) {
    const double x = std::clamp(stick.x, -1.0, 1.0);
    const double y = std::clamp(stick.y, -1.0, 1.0);
    const double deflection = std::hypot(x, y);
    if (deflection <= deadZone)
        return {};
    // Rescales the deflection between the dead zone and full into 0 to 1. A deflection of 0.6
    // gives 0.4 / 0.8 = 0.5, so the speed is 110 × 0.25 = 27.5. The min caps a corner, where the
    // deflection reaches about 1.41.
    const double past = std::min(1.0, (deflection - deadZone) / (1 - deadZone));
    const double speed = topSpeed * past * past;
    return {x / deflection * speed, y / deflection * speed};
}

Twips moveWithin(Twips from, Twips speed, const Bounds& bounds) {
    return {std::clamp(from.x + speed.x, bounds.left, bounds.right),
            std::clamp(from.y + speed.y, bounds.top, bounds.bottom)};
}

Twips Drive::peek(Held held, Stick stick) const {
    const Twips keys = heading(held);
    const Twips pad = stickSpeed(stick);
    Twips sum{keys.x * speed_ + pad.x, keys.y * speed_ + pad.y};
    // Keys and a stick together go no faster than either alone.
    const double length = std::hypot(sum.x, sum.y);
    if (length > topSpeed)
        sum = {sum.x / length * topSpeed, sum.y / length * topSpeed};
    return sum;
}

Twips Drive::step(Held held, Stick stick) {
    const Twips speed = peek(held, stick);
    // The speed is built after peek(), so this tick still uses the old value: 30, 40, … 110 on the
    // ninth held tick.
    speed_ = held.any() ? std::min(topSpeed, speed_ + speedGain) : startSpeed;
    return speed;
}

} // namespace puckrush::input
