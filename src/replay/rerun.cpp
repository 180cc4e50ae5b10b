// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/rerun.h"

#include <algorithm>

namespace puckrush::replay {

// Score and settings are kept here rather than in the engine, which reads them back through the
// Host overrides.
Rerun::Rerun(const Recording& recording)
    : recording_(&recording), score_(recording.start.score), settings_(recording.start.settings) {
    engine_.vars = recording.start.vars;
    engine_.shapes = recording.start.shapes;
}

void Rerun::step() {
    if (done())
        return;
    ++tick_;
    const auto& moves = recording_->paddle;
    // Applies every move due by this tick, the last one winning; moves are in tick order, so the
    // cursor only advances and each move is read once per rerun.
    for (; nextMove_ < moves.size() && moves[nextMove_].tick <= tick_; ++nextMove_)
        engine_.shapes.paddle1 = moves[nextMove_].at;
    const auto& changes = recording_->changes;
    for (; nextChange_ < changes.size() && changes[nextChange_].tick <= tick_; ++nextChange_)
        settings_ = changes[nextChange_].settings;
    // Cleared before the tick so that cues() and beeps() report only what this tick made.
    cues_.clear();
    beeps_ = 0;
    engine_.tick();
}

bool Rerun::pausedHere() const {
    return std::binary_search(recording_->pauses.begin(), recording_->pauses.end(), tick_);
}

int Rerun::score(engine::Side side) const {
    return side == engine::Side::Player ? score_.player : score_.computer;
}

void Rerun::setScore(engine::Side side, int value) {
    (side == engine::Side::Player ? score_.player : score_.computer) = value;
}

void Rerun::endMatch(engine::Result result) {
    if (!result_)
        result_ = result;
}

} // namespace puckrush::replay
