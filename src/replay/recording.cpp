// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/recording.h"

#include <utility>

namespace puckrush::replay {

// Primes the last-seen paddle and settings from Start, so the first tick notes only what differs
// from Start; anything from an earlier match is dropped.
void Capture::begin(const Start& start) {
    recording_ = Recording{.engine = engineVersion,
                           .start = start,
                           .paddle = {},
                           .changes = {},
                           .pauses = {},
                           .ticks = 0,
                           .final = start.score};
    paddle_ = start.shapes.paddle1;
    settings_ = start.settings;
    capturing_ = true;
}

void Capture::beforeTick(engine::Point paddle, const Settings& settings) {
    if (!capturing_)
        return;
    // The tick is counted before comparing, so changes seen on the first call after begin() are
    // noted at tick 1.
    const std::int64_t tick = ++recording_.ticks;
    if (!(paddle == paddle_)) {
        paddle_ = paddle;
        recording_.paddle.push_back({tick, paddle});
    }
    if (!(settings == settings_)) {
        settings_ = settings;
        recording_.changes.push_back({tick, settings});
    }
}

void Capture::paused() {
    // A second pause at the same tick count is not noted again, so pauses stays strictly
    // increasing for Rerun's binary search.
    if (capturing_ && (recording_.pauses.empty() || recording_.pauses.back() != recording_.ticks))
        recording_.pauses.push_back(recording_.ticks);
}

Recording Capture::finish(Score final) {
    capturing_ = false;
    recording_.final = final;
    // std::exchange leaves an empty Recording behind, so a snapshot() taken after finish() holds
    // no ticks of the ended match.
    return std::exchange(recording_, {});
}

Recording Capture::snapshot(Score final) const {
    Recording r = recording_;
    r.final = final;
    return r;
}

} // namespace puckrush::replay
