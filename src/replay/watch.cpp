// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/watch.h"

#include <algorithm>
#include <utility>

namespace puckrush::replay {

Survey survey(const Recording& recording) {
    Survey survey;
    // Refused without playing, since its ticks could make another match; goals and reached stay
    // empty.
    if (recording.engine != engineVersion) {
        survey.verdict = Verdict::OtherEngine;
        return survey;
    }
    Rerun rerun(recording);
    Score before = rerun.score();
    while (!rerun.done()) {
        rerun.step();
        const Score now = rerun.score();
        // A goal is any rise in a side's score since the previous tick; if both rise on one tick,
        // the player's goal is listed first.
        if (now.player > before.player)
            survey.goals.push_back({rerun.tick(), engine::Side::Player});
        if (now.computer > before.computer)
            survey.goals.push_back({rerun.tick(), engine::Side::Computer});
        before = now;
    }
    survey.reached = rerun.score();
    if (!(survey.reached == recording.final))
        survey.verdict = Verdict::OtherScore;
    return survey;
}

Watch::Watch(std::shared_ptr<const Recording> recording)
    : recording_(std::move(recording)), rerun_(std::make_unique<Rerun>(*recording_)) {}

void Watch::step() {
    rerun_->step();
}

void Watch::seek(std::int64_t tick) {
    // The engine cannot run backwards: seeking back rebuilds the rerun from Start, while seeking
    // forward steps on from the current tick.
    tick = std::clamp<std::int64_t>(tick, 0, length());
    if (tick < rerun_->tick())
        rerun_ = std::make_unique<Rerun>(*recording_);
    while (rerun_->tick() < tick)
        rerun_->step();
    // Half ticks owed by advance() are dropped, so the next advance() counts from nothing.
    owed_ = 0;
}

} // namespace puckrush::replay
