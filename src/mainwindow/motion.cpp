// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/motion.h"

#include <algorithm>

namespace puckrush {

namespace {
engine::Point between(engine::Point a, engine::Point b, double f) {
    return {static_cast<float>(a.left + (b.left - a.left) * f),
            static_cast<float>(a.top + (b.top - a.top) * f)};
}
} // namespace

Motion::Motion(std::int64_t tickNs, MovingPieces start)
    : tickNs_(tickNs), from_(start), to_(start) {}

void Motion::step(MovingPieces to, std::int64_t atNs, bool puckJumped) {
    // A tick that comes before the last slide has finished starts the new one
    // from the latest state, so no move is ever drawn twice.
    from_ = to_;
    if (puckJumped)
        from_.puck = to.puck;
    to_ = to;
    atNs_ = atNs;
}

void Motion::jump(MovingPieces to) {
    from_ = to;
    to_ = to;
}

double Motion::fraction(std::int64_t nowNs) const {
    if (tickNs_ <= 0)
        return 1;
    return std::clamp(static_cast<double>(nowNs - atNs_) / static_cast<double>(tickNs_), 0.0, 1.0);
}

MovingPieces Motion::at(std::int64_t nowNs) const {
    const double f = fraction(nowNs);
    if (f >= 1)
        return to_;
    return {between(from_.puck, to_.puck, f), between(from_.paddle2, to_.paddle2, f)};
}

bool Motion::settled(std::int64_t nowNs) const {
    return from_ == to_ || fraction(nowNs) >= 1;
}

bool GoalWatch::puckJumped(bool goalPending) {
    const bool jumped = scored_;
    scored_ = pending_ && !goalPending;
    pending_ = goalPending;
    return jumped;
}

} // namespace puckrush
